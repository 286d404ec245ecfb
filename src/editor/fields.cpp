#include "fields.h"
#include "vkeys.h"
#include "core/ui/windowkit.h"
#include "platform/cp1252.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <utility>

namespace vopal {

namespace {

// Keys that the key procedures take: they never reach the widget afterwards
// (the focus chain must not see Tab; a list must not step through its items).
bool keyIsTaken(int vk)
{
    switch (vk) {
    case VK_TAB: case VK_RETURN: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
        return true;
    default:
        return vk >= VK_F1 && vk <= VK_F12;
    }
}

bool ignoredFocusReason(Qt::FocusReason r)
{
    // Switching windows or opening a list's popup is no focus change of the field.
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// Gives the field the focus as the program does. A window that is not active
// (a message box just closed, the editor being shown) only notes its new
// focus widget and sends no focus events; the control it leaves loses the
// focus at once, as it would in an active window, and the field's own focus
// handling is left pending for the activation. Returns whether it is pending.
bool takeFocusOf(QWidget *field)
{
    QWidget *window = field->window();
    const bool inactive = !window->isActiveWindow();
    QWidget *before = window->focusWidget();
    field->setFocus(Qt::OtherFocusReason);
    if (inactive && before && before != field && !field->isAncestorOf(before)) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(before, &out);
    }
    return inactive;
}

// A typed character that the data files cannot hold: the key types nothing.
bool unstorable(QChar c)
{
    return cp1252Code(c) < 0;
}

void setBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

void TextChanges::textChanged(const std::function<void()> &change)
{
    if (m_programmatic || m_inChange)
        return;
    m_inChange = true;
    if (change)
        change();
    m_inChange = false;
}

void TextChanges::setByProgram(bool changed, const std::function<void()> &set, const std::function<void()> &change)
{
    setQuietly(set);
    if (changed) {
        const bool outer = std::exchange(m_programChange, true);
        textChanged(change);
        m_programChange = outer;
    }
}

void TextChanges::setQuietly(const std::function<void()> &set)
{
    m_programmatic = true;
    set();
    m_programmatic = false;
}

int CaretSelection::selStart(const QLineEdit *e)
{
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int CaretSelection::selLength(const QLineEdit *e)
{
    return e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}

void CaretSelection::setSelLength(QLineEdit *e, int length)
{
    const int start = selStart(e);
    const int n = qMax(0, qMin(length, int(e->text().size()) - start));
    if (n == 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, n);
}

void CaretSelection::setSelStart(QLineEdit *e, int start)
{
    e->setCursorPosition(qBound(0, start, int(e->text().size())));
}

// ---------------------------------------------------------------- text field

FloatingTextField::FloatingTextField(QWidget *parent)
    : QLineEdit(parent), m_typing(new TypingLimit(this))
{
    setFrame(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textChanged, this, [this] { m_changes.textChanged(hooks.change); });
}

void FloatingTextField::setBackground(const QColor &c)
{
    setBase(this, c);
}

void FloatingTextField::setTypingLimit(int length)
{
    m_typing->setLength(length);
}

int FloatingTextField::typingLimit() const
{
    return m_typing->length();
}

void FloatingTextField::setProgramText(const QString &t)
{
    m_changes.setByProgram(
        t != text(),
        [this, &t] {
            setText(t);
            setCursorPosition(0);
        },
        hooks.change);
}

bool FloatingTextField::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            handleKey(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // Keep function keys and Enter for the key procedure.
        auto *k = static_cast<QKeyEvent *>(e);
        if (keyIsTaken(vkCode(k))) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void FloatingTextField::keyPressEvent(QKeyEvent *e)
{
    handleKey(e);
}

void FloatingTextField::handleKey(QKeyEvent *e)
{
    const int vk = vkCode(e);
    QPointer<FloatingTextField> self(this);
    if (vk == VK_RETURN || vk == VK_TAB) {
        // Their character handler runs too; nothing is inserted.
        QChar c(vk == VK_RETURN ? 13 : 9);
        if (hooks.keyPress)
            hooks.keyPress(c);
        if (!self)
            return;
    }
    if (hooks.keyDown)
        hooks.keyDown(vk, e->modifiers());
    if (!self || keyIsTaken(vk))
        return;
    if (!isVisible() || !hasFocus())
        return; // the key moved the editing elsewhere
    if (vk == VK_BACK) {
        QChar c(8);
        if (hooks.keyPress && !hooks.keyPress(c))
            return;
        if (!self || !isVisible())
            return;
        if (c != QChar(8)) {
            // The character handler made the key a character: type it.
            QKeyEvent typed(e->type(), Qt::Key_unknown, Qt::NoModifier, QString(c), e->isAutoRepeat(), 1);
            QLineEdit::keyPressEvent(&typed);
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (unstorable(t[0]))
            return;
        QChar c = t[0];
        if (hooks.keyPress && !hooks.keyPress(c))
            return;
        if (!self || !isVisible())
            return;
        if (c != t[0]) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), 1);
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void FloatingTextField::takeFocus()
{
    m_focusPending = takeFocusOf(this);
}

void FloatingTextField::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    const bool pending = std::exchange(m_focusPending, false);
    if (ignoredFocusReason(e->reason()) && !pending)
        return;
    // The handler that gave the focus finishes first.
    runAfterHandler(this, [this] {
        if (hooks.gotFocus)
            hooks.gotFocus();
    });
}

void FloatingTextField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (ignoredFocusReason(e->reason()))
        return;
    if (hooks.lostFocus)
        hooks.lostFocus();
}

void FloatingTextField::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    QLineEdit::mousePressEvent(e);
}

void FloatingTextField::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (m_pressed && rect().contains(e->position().toPoint()) && hooks.click)
        hooks.click();
    m_pressed = false;
}

void FloatingTextField::mouseDoubleClickEvent(QMouseEvent *e)
{
    m_pressed = false;
    QLineEdit::mouseDoubleClickEvent(e);
    if (hooks.dblClick)
        hooks.dblClick();
}

// ---------------------------------------------------------------- list field

FloatingListField::FloatingListField(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    // No length limit of its own; characters the day file cannot hold are refused.
    new TypingLimit(lineEdit());
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this] { m_changes.textChanged(hooks.change); });
    connect(this, &QComboBox::activated, this, [this](int) {
        if (hooks.itemChosen)
            hooks.itemChosen();
    });
}

