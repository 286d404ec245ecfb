#pragma once
// The recto preview renderer: the recto of the day drawn over a picture of
// the paper form, each text at its tuned print position, moved by the recto
// screen-printer calibration and the recto general shift and pulled into the
// picture's boxes by the preview's correction. One renderer serves both
// preview windows; what differs is data (RectoPreviewLayout).
//
// Two steps: prepare (in preview/ui: the printer font completed, the table
// loaded) and paint (here: pure, draws and changes nothing).
#include "core/daymodel.h"
#include "core/settings.h"
#include "core/layoutchoice.h"
#include "printing/positiontable.h"
#include "printing/rectoplan.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QRectF>
#include <utility>
#include <vector>

class QPainter;

namespace vopal {

// How a preview completes printer-font settings that are still missing.
enum class PreviewFontRule {
    FromPrinter,     // from the printer's font, stored in "Config.ini" (no printer: fixed fall-backs)
    FixedDefaults,   // the fixed fall-back (fillFixedFontDefaults), in memory only
};

struct RectoPreviewLayout {
    QString windowName;             // "frmAffiche", "frmafficheGp"
    QString caption;
    QSize pictureSize;              // pixels of the form's picture
    int twipsPerPixel = 15;         // the screen the picture was made for (96 or 120 dpi)
    QColor background;              // around the picture; invalid: the window colour
    PreviewFontRule fontRule = PreviewFontRule::FromPrinter;
    const RectoCorrection *correction = nullptr;

    // The drawing area counts in millimetres from its top-left corner.
    double pixelsPerMm() const { return 1440.0 / twipsPerPixel / 25.4; }
    double toPixels(double mm) const { return mm * pixelsPerMm(); }
};

// frmAffiche: the standard and reduced layouts.
const RectoPreviewLayout &standardRectoPreview();
// frmafficheGp: the large-font layout.
const RectoPreviewLayout &largeFontRectoPreview();
// The preview of an editor layout.
const RectoPreviewLayout &rectoPreviewFor(LayoutKind kind);

// What the preview shows, in millimetres of the drawing area, in plan order.
QList<PlannedText> rectoPreviewPlan(const BoxValues &boxes, const QDate &day, const Options &options,
                                    const PrintPositionTable &table, const RectoPreviewLayout &layout);

// The screen font of a printer font: the same face, its size in points on the
// layout's screen (fixed pixels, so that the text keeps its place in the
// picture whatever the real screen's dpi). An incomplete setting falls back
// to "MS Sans Serif" 8, never to nothing.
QFont rectoPreviewFont(const PrinterFontSettings &font, const RectoPreviewLayout &layout);

// One text of the preview in pixels: its baseline point, as QPainter draws.
struct PreviewGlyphRun {
    QPointF baseline;
    QString text;
};
// The texts of a plan in pixels of the layout, placed by their top-left
// corner: the millimetres converted by hand and the font's ascent added
// (never a scaled painter: that would scale the font as well).
QList<PreviewGlyphRun> rectoPreviewRuns(const QList<PlannedText> &plan, const RectoPreviewLayout &layout,
                                        const QFont &font);

// What the picture of the paper recto holds, in pixels: every square and
// box of the form, the outline of each block, the letters of the blocks and
// the labels, each with the rectangle its letters take.
struct RectoPreviewForm {
    std::vector<QRectF> squares;
    std::vector<int> items;      // the item of each square (rectoplan.h)
    std::vector<QRectF> frames;
    std::vector<std::pair<QRectF, QString>> letters;
    std::vector<std::pair<QRectF, QString>> labels;
    QFont letterFont;   // drawn in their rectangles, left and bottom aligned
    QFont labelFont;
};
RectoPreviewForm rectoPreviewForm(const RectoPreviewLayout &layout);

// The picture of the paper recto for the layout, drawn once and kept.
const QImage &rectoPreviewPicture(const RectoPreviewLayout &layout);

// The same picture without its letters and labels.
QImage rectoPreviewPictureWithoutWords(const RectoPreviewLayout &layout);

// Draws the picture and the texts of the day at the painter's origin.
void paintRectoPreview(QPainter &p, const RectoPreviewLayout &layout, const QList<PlannedText> &plan,
                       const QFont &font);

} // namespace vopal
