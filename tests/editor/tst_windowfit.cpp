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
#include "conversion/conversioncommands.h"
#include "conversion/dayconversion.h"
#include "conversion/folders.h"
#include "conversion/ui/frmreglagepara.h"
#include "conversion/voltaneexport.h"
#include "core/dayfile.h"
#include "core/folderlockdialogue.h"
#include "core/layoutchoice.h"
#include "core/startup.h"
#include "tuning/mockups.h"
#include "core/ui/aboutbox.h"
#include "core/ui/windowkit.h"
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/wizard.h"
#include "editor/editorwindow.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui/qtdialogs.h"
#include "printing/printerwarnings.h"
#include "support/editorprobe.h"
#include "support/linebreaks.h"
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
#include <QComboBox>
#include <QHelpEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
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

// Where the window manager's frame around the window stands, as the X
// server has it (null before the window is framed): Qt learns of the frame
// later, and the frame of a window the manager placed itself may be missed.
QRect managersFrame(const QWidget *w)
{
    const WId frame = frameWindow(w);
    return frame && frame != w->winId() ? xServerRect(frame) : QRect();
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
    const QRect outer = xServerRect(frame);
    const int top = xServerRect(w->winId()).top();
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

// Where a line may not end inside a path the message names (between the
// marks that pathInMessage puts around it): the path
// "/media/conducteur/CLE USB" goes on to the next line only after one of its
// folders ("/media/" then "conducteur/CLE USB"), never after its root ("/"
// then "media/...") nor inside a name ("CLE" then "USB", "Roulement-" then
// "105"). Nor does a line read a mark alone (" ?", " !!", a full stop after
// a path). Gives the first line of a label's text, laid out at every width
// from half its own to its own, that ends elsewhere or reads so; empty when
// none does.
QString pathSplitInside(const QLabel *label, const QString &given)
{
    const auto isSep = [](QChar c) { return c == u'/' || c == u'\\'; };
    // The text as read, and where a line may begin in it.
    QString read;
    QList<bool> mayBegin;
    for (const QChar c : given) {
        if (c == QChar(0xFDD0)) {
            read += c;
        } else if (c == QChar(0xFDD1)) {
            const qsizetype begins = read.lastIndexOf(QChar(0xFDD0));
            read.remove(begins, 1);
            qsizetype root = begins;
            if (root + 1 < read.size() && read[root].isLetter() && read[root + 1] == u':')
                root += 2;
            while (root < read.size() && isSep(read[root]))
                ++root;
            for (qsizetype k = begins + 1; k < read.size(); ++k)
                mayBegin[k] = k > root && isSep(read[k - 1]);
        } else {
            read += c;
            mayBegin << true;
        }
    }
    return lineBreakFault(label, mayBegin);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(w), w);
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
            // Closed on the long drive, the box shows its end after "…", within
            // its field (the window is not told: it would go to that drive).
            {
                const QSignalBlocker quiet(d);
                const int was = d->currentIndex();
                d->setCurrentIndex(d->findText(longRoot));
                const QString shown = d->shownText();
                QStyleOptionComboBox option;
                option.initFrom(d);
                option.frame = true;
                const int field =
                    d->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, d).width() - 2;
                d->setCurrentIndex(was);
                QVERIFY2(shown.startsWith(QChar(0x2026)) && longRoot.endsWith(shown.mid(1)) && shown.size() > 10,
                         qPrintable(d->objectName() + u' ' + shown));
                QVERIFY2(d->fontMetrics().horizontalAdvance(shown) <= field,
                         qPrintable(QStringLiteral("%1 px of text in a field of %2 px")
                                        .arg(d->fontMetrics().horizontalAdvance(shown)).arg(field)));
            }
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

    // A path label on a path too long for it: it shows the path's end after
    // "…" within its room, inside the window, and the whole path as its
    // tooltip.
    void checkPathLabel(QWidget *w, PathLabel *l)
    {
        const QString whole = l->text();
        const QString shown = l->shownText();
        QVERIFY2(shown.startsWith(QChar(0x2026)) && whole.endsWith(shown.mid(1)) && shown.size() > 10,
                 qPrintable(l->objectName() + u' ' + shown));
        QVERIFY2(l->fontMetrics().horizontalAdvance(shown) <= l->contentsRect().width(),
                 qPrintable(QStringLiteral("%1: %2 px of text in %3 px").arg(l->objectName())
                                .arg(l->fontMetrics().horizontalAdvance(shown)).arg(l->contentsRect().width())));
        QVERIFY2(w->rect().contains(QRect(l->mapTo(w, QPoint(0, 0)), l->size())), qPrintable(l->objectName()));
        const QPoint at(l->width() / 2, l->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, l->mapToGlobal(at));
        QApplication::sendEvent(l, &help);
        const bool tipped =
            QTest::qWaitFor([&] { return QToolTip::isVisible() && withoutBreakMarks(QToolTip::text()) == whole; }, 30000);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        QVERIFY2(tipped, qPrintable(l->objectName() + QStringLiteral(" tooltip: ") + tip));
    }

    // A label that wraps its text shows the whole of it: the lines it takes
    // at the label's width fit the label's height (waiting for the layout
    // that follows a new text).
    void checkReadsWhole(QLabel *l)
    {
        const auto needed = [l] {
            const int indent =
                l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
            const QRect room = l->contentsRect().adjusted(indent + l->margin(), l->margin(), -l->margin(), -l->margin());
            return QPair<QRect, QRect>(
                room, l->fontMetrics().boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text()));
        };
        const bool whole = QTest::qWaitFor([&] {
            const auto [room, text] = needed();
            return text.width() <= room.width() && text.height() <= room.height();
        }, 30000);
        const auto [room, text] = needed();
        QVERIFY2(whole, qPrintable(l->objectName() + QStringLiteral(": %1 in %2 (%3)")
                                                        .arg(rectText(text), rectText(room), l->text())));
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

    // Where no layout fits (fonts above 120 dpi, a screen too short for the
    // window its dpi allows), the start says so in its message, which lies on
    // the screen, and opens no window.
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
        const QSize s = screenOfTheBuild();
        if (dpiOfTheBuild() > 120) {
            QCOMPARE(title, QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!"));
            QCOMPARE(text.section(QStringLiteral("\r\n"), 0, 0),
                     QStringLiteral("Vous êtes en résolution écran %1/%2 et en grande police superieur à 120 dpi.")
                         .arg(s.width())
                         .arg(s.height()));
        } else {
            QCOMPARE(title, QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!"));
            QVERIFY2(text.startsWith(QStringLiteral("Vous êtes en résolution écran %1/%2").arg(s.width()).arg(s.height())),
                     qPrintable(text));
        }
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
        QString line;
        onModal<AboutBox>([&](AboutBox *about) {
            VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(about), about);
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

    // The editor's roster box on a folder of a long name on a key, in the
    // layout this screen opens: it shows the folder's end after "…" within
    // its room (not the path cut in the middle of a letter), and the whole
    // path as its tooltip, which goes on to the next line only between
    // folders where it is wider than the screen.
    void rosterBoxShowsTheEndOfALongFolder()
    {
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
        const QString folder = QDir::toNativeSeparators(QDir(QDir::homePath()).filePath(
            QStringLiteral("CLE USB DU CONDUCTEUR DE RESERVE 32 GO - BULLETINS 2026/"
                           "ROULEMENT 105 SEMAINE PAIRE HIVER 2026-2027/R105")));
        editor->setRosterText(folder);
        auto *rosterBox = editor->findChild<QComboBox *>(QStringLiteral("cmbRlt"));
        QVERIFY(rosterBox && rosterBox->isVisible());
        QLineEdit *line = rosterBox->lineEdit();
        QCOMPARE(line->text(), folder);
        const QPoint at(line->width() / 2, line->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, line->mapToGlobal(at));
        QApplication::sendEvent(line, &help);
        const bool tipped =
            QTest::qWaitFor([&] { return QToolTip::isVisible() && withoutBreakMarks(QToolTip::text()) == folder; }, 30000);
        const QString tip = QToolTip::text();
        QString split;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<QLabel *>(w); l && l->objectName() == u"qtooltip_label" && l->isVisible())
                split = pathSplitInside(l, pathInMessage(folder));
        QToolTip::hideText();
        QVERIFY2(tipped, qPrintable(QStringLiteral("tooltip: ") + tip));
        QVERIFY2(split.isEmpty(), qPrintable(QStringLiteral("tooltip: ") + split));
        auto *path = dynamic_cast<PathLineEdit *>(line);
        QVERIFY(path);
        const QString shown = path->shownText();
        QVERIFY2(shown.startsWith(QChar(0x2026)) && folder.endsWith(shown.mid(1)) && shown.endsWith(QStringLiteral("R105")),
                 qPrintable(shown));
        const int room = line->contentsRect().width() - 4;
        QVERIFY2(line->fontMetrics().horizontalAdvance(shown) <= room,
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(line->fontMetrics().horizontalAdvance(shown)).arg(room)));
    }

    void folderManagerFitsTheScreen()
    {
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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
            // Both paths on a folder of a long name on a key: each shows its end.
            const QString key = QDir(QDir::homePath()).filePath(
                QStringLiteral("CLE USB DU CONDUCTEUR/ROULEMENTS DE LA PERIODE D'ETE DE LA LIGNE NORD"));
            QVERIFY(QDir().mkpath(key));
            w->Repertoire1->setPath(key);
            w->Repertoire2->setPath(key);
            QCOMPARE(w->etiSelection->text(), QDir::toNativeSeparators(key));
            QCOMPARE(w->etiSaves->text(), QDir::toNativeSeparators(key));
            checkPathLabel(w, w->etiSelection);
            checkPathLabel(w, w->etiSaves);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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

    // The conversion wizard on an export: the roster's sentence under "LE
    // ROULEMENT DETECTE DANS LE FICHIER VOLTANE" reads whole.
    void conversionWizardShowsTheWholeRoster()
    {
        if (!framedAndActive(editor))
            QFAIL(qPrintable(whoIsActive(editor)));
        const LongHome home(box->path(QStringLiteral("machine")));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"),
                            QDir(QDir::homePath()).filePath(QStringLiteral("week.txt"))));
        bool checked = false;
        onModal<FrmChoixFichier>([&](FrmChoixFichier *w) {
            checkOnScreen(w);
            dlg->answerInput(QStringLiteral("2"));
            w->Fichier->clickFile(QStringLiteral("week.txt"));
            QCOMPARE(w->Etiquette2->text(),
                     QStringLiteral("  EST : le R12 de PARIS NORD période du  01/07/2004  au  31/12/2004"));
            checkReadsWhole(w->Etiquette2);
            checked = true;
            w->reject();
        });
        EditorProbe(*editor).action(QStringLiteral("ConvertVoltane"))->trigger();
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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
            VOPAL_VERIFY_ACTIVE(framedAndActive(v), v);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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

    // Every message and question the program shows through the one message
    // function (the texts of the sources, with long folder names and reasons
    // where a text names one), on the smallest screen of the reduced and the
    // large-font layouts: the box lies on the screen with its frame and close
    // box, its buttons and field inside it, and its text shows whole, a path
    // going on to the next line only between its folders, no line reading a
    // mark alone.
    // The smallest screen of each layout.
    static bool messagesMeasuredHere()
    {
        return (screenOfTheBuild() == QSize(800, 600) && dpiOfTheBuild() == 96)
            || (screenOfTheBuild() == QSize(1024, 768) && dpiOfTheBuild() == 120);
    }
    void messagesFitTheScreen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");      // MsgIcon
        QTest::addColumn<QString>("kind");  // "ok", "okcancel", "yesno" or "input"
        // Elsewhere one row, skipped once rather than once per text.
        if (!messagesMeasuredHere()) {
            QTest::newRow("not measured here") << QString() << QString() << 0 << QString();
            return;
        }
        const QString crlf = QStringLiteral("\r\n");
        const QString folder = QStringLiteral("/media/conducteur/CLE USB DU CONDUCTEUR 16 GO/Roulements/Roulement 105 été 2026/");
        const QString file = folder + QStringLiteral("1050 2Bis 14 12 2026 .txt");
        const QString data = QStringLiteral("/home/conducteur/Vopal/DataBul/");
        const QString reason = QStringLiteral("Aucun espace disponible sur le périphérique");
        const QString generic = QStringLiteral("Choisir ce dossier comme dossier Générique");
        // A path as the program puts it in a message.
        const auto path = [](const QString &p) { return pathInMessage(p); };
        const int none = int(MsgIcon::None), critical = int(MsgIcon::Critical), question = int(MsgIcon::Question),
                  warning = int(MsgIcon::Exclamation), information = int(MsgIcon::Information);
        int n = 0;
        const auto row = [&n](const QString &title, const QString &text, int icon, const char *kind) {
            QTest::addRow("%02d %s", ++n, qPrintable(title.isEmpty() ? text.left(40) : title.left(40)))
                << title << text << icon << QString::fromLatin1(kind);
        };
        // The start and the editor.
        for (const ScreenMetrics &s : {ScreenMetrics{640, 480, 96}, ScreenMetrics{1280, 1024, 144},
                                       ScreenMetrics{1280, 720, 120}}) {
            const StartDecision d = chooseLayout(s, false, designedHeights());
            row(d.title, d.text, critical, "ok");
        }
        row(alreadyRunningTitle(), alreadyRunningText(data), warning, "ok");
        row(lockedElsewhereTitle(),
            lockedElsewhereText(data, QStringLiteral("poste-de-conduite-principal.depot.example"),
                                QDateTime(QDate(2026, 12, 14), QTime(23, 59)), true),
            warning, "yesno");
        row(dataFolderReadOnlyTitle(), dataFolderReadOnlyText(data), warning, "ok");
        const QString lockFile = data + QStringLiteral(".vopal.lock");
        row(lockInUseTitle(), lockInUseText(data, QStringLiteral("poste-de-conduite-principal.depot.example"), lockFile),
            warning, "ok");
        row(lockNotTakenTitle(),
            lockNotTakenText(data, lockFile, QStringLiteral("Opération non permise"), DataFolderLock::Failed::Removing),
            warning, "yesno");
        row(lockNotTakenTitle(), lockNotTakenText(data, lockFile, reason, DataFolderLock::Failed::Making), warning,
            "yesno");
        row(lockNotTakenTitle(),
            lockNotTakenText(data, lockFile, QStringLiteral("Erreur d'entrée/sortie"), DataFolderLock::Failed::Looking),
            warning, "yesno");
        row(lockMayStillRunTitle(),
            lockUnreadableText(data, lockFile, QStringLiteral("conducteur-du-depot-principal"),
                               QDateTime(QDate(2026, 12, 14), QTime(23, 59))),
            warning, "yesno");
        for (const bool share : {false, true})
            row(lockDatedAheadTitle(share),
                lockDatedAheadText(data, lockFile, QDateTime(QDate(2026, 12, 14), QTime(23, 59)), share), warning,
                "yesno");
        for (const DataFolderLock::Untold why :
             {DataFolderLock::Untold::NoMachine, DataFolderLock::Untold::ProcessNotShown,
              DataFolderLock::Untold::RunSandboxed, DataFolderLock::Untold::StartSandboxed})
            row(lockMayStillRunTitle(),
                lockMayStillRunText(data, lockFile, QDateTime(QDate(2026, 12, 14), QTime(23, 59)), why),
                warning, "yesno");
        row(anotherStartTakingTitle(), anotherStartTakingText(data), warning, "ok");
        row(lockHeldByAnotherProgramTitle(), lockHeldByAnotherProgramText(data, lockFile, QStringLiteral("sauvegarde-dep")),
            warning, "ok");
        row(lockHeldTitle(), lockHeldText(data, lockFile), warning, "ok");
        const QString gateFile = data + dataFolderGateName();
        row(gateHeldTitle(), gateHeldByAnotherProgramText(data, gateFile, QStringLiteral("sauvegarde-dep")), warning,
            "ok");
        row(gateHeldTitle(), gateHeldText(data, gateFile), warning, "ok");
        row(saturatedTitle(), saturatedText(), critical, "ok");
        row(QStringLiteral("Attention n'y a acune imprimante installée !!"),
            crlf + QStringLiteral("Pour que le programme fonctionne normalement ") + crlf
                + QStringLiteral("il faut qu'une imprimante soit installée par défaut.") + crlf + crlf
                + QStringLiteral("Sinon vous ne pourrez pas imprimer vos bulletins."),
            warning, "ok");
        row(applicationTitle(), QStringLiteral(" NOUVELLE JOURNEE ?"), none, "okcancel");
        row(applicationTitle(), QStringLiteral(" IMPRIMER ?"), none, "okcancel");
        row(QString(), QStringLiteral(" Copie de la ligne du train 6  effectuée "), information, "ok");
        row(QStringLiteral("ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?"),
            QStringLiteral("Voulez- vous enregistrer la ligne du train 6 comme un nouvel automatisme ? ") + crlf,
            information, "yesno");
        row(QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME DE LA LIGNE DE TRAIN 6  REUSSI"),
            QStringLiteral("L'ENREGISTREMENT DE L'AUTOMATISME A REUSSI ."), information, "ok");
        row(QString(), QStringLiteral(" Attention effacement de la ligne du train 6"), warning, "okcancel");
        row(QStringLiteral("Erreur !!"),
            QStringLiteral("Le fichier ") + path(data + QStringLiteral("Automatisme.ini"))
                + QStringLiteral(" dépasse la taille maximale de 16 Mo : il n'est pas lu.")
                + crlf + QStringLiteral("Ce qu'il contient n'est pas pris en compte et il n'est pas modifié."),
            warning, "ok");
        row(dayFileErrorTitle(), dayFileErrorText(), warning, "ok");
        // Saving and opening days.
        row(QStringLiteral("NOM DE FICHIER INCORRECT !!"),
            QStringLiteral("SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ") + crlf
                + QStringLiteral("LA MENTION \"2/Bis\" NE PEUT PAS SERVIR DE NOM DE FICHIER.") + crlf + crlf
                + QStringLiteral("IL NE DOIT CONTENIR AUCUN DES CARACTERES \\ / : * ? \" < > |, ")
                + QStringLiteral("NI ETRE \".\" OU \"..\", NI FINIR PAR UN POINT OU UN ESPACE.") + crlf
                + QStringLiteral("LA MENTION COMPTE 5 LETTRES AU PLUS, ESPACES COMPRIS."),
            warning, "ok");
        row(QStringLiteral("ECHEC DE LA SAUVEGARDE !!"),
            QStringLiteral("LA JOURNEE N'A PAS ETE SAUVEGARDEE !!") + crlf + crlf + QStringLiteral("Fichier : ") + path(file)
                + crlf + QStringLiteral("Raison : ") + reason + crlf + crlf
                + QStringLiteral("Aucun fichier existant n'a été modifié."),
            warning, "ok");
        row(QStringLiteral("Erreur !!"),
            QStringLiteral("La liste des dossiers ne peut pas être lue ou écrite.") + crlf + QStringLiteral("Fichier : ")
                + path(data + QStringLiteral("ListeDossier.txt")) + crlf + QStringLiteral("Raison : ") + reason + crlf
                + crlf + QStringLiteral("Le dossier ") + path(folder) + QStringLiteral(" n'est pas retenu comme dossier roulement."),
            warning, "ok");
        row(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!"),
            QStringLiteral("SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ") + crlf
                + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."),
            warning, "ok");
        row(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE ROULEMENT!!"),
            QStringLiteral("SAUVEGARDE DE LA JOURNEE ARCHIVE IMPOSSIBLE !! ") + crlf
                + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."),
            warning, "ok");
        row(QString(),
            QStringLiteral("Le fichier Config.ini n'a pas pu être modifié.") + crlf + QStringLiteral("Raison : ") + reason
                + crlf + QStringLiteral("Le dossier ") + path(folder)
                + QStringLiteral(" reste le dossier archive jusqu'à la fermeture du logiciel."),
            warning, "ok");
        row(QString(),
            QStringLiteral("Le dossier ") + path(folder) + QStringLiteral(" de la liste roulement n'existe plus.") + crlf
                + QStringLiteral("Les dossiers qui n'existent plus restent nommés dans les fichiers."),
            warning, "ok");
        row(QStringLiteral("CHEMIN DU DOSSIER GENERIQUE INCONNU !!"),
            QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER GENERIQUE.") + crlf + crlf
                + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER GENERIQUE:") + crlf + crlf
                + QStringLiteral("SOIT PAR LE GESTIONNAIRE DE DOSSIER ET CLIQUER") + crlf
                + QStringLiteral("SUR LE BOUTON \"") + generic + u'"' + crlf + crlf
                + QStringLiteral("SOIT SUR LE BOUTON LISTE \" DOSSIER ROULEMENT\"") + crlf
                + QStringLiteral("SI LA LISTE DES DOSSIER ROULEMENT N'EST PAS VIDE."),
            warning, "ok");
        row(QStringLiteral("Sauvegarder un fichier archive comme un fichier générique ?"),
            QStringLiteral("Le fichier actuellement dans l'éditeur est un fichier archive. ") + crlf
                + QStringLiteral("Désirez-vous réellement le sauvegarder comme fichier générique ? "),
            question, "yesno");
        row(QStringLiteral("ATTENTION !!! "),
            QStringLiteral("Attention le fichier  1050 2Bis  ") + crlf + QStringLiteral("situé dans  ") + path(folder)
                + QStringLiteral("  existe déja !!") + crlf + crlf
                + QStringLiteral("S'il s'agit de sauvegarder cette journée comme un BS 2 veuillez ajouter une mention (Ex : 2Bis)")
                + QStringLiteral(" au nom du fichier à sauvegarder ")
                + QStringLiteral("pour eviter d'écraser le fichier existant.") + crlf + crlf
                + QStringLiteral("(Maximum 5 lettres espaces compris sinon la mention sera tronquée)"),
            none, "input");
        row(QStringLiteral("SAUVEGARDE REUSSIE"),
            QStringLiteral(" FICHIER DE LA JOURNEE : 1050 2Bis  DATEE DU  14 12 2026   SAUVEGARDE DANS ") + path(folder),
            information, "ok");
        row(QStringLiteral("CHEMIN DU DOSSIER ARCHIVE INCONNU !!"),
            QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER ARCHIVE.") + crlf + crlf
                + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER ARCHIVE DANS LE") + crlf
                + QStringLiteral("GESTIONNAIRE DE DOSSIER ET CLIQUER SUR LE BOUTON") + crlf
                + QStringLiteral("\"Choisir ce dossier comme dossier Archive\""),
            warning, "ok");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("Il existe déja un fichier nommé 1050 2Bis sauvegardé le  14 12 2026 ") + crlf
                + QStringLiteral("dans ") + path(folder) + crlf
                + QStringLiteral("Désirez-vous vraiment réecrire ce fichier d'archive?"),
            question, "yesno");
        // Settings, lists, options, About.
        row(QString(),
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier Config.ini.") + crlf
                + QStringLiteral("Raison : ") + reason + crlf
                + QStringLiteral("Ils restent en vigueur jusqu'à la fermeture du logiciel."),
            warning, "ok");
        // Config.ini left by a run under sudo.
        row(QString(),
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier Config.ini.") + crlf
                + QStringLiteral("Raison : Le fichier existant ") + path(data + QStringLiteral("Config.ini"))
                + QStringLiteral(" n'est pas accessible en écriture : il appartient à l'utilisateur root (un "
                                 "Vopal démarré avec ses droits a pu le laisser). Rendez-le à l'utilisateur conducteur "
                                 "(par exemple avec la commande sudo chown conducteur \"")
                + path(data + QStringLiteral("Config.ini"))
                + QStringLiteral("\"), puis recommencez ; sans ces droits, supprimez-le : il sera créé à "
                                 "nouveau, sans ce qu'il contenait.")
                + crlf + QStringLiteral("Ils restent en vigueur jusqu'à la fermeture du logiciel."),
            warning, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Le chemin ") + path(folder)
                + QStringLiteral(" contient un caractère que les fichiers de réglages ne peuvent pas garder tel quel") + crlf
                + QStringLiteral("(lettre hors de l'alphabet occidental, retour à la ligne ou autre caractère de contrôle).")
                + crlf + QStringLiteral("Le dossier ") + path(folder)
                + QStringLiteral(" reste le dossier archive jusqu'à la fermeture du logiciel."),
            warning, "ok");
        row(QStringLiteral("Erreur dans le nombre de vehicules!!"),
            QStringLiteral("Veuillez entrez des chiffres et pas de lettres s.v.p."), warning, "ok");
        row(QString(), QStringLiteral("Les informations système ne sont pas disponibles pour l'instant"), none, "ok");
        row(QStringLiteral("ATTENTION LA LISTE DES DOSSIERS DE L'EDITEUR EST VIDE"),
            QStringLiteral("La liste des dossiers de l'éditeur est vide . Vous devez ajouter un dossier"), warning, "ok");
        row(QString(),
            QStringLiteral("Le fichier ") + path(data + QStringLiteral("ListeGare.txt")) + QStringLiteral(" n'a pas pu être modifié.")
                + crlf + reason,
            warning, "ok");
        row(QString(), QStringLiteral("Ce nom existe déjà dans la collection"), none, "ok");
        row(QString(),
            QStringLiteral("Le dossier ") + path(folder)
                + QStringLiteral(" a été enlevé de la liste roulement, mais le fichier Config.ini n'a pas pu être modifié.")
                + crlf + QStringLiteral("Raison : ") + reason + crlf + QStringLiteral("Il reste le dossier générique."),
            warning, "ok");
        row(QStringLiteral("CONFIRMATION DE LA SUPPRESSION"),
            QStringLiteral("Désirez-vous vraiment supprimer tous les élements ?"), question, "yesno");
        // Automatisms.
        row(QStringLiteral("Information"), automatismInfoText(), information, "ok");
        row(QStringLiteral("ATTENTION AUCUN ITEM SELECTIONNE !!"),
            QStringLiteral("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! ") + crlf + crlf
                + QStringLiteral("VEUILLEZ SELECTIONNER UN ITEM DANS  \"Liste des automatismes enregistrés\"."),
            warning, "ok");
        row(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE TRAIN !!"),
            QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! ") + crlf + crlf
                + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE TRAIN DANS LE CADRE  \"N° DU TRAIN\"."),
            warning, "ok");
        row(QStringLiteral("ATTENTION NUMERO DE TRAIN INCORRECT !!"),
            QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! ") + crlf + crlf
                + QStringLiteral("UN NUMERO DE TRAIN NE PEUT CONTENIR NI CROCHET [ ], NI SIGNE =, NI RETOUR A LA LIGNE."),
            warning, "ok");
        row(QStringLiteral("ATTENTION ECHEC DE L'ENREGISTREMENT !!"),
            QStringLiteral("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! ") + crlf + crlf
                + QStringLiteral("LE FICHIER \"Automatisme.ini\" N'A PAS PU ETRE ECRIT.") + crlf + reason,
            warning, "ok");
        // Printing, print positions and their tuning.
        row(QStringLiteral("ECHEC DE L'IMPRESSION !!"),
            QStringLiteral("LE BULLETIN N'A PAS ETE IMPRIME !!\r\n\r\n") + reason
                + QStringLiteral("\r\n\r\nVérifiez l'imprimante et la police d'impression, puis imprimez à nouveau."),
            warning, "ok");
        // Where no printer is found: every moment, for each reason.
        for (const PrintSystemStatus &status :
             {PrintSystemStatus{PrintSystemState::NotInstalled, QString()},
              PrintSystemStatus{PrintSystemState::Silent, reason}})
            for (const NoPrinterMoment moment : {NoPrinterMoment::StartUp, NoPrinterMoment::Printing,
                                                 NoPrinterMoment::PrinterChoice, NoPrinterMoment::VersoWrapping}) {
                const PrinterWarning w = printerWarning(status, moment);
                row(w.title, w.text, warning, "ok");
            }
        {
            const PrinterWarning w = printerWarning(PrintSystemStatus{}, NoPrinterMoment::PrinterChoice);
            row(w.title, w.text, warning, "ok");
        }
        row(QStringLiteral("Attention n'y a acune imprimante installée!!"),
            QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                           "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                           "Vopal ne peut donc pas imprimer vos bulletins."),
            warning, "ok");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("L'imprimante « Imprimante du dépôt de Paris Nord (deuxième étage) » choisie dans "
                           "« Configuration de l'impression » n'est plus disponible.\r\n\r\n"
                           "Imprimer le bulletin sur l'imprimante par défaut « Imprimante_du_bureau_des_conducteurs » ?"),
            question, "yesno");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("L'imprimante « Imprimante du dépôt de Paris Nord (deuxième étage) » choisie dans "
                           "« Configuration de l'impression » n'est plus disponible, et aucune imprimante n'est "
                           "définie par défaut.\r\n\r\n"
                           "Choisir une autre imprimante dans « Configuration de l'impression » ?"),
            question, "yesno");
        row(QString(),
            QStringLiteral("La police d'impression du verso n'a pas pu être enregistrée dans le fichier Config.ini.") + crlf
                + reason + crlf + QStringLiteral("Elle reste en vigueur jusqu'à la fermeture du logiciel."),
            warning, "ok");
        row(QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "),
            QStringLiteral("ATTENTION LA TAILLE DE CETTE POLICE EST SUPERIEURE A LA TAILLE DES BOITES DE TEXTE"
                           " VEUILLEZ CHOISIR UN POLICE AVEC UNE TAILLE INFERIEURE S.V.P."),
            warning, "ok");
        row(applicationTitle(),
            QStringLiteral("LA SAUVEGARDE DES PARAMETRES D'IMPRESSION A ECHOUE : Le fichier ")
                + path(folder + QStringLiteral("ParametresImp.txt")) + QStringLiteral(" : ") + reason,
            none, "ok");
        row(QStringLiteral("CRER UN NOUVEAU DOSSIER"),
            QStringLiteral("ENTRER UN NOM POUR CE DOSSIER ET REFAIRE LE CHEMIN POUR CHOISIR CE DOSSIER "), none, "input");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("Attention il existe déja un fichier nommé ParametresImp.txt\r\n"
                           "Désirez-vous vraiment réecrire ce fichier ?\r\n\r\n"
                           "Sinon créez un nouveau dossier qui contiendra cette nouvelle sauvegarde."),
            question, "yesno");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("Le fichier des positions d'impression ") + path(data + QStringLiteral("ParametresImp.txt"))
                + QStringLiteral(" est endommagé : ses positions n'ont pas été utilisées.\r\n\r\n"
                                 "Il est conservé sous le nom ParametresImp.bak dans le même dossier, et les positions "
                                 "d'impression d'origine le remplacent.\r\n\r\nImportez une sauvegarde de vos paramètres "
                                 "d'imprimante, ou refaites vos réglages, avant d'imprimer vos bulletins."),
            warning, "ok");
        row(QStringLiteral("ATTENTION !!"),
            QStringLiteral("Les paramètres d'impression n'ont pas pu être enregistrés dans ")
                + path(data + QStringLiteral("ParametresImp.txt")) + crlf + reason
                + QStringLiteral("\r\n\r\nLes réglages en cours sont conservés."),
            warning, "ok");
        QString leftOut = QStringLiteral("LE CADRE H DU VERSO NE PEUT RECEVOIR QUE 12 LIGNES PAR COLONNE.\r\n"
                                         "CES LIGNES NE SERONT PAS IMPRIMEES :\r\n\r\n");
        for (int i = 13; i <= 24; ++i)
            leftOut += QStringLiteral("OBSERVATIONS DU MECANICIEN, ligne %1 : RETARD DE 12 MINUTES AU DEPART DE "
                                      "CREIL, ATTENTE CORRESPONDANCE\r\n").arg(i);
        leftOut += QStringLiteral("\r\nOK imprime le reste du verso, Annuler n'imprime rien.");
        row(QStringLiteral("ATTENTION : CADRE H TROP LONG !!"), leftOut, warning, "okcancel");
        row(QStringLiteral("Attention n'y a acune imprimante installée !!"),
            QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                           "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                           "Vous ne pourrez pas voir les inscriptions sur le bulletin côté verso."),
            warning, "ok");
        row(QString(), QStringLiteral("VALEUR SUPERIEURE A 110 RECOMMANCEZ SVP"), warning, "ok");
        row(QStringLiteral("Information"),
            QStringList{QStringLiteral("Des défauts de cadrage des bulletins provenant de l'imprimerie "),
                        QStringLiteral("occasionnent un décalage horizontal ou vertical du centrage"),
                        QStringLiteral("sur l'imprimante."), QString(),
                        QStringLiteral("Cette fenêtre permet de remedier à ce décalage sans toucher "),
                        QStringLiteral("aux reglages généraux du bulletin."),
                        QStringLiteral("Entrez la nouvelle position de Y ou de X pour rectifier les "),
                        QStringLiteral("erreurs de centrage."),
                        QStringLiteral("Les valeurs positives sont utilisées pour abaisser les cadres. "),
                        QStringLiteral("Les valeurs négatives sont utilisées pour remonter les cadres. "), QString(),
                        QStringLiteral("La vue écran du BS ne sera pas modifiée et ces modifications "),
                        QStringLiteral("ne seront constatées que sur un bulletin imprimé.")}
                .join(crlf),
            information, "ok");
        for (const MockupSpec *spec : {&rectoMockup(), &versoMockup()})
            row(spec->defaultsTitle, spec->defaultsText, information, "ok");
        // Folders, files and the roster conversion.
        row(QStringLiteral("Information"), criteriaHelpText(), information, "ok");
        row(QStringLiteral("Information"), dayFileManagerHelp(), information, "ok");
        row(QStringLiteral("Information"), folderManagerHelp(), information, "ok");
        row(QString(),
            QStringLiteral("Les critères n'ont pas pu être enregistrés dans le fichier ParaConvert.ini.") + crlf + reason
                + crlf + QStringLiteral("Le convertisseur garde les critères que contient ce fichier."),
            warning, "ok");
        row(QStringLiteral("Erreur de lecteur !!"),
            QStringLiteral(" le lecteur ") + path(QStringLiteral("/media/conducteur/CLE USB DU CONDUCTEUR 16 GO"))
                + QStringLiteral("  n'est pas disponible "),
            none, "ok");
        row(QStringLiteral("Erreur !!"), QStringLiteral("Veuillez selectionner un fichier s.v.p."), warning, "ok");
        row(QStringLiteral("Attention !"),
            QStringLiteral("Le dossier ") + path(QStringLiteral("/media/conducteur/CLE USB DU CONDUCTEUR 16 GO"))
                + QStringLiteral(" est la racine d'un lecteur : il ne peut pas être supprimé, renommé ni sauvegardé."),
            critical, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Suite a une erreur ce dossier n'a pas pu être sauvegardé correctement !") + crlf
                + QStringLiteral("La copie s'est arrêtée sur ") + path(file) + QStringLiteral(" : ") + reason + crlf
                + QStringLiteral("Rien n'a été laissé dans le dossier cible."),
            critical, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Suite a une erreur ce dossier n'a pas pu être sauvegardé correctement !") + crlf
                + QStringLiteral("Attention un dossier ne doit pas être sauvegarder sur lui même ou dans un ") + crlf
                + QStringLiteral("de ses sous-dossiers !") + crlf
                + QStringLiteral("Dans ce cas choisir un autre dossier ou dans le répertoire cible cliquez") + crlf
                + QStringLiteral("sur le répertoire racine si la sauvegarde ne doit pas se faire dans un dossier. "),
            critical, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Le dossier ") + path(folder) + QStringLiteral(" n'existe plus ! ") + crlf
                + QStringLiteral("Il a été supprimé, renommé ou déplacé en dehors du programme.") + crlf
                + QStringLiteral("Il est enlevé de la liste roulement."),
            warning, "ok");
        row(QStringLiteral("CHOIX DU DOSSIER GENERIQUE COURANT"),
            QStringLiteral("Le choix du dossier ") + path(folder)
                + QStringLiteral(" n'a pas pu être enregistré dans le fichier Config.ini.")
                + crlf + QStringLiteral("Raison : ") + reason + crlf
                + QStringLiteral("Il reste le dossier générique jusqu'à la fermeture du logiciel."),
            warning, "ok");
        row(QStringLiteral("CHOIX DU DOSSIER ARCHIVE"),
            QStringLiteral("Le dossier situé dans ") + path(folder)
                + QStringLiteral(" sera le dossier ou seront sauvegardées vos fichiers archives ."),
            information, "ok");
        row(QStringLiteral("CHOIX DU DOSSIER GENERIQUE"),
            QStringLiteral("Le dossier situé dans ") + path(folder)
                + QStringLiteral(" sera le dossier courant choisit ou seront sauvegardées vos fichiers génériques ."),
            information, "ok");
        row(QStringLiteral("Création d'un dossier roulement"),
            QStringLiteral("Veuillez donner le nom du nouveau dossier qui sera crée dans : ") + path(folder), none,
            "input");
        row(QStringLiteral("Renommer un dossier roulement"), QStringLiteral("Veuillez donner le nouveau nom du dossier"), none,
            "input");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Un dossier avec ce nom existe déja sur ce disque !  Il est impossible de le renommer avec le même nom."),
            question, "ok");
        row(QStringLiteral("ERREUR DANS LA CREATION DU DOSSIER"),
            QStringLiteral("La création du dossier ") + path(folder) + QStringLiteral(" a échoué. Désolé !") + crlf
                + QStringLiteral("Raison : ") + reason,
            critical, "ok");
        row(QStringLiteral("CREATION DU DOSSIER"),
            QStringLiteral("La création du dossier Roulement 105 été 2026 dans ")
                + path(QStringLiteral("/media/conducteur/CLE USB DU CONDUCTEUR 16 GO/Roulements/"))
                + QStringLiteral(" a réussie ."),
            information, "ok");
        row(QStringLiteral("Ajouter ce dossier dans la liste roulement "),
            QStringLiteral("Désirez-vous ajouter ce dossier dans la liste roulement ? Si vous répondez non vous pouvez le faire "
                           "ultérieurement en cliquant sur le bouton \"")
                + generic + QStringLiteral("\", qui en fait aussi le dossier générique courant."),
            information, "yesno");
        row(QStringLiteral("Attention !Ce dossier roulement est deja sur la liste des roulements  "),
            QStringLiteral("Ce dossier roulement est deja sur la liste des roulements l'ajout sur la liste roulement est donc impossible !! "),
            warning, "ok");
        row(QStringLiteral("AJOUT D'UN DOSSIER SUR LA LISTE DOSSIER"),
            QStringLiteral("Le dossier Roulement 105 été 2026 a été ajouter dans la liste roulement ."), information, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Le nom Roulement:105 ne peut pas être donné à un dossier.") + crlf
                + QStringLiteral("Le dossier n'a pas été renommé."),
            warning, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Le dossier ") + path(folder) + QStringLiteral(" n'a pas pu être renommé.") + crlf
                + QStringLiteral("Assurez-vous qu'il ne soit pas ouvert par un autre programme."),
            warning, "ok");
        row(QStringLiteral("CREATION DU DOSSIER"),
            QStringLiteral("Le dossier a été renommé comme Roulement 106 hiver 2026") + crlf
                + QStringLiteral("Le fichier Config.ini n'a pas pu être modifié : ") + reason,
            warning, "ok");
        row(QStringLiteral("Le dossier sauvegardé existes deja sur ce disque"),
            QStringLiteral("Le dossier avec ce nom est deja sauvegardé comme Roulement 105 été 2026 sur le disque ")
                + path(QStringLiteral("/media/conducteur/CLE USB DU CONDUCTEUR 16 GO"))
                + QStringLiteral(" . La sauvegarde ne peut avoir lieu !"),
            critical, "ok");
        row(QString(), QStringLiteral("LE DOSSIER ") + path(folder) + QStringLiteral(" EST SAUVEGARDER DANS ")
                           + path(QStringLiteral("/home/conducteur/Sauvegardes des roulements/Roulement 105 été 2026/")),
            information, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Le répertoire de destination est identique à celui d'origine! Interruption de l'opération de copie !"),
            question, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Les fichiers de destination existent déjà ! Les fichiers  ne seront pas copiés pour des raisons de sécurité !"),
            warning, "ok");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Les fichiers n'ont pas pu être copiés correctement !") + crlf
                + QStringLiteral("Le fichier 1050 2Bis 14 12 2026 .txt n'a pas été copié : ") + reason,
            critical, "ok");
        row(QStringLiteral("Erreur"), QStringLiteral("Veuillez sélectionner les  fichiers à copier !"), warning, "ok");
        row(QStringLiteral("Message"), QStringLiteral("Les fichiers ont été correctement copiés !"), information, "ok");
        row(QStringLiteral("CONFIRMATION DE LA SUPPRESSION"),
            QStringLiteral("Désirez-vous vraiment supprimer les 12 fichiers sélectionnés ?"), question, "yesno");
        row(QStringLiteral("Erreur"),
            QStringLiteral("Les fichiers n'ont pas pu être Supprimés correctement !Assurez-vous qu'ils ne soient pas en lecture seule"),
            critical, "ok");
        row(QStringLiteral("Erreur !!"),
            QStringLiteral("Le dossier ") + path(folder) + QStringLiteral(" ne peut pas être créé ! ") + crlf
                + QStringLiteral("La conversion est impossible.") + crlf + QStringLiteral("Raison : ") + reason + crlf
                + QStringLiteral("Le nom ne doit contenir aucun des caractères \\ / : * ? \" < > |, ")
                + QStringLiteral("ni être \".\" ou \"..\", ni finir par un point ou un espace.") + crlf
                + QStringLiteral("Veuillez inscrire un autre nom de dossier,") + crlf
                + QStringLiteral("ou choisir un autre lecteur s.v.p."),
            warning, "ok");
        row(notAnExportTitle(), notAnExportText(), warning, "ok");
        row(QStringLiteral("Erreur !!"), exportTooLargeText(qint64(300) << 20), warning, "ok");
        RosterHeader header;
        header.roster = QStringLiteral("105");
        header.place = QStringLiteral("PARIS NORD");
        header.periods = 6;
        for (int i = 0; i < 6; ++i) {
            header.first[size_t(i)] = QStringLiteral("01/%1/2026").arg(2 * i + 1, 2, 10, QLatin1Char('0'));
            header.last[size_t(i)] = QStringLiteral("28/%1/2026").arg(2 * i + 2, 2, 10, QLatin1Char('0'));
        }
        row(QStringLiteral("Choix de la période"), periodQuestion(header), none, "input");
        row(QStringLiteral("Erreur !!"), QStringLiteral("Vous avez fait une erreur ") + crlf + crlf
                                             + QStringLiteral("Inscrire le bon numéro s.v.p.."),
            warning, "ok");
        ConversionReport report;
        report.converted = 120;
        for (int i = 1; i <= 200; ++i) {
            report.failed << QString::number(1000 + i);
            report.incomplete << QString::number(2000 + i);
            report.replaced << QString::number(3000 + i);
            report.unclosed << QString::number(4000 + i);
            report.merged << QStringLiteral("%1 et %2").arg(5000 + i).arg(5500 + i);
            report.unnumbered << QString::number(10000 + i);
            report.noPeriod << QStringLiteral("%1C").arg(6000 + i);
            report.daysWithControlCharacters << QString::number(7000 + i);
            report.daysWithLinesNotUnderstood << QStringLiteral("%1 (ligne %2)").arg(9000 + i).arg(20000 + i);
            report.otherRoster << QStringLiteral("%1A").arg(8000 + i);
        }
        report.otherRosterNumbers << QStringLiteral("126") << QStringLiteral("127");
        report.writeError = reason;
        row(QStringLiteral("C'EST FAIT"), finalReportText(report, folder), warning, "ok");
        // A text taller than the screen (none of the program's own is; a
        // reason given by the system could be): its end must still be read.
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines << QStringLiteral("Raison %1 : ").arg(i) + reason;
        lines << QStringLiteral("Aucun fichier existant n'a été modifié.");
        row(QStringLiteral("ECHEC DE LA SAUVEGARDE !!"), lines.join(crlf), warning, "ok");
    }
    void messagesFitTheScreen()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(QString, kind);
        if (!messagesMeasuredHere())
            QSKIP("the boxes are measured on the smallest screens of the layouts");
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            QSKIP("xwininfo was not found (scripts/install-deps.sh installs it)");
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
        installQtDialogs();
        QStringList faults;
        bool seen = false;
        QTimer look;
        QElapsedTimer clock;
        clock.start();
        connect(&look, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QDialog *>(activeModalForBoth());
            if (!box || managersFrame(box).isNull()) {
                // Never framed and active: the box goes, and the check fails.
                if (clock.elapsed() > 30000)
                    if (auto *up = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                        up->done(0);
                return;
            }
            look.stop();
            seen = true;
            // The frame, with the close box, on the screen once it settles.
            QRect frame;
            if (!QTest::qWaitFor([&] { return freeArea().contains(frame = managersFrame(box)); }, 5000))
                faults << QStringLiteral("frame ") + rectText(frame) + QStringLiteral(" on ") + rectText(freeArea());
            // Its buttons and its field inside it.
            int controls = 0;
            for (QWidget *w : box->findChildren<QWidget *>()) {
                if (!w->isVisible() || !(qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)))
                    continue;
                ++controls;
                const QRect r(w->mapTo(box, QPoint(0, 0)), w->size());
                if (!box->rect().contains(r))
                    faults << w->metaObject()->className() + QStringLiteral(" at ") + rectText(r) + QStringLiteral(" in ")
                                  + rectText(box->rect());
            }
            if (controls < (kind == u"ok" ? 1 : 2))
                faults << QStringLiteral("%1 buttons and fields shown").arg(controls);
            // Its text whole: the label that holds it has the room to show it.
            // The box says it shows the text as given.
            // The box says its text as the message has it, without the
            // marks of its paths.
            const QString said = withoutPathMarks(text);
            if (auto *m = qobject_cast<QMessageBox *>(box); m && m->text() != said)
                faults << QStringLiteral("the box's text is \"%1\"").arg(m->text());
            QLabel *label = nullptr;
            for (QLabel *l : box->findChildren<QLabel *>())
                if (l->isVisible() && withoutBreakMarks(l->text()) == said)
                    label = l;
            if (!label) {
                faults << QStringLiteral("no label shows the text");
            } else {
                // Its paths go on to the next line only between folders.
                if (const QString split = pathSplitInside(label, text); !split.isEmpty())
                    faults << split;
                const QRect room = label->contentsRect();
                const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
                const QRect needed =
                    label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
                if (needed.width() > room.width() || needed.height() > room.height())
                    faults << QStringLiteral("text of %1x%2 in %3x%4")
                                  .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
                // A text taller than the screen scrolls: the area that shows
                // it lies in the box, and scrolled down it shows the text's end.
                QScrollArea *area = nullptr;
                for (QWidget *up = label->parentWidget(); up && up != box && !area; up = up->parentWidget())
                    area = qobject_cast<QScrollArea *>(up);
                const QRect inBox = area ? QRect(area->viewport()->mapTo(box, QPoint(0, 0)), area->viewport()->size())
                                         : QRect(label->mapTo(box, room.topLeft()), room.size());
                if (!box->rect().contains(inBox))
                    faults << QStringLiteral("text at ") + rectText(inBox) + QStringLiteral(" in ") + rectText(box->rect());
                if (area) {
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                    const QPoint end = label->mapTo(area->viewport(), room.topLeft() + QPoint(0, needed.height() - 1));
                    if (!area->viewport()->rect().contains(end))
                        faults << QStringLiteral("the text's end at %1,%2 scrolled down, in %3")
                                      .arg(end.x()).arg(end.y()).arg(rectText(area->viewport()->rect()));
                }
            }
            if (!faults.isEmpty())
                faults << QStringLiteral("box ") + rectText(box->geometry()) + QStringLiteral(" frame ") + rectText(box->frameGeometry());
            box->done(0);
        });
        look.start(20);
        if (kind == u"input") {
            (void)dialogs().inputBox(title, text, QStringLiteral("1050 "));
        } else {
            const MsgButtons buttons = kind == u"okcancel" ? MsgButtons::OkCancel
                                     : kind == u"yesno"  ? MsgButtons::YesNo : MsgButtons::Ok;
            showMessage(title, text, MsgIcon(icon), buttons, buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok);
        }
        look.stop();
        setDialogs(dlg.get());
        QVERIFY2(seen, "the box was never framed and active");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // From the standard editor to the reduced one and back, the driver having
    // moved the reduced one meanwhile: the standard editor comes back whole
    // on the screen.
    void scaleSwitchKeepsTheEditorOnScreen()
    {
        if (editor->objectName() != u"frmbul")
            QSKIP("the scale switch is the standard editor's");
        VOPAL_VERIFY_ACTIVE(framedAndActive(editor), editor);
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
        VOPAL_VERIFY_ACTIVE(framedAndActive(standard), standard);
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
