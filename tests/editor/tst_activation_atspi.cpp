// The editor on a real X server with a window manager, on a desktop that runs
// the accessibility bus as GNOME does: a D-Bus session bus of the test's own,
// the AT-SPI bus launcher on it, the toolkit's accessibility bridge on, and a
// client listening to its events (with one, the bridge hands every key over
// the bus before the program gets it). Clicks and keys go through the X
// server (xdotool).
#include "core/boxmap.h"
#include "core/dayfile.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorfixture.h"
#include "support/heldkey.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/xinput.h"
#include "support/xsession.h"
#include "tuning/modaldriver.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleHints>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

const QString kA11yBusService = QStringLiteral("org.a11y.Bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kListenerConnection = QStringLiteral("vopal-atspi-listener");

// A D-Bus session bus of the test's own with the AT-SPI bus launcher on it.
// Started before the application, whose accessibility bridge finds it in
// the environment; both processes are stopped by their process ids, and die
// with the test process should the test be killed.
class AccessibilityBus {
public:
    ~AccessibilityBus() { stop(); }

    bool start()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            m_error = QStringLiteral("dbus-daemon was not found (package dbus)");
            return false;
        }
        QString launcher;
        for (const char *candidate : {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher",
                                      "/usr/lib/at-spi2/at-spi-bus-launcher"}) {
            if (QFileInfo(QString::fromLatin1(candidate)).isExecutable()) {
                launcher = QString::fromLatin1(candidate);
                break;
            }
        }
        if (launcher.isEmpty()) {
            m_error = QStringLiteral("at-spi-bus-launcher was not found (package at-spi2-core)");
            return false;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            m_error = QStringLiteral("setpriv was not found");
            return false;
        }
        m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
        m_daemon.start(QStringLiteral("setpriv"), {QStringLiteral("--pdeathsig"), QStringLiteral("KILL"),
                                                   QStringLiteral("--"), daemon, QStringLiteral("--session"),
                                                   QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000)) {
            m_error = QStringLiteral("dbus-daemon could not be started: ") + m_daemon.errorString();
            return false;
        }
        QDeadlineTimer deadline(20000);
        QByteArray address;
        while (!address.endsWith('\n') && !deadline.hasExpired() && m_daemon.state() != QProcess::NotRunning) {
            if (m_daemon.waitForReadyRead(100))
                address += m_daemon.readAllStandardOutput();
        }
        if (!address.endsWith('\n')) {
            m_error = QStringLiteral("dbus-daemon gave no address: ")
                      + QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed();
            stop();
            return false;
        }
        // The application's bridge reads these when it is made; no other
        // accessibility bus may be taken for ours.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        qunsetenv("AT_SPI_BUS_ADDRESS");

        // The launcher sees no X display: it would note its bus on the root
        // window of whatever display the test was started from.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_launcher.setProcessEnvironment(env);
        m_launcher.setProcessChannelMode(QProcess::MergedChannels);
        // TERM: it then stops the accessibility bus it started.
        m_launcher.start(QStringLiteral("setpriv"),
                         {QStringLiteral("--pdeathsig"), QStringLiteral("TERM"), QStringLiteral("--"), launcher,
                          QStringLiteral("--launch-immediately")});
        if (!m_launcher.waitForStarted(10000)) {
            m_error = QStringLiteral("at-spi-bus-launcher could not be started: ") + m_launcher.errorString();
            stop();
            return false;
        }
        m_running = true;
        return true;
    }
    void stop()
    {
        m_running = false;
        stopProcess(m_launcher);
        stopProcess(m_daemon);
    }
    bool running() const { return m_running && m_launcher.state() == QProcess::Running; }
    QString whyNot()
    {
        if (!m_error.isEmpty() || m_running)
            return m_error;
        return QStringLiteral("at-spi-bus-launcher stopped: ") + QString::fromLocal8Bit(m_launcher.readAll()).trimmed();
    }

