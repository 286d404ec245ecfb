#pragma once
// Threads that keep cores busy while they live, as other work keeps a
// driver's machine busy: the program's own thread then gets its turns late.
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <thread>
#include <vector>

namespace vopal::test {

class BusyCores {
public:
    explicit BusyCores(int threads)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

    // As many cores as the run may use (make test's JOBS, in VOPAL_JOBS),
    // else every one.
    static int allowed()
    {
        const int jobs = qEnvironmentVariableIntValue("VOPAL_JOBS");
        return jobs > 0 ? jobs : qMax(2, QThread::idealThreadCount());
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace vopal::test
