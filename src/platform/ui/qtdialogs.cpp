#include "qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vopal {

namespace {

QPointer<QWidget> &parentWidget()
{
    static QPointer<QWidget> p;
    return p;
}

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

    std::optional<QString> inputBox(const QString &title, const QString &prompt,
                                    const QString &initial) override
    {
        bool ok = false;
        const QString s = QInputDialog::getText(parentWidget(), title.isEmpty() ? applicationTitle() : title,
                                                prompt, QLineEdit::Normal, initial, &ok);
        if (!ok)
            return std::nullopt;
        return s;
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
        QFont initial(preset.name);
        if (preset.size > 0)
            initial.setPointSizeF(preset.size);
        initial.setBold(preset.bold);
        initial.setItalic(preset.italic);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, parentWidget());
        if (!ok)
            return std::nullopt;
        return FontChoice{f.family(), f.pointSizeF(), f.bold(), f.italic()};
    }

    std::optional<PrinterChoice> printerSetup(const std::optional<PrinterChoice> &current) override
    {
        if (QPrinterInfo::availablePrinters().isEmpty())
            return std::nullopt;
        QPrinter printer;
        if (current) {
            if (!QPrinterInfo::printerInfo(current->printerName).isNull())
                printer.setPrinterName(current->printerName);
            if (current->paperSource >= 0)
                printer.setPaperSource(QPrinter::PaperSource(current->paperSource));
            if (current->colorMode >= 0)
                printer.setColorMode(QPrinter::ColorMode(current->colorMode));
        }
        QPrintDialog dlg(&printer, parentWidget());
        dlg.setWindowTitle(QStringLiteral("Configuration de l'impression"));
        // A choice of printer and of its settings: no pages, no file.
        dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        if (dlg.exec() != QDialog::Accepted || printer.outputFormat() != QPrinter::NativeFormat)
            return std::nullopt;
        return PrinterChoice{printer.printerName(), int(printer.paperSource()), int(printer.colorMode())};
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
