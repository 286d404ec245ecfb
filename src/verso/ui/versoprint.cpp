#include "versoprint.h"
#include "platform/dialogs.h"
#include "platform/ui/printerlist.h"
#include "printing/printerwarnings.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/printersurface.h"
#include "printing/ui/rectoprint.h"
#include "verso/boxhwrap.h"
#include "verso/versoplan.h"

#include <limits>

namespace vopal {

namespace {

MeasureMm measureOn(PrintSurface &surface)
{
    return [&surface](const QString &text) { return surface.textWidth(text); };
}

// The lines of a box-H column as the driver wrote them: the stored lines,
// and when the wrapping stopped at its last slot, the lines of the same text
// that it dropped after them. Lines stored from another text (typed since
// the last wrapping) are what prints: they are taken as they are.
QStringList linesWritten(const QStringList &stored, const QString &text, double limitMm, const MeasureMm &measure)
{
    if (stored.size() < kVersoLineSlots)
        return stored;
    const QStringList all = wrapBoxH(text, limitMm, measure, std::numeric_limits<int>::max());
    if (all.mid(0, stored.size()) != stored)
        return stored;
    return all;
}

// "les lignes 32 à 45 (« ... »)" of a column: its lines with text that the
// form cannot hold, whether the wrapping kept them or not, and the start of
// the first of them.
QString linesLeftOut(const QStringList &lines, const QString &column)
{
    int first = 0, last = 0;
    for (int k = kPrintedLinesH; k < lines.size(); ++k)
        if (!lines.at(k).trimmed().isEmpty()) {
            if (first == 0)
                first = k + 1;
            last = k + 1;
        }
    if (first == 0)
        return QString();
    const QString which = first == last ? QStringLiteral("la ligne %1").arg(first)
                                        : QStringLiteral("les lignes %1 à %2").arg(first).arg(last);
    return QStringLiteral("- ") + column + QStringLiteral(" : ") + which + QStringLiteral(" (« ")
        + lines.at(first - 1).trimmed().left(40) + QStringLiteral(" »)\r\n");
}

// Tells the driver which lines of box H the form cannot hold. The surface
// measures in the verso printer font. True when printing goes on.
bool acceptLinesLeftOut(const DayModel &day, const PrintPositionTable &table, PrintSurface &surface)
{
    const MeasureMm measure = measureOn(surface);
    const VersoTexts &v = day.verso();
    const QStringList trains = linesWritten(day.trainLinesH(), v.txtNumTrainH, trainNumberLimit(measure), measure);
    const QStringList observations =
        linesWritten(day.obsLinesH(), v.txtObsMec, observationLimit(table.obsLineLength()), measure);
    const QString told = linesLeftOut(trains, QStringLiteral("N° DU TRAIN"))
                       + linesLeftOut(observations, QStringLiteral("OBSERVATIONS DU MECANICIEN"));
    if (told.isEmpty())
        return true;
    const QString text = QStringLiteral("LE CADRE H DU VERSO NE PEUT RECEVOIR QUE %1 LIGNES PAR COLONNE.\r\n"
                                        "CES LIGNES NE SERONT PAS IMPRIMEES :\r\n\r\n")
                             .arg(kPrintedLinesH)
                       + told + QStringLiteral("\r\nOK imprime le reste du verso, Annuler n'imprime rien.");
    return showMessage(QStringLiteral("ATTENTION : CADRE H TROP LONG !!"), text, MsgIcon::Exclamation,
                       MsgButtons::OkCancel, MsgResult::Ok)
        == MsgResult::Ok;
}

} // namespace

bool useVersoFont(PrinterQuestions &questions, PrintSurface &surface, Settings &settings)
{
    if (!fontComplete(settings.versoFont))
        ErreurPolice_Verso(questions, settings);
    if (!fontComplete(settings.versoFont))
        return false;
    surface.setFont(printerFont(settings.versoFont));
    return true;
}

bool txtNumTrainHA_Change(PrinterQuestions &questions, DayModel &day, Settings &settings, PrintSurface &printer)
{
    if (!printer.ready()) {
        warnNoPrinter(NoPrinterMoment::VersoWrapping, questions.printerList().status);
        return false;
    }
    if (!useVersoFont(questions, printer, settings))
        return false;
    const MeasureMm measure = measureOn(printer);
    day.setLinesH(wrapBoxH(day.verso().txtNumTrainH, trainNumberLimit(measure), measure), day.obsLinesH());
    return true;
}

bool txtObsMec_AChange(PrinterQuestions &questions, DayModel &day, Settings &settings, const PrintPositionTable &table,
                       PrintSurface &printer)
{
    if (!printer.ready() || !useVersoFont(questions, printer, settings))
        return false;
    const MeasureMm measure = measureOn(printer);
    day.setLinesH(day.trainLinesH(),
                  wrapBoxH(day.verso().txtObsMec, observationLimit(table.obsLineLength()), measure));
    return true;
}

void wrapBoxHOnPrinter(PrinterQuestions &questions, DayModel &day, Settings &settings, const PrintPositionTable &table)
{
    const OnePrinterAnswer oneWrapping(questions);
    std::unique_ptr<PrintSurface> printer = newPrintSurface(questions, settings);
    txtNumTrainHA_Change(questions, day, settings, *printer);
    txtObsMec_AChange(questions, day, settings, table, *printer);
}

void wrapObservationsOnPrinter(PrinterQuestions &questions, DayModel &day, Settings &settings,
                               const PrintPositionTable &table)
{
    const OnePrinterAnswer oneWrapping(questions);
    std::unique_ptr<PrintSurface> printer = newPrintSurface(questions, settings);
    txtObsMec_AChange(questions, day, settings, table, *printer);
}

VersoPrintOutcome printVerso(PrinterQuestions &questions, PrintSurface &surface, const DayModel &day,
                             Settings &settings, const PrintPositionTable &table)
{
    if (!surface.ready()) {
        warnNoPrinter(NoPrinterMoment::Printing, questions.printerList().status);
        return VersoPrintOutcome::NoPrinter;
    }
    // The font is settled before the page starts: missing settings are
    // completed once, so that nothing is ever printed twice.
    if (!useVersoFont(questions, surface, settings)) {
        reportPrintFailure(QStringLiteral("La police d'impression du verso est incomplète."));
        return VersoPrintOutcome::Failed;
    }
    if (!acceptLinesLeftOut(day, table, surface))
        return VersoPrintOutcome::Cancelled;
    if (!surface.begin()) {
        warnNoPrinter(NoPrinterMoment::Printing, questions.printerList().status);
        return VersoPrintOutcome::NoPrinter;
    }
    printPlan(surface, printerFont(settings.versoFont),
              planVerso(day.verso(), day.trainLinesH(), day.obsLinesH(), table));
    if (!surface.end()) {
        reportPrintFailure(refusalText(surface));
        return VersoPrintOutcome::Failed;
    }
    return VersoPrintOutcome::Printed;
}

VersoPrintOutcome SortieImpVerso(PrinterQuestions &questions, const DayModel &day, Settings &settings,
                                 const PrintPositionTable &table)
{
    const OnePrinterAnswer onePrint(questions);
    if (!confirmPrinterInUse(questions, settings))
        return VersoPrintOutcome::Cancelled;
    std::unique_ptr<PrintSurface> surface = newPrintSurface(questions, settings);
    return printVerso(questions, *surface, day, settings, table);
}

VersoPrintOutcome versoPrintCommand(PrinterQuestions &questions, DayModel &day, Settings &settings,
                                    const PrintPositionTable &table, const std::function<void(bool)> &busy)
{
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        != MsgResult::Ok)
        return VersoPrintOutcome::Cancelled;
    const OnePrinterAnswer onePrint(questions);
    if (!confirmPrinterInUse(questions, settings))
        return VersoPrintOutcome::Cancelled;
    if (busy)
        busy(true);
    std::unique_ptr<PrintSurface> surface = newPrintSurface(questions, settings);
    VersoPrintOutcome r = VersoPrintOutcome::NoPrinter;
    if (!surface->ready()) {
        // One warning: the lines stay as they were and nothing is printed.
        warnNoPrinter(NoPrinterMoment::Printing, questions.printerList().status);
    } else {
        // Changes typed since the last wrapping are printed.
        txtNumTrainHA_Change(questions, day, settings, *surface);
        txtObsMec_AChange(questions, day, settings, table, *surface);
        r = printVerso(questions, *surface, day, settings, table);
    }
    if (busy)
        busy(false);
    return r;
}

} // namespace vopal
