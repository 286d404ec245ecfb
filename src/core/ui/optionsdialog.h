#pragma once
// The options dialog: the editor options of section "Options" of
// "Config.ini" and the key "LOC" of section "EV en LOC". It is created and
// loaded from the file once per run; OK writes every key, sets the option
// values and hides it, so a later showing finds the controls as confirmed.
// OK is its only way out (no title bar, no cancel, Esc does nothing).
#include "core/settings.h"
#include "core/singlewindows.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vopal {

class DialogLineEdit;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(Settings &settings, const ScreenState &screen, QWidget *parent = nullptr);

    // The load step: centres the window, reads the options and fills the controls.
    void load();
    bool loaded() const { return m_loaded; }

    void cmdOk_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    DialogLineEdit *txtPrefixTrain = nullptr;
    QCheckBox *checCalendrier = nullptr;
    QCheckBox *checEnaug = nullptr;
    QCheckBox *checEneg = nullptr;
    QCheckBox *checPasB1 = nullptr;
    QCheckBox *checPasB2 = nullptr;
    QCheckBox *checEnaut = nullptr;
    QLabel *lblaut = nullptr;
    DialogLineEdit *txtEmtaut = nullptr;
    QLabel *lblaut2 = nullptr;
    DialogLineEdit *txtNbvhe = nullptr;
    QLabel *lblIndCompo = nullptr;
    DialogLineEdit *txtIndCompo = nullptr;
    QLabel *lblLettreAu = nullptr;
    DialogLineEdit *txtLettreAu = nullptr;
    QCheckBox *checkLOC = nullptr;
    QPushButton *cmdOk = nullptr;

public slots:
    // Only OK closes the window.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void checEnaut_Change();
    void checCalendrier_Change();
    void txtNbvhe_LostFocus();
    Settings &m_settings;
    bool m_loaded = false;
    // The vehicles box was refused and took the focus back: the click that
    // took the focus away is not a click on OK.
    bool m_nbvheRefused = false;
};

// The dialog of the run, kept among its single windows (created on first
// use, not loaded yet).
OptionsDialog *optionsDialog(SingleWindows &windows, Settings &settings, const ScreenState &screen);
// Destroys it (the next use creates and loads a fresh one).
void deleteOptionsDialog(SingleWindows &windows);

// The editors' Options command: shows the dialog modally (loading it at the
// first showing of the run) and returns when OK has hidden it.
void showOptionsDialog(SingleWindows &windows, Settings &settings, const ScreenState &screen);

} // namespace vopal
