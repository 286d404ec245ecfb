#include "afterhandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <utility>

namespace vopal {

namespace {

// The calls of a window waiting for the handler now running to return
// (runAfterHandler), in the order they were made. While any waits, it watches
// the whole program's events: the first input event from the window system
// runs them before it is delivered.
class AfterHandlerCalls : public QObject {
public:
    explicit AfterHandlerCalls(QObject *window) : QObject(window) {}

    static QObject *windowOf(QObject *w)
    {
        return w->isWidgetType() ? static_cast<QWidget *>(w)->window() : w;
    }
    // The calls of the window of `w`, null when it has none yet.
    static AfterHandlerCalls *find(QObject *w)
    {
        for (QObject *child : windowOf(w)->children())
            if (auto *calls = dynamic_cast<AfterHandlerCalls *>(child))
                return calls;
        return nullptr;
    }
    // The calls of the window of `w`, made with the window.
    static AfterHandlerCalls &of(QObject *w)
    {
        if (AfterHandlerCalls *calls = find(w))
            return *calls;
        return *new AfterHandlerCalls(windowOf(w));
    }

    void add(QObject *context, std::function<void()> call)
    {
        m_calls.push_back({QPointer<QObject>(context), std::move(call)});
        if (m_calls.size() == 1) {
            QCoreApplication::instance()->installEventFilter(this);
            QMetaObject::invokeMethod(this, &AfterHandlerCalls::runAll, Qt::QueuedConnection);
        }
    }

    void runAll()
    {
        if (m_running)
            return;
        m_running = true;
        // A call may give the focus again and so add a call: it runs in turn.
        while (!m_calls.empty()) {
            Waiting w = std::move(m_calls.front());
            m_calls.pop_front();
            if (w.context)
                w.call();
        }
        m_running = false;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->spontaneous() && isInput(e->type()))
            runAll();
        return false;
    }

private:
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> call;
    };

    static bool isInput(QEvent::Type t)
    {
        switch (t) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

    std::deque<Waiting> m_calls;
    bool m_running = false;
};

} // namespace

void runAfterHandler(QObject *context, std::function<void()> call)
{
    AfterHandlerCalls::of(context).add(context, std::move(call));
}

void runAfterHandlerNow(QObject *context)
{
    if (AfterHandlerCalls *calls = AfterHandlerCalls::find(context))
        calls->runAll();
}

} // namespace vopal
