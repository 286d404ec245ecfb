#include "qtdialogs.h"
#include "printersetupdialog.h"
#include "windowframe.h"
#include "platform/text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace vopal {

namespace {

QPointer<QWidget> &parentWidget()
{
    static QPointer<QWidget> p;
    return p;
}

// The face of a family the closest to the given weight and slant, by its
// style name: the face of that weight class (regular or bold) and slant the
// closest to normal or bold weight, the shortest style name among equals
// ("Book" before "Condensed"). A family without such a face gives its face of
// the same weight class first, of the same slant next: a regular italic that
// the family lacks opens on its regular face, never on its bold one. Empty
// when the family is not installed.
QString styleOfFace(const QString &family, bool bold, bool italic)
{
    QString best;
    int bestDistance = 0;
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    for (const QString &style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        // Weights differ by 900 at most: a wrong weight class outweighs a
        // wrong slant, which outweighs any difference of weight.
        int distance = qAbs(weight - wanted);
        if ((weight > QFont::Medium) != bold)
            distance += 2000;
        if (QFontDatabase::italic(family, style) != italic)
            distance += 1000;
        if (best.isEmpty() || distance < bestDistance || (distance == bestDistance && style.size() < best.size())) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

// The font handed to the font dialog. Without a style name the dialog selects
// the family's first style, often an oblique one, and OK would then make the
// font italic: the style is named after the stored bold and italic settings.
// A family the system lacks is shown as the one that stands in for it.
QFont fontForDialog(const FontChoice &preset)
{
    QFont f(preset.name);
    if (preset.size > 0)
        f.setPointSizeF(preset.size);
    f.setBold(preset.bold);
    f.setItalic(preset.italic);
    if (!QFontDatabase::hasFamily(preset.name)) {
        const QString standIn = QFontInfo(f).family();
        if (QFontDatabase::hasFamily(standIn))
            f.setFamily(standIn);
    }
    const QString style = styleOfFace(f.family(), preset.bold, preset.italic);
    if (!style.isEmpty())
        f.setStyleName(style);
    return f;
}

bool sameFace(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.styleName() == b.styleName() && a.bold() == b.bold()
        && a.italic() == b.italic();
}

// What the dialog gives back: what the driver changed in it, and the preset
// for the rest. The dialog can show a preset only as a face the system has
// (another family, or a regular face for an italic the family lacks):
// confirming that face as shown keeps the preset's family, weight and slant,
// so that changing the size alone changes nothing else.
FontChoice chosenFont(const FontChoice &preset, const QFont &shown, const QFont &selected)
{
    FontChoice c = preset;
    if (!sameFace(selected, shown)) {
        c.name = selected.family();
        c.bold = selected.bold();
        c.italic = selected.italic();
    }
    if (selected.pointSizeF() != shown.pointSizeF())
        c.size = selected.pointSizeF();
    return c;
}

// The width a box needs for its whole title. The window manager writes the
// title in the title bar beside the window's icon and close box, in a bold
// face, and cuts it short when the window is narrower; Qt's own reckoning
// measures the title in its plain face and leaves the room of a single button.
int widthForTitle(const QWidget &box)
{
    QFont bold = QApplication::font(&box);
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The icon, the close box and the paddings of the bar, each about as
    // wide as the bar is high (twice the line of text), counted generously.
    return fm.horizontalAdvance(box.windowTitle()) + 8 * fm.height();
}

// Where each position of a label's text stands in the text as the message
// says it, and one more for the text's end; empty where the two do not
// match. A label holds a line's end ("\r\n") as one position; the marks
// that only tell a line where it may end stand for no character (they give
// the place of the character after them), and a blank no line ends at for
// the blank it replaced.
QList<qsizetype> positionsAsSaid(const QString &shown, const QString &said)
{
    QList<qsizetype> at;
    qsizetype j = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        at << j;
        const qsizetype width = shown[i] == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n' ? 2 : 1;
        const QStringView piece = QStringView(shown).sliced(i, width);
        const QStringView next = QStringView(said).sliced(j, qMin(width, said.size() - j));
        if (next == piece || (piece[0] == QChar(QChar::Nbsp) && next == u" "))
            j += width;
        i += width - 1;
    }
    if (j != said.size())
        return {};
    at << j;
    return at;
}

// The label that shows a box's text laid out with the marks that tell its
// lines where to end (lineEndsMarked), and copies it as the message says it,
// without them: a path copied with them would name no folder. Ctrl+C and
// its menu's "Copier" copy the part selected with the mouse, or the whole
// text where none is; on X11 a part selected with the mouse is offered as
// the message says it too, for the middle button to paste.
class SaidText final : public QLabel {
public:
    SaidText(const QString &shown, const QString &said, QWidget *parent)
        : QLabel(parent), m_said(said), m_at(positionsAsSaid(shown, said))
    {
        setTextFormat(Qt::PlainText);
        setText(shown);
    }

    // The part selected, as the message says it; the whole text where none
    // is selected.
    QString selectedAsSaid() const
    {
        const qsizetype from = selectionStart();
        if (from < 0 || m_at.isEmpty())
            return m_said;
        const qsizetype to = qMin(from + selectedText().size(), m_at.size() - 1);
        return m_said.mid(m_at[from], m_at[to] - m_at[from]);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!e->matches(QKeySequence::Copy)) {
            QLabel::keyPressEvent(e);
            return;
        }
        QGuiApplication::clipboard()->setText(selectedAsSaid());
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Qt has just offered the selection with its marks.
        QLabel::mouseReleaseEvent(e);
        offerSelection();
    }
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        // Qt's label has a menu only on a link: a text selected with the
        // mouse is copied with the mouse too, in Qt's own words.
        QMenu menu(this);
        connect(menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy")), &QAction::triggered, this,
                [this] { QGuiApplication::clipboard()->setText(selectedAsSaid()); });
        connect(menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All")), &QAction::triggered,
                this, [this] {
                    setSelection(0, int(m_at.isEmpty() ? text().size() : m_at.size() - 1));
                    offerSelection();
                });
        e->accept();
        menu.exec(e->globalPos());
    }

private:
    // The part selected as the selection of X11, where the system has one.
    void offerSelection()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (hasSelectedText() && clipboard->supportsSelection())
            clipboard->setText(selectedAsSaid(), QClipboard::Selection);
    }

    const QString m_said;
    const QList<qsizetype> m_at;
};

