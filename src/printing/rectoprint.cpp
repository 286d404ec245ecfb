/*
 * Prints the recto of the current day. It checks the surface, settles the printer font, draws the
 * placement plan built from the shared box values, day date and option settings, and ends the
 * page. SortieImpimante gets its surface from the factory set by setPrintSurfaceFactory, or makes
 * a PrinterSurface when none is set. Imprimer_Command asks for confirmation and marks the active
 * editor busy around the print.
 */
#include "rectoprint.h"
#include "positiontable.h"
#include "printerfont.h"
#include "rectoplan.h"
#include "core/editorhost.h"
#include "core/shared.h"
#include "platform/dialogs.h"

namespace vopal {

namespace {

std::function<std::unique_ptr<PrintSurface>()> &surfaceFactory()
{
    // Empty until setPrintSurfaceFactory is given a function.
    static std::function<std::unique_ptr<PrintSurface>()> f;
    return f;
}

} // namespace

void showNoPrinterMessage()
{
    showMessage(QStringLiteral("Attention n'y a acune imprimante installée!!"),
                QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                               "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                               "Vopal ne peut donc pas imprimer vos bulletins."),
                MsgIcon::Exclamation);
}

RectoOptions rectoOptionsOfSettings()
{
    RectoOptions o;
    o.pasImpB1 = g_OptPasImpB1;
    o.pasImpB2 = g_OptPasImpB2;
    o.enaut = g_OptEnaut;
    o.lettreAutom = g_OptLettreAutom;
    o.emtaut = g_OptEmtaut;
    return o;
}

PrintOutcome printRecto(PrintSurface &surface)
{
    // Nothing is drawn without a ready surface; the same message is shown when begin() fails.
    if (!surface.ready()) {
        showNoPrinterMessage();
        return PrintOutcome::NoPrinter;
    }
    // The font is settled before the page starts: missing settings are
    // completed once, so that nothing is ever printed twice.
    if (!rectoFontComplete())
        ErreurPolice_Recto();
    // A font still incomplete after the repair stops the print before any page is begun.
    if (!rectoFontComplete())
        return PrintOutcome::Failed;

    if (!surface.begin()) {
        showNoPrinterMessage();
        return PrintOutcome::NoPrinter;
    }
    surface.setFont(rectoPrinterFont());
    const QList<PlannedText> plan =
        planRecto(g_BoxValues, g_DayDate, rectoOptionsOfSettings(), printTable());
    for (const PlannedText &t : plan)
        surface.drawText(t.x, t.y, t.text);
    // A failed end() gives Failed without a message here; the surface's refusal() holds its
    // reason.
    return surface.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome SortieImpimante()
{
    std::unique_ptr<PrintSurface> surface =
        surfaceFactory() ? surfaceFactory()() : std::make_unique<PrinterSurface>();
    return printRecto(*surface);
}

bool Imprimer_Command()
{
    ensureParamsLoaded(printTable());
    // Anything but OK returns false without printing.
    if (showMessage(applicationTitle(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons::OkCancel,
                    MsgResult::Ok)
        != MsgResult::Ok)
        return false;
    EditorHost *editor = activeEditor();
    if (editor)
        editor->setBusy(true);
    // The outcome is dropped: true only means the user confirmed.
    SortieImpimante();
    if (editor)
        editor->setBusy(false);
    return true;
}

void setPrintSurfaceFactory(std::function<std::unique_ptr<PrintSurface>()> factory)
{
    // An empty function makes SortieImpimante fall back to PrinterSurface.
    surfaceFactory() = std::move(factory);
}

} // namespace vopal
