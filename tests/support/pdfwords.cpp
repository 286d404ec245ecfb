/*
 * Reads a PDF's words and their boxes by running pdftotext -bbox and matching its HTML-like output
 * with regular expressions. The page size comes from the first page element only, and words are
 * collected in output order. All values are turned from points into millimetres. On any failure ok
 * stays false and error says why.
 */
#include "pdfwords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vopal::test {

namespace {
// One point is 1/72 inch, so e.g. an A4 width of 595.28 pt gives 210 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QString unescape(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // &amp; is replaced last, so "&amp;lt;" becomes the literal "&lt;" rather than "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}
} // namespace

PdfText readPdfWords(const QString &pdfFile)
{
    PdfText out;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        out.error = QStringLiteral("pdftotext is not installed");
        return out;
    }
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = QStringLiteral("pdftotext failed on %1: %2").arg(pdfFile, QString::fromLocal8Bit(p.readAllStandardError()));
        return out;
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch pm = page.match(html);
    if (!pm.hasMatch()) {
        out.error = QStringLiteral("no page in ") + pdfFile;
        return out;
    }
    out.pageSize = QSizeF(pm.captured(1).toDouble() * kMmPerPoint, pm.captured(2).toDouble() * kMmPerPoint);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // A word with markup inside it would not match [^<]* and would be left out.
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.words.append(PdfWord{unescape(m.captured(5)),
                                 m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint,
                                 m.captured(3).toDouble() * kMmPerPoint, m.captured(4).toDouble() * kMmPerPoint});
    }
    out.ok = true;
    return out;
}

} // namespace vopal::test
