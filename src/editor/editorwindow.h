#pragma once
// The recto editor window: the picture of the paper recto with every box value
// drawn on it, one floating text field (Text1) or list (Combo1) over the box
// being edited, the roster box, the date picker, the mention label, the menus
// and the buttons. One class serves every layout; the layout is data.
#include "core/blockcommands.h"
#include "core/editorhost.h"
#include "layouts/editorlayout.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;

namespace vopal {

class FloatingListField;
class FloatingTextField;
class FormSurface;
class RosterBox;

class EditorWindow : public QMainWindow, public EditorHost {
    Q_OBJECT
public:
    explicit EditorWindow(const EditorLayout &layout, QWidget *parent = nullptr);
    ~EditorWindow() override;

    const EditorLayout &layout() const { return m_layout; }

    // Load step of the window: the editor start-up procedure.
    void load();

    // --- EditorHost ---
    void redraw() override;
    void placeField() override;
    void texteVisible() override;
    void comboVisible() override;
    QString text1() const override;
    void setText1(const QString &text) override;
    bool text1Visible() const override;
    void setText1MaxLength(int length) override;
    void setText1Geometry(int left, int top, int width, std::optional<int> height) override;
    void selectAllText1() override;
    void setText1SelLength(int length) override;
    QString comboText() const override;
    void setComboText(const QString &text) override;
    bool comboIsVisible() const override;
    void clearComboList() override;
    void selectAllCombo() override;
    void setComboSelLength(int length) override;
    QString rosterText() const override;
    void setRosterText(const QString &text) override;
    void clearRosterList() override;
    void setDayDate(const QDate &date) override;
    QString mentionCaption() const override;
    void setMentionCaption(const QString &caption) override;
    void setMentionVisible(bool visible) override;
    void setBusy(bool busy) override;
    void setHelpContext(int context) override;
    int helpContext() const override { return m_helpContext; }
    QWidget *widget() override { return this; }
    void replayClick() override { clickHandling(true); }
    void clickAt(double x, double y) override
    {
        setClickPoint(x, y);
        clickHandling(true);
    }
    void tabSwitch() override { cmdTabSwitch(); }
    void showCalendar() override;

    // Click handling at the stored mouse-down point. A replay (run by a
    // command rather than by a click) never toggles a mark.
    void clickHandling(bool replay);
    void setClickPoint(double x, double y) { m_clickX = x; m_clickY = y; }
    double clickX() const { return m_clickX; }
    double clickY() const { return m_clickY; }

    // Activation: the window became the active window of the program.
    void activation();

    // Menu entries by name (for tests), and the caption of the tab button.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }
    QString tabCaption() const;
    void setTabCaption(const QString &caption);

    FloatingTextField *textField() const { return m_text1; }
    FloatingListField *listField() const { return m_combo1; }
    RosterBox *rosterBox() const { return m_cmbRlt; }
    QDateEdit *datePicker() const { return m_dtPicker; }
    QLabel *mentionLabel() const { return m_labelbis; }
    FormSurface *surface() const { return m_surface; }

    // The commands of the menus and buttons.
    void cmdQuitter();
    void cmdHelp();
    void cmdTabSwitch();
    void cmdPrinterSetup();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // Handlers of the floating fields and of the roster box.
    void wireFields();
    void text1Change();
    bool text1KeyPress(QChar &ch);
    void text1KeyDown(int vk, Qt::KeyboardModifiers mods);
    void text1Click(bool moveCaret);
    void text1GotFocus();
    void text1LostFocus();
    void combo1Change();
    void combo1ItemChosen();
    void combo1DropDown();
    bool combo1KeyPress(QChar &ch);
    void combo1KeyDown(int vk);
    void combo1GotFocus();
    void combo1LostFocus();
    void rosterDropDown();
    void rosterItemChosen();
    void rosterKey();
    void rosterLostFocus();
    void lookUpAutomatism();

    void buildMenus();
    void buildControls();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption,
                        std::function<void()> command);
    void placeWidget(QWidget *w, const QRect &twips);
    void placeWidget(QWidget *w, int left, int top, int width, std::optional<int> height);

    const EditorLayout &m_layout;
    FormSurface *m_surface = nullptr;
    FloatingTextField *m_text1 = nullptr;
    FloatingListField *m_combo1 = nullptr;
    RosterBox *m_cmbRlt = nullptr;
    QDateEdit *m_dtPicker = nullptr;
    QLabel *m_labelbis = nullptr;
    QMenu *m_popup = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPushButton *> m_buttons;
    int m_helpContext = 0;
    double m_clickX = 0;
    double m_clickY = 0;
    bool m_quitting = false;
    BlockCopies m_copies;   // what the erase commands of blocks B1 to C keep
    bool m_activatedOnce = false;
};

} // namespace vopal
