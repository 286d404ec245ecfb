#pragma once
// Acting on a modal window of the tuning and preview tests: the action runs
// once a modal window of the wanted type is up (polled, as modal windows
// open inside a nested event loop). After five seconds without one, the test
// fails and the modal window that is up, if any, is closed, so that nothing
// hangs.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace vopal::test {

// Closes a window whatever its own close rules (some dialogs have no way out
// but one button).
inline void forceClose(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->done(QDialog::Rejected);
    else
        w->close();
}

template <class T, class F>
void onModal(F act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        QWidget *m = QApplication::activeModalWidget();
        if (T *t = qobject_cast<T *>(m)) {
            timer->stop();
            timer->deleteLater();
            QPointer<T> window(t);
            act(t);
            // A check that failed inside the action left the window up.
            if (QTest::currentTestFailed() && window && window->isVisible())
                forceClose(window);
            return;
        }
        if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            QTest::qFail("the expected modal window did not open", __FILE__, __LINE__);
            if (m)
                forceClose(m);
        }
    });
    timer->start();
}

} // namespace vopal::test
