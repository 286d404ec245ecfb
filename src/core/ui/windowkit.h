#pragma once
// Small helpers shared by the dialogs of the application core: colours given
// blue-green-red, the light yellow of the box that has the focus, typed
// letters turned to capitals, a typing limit that never cuts text set by the
// program, coloured buttons and labels, and twips.
#include "platform/colour.h"
#include "platform/ui/windowframe.h"
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QValidator>
#include <functional>

class QAbstractButton;
class QPainter;
class QWidget;

namespace vopal {


// Light yellow of the focused box in dialogs (&HC0FFFF).
QColor dialogFocusColour();

struct ScreenState;

// Twips per pixel of the run's screen (15 at 96 dpi, 12 at 120 dpi).
double twipsPerPixel(const ScreenState &screen);
int twipsToPixels(const ScreenState &screen, int twips);
// A rectangle given in twips, in pixels of the run's screen (each side rounded on its own).
QRect twipsRect(const ScreenState &screen, int left, int top, int width, int height);

// The fonts of the dialogs; "MS Sans Serif" falls back to the platform's sans font.
QFont dialogFont(double pointSize, bool bold = false);
// The font of a window whose captions were given just the width they take
// in "MS Sans Serif": that face where it exists, otherwise the narrow sans
// face (the platform's sans face is wider and would cut them).
QFont narrowDialogFont(double pointSize, bool bold = false);

// Background of a button or a label.
void setButtonColour(QAbstractButton *button, const QColor &colour);
void setLabelBackground(QLabel *label, const QColor &colour);

// Background of an input widget (its text area).
void setBaseColour(QWidget *widget, const QColor &colour);

// Turns the widget light yellow while it has the focus and gives it back the
// window colour when it loses it.
void tintOnFocus(QWidget *widget);

// True for a focus change that only comes from switching windows or opening a
// popup: the box keeps its focus as far as the dialog is concerned.
bool windowSwitch(Qt::FocusReason reason);

// Each character as its capital, one for one (the length never changes).
QString upperChars(const QString &text);

// Tells the driver that settings could not be written to "Config.ini" (the
// values stay in force for this run), with the reason the write gave.
void reportSettingsNotSaved(const QString &reason);

// The typing limit of every text box of the program, installed as the box's
// validator. Typing, pasting or dropping can neither make the text longer
// than the limit nor bring in a character that the data files cannot hold
// (outside Windows-1252: the file would keep "?" in its place). Text set by
// the program is never cut, as QLineEdit::setMaxLength would cut it: a
// longer value read from a file shows whole and is saved as read unless the
// driver changes it; the driver can shorten it, never lengthen it.
class TypingLimit : public QValidator {
public:
    // Becomes the validator of `edit`; a length of 0 or less is no limit.
    explicit TypingLimit(QLineEdit *edit, int length = 0);

    void setLength(int length) { m_length = length; }
    int length() const { return m_length; }
    // Length of the box's text before the change being made.
    int lengthBefore() const { return m_before; }

    State validate(QString &input, int &pos) const override;

private:
    QLineEdit *m_edit;
    int m_length;
    int m_before = 0;
    qsizetype m_outside = 0;   // characters outside Windows-1252 before the change
};

// Text box of a dialog: optional capitals and typing limit, light yellow
// while focused, and hooks for the focus changes. A character that the data
// files cannot hold (outside Windows-1252) is refused, typed or pasted.
class DialogLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DialogLineEdit(QWidget *parent = nullptr);

    // Typed characters become capitals before they reach the box.
    void setUpperCase(bool on) { m_upper = on; }
    // Longest text that typing or pasting can make; 0 for no limit. Text set
    // by the program is never cut.
    void setTypingLimit(int length) { m_typing->setLength(length); }
    int typingLimit() const { return m_typing->length(); }
    // On getting the focus the whole text is selected with the caret at its start.
    void setSelectAllOnFocus(bool on) { m_selectAll = on; }

    std::function<void()> gotFocus;
    std::function<void()> lostFocus;
    // Key press before the box sees it; true when it has been handled.
    std::function<bool(QKeyEvent *)> keyDown;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_upper = false;
    bool m_selectAll = false;
    bool m_focused = false;
    TypingLimit *m_typing;
};

// A label that shows a path, never wider than its room: a path too long for
// it shows its end (the folder or the key's label that tells it) after "…",
// and its tooltip gives it whole. text() is the whole path.
class PathLabel : public QLabel {
public:
    explicit PathLabel(QWidget *parent = nullptr);
    // The text as the label draws it.
    QString shownText() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRect textRoom() const;
};

// The line of an editable box (a combo box's text) that shows a path and
// cannot be typed into: a path too long for it shows its end after "…", as a
// PathLabel does, and its tooltip gives it whole. text() is the whole path.
class PathLineEdit : public QLineEdit {
public:
    explicit PathLineEdit(QWidget *parent = nullptr);
    // The text as the line draws it.
    QString shownText() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRect textRoom() const;
};

// A path as a box of `room` pixels shows it: whole where it fits, otherwise
// its end (the folder, the key's label that tells it) after "…".
QString shownPath(const QFontMetrics &metrics, const QString &path, int room);

// A push button whose caption wraps onto several lines inside the button.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override;
};

// Places a window before it is shown: centred by its frame on the free area
// of its screen, never with its title bar or its left edge off the screen
// (a window taller than the screen stands at the top). Windows are placed
// before they are shown, so that they never stand anywhere else on screen.
void placeOnScreen(QWidget *window);

// Shows a window of the program in front of the others and makes it the
// active window. A window the driver has minimised is restored first: shown,
// raised and activated as it is, it would stay an icon, and a window hidden
// while minimised would come back minimised.
void showInFront(QWidget *window);

// A caption wider than its room is drawn smaller: the font (sized in pixels)
// shrinks in proportion, never below 7 pixels. One measure tells the size
// that fits, as the width of a text grows with the size of its font; trying
// size after size would load a font for each.
void fitCaptionFont(QFont &font, const QString &caption, int room);

// The raised frame that the borderless dialogs draw round themselves: five
// pixels of the system's shadow (bottom, right) and highlight (top, left)
// just inside the edge of the widget, then a black line inside those. Each
// line stops one pixel short of its end point, as the lines of the paper
// form's program do.
void paintRaisedFrame(QPainter &p, const QWidget &w);

// The hourglass on a window while the object lives.
class BusyCursor {
public:
    explicit BusyCursor(QWidget *w);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    QPointer<QWidget> m_widget;
};

} // namespace vopal
