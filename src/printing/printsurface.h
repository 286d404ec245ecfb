#pragma once
// Where printing draws: one A4 landscape page addressed in millimetres from
// the top-left corner of the printable area, text placed by its top-left
// corner. The printer and the PDF file share one implementation (ui/); tests
// record.
#include <QFont>
#include <QString>

namespace vopal {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    // Whether the device can be used at all (a printer is installed).
    virtual bool ready() const = 0;
    // Starts the document: one A4 page in landscape. False when it cannot start.
    virtual bool begin() = 0;
    virtual void setFont(const QFont &font) = 0;
    // Draws the text with its top-left corner at (x, y) millimetres.
    virtual void drawText(double x, double y, const QString &text) = 0;
    // Width and height (the height of a line) of a text in the current font, mm.
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight(const QString &text) const = 0;
    // Ends the document: the page goes out. False when that failed, also
    // when the print system refused the page it was handed.
    virtual bool end() = 0;
    // Why the last end() failed, in the print system's words where it gave
    // any (in French); empty when it said nothing.
    virtual QString refusal() const { return QString(); }
};

// Draws a placement plan (recto or verso) in the font: every text at its
// place. The page has begun; ending it, and telling a refusal, is the
// caller's.
template <typename Plan>
void printPlan(PrintSurface &surface, const QFont &font, const Plan &plan)
{
    surface.setFont(font);
    for (const auto &t : plan)
        surface.drawText(t.x, t.y, t.text);
}

} // namespace vopal
