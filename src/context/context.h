#pragma once
// What the program keeps for the whole run, in one place: the day being
// edited, the settings, the state of the day files, the questions about the
// printers, the print position table, the editors other windows call back and
// the previews. The program makes one at start and hands it to its windows;
// the commands take the parts they work on. Tests make their own.
#include "core/daycommands.h"
#include "core/daymodel.h"
#include "core/settings.h"
#include "core/singlewindows.h"
#include "core/ui/editorviews.h"
#include "core/ui/previewstate.h"
#include "platform/runlock.h"
#include "platform/ui/printerlist.h"
#include "printing/positiontable.h"

#include <memory>

namespace vopal {

struct AppContext {
    // The run's hold on its data folder (taken at the start, let go last).
    std::unique_ptr<DataFolderLock> dataFolderLock;
    // What the run asks the print system about its printers; its end waits
    // for a question still under way.
    PrinterQuestions printerQuestions;
    DayModel day;
    Settings settings;
    // The screen the windows are sized for.
    ScreenState screen;
    DayFiles files;
    PrintPositionTable table;
    // After what the editors show, so that a verso editor it destroys goes
    // while its day and table are there.
    EditorViews editors;
    // The previews show the day with the table: they go before them.
    PreviewState previews;
    // The run's single windows; they go first, while what they show is there.
    SingleWindows windows;
};

} // namespace vopal
