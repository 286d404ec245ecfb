/*
 * Runs the printing of the day's recto and the printer set-up around it, and tells the driver
 * about each way a print can fail. SortieImpimante checks that the chosen printer is still listed,
 * builds the surface with newPrintSurface and hands it to printRecto, which settles the recto font
 * and then draws the recto plan between the surface's begin and end. A missing printer is reported
 * through warnNoPrinter with the printer list's status; an incomplete font or a refused page is
 * reported through reportPrintFailure. A choice made in the set-up dialog replaces
 * settings.printerChoice and is used by every later surface.
 */
#include "rectoprint.h"
#include "printerfont.h"
#include "printersurface.h"
#include "platform/ui/printerlist.h"
#include "printing/printerwarnings.h"
#include "printing/rectoplan.h"
#include "platform/dialogs.h"
#include "platform/printsystem.h"
#include "platform/seams.h"
#include "platform/text.h"

namespace vopal {

void reportPrintFailure(const QString &reason)
{
    // CRLF pairs set the reason apart, on its own between the fixed first line and the closing
    // advice.
    showMessage(QStringLiteral("ECHEC DE L'IMPRESSION !!"),
                QStringLiteral("LE BULLETIN N'A PAS ETE IMPRIME !!\r\n\r\n") + reason
                    + QStringLiteral("\r\n\r\nVérifiez l'imprimante et la police d'impression, puis imprimez à nouveau."),
                MsgIcon::Exclamation);
}

namespace {

// The printer set-up window; what the driver chose becomes the settings' choice.
bool choosePrinter(PrinterQuestions &questions, Settings &settings)
{
    // The dialog opens on the current choice. Nullopt means no choice was made, and the settings
    // keep the old one.
    const std::optional<PrinterChoice> chosen = dialogs().printerSetup(settings.printerChoice, questions.printerList());
    if (!chosen)
        return false;
    settings.printerChoice = chosen;
    return true;
}

} // namespace

bool printersToChoose(PrinterQuestions &questions)
{
    // One listed name is enough. With none, the warning gets the list's status for the moment of
    // choosing a printer.
    if (!questions.printerList().names.isEmpty())
        return true;
    warnNoPrinter(NoPrinterMoment::PrinterChoice, questions.printerList().status);
    return false;
}

bool PrinterSetUp(PrinterQuestions &questions, Settings &settings)
{
    const OnePrinterAnswer oneChoice(questions);
    // The && keeps the dialog closed when there is nothing to choose. oneChoice lives across both
    // calls.
    return printersToChoose(questions) && choosePrinter(questions, settings);
}

PrintOutcome printRecto(PrinterQuestions &questions, PrintSurface &surface, const DayModel &day, Settings &settings,
                        const PrintPositionTable &table)
{
    // This is checked before the font, so a missing printer never leads into the font completion.
    if (!surface.ready()) {
        warnNoPrinter(NoPrinterMoment::Printing, questions.printerList().status);
        return PrintOutcome::NoPrinter;
    }
    // The font is settled before the page starts: missing settings are
    // completed once, so that nothing is ever printed twice.
    if (!rectoFontComplete(settings))
        ErreurPolice_Recto(questions, settings);
    // The font is checked again after ErreurPolice_Recto. If it is still incomplete, the page is
    // never begun.
    if (!rectoFontComplete(settings)) {
        reportPrintFailure(QStringLiteral("La police d'impression du recto est incomplète."));
        return PrintOutcome::Failed;
    }

    // A page that cannot be started counts as no printer, not as a refused page.
    if (!surface.begin()) {
        warnNoPrinter(NoPrinterMoment::Printing, questions.printerList().status);
        return PrintOutcome::NoPrinter;
    }
    printPlan(surface, rectoPrinterFont(settings), planRecto(day.boxes(), day.date(), settings.options, table));
    if (!surface.end()) {
        // The page was begun and drawn but refused at the end.
        reportPrintFailure(refusalText(surface));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

QString refusalText(const PrintSurface &surface)
{
    const QString said = surface.refusal();
    // An empty refusal from the surface gives the generic sentence instead of an empty reason.
    return said.isEmpty() ? QStringLiteral("L'imprimante a refusé le document.") : said;
}

bool confirmPrinterInUse(PrinterQuestions &questions, Settings &settings)
{
    const PrinterList printers = questions.printerList();
    // With no stored choice, or a choice that is still in the list, printing goes ahead with no
    // question.
    if (!settings.printerChoice || printers.has(settings.printerChoice->printerName))
        return true;
    const QString gone = settings.printerChoice->printerName;
    const QString fallback = printers.defaultName;
    // With a default printer, Yes (also the default button) returns true and leaves printerChoice
    // as it is. The PrinterSurface then falls back to the default printer, because the chosen one
    // is no longer in the list.
    if (!fallback.isEmpty())
        return showMessage(QStringLiteral("ATTENTION !!"),
                           QStringLiteral("L'imprimante « %1 » choisie dans « Configuration de l'impression » "
                                          "n'est plus disponible.\r\n\r\n"
                                          "Imprimer le bulletin sur l'imprimante par défaut « %2 » ?")
                               .arg(gone, fallback),
                           MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes)
            == MsgResult::Yes;
    // No printer at all (or a print system that does not answer): the
    // no-printer warning follows.
    if (printers.names.isEmpty())
        return true;
    // Other printers are there, none of them the default one: telling the
    // driver that no printer is installed would send him looking for the
    // wrong fault. He picks one of them instead.
    if (showMessage(QStringLiteral("ATTENTION !!"),
                    QStringLiteral("L'imprimante « %1 » choisie dans « Configuration de l'impression » "
                                   "n'est plus disponible, et aucune imprimante n'est définie par défaut.\r\n\r\n"
                                   "Choisir une autre imprimante dans « Configuration de l'impression » ?")
                        .arg(gone),
                    MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes)
        != MsgResult::Yes)
        return false;
    // A dialog closed without a choice returns false, and the caller reports Cancelled.
    return choosePrinter(questions, settings);
}

PrintOutcome SortieImpimante(PrinterQuestions &questions, const DayModel &day, Settings &settings,
                             const PrintPositionTable &table)
{
    const OnePrinterAnswer onePrint(questions);
    if (!confirmPrinterInUse(questions, settings))
        return PrintOutcome::Cancelled;
    // The surface is built after the confirmation, so a printer chosen in the dialog above is the
    // one used.
    std::unique_ptr<PrintSurface> surface = newPrintSurface(questions, settings);
    return printRecto(questions, *surface, day, settings, table);
}

std::unique_ptr<PrintSurface> newPrintSurface(PrinterQuestions &questions, const Settings &settings)
{
    // A simulated printer that supplies a surface factory replaces the real device. One without a
    // factory falls through to the real printer.
    if (const std::optional<PrinterSimulation> sim = platformSeams().simulatedPrinter(); sim && sim->surface)
        return sim->surface();
    return std::make_unique<PrinterSurface>(questions, settings.printerChoice);
}

} // namespace vopal