// Puts a box's text in a scrolling area in the label's place, for a text
// taller than the screen: the box keeps the screen's height with its buttons,
// and the driver scrolls to the text's end (with the wheel, or with the keys
// once Tab has reached the text; the buttons keep the keyboard first). The
// label of the shown text (SaidText) goes into the area; a label of Qt's
// own stays in the box, hidden, and the area shows a copy of it (Qt's
// message box resizes its label as it sees fit).
void scrollText(QDialog &box, QLabel *text)
{
    auto *area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("texteDefilant"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    const bool ours = dynamic_cast<SaidText *>(text) != nullptr;
    QLabel *shown = text;
    if (!ours) {
        shown = new QLabel(text->text());
        shown->setObjectName(text->objectName());
        shown->setTextFormat(text->textFormat());
        shown->setAlignment(text->alignment());
        shown->setTextInteractionFlags(text->textInteractionFlags());
        shown->setOpenExternalLinks(text->openExternalLinks());
        shown->setContentsMargins(text->contentsMargins());
    }
    if (QLayoutItem *was = box.layout()->replaceWidget(text, area))
        delete was;
    shown->setWordWrap(true);
    area->setWidget(shown);
    // The box's own background behind the text.
    area->viewport()->setAutoFillBackground(false);
    shown->setAutoFillBackground(false);
    if (!ours)
        text->hide();
}

// A box's text as the box lays it out: its paths (pathInMessage) go on to
// the next line only between their folders (pathLineEnds), and a mark set
// after a blank (" ?", " !!", the full stop after a path) stays on the line
// of the word before it, where alone it would read as nothing.
QString lineEndsMarked(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            out += text[i++];
            continue;
        }
        // Blanks between a word and marks alone: blanks no line ends at.
        qsizetype blanks = i;
        while (blanks < text.size() && text[blanks] == u' ')
            ++blanks;
        qsizetype marks = blanks;
        while (marks < text.size() && QStringLiteral(".:;!?").contains(text[marks]))
            ++marks;
        const bool alone = i > 0 && !text[i - 1].isSpace() && marks > blanks
            && (marks == text.size() || text[marks].isSpace());
        out += alone ? QString(blanks - i, QChar(QChar::Nbsp)) : QString(blanks - i, u' ');
        i = blanks;
    }
    return pathLineEnds(out);
}

