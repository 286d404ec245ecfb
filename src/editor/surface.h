#pragma once
// The surface renderer of the editors: the values of the recto boxes drawn
// over the picture of the paper form. Two steps: normalise brings the stored
// values into their final form (cuts, upper case, the day's km total written
// into box 326); paint draws them and changes nothing.
#include "core/daymodel.h"
#include "layouts/editorlayout.h"
#include <QFont>
#include <QImage>
#include <QStringList>
#include <vector>

class QPainter;

namespace vopal {

// The in-place cuts of the renderer and the km total (idempotent).
void normaliseBoxes(BoxValues &boxes, const EditorLayout &layout);

// The day's km total from boxes 62, 67 and 92 of the six lines.
QString dayKmTotal(const BoxValues &boxes);

struct DrawnText {
    int box;
    QString text;
    int x, y;        // twips, top-left corner of the text
    bool bold;
};

// What paint draws, in drawing order (empty values left out).
std::vector<DrawnText> displayList(const BoxValues &boxes, const EditorLayout &layout);

// The font the surface draws values with: a narrow face at the layout's
// value size, so that the widest value of every box fits its box.
QFont surfaceFont(const EditorLayout &layout);
// The same from the first of these faces that is installed; with none of
// them, the system's sans face, drawn smaller until it is no wider.
QFont surfaceFontOf(const EditorLayout &layout, const QStringList &families);

// Draws the values (the picture is drawn by the caller).
void paintValues(QPainter &p, const BoxValues &boxes, const EditorLayout &layout);

// A word of the paper form as the picture draws it: the place it is given
// (pixels), its font, fitted to that place, and the rectangle its letters
// take there (beyond the place when it does not fit: the picture cuts it).
struct DrawnFormText {
    QString text;
    QRectF place;
    int flags;
    QFont font;
    QRectF letters;
    bool breaksOutline = false;   // a block's title, laid on the outline it names
};
std::vector<DrawnFormText> formTextsAsDrawn(const EditorLayout &layout);

// The picture of the paper recto for the layout, drawn once and kept.
const QImage &formPicture(const EditorLayout &layout);
// The same picture without its words: the outlines, the boxes and the
// ground, broken where a block's title lies on its outline.
QImage formPictureWithoutWords(const EditorLayout &layout);
// Starts drawing the picture in the background, so that it is ready when the
// window first paints (the program does this at start).
void prepareFormPicture(const EditorLayout &layout);

} // namespace vopal
