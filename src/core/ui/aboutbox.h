#pragma once
// The About box: the application title, the version with the screen
// resolution in use, a short description and a warning, and a button that
// starts the system-information tool of the operating system.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vopal {

struct ScreenState;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The screen whose resolution it gives.
    explicit AboutBox(const ScreenState &screen, QWidget *parent = nullptr);

    // Starts the system-information tool; says so when it cannot be found.
    void StartSysInfo();

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};

// "Version 1.2.3       Résolution écran 1280/1024  pixels": the version of
// the program and the screen metrics measured at start-up.
QString aboutVersionLine(const ScreenState &screen);

// The editors' "A propos de Vopal" command: shows the box modally.
void showAboutBox(const ScreenState &screen);

} // namespace vopal
