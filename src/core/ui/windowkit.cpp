#include "windowkit.h"
#include "keyboardrules.h"
#include "core/settings.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/narrowface.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QValidator>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

namespace vopal {

namespace {

class FocusTint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && e->type() == QEvent::FocusIn)
            setBaseColour(w, dialogFocusColour());
        else if (w && e->type() == QEvent::FocusOut && !windowSwitch(static_cast<QFocusEvent *>(e)->reason()))
            setBaseColour(w, QApplication::palette(w).color(QPalette::Base));
        return false;
    }
};

} // namespace

PathLabel::PathLabel(QWidget *parent) : QLabel(parent)
{
    // Never widened by a long path: its room comes from the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QRect PathLabel::textRoom() const
{
    // QLabel's own room for its text: inside the frame and the margin, less
    // the indent it keeps from a frame.
    const int indent = this->indent() >= 0 ? this->indent()
                                           : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    return contentsRect().adjusted(margin() + indent, margin(), -margin() - indent, -margin());
}

QString shownPath(const QFontMetrics &metrics, const QString &path, int room)
{
    return metrics.elidedText(path, Qt::ElideLeft, qMax(0, room));
}

namespace {

// The whole path as the tooltip of a box that shows it, however its text was
// set (setText, clear). A tooltip wider than the screen wraps: the path then
// goes on to the next line only between its folders, as in the messages.
// True when the event was a tooltip's.
bool showWholePath(QWidget *box, const QString &path, QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return false;
    if (path.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), pathLineEnds(pathInMessage(path)), box);
    return true;
}

} // namespace

QString PathLabel::shownText() const
{
    return shownPath(fontMetrics(), text(), textRoom().width());
}

bool PathLabel::event(QEvent *e)
{
    return showWholePath(this, text(), e) || QLabel::event(e);
}

PathLineEdit::PathLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

QRect PathLineEdit::textRoom() const
{
    // QLineEdit's own room for its text: its contents, less its text
    // margins and the two pixels (one above and below) it keeps inside.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return r.adjusted(2, 1, -2, -1);
}

QString PathLineEdit::shownText() const
{
    return shownPath(fontMetrics(), text(), textRoom().width());
}

bool PathLineEdit::event(QEvent *e)
{
    return showWholePath(this, text(), e) || QLineEdit::event(e);
}

void PathLineEdit::paintEvent(QPaintEvent *e)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Too long: its end after "…", where the line would show it cut in the
    // middle of a letter. The line is read-only: no caret to draw.
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(textRoom(), int(Qt::AlignLeft | Qt::AlignVCenter), shown);
}

void PathLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, textRoom(), int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

bool windowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QColor dialogFocusColour()
{
    return bgrColour(0xC0FFFF);
}

double twipsPerPixel(const ScreenState &screen)
{
    return screen.dpi > 0 ? 1440.0 / screen.dpi : 15.0;
}

int twipsToPixels(const ScreenState &screen, int twips)
{
    return qRound(twips / twipsPerPixel(screen));
}

QRect twipsRect(const ScreenState &screen, int left, int top, int width, int height)
{
    return QRect(twipsToPixels(screen, left), twipsToPixels(screen, top), twipsToPixels(screen, width),
                 twipsToPixels(screen, height));
}

void placeOnScreen(QWidget *window)
{
    QScreen *s = screenOf(window);
    if (!s)
        return;
    // The size it will show with: its style and fonts applied, its layout
    // holding its contents.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    placeFrameOver(window, s->availableGeometry());
}

QFont dialogFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    if (!QFontDatabase::hasFamily(f.family()))
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont narrowDialogFont(double pointSize, bool bold)
{
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")))
        return dialogFont(pointSize, bold);
    QFont f;
    f.setFamilies(narrowSansFamilies());
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void setButtonColour(QAbstractButton *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Window, colour);
    button->setPalette(p);
    button->setAutoFillBackground(true);
}

void setLabelBackground(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

void setBaseColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, colour);
    widget->setPalette(p);
}

void tintOnFocus(QWidget *widget)
{
    widget->installEventFilter(new FocusTint(widget));
}

QString upperChars(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = upperCp1252(c);
    return out;
}

