#pragma once
// What tests may reach inside a recto editor beyond what other windows use:
// the editing state, the floating fields and the other controls, the menu
// entries and buttons by name, and the commands run directly. Each member
// forwards to the editor's own, under the same name:
//     EditorProbe(editor).textField()
// Only tests (and benchmarks) include this file.
#include "editor/editorwindow.h"

namespace vopal {

class EditorProbe {
public:
    explicit EditorProbe(EditorWindow &editor) : e(editor) {}

    DayModel &day() const { return e.day(); }
    EditState &state() const { return e.state(); }
    const EditorLayout &layout() const { return e.layout(); }
    BlockCopies &blockCopies() const { return e.blockCopies(); }
    void start() const { e.start(); }
    void activation() const { e.activation(); }

    void TabulationSouris() const { e.TabulationSouris(); }
    QString text1() const { return e.text1(); }
    void setText1(const QString &text) const { e.setText1(text); }
    bool text1Visible() const { return e.text1Visible(); }
    QString comboText() const { return e.comboText(); }
    void setComboText(const QString &text) const { e.setComboText(text); }
    bool comboIsVisible() const { return e.comboIsVisible(); }
    int helpContext() const { return e.helpContext(); }

    void replayClick() const { e.replayClick(); }
    void setClickPoint(double x, double y) const { e.setClickPoint(x, y); }
    double clickX() const { return e.clickX(); }
    double clickY() const { return e.clickY(); }

    QAction *action(const QString &name) const { return e.action(name); }
    QPushButton *button(const QString &name) const { return e.button(name); }
    QString tabCaption() const { return e.tabCaption(); }

    FloatingTextField *textField() const { return e.textField(); }
    FloatingListField *listField() const { return e.listField(); }
    RosterBox *rosterBox() const { return e.rosterBox(); }
    QDateEdit *datePicker() const { return e.datePicker(); }
    QLabel *mentionLabel() const { return e.mentionLabel(); }
    FormSurface *surface() const { return e.surface(); }

    void CharGene() const { e.CharGene(); }
    void ChargeAr() const { e.ChargeAr(); }
    void SaveJourge() const { e.SaveJourge(); }
    void SaveArchi() const { e.SaveArchi(); }
    void cmdPrinterSetup() const { e.cmdPrinterSetup(); }
    void cmdPrint() const { e.cmdPrint(); }
    void cmdVerso() const { e.cmdVerso(); }
    PreviewPlacement previewPlacement() const { return e.previewPlacement(); }

    EditorWindow *switchLayout(const EditorLayout &to) const { return e.switchLayout(to); }
    EditorWindow *editorOfLayout(LayoutKind kind) const { return e.editorOfLayout(kind); }

private:
    EditorWindow &e;
};

} // namespace vopal
