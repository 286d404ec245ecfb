/*
 * Converts between the print position table's values and the dialogs' slider tenths. It also
 * snapshots one entry so that a dialog can put it back, and maps dialog captions to the parameter
 * entries they edit. Modes are found by exact comparison with the captions in the constant tables
 * here, so a caption off by one blank matches no mode. storeSingleValue writes the typed value,
 * recomputes the observation line length, and checks only that length against its limits.
 */
#include "tuning.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace vopal {

int sliderValueOf(const QString &text, int min, int max)
{
    return std::clamp(wholeNumber(leadingNumber(text)), min, max);
}

int sliderValueOfEntry(double mm, int min, int max)
{
    // Sliders count tenths of a millimetre: 1.2 mm gives 12, which is made whole and then clamped
    // to the slider's range.
    return std::clamp(wholeNumber(mm * 10), min, max);
}

QString tenthsText(double tenths)
{
    return formatNumberSigned(tenths);
}

QString entryTextOfTenths(int tenths)
{
    // Dividing by 10.0 keeps the fraction: 12 tenths give 1.2, where integer division would give
    // 1.
    return formatNumber(tenths / 10.0);
}

EntrySnapshot EntrySnapshot::take(const PrintPositionTable &table, int entry)
{
    // The texts are kept, not numbers, so restore writes back exactly what the table held.
    return EntrySnapshot{entry, table.hText(entry), table.vText(entry)};
}

void EntrySnapshot::restore(PrintPositionTable &table) const
{
    table.setH(entry, h);
    table.setV(entry, v);
}

namespace {

const EntryMode kShiftModes[] = {
    {u"REGLAGE GENERALE DE L'ENSEMBLE DES CADRES", kParamRectoShift},
    {u"REGLAGE GENERALE DE L'ENSEMBLE DES CADRES VERSO", kParamVersoShift},
    {u"CALIBRAGE ECRAN-IMPRIMANTE", kParamRectoCalibration},
    {u"CALIBRAGE ECRAN-IMPRIMANTE VERSO", kParamVersoCalibration},
};

const SingleValueMode kSingleValueModes[] = {
    {u"REGLAGE PRECIS DE L'ESPACE ENTRE CARACTERES", kParamCharPitch, false},
    {u"REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES B2", kParamB2RowPitch, false},
    {u"REGLAGE PRECIS DE L'ESPACE EN HAUTEUR DES CADRES C", kParamLinePitch, false},
    {u"REGLAGE PRECIS DE L'ESPACE ENTRE LES LIGNES", kParamVersoSpacing, false},
    {u"LONGUEUR DU TEXTE OBSERVATION DU MECANICIEN", kParamVersoSpacing, true},
};

// A line length typed as a plain number (sign, digits, one point), blanks
// around it allowed.
bool plainNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        // isDigit alone also accepts digits of other scripts; the code-point test keeps ASCII
        // digits only. For example, -.5 passes, while 1.2.3, 1e3, and a lone + or . fail.
        if (t[i].isDigit() && t[i].unicode() < 128)
            digits = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

} // namespace

std::span<const EntryMode> shiftModes()
{
    return kShiftModes;
}

std::optional<int> shiftEntryOf(const QString &caption)
{
    for (const EntryMode &m : kShiftModes)
        if (caption == QStringView(m.caption))
            return m.entry;
    return std::nullopt;
}

std::span<const SingleValueMode> singleValueModes()
{
    return kSingleValueModes;
}

const SingleValueMode *singleValueModeOf(const QString &caption)
{
    for (const SingleValueMode &m : kSingleValueModes)
        if (caption == QStringView(m.caption))
            return &m;
    return nullptr;
}

QString singleValueText(const PrintPositionTable &table, const QString &caption)
{
    const SingleValueMode *m = singleValueModeOf(caption);
    if (!m)
        return QString();
    // Both verso modes share kParamVersoSpacing. The line-length caption reads its horizontal
    // text, and the line-spacing caption reads its vertical text.
    return m->horizontal ? table.hText(m->entry) : table.vText(m->entry);
}

SingleValueOutcome storeSingleValue(PrintPositionTable &table, const QString &caption, const QString &typed)
{
    QString value = typed;
    // A decimal comma is taken as a point, so 12,5 is stored as 12.5.
    value.replace(u',', u'.');
    const SingleValueMode *m = singleValueModeOf(caption);
    if (m) {
        if (m->horizontal)
            table.setH(m->entry, value);
        else
            table.setV(m->entry, value);
    }
    // The length is recomputed after every store, even for an unknown caption that stored nothing.
    table.setObsLineLength(table.h(kParamVersoSpacing));
    // Only the line length has limits: a table that already holds a length
    // out of them (an imported file can) never keeps a spacing dialog open.
    if (!m || !m->horizontal)
        return SingleValueOutcome::Stored;
    // The value stays in the table even when TooLong or TooShort is returned. A length above the
    // maximum gives TooLong. A length below the minimum, or a text that is not plain, such as
    // 12abc, gives TooShort.
    const double length = table.obsLineLength();
    if (length > kObsLengthMax)
        return SingleValueOutcome::TooLong;
    if (length < kObsLengthMin || !plainNumber(value))
        return SingleValueOutcome::TooShort;
    return SingleValueOutcome::Stored;
}

} // namespace vopal
