#pragma once
// The tuning mock-ups: frmReglageChaqueCadre1 (recto) and
// frmReglageChaqueCadre5 (verso), a schematic of one side of the form with
// one button per tuned box. Each button opens the dialog of its box or value;
// "Quitter", the only way out, saves the table and reads it back.
#include "context/context.h"
#include "tuning/mockups.h"

#include <QDialog>
#include <QHash>

class QPushButton;

namespace vopal {

class TuningMockup : public QDialog {
    Q_OBJECT
public:
    TuningMockup(AppContext &ctx, const MockupSpec &spec, QWidget *parent = nullptr);

    const MockupSpec &spec() const { return m_spec; }
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }
    // What a click of the button does.
    void run(const MockupButton &b);
    // Centred on the screen before it shows.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *e) override;
    // "Quitter" is the only way out.
    void reject() override {}

private:
    void perBox(const MockupButton &b);
    void lineLength(const MockupButton &b);
    void defaults();
    void leave();
    bool isRecto() const;

    AppContext &m_ctx;
    const MockupSpec &m_spec;
    QHash<QString, QPushButton *> m_buttons;
};

// "Du bulletin sur l'imprimante" of the editors and "Reglage Bulletin" of
// the recto previews: the recto mock-up, modal; the table is loaded first
// when it was not. Leaving it redraws the editor and an open recto preview.
void showRectoTuningMockup(AppContext &ctx, QWidget *parent);
// The verso mock-up, as the verso editor and the verso previews open it:
// the table is loaded first when it was not; leaving it redraws nothing.
// After a new observation line length or the verso defaults, the verso
// editor that is loaded sizes its observation box from the table, and
// the table's obsLineLengthChanged tells the verso, which wraps the
// observations again before any preview draws them.
void showVersoTuningMockup(AppContext &ctx, QWidget *parent);

// Gives a button its caption: on two lines, broken at a blank, when one line
// is too wide for it, and smaller until it fits.
void fitButtonCaption(QPushButton *button, const QString &caption);

} // namespace vopal
