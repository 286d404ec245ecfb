#pragma once
// What a driver does with the mouse and the keyboard, sent through the X
// server as one run (xdotool commands one after the other). The program does
// not run while xdotool does, so that it finds every click and key of the run
// waiting at once, as a machine busy with other work hands them over.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWindow>
#include <map>
#include <set>
#include <xcb/xcb.h>

namespace vopal::test {

class XInput {
public:
    XInput &click(QPoint global)
    {
        m_args << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y())
               << QStringLiteral("click") << QStringLiteral("1");
        return *this;
    }
    // Two clicks `apartMs` apart at the same point: a double click when that
    // is within the double-click interval.
    XInput &clickTwice(QPoint global, int apartMs)
    {
        m_args << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y())
               << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
               << QStringLiteral("--delay") << QString::number(apartMs) << QStringLiteral("1");
        return *this;
    }
    // The left button pressed at one point and let go at another: a
    // selection made with the mouse.
    XInput &drag(QPoint from, QPoint to)
    {
        m_args << QStringLiteral("mousemove") << QString::number(from.x()) << QString::number(from.y())
               << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("mousemove")
               << QString::number(to.x()) << QString::number(to.y()) << QStringLiteral("mouseup")
               << QStringLiteral("1");
        return *this;
    }
    XInput &key(const QString &name)
    {
        m_args << QStringLiteral("key") << name;
        return *this;
    }
    // Text typed key after key on the keyboard of the X server: the last of
    // a run (xdotool takes every word after it for text).
    XInput &type(const QString &text)
    {
        m_args << QStringLiteral("type") << text;
        return *this;
    }
    bool send() const { return QProcess::execute(QStringLiteral("xdotool"), m_args) == 0; }

private:
    QStringList m_args;
};

// A key held down on the X server's keyboard beside the program (an xdotool
// key name, such as Return or alt+e): pressed, the server's own auto-repeat
// running for 1.5 s, released; then Shift tapped as a mark. Once the mark
// has reached the program (over()), every repeat and the release of the held
// key have reached it too: the X server hands a program its events in order.
// xdotool runs in a process of its own, so that the program goes on
// meanwhile (the windows the key opens, the repeats it gets).
class KeyHold : public QAbstractNativeEventFilter {
public:
    // When the program takes the key: as the server sends it, or late, as a
    // machine too busy to run the program hands it over: the program stands
    // still from the key's first press until the key is up again, and then
    // finds the press, its repeats and its release waiting all at once, each
    // sent to the window that had the keyboard when the server made it (the
    // window the first press is about to close, say). Late, the hold is over
    // once the program has handed the mark to one of its windows: the
    // events before it are then done with too, not only read.
    enum class Turn { AtOnce, Late };

    explicit KeyHold(const QString &key, Turn turn = Turn::AtOnce) : m_key(key), m_turn(turn), m_handed(*this) {}
    ~KeyHold() override
    {
        QCoreApplication::instance()->removeEventFilter(&m_handed);
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    KeyHold(const KeyHold &) = delete;
    KeyHold &operator=(const KeyHold &) = delete;

    void start()
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(&m_handed);
        m_process.start(QStringLiteral("xdotool"),
                        {QStringLiteral("keydown"), m_key, QStringLiteral("sleep"), QStringLiteral("1.5"),
                         QStringLiteral("keyup"), m_key, QStringLiteral("key"), QStringLiteral("shift")});
    }
    bool over() const
    {
        return m_marked && m_process.state() == QProcess::NotRunning && (m_turn == Turn::AtOnce || m_handed.done);
    }
    bool failed() const
    {
        return m_process.state() == QProcess::NotRunning
            && (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0);
    }
    // How often the held key's press reached the program, its repeats
    // included (the key pressed most: a modifier held with it does not
    // repeat).
    int presses() const
    {
        int most = 0;
        for (const auto &[code, n] : m_presses)
            most = qMax(most, n);
        return most;
    }
    // How often a press of the held key, its repeats included, was sent to
    // the window of the X server given (the window that had the keyboard).
    int pressesOn(WId window) const
    {
        const auto it = m_pressesOn.find(xcb_window_t(window));
        return it == m_pressesOn.end() ? 0 : it->second;
    }
    const std::map<xcb_window_t, int> &pressesPerWindow() const { return m_pressesOn; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || m_marked)
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto *k = reinterpret_cast<const xcb_key_press_event_t *>(e);
        if (kind == XCB_KEY_RELEASE) {
            m_down.erase(k->detail);
            m_releasedAt = k->time;
            return false;
        }
        // The mark: a press once every key held is up, not at the instant of
        // the last release (the server sends a repeat as a release and a
        // press of one instant).
        if (!m_presses.empty() && m_down.empty() && k->time != m_releasedAt) {
            m_marked = true;
            m_mark = {k->detail, k->time};
            return false;
        }
        const bool first = m_presses.empty();
        m_down.insert(k->detail);
        ++m_presses[k->detail];
        ++m_pressesOn[k->event];
        // Held still here, before the program has seen the press: the key's
        // whole hold goes by meanwhile.
        if (first && m_turn == Turn::Late)
            m_process.waitForFinished(60000);
        return false;
    }

private:
    // Sees the mark handed to a window of the program.
    class Handed : public QObject {
    public:
        explicit Handed(const KeyHold &hold) : m_hold(hold) {}
        bool done = false;

    protected:
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && e->spontaneous() && o->isWindowType() && m_hold.m_marked) {
                const auto *k = static_cast<const QKeyEvent *>(e);
                done = done || (k->nativeScanCode() == m_hold.m_mark.first && k->timestamp() == m_hold.m_mark.second);
            }
            return false;
        }

    private:
        const KeyHold &m_hold;
    };

    QString m_key;
    Turn m_turn;
    Handed m_handed;
    QProcess m_process;
    std::map<xcb_keycode_t, int> m_presses;
    std::map<xcb_window_t, int> m_pressesOn;
    std::set<xcb_keycode_t> m_down;
    xcb_timestamp_t m_releasedAt = 0;
    bool m_marked = false;
    std::pair<xcb_keycode_t, xcb_timestamp_t> m_mark;   // its key and time
};

} // namespace vopal::test
