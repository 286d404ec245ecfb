/*
 * Keeps every call made on it in its public fields, counting begins and ends even when it refuses
 * them, and measures text in millimetres through the font metrics of a one-pixel image set to 1200
 * dots per inch.
 */
#include "recordingsurface.h"

#include <QFontMetricsF>
#include <QImage>

namespace vopal::test {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kDpi = 1200;

const QImage &measuringDevice()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is 47244.09 dots per metre, rounded to 47244.
        const int dotsPerMetre = qRound(kDpi / 0.0254);
        i.setDotsPerMeterX(dotsPerMetre);
        i.setDotsPerMeterY(dotsPerMetre);
        return i;
    }();
    return img;
}

} // namespace

bool RecordingSurface::begin()
{
    ++begins;
    return canBegin;
}

void RecordingSurface::drawText(double x, double y, const QString &text)
{
    texts.append(Text{x, y, text, font});
}

double RecordingSurface::textWidth(const QString &text) const
{
    QImage &dev = const_cast<QImage &>(measuringDevice());
    // The advance comes in device dots and is scaled to millimetres, so 1200 dots make 25.4 mm.
    return QFontMetricsF(font, &dev).horizontalAdvance(text) * kMmPerInch / kDpi;
}

double RecordingSurface::textHeight(const QString &) const
{
    QImage &dev = const_cast<QImage &>(measuringDevice());
    // The text is ignored: every string gets the font's line height, whatever its characters.
    return QFontMetricsF(font, &dev).height() * kMmPerInch / kDpi;
}

bool RecordingSurface::end()
{
    ++ends;
    return canEnd;
}

} // namespace vopal::test
