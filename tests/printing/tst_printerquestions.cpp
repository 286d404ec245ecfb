// The questions the program asks the print system about its printers: a
// print server that takes the connection and then says nothing holds no
// window longer than the bound the driver is promised, and a program that
// ends while such a question is under way ends cleanly, its connection to
// the print server closed before it goes.
#include "platform/printsystem.h"
#include "platform/ui/printerlist.h"
#include "support/frenchsystem.h"
#include "support/localcups.h"
#include "support/sandbox.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace vopal;
using namespace vopal::test;

namespace {

// A print server on this machine's loopback that takes every connection and
// never says a word. It reads what it is sent, and lets every connection go
// when the test is done with it, or after 20 s at most: a question that waits
// for it fails the test, and never hangs it.
class SilentPrintServer {
public:
    SilentPrintServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in host{};
        host.sin_family = AF_INET;
        host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof host;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&host), size) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&host), &size) != 0
            || ::listen(m_listener, 16) != 0)
            return;
        m_port = ntohs(host.sin_port);
        m_serving = std::thread([this] { serve(); });
    }
    ~SilentPrintServer()
    {
        m_done = true;
        if (m_serving.joinable())
            m_serving.join();
        else if (m_listener >= 0)
            ::close(m_listener);
    }
    SilentPrintServer(const SilentPrintServer &) = delete;
    SilentPrintServer &operator=(const SilentPrintServer &) = delete;

    // "host:port", as CUPS_SERVER names it; empty when it could not listen.
    QString place() const { return m_port ? QStringLiteral("127.0.0.1:%1").arg(m_port) : QString(); }
    // Connections over which something was asked, and of all its connections
    // those the other side has not closed.
    int asked()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_asked;
    }
    int open()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return int(m_open.size());
    }
    // Waits until the condition holds, for ms at most.
    bool waitUntil(const std::function<bool(SilentPrintServer &)> &holds, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!holds(*this)) {
            if (deadline.hasExpired())
                return false;
            std::unique_lock<std::mutex> hold(m_lock);
            m_changed.wait_for(hold, std::chrono::milliseconds(50));
        }
        return true;
    }

private:
    struct Connection {
        int fd;
        bool asked;
    };

    void serve()
    {
        const QDeadlineTimer release(20000);
        while (!m_done && !release.hasExpired()) {
            std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                for (const Connection &c : m_open)
                    watched.push_back({c.fd, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), 50) <= 0)
                continue;
            const std::lock_guard<std::mutex> hold(m_lock);
            if (watched[0].revents & POLLIN) {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                    m_open.push_back({fd, false});
            }
            for (size_t i = 1; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                char bytes[4096];
                const ssize_t got = ::recv(watched[i].fd, bytes, sizeof bytes, MSG_DONTWAIT);
                auto c = std::find_if(m_open.begin(), m_open.end(),
                                      [fd = watched[i].fd](const Connection &o) { return o.fd == fd; });
                if (got > 0 && !c->asked) {
                    c->asked = true;
                    ++m_asked;
                } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                    ::close(c->fd);
                    m_open.erase(c);
                }
            }
            m_changed.notify_all();
        }
        // Let go: what is connected is closed, and what connects again refused.
        const std::lock_guard<std::mutex> hold(m_lock);
        ::close(m_listener);
        for (const Connection &c : m_open)
            ::close(c.fd);
        m_open.clear();
        m_changed.notify_all();
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_done{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Connection> m_open;
    int m_asked = 0;
    std::thread m_serving;
};

// Reads the helper's output until it has said the word, for ms at most.
bool saysWithin(QProcess &helper, const QByteArray &word, int ms)
{
    QDeadlineTimer deadline(ms);
    QByteArray said;
    while (!deadline.hasExpired()) {
        said += helper.readAllStandardOutput();
        if (said.split('\n').contains(word))
            return true;
        if (helper.state() == QProcess::NotRunning)
            return false;
        helper.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
    }
    return false;
}

} // namespace

class TestPrinterQuestions : public QObject {
    Q_OBJECT

private slots:
    // The print server takes the connection and then says nothing: the list
    // is not had, and the window waits no longer than the check and the
    // reading's bound (4.5 s promised; room left here for a busy machine).
    void silentServerIsNotWaitedFor()
    {
        if (!printSystemCanBeAsked())
            QSKIP("this build cannot ask the print system (no CUPS)");
        if (const QString noFrench = useFrenchSystem(); !noFrench.isEmpty())
            QSKIP(qPrintable(noFrench));
        SilentPrintServer server;
        QVERIFY(!server.place().isEmpty());
        LocalCups::pointAt(server.place());
        Sandbox box;
        box.seams.ownPrintSystem = true;
        QElapsedTimer asking;
        asking.start();
        const PrinterList printers = box.ctx.printerQuestions.printerList();
        const qint64 took = asking.elapsed();
        QVERIFY2(took < 7000, qPrintable(QString::number(took)));
        QCOMPARE(printers.status.state, PrintSystemState::Silent);
        QCOMPARE(printers.status.why,
                 QStringLiteral("Le système d'impression n'a pas donné la liste des imprimantes à temps"));
        QVERIFY(printers.names.isEmpty());
        // It was the list that was not given: the server was asked for it.
        QVERIFY(server.asked() > 0);
    }

    // A program asks from its start while the print server says nothing, and
    // is quit at once: it ends without a thread left in the print system's
    // library, its connections to the server closed before it goes, and
    // without a word of the sanitizers where they are built in.
    void programEndsWhileAsking()
    {
        if (!printSystemCanBeAsked())
            QSKIP("this build cannot ask the print system (no CUPS)");
        SilentPrintServer server;
        QVERIFY(!server.place().isEmpty());
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), server.place());
        helper.setProcessEnvironment(env);
        helper.start(QStringLiteral(VOPAL_PRINTERQUIT), {});
        const auto gone = qScopeGuard([&helper] {
            helper.kill();
            helper.waitForFinished(5000);
        });
        QVERIFY2(helper.waitForStarted(15000), qPrintable(helper.errorString()));
        QVERIFY(saysWithin(helper, "asking", 30000));
        // The question has reached the server, which says nothing.
        QVERIFY(server.waitUntil([](SilentPrintServer &s) { return s.asked() > 0; }, 15000));
        helper.write("quit\n");
        QVERIFY2(saysWithin(helper, "ended", 15000), helper.readAllStandardError().constData());
        // Closed by the end itself, long before the question's own deadline
        // would have closed it.
        QVERIFY2(server.waitUntil([](SilentPrintServer &s) { return s.open() == 0; }, 2000),
                 "the program still holds a connection to the print server as it ends");
        helper.write("exit\n");
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(15000));
        const QByteArray errors = helper.readAllStandardError();
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QVERIFY2(helper.exitCode() == 0, errors.constData());
        QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());
    }
};

QTEST_MAIN(TestPrinterQuestions)
#include "tst_printerquestions.moc"
