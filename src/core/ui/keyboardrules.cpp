#include "keyboardrules.h"
#include "activation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWindow>
#include <map>
#include <optional>

namespace vopal {

namespace {

const QString kHeldKeys = QStringLiteral("vopalHeldKeys");
const QString kEnterPressesButton = QStringLiteral("vopalEnterPressesButton");
const QString kKeyboardBack = QStringLiteral("vopalKeyboardBack");

template <typename Rule>
Rule *installed(const QString &name)
{
    return qApp ? qApp->findChild<Rule *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

template <typename Rule>
void install(const QString &name)
{
    if (installed<Rule>(name))
        return;
    auto *rule = new Rule(qApp);
    rule->setObjectName(name);
    qApp->installEventFilter(rule);
}

// The keys the window system hands over, each held by the window that got
// its first press while that window is open: its repeats and its release
// reach no other window, nor that one once closed. The keys are watched
// where the window system delivers them, to the window, before any control
// of it sees them; keys the program sends itself pass.
class HeldKeys : public QObject {
public:
    using QObject::QObject;

    bool repeats(const QKeyEvent *e) const
    {
        if (e->isAutoRepeat())
            return true;
        if (e->type() != QEvent::KeyPress)
            return false;
        if (e->nativeScanCode() != 0) {
            const auto it = m_keys.find(idOf(e));
            return it != m_keys.end() && it->second.repeating;
        }
        // Handed back late by the accessibility bridge, which keeps neither
        // the scan code nor the time: the last press of that key, as the
        // window system sent it, tells.
        if (!e->spontaneous()) {
            const auto it = m_repeatingKeys.find(e->key());
            return it != m_repeatingKeys.end() && it->second;
        }
        return false;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type type = e->type();
        const bool keyEvent = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
        if (!o->isWindowType() || (!keyEvent && type != QEvent::FocusIn))
            return false;
        if (!keyEvent || !e->spontaneous()) {
            // The accessibility bridge, with a listener on the bus, takes
            // the window system's keys with an application filter of its
            // own, made once the program runs, and hands them back to the
            // window late: the keys are looked at before it, from the next
            // event on, whenever a window gets the keyboard or a key comes
            // back.
            keepFirst();
            return false;
        }
        const auto *k = static_cast<const QKeyEvent *>(e);
        const QWindow *window = takerOf(static_cast<QWindow *>(o));
        Key &key = m_keys[idOf(k)];
        switch (type) {
        case QEvent::ShortcutOverride:
            // Asked just before the press, with its values: a press that
            // goes nowhere runs no shortcut either.
            if (!repeatOf(key, k))
                return false;
            break;
        case QEvent::KeyPress:
            key.repeating = repeatOf(key, k);
            m_repeatingKeys[k->key()] = key.repeating;
            if (!key.repeating) {
                // Pressed again: the window it is pressed in has it.
                key.window = const_cast<QWindow *>(window);
                return false;
            }
            break;
        default:
            if (k->nativeScanCode() != 0)
                key.releasedAt = k->timestamp();
            break;
        }
        // The window it was pressed in keeps it while it stays open. Closed,
        // it takes none of it: the X server sends a repeat to the window that
        // had the keyboard when it made it, and a program that gets its turn
        // late finds repeats waiting for a window the first press has closed
        // since (a menu whose entry opened a question), which would run its
        // first entry again and again.
        if (key.window == window && window->isVisible())
            return false;
        // Held since before this window had the keyboard (or pressed before
        // it opened, or in a window closed since): it does nothing here. An
        // accepted shortcut override lets no shortcut take the press.
        e->accept();
        return true;
    }

private:
    struct Key {
        QPointer<QWindow> window;              // where it was last pressed afresh
        std::optional<quint64> releasedAt;     // its last release, by the window system's clock
        bool repeating = false;                // its last press repeated it
    };

    // A key of the keyboard: its scan code where the window system gives
    // one, else its key code.
    static quint64 idOf(const QKeyEvent *k)
    {
        return k->nativeScanCode() != 0 ? (quint64(1) << 32) | k->nativeScanCode() : quint64(uint(k->key()));
    }

    // A press that repeats the key held down: marked so, or following the
    // key's release at the very same instant, as the X server sends the
    // repeats of a held key (Qt marks them only when it finds the press
    // waiting behind the release).
    static bool repeatOf(const Key &key, const QKeyEvent *k)
    {
        return k->isAutoRepeat() || (k->nativeScanCode() != 0 && key.releasedAt == quint64(k->timestamp()));
    }

    // The window whose controls take the key: an open popup (a menu, a
    // list dropped down) takes the keys of the window it stands over.
    static const QWindow *takerOf(const QWindow *window)
    {
        if (const QWidget *popup = QApplication::activePopupWidget())
            if (const QWindow *handle = popup->windowHandle())
                return handle;
        return window;
    }

    // First among the application's filters again, once the event under
    // way has gone through them.
    void keepFirst()
    {
        if (m_movingFirst)
            return;
        m_movingFirst = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_movingFirst = false;
                qApp->installEventFilter(this);
            },
            Qt::QueuedConnection);
    }

