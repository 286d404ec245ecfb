#pragma once
// What the tuning dialogs do to the print position table, apart from their
// windows: the tenths of a millimetre they show, the texts they store, the
// snapshot an "Annuler" puts back, the modes chosen by a dialog's caption,
// and the single-value rules.
#include "printing/positiontable.h"

#include <QString>
#include <optional>
#include <span>

namespace vopal {

// ------------------------------------------------------------ tenths of a mm

// A slider's place for a text: the number the text starts with (a point as
// decimal separator, a comma ends it), rounded half to even, held within
// [min, max] (a text far out of range never overflows).
int sliderValueOf(const QString &text, int min, int max);
// The slider's place for an entry in millimetres: its value times ten,
// rounded half to even, held within [min, max].
int sliderValueOfEntry(double mm, int min, int max);
// A number as the text boxes show it: a blank before a number that is not
// negative, "." as decimal separator, at most 15 significant digits, no
// trailing zeros (" 627", "-3", " 627.5").
QString tenthsText(double tenths);
// Tenths as the decimal text of an entry in millimetres: no blank, no zero
// before the point, no trailing zeros ("63.5", "60", ".5", "-.3", "0").
QString entryTextOfTenths(int tenths);

// ------------------------------------------------------------ snapshot

// Both texts of an entry exactly as they are, to be put back unchanged.
struct EntrySnapshot {
    int entry = 0;
    QString h;
    QString v;

    static EntrySnapshot take(const PrintPositionTable &table, int entry);
    void restore(PrintPositionTable &table) const;
};

// ------------------------------------------------------------ modes by caption

// A dialog that edits both values of one entry (general shifts, calibrations,
// centring offsets).
struct EntryMode {
    const char16_t *caption;
    int entry;
};
// The shift and calibration dialog's four modes.
std::span<const EntryMode> shiftModes();
// The mode of a caption; nullopt for a caption that is none of them.
std::optional<int> shiftEntryOf(const QString &caption);

inline const QString kShiftRectoTitle = QStringLiteral("REGLAGE GENERALE DE L'ENSEMBLE DES CADRES");
inline const QString kShiftVersoTitle = QStringLiteral("REGLAGE GENERALE DE L'ENSEMBLE DES CADRES VERSO");
inline const QString kCalibrationRectoTitle = QStringLiteral("CALIBRAGE ECRAN-IMPRIMANTE");
inline const QString kCalibrationVersoTitle = QStringLiteral("CALIBRAGE ECRAN-IMPRIMANTE VERSO");

// ------------------------------------------------------------ single values

struct SingleValueMode {
    const char16_t *caption;
    int entry;
    bool horizontal;        // the horizontal table (the observation line length)
};
std::span<const SingleValueMode> singleValueModes();
const SingleValueMode *singleValueModeOf(const QString &caption);

inline const QString kCharPitchTitle = QStringLiteral("REGLAGE PRECIS DE L'ESPACE ENTRE CARACTERES");
inline const QString kB2PitchTitle = QStringLiteral("REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES B2");
inline const QString kLinePitchTitle = QStringLiteral("REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES C");
inline const QString kVersoSpacingTitle = QStringLiteral("REGLAGE PRECIS DE L'ESPACE ENTRE LES LIGNES");
inline const QString kObsLengthTitle = QStringLiteral("LONGUEUR DU TEXTE OBSERVATION DU MECANICIEN");
inline const QString kObsLengthLabel = QStringLiteral(" NOUVELLE LONGUEUR DU TEXTE  MAXI 110 et MINI 20");

// The observation line length lies within these, both included.
inline constexpr double kObsLengthMin = 20;
inline constexpr double kObsLengthMax = 110;

// The stored text of the entry a single-value caption names (empty for none).
QString singleValueText(const PrintPositionTable &table, const QString &caption);

enum class SingleValueOutcome {
    Stored,     // stored; the dialog closes
    TooLong,    // line length above 110: stored all the same, the dialog stays
    TooShort,   // line length below 20 (or not a number): stored, the dialog stays
};
// Stores the typed text (commas become points, nothing else changes) into the
// entry the caption names, sets the observation line length from horizontal
// entry 90, and, in the line-length mode only, tests that length. A caption
// that names no entry stores nothing.
SingleValueOutcome storeSingleValue(PrintPositionTable &table, const QString &caption, const QString &typed);

} // namespace vopal
