// The windows on the screen they are made for, with the frame a real window
// manager puts around them (Xvfb and openbox of the test's own), the screen's
// dpi set as a desktop sets it (its X resources) and nothing else: the
// program sees the screen's own pixels and dpi, the start opens the layout
// that fits the screen (or refuses it) and the editor fits it whole (title
// bar, every menu title, its designed area and its buttons), unscaled; the
// start window and the About box give the screen's figures; the windows that
// open over the editor fit the screen too and stand, from the moment they
// show, where they stay; message boxes leave their titles whole. The program
// is built once per screen (tests/CMakeLists.txt): VOPAL_FIT_SCREEN
// ("WIDTHxHEIGHTxDEPTH"), VOPAL_FIT_DPI (0: the X resources give none) and the
// editor window expected there, VOPAL_FIT_WINDOW ("refused": the start refuses
// the screen with its message).
#include "app/startwindow.h"
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "automatisms/ui/frmautomatisme.h"
#include "core/ui/aboutbox.h"
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/wizard.h"
#include "editor/editorwindow.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xsession.h"
#include "tuning/ui/mockupwindow.h"
#include "tuning/ui/tuningdialogs.h"
#include "tuning/modaldriver.h"
#include "verso/ui/frmverso.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace vopal;
using namespace vopal::test;

namespace {

QSize screenOfTheBuild()
{
    const QStringList parts = QStringLiteral(VOPAL_FIT_SCREEN).split(u'x');
    return QSize(parts.value(0).toInt(), parts.value(1).toInt());
}

// The dpi the program should measure: the desktop's, 96 where it sets none.
constexpr int dpiOfTheBuild()
{
    return VOPAL_FIT_DPI > 0 ? VOPAL_FIT_DPI : 96;
}

bool refusedScreen()
{
    return QStringLiteral(VOPAL_FIT_WINDOW) == u"refused";
}

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}


QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the start window showed when it was shown.
struct StartWindowSeen {
    int shown = 0;
    QRect frame;   // it has no frame of the window manager's
    QString resolution;
    bool largeFontNotice = false;
};

// Where each window of the program stood (its frame's corner, as the window
// asked for it) when it was shown, by object name; and the start window.
class ShownAt : public QObject {
public:
    QHash<QString, QPoint> at;
    StartWindowSeen start;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isWindow() && !at.contains(w->objectName()))
                at.insert(w->objectName(), w->pos());
            if (auto *splash = qobject_cast<StartWindow *>(o)) {
                ++start.shown;
                start.frame = splash->geometry();
                start.resolution = splash->lblResolution->text();
                start.largeFontNotice = !splash->Label1->isHidden();
            }
        }
        return false;
    }
};

// The output of an X tool run on the test's X server; empty when it fails.
QString xTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The window manager's frame around one of our windows: the ancestor of its
// window that the root window holds.
WId frameWindow(const QWidget *w)
{
    WId id = w->winId();
    for (int depth = 0; depth < 10; ++depth) {
        const QString out = xTool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                                               QString::number(id)});
        const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(out);
        const QRegularExpressionMatch parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(out);
        if (!root.hasMatch() || !parent.hasMatch())
            return 0;
        if (parent.captured(1) == root.captured(1))
            return id;
        id = WId(parent.captured(1).toULongLong(nullptr, 16));
    }
    return 0;
}

// The absolute rectangle of an X window.
QRect xRect(WId id)
{
    const QString out = xTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    auto number = [&](const char *key) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(key) + QStringLiteral(":\\s*(-?\\d+)")).match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}

// Where the window manager's frame around the window stands, as the X
// server has it (null before the window is framed): Qt learns of the frame
// later, and the frame of a window the manager placed itself may be missed.
QRect managersFrame(const QWidget *w)
{
    const WId frame = frameWindow(w);
    return frame && frame != w->winId() ? xRect(frame) : QRect();
}

// The window's frame: as Qt has it, or as the X server has it where Qt
// read the window manager's frame before the window had one (it keeps that
// until the window moves); null before the window is framed.
QRect frameOf(const QWidget *w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint || w->frameGeometry() != w->geometry())
        return w->frameGeometry();
    return managersFrame(w);
}