    std::map<quint64, Key> m_keys;
    std::map<int, bool> m_repeatingKeys;   // by key code: its last press repeated it
    bool m_movingFirst = false;
};

// Enter pressed on a push button, before the button or its window sees it;
// and no push button of the program's own windows pressed by Enter away from
// it unless its window names it its default. A held key presses a button
// once: a command that opens a window or closes one must not run again
// behind it.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            // Qt makes every push button of a dialog an automatic default:
            // the first one becomes the dialog's default as it shows, and
            // Enter in a list or on a label presses it (a list of files
            // would run "Importer" or "Créer un dossier"). A window that has
            // a default button says so (setDefault); Qt's own dialogs keep
            // their defaults.
            auto *button = qobject_cast<QPushButton *>(o);
            if (button && !ActivationSource::isSystemDialog(button->window()))
                button->setAutoDefault(false);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (k->key() == Qt::Key_Space) {
            // The button goes down at the first press and clicks as the key
            // is released: a repeat would put it down again for the release
            // that follows it.
            return qobject_cast<QAbstractButton *>(o) && keyRepeats(k);
        }
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        auto *button = qobject_cast<QPushButton *>(o);
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        if (!keyRepeats(k))
            button->click();
        return true;
    }
};

// The platform's style, with the focused push button marked whatever way
// the focus came: the style draws its own mark only after a key moved the
// focus, and a button clicked or given the focus by the program would show
// none although Enter presses it.
class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *p,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, p, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        p->save();
        QPen pen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(option->rect.adjusted(4, 4, -5, -5));
        p->restore();
    }
};

// Gives the keyboard back to the window under a modal window that closes.
class KeyboardBack : public QObject {
public:
    using QObject::QObject;

    // Another window takes the keyboard: nothing is given back.
    void cancel() { m_under = nullptr; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Hide)
            closing(w);
        else if ((e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) && w->isWindow()
                 && w->isVisible() && w != m_under && w->windowType() != Qt::Popup
                 && w->windowType() != Qt::ToolTip)
            cancel();
        return false;
    }

private:
    void closing(const QWidget *closed)
    {
        if (!closed->isWindow() || closed->windowModality() == Qt::NonModal || closed->windowType() == Qt::Popup)
            return;
        // The window under it: a modal window still open, else the window it
        // stood over.
        QWidget *under = QApplication::activeModalWidget();
        if (!under && closed->parentWidget())
            under = closed->parentWidget()->window();
        if (!under && closed->windowHandle()) {
            if (QWindow *over = closed->windowHandle()->transientParent()) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->windowHandle() == over)
                        under = w;
            }
        }
        if (!under || under == closed)
            return;
        // Once the handler that closed it is over: by then it may have
        // closed the window under it too (a message, then the window that
        // showed it), or shown or activated another window, which keeps the
        // keyboard.
        const bool waiting = !m_under.isNull();
        m_under = under;
        if (!waiting)
            QMetaObject::invokeMethod(this, &KeyboardBack::giveBack, Qt::QueuedConnection);
    }

    void giveBack()
    {
        QPointer<QWidget> under = m_under;
        m_under = nullptr;
        // A window shown or activated since the close (a modal window
        // among them) has cancelled the give-back: the window under is the
        // one to have the keyboard.
        if (!under || !under->isVisible() || !under->windowHandle())
            return;
        // Asked of the window manager even where the program counts the
        // window active already: two modal windows closed one after the
        // other leave the window manager giving the keyboard to none of
        // them, and every key typed then is lost until a click.
        under->windowHandle()->requestActivate();
    }

    QPointer<QWidget> m_under;   // the window to give the keyboard back to
};

} // namespace

void installKeyboardRules()
{
    install<HeldKeys>(kHeldKeys);
    install<EnterPressesButton>(kEnterPressesButton);
    install<KeyboardBack>(kKeyboardBack);
    if (!dynamic_cast<FocusMarkStyle *>(QApplication::style()))
        QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

void cancelKeyboardGiveBack()
{
    if (KeyboardBack *back = installed<KeyboardBack>(kKeyboardBack))
        back->cancel();
}

bool keyRepeats(const QKeyEvent *e)
{
    if (const HeldKeys *held = installed<HeldKeys>(kHeldKeys))
        return held->repeats(e);
    // A program that forgot the rules: a held key's repeats that Qt leaves
    // unmarked would act again, and nothing else would tell.
    qWarning("vopal: the keyboard's rules are not installed (installKeyboardRules): "
             "a held key's repeats are known only where the window system marks them");
    return e->isAutoRepeat();
}

} // namespace vopal
