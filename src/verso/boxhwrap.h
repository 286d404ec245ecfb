#pragma once
// Box H of the verso is printed as two columns of lines: the train numbers
// and the driver's observations. Each text is cut into its printed lines: a
// line ends where the driver started a new line, or, once it has grown wider
// than its column, at its last blank. Widths come from a measuring function
// (the printer's, in the verso printer font), so the cut follows paper.
#include <QString>
#include <QStringList>
#include <functional>

namespace vopal {

// Lines kept of one text (VersoLineArray: slots 1 to 42).
inline constexpr int kVersoLineSlots = 42;

// The printed width of a text in millimetres.
using MeasureMm = std::function<double(const QString &)>;

// The printed lines of a box-H text, line 1 first, at most 42 (or maxLines);
// the text after the last of them is dropped. A line is cut once a character
// arrives while the line built so far is already wider than limitMm: at the
// last blank before its last character (the line then loses its outer
// blanks), or, with no such blank, whole. A line the driver ended keeps its
// leading blanks and its CR. An empty text gives one line holding CR.
QStringList wrapBoxH(const QString &text, double limitMm, const MeasureMm &measure,
                     int maxLines = kVersoLineSlots);

// The width limit of the train numbers: the printed width of "888888".
double trainNumberLimit(const MeasureMm &measure);
// The width limit of the observations: the observation line length less 5 mm.
inline double observationLimit(double obsLineLength)
{
    return obsLineLength - 5;
}

} // namespace vopal
