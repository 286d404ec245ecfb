#pragma once
// What the program keeps for the whole run, in one place: the day being
// edited, the settings, the state of the day files and the print position
// table. The program makes one at start and hands it to its windows; the
// commands take the parts they work on. Tests make their own.
#include "core/daycommands.h"
#include "core/daymodel.h"
#include "core/settings.h"
#include "printing/positiontable.h"

namespace vopal {

struct AppContext {
    DayModel day;
    Settings settings;
    DayFiles files;
    PrintPositionTable table;
};

} // namespace vopal
