#pragma once
// The saved train lines ("automatismes"): the file "Automatisme.ini" of the
// data folder, one section per train number, and the operations that the
// automatism window and the editors' save-line key share, so that both leave
// the same file shape:
//
//   [NombreTrain]
//   NombreTrain=<count>
//   [Train<n>]
//   NumeroTrain=<number as typed>
//   De=...            (37 value keys, always all of them, in a fixed order)
//   Km=...
//   Fin<n>=Fin<n>     (end marker)
//
// where n is the number without its outer blanks. Keys are read and written
// with the INI rules of the platform layer; listing and deleting work on the
// file's lines.
#include "core/daymodel.h"
#include "core/settings.h"
#include "platform/writeresult.h"
#include "platform/ini.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vopal {

inline constexpr int kAutomatismFields = 38;

// Index of each key in AutomatismValues, in file order.
enum AutomatismField : int {
    AF_NumeroTrain, AF_De, AF_A, AF_Via, AF_EvoDep, AF_MvDep, AF_HeureDep, AF_HeureArr,
    AF_MvArr, AF_EvoArr, AF_Gare, AF_HeureArr2, AF_Mv, AF_HeureDep2, AF_Gateg, AF_IndCompo,
    AF_AgSeul, AF_Nbveh, AF_Long, AF_Masse, AF_Coef, AF_Nat1, AF_Let1, AF_EnginTitu,
    AF_EmtTitu, AF_Nat2, AF_Let2, AF_EnginUm1, AF_EmtUm1, AF_De2Um1, AF_A2Um1, AF_Nat3,
    AF_Let3, AF_EnginUm2, AF_EmtUm2, AF_De2Um2, AF_A2Um2, AF_Km
};

// One automatism: the number as typed, then the 37 values, in key order.
using AutomatismValues = std::array<QString, kAutomatismFields>;

// The 38 key names in file order ("NumeroTrain", "De", ..., "Km").
const std::array<QString, kAutomatismFields> &automatismKeys();

// "Automatisme.ini" of the data folder. The functions of the file below take
// the data folder it is in.
QString automatismFile(const QString &dataFolder);

// The number without its leading and trailing blanks.
QString automatismNumber(const QString &typed);
// "Train" followed by that number: the section of the automatism.
QString automatismSection(const QString &typed);
// "Fin" followed by that number: the key (and value) of the end marker.
QString automatismEndKey(const QString &typed);

// Whether a train number can be filed as an automatism.
enum class TrainNumberCheck {
    Ok,
    Missing,     // empty, or only blanks (its section would be "Train" alone)
    BreaksFile,  // holds "[", "]", "=" or a line break, which would corrupt the file
};
TrainNumberCheck checkTrainNumber(const QString &typed);

// Shows why the number cannot be filed and returns false; returns true,
// showing nothing, when it can. `frame` names the frame in which the driver
// types the number (shown in the message of a missing number).
bool acceptTrainNumber(const QString &typed, const QString &frame);

struct AutomatismSave {
    WriteResult write;   // failed when the number was refused or the file not written
    bool isNew = false;  // the number had no automatism yet
    double count = 0;    // the stored count after the save
};

// Files the automatism under its number: the count (raised by one for a new
// number; an empty or non-numeric count counts as 0), every key, the end
// marker. Everything is written in one rewrite of the file: on failure the
// file is left as it was. A number that checkTrainNumber refuses writes nothing.
AutomatismSave saveAutomatism(const QString &dataFolder, const AutomatismValues &values);

// The automatism of train line `line` (0..5) of the day: its train number and
// boxes, each traction unit split into letter, number and EMT.
AutomatismValues automatismFromLine(const BoxValues &boxes, int line, const Options &options);

struct AutomatismDelete {
    WriteResult write;
    bool removed = false;  // a section was dropped
    double count = 0;      // the stored count afterwards
};

// Removes the lines from the section header of the number to its end marker
// (both compared exactly) and lowers the count by one when a section was
// dropped, in one rewrite of the file. Should the end marker be missing, the
// removal stops before the next section, so other automatisms are never lost.
AutomatismDelete deleteAutomatism(const QString &dataFolder, const QString &typed);

// The saved numbers in file order: the rest of every line that begins with
// "NumeroTrain=" (a missing file gives none).
QStringList automatismNumbers(const QString &dataFolder);

// The stored count (0 when missing or not a number).
double automatismCount(const QString &dataFolder);
// " 4 automatismes enregistrés" (a blank before a count that is not negative).
QString automatismCountCaption(double count);

// True when the file holds the header line "[Train<n>]" exactly.
bool automatismHasSection(const QString &dataFolder, const QString &typed);
// The same in the file's contents already read.
bool automatismHasSection(const IniDocument &store, const QString &typed);
// Every key of the automatism's section (a missing key reads as empty).
AutomatismValues readAutomatism(const QString &dataFolder, const QString &typed);
// The same from the file's contents already read.
AutomatismValues readAutomatism(const IniDocument &store, const QString &typed);

// The message shown when the file could not be written.
void showAutomatismWriteFailure(const WriteResult &result, bool deleting = false);

} // namespace vopal