// Waits until the window has the activation for Qt and for the window
// manager, and the window manager has framed it (a window without a frame
// has none to wait for): only then does its frame stand where it stays. A
// busy machine may take far longer than Qt's default five seconds.
bool framedAndActive(QWidget *w)
{
    if (!waitUntilActiveForBoth(w))
        return false;
    return QTest::qWaitFor([w] { return !frameOf(w).isNull(); }, 30000);
}

// The width the window manager gives the title of a framed window: its
// title label, the widest of the windows it puts in the title bar above
// the window itself (openbox draws the title in a window of its own); -1
// before the window is framed.
int titleRoom(const QWidget *w)
{
    const WId frame = frameWindow(w);
    if (!frame || frame == w->winId())
        return -1;
    const QRect outer = xRect(frame);
    const int top = xRect(w->winId()).top();
    const QString tree = xTool(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"),
                                                            QString::number(frame)});
    const QRegularExpression line(QStringLiteral("(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)\\s*$"));
    int room = -1;
    for (const QString &l : tree.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        const QRect r(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // Above the window, a part of the bar (not the bar or the frame
        // itself, nor a border line).
        if (r.bottom() < top && r.height() > 4 && r.width() < outer.width() - 12)
            room = qMax(room, r.width());
    }
    return room;
}

