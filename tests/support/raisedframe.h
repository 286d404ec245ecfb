#pragma once
// Reads back the raised frame a borderless dialog draws round itself: five
// pixels of shadow (bottom, right) and highlight (top, left) just inside its
// edge, then a black line, each line stopping one pixel short of its end
// point. Returns what is wrong, one entry per pixel checked ("" when none).
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QStringList>
#include <QWidget>

namespace vopal::test {

inline QStringList raisedFrameFaults(QWidget &w)
{
    const QImage img = w.grab().toImage();
    const int W = img.width();
    const int H = img.height();
    const QRgb shadow = w.palette().color(QPalette::Dark).rgb();
    const QRgb light = w.palette().color(QPalette::Light).rgb();
    const QRgb black = QColor(Qt::black).rgb();
    const QRgb background = img.pixel(0, 0);
    struct Expected {
        const char *what;
        QPoint at;
        QRgb colour;
    };
    const Expected expected[] = {
        // The outermost pixels are the window's own.
        {"right edge, beside the bottom line's end", {W - 1, H - 2}, background},
        {"right edge, beside the top line's end", {W - 1, 1}, background},
        {"bottom edge, below the right line's end", {W - 2, H - 1}, background},
        {"bottom edge, below the left line's end", {1, H - 1}, background},
        // The outer lines and their ends.
        {"outer bottom line, its last pixel", {W - 2, H - 2}, shadow},
        {"outer bottom line, its first pixel (the left line stops above it)", {1, H - 2}, shadow},
        {"outer right line over the top line", {W - 2, 1}, shadow},
        {"outer top and left lines' corner", {1, 1}, light},
        {"outer top line", {W / 2, 1}, light},
        {"outer left line", {1, 10}, light},
        {"outer bottom line", {W / 2, H - 2}, shadow},
        {"outer right line", {W - 2, 10}, shadow},
        // The black line inside, and where it stops.
        {"black top-left corner", {6, 6}, black},
        {"black top-right corner", {W - 7, 6}, black},
        {"black bottom-left corner", {6, H - 7}, black},
        {"black bottom-right corner", {W - 7, H - 7}, black},
        {"beside the black bottom line's end: the fifth shadow line", {W - 6, H - 7}, shadow},
        {"below the black left line's end: the fifth shadow line", {6, H - 6}, shadow},
    };
    QStringList faults;
    for (const Expected &e : expected) {
        const QRgb seen = img.pixel(e.at);
        if (seen != e.colour)
            faults << QStringLiteral("%1 at (%2, %3) of %4 x %5: #%6, expected #%7")
                          .arg(QString::fromUtf8(e.what))
                          .arg(e.at.x())
                          .arg(e.at.y())
                          .arg(W)
                          .arg(H)
                          .arg(seen & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                          .arg(e.colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    }
    return faults;
}

} // namespace vopal::test
