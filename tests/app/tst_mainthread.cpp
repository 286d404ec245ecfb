// The program's start on a busy machine: the font configuration loads on a
// thread of its own while the application object is made, and that object
// must still be made on Qt's main thread. Qt takes the first thread that makes
// a Qt object for its main thread, so a warm-up that touched Qt before the
// application object existed lost the race now and then, and Qt said so.
#include "support/busycores.h"

#include <QProcess>
#include <QtTest>

#include <deque>
#include <memory>

namespace {

const QByteArray kWrongThread = "was not created in the main() thread";

} // namespace

class TestMainThread : public QObject {
    Q_OBJECT
private slots:
    void applicationObjectIsMadeOnTheMainThread()
    {
        // The fault showed about once in 30 to 60 starts on a busy machine, and in
        // one start of four with many starts at once on cores kept busy besides.
        constexpr int kStarts = 80;
        const int cores = vopal::test::BusyCores::allowed();
        const int atOnce = 4 * cores;
        vopal::test::BusyCores load(cores);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VOPAL_EXIT_AFTER_START"), QStringLiteral("1"));

        std::deque<std::unique_ptr<QProcess>> running;
        int started = 0, wrongThread = 0;
        QStringList faults;
        auto startOne = [&] {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QStringLiteral(VOPAL_PROGRAM), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
            running.push_back(std::move(p));
            ++started;
        };
        while (started < kStarts || !running.empty()) {
            while (started < kStarts && int(running.size()) < atOnce)
                startOne();
            std::unique_ptr<QProcess> p = std::move(running.front());
            running.pop_front();
            if (!p->waitForFinished(120000)) {
                faults << QStringLiteral("a start did not end: ") + p->errorString();
                p->kill();
                p->waitForFinished();
                continue;
            }
            const QByteArray out = p->readAll();
            if (out.contains(kWrongThread))
                ++wrongThread;
            else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                faults << QStringLiteral("a start ended with %1: %2").arg(p->exitCode()).arg(QString::fromLocal8Bit(out));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(wrongThread == 0,
                 qPrintable(QStringLiteral("%1 of %2 starts made the application object off Qt's main thread")
                                .arg(wrongThread)
                                .arg(kStarts)));
    }
};

QTEST_GUILESS_MAIN(TestMainThread)
#include "tst_mainthread.moc"
