#pragma once
// The print position table: for every box of both sides of the bulletin the
// point in millimetres where its text is printed, with the shifts, pitches,
// calibrations and centring offsets. Entries are kept as texts ("62.7", ".5")
// and read as their leading number when used. The table is loaded on first
// use from "ParametresImp.txt" of the data folder, never at start-up.
#include "platform/atomicfile.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vopal {

inline constexpr int kParamCount = 103;
inline constexpr int kParamFileLines = 203;

// Meaning of some indices (the other ones are the boxes of both sides).
enum ParamIndex : int {
    kParamRectoShift = 0,       // general shift of the recto
    kParamCharPitch = 53,       // vertical table: mm from one comb square to the next
    kParamB2RowPitch = 54,      // vertical table: mm from one block-B2 row to the next
    kParamLinePitch = 55,       // vertical table: mm from one train line to the next
    kParamVersoSpacing = 90,    // V: verso line spacing; H: observation line length
    kParamRectoCalibration = 92,
    kParamVersoCalibration = 93,
    kParamVersoShift = 94,
    kParamRectoCentring = 95,
    kParamVersoCentring = 96,
};

using ParamTable = std::array<QString, kParamCount>;

inline ParamTable g_ParamH;            // horizontal, mm from the left of the printable area
inline ParamTable g_ParamV;            // vertical, mm from the top of the printable area
inline double g_ObsLineLength = 0;     // observation line length of the verso (H entry 90)

// The number an entry reads as (an empty or non-numeric entry reads as 0).
double paramH(int index);
double paramV(int index);

// The table counts as loaded once horizontal entry 1 is not empty.
bool paramsLoaded();

// Load rule: every user of the table calls this before reading it.
void ensureParamsLoaded();

// "ParametresImp.txt" of the data folder, and the copy kept beside it when a
// damaged file is replaced by the defaults.
QString paramFilePath();
QString paramBackupPath();

enum class LoadOutcome {
    Loaded,             // 203 lines read from the file
    Defaults,           // the file was missing or short: defaults installed and written
    DefaultsNotWritten  // defaults installed in memory only: the file could not be
                        // written, or a damaged file could not be kept aside first
};

// Loads the table from its file. A file that is missing, unreadable or shorter
// than 203 lines gives the recto and verso defaults, written back to the file;
// a short or unreadable file is first kept as "ParametresImp.bak". No message.
LoadOutcome ChargeParaImp();

// Writes the whole table to its file in one step (the old file stays intact
// when the write fails).
WriteResult SauveParametresImp();

// Save followed by a reload, as the tuning and centring dialogs do. A failed
// save is reported to the driver and is not followed by the reload, so the
// tuning in memory is kept. Returns whether the table was saved.
bool saveAndReloadParams();

// The built-in recto positions (entries 0 to 73 and 95).
void DefautParaImp();
// The built-in verso positions; also sets g_ObsLineLength and tells the
// listener below (the verso editor sizes its observation field from it).
void DefautParaImpVerso();
void setVersoDefaultsListener(std::function<void()> listener);

// The 203 lines of the file for the table in memory (entries trimmed).
QStringList paramFileLines();

// Empties every entry (the state at program start; for tests).
void resetPrintTable();

} // namespace vopal
