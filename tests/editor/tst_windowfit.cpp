// The windows on the screen they are made for, with the frame a real window
// manager puts around them (Xvfb and openbox of the test's own): the start
// opens the layout that fits the screen and the editor fits it whole (title
// bar, every menu title, its designed area and its buttons); the windows that
// open over it fit the screen too and stand, from the moment they show, where
// they stay; message boxes leave their titles whole. The program is built
// once per screen (tests/CMakeLists.txt):
// VOPAL_FIT_SCREEN ("WIDTHxHEIGHTxDEPTH"), VOPAL_FIT_DPI and the editor window
// expected there, VOPAL_FIT_WINDOW.
#include "app/startwindow.h"
#include "core/settings.h"
#include "core/ui/previewcontainer.h"
#include "automatisms/ui/frmautomatisme.h"
#include "conversion/ui/frmgestiondossier.h"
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
#include <QAction>
#include <QElapsedTimer>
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

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Waits until the window has the activation for Qt and for the window
// manager, and the window manager has framed it (a window without a frame
// has none to wait for): only then does the window know where its frame
// stands. A busy machine may take far longer than Qt's default five seconds.
bool framedAndActive(QWidget *w)
{
    if (!waitUntilActiveForBoth(w))
        return false;
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return true;
    return QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 30000);
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where each window of the program stood (its frame's corner, as the window
// asked for it) when it was shown, by object name.
class ShownAt : public QObject {
public:
    QHash<QString, QPoint> at;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isWindow() && !at.contains(w->objectName()))
                at.insert(w->objectName(), w->pos());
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
        const QRect frame = w->frameGeometry();
        QVERIFY2(freeArea().contains(frame),
                 qPrintable(w->objectName() + u' ' + rectText(frame) + QStringLiteral(" on ") + rectText(freeArea())));
        QVERIFY(shownAt.at.contains(w->objectName()));
        QCOMPARE(shownAt.at.value(w->objectName()), frame.topLeft());
    }

    // The window is centred on the free area by its frame (the frame of a
    // window that can be resized has a grip a few pixels high at its foot,
    // which the frame of the fixed editor does not tell).
    void checkCentred(QWidget *w)
    {
        const QPoint off = w->frameGeometry().center() - freeArea().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 3,
                 qPrintable(w->objectName() + QStringLiteral(" off centre by %1,%2").arg(off.x()).arg(off.y())));
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        QCoreApplication::setApplicationName(QStringLiteral("Vopal"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The program measures the screen of the build.
        const ScreenMetrics m = LectureEcran();
        QCOMPARE(QSize(m.width, m.height), screenOfTheBuild());
        QCOMPARE(m.dpi, VOPAL_FIT_DPI);
        qApp->installEventFilter(&shownAt);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&shownAt);
    }

    // The real start, on the real screen.
    void init()
    {
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        shownAt.at.clear();
        editor = nullptr;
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

    void editorFitsTheScreen()
    {
        QCOMPARE(editor->objectName(), QStringLiteral(VOPAL_FIT_WINDOW));
        checkOnScreen(editor);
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
            checked = true;
            w->reject();
        });
        EditorProbe(*editor).action(QStringLiteral("Gestion_Dossiers"))->trigger();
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
        const int tpp = 1440 / s.dpi;
        const QSize screenTwips = screenOfTheBuild() * tpp;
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
        const auto px = [tpp](int t) { return qRound(t / double(tpp)); };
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
        // The window manager's title face: 8-point bold sans at 96 dpi
        // (openbox's own setting), whatever the dpi the program is told.
        QFont face(QStringLiteral("Sans"));
        face.setBold(true);
        face.setPointSizeF(8.0 * 96 / QGuiApplication::primaryScreen()->logicalDotsPerInch());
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
        QVERIFY2(area.contains(standard->frameGeometry()), qPrintable(rectText(standard->frameGeometry())));
    }
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    // The screen's dots per inch, as the desktop would set them.
    if (VOPAL_FIT_DPI != 96) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", QByteArray::number(VOPAL_FIT_DPI));
    }
    return runWithXSession(argc, argv, [] { return static_cast<QObject *>(new TestWindowFit); },
                           QStringLiteral(VOPAL_FIT_SCREEN));
}

#include "tst_windowfit.moc"
