#pragma once
// What differs between the editor layouts, as data: the picture of the form,
// the click rectangles, the field placements, the drawing points and the
// places of the window's own controls. One editor window class takes a layout.
#include "core/boxmap.h"
#include "core/daymodel.h"
#include "core/startup.h"
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vopal {

// A click rectangle, in twips of the client area; a point hits it when it lies
// strictly inside (a point on an edge hits nothing).
struct BoxHitRect {
    int box;
    int x1, x2, y1, y2;
    bool contains(double x, double y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};

// Where the floating field goes over a box, in twips.
struct BoxPlacement {
    FieldKind kind = FieldKind::None;   // Text (marks use the text field too) or List
    int left = 0, top = 0, width = 0;
    std::optional<int> height;          // text field only; nullopt keeps the previous height
    std::optional<int> maxLength;       // text field only
};

struct DrawPoint {
    int x = 0, y = 0;
};

// A word of the paper form drawn on the picture, in twips.
struct FormText {
    QString text;
    QRect rect;          // area the text is fitted into
    int flags = 0;       // Qt::Alignment flags
    bool bold = false;
    int pixelSize = 9;
};

struct ButtonPlace {
    QString name;        // object name of the button
    QString caption;
    QRect rect;          // twips
};

struct EditorLayout {
    LayoutKind kind = LayoutKind::Standard;
    QString windowName;             // "frmbul", "frmBul800", "frmBulgp"
    QString caption;
    int twipsPerPixel = 15;
    QSize pictureSize;              // pixels
    QSize clientSize;               // twips
    int lineStep = 1215;            // twips from one train line to the next
    int rowStep = 300;              // twips from one block-B2 row to the next

    std::vector<BoxHitRect> hitRects;                     // in hit-test order
    std::array<std::optional<BoxPlacement>, kBoxCount> placements;
    std::array<std::optional<DrawPoint>, kBoxCount> drawPoints;   // boxes 0..272
    DrawPoint kmTotalPoint;                               // box 326, drawn bold
    int box0Cut = 12;                                     // box 0 is cut to this many characters
    std::optional<int> box1Cut;                           // large-font layout cuts box 1

    // The window's own controls, in twips.
    QRect rosterBox;        // cmbRlt
    QRect datePicker;       // DTPicker1
    QRect mentionLabel;     // Labelbis
    std::vector<ButtonPlace> buttons;
    // Where the tab-mode switch puts the list field (box 82) and the text field
    // (box 58), and the captions of its button in each mode.
    BoxPlacement tabEnginePlacement;
    BoxPlacement tabNormalPlacement;
    QString tabEngineCaption;       // "Tab E"
    QString tabNormalCaption;       // "Tab N"
    // The text field over box 58 at start-up and after a new day.
    BoxPlacement startPlacement;
    // Point whose click handling runs after a generic day was opened (inside
    // box 82: the main engine of line 1 becomes current).
    QPoint reopenClickPoint;
    // Last box of the block-B3 erase (55 leaves the mark "2 BS" alone).
    int b3EraseLast = 55;
    // Any key in the roster box moves the editing to box 1 (otherwise Enter only),
    // where the text field goes then.
    bool rosterAnyKeyJumps = true;
    BoxPlacement rosterJumpPlacement;
    // The menu entry of the scale switch, empty when the layout has none.
    QString scaleCaption;

    std::vector<FormText> formTexts;                      // labels of the picture
    std::vector<QRect> blockFrames;                       // outlines of the blocks

    // The box whose rectangle holds the point, the last one winning; -1 for none.
    int hitTest(double x, double y) const;
    double toPixels(double twips) const { return twips / twipsPerPixel; }
    QRectF toPixels(const QRect &twips) const;
};

const EditorLayout &standardLayout();

} // namespace vopal
