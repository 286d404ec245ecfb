#pragma once
// "Configuration de l'impression": the printer the bulletins go to, its paper
// source and its colour mode, and nothing else. The page (A4, landscape, no
// margins, one copy) is the program's own, so the print dialog's copies,
// pages and order, which printing would ignore, are not offered.
#include "platform/dialogs.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;

namespace vopal {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Offers the printers listed; opens on the current choice, on the default
    // printer when there is none or the printer chosen is gone (which it then
    // says).
    PrinterSetupDialog(const std::optional<PrinterChoice> &current, const PrinterList &printers,
                       QWidget *parent = nullptr);

    // What the driver chose: the printer, its paper source (a tray of the
    // print system, or a Windows paper source) and colour mode (-1, empty:
    // the printer's own).
    PrinterChoice choice() const;

private:
    // The paper sources and colour modes of the printer shown, the previous
    // choice kept where the printer offers it.
    void fillPrinterSettings(const PrinterChoice &previous);

    QComboBox *m_printer = nullptr;
    QComboBox *m_source = nullptr;
    QComboBox *m_colour = nullptr;
    QLabel *m_gone = nullptr;
};

} // namespace vopal
