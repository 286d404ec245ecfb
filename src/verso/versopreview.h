#pragma once
// The verso previews without their windows: the picture of the back of the
// form (drawn by our code from one description in millimetres, at the pixel
// size of each preview), and the drawing of the verso of the day over it,
// as a display list of texts in pixels from the verso plan with the
// preview's placement.
#include "core/daymodel.h"
#include "printing/positiontable.h"
#include "verso/versocells.h"
#include "verso/versoplan.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <vector>

class QPainter;

namespace vopal {

enum class VersoPreviewKind {
    Standard,     // frmAfficheVerso: standard and reduced screens
    LargeFonts    // frmAfficheVersogp: large-font screens
};

struct VersoPreviewSpec {
    QSize picturePx;                  // the picture of the form
    double pxPerMm;                   // the window's millimetre on screen
    const VersoPlacement *placement;  // where the texts go
};
const VersoPreviewSpec &versoPreviewSpec(VersoPreviewKind kind);

// A box of the form that receives one cell, or one column of box H
// (index -1: every line of the train numbers or of the observations).
struct VersoFormCell {
    VersoField field;
    int index;
    QRectF rect;   // mm
};

// The back of the form, in millimetres of the preview's picture: its rows
// and columns lie where the preview's placement puts the texts.
struct VersoFormDescription {
    std::vector<QRectF> frames;
    std::vector<QLineF> rules;
    std::vector<PanelText> texts;
    std::vector<VersoFormCell> cells;
};
const VersoFormDescription &versoPaperForm(VersoPreviewKind kind);
// The box of the form for a text of the plan (nullptr when there is none).
const VersoFormCell *versoFormCell(VersoPreviewKind kind, VersoField field, int index);

// A word of the form as the picture draws it, in pixels.
struct VersoFormWord {
    QString text;
    QFont font;
    QRectF place;
    int flags;
};
std::vector<VersoFormWord> versoFormWords(VersoPreviewKind kind);

// The picture of the form for a preview, drawn once and then kept.
const QImage &versoFormPicture(VersoPreviewKind kind);
// The same picture without its words.
QImage versoFormPictureWithoutWords(VersoPreviewKind kind);

// One text of a preview drawing, its top-left corner in pixels.
struct PreviewText {
    QPointF topLeft;
    QString text;
    VersoField field;
    int index;
};

// What a preview draws over its picture: the verso plan of the day with
// the preview's placement (screen calibration and general shift, no
// centring), in pixels.
QList<PreviewText> versoPreviewDisplayList(VersoPreviewKind kind, const VersoTexts &verso,
                                           const QStringList &trainLinesH, const QStringList &obsLinesH,
                                           const PrintPositionTable &table);

// A verso whose every cell and one-line field holds `text` (box H's
// several-line fields left empty): where the previews write, cell by cell.
VersoTexts everyVersoCellHolding(const QString &text);

// The font of a preview: the verso printer font at its size on the
// preview's millimetre scale.
QFont versoPreviewFont(VersoPreviewKind kind, const QFont &printerFont);

// Draws the picture and then the texts, each by its top-left corner.
void paintVersoPreview(QPainter &p, VersoPreviewKind kind, const QList<PreviewText> &texts, const QFont &font);

} // namespace vopal
