/*
 * Loads the conversion criteria from an ini file, rewrites them in one call, and applies them to
 * train numbers. Each row's four values are joined into one fixed-width record, and applyCriteria
 * later reads the fields back out of that record by offset. The record's layout must therefore
 * match the field offsets used when matching.
 */
#include "criteria.h"
#include "platform/ini.h"

#include <QList>

namespace vopal {

namespace {

// Pads with blanks but never cuts: a 9-character prefix stays 9 wide, so the record comes out at
// 19 characters instead of 17.
QString padTo(const QString &value, int width)
{
    return value.size() >= width ? value : value + QString(width - value.size(), u' ');
}

} // namespace

QString criteriaSection(int row)
{
    return QStringLiteral("Train ") + QString::number(row);
}

QString ConversionCriterion(const CriterionRow &row)
{
    return padTo(row.numeroTrain, kPrefixWidth) + padTo(row.categ, kCategWidth)
        + padTo(row.indCompo, kIndCompoWidth) + padTo(row.agentSeul, kAgentSeulWidth);
}

// Each of the 60 values takes a separate LectureINI call on the file.
std::array<CriterionRow, kCriteriaRows> readCriteriaRows(const QString &iniPath)
{
    std::array<CriterionRow, kCriteriaRows> rows;
    for (int i = 0; i < kCriteriaRows; ++i) {
        const QString section = criteriaSection(i);
        rows[i].numeroTrain = LectureINI(iniPath, section, kKeyNumeroTrain).text;
        rows[i].categ = LectureINI(iniPath, section, kKeyCateg).text;
        rows[i].indCompo = LectureINI(iniPath, section, kKeyIndCompo).text;
        rows[i].agentSeul = LectureINI(iniPath, section, kKeyAgentSeul).text;
    }
    return rows;
}

// Four writes per row, in the same section and key order as the reads, handed over as a single
// batch.
WriteResult writeCriteriaRows(const QString &iniPath, const std::array<CriterionRow, kCriteriaRows> &rows)
{
    QList<IniWrite> writes;
    writes.reserve(kCriteriaRows * 4);
    for (int i = 0; i < kCriteriaRows; ++i) {
        const QString section = criteriaSection(i);
        writes.append({section, kKeyNumeroTrain, rows[i].numeroTrain});
        writes.append({section, kKeyCateg, rows[i].categ});
        writes.append({section, kKeyIndCompo, rows[i].indCompo});
        writes.append({section, kKeyAgentSeul, rows[i].agentSeul});
    }
    return EcritureINIMany(iniPath, writes);
}

ConversionCriteria ChargeParaConvert(const QString &iniPath)
{
    const std::array<CriterionRow, kCriteriaRows> rows = readCriteriaRows(iniPath);
    ConversionCriteria criteria;
    for (int i = 0; i < kCriteriaRows; ++i)
        criteria[i] = ConversionCriterion(rows[i]);
    return criteria;
}

namespace {

// A field of a record without the blanks around it, read in place: every
// train of a conversion is compared with every row.
QStringView field(const QString &record, qsizetype from, qsizetype width)
{
    // mid clamps to the record, so a short record gives a short or empty view instead of failing;
    // only spaces are trimmed, not tabs.
    QStringView v = QStringView(record).mid(from, width);
    while (!v.isEmpty() && v.front() == u' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == u' ')
        v.chop(1);
    return v;
}

} // namespace

TrainCompletion applyCriteria(const ConversionCriteria &criteria, const QString &trainNumber)
{
    const QString *match = nullptr;
    // Nothing stops the loop at a match. With rows "12" then "123" and train "12345", both match
    // and the second row's values are returned.
    for (const QString &record : criteria) {
        if (record.size() != kCriterionLength)
            continue;
        const QStringView prefix = field(record, 0, kPrefixWidth);
        if (prefix.isEmpty() || !trainNumber.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        match = &record;
    }
    TrainCompletion c;
    if (match) {
        // The fields start at offsets 7, 10 and 15.
        c.categ = field(*match, kPrefixWidth, kCategWidth).toString();
        c.indCompo = field(*match, kPrefixWidth + kCategWidth, kIndCompoWidth).toString();
        c.agentSeul = field(*match, kPrefixWidth + kCategWidth + kIndCompoWidth, kAgentSeulWidth).toString();
    }
    return c;
}

} // namespace vopal
