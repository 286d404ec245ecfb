#pragma once
// Qt widgets adapted to the event model of the editor's handlers: key down
// (with its key code) before the character, a character handler that can
// change or cancel the character, a change handler for every change of the
// text (typed or set by the program, never re-entered), click and double
// click, and a focus-received handler that runs after the handler that moved
// the focus has finished.
#include "core/ui/afterhandler.h"
#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace vopal {

class TypingLimit;

struct FieldHooks {
    std::function<void(int vk, Qt::KeyboardModifiers mods)> keyDown;
    std::function<bool(QChar &ch)> keyPress;   // false cancels the character
    std::function<void()> change;
    std::function<void()> click;
    std::function<void()> dblClick;
    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    std::function<void()> itemChosen;          // list fields
    std::function<void()> dropDown;            // list fields, before the list opens
};

// The change handling both fields share: the change handler runs for every
// change of the text, typed or set by the program, and is never re-entered;
// a text set by the program is handled once, after it is set and its caret
// placed, and not through the widget's own signal.
class TextChanges {
public:
    // The widget's own signal of a changed text.
    void textChanged(const std::function<void()> &change);
    // Sets the text through `set`, without change handling; then runs the
    // change handler as for a change by the program when `changed`.
    void setByProgram(bool changed, const std::function<void()> &set, const std::function<void()> &change);
    // Changes the text through `set` without change handling.
    void setQuietly(const std::function<void()> &set);
    bool changeIsTyped() const { return !m_programChange; }

private:
    bool m_programmatic = false;
    bool m_programChange = false;
    bool m_inChange = false;
};

// Selection in the manner of the handlers: a caret position and a length
// selected from it.
struct CaretSelection {
    static int selStart(const QLineEdit *e);
    static int selLength(const QLineEdit *e);
    static void setSelLength(QLineEdit *e, int length);
    static void setSelStart(QLineEdit *e, int start);
};

class FloatingTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit FloatingTextField(QWidget *parent = nullptr);
    FieldHooks hooks;

    // Sets the text as the program does: caret at 0, nothing selected; the
    // change handler runs when the text differs.
    void setProgramText(const QString &text);
    // Maximum length of typed text (text set by the program is never cut).
    void setTypingLimit(int length);
    int typingLimit() const;
    // Inside the change handler: whether the change was typed (or pasted) by
    // the driver rather than set by the program.
    bool changeIsTyped() const { return m_changes.changeIsTyped(); }

    int selStart() const { return CaretSelection::selStart(this); }
    int selLength() const { return CaretSelection::selLength(this); }
    void setSelLength(int n) { CaretSelection::setSelLength(this, n); }
    void setSelStart(int n) { CaretSelection::setSelStart(this, n); }

    void setBackground(const QColor &c);
    // Gives the field the focus as the program does. In a window that is not
    // active yet (the editor being shown) the focus arrives with the window's
    // activation, and the focus handling runs then.
    void takeFocus();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void handleKey(QKeyEvent *e);
    TypingLimit *m_typing;
    TextChanges m_changes;
    bool m_focusPending = false;
    bool m_pressed = false;
};

class FloatingListField : public QComboBox {
    Q_OBJECT
public:
    explicit FloatingListField(QWidget *parent = nullptr);
    FieldHooks hooks;

    // As FloatingTextField::setProgramText.
    void setProgramText(const QString &text);
    // As FloatingTextField::changeIsTyped: typed, pasted or chosen from the
    // list by the driver rather than set by the program.
    bool changeIsTyped() const { return m_changes.changeIsTyped(); }
    // Empties the list, which also empties the text (no change handling).
    void clearList();

    QLineEdit *edit() const { return lineEdit(); }
    int selLength() const { return CaretSelection::selLength(lineEdit()); }
    void setSelLength(int n) { CaretSelection::setSelLength(lineEdit(), n); }
    void setBackground(const QColor &c);

    void showPopup() override;
    // As FloatingTextField::takeFocus.
    void takeFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    bool handleKey(QKeyEvent *e);
    TextChanges m_changes;
    bool m_focusPending = false;
};

// The roster-folder box: a list whose text cannot be typed into; every key
// reaching it is handed to the window. A folder too long for it shows its
// end after "…", whole in its tooltip.
class RosterBox : public QComboBox {
    Q_OBJECT
public:
    explicit RosterBox(QWidget *parent = nullptr);
    std::function<void()> onDropDown;
    std::function<void()> onItemChosen;
    std::function<void(int vk)> onKey;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    void showPopup() override;
    void setBackground(const QColor &c);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
};

} // namespace vopal
