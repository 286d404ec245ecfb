#include "startwindow.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "core/folderlockdialogue.h"
#include "core/layoutchoice.h"
#include "core/startup.h"
#include "editor/editorwindow.h"
#include "editor/surface.h"
#include "printing/ui/printerfont.h"
#include "verso/ui/frmafficheverso.h"
#include "platform/dialogs.h"
#include "platform/fontwarmup.h"
#include "platform/imagewarmup.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "verso/ui/frmverso.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <memory>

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
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();
    lblWaiting = new QLabel(Frame1);
    lblWaiting->setObjectName(QStringLiteral("lblAttente"));
    lblWaiting->setAlignment(Qt::AlignCenter);
    lblWaiting->setWordWrap(true);
    lblWaiting->hide();
    v->addWidget(lblProductName);
    v->addWidget(lblVersion);
    v->addWidget(lblResolution);
    v->addWidget(Label1);
    v->addWidget(lblWaiting);
    resize(420, 200);
    qApp->installEventFilter(this);
}

StartWindow::~StartWindow()
{
    qApp->removeEventFilter(this);
}

void StartWindow::showWaiting()
{
    lblProductName->setText(applicationTitle());
    lblVersion->setText(versionText());
    lblResolution->hide();
    lblWaiting->setText(waitingForAnotherStartText());
    lblWaiting->show();
    placeOnScreen(this);
    show();
}

bool StartWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is put on the screen: the start
    // window is gone before the message appears.
    if (event->type() == QEvent::Show && watched != this && isVisible()) {
        const auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->isWindow() && w->isModal())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void installVersoSide(AppContext &context)
{
    // The verso editor is made on its first use, and an open verso preview
    // follows every change of the print positions. A new observation line
    // length wraps the observations again before the preview draws them.
    installVersoEditor(context);
    PrintPositionTable *table = &context.table;
    QObject *side = &context.editors;
    QObject::disconnect(table, &PrintPositionTable::positionsChanged, side, nullptr);
    QObject::disconnect(table, &PrintPositionTable::obsLineLengthChanged, side, nullptr);
    QObject::connect(table, &PrintPositionTable::positionsChanged, side, [&context] { redrawVersoPreview(context); });
    QObject::connect(table, &PrintPositionTable::obsLineLengthChanged, side,
                     [&context] { followObsLineLength(context); });
}

void uninstallVersoSide(AppContext &context)
{
    QObject::disconnect(&context.table, &PrintPositionTable::positionsChanged, &context.editors, nullptr);
    QObject::disconnect(&context.table, &PrintPositionTable::obsLineLengthChanged, &context.editors, nullptr);
    uninstallVersoEditor(context);
}

int startProgram(AppContext &context, EditorWindow **editorOut)
{
    // A fresh or damaged installation may lack the data folder of the
    // application folder: create it, so that settings written from now on are
    // not lost.
    QDir().mkpath(context.settings.dataFolder());

    // One run per set of data, so that a second start never cleans away what
    // the first one is writing, nor writes "Config.ini" over it: the folder is
    // taken before anything of it is read, cleaned or written. A start that
    // waits for another start's turn more than a moment shows that it waits,
    // so that the driver does not start it once more.
    if (!context.dataFolderLock) {
        std::unique_ptr<StartWindow> waiting;
        context.dataFolderLock =
            takeDataFolder(context.settings.dataFolder(), [&waiting](std::chrono::milliseconds waited) {
                // Shown at each wait: the one after "Oui" too, the window
                // having been hidden for the question.
                constexpr std::chrono::milliseconds kAMoment{300};
                if (waited >= kAMoment && (!waiting || !waiting->isVisible())) {
                    if (!waiting)
                        waiting = std::make_unique<StartWindow>();
                    waiting->showWaiting();
                }
                if (waiting)
                    QApplication::processEvents();
            });
        waiting.reset();
        if (!context.dataFolderLock)
            return 0;
    }

    // Whether a default printer is installed is asked in the background while
    // the program starts (the picture of the form too, once its layout is
    // known), and the image readers that the editor's menu bar needs are loaded.
    startPrinterProbe(context.printerQuestions);
    startImageReaderWarmUp();

    installVersoSide(context);

    // The reduced-scale flag.
    ScreenState &screen = context.screen;
    screen.echelle = context.settings.configNumber(Setting::EditorScale) != 0;

    // The screen.
    const ScreenMetrics m = LectureEcran();
    screen.heightPx = m.height;
    screen.widthPx = m.width;
    screen.dpi = m.dpi;

    // Screens on which nothing works.
    const StartDecision d = chooseLayout(m, screen.echelle, designedHeights());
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
    // Large fonts only where they run: up to 100 dpi the standard editor opens.
    if (isLargeFont(m.dpi))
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