// Shows a box's text laid out as lineEndsMarked says: a label of ours
// (SaidText), in the place of the box's own, shows the text so marked and
// copies it as the message says it; the box keeps its own label, hidden,
// with the text as the message says it, which is what the box says it
// shows. Gives the label that shows the text.
QLabel *showLineEndsMarked(QDialog &box, QLabel *text, const QString &given)
{
    if (!box.layout())
        return text;
    auto *shown = new SaidText(lineEndsMarked(given), withoutPathMarks(given), text->parentWidget());
    shown->setObjectName(QStringLiteral("texteAffiche"));
    shown->setAlignment(text->alignment());
    shown->setWordWrap(text->wordWrap());
    // Selected with the mouse where the style makes the text of a box so
    // (a message's, not an input box's prompt).
    shown->setTextInteractionFlags(text->textInteractionFlags());
    shown->setContentsMargins(text->contentsMargins());
    shown->setSizePolicy(text->sizePolicy());
    if (QLayoutItem *was = box.layout()->replaceWidget(text, shown))
        delete was;
    text->hide();
    // Shown now, so that the box is sized with it.
    shown->show();
    return shown;
}

// Where the window a box belongs to lies, by its frame. Just after a window
// showed, the window system may still report a frame or a size from before
// (down to a single pixel at the window's corner): the window is taken from
// its inside's corner, at least at the size its layout needs (a window on
// screen is never smaller), with the frame the window manager draws.
QRect ownerFrame(const QWidget &owner)
{
    const QSize inner = owner.size().expandedTo(owner.minimumSize()).expandedTo(owner.minimumSizeHint());
    return QRect(owner.geometry().topLeft(), inner).marginsAdded(expectedFrame(&owner));
}

// Sizes a message or input box, once it has its contents, so that it lies
// on the screen it opens on with its frame, its buttons and its close box:
// as wide as its title wants where the screen has the room, its text wrapped
// within the screen's width, and wider lines where wrapping alone leaves the
// box taller than the screen; a text still taller scrolls. Then places it over
// the window it belongs to, its frame on the screen. Gives the corner of its
// frame.
QPoint fitOnScreen(QDialog &box, QLabel *text)
{
    QLayout *layout = box.layout();
    if (!layout)
        return box.pos();
    const QSize room = roomOnScreen(&box);
    const auto heightFor = [layout](int width) {
        layout->activate();
        return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalMinimumSize().height();
    };
    // The width Qt gave the box holds its text unwrapped, or wrapped at
    // Qt's own limits: narrower, the text wraps.
    int width = qMin(qMax(box.width(), widthForTitle(box)), room.width());
    if (text && width < box.width())
        text->setWordWrap(true);
    int height = heightFor(width);
    while (height > room.height() && width < room.width()) {
        if (text)
            text->setWordWrap(true);
        width = qMin(room.width(), width + qMax(1, room.width() / 16));
        height = heightFor(width);
    }
    if (height > room.height() && text) {
        scrollText(box, text);
        height = room.height();
    }
    box.setFixedSize(width, qMin(height, room.height()));
    QCoreApplication::removePostedEvents(&box, QEvent::LayoutRequest);
    const QWidget *owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    return placeFrameOver(&box, owner && owner->isVisible() ? ownerFrame(*owner) : screenOf(&box)->availableGeometry());
}

// Keeps a box where it was fitted and placed when it showed: Qt's message
// box sizes itself again on a change of its layout, and the window system may
// still report the size and place the window had before it showed (Qt would
// then put it back there when it resizes it).
class FittedPlace {
public:
    // The box at its size, its frame's corner at the point.
    void fitted(const QWidget &box, const QPoint &corner) { m_place = QRect(corner, box.size()); }
    void keep(QWidget &box, const QEvent *e) const
    {
        if (m_place.isNull() || (e->type() != QEvent::LayoutRequest && e->type() != QEvent::Resize)
            || box.size() == m_place.size())
            return;
        box.setFixedSize(m_place.size());
        // The place of its frame, as placed.
        moveFrameTo(&box, m_place.topLeft());
    }

private:
    QRect m_place;
};

class MessageBox final : public QMessageBox {
public:
    // The text as given, the marks of its paths in it: the box says it
    // without them.
    MessageBox(const QString &given, QWidget *parent) : QMessageBox(parent), m_given(given)
    {
        setText(withoutPathMarks(given));
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        QLabel *text = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (text && text->isVisible())
            text = showLineEndsMarked(*this, text, m_given);
        if (auto *shown = dynamic_cast<SaidText *>(text))
            m_shown = shown;
        const QPoint corner = fitOnScreen(*this, text);
        m_place.fitted(*this, corner);
    }
    bool event(QEvent *e) override
    {
        const bool done = QMessageBox::event(e);
        m_place.keep(*this, e);
        return done;
    }
    // Ctrl+C copies the message, as it says it: the part of its text
    // selected with the mouse, else the whole text (Qt's box copies only on
    // Windows).
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!e->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(e);
            return;
        }
        QGuiApplication::clipboard()->setText(m_shown ? m_shown->selectedAsSaid() : text());
        e->accept();
    }

