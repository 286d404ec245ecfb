#pragma once
// The About box: the application title, the version with the resolution of
// the screen, a short description and a warning, and a button that
// starts the system-information tool of the operating system.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vopal {

struct ScreenMetrics;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The screen whose resolution it gives, as measured.
    explicit AboutBox(const ScreenMetrics &screen, QWidget *parent = nullptr);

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
// the program and the resolution of the screen.
QString aboutVersionLine(const ScreenMetrics &screen);

// The editors' "A propos de Vopal" command: shows the box modally, with the
// screen as it is measured (not the width the run keeps to pick the layout,
// which is 800 on any screen the reduced editor runs on).
void showAboutBox();

} // namespace vopal
