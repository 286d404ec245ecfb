#include "startwindow.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "core/startup.h"
#include "editor/editorwindow.h"
#include "editor/surface.h"
#include "printing/ui/printerfont.h"
#include "tuning/tuning.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "verso/ui/frmafficheverso.h"
#include "verso/ui/versohooks.h"
#include "platform/dialogs.h"
#include "platform/fontwarmup.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "verso/ui/frmverso.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>

namespace vopal {

StartWindow::StartWindow()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto *outer = new QVBoxLayout(this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setStyleSheet(QStringLiteral("QFrame { background: #C0FFC0; }"));
    outer->addWidget(Frame1);
    auto *v = new QVBoxLayout(Frame1);
    lblProductName = new QLabel(Frame1);
    QFont big = lblProductName->font();
    big.setPointSize(20);
    big.setBold(true);
    lblProductName->setFont(big);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(Frame1);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblResolution = new QLabel(Frame1);
    lblResolution->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Mode grandes polices"), Frame1);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();
    v->addWidget(lblProductName);
    v->addWidget(lblVersion);
    v->addWidget(lblResolution);
    v->addWidget(Label1);
    resize(420, 200);
}

namespace {
QMetaObject::Connection &positionsFollowed()
{
    static QMetaObject::Connection c;
    return c;
}
QMetaObject::Connection &lineLengthFollowed()
{
    static QMetaObject::Connection c;
    return c;
}
} // namespace

void installVersoSide(AppContext &context)
{
    // The verso editor is made on its first use; its tuning and centring
    // commands open the tuning windows, and an open verso preview follows
    // every change of the print positions. A new observation line length
    // wraps the observations again before the preview draws them.
    installVersoEditor(context);
    setVersoTuningCommand([&context](QWidget *parent) { showVersoTuningMockup(context, parent); });
    setVersoCentringCommand([&context](QWidget *parent) { showVersoCentring(context, parent); });
    QObject::disconnect(positionsFollowed());
    QObject::disconnect(lineLengthFollowed());
    positionsFollowed() = QObject::connect(&TableSignals::instance(), &TableSignals::positionsChanged, qApp,
                                           [&context](const PrintPositionTable *t) {
                                               if (t == &context.table)
                                                   redrawVersoPreview();
                                           });
    lineLengthFollowed() = QObject::connect(&TableSignals::instance(), &TableSignals::obsLineLengthChanged, qApp,
                                            [&context](const PrintPositionTable *t) {
                                                if (t == &context.table)
                                                    followObsLineLength(context);
                                            });
}

void uninstallVersoSide()
{
    QObject::disconnect(positionsFollowed());
    QObject::disconnect(lineLengthFollowed());
    setVersoTuningCommand(nullptr);
    setVersoCentringCommand(nullptr);
    uninstallVersoEditor();
}

int startProgram(AppContext &context, EditorWindow **editorOut)
{
    // Whether a default printer is installed is asked in the background while
    // the program starts (the picture of the form too, once its layout is known).
    startPrinterProbe();

    installVersoSide(context);

    // The application folder.
    ensureBaseFolder();
    // A fresh or damaged installation may lack its data folder: create it, so
    // that settings written from now on are not lost.
    QDir().mkpath(dataFolder());

    // The reduced-scale flag.
    ScreenState &screen = runScreen();
    screen.echelle = configNumber(QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")) != 0;

    // The screen.
    const ScreenMetrics m = LectureEcran();
    screen.heightPx = m.height;
    screen.widthPx = m.width;
    screen.dpi = m.dpi;

    // Screens on which nothing works.
    const StartDecision d = chooseLayout(m, screen.echelle);
    if (d.action == StartDecision::Action::Refuse) {
        showMessage(d.title, d.text, MsgIcon::Critical);
        return 0;
    }
    const EditorLayout &layout = editorLayout(d.layout);
    if (d.action == StartDecision::Action::Open)
        prepareFormPicture(layout);

    waitForFontSystem();
    auto *splash = new StartWindow;
    splash->lblResolution->setText(QStringLiteral("Résolution écran ") + QString::number(m.width)
                                   + QStringLiteral(" / ") + QString::number(m.height)
                                   + QStringLiteral("  pixels"));
    if (m.dpi > 96)
        splash->Label1->setVisible(true);
    placeOnScreen(splash);
    splash->show();
    splash->lblVersion->setText(versionText());
    splash->lblProductName->setText(applicationTitle());
    QApplication::processEvents();

    // From here a failure ends the program with the catch-all message.
    EditorWindow *editor = nullptr;
    try {
        if (d.action == StartDecision::Action::Open) {
            screen.echelle = d.echelle;
            screen.widthPx = d.storedWidth;
            screen.dpi = d.storedDpi;
            editor = new EditorWindow(context, layout);
            // On a genuine 800-pixel screen the reduced editor cannot be left.
            if (d.scaleMenuOff)
                if (QAction *scale = editor->action(Command::Echelle))
                    scale->setEnabled(false);
            editor->load();
            placeOnScreen(editor);
            editor->show();
        }
    } catch (const std::exception &) {
        splash->Frame1->hide();
        MessageRessourcesSaturees();
        delete editor;
        delete splash;
        return 1;
    }

    // The start window closes; with no editor the program ends.
    splash->close();
    splash->deleteLater();
    if (!editor)
        return 0;
    if (editorOut)
        *editorOut = editor;
    return -1;
}

} // namespace vopal