private:
    const QString m_given;
    FittedPlace m_place;
    QPointer<SaidText> m_shown;
};

// Qt's input dialog selects its whole text each time it shows; where the
// answer is to be typed after the text, the caret goes to its end instead.
// Its prompt wraps: Qt's own input dialog is as wide as the prompt's longest
// line.
class InputDialog final : public QInputDialog {
public:
    // The prompt as given, the marks of its paths in it: the box says it
    // without them.
    InputDialog(const QString &prompt, InputStart start, QWidget *parent)
        : QInputDialog(parent), m_prompt(prompt), m_start(start)
    {
        setLabelText(withoutPathMarks(prompt));
    }

    void setVisible(bool visible) override
    {
        QInputDialog::setVisible(visible);
        if (visible && m_start == InputStart::CaretAtEnd) {
            if (auto *edit = findChild<QLineEdit *>())
                edit->end(false);
        }
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QInputDialog::showEvent(e);
        QLabel *text = findChild<QLabel *>();
        if (text && text->isVisible())
            text = showLineEndsMarked(*this, text, m_prompt);
        const QPoint corner = fitOnScreen(*this, text);
        m_place.fitted(*this, corner);
    }
    bool event(QEvent *e) override
    {
        const bool done = QInputDialog::event(e);
        m_place.keep(*this, e);
        return done;
    }

private:
    const QString m_prompt;
    InputStart m_start;
    FittedPlace m_place;
};

class QtDialogs final : public Dialogs {
public:
    MsgResult message(const QString &title, const QString &text, MsgIcon icon,
                      MsgButtons buttons, MsgResult defaultButton) override
    {
        MessageBox box(text, parentWidget());
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        }
        QMessageBox::StandardButton def = QMessageBox::Ok;
        switch (buttons) {
        case MsgButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            def = defaultButton == MsgResult::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            def = defaultButton == MsgResult::No ? QMessageBox::No : QMessageBox::Yes;
            break;
        }
        box.setDefaultButton(def);
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Ok: return MsgResult::Ok;
        default:
            // Closed by Esc or the title bar: the cancelling answer.
            return buttons == MsgButtons::YesNo ? MsgResult::No
                 : buttons == MsgButtons::OkCancel ? MsgResult::Cancel : MsgResult::Ok;
        }
    }

    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &initial,
                                    InputStart start = InputStart::Selected) override
    {
        InputDialog dlg(prompt, start, parentWidget());
        dlg.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        dlg.setInputMode(QInputDialog::TextInput);
        if (auto *label = dlg.findChild<QLabel *>())
            label->setWordWrap(true);
        dlg.setTextValue(initial);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }

    std::optional<QString> openFile(const OpenFileRequest &r) override
    {
        const QString f = QFileDialog::getOpenFileName(parentWidget(), r.title, r.folder, r.filter);
        if (f.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(f);
    }

    std::optional<QString> chooseFolder(const QString &title, const QString &start) override
    {
        const QString f = QFileDialog::getExistingDirectory(parentWidget(), title, start);
        if (f.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(f);
    }

    std::optional<FontChoice> chooseFont(const FontChoice &preset) override
    {
        QFontDialog dlg(fontForDialog(preset), parentWidget());
        // What the dialog shows for the preset, to tell what the driver changed.
        const QFont shown = dlg.currentFont();
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return chosenFont(preset, shown, dlg.selectedFont());
    }

    std::optional<PrinterChoice> printerSetup(const std::optional<PrinterChoice> &current,
                                              const PrinterList &printers) override
    {
        if (printers.names.isEmpty())
            return std::nullopt;
        PrinterSetupDialog dlg(current, printers, parentWidget());
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.choice();
    }
};

} // namespace

void installQtDialogs()
{
    static QtDialogs real;
    setDialogs(&real);
}

void setDialogParent(QWidget *parent)
{
    parentWidget() = parent;
}

QWidget *dialogParent()
{
    return parentWidget();
}

DialogParentScope::DialogParentScope(QWidget *window) : m_before(parentWidget())
{
    setDialogParent(window ? window->window() : nullptr);
}

DialogParentScope::~DialogParentScope()
{
    setDialogParent(m_before);
}

} // namespace vopal