private:
    QProcess m_daemon;
    QProcess m_launcher;
    QString m_error;
    bool m_running = false;
};

AccessibilityBus *g_bus = nullptr;

// A call answered within the time, without holding the program's events
// meanwhile (the registry may ask the program's bridge in turn).
QDBusMessage callAndWait(const QDBusConnection &c, const QDBusMessage &call)
{
    QDBusPendingCallWatcher watcher(c.asyncCall(call, 20000));
    static_cast<void>(QTest::qWaitFor([&] { return watcher.isFinished(); }, 25000));
    return watcher.isFinished() ? watcher.reply() : QDBusMessage();
}

// Counts the releases of the V key the widget it watches gets.
class VReleases : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_V)
            ++count;
        return false;
    }
};

// Counts the releases of a key the accessibility bridge hands back to the
// program once the bus has answered: posted, where those of the keyboard
// are spontaneous.
class HandedBackReleases : public QObject {
public:
    explicit HandedBackReleases(Qt::Key key) : m_key(key) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyRelease && !e->spontaneous() && static_cast<QKeyEvent *>(e)->key() == m_key)
            ++count;
        return false;
    }

private:
    Qt::Key m_key;
};

} // namespace

class TestActivationAtspi : public QObject, public EditorFixture {
    Q_OBJECT

