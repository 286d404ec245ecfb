/*
 * Puts the shared run state back to its start values, and reads the calendar option from the
 * shared copy of the settings.
 */
#include "shared.h"
#include "platform/numbers.h"

namespace vopal {

void resetShared()
{
    g_BoxValues = BoxValues();
    g_DayDate = QDate();
    g_Verso.clear();
    g_TrainLinesH.clear();
    g_ObsLinesH.clear();
    g_Mention.clear();
    // 58 is the start value given in the header, not 0, and the two must agree.
    g_CurrentBoxNumber = 58;
    g_TabMode = 0;
    g_KeyCode = 0;
    g_LineBuffer = {};
    g_NewStation.clear();
    g_NewEngine.clear();
    g_SavedRoulement.clear();
    g_SavedJournee.clear();
    g_ListFile.clear();
    g_EnginListFile.clear();
    g_LoadError = 0;
    g_FolderText.clear();
    g_DayFilePath.clear();
    g_ArchiveDatePart.clear();
    g_BaseFolder.clear();
    g_Hdgenerique.clear();
    g_HdArchive.clear();
    g_CartoucheCondition = 0;
    // Every global of the header has to be listed here by hand; one left out keeps its value
    // across a reset.
    g_OptEnaug = g_OptEneng = g_OptEnaut = g_OptPasImpB1 = g_OptPasImpB2 = 0;
    g_OptNbvhe = 0;
    g_OptEmtaut.clear();
    g_OptIndCompo.clear();
    g_OptLettreAutom.clear();
    g_OptCalendrier.clear();
    g_OptPrefixTrain.clear();
    g_PoliceFontName.clear();
    g_PoliceFontSize = 0;
    g_PoliceFontBold.clear();
    g_PoliceFontItalic.clear();
    g_PoliceFontNameVerso.clear();
    g_PoliceFontSizeVerso = 0;
    g_PoliceFontBoldVerso.clear();
    g_PoliceFontItalicVerso.clear();
    g_ScreenWidthPx = g_ScreenHeightPx = g_ScreenDpi = 0;
    g_Echelle = false;
    g_PreviewOpen = false;
}

bool calendarOptionOn()
{
    const QString t = g_OptCalendrier.trimmed();
    // The same rule as Options::calendarOn, applied to the global copy, so the two must change
    // together.
    return !t.isEmpty() && valNumber(t) == 1 && (t[0].isDigit() || t[0] == u'+' || t[0] == u'.');
}

} // namespace vopal