// A home folder with a long path, for the length of a test: the windows
// that list drives open on it (it stands for the first drive), and their
// drive lists, folder lists and labels show it.
class LongHome {
public:
    explicit LongHome(const QString &under) : m_was(qgetenv("HOME"))
    {
        const QString home = under + QStringLiteral("/home/conducteur de la ligne de banlieue nord");
        QDir().mkpath(home);
        qputenv("HOME", QFile::encodeName(home));
    }
    ~LongHome() { qputenv("HOME", m_was); }
    LongHome(const LongHome &) = delete;
    LongHome &operator=(const LongHome &) = delete;

private:
    const QByteArray m_was;
};

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<ScriptedDialogs> dlg;
    EditorWindow *editor = nullptr;
    ShownAt shownAt;

    // The window lies on the screen's free area with its frame, and stands
    // where it stood when it was shown.
    void checkOnScreen(QWidget *w)
    {
        if (!framedAndActive(w))
            QFAIL(qPrintable(whoIsActive(w)));
        QVERIFY(shownAt.at.contains(w->objectName()));
        // Qt learns where the window manager put the frame from several
        // notices in turn; on a busy machine it can hold the frame's size at
        // the client's corner for a moment. Wait for the frame to settle: a
        // window that really stands elsewhere still fails.
        const QPoint shown = shownAt.at.value(w->objectName());
        const bool settled =
            QTest::qWaitFor([&] { return freeArea().contains(frameOf(w)) && frameOf(w).topLeft() == shown; }, 30000);
        const QRect frame = frameOf(w);
        QVERIFY2(freeArea().contains(frame),
                 qPrintable(w->objectName() + u' ' + rectText(frame) + QStringLiteral(" on ") + rectText(freeArea())));
        QCOMPARE(shown, frame.topLeft());
        QVERIFY2(settled, qPrintable(w->objectName() + QStringLiteral(" settled there only after 30 s")));
    }

    // A window that lists drives, with the long drive root of the test
    // seams among them: the window lies on the screen (checkOnScreen), every
    // button reads whole, each drive list lies in the window, and the list it
    // drops shows the long entry whole on the screen.
    void checkDriveLists(QWidget *w)
    {
        const QList<DriveList *> lists = w->findChildren<DriveList *>();
        QVERIFY2(!lists.isEmpty(), qPrintable(w->objectName()));
        const QString longRoot = QDir::toNativeSeparators(QString::fromUtf16(kLongDriveRoot));
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            const QString caption = QString(b->text()).remove(u'&');
            QVERIFY2(b->fontMetrics().horizontalAdvance(caption) < b->width(), qPrintable(caption));
            QVERIFY2(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())), qPrintable(caption));
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        for (DriveList *d : lists) {
            QVERIFY2(d->findText(longRoot) >= 0, qPrintable(d->objectName()));
            QVERIFY2(w->rect().contains(QRect(d->mapTo(w, QPoint(0, 0)), d->size())), qPrintable(d->objectName()));
            d->showPopup();
            QAbstractItemView *v = d->view();
            QVERIFY(QTest::qWaitFor([v] { return v->isVisible(); }, 30000));
            const QRect popup = v->window()->geometry();
            const int entry = v->sizeHintForIndex(v->model()->index(d->findText(longRoot), 0)).width();
            const int room = v->viewport()->width();
            d->hidePopup();
            QVERIFY2(screen.contains(popup), qPrintable(d->objectName() + u' ' + rectText(popup)));
            QVERIFY2(entry <= room, qPrintable(QStringLiteral("%1 px for an entry of %2 px").arg(room).arg(entry)));
        }
    }

    // The window is centred on the free area by its frame (the frame of a
    // window that can be resized has a grip a few pixels high at its foot,
    // which the frame of the fixed editor does not tell).
    void checkCentred(QWidget *w)
    {
        const QPoint off = frameOf(w).center() - freeArea().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 3,
                 qPrintable(w->objectName() + QStringLiteral(" off centre by %1,%2").arg(off.x()).arg(off.y())));
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        QCoreApplication::setApplicationName(QStringLiteral("Vopal"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The program measures the screen of the build: its own pixels and
        // the dpi of its X resources, which Qt neither scales nor hides.
        const ScreenMetrics m = LectureEcran();
        QCOMPARE(QSize(m.width, m.height), screenOfTheBuild());
        QCOMPARE(m.dpi, dpiOfTheBuild());
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        qApp->installEventFilter(&shownAt);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&shownAt);
    }

    // The real start, on the real screen (where it refuses the screen, the
    // refusal's own test makes it).
    void init()
    {
        const bool refusalTest = QByteArray(QTest::currentTestFunction()) == "startRefusesTheScreen";
        if (refusedScreen() != refusalTest)
            QSKIP(refusedScreen() ? "the start refuses this screen" : "the start opens an editor on this screen");
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        shownAt.at.clear();
        shownAt.start = StartWindowSeen();
        editor = nullptr;
        if (refusalTest)
            return;
        QCOMPARE(startProgram(box->ctx, &editor), -1);
        QVERIFY(editor);
    }
    void cleanup()
    {
        delete editor;
        editor = nullptr;
        uninstallVersoEditor(box->ctx);
        dlg.reset();
        box.reset();
    }

    // Above 120 dpi no layout fits: the start says so in its message, which
    // lies on the screen, and opens no window.
    void startRefusesTheScreen()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo was not found (scripts/install-deps.sh installs it)");
        installQtDialogs();
        QString title, text;
        QRect frame;
        QTimer look;
        QElapsedTimer clock;
        clock.start();
        connect(&look, &QTimer::timeout, [&] {
            auto *m = qobject_cast<QMessageBox *>(activeModalForBoth());
            const QRect framed = m ? managersFrame(m) : QRect();
            if (framed.isNull()) {
                // Never framed and active: the box goes, and the check fails.
                if (clock.elapsed() > 30000)
                    if (auto *up = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                        up->done(QMessageBox::Ok);
                return;
            }
            look.stop();
            title = m->windowTitle();
            text = m->text();
            frame = framed;
            m->button(QMessageBox::Ok)->click();
        });
        look.start(20);
        QCOMPARE(startProgram(box->ctx, &editor), 0);
        look.stop();
        setDialogs(dlg.get());
        QVERIFY(!editor);
        QCOMPARE(title, QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!"));
        const QSize s = screenOfTheBuild();
        QCOMPARE(text.section(QStringLiteral("\r\n"), 0, 0),
                 QStringLiteral("Vous êtes en résolution écran %1/%2 et en grande police superieur à 120 dpi.")
                     .arg(s.width())
                     .arg(s.height()));
        QVERIFY2(freeArea().contains(frame), qPrintable(rectText(frame) + QStringLiteral(" on ") + rectText(freeArea())));
        // Neither the start window nor an editor was shown.
        QCOMPARE(shownAt.start.shown, 0);
        for (const char *name : {"frmbul", "frmBul800", "frmBulgp"})
            QVERIFY2(!shownAt.at.contains(QString::fromLatin1(name)), name);
    }

    // The start window gives the screen's own pixels, tells of large fonts
    // where the large-font editor opens, and lies on the screen.
    void startWindowGivesTheScreen()
    {
        QCOMPARE(shownAt.start.shown, 1);
        const QSize s = screenOfTheBuild();
        QCOMPARE(shownAt.start.resolution,
                 QStringLiteral("Résolution écran %1 / %2  pixels").arg(s.width()).arg(s.height()));
        QCOMPARE(shownAt.start.largeFontNotice, editor->objectName() == u"frmBulgp");
        QVERIFY2(QRect(QPoint(0, 0), s).contains(shownAt.start.frame), qPrintable(rectText(shownAt.start.frame)));
    }

    // "A propos de Vopal" gives the screen's own pixels, and lies on the screen.
    void aboutBoxGivesTheScreen()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo was not found (scripts/install-deps.sh installs it)");
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        QString line;
        onModal<AboutBox>([&](AboutBox *about) {
            if (!waitUntilActiveForBoth(about))
                QFAIL(qPrintable(whoIsActive(about)));
            QRect frame;
            QVERIFY(QTest::qWaitFor([&] { return !(frame = managersFrame(about)).isNull(); }, 30000));
            QVERIFY2(freeArea().contains(frame), qPrintable(rectText(frame)));
            line = about->lblVersion->text();
            about->cmdOK->click();
        });
        EditorProbe(*editor).action(QStringLiteral("A_propos"))->trigger();
        const QSize s = screenOfTheBuild();
        QVERIFY2(line.endsWith(QStringLiteral("       Résolution écran %1/%2  pixels").arg(s.width()).arg(s.height())),
                 qPrintable(line));
    }

    void editorFitsTheScreen()
    {
        QCOMPARE(editor->objectName(), QStringLiteral(VOPAL_FIT_WINDOW));
        checkOnScreen(editor);
        // Drawn in the screen's own pixels, not magnified by Qt.
        QCOMPARE(editor->devicePixelRatioF(), 1.0);
        // Its inside: the menu bar over the designed area, which holds every
        // button of the layout.
        const EditorLayout &L = EditorProbe(*editor).layout();
        const QSize designed(qRound(L.clientSize.width() / double(L.twipsPerPixel)),
                             qRound(L.clientSize.height() / double(L.twipsPerPixel)));
        QCOMPARE(EditorProbe(*editor).surface()->size(), designed);
        for (const ButtonPlace &b : L.buttons) {
            QPushButton *button = EditorProbe(*editor).button(b.name);
            QVERIFY2(button && button->isVisible(), qPrintable(b.name));
            QVERIFY2(EditorProbe(*editor).surface()->rect().contains(button->geometry()), qPrintable(b.name));
        }
        // Every menu title shows in the bar, none behind its overflow arrow.
        QMenuBar *bar = editor->menuBar();
        QStringList titles;
        for (QAction *a : bar->actions()) {
            if (!a->isVisible())
                continue;
            titles << a->text();
            const QRect g = bar->actionGeometry(a);
            QVERIFY2(!g.isEmpty() && bar->rect().contains(g), qPrintable(a->text()));
        }
        QVERIFY(titles.contains(QStringLiteral("Quitter")));
        if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button")))
            QVERIFY(!more->isVisible());
    }

    void folderManagerFitsTheScreen()
    {
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const LongHome home(box->path(QStringLiteral("machine")));
        bool checked = false;
        onModal<FrmGestionDossier>([&](FrmGestionDossier *w) {
            checkOnScreen(w);
            checkCentred(w);
            // Its longest caption reads whole on the screen.
            auto *generic = w->findChild<QPushButton *>(QStringLiteral("cmdChoixDosGenerique"));
            QVERIFY(generic);
            QCOMPARE(generic->text(), QStringLiteral("Choisir ce dossier comme dossier Générique"));
            const QRect onScreen(generic->mapToGlobal(QPoint(0, 0)), generic->size());
            QVERIFY2(freeArea().contains(onScreen), qPrintable(rectText(onScreen)));
            QVERIFY(generic->fontMetrics().horizontalAdvance(generic->text()) < generic->width());
            checkDriveLists(w);
            checked = true;
            w->reject();
        });
        EditorProbe(*editor).action(QStringLiteral("Gestion_Dossiers"))->trigger();
        QVERIFY(checked);
    }

    // The other windows that list drives, opened as the driver opens them;
    // the conversion wizard's second step, which its first step shows once
    // an export is chosen, is shown straight away.
    void windowsListingDrivesFitTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::newRow("file manager") << "frmGestionFichier" << "G_estionFchiers";
        QTest::newRow("conversion wizard") << "frmChoixFichier" << "ConvertVoltane";
        QTest::newRow("conversion wizard, second step") << "frmCheminDossier" << "";
        QTest::newRow("table export") << "frmSavParaImp" << "ExportPara";
        QTest::newRow("table import") << "frmImporter" << "ImportPara";
    }
    void windowsListingDrivesFitTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const LongHome home(box->path(QStringLiteral("machine")));
        bool checked = false;
        onModal<QDialog>([&](QDialog *w) {
            if (w->objectName() != window) {
                QFAIL(qPrintable(w->objectName()));
                return;
            }
            checkOnScreen(w);
            checkDriveLists(w);
            checked = true;
            w->reject();
        });
        if (command.isEmpty())
            cheminDossierWindow(box->ctx)->exec();
        else
            EditorProbe(*editor).action(command)->trigger();
        QVERIFY(checked);
    }

    // Windows that centred themselves once shown stood elsewhere first.
    void windowsStandWhereTheyShow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("automatism") << "A_utomatisme";
        QTest::newRow("recto tuning mock-up") << "ReglaBul";
        QTest::newRow("per-box dialog of the mock-up") << "ReglaBul cmdCadreNom";
    }
    void windowsStandWhereTheyShow()
    {
        QFETCH(QString, command);
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const QStringList steps = command.split(u' ');
        bool checked = false;
        if (steps.value(0) == u"A_utomatisme") {
            onModal<FrmAutomatisme>([&](FrmAutomatisme *w) {
                checkOnScreen(w);
                checkCentred(w);
                checked = true;
                w->cmdQuitter->click();
            });
        } else if (steps.size() == 1) {
            onModal<TuningMockup>([&](TuningMockup *w) {
                checkOnScreen(w);
                checkCentred(w);
                checked = true;
                forceClose(w);
            });
        } else {
            onModal<TuningMockup>([&](TuningMockup *mockup) {
                onModal<PerBoxDialog>([&](PerBoxDialog *w) {
                    checkOnScreen(w);
                    checkCentred(w);
                    checked = true;
                    forceClose(w);
                });
                mockup->button(steps.value(1))->click();
                forceClose(mockup);
            });
        }
        EditorProbe(*editor).action(steps.value(0))->trigger();
        QVERIFY(checked);
    }

    // The verso editor opens centred on the screen with its frame.
    void versoEditorFitsTheScreen()
    {
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        editor->action(Command::V_erso)->trigger();
        QWidget *verso = box->ctx.editors.versoEditor().widget();
        checkOnScreen(verso);
        checkCentred(verso);
    }

    // Both previews open in their container, which stands where the Parts
    // place it with its frame: the size given is the window's outer size.
    void previewsFitTheScreen_data()
    {
        QTest::addColumn<bool>("verso");
        QTest::newRow("recto") << false;
        QTest::newRow("verso") << true;
    }
    void previewsFitTheScreen()
    {
        QFETCH(bool, verso);
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const ScreenState &s = box->ctx.screen;
        // 1440 twips an inch: 14.4 twips a pixel at 100 dpi.
        const double tpp = 1440.0 / s.dpi;
        const QSize screenTwips = (QSizeF(screenOfTheBuild()) * tpp).toSize();
        QRect twips;
        if (!verso) {
            twips = EditorProbe(*editor).previewPlacement().container;
            editor->action(Command::AffEcran)->trigger();
        } else {
            // The verso preview command's container, by the screen it opens on.
            const int W = screenTwips.width(), H = screenTwips.height();
            if (isReducedScreen(s.widthPx) && !s.echelle)
                twips = QRect(0, 0, W - 600, H - 600);
            else if (isLargeFontScreen(s.widthPx, s.dpi))
                twips = QRect(0, 0, W, H - 400);
            else if (s.widthPx > 1024)
                twips = QRect(1000, 500, W - 1400, H - 1000);
            else
                twips = QRect(0, 0, W - 400, H - 600);
            editor->action(Command::V_erso)->trigger();
            auto *v = static_cast<FrmVerso *>(box->ctx.editors.versoEditor().widget());
            if (!framedAndActive(v))
                QFAIL(qPrintable(whoIsActive(v)));
            QAbstractButton *preview = nullptr;
            for (int i : {0, 2})
                if (QAbstractButton *b = v->button(QStringLiteral("cmdVueVerso"), i); b && b->isVisible())
                    preview = b;
            QVERIFY(preview);
            preview->click();
        }
        QWidget *c = box->ctx.previews.container();
        QVERIFY(c);
        checkOnScreen(c);
        const auto px = [tpp](int t) { return qRound(t / tpp); };
        const QRect wanted(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
        // Once the window manager has framed it, its frame covers that rectangle.
        QVERIFY2(QTest::qWaitFor([&] { return c->frameGeometry() == wanted; }, 30000),
                 qPrintable(rectText(c->frameGeometry()) + QStringLiteral(" for ") + rectText(wanted)));
        box->ctx.previews.unloadContainer();
        box->ctx.previews.setOpen(false);
    }

    // A message box shows its whole title: the window manager gives the
    // title, in its face, the room it needs beside the box's icon and close
    // box, also when the text of the box is shorter.
    void messageBoxesShowTheirWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("resolution refused") << "Vopal ne fonctionne pas sous cette résolution d'écran !!";
        QTest::newRow("fonts refused") << "Vopal ne fonctionne pas sous cette définition de police !!";
        QTest::newRow("day number missing") << "ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!";
        QTest::newRow("saturated") << "RESSOURCES SYSTEME SATUREES !!";
    }
    void messageBoxesShowTheirWholeTitle()
    {
        QFETCH(QString, title);
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo was not found (scripts/install-deps.sh installs it)");
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        installQtDialogs();
        int room = -2;
        QTimer look;
        QElapsedTimer clock;
        clock.start();
        connect(&look, &QTimer::timeout, [&] {
            auto *m = qobject_cast<QMessageBox *>(activeModalForBoth());
            room = m ? titleRoom(m) : -2;
            if (room < 0) {
                // Never framed and active: the box goes, and the check fails.
                if (clock.elapsed() > 30000)
                    if (auto *up = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                        up->done(QMessageBox::Ok);
                return;
            }
            look.stop();
            m->button(QMessageBox::Ok)->click();
        });
        look.start(20);
        showMessage(title, QStringLiteral("OK"), MsgIcon::Critical);
        look.stop();
        setDialogs(dlg.get());
        // The window manager's title face: 8-point bold sans (openbox's own
        // setting) at the desktop's dpi, which the program's fonts have too.
        QFont face(QStringLiteral("Sans"));
        face.setBold(true);
        face.setPointSizeF(8.0);
        const int needed = QFontMetrics(face).horizontalAdvance(title);
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(room).arg(needed)));
    }

    // From the standard editor to the reduced one and back, the driver having
    // moved the reduced one meanwhile: the standard editor comes back whole
    // on the screen.
    void scaleSwitchKeepsTheEditorOnScreen()
    {
        if (editor->objectName() != u"frmbul")
            QSKIP("the scale switch is the standard editor's");
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        EditorProbe(*editor).action(QStringLiteral("Echelle"))->trigger();
        auto *reduced = static_cast<EditorWindow *>(box->ctx.editors.rectoEditorIfAny());
        QVERIFY(reduced && reduced != editor);
        QCOMPARE(reduced->objectName(), QStringLiteral("frmBul800"));
        checkOnScreen(reduced);
        const QRect area = freeArea();
        reduced->move(area.right() + 1 - reduced->frameGeometry().width(), area.bottom() + 1 - reduced->frameGeometry().height());
        QVERIFY(QTest::qWaitFor([&] { return reduced->frameGeometry().bottomRight() == area.bottomRight(); }, 30000));
        EditorProbe(*reduced).action(QStringLiteral("Echelle"))->trigger();
        auto *standard = static_cast<EditorWindow *>(box->ctx.editors.rectoEditorIfAny());
        QVERIFY(standard && standard->objectName() == u"frmbul");
        if (!framedAndActive(standard))
            QFAIL(qPrintable(whoIsActive(standard)));
        QVERIFY2(area.contains(frameOf(standard)), qPrintable(rectText(frameOf(standard))));
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return runWithXSession(argc, argv, [] { return static_cast<QObject *>(new TestWindowFit); },
                           QStringLiteral(VOPAL_FIT_SCREEN), VOPAL_FIT_DPI);
}

#include "tst_windowfit.moc"
