#include "xsession.h"
#include "platform/screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>
#include <QtTest>
#include <memory>

#include <signal.h>

namespace vopal::test {

namespace {
XSession *g_current = nullptr;
const QString kInstall = QStringLiteral(" (scripts/install-deps.sh installs it)");

// The last windows of the program the window system gave the keyboard, and
// the last activated, closed or hidden, for the message of a check that
// waited in vain: which window took the activation, and which went, before
// or instead of the one wanted.
class WindowHistory : public QObject {
public:
    WindowHistory() { m_clock.start(); }
    QString lately() const { return m_entries.join(QStringLiteral(", ")); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const char *what = nullptr;
        switch (e->type()) {
        case QEvent::WindowActivate: what = "activated"; break;
        case QEvent::Close: what = "closed"; break;
        case QEvent::Hide: what = "hidden"; break;
        case QEvent::FocusIn: what = "given the keyboard"; break;
        default: return false;
        }
        // The window system's focus reaches the window before its widget is
        // activated (and before the handlers of that activation run).
        if (e->type() == QEvent::FocusIn) {
            if (o->isWindowType()) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == o)
                        note(w->objectName(), what);
            }
            return false;
        }
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        // Windows sharing the activation are told too: only the active one counts.
        if (e->type() == QEvent::WindowActivate && w != QApplication::activeWindow())
            return false;
        note(w->objectName(), what);
        return false;
    }

private:
    void note(const QString &window, const char *what)
    {
        m_entries << QStringLiteral("%1 %2 at %3 ms").arg(window, QLatin1String(what)).arg(m_clock.elapsed());
        while (m_entries.size() > 16)
            m_entries.removeFirst();
    }

    QElapsedTimer m_clock;
    QStringList m_entries;
};
WindowHistory *g_history = nullptr;

} // namespace

void stopProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

XSession::~XSession()
{
    stop();
}

XSession &XSession::current()
{
    if (!g_current)
        qFatal("no X session: the test program needs VOPAL_X_TEST_MAIN");
    return *g_current;
}

bool XSession::start(const QString &screen, int dpi)
{
    QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("setpriv")};
    if (dpi > 0)
        tools << QStringLiteral("xrdb");
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_error = tool + QStringLiteral(" was not found") + kInstall;
            return false;
        }
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // -displayfd: the server takes a free display and writes its number.
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), QStringLiteral("--"), QStringLiteral("Xvfb"),
                  QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                  screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-noreset")});
    if (!m_xvfb.waitForStarted(10000)) {
        m_error = QStringLiteral("Xvfb could not be started: ") + m_xvfb.errorString();
        return false;
    }
    QDeadlineTimer deadline(20000);
    QByteArray number;
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        if (m_xvfb.waitForReadyRead(100))
            number += m_xvfb.readAllStandardOutput();
        if (m_xvfb.state() == QProcess::NotRunning)
            break;
    }
    if (!number.endsWith('\n')) {
        m_error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_xvfb.readAllStandardError()).trimmed();
        stop();
        return false;
    }
    m_display = u':' + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);

    // The desktop's dpi, where a desktop keeps it: in the X resources (the
    // RESOURCE_MANAGER property of the root window), which the window
    // manager and the applications read when they connect. The server keeps
    // them: it never resets (-noreset).
    if (dpi > 0) {
        QProcess xrdb;
        xrdb.setProcessEnvironment(env);
        xrdb.setProcessChannelMode(QProcess::MergedChannels);
        xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
        xrdb.write("Xft.dpi: " + QByteArray::number(dpi) + '\n');
        xrdb.closeWriteChannel();
        if (!xrdb.waitForFinished(30000) || xrdb.exitStatus() != QProcess::NormalExit || xrdb.exitCode() != 0) {
            m_error = QStringLiteral("xrdb could not set the dpi: ") + QString::fromLocal8Bit(xrdb.readAll()).trimmed()
                      + xrdb.errorString();
            stop();
            return false;
        }
    }

    // openbox runs the start-up command once it manages the screen. In a
    // locale that is not UTF-8 (the POSIX one of a fresh login, of su - or of
    // a bare root), it now and then lets its own keys through to the active
    // window: Alt+F4 then reaches the window instead of closing it.
    const QString ready = m_dir.filePath(QStringLiteral("wm-ready"));
    QProcessEnvironment wmEnv = env;
    wmEnv.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_wm.setProcessEnvironment(wmEnv);
    m_wm.setProcessChannelMode(QProcess::MergedChannels);
    QStringList wmArgs{QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), QStringLiteral("--"),
                       QStringLiteral("openbox"), QStringLiteral("--sm-disable"),
                       QStringLiteral("--startup"), QStringLiteral("touch ") + ready};
    // The installed configuration, without its clicks in a window ("Client"
    // context: focus and raise). For them openbox holds every press in a
    // window until it has looked at it; on a busy machine the clicks of a
    // run then reached the program after the key typed behind them, and
    // where the pointer had gone meanwhile. The tests give the activation
    // through the window manager's protocol, never by a click.
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("openbox/rc.xml"));
    QFile rc(installed);
    if (!installed.isEmpty() && rc.open(QIODevice::ReadOnly)) {
        QString config = QString::fromUtf8(rc.readAll());
        static const QRegularExpression clientClicks(QStringLiteral("<context name=\"Client\">.*?</context>"),
                                                     QRegularExpression::DotMatchesEverythingOption);
        config.remove(clientClicks);
        QFile own(m_dir.filePath(QStringLiteral("rc.xml")));
        if (!own.open(QIODevice::WriteOnly) || own.write(config.toUtf8()) < 0 || !own.flush()) {
            m_error = QStringLiteral("the window manager's configuration could not be written");
            stop();
            return false;
        }
        wmArgs << QStringLiteral("--config-file") << own.fileName();
    }
    m_wm.start(QStringLiteral("setpriv"), wmArgs);
    if (!m_wm.waitForStarted(10000)) {
        m_error = QStringLiteral("openbox could not be started: ") + m_wm.errorString();
        stop();
        return false;
    }
    while (!QFileInfo::exists(ready) && !deadline.hasExpired()) {
        if (m_wm.waitForFinished(50)) {
            m_error = QStringLiteral("openbox stopped: ") + QString::fromLocal8Bit(m_wm.readAll()).trimmed();
            stop();
            return false;
        }
    }
    if (!QFileInfo::exists(ready)) {
        m_error = QStringLiteral("openbox did not start within 20 s");
        stop();
        return false;
    }
    m_running = true;
    return true;
}

