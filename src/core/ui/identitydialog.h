#pragma once
// The identity block dialog: the driver's name, first name, establishment,
// residence and registration number, kept in section "Cartouche" of
// "Config.ini" and copied into recto boxes 1 to 5 by OK. Enter moves round
// the five boxes; OK is reached by Tab or the mouse only.
#include "core/daymodel.h"
#include "core/settings.h"
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace vopal {

class DialogLineEdit;

class IdentityDialog : public QDialog {
    Q_OBJECT
public:
    // Creates the dialog and fills the boxes from "Config.ini".
    IdentityDialog(DayModel &day, Settings &settings, QWidget *parent = nullptr);

    // The caption and instruction of the very first start.
    void setFirstStart();

    // Stores the five values (file and boxes 1 to 5) and closes the dialog.
    void cmdOk_Click();

    QLabel *lblPrincipal = nullptr;
    QLabel *lblNom = nullptr;
    QLabel *lblPrenom = nullptr;
    QLabel *lblEtablissement = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblImmatriculation = nullptr;
    DialogLineEdit *txtNom = nullptr;
    DialogLineEdit *txtPrenom = nullptr;
    DialogLineEdit *txtEtablissement = nullptr;
    DialogLineEdit *txtResidence = nullptr;
    DialogLineEdit *txtImmatriculation = nullptr;
    QPushButton *cmdOk = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    DayModel &m_day;
    Settings &m_settings;
    std::array<DialogLineEdit *, 5> m_ring{};
};

// Shows the identity dialog modally and returns when it is closed; true when
// it was confirmed by OK. firstStart gives it the first-start caption and text.
// The dialog does not redraw the editor.
bool showIdentityDialog(DayModel &day, Settings &settings, bool firstStart, QWidget *parent = nullptr);

} // namespace vopal
