#pragma once
// The train-prefix criteria of the roster conversion, kept in "ParaConvert.ini"
// of the data folder: up to 15 rows "when the train number begins with this
// prefix, write this category, composition index and single-driver code".
#include "platform/writeresult.h"
#include <QString>
#include <array>

namespace vopal {

inline constexpr int kCriteriaRows = 15;

inline const QString kParaConvertIni = QStringLiteral("ParaConvert.ini");
inline const QString kKeyNumeroTrain = QStringLiteral("NumeroTrain");
inline const QString kKeyCateg = QStringLiteral("Categ");
inline const QString kKeyIndCompo = QStringLiteral("IndCompo");
inline const QString kKeyAgentSeul = QStringLiteral("AgentSeul");

// Widths of the four fields of a row (and typing limits of their boxes).
inline constexpr int kPrefixWidth = 7;
inline constexpr int kCategWidth = 3;
inline constexpr int kIndCompoWidth = 5;
inline constexpr int kAgentSeulWidth = 2;
inline constexpr int kCriterionLength = kPrefixWidth + kCategWidth + kIndCompoWidth + kAgentSeulWidth;

// The four values of one row, as the file holds them.
struct CriterionRow {
    QString numeroTrain;
    QString categ;
    QString indCompo;
    QString agentSeul;
};

// One text per row (ConversionCriterion): the four values each padded with
// blanks to its width, never cut. A value longer than its width makes the
// text longer than 17 characters, and such a row is never applied.
using ConversionCriteria = std::array<QString, kCriteriaRows>;

// "Train 0" ... "Train 14": the section of row i (one blank before the number).
QString criteriaSection(int row);

// The record of one row.
QString ConversionCriterion(const CriterionRow &row);

// Reads the 60 values of the file (a missing file or key reads as empty).
std::array<CriterionRow, kCriteriaRows> readCriteriaRows(const QString &iniPath);

// Writes the 60 values in one rewrite of the file: either all are written or
// the file stays as it was.
WriteResult writeCriteriaRows(const QString &iniPath, const std::array<CriterionRow, kCriteriaRows> &rows);

// Reads the file and builds the 15 records.
ConversionCriteria ChargeParaConvert(const QString &iniPath);

// What the criteria give a train: category, composition index, single driver.
struct TrainCompletion {
    QString categ;
    QString indCompo;
    QString agentSeul;
};

// Applies the rows in order 0 to 14: a record of exactly 17 characters whose
// trimmed prefix is not empty and begins the train number (letters compared
// without regard to case) sets all three values, empty ones included; a later
// matching row overwrites an earlier one. No match leaves them empty.
TrainCompletion applyCriteria(const ConversionCriteria &criteria, const QString &trainNumber);

} // namespace vopal