void FloatingListField::setBackground(const QColor &c)
{
    setBase(this, c);
    setBase(lineEdit(), c);
}

void FloatingListField::setProgramText(const QString &t)
{
    m_changes.setByProgram(
        t != currentText(),
        [this, &t] {
            setEditText(t);
            lineEdit()->setCursorPosition(0);
        },
        hooks.change);
}

void FloatingListField::clearList()
{
    m_changes.setQuietly([this] {
        clear();
        setEditText(QString());
    });
}

void FloatingListField::takeFocus()
{
    m_focusPending = takeFocusOf(this);
}

void FloatingListField::showPopup()
{
    if (hooks.dropDown)
        hooks.dropDown();
    QComboBox::showPopup();
}

void FloatingListField::wheelEvent(QWheelEvent *e)
{
    e->ignore(); // the wheel never changes the value
}

bool FloatingListField::handleKey(QKeyEvent *e)
{
    const int vk = vkCode(e);
    QPointer<FloatingListField> self(this);
    if (vk == VK_RETURN || vk == VK_TAB) {
        QChar c(vk == VK_RETURN ? 13 : 9);
        if (hooks.keyPress)
            hooks.keyPress(c);
        if (!self)
            return true;
    }
    if (hooks.keyDown)
        hooks.keyDown(vk, e->modifiers());
    if (!self || keyIsTaken(vk))
        return true;
    if (!isVisible() || !hasFocus())
        return true;
    if (vk == VK_BACK) {
        QChar c(8);
        if (hooks.keyPress && !hooks.keyPress(c))
            return true;
        return false;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (unstorable(t[0]))
            return true;
        QChar c = t[0];
        if (hooks.keyPress && !hooks.keyPress(c))
            return true;
        if (!self || !isVisible())
            return true;
        if (c != t[0]) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), 1);
            QCoreApplication::sendEvent(lineEdit(), &changed);
            return true;
        }
    }
    return false; // let the text part take the key
}

bool FloatingListField::eventFilter(QObject *watched, QEvent *e)
{
    // The combo is the focus widget (its text part forwards to it): keys and
    // focus changes arrive here.
    if (watched == this) {
        switch (e->type()) {
        case QEvent::ShortcutOverride: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (keyIsTaken(vkCode(k))) {
                e->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)))
                break; // opens the list
            if (handleKey(k))
                return true;
            break;
        }
        case QEvent::FocusIn:
            if (!ignoredFocusReason(static_cast<QFocusEvent *>(e)->reason()) || std::exchange(m_focusPending, false)) {
                runAfterHandler(this, [this] {
                    if (hooks.gotFocus)
                        hooks.gotFocus();
                });
            }
            break;
        case QEvent::FocusOut:
            if (!ignoredFocusReason(static_cast<QFocusEvent *>(e)->reason()) && hooks.lostFocus)
                hooks.lostFocus();
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

// ---------------------------------------------------------------- roster box

RosterBox::RosterBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // A folder too long for the box shows its end after "…", whole in its tooltip.
    setLineEdit(new PathLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this](int) {
        if (onItemChosen)
            onItemChosen();
    });
}

void RosterBox::setBackground(const QColor &c)
{
    setBase(this, c);
    setBase(lineEdit(), c);
}

void RosterBox::showPopup()
{
    if (onDropDown)
        onDropDown();
    QComboBox::showPopup();
}

void RosterBox::wheelEvent(QWheelEvent *e)
{
    e->ignore();
}

bool RosterBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == this) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)))
                return QComboBox::eventFilter(watched, e);
            // The window decides what a key does; the character itself is
            // discarded.
            if (onKey)
                onKey(vkCode(k));
            return true;
        }
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (e->type() == QEvent::FocusIn && !ignoredFocusReason(static_cast<QFocusEvent *>(e)->reason()) && onGotFocus)
            onGotFocus();
        if (e->type() == QEvent::FocusOut && !ignoredFocusReason(static_cast<QFocusEvent *>(e)->reason()) && onLostFocus)
            onLostFocus();
    }
    return QComboBox::eventFilter(watched, e);
}

} // namespace vopal