    void settle() override
    {
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
    bool editorActive() override { return waitUntilActiveForBoth(w.get()); }

    QPoint at(int b) const
    {
        const QPointF p = probe().layout().centreOf(b);
        const double k = probe().layout().twipsPerPixel;
        return onXScreen(probe().surface(), QPoint(qRound(p.x() / k), qRound(p.y() / k)));
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        if (!g_bus->running())
            QSKIP(qPrintable(QStringLiteral("no accessibility bus here: ") + g_bus->whyNot()));
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
        QVERIFY2(QTest::qWaitFor([&] { return session.interface()->isServiceRegistered(kA11yBusService).value(); },
                                 30000),
                 "the AT-SPI bus launcher did not come onto the session bus");
        const QDBusMessage address = callAndWait(
            session, QDBusMessage::createMethodCall(kA11yBusService, QStringLiteral("/org/a11y/bus"), kA11yBusService,
                                                    QStringLiteral("GetAddress")));
        QVERIFY2(address.type() == QDBusMessage::ReplyMessage && !address.arguments().isEmpty(),
                 qPrintable(address.errorMessage()));

        // A client listening to the events of the applications, as a
        // desktop's shell or screen reader does. Once the registry announces
        // its listeners, the program's bridge knows them as well.
        QDBusConnection a11y =
            QDBusConnection::connectToBus(address.arguments().first().toString(), kListenerConnection);
        QVERIFY2(a11y.isConnected(), qPrintable(a11y.lastError().message()));
        QVERIFY(a11y.connect(QString(), QStringLiteral("/org/a11y/atspi/registry"), kRegistry,
                             QStringLiteral("EventListenerRegistered"), this, SLOT(listenerAnnounced())));
        const QStringList events{QStringLiteral("object:state-changed:focused"), QStringLiteral("window:activate"),
                                 QStringLiteral("object:children-changed"), QStringLiteral("focus:")};
        for (const QString &event : events) {
            QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                                               kRegistry, QStringLiteral("RegisterEvent"));
            call << event << QStringList() << QString();
            const QDBusMessage reply = callAndWait(a11y, call);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                     qPrintable(event + QStringLiteral(": ") + reply.errorMessage()));
        }
        QVERIFY2(QTest::qWaitFor([&] { return m_announced >= events.size(); }, 30000),
                 "the registry did not announce the listeners");
    }
    void cleanupTestCase() { QDBusConnection::disconnectFromBus(kListenerConnection); }

    void init()
    {
        openSandbox();
        openEditor();
    }
    void cleanup()
    {
        setDialogs(nullptr);
        closeEditor();
    }

    // An archive day opened through the file dialog (its name typed, then
    // Return while the completion list of the name is open, which the bridge
    // hands over late), then a click on the train number of line 1, two
    // clicks on its "Fac" mark half a second apart (x, then empty) and "v"
    // typed: the mark holds "x", and the field over it has the keyboard.
    // Round after round.
    void markTypedAfterOpeningADayThroughTheFileDialog()
    {
        const int fac = lineBox(0, TrainField::Fac);
        const int train = lineBox(0, TrainField::Numero);
        const QString folder = withTrailingSep(box->path(QStringLiteral("archives")));
        const QString name = QStringLiteral("105 15 12 2026 .txt");
        QVERIFY(QDir().mkpath(folder));
        box->settings().hdArchive = folder;
        QVERIFY(box->settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("HdArchive"), folder));
        day().setBox(kDayNumberBox, QStringLiteral("105"));
        day().setBox(fac, QString());
        QVERIFY(SauveFichier(day(), folder + name));
        const int apart = qMax(500, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        FloatingTextField *field = probe().textField();
        VReleases releases;
        field->installEventFilter(&releases);

        for (int round = 0; round < 8; ++round) {
            day().setBox(fac, QStringLiteral("x"));   // the opening empties it again
            // The real file dialog, its name typed once it is active for the
            // window manager too.
            installQtDialogs();
            bool typed = false;
            // The bridge hands each key back to the window it was meant for
            // once the bus answers, and never frees one whose window is gone
            // by then: the release of Return, answered late on a busy machine
            // after the program has closed the dialog on the press, is lost
            // for good and the sanitizer fails the test. The dialog is held
            // until that release is back; the keys typed before it are
            // answered before it.
            HandedBackReleases returns(Qt::Key_Return);
            qApp->installEventFilter(&returns);
            bool releaseBack = false;
            QTimer typer;
            connect(&typer, &QTimer::timeout, [&] {
                QWidget *m = typed ? nullptr : activeModalForBoth();
                if (!m || !m->inherits("QFileDialog"))
                    return;
                typed = true;
                connect(static_cast<QDialog *>(m), &QDialog::finished, m,
                        [&] { releaseBack = QTest::qWaitFor([&] { return returns.count > 0; }, 20000); });
                // Return while the list of names the completion offers is
                // open, as a driver types it.
                QVERIFY(XInput().type(name).send());
                QVERIFY(XInput().key(QStringLiteral("Return")).send());
            });
            typer.start(20);
            probe().action(QStringLiteral("ChargeAr"))->trigger();
            typer.stop();
            qApp->removeEventFilter(&returns);
            setDialogs(dlg.get());
            QVERIFY(typed);
            QVERIFY2(releaseBack, qPrintable(QStringLiteral("round %1: the bridge did not hand the release of Return "
                                                            "back to the file dialog")
                                                 .arg(round)));
            QCOMPARE(day().box(fac), QString());
            // The driver clicks once the editor is in front again for the
            // window manager and the list of names is gone.
            QVERIFY2(QTest::qWaitFor(
                         [&] { return !QApplication::activePopupWidget() && windowManagerActiveWindow() == w->winId(); },
                         30000),
                     qPrintable(whoIsActive(w.get())));
            // Looked at once the mark has changed three times (x, empty,
            // then x for the key): the clicks and the key reach the program
            // over some time, the key later still through the bridge.
            QSignalSpy changes(&day(), &DayModel::boxChanged);
            auto marks = [&] {
                return std::count_if(changes.cbegin(), changes.cend(),
                                     [fac](const QList<QVariant> &a) { return a.at(0).toInt() == fac; });
            };
            QVERIFY(XInput().click(at(train)).clickTwice(at(fac), apart).key(QStringLiteral("v")).send());
            QTRY_VERIFY2_WITH_TIMEOUT(marks() >= 3 && day().box(fac) == QStringLiteral("x") && focused() == field,
                                      qPrintable(QStringLiteral("round %1: mark \"%2\", box %3, focus %4; %5")
                                                     .arg(round)
                                                     .arg(day().box(fac))
                                                     .arg(current())
                                                     .arg(focused() ? focused()->objectName() : QStringLiteral("none"))
                                                     .arg(whoIsActive(w.get()))),
                                      20000);
            QCoreApplication::processEvents();
            QCOMPARE(marks(), 3);
            QCOMPARE(current(), fac);
            // The bridge hands the release of "v" over too before the round
            // ends: a key still waiting on the bus when the program ends is
            // never freed.
            QTRY_VERIFY_WITH_TIMEOUT(releases.count > round, 20000);
        }
    }

    // Keys held down while the bridge hands them over the bus: Return held
    // on "Nouvelle Journée" of the menu "Fichier" does not answer the
    // question it opened, whose window the repeats reach; Return held on a
    // button of the About box presses it once.
    void aKeyHeldDownThroughTheBridge_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("Nouvelle Journée") << "Creer";
        QTest::newRow("Return on a button") << "cmdSysInfo";
    }
    void aKeyHeldDownThroughTheBridge()
    {
        QFETCH(QString, where);
        installQtDialogs();
        // What the key did is looked at once the bridge has handed back the
        // release of the mark typed after it: a key still waiting on the bus
        // when its window goes is never freed.
        HandedBackReleases marks(Qt::Key_Shift);
        qApp->installEventFilter(&marks);
        const auto handedBack = [&marks] { return marks.count > 0; };
        Held h;
        int pressed = 0;
        day().setBox(kFirstTrainNumberBox, QStringLiteral("17402"));
        if (where == u"Creer") {
            auto *menu = w->findChild<QMenu *>(QStringLiteral("F_chier"));
            QVERIFY(menu);
            w->menuBar()->setActiveAction(menu->menuAction());
            QVERIFY(QTest::qWaitFor([menu] {
                return menu->isVisible() && QApplication::activePopupWidget() == menu && menu->windowHandle()->isExposed();
            }, 30000));
            menu->setActiveAction(probe().action(where));
            h = hold(QStringLiteral("Return"), nullptr, handedBack);
        } else {
            bool reached = false;
            onModal<QDialog>([&](QDialog *about) {
                reached = true;
                auto *button = about->findChild<QPushButton *>(where);
                QVERIFY(button);
                // Its own handler off: the presses are counted.
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(button, &QAbstractButton::clicked, button, [&pressed] { ++pressed; });
                button->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(button), about);
                h = hold(QStringLiteral("Return"), nullptr, handedBack);
                forceClose(about);
            });
            probe().action(QStringLiteral("A_propos"))->trigger();
            QVERIFY(reached);
        }
        qApp->removeEventFilter(&marks);
        setDialogs(dlg.get());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(h.sent);
        QVERIFY2(h.repeats > 0, "the X server sent no repeat");
        if (where == u"Creer") {
            QCOMPARE(h.questions, 1);
            QCOMPARE(h.open, QStringLiteral(" NOUVELLE JOURNEE ?"));
            QCOMPARE(day().box(kFirstTrainNumberBox), QStringLiteral("17402"));
        } else {
            QCOMPARE(pressed, 1);
        }
    }

public slots:
    void listenerAnnounced() { ++m_announced; }

private:
    int m_announced = 0;
};

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    // The session bus and the accessibility bus first: the application's
    // bridge looks for them when the application is made.
    AccessibilityBus bus;
    g_bus = &bus;
    bus.start();
    const int rc = runWithXSession(argc, argv, [] { return static_cast<QObject *>(new TestActivationAtspi); });
    bus.stop();
    g_bus = nullptr;
    return rc;
}

#include "tst_activation_atspi.moc"
