#include "qtdialogs.h"
#include "printersetupdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QSpacerItem>

namespace vopal {

namespace {

QPointer<QWidget> &parentWidget()
{
    static QPointer<QWidget> p;
    return p;
}

// The face of a family with the given weight and slant, by its style name:
// the regular face the closest to normal weight, the bold one the closest to
// bold, the shortest style name among equals ("Book" before "Condensed"). Empty
// when the family has no such face or is not installed.
QString styleOfFace(const QString &family, bool bold, bool italic)
{
    QString best;
    int bestDistance = 0;
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    for (const QString &style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        if (QFontDatabase::italic(family, style) != italic || (weight > QFont::Medium) != bold)
            continue;
        const int distance = qAbs(weight - wanted);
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
QFont fontForDialog(const FontChoice &preset)
{
    QFont f(preset.name);
    if (preset.size > 0)
        f.setPointSizeF(preset.size);
    f.setBold(preset.bold);
    f.setItalic(preset.italic);
    const QString style = styleOfFace(preset.name, preset.bold, preset.italic);
    if (!style.isEmpty())
        f.setStyleName(style);
    return f;
}

bool sameFace(const QFont &a, const QFont &b)
{
    return a.family() == b.family() && a.styleName() == b.styleName() && a.pointSizeF() == b.pointSizeF()
        && a.bold() == b.bold() && a.italic() == b.italic();
}

// The window manager writes a title in the title bar beside the window's
// icon and close box, in a bold face, and cuts it short when the window is
// narrower: a message box is made wide enough for its whole title. Qt's own
// reckoning measures the title in its plain face and leaves the room of a
// single button.
void widenForTitle(QMessageBox &box)
{
    QFont bold = QApplication::font(&box);
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // The icon, the close box and the paddings of the bar, each about as
    // wide as the bar is high (twice the line of text), counted generously.
    const int wanted = fm.horizontalAdvance(box.windowTitle()) + 8 * fm.height();
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int inside = wanted - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Qt's input dialog selects its whole text each time it shows; where the
// answer is to be typed after the text, the caret goes to its end instead.
class InputDialog final : public QInputDialog {
public:
    InputDialog(InputStart start, QWidget *parent) : QInputDialog(parent), m_start(start) {}

    void setVisible(bool visible) override
    {
        QInputDialog::setVisible(visible);
        if (visible && m_start == InputStart::CaretAtEnd) {
            if (auto *edit = findChild<QLineEdit *>())
                edit->end(false);
        }
    }

private:
    InputStart m_start;
};

class QtDialogs final : public Dialogs {
public:
    MsgResult message(const QString &title, const QString &text, MsgIcon icon,
                      MsgButtons buttons, MsgResult defaultButton) override
    {
        QMessageBox box(parentWidget());
        box.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        box.setText(text);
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
        widenForTitle(box);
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
        InputDialog dlg(start, parentWidget());
        dlg.setWindowTitle(title.isEmpty() ? applicationTitle() : title);
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.setLabelText(prompt);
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
        // What the dialog shows for the preset: confirmed as it stands, the
        // preset is kept whole (a family the system lacks, which the dialog
        // can only show as another one, included).
        const QFont shown = dlg.currentFont();
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont f = dlg.selectedFont();
        if (sameFace(f, shown))
            return preset;
        return FontChoice{f.family(), f.pointSizeF(), f.bold(), f.italic()};
    }

    std::optional<PrinterChoice> printerSetup(const std::optional<PrinterChoice> &current) override
    {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            return std::nullopt;
        PrinterSetupDialog dlg(current, parentWidget());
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
