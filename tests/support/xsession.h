#pragma once
// A real X server with a window manager, of the test's own: Xvfb on a free
// display and openbox on it. Window activation and keyboard focus exist only
// there (the offscreen platform never activates a window the way a window
// manager does). Both processes are stopped by their process ids when the
// session ends, and die with the test process should the test be killed.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace vopal::test {

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts Xvfb with a screen of the given size ("WIDTHxHEIGHTxDEPTH")
    // and openbox. A dpi (not 0) is put into the X resources as a desktop
    // does ("Xft.dpi", loaded with xrdb before the window manager and any
    // application connect); without one the resources stay empty, and Qt
    // takes 96 dpi. False when they cannot run here; whyNot() then says why.
    bool start(const QString &screen = QStringLiteral("1280x1024x24"), int dpi = 0);
    void stop();
    bool running() const { return m_running; }
    QString display() const { return m_display; }   // ":N"
    QString whyNot() const { return m_error; }

    // Holds the window manager still, as a machine too busy to run it does,
    // or lets it go on. False when it cannot be done.
    bool holdWindowManager(bool hold);

    // The session of this test program (made by VOPAL_X_TEST_MAIN).
    static XSession &current();

private:
    QProcess m_xvfb;
    QProcess m_wm;
    QTemporaryDir m_dir;
    QString m_display;
    QString m_error;
    bool m_running = false;
};

// The window the window manager holds active (its _NET_ACTIVE_WINDOW, read
// with xdotool), 0 when there is none or it cannot be read.
WId windowManagerActiveWindow();

// The window that has the X server's keyboard (its input focus, read with
// xdotool): where the keys typed go, whatever the program or the window
// manager holds active. 0 when it cannot be read.
WId xInputFocusWindow();

// Where the X server has a window of ours: the place and size of its own
// window (not the window manager's frame); null when it cannot be read.
QRect xServerRect(WId id);

// Where a point of a widget lies on the X server's screen, for clicks sent
// there: the place of its window as the server has it, plus the point's place
// in that window. Qt learns where the window manager put a window from
// notices a busy machine hands it late, and mapToGlobal() can meanwhile give
// the place Qt had before (the screen's corner, for a message just shown).
QPoint onXScreen(const QWidget *w, QPoint local);

// Waits until the window is active for both the program and the window
// manager: only then has the window manager finished giving it the focus,
// and a window closed before that may leave the focus nowhere. False after
// the timeout.
bool waitUntilActiveForBoth(const QWidget *window, int timeoutMs = 30000);
// The window is active for both, and still shown and active once the events
// of that activation have run: no other window of ours took it back.
bool staysActive(const QWidget *window, int timeoutMs = 30000);
// Who holds the activation, for the message of a check that waited in vain:
// the window wanted, the program's active window and the window manager's,
// and the last windows of the program activated, closed or hidden.
QString whoIsActive(const QWidget *wanted);

// The modal window in front once it is active for both the program and the
// window manager (only then may a test answer it); null before that.
QWidget *activeModalForBoth();

// Why the tests of this program cannot run here (no X server with a window
// manager, or no xdotool to type and read on it when they need it); empty
// when they can.
QString whyNoXSession(bool needsXdotool = true);

// Ends a helper process the test started: asked first, killed if it stays.
void stopProcess(QProcess &p);

// The main of a test program whose tests need a real X server: it starts the
// session before the application, so that the application runs on it (xcb);
// without one the program runs offscreen and its tests that need the session
// skip with the reason (XSession::current().whyNot()). The screen is
// "WIDTHxHEIGHTxDEPTH", the dpi that of the desktop (XSession::start). The
// application is made as the program makes it, Qt's own scaling kept off.
int runWithXSession(int argc, char **argv, QObject *(*makeTest)(),
                    const QString &screen = QStringLiteral("1280x1024x24"), int dpi = 0);

} // namespace vopal::test

// The first lines of initTestCase() of a test program that needs the X
// session: the program skips as a whole where it cannot run, and fails if
// the application does not run on the X server.
#define VOPAL_REQUIRE_X_SESSION(needsXdotool)                                                 \
    do {                                                                                     \
        const QString whyNot_ = vopal::test::whyNoXSession(needsXdotool);                    \
        if (!whyNot_.isEmpty())                                                              \
            QSKIP(qPrintable(whyNot_));                                                      \
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));                    \
    } while (false)

// Checks the activation of a window (`check`, a wait such as
// waitUntilActiveForBoth or staysActive); where it does not hold, the failure
// says who holds the activation instead, which window was wanted, and the last
// windows activated, closed or hidden. The message is made only then: reading
// the window manager's state takes a process of its own.
#define VOPAL_VERIFY_ACTIVE(check, window)                                                   \
    do {                                                                                     \
        if (!(check)) {                                                                      \
            QTest::qVerify(false, #check, qPrintable(vopal::test::whoIsActive(window)), __FILE__, __LINE__); \
            return;                                                                          \
        }                                                                                    \
    } while (false)

#define VOPAL_X_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                         \
    {                                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return vopal::test::runWithXSession(argc, argv, [] { return static_cast<QObject *>(new TestObject); }); \
    }