bool XSession::holdWindowManager(bool hold)
{
    // setpriv replaces itself with openbox: the process started is openbox.
    const qint64 pid = m_wm.processId();
    return m_running && pid > 0 && ::kill(pid_t(pid), hold ? SIGSTOP : SIGCONT) == 0;
}

void XSession::stop()
{
    m_running = false;
    stopProcess(m_wm);
    stopProcess(m_xvfb);
}

WId windowManagerActiveWindow()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    bool ok = false;
    const qulonglong id = p.readAllStandardOutput().trimmed().toULongLong(&ok);
    return ok ? WId(id) : 0;
}

WId xInputFocusWindow()
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    bool ok = false;
    const qulonglong id = p.readAllStandardOutput().trimmed().toULongLong(&ok);
    return ok ? WId(id) : 0;
}

QRect xServerRect(WId id)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QRect();
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    auto number = [&](const char *key) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(key) + QStringLiteral(":\\s*(-?\\d+)")).match(out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}

QPoint onXScreen(const QWidget *w, QPoint local)
{
    const QWidget *window = w->window();
    const QRect placed = xServerRect(window->winId());
    return placed.isNull() ? w->mapToGlobal(local) : placed.topLeft() + w->mapTo(window, local);
}

bool waitUntilActiveForBoth(const QWidget *window, int timeoutMs)
{
    QPointer<const QWidget> w(window);
    return QTest::qWaitFor([&] { return w && w->isActiveWindow() && windowManagerActiveWindow() == w->winId(); },
                           timeoutMs);
}

bool staysActive(const QWidget *window, int timeoutMs)
{
    QPointer<const QWidget> w(window);
    if (!waitUntilActiveForBoth(w, timeoutMs))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return w && w->isVisible() && w->isActiveWindow();
}

QString whoIsActive(const QWidget *wanted)
{
    auto name = [](const QWidget *w) {
        return w ? QStringLiteral("%1 (%2%3)")
                       .arg(w->objectName())
                       .arg(w->internalWinId())
                       .arg(w->isVisible() ? QString() : QStringLiteral(", hidden"))
                 : QStringLiteral("none");
    };
    // Without the X session (the offscreen platform) there is no window
    // manager to ask, whatever display the environment names.
    const bool onX = g_current && g_current->running() && QGuiApplication::platformName() == u"xcb";
    const WId wmActive = onX ? windowManagerActiveWindow() : 0;
    const QWidget *ours = nullptr;
    if (wmActive != 0) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->internalWinId() == wmActive)
                ours = w;
    }
    const QString manager = !onX ? QStringLiteral("none (no window manager here)")
                          : ours ? name(ours)
                          : wmActive ? QStringLiteral("%1, not ours").arg(wmActive)
                                     : QStringLiteral("none");
    return QStringLiteral("wanted %1; the program holds %2; the window manager holds %3; lately: %4")
        .arg(name(wanted), name(QApplication::activeWindow()), manager,
             g_history ? g_history->lately() : QStringLiteral("not watched"));
}

QWidget *activeModalForBoth()
{
    QWidget *m = QApplication::activeModalWidget();
    return m && m->isActiveWindow() && windowManagerActiveWindow() == m->winId() ? m : nullptr;
}

QString whyNoXSession(bool needsXdotool)
{
    if (!XSession::current().running())
        return QStringLiteral("no X server with a window manager here: ") + XSession::current().whyNot();
    if (needsXdotool && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool was not found (scripts/install-deps.sh installs it)");
    return QString();
}

int runWithXSession(int argc, char **argv, QObject *(*makeTest)(), const QString &screen, int dpi)
{
    XSession session;
    g_current = &session;
    if (session.start(screen, dpi)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", session.display().toLocal8Bit());
    }
    const ScalingEnvironment outside = keepQtFromScaling();
    int rc = 0;
    {
        QApplication app(argc, argv);
        outside.restore();
        WindowHistory history;
        app.installEventFilter(&history);
        g_history = &history;
        std::unique_ptr<QObject> test(makeTest());
        rc = QTest::qExec(test.get(), argc, argv);
        g_history = nullptr;
    }
    session.stop();
    g_current = nullptr;
    return rc;
}

} // namespace vopal::test
