#pragma once
// Building an EditorLayout from its transcribed tables: the rows as the
// layout files write them, and the helpers that expand them (rows of block
// B2, train lines) and draw the words of the paper form around the boxes.
// Every number comes from the layout that calls them.
#include "editorlayout.h"
#include "platform/colour.h"
#include <initializer_list>
#include <span>

namespace vopal::layoutbuild {

// A click rectangle: box, x1, x2, y1, y2.
struct Rect4 {
    int box, x1, x2, y1, y2;
};

// A field placement; -1 for a height or a maximum length the entry does not set.
struct Place {
    int box;
    FieldKind kind;
    int left, top, width, height, maxLen;
};
inline constexpr FieldKind T = FieldKind::Text;
inline constexpr FieldKind L = FieldKind::List;

// A drawing point (top-left corner of the text).
struct Point3 {
    int box, x, y;
};

BoxPlacement toPlacement(const Place &p, int dy = 0);

// The click rectangles in the order they are tried: the single boxes of the
// header, block B2 group by group (each group of three columns row by row,
// row r adding 3r to the box and r row steps to y), block B3, then the six
// train lines (line k adding 36k to the box and k line steps to y).
void addHitTable(EditorLayout &l, std::span<const Rect4> singles, std::span<const Rect4> b2FirstRow,
                 std::span<const Rect4> b3, std::span<const Rect4> firstLine);

// Placements of rows given box by box, moved down by dy; and of the first
// train line repeated on the six lines by the layout's placement line step.
void addPlacements(EditorLayout &l, std::span<const Place> rows, int dy = 0);
void addLinePlacements(EditorLayout &l, std::span<const Place> firstLine);

// Drawing points, the same way (the lines by the layout's line step).
void addDrawPoints(EditorLayout &l, std::span<const Point3> rows, int dy = 0);
void addLineDrawPoints(EditorLayout &l, std::span<const Point3> firstLine);

// Where a layout puts the frames and titles of the blocks of its picture. The
// words beside the boxes follow the click rectangles; their bands are sized
// by `scale` (1 on the standard form) and drawn at the given pixel sizes.
struct FormDesign {
    double scale = 1;
    int labelPx = 9;
    int titlePx = 10;
    int smallPx = 8;
    QRect frameA, frameB1, frameB2, frameB3, frameB4;
    QRect firstLineFrame;            // line k moves down by the line step
    // The lines share the rule between them: each begins where the line above
    // ends (its words above the boxes have no room otherwise).
    bool linesShareRules = false;
    QPoint titleA, titleB1, titleB2, titleB3, titleB4, titleC;
    // The words of blocks B3 and B4 that belong to no box.
    QRect instructeur, crlel, panier, km;
};

void addFormTexts(EditorLayout &l, const FormDesign &d);

// A button of the variant windows' column: its colour (&H00BBGGRR, 0 for the
// toolkit's) and whether its caption is in the small serif font.
struct Button {
    const char *name;
    const char16_t *caption;
    int left, top, width, height;
    unsigned colour;
    bool serif;
};
void addButtons(EditorLayout &l, std::span<const Button> buttons);

// The menus of the two layouts for smaller screens: the same shorter names
// and captions and the pop-up menu's own wording, then the layout's own rows;
// the archive save ahead of the generic one and help ahead of the verso; the
// narrow menu bar.
void setCompactMenus(EditorLayout &l, std::initializer_list<MenuText> ownTexts);

} // namespace vopal::layoutbuild
