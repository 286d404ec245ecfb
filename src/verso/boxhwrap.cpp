#include "boxhwrap.h"
#include "platform/text.h"

namespace vopal {

QStringList wrapBoxH(const QString &text, double limitMm, const MeasureMm &measure, int maxLines)
{
    QStringList lines;
    const QString t = text + kCrLf;
    QString b;   // the line being built
    for (const QChar c : t) {
        if (c == u'\n') {
            if (lines.size() >= maxLines)
                break;
            lines << b;
            b.clear();
            continue;
        }
        // The line is measured before the character joins it; equal is not wider.
        if (measure(b) > limitMm) {
            if (lines.size() >= maxLines)
                break;
            // A column narrower than two characters: nothing sensible can be
            // cut, the lines so far stay.
            if (b.size() < 2)
                break;
            // The last blank before the last character.
            qsizetype p = -1;
            for (qsizetype k = b.size() - 2; k >= 0; --k)
                if (b.at(k) == u' ') {
                    p = k;
                    break;
                }
            if (p >= 0) {
                lines << trimBlanks(b.left(p));
                b = b.mid(p + 1) + c;
                continue;
            }
            lines << trimBlanks(b);
            b.clear();
        }
        b += c;
    }
    return lines;
}

double trainNumberLimit(const MeasureMm &measure)
{
    return measure(QStringLiteral("888888"));
}

} // namespace vopal
