#pragma once
// The print position table: for every box of both sides of the bulletin the
// point in millimetres where its text is printed, with the shifts, pitches,
// calibrations and centring offsets. Entries are kept as texts ("62.7", ".5")
// and read as their leading number when used. The table is loaded on first
// use from "ParametresImp.txt" of the data folder, never at start-up.
#include "platform/writeresult.h"
#include <QByteArray>
#include <QObject>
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

// The table says when it changes, as the day model does: the views that show
// it (previews, the verso editor) connect to the table they show. A copy
// carries the entries only, never the receivers of the original.
class PrintPositionTable : public QObject {
    Q_OBJECT
public:
    PrintPositionTable() = default;
    PrintPositionTable(const PrintPositionTable &other)
        : QObject(), m_h(other.m_h), m_v(other.m_v), m_obsLineLength(other.m_obsLineLength)
    {
    }
    PrintPositionTable &operator=(const PrintPositionTable &other)
    {
        m_h = other.m_h;
        m_v = other.m_v;
        m_obsLineLength = other.m_obsLineLength;
        return *this;
    }

    // The text of an entry, as loaded or tuned.
    const QString &hText(int index) const { return m_h[index]; }
    const QString &vText(int index) const { return m_v[index]; }
    void setH(int index, const QString &text) { m_h[index] = text; }
    void setV(int index, const QString &text) { m_v[index] = text; }
    const ParamTable &horizontal() const { return m_h; }
    const ParamTable &vertical() const { return m_v; }

    // The number an entry reads as: its leading number, an empty or
    // non-numeric entry reads as 0.
    double h(int index) const;
    double v(int index) const;

    // The table counts as loaded once horizontal entry 1 is not empty.
    bool loaded() const { return !m_h[1].isEmpty(); }

    // Length in mm of one printed line of the driver's observations (the
    // verso editor and the box-H wrapping read it; set from H entry 90).
    double obsLineLength() const { return m_obsLineLength; }
    void setObsLineLength(double mm) { m_obsLineLength = mm; }

    // Every entry empty: the state at program start.
    void clear() { *this = PrintPositionTable(); }

    // The 203 lines of the file for this table (entries trimmed).
    QStringList fileLines() const;
    // Stores the lines of a table file in the entries in file order, unchanged,
    // as far as they go; lines after the 203rd are not read. Returns whether
    // all 203 were there.
    bool storeFileLines(const QStringList &lines);

    // Whether the driver was told this run that the table file was damaged:
    // he is told once. Never copied with the entries.
    bool damageTold() const { return m_damageTold; }
    void setDamageTold() { m_damageTold = true; }

    bool operator==(const PrintPositionTable &other) const
    {
        return m_h == other.m_h && m_v == other.m_v && m_obsLineLength == other.m_obsLineLength;
    }

signals:
    // Some positions changed in memory (the tuning windows say so after each
    // change they make).
    void positionsChanged();
    // The observation line length changed: the verso's observation box and
    // its wrapped lines follow it.
    void obsLineLengthChanged();
    // The built-in verso positions were installed, the observation line
    // length with them: the verso editor sizes its observation field from it.
    void versoDefaultsInstalled();

private:
    ParamTable m_h;                 // mm from the left of the printable area
    ParamTable m_v;                 // mm from the top of the printable area
    double m_obsLineLength = 0;
    bool m_damageTold = false;
};


// The bytes of a table file read into the table (Windows-1252, any line end),
// as storeFileLines does. Returns whether the file had its 203 lines.
bool parseParamFile(const QByteArray &bytes, PrintPositionTable &table);

// Whether the lines of a file are a position table in the program's own form:
// 203 lines (only empty lines after them), each one number of millimetres
// written as the table writes it ("62.7", "-4", ".5"; "." as the decimal
// point, blanks around it allowed). Entry 92 of either table, which has no
// default, may be empty; no other line may.
bool isPositionTableFile(const QStringList &lines);

// Why the lines are not such a table, in words for the driver ("le fichier
// a 12 lignes au lieu de 203", "ligne 121 : « douze » n'est pas un nombre de
// millimètres"); empty when they are one.
QString positionTableDefect(const QStringList &lines);

// The table's file lies in the data folder each function below is given.

// Load rule: every user of the table calls this before reading it.
void ensureParamsLoaded(PrintPositionTable &table, const QString &dataFolder);

// "ParametresImp.txt" of the data folder, and the copy kept beside it when a
// damaged file is replaced by the defaults.
QString paramFilePath(const QString &dataFolder);
QString paramBackupPath(const QString &dataFolder);
// The copy of the table in use that an import keeps beside the file it
// replaces: "ParametresImpAvantImport.txt".
QString paramImportBackupPath(const QString &dataFolder);

enum class LoadOutcome {
    Loaded,             // the file's 203 lines read
    Defaults,           // the file was missing or empty: defaults installed and written
    DamagedReplaced,    // the file was damaged: kept aside, defaults installed and written
    DefaultsNotWritten  // defaults installed in memory only: the file could not be
                        // written, or a damaged file could not be kept aside first
};

// Loads the table from its file, when the file is a whole table
// (isPositionTableFile). A file that is missing or empty gives the recto and
// verso defaults, written to the file without a word. Any other file (short,
// long, unreadable, a line that is not a number) is damaged: it is kept as
// "ParametresImp.bak", the defaults replace it, and the driver is told, once
// in the run.
LoadOutcome ChargeParaImp(PrintPositionTable &table, const QString &dataFolder);

// Writes the whole table to its file in one step (the old file stays intact
// when the write fails).
WriteResult SauveParametresImp(const PrintPositionTable &table, const QString &dataFolder);

// Save followed by a reload, as the tuning and centring dialogs do. A failed
// save is reported to the driver and is not followed by the reload, so the
// tuning in memory is kept. Returns whether the table was saved.
bool saveAndReloadParams(PrintPositionTable &table, const QString &dataFolder);

// The built-in recto positions (entries 0 to 73 and 95).
void DefautParaImp(PrintPositionTable &table);
// The built-in verso positions; also sets the observation line length and
// says so (versoDefaultsInstalled).
void DefautParaImpVerso(PrintPositionTable &table);


} // namespace vopal
