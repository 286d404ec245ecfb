#include "demarrage.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/startcleaning.h"
#include "core/ui/identitydialog.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/printerlist.h"
#include "printing/printerwarnings.h"
#include "printing/ui/printerfont.h"

namespace vopal {

namespace {

bool endsWithSep(const QString &s)
{
    return s.endsWith(sep());
}

} // namespace

void Demarr_age(PrinterQuestions &questions, Settings &s, DayModel &day, QWidget *dialogParent)
{
    // The print system is asked once for the whole start, within its bound.
    const OnePrinterAnswer oneStart(questions);
    // A default printer is expected; without one the start goes on.
    if (!printerInstalled(questions))
        warnNoPrinter(NoPrinterMoment::StartUp, questions.printerList().status);
    day.setDate(QDate::currentDate());
    // When it cannot be written the start goes on, untold: the folder the
    // run works in does not come from the file (below).
    static_cast<void>(s.configWrite(Setting::ProgramFolder, s.baseFolder()));
    s.loadCartoucheCondition();
    // The printer fonts, repaired from the printer where a setting is missing.
    s.loadFont(FontSide::Recto);
    ErreurPolice_Recto(questions, s);
    s.loadFont(FontSide::Verso);
    ErreurPolice_Verso(questions, s);
    // The very first start asks for the identity block.
    if (s.cartoucheCondition == 0)
        showIdentityDialog(day, s, true, dialogParent);
    const std::array<QString, 5> identity = s.identity();
    for (int i = 0; i < 5; ++i)
        day.setBox(1 + i, identity[size_t(i)]);
    // The application folder stays the one whose data folder this run took
    // at its start, before anything of it was read: the value read back
    // differs only where the file could not be written above, and then names
    // the folder of the installation the file was copied from, whose data
    // another run may hold.
    s.hdGenerique = s.configText(Setting::GenericFolder);
    if (!endsWithSep(s.hdGenerique))
        s.hdGenerique += sep();
    s.hdArchive = s.configText(Setting::ArchiveFolder);
    // Folders gone from the disk leave the roster-folder list.
    VerificationDosDem(s);
    // Only now does a missing folder become the default root.
    if (s.hdGenerique.isEmpty() || s.hdGenerique == sep())
        s.hdGenerique = defaultRoot();
    if (s.hdArchive.isEmpty() || s.hdArchive == sep())
        s.hdArchive = defaultRoot();
    // A run killed while it wrote left its temporary files beside the files
    // it writes: they go at the next start. What a live run (another
    // installation sharing a folder) is writing stays.
    removeLeftoversAtStart(s);
    s.loadOptions();
    s.chooseEngineListFile();
}

} // namespace vopal
