#pragma once
// What differs between the editor layouts, as data: the picture of the form,
// the click rectangles, the field placements, the drawing points and the
// places of the window's own controls. One editor window class takes a layout.
#include "core/boxmap.h"
#include "core/daymodel.h"
#include "core/layoutchoice.h"
#include "layouts/commands.h"
#include <QColor>
#include <QPoint>
#include <QPointF>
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
    // A block's title, which lies on the block's outline and breaks it.
    bool breaksOutline = false;
};

struct ButtonPlace {
    QString name;        // object name of the button
    QString caption;
    QRect rect;          // twips
    std::optional<QColor> colour;   // face colour; the toolkit's when unset
    QString fontFamily;  // the toolkit's font when empty
    double fontPoints = 0;
    bool bold = false;
};

// A menu entry (or a menu) of the standard menus as a layout names and
// captions it: the command keeps its standard name for the program, the
// window shows the layout's.
struct MenuText {
    Command command;
    QString name;        // object name in this layout (empty: unchanged)
    QString caption;     // caption in this layout (null: unchanged)
};

// An entry of the standard menus that this layout shows before another one
// of the same menu.
struct MenuOrder {
    Command command;
    Command before;
};

// How the recto preview opens from the editor, in twips measured from the
// screen's width W and height H: the container window at (0, 0), W + dw by
// H + dh; the preview inside it W + dw by H + dh, put at (0, 0) when
// childAtOrigin (left where it opens otherwise).
struct PreviewSizing {
    int containerDw = 0, containerDh = 0;
    int childDw = 0, childDh = 0;
    bool childAtOrigin = false;
};

// A button that the editor places on its recto preview, in millimetres of
// the preview.
struct PreviewButton {
    QString name;
    QString caption;
    double top = 0, left = 0;
};

struct EditorLayout {
    LayoutKind kind = LayoutKind::Standard;
    QString windowName;             // "frmbul", "frmBul800", "frmBulgp"
    QString caption;
    int twipsPerPixel = 15;
    QSize pictureSize;              // pixels
    QSize clientSize;               // twips
    // The window's colour around the picture; the toolkit's when unset.
    std::optional<QColor> background;
    // Twips from one train line to the next: of the click rectangles and the
    // drawing points, and of the field placements (one twip more on the
    // large-font layout).
    int lineStep = 1215;
    int placementLineStep = 1215;
    int rowStep = 300;              // twips from one block-B2 row to the next

    std::vector<BoxHitRect> hitRects;                     // in hit-test order
    std::array<std::optional<BoxPlacement>, kBoxCount> placements;
    std::array<std::optional<DrawPoint>, kBoxCount> drawPoints;   // boxes 0..272
    DrawPoint kmTotalPoint;                               // box 326, drawn bold
    // Pixel size of the values drawn over the form (and of the floating
    // fields), in the surface's narrow face: the widest value of every box
    // fits its box at this size.
    int valuePixelSize = 11;
    std::optional<int> box0Cut;                           // box 0 is cut to this many characters
    std::optional<int> box1Cut;                           // large-font layout cuts box 1

    // The window's own controls, in twips.
    QRect rosterBox;        // cmbRlt
    QRect datePicker;       // DTPicker1
    QRect mentionLabel;     // Labelbis
    std::optional<QColor> mentionColour;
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
    // The menu entry of the scale switch and the layout it switches to; the
    // caption is empty when the layout has none.
    QString scaleCaption;
    std::optional<LayoutKind> scaleSwitchTo;

    // Names and captions of the menus that differ from the standard ones,
    // and entries shown in another order.
    std::vector<MenuText> menuTexts;
    std::vector<MenuOrder> menuOrder;
    // The menu titles stand closer together, at the size they have on the
    // layout's screen class, so that every one of them shows in the width of
    // the window (the bar would hide the last ones behind an arrow otherwise).
    bool narrowMenuBar = false;

    // Activation: a failure of the window's activation ends the program with
    // the exhausted-resources message (otherwise it is left silently).
    bool activationFailureEnds = false;
    // "Quitter" puts the verso editor away before the program ends.
    bool quitUnloadsVerso = false;

    // The floating fields.
    // Typing a day number into box 8 opens that generic day when its file exists.
    bool dayNumberOpensDay = false;
    // Ctrl+F9 in the text field saves the line as F9 does (otherwise ignored).
    bool ctrlF9SavesLine = false;
    // The list field selects its whole text when it receives the focus.
    bool listGotFocusSelects = true;
    // Keys typed into the list field are upper-cased as typed, and a shunting
    // engine takes six characters (otherwise the change handling upper-cases).
    bool listKeyRules = true;
    // Leaving the list field brings the engine of the current box into its form.
    bool listLostFocusNormalisesEngine = false;

    // The recto preview: the preview window, its sizes (on a screen where
    // the scale switch is off, fixedScaleSizing when set), and the buttons
    // the editor lays out on it.
    QString previewWindow;          // "frmAffiche", "frmafficheGp"
    PreviewSizing previewSizing;
    std::optional<PreviewSizing> fixedScaleSizing;
    // Container on screens wider than this many pixels (standard layout).
    std::optional<int> wideScreenFrom;
    PreviewSizing wideScreenSizing;
    std::vector<PreviewButton> previewButtons;

    std::vector<FormText> formTexts;                      // labels of the picture
    std::vector<QRect> blockFrames;                       // outlines of the blocks

    // The box as the picture draws it, in twips: its click rectangle, widened
    // to take the value the surface draws at the box's drawing point (a
    // capital or a figure of the value size, and the "x" of a mark).
    QRect drawnBox(const BoxHitRect &hit) const;

    // The box whose rectangle holds the point, the last one winning; -1 for none.
    int hitTest(double x, double y) const;
    // The centre of the box's first click rectangle, in twips; (0, 0) when
    // the box has none.
    QPointF centreOf(int box) const;
    double toPixels(double twips) const { return twipsPerPixel > 0 ? twips / twipsPerPixel : twips; }
    QRectF toPixels(const QRect &twips) const;
    // The area of the window's surface, in twips: the designed client area
    // (every control of the layout lies inside it; the window adds only its
    // menu bar, so that it fits the screen the layout is made for).
    QSize surfaceSize() const;
};

// Where the recto preview opens: the container and the preview, in twips of
// a screen of the given size (twips), with the scale switch available or not
// and the stored screen width in pixels.
struct PreviewPlacement {
    QString window;
    QRect container;
    QSize child;
    bool childAtOrigin = false;
    std::vector<PreviewButton> buttons;
};
PreviewPlacement rectoPreviewPlacement(const EditorLayout &layout, QSize screenTwips, bool scaleSwitchOn,
                                       int storedWidthPx);

// The standard layout (frmbul), for screens of 1024 pixels or more at 96 dpi.
const EditorLayout &standardLayout();
// The reduced layout (frmBul800), for 800-pixel screens or on request.
const EditorLayout &reducedLayout();
// The large-font layout (frmBulgp), for screens of 1024 pixels or more at 120 dpi.
const EditorLayout &largeFontLayout();
// The layout of a kind.
const EditorLayout &editorLayout(LayoutKind kind);
// The heights of the three layouts' designed areas, for the start's choice.
DesignedHeights designedHeights();

} // namespace vopal
