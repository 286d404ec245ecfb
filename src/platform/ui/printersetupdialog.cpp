/*
 * Builds the modal printer set-up dialog: a box of the listed printers and boxes of paper source
 * and colour mode that are refilled for whichever printer is shown. The constructor opens on the
 * previous printer when it is still listed, else on the default, else on the first, and shows a
 * notice when the previous one is gone. fillPrinterSettings runs once with the previous choice,
 * then with an empty choice on each change of printer, so earlier settings carry over only to the
 * printer first shown. choice() reads the boxes back, telling a print-system tray from a Windows
 * paper source by the type of the item's data.
 */
#include "printersetupdialog.h"
#include "platform/printsystem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace vopal {

namespace {

// Only the Windows branch of fillPrinterSettings calls this, hence maybe_unused.
[[maybe_unused]] QString sourceName(QPrinter::PaperSource s)
{
    switch (s) {
    case QPrinter::OnlyOne: return QStringLiteral("Bac unique");
    case QPrinter::Lower: return QStringLiteral("Bac inférieur");
    case QPrinter::Middle: return QStringLiteral("Bac du milieu");
    case QPrinter::Manual: return QStringLiteral("Alimentation manuelle");
    case QPrinter::Envelope: return QStringLiteral("Enveloppes");
    case QPrinter::EnvelopeManual: return QStringLiteral("Enveloppes, alimentation manuelle");
    case QPrinter::Auto: return QStringLiteral("Sélection automatique");
    case QPrinter::Tractor: return QStringLiteral("Tracteur");
    case QPrinter::SmallFormat: return QStringLiteral("Petit format");
    case QPrinter::LargeFormat: return QStringLiteral("Grand format");
    case QPrinter::LargeCapacity: return QStringLiteral("Grande capacité");
    case QPrinter::Cassette: return QStringLiteral("Cassette");
    case QPrinter::FormSource: return QStringLiteral("Formulaires");
    // MaxPageSource and any value not named here fall through to a name built from the enum's
    // integer.
    case QPrinter::MaxPageSource: break;
    case QPrinter::CustomSource: return QStringLiteral("Autre bac");
    }
    return QStringLiteral("Bac %1").arg(int(s));
}

QString colourName(QPrinter::ColorMode m)
{
    // Every mode other than Color is named black and white.
    return m == QPrinter::Color ? QStringLiteral("Couleur") : QStringLiteral("Noir et blanc");
}

// Selects the item that holds the value, else the first one.
void selectValue(QComboBox *box, int value)
{
    const int i = box->findData(value);
    // findData gives -1 when no item holds the value; in the source and colour boxes item 0 is
    // then "Selon l'imprimante".
    box->setCurrentIndex(i < 0 ? 0 : i);
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const std::optional<PrinterChoice> &current, const PrinterList &printers,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfigImpression"));
    setWindowTitle(QStringLiteral("Configuration de l'impression"));
    setModal(true);

    m_printer = new QComboBox(this);
    m_printer->setObjectName(QStringLiteral("cboImprimante"));
    m_printer->addItems(printers.names);
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("cboAlimentation"));
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("cboCouleur"));
    m_gone = new QLabel(this);
    m_gone->setObjectName(QStringLiteral("lblImprimanteAbsente"));
    m_gone->setWordWrap(true);
    m_gone->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Imprimante :"), m_printer);
    form->addRow(QStringLiteral("Alimentation papier :"), m_source);
    form->addRow(QStringLiteral("Couleur :"), m_colour);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAnnuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_gone);
    main->addLayout(form);
    main->addWidget(buttons);

    // The printer of the choice when it is still there, else the default one.
    int at = current ? m_printer->findText(current->printerName) : -1;
    // The notice shows only when there was a choice and its printer is no longer listed; with no
    // choice the box opens silently on the default.
    if (current && at < 0) {
        m_gone->setText(QStringLiteral("L'imprimante « %1 » choisie auparavant n'est plus disponible.")
                            .arg(current->printerName));
        m_gone->show();
    }
    if (at < 0)
        at = m_printer->findText(printers.defaultName);
    // When neither the previous nor the default printer is found, at is -1 and the first printer
    // is shown.
    m_printer->setCurrentIndex(qMax(0, at));
    // After a fall-back to the default, the previous tray and colour belong to another printer, so
    // an empty choice is used instead.
    const bool same = current && m_printer->currentText() == current->printerName;
    fillPrinterSettings(same ? *current : PrinterChoice{});
    // Any change of printer, by the driver, refills the settings from an empty choice: the old
    // printer's tray and colour are not carried over.
    connect(m_printer, &QComboBox::currentIndexChanged, this, [this] { fillPrinterSettings(PrinterChoice{}); });
}

void PrinterSetupDialog::fillPrinterSettings(const PrinterChoice &previous)
{
    m_source->clear();
    m_colour->clear();
    // A tray is an item of the Windows list (its number) or of the print
    // system's (its name): the item's data says which.
    m_source->addItem(QStringLiteral("Selon l'imprimante"), -1);
    m_colour->addItem(QStringLiteral("Selon l'imprimante"), -1);
    const QString name = m_printer->currentText();
    if (!name.isEmpty()) {
#if defined(Q_OS_WIN)
        QPrinter printer;
        printer.setPrinterName(name);
        // findData skips a source already added, so a source the printer reports twice shows once.
        for (QPrinter::PaperSource s : printer.supportedPaperSources())
            if (m_source->findData(int(s)) < 0)
                m_source->addItem(sourceName(s), int(s));
#else
        // The trays the print system lists for the queue (Bac 1, Bac 2,
        // Manuel): the pre-printed forms often wait in the manual feed.
        for (const InputSlot &tray : inputSlots(name))
            if (m_source->findData(tray.key) < 0)
                m_source->addItem(tray.text, tray.key);
#endif
        for (QPrinter::ColorMode m : QPrinterInfo::printerInfo(name).supportedColorModes())
            if (m_colour->findData(int(m)) < 0)
                m_colour->addItem(colourName(m), int(m));
    }
    // A named tray wins when the printer still lists it; otherwise the numeric paper source is
    // matched, and an unknown one selects item 0.
    if (!previous.inputSlot.isEmpty() && m_source->findData(previous.inputSlot) >= 0)
        m_source->setCurrentIndex(m_source->findData(previous.inputSlot));
    else
        selectValue(m_source, previous.paperSource);
    selectValue(m_colour, previous.colorMode);
    // A printer that offers no tray to choose feeds the paper as it is set up.
    m_source->setEnabled(m_source->count() > 1);
}

PrinterChoice PrinterSetupDialog::choice() const
{
    // paperSource starts at -1 and inputSlot empty; the tray's data then fills exactly one of
    // them.
    PrinterChoice c{m_printer->currentText(), -1, m_colour->currentData().toInt(), QString()};
    const QVariant tray = m_source->currentData();
    // Only print-system trays carry string data; Windows sources and the -1 item carry integers.
    if (tray.typeId() == QMetaType::QString)
        c.inputSlot = tray.toString();
    else
        c.paperSource = tray.toInt();
    return c;
}

} // namespace vopal