void reportSettingsNotSaved(const QString &reason)
{
    showMessage(QString(),
                QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier Config.ini.")
                    + kCrLf + QStringLiteral("Raison : ") + reason + kCrLf
                    + QStringLiteral("Ils restent en vigueur jusqu'à la fermeture du logiciel."),
                MsgIcon::Exclamation);
}

TypingLimit::TypingLimit(QLineEdit *edit, int length) : QValidator(edit), m_edit(edit), m_length(length)
{
    edit->setValidator(this);
    const auto before = [this](const QString &t) {
        m_before = int(t.size());
        m_outside = countOutsideCp1252(t);
    };
    before(edit->text());
    connect(edit, &QLineEdit::textChanged, this, before);
}

QValidator::State TypingLimit::validate(QString &input, int &) const
{
    // A text set by the program as a whole (setText leaves nothing to undo)
    // is taken as it is. Were it refused, the box would count its text as
    // invalid and let every later keystroke through.
    if (!m_edit->isUndoAvailable())
        return Acceptable;
    // Only a change that makes the text longer can pass the limit: a longer
    // text set by the program may still be shortened or typed over.
    if (m_length > 0 && input.size() > m_length && input.size() > m_before)
        return Invalid;
    if (countOutsideCp1252(input) > m_outside)
        return Invalid;
    return Acceptable;
}

DialogLineEdit::DialogLineEdit(QWidget *parent) : QLineEdit(parent), m_typing(new TypingLimit(this))
{
    tintOnFocus(this);
}

void DialogLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (keyDown && keyDown(e))
        return;
    const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint()
                       && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && !fitsCp1252(e->text())) {
        // A character the data files cannot hold is refused.
        e->accept();
        return;
    }
    if (m_upper && typed) {
        const QString up = upperChars(e->text());
        if (up != e->text()) {
            QKeyEvent upper(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                            e->nativeVirtualKey(), e->nativeModifiers(), up, e->isAutoRepeat(),
                            ushort(e->count()));
            QLineEdit::keyPressEvent(&upper);
            e->setAccepted(upper.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void DialogLineEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back from another window is no new focus of the box.
    if (m_focused)
        return;
    m_focused = true;
    if (m_selectAll) {
        // The caret at the start, the whole text selected: a typed character replaces it.
        const int n = int(text().size());
        if (n > 0)
            setSelection(n, -n);
    }
    if (gotFocus)
        gotFocus();
}

void DialogLineEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (windowSwitch(e->reason()) && isVisible())
        return;
    m_focused = false;
    if (lostFocus)
        lostFocus();
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void showInFront(QWidget *window)
{
    cancelKeyboardGiveBack();
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->setWindowState(state & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void fitCaptionFont(QFont &font, const QString &caption, int room)
{
    const int px = font.pixelSize();
    const int wide = QFontMetrics(font).horizontalAdvance(caption);
    if (wide > room && wide > 0)
        font.setPixelSize(qMax(7, px * room / wide));
}

void paintRaisedFrame(QPainter &p, const QWidget &w)
{
    const int W = w.width();
    const int H = w.height();
    const QColor shadow = w.palette().color(QPalette::Dark);
    const QColor light = w.palette().color(QPalette::Light);
    for (int k = 0; k <= 5; ++k) {
        const QColor bottomRight = k == 5 ? QColor(Qt::black) : shadow;
        const QColor topLeft = k == 5 ? QColor(Qt::black) : light;
        p.setPen(bottomRight);
        p.drawLine(k + 1, H - 2 - k, W - 2 - k, H - 2 - k);
        p.setPen(topLeft);
        p.drawLine(k + 1, k + 1, W - 2 - k, k + 1);
        p.setPen(bottomRight);
        p.drawLine(W - 2 - k, k + 1, W - 2 - k, H - 3 - k);
        p.setPen(topLeft);
        p.drawLine(k + 1, k + 1, k + 1, H - 3 - k);
    }
}

BusyCursor::BusyCursor(QWidget *w) : m_widget(w)
{
    if (m_widget)
        m_widget->setCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    if (m_widget)
        m_widget->unsetCursor();
}

} // namespace vopal
