#pragma once
// The cells of the verso editor and the form drawn around them on its panel,
// as data: every cell's box, place and size (millimetres on the panel),
// typing limit, alignment and place in the tab order, and the headings,
// captions and rules of the paper verso that the panel draws.
#include "core/daymodel.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

namespace vopal {

// Box codes of the cells, as the focus state keeps them.
inline const QString kVersoCodeD = QStringLiteral("D");
inline const QString kVersoCodeE = QStringLiteral("E");
inline const QString kVersoCodeTrainH = QStringLiteral("Ht");
inline const QString kVersoCodeObsH = QStringLiteral("Hobs");
inline const QString kVersoCodeUpH = QStringLiteral("Hup");
inline const QString kVersoCodeI = QStringLiteral("I");
inline const QString kVersoCodeJ = QStringLiteral("J");
inline const QString kVersoCodeL = QStringLiteral("L");

// Tab positions that start each family of cells.
inline constexpr int kTabFirstD = 0;
inline constexpr int kTabFirstE = 80;
inline constexpr int kTabFirstI = 96;
inline constexpr int kTabJ = 104;
inline constexpr int kTabUp = 105;
inline constexpr int kTabTrainH = 106;
inline constexpr int kTabObsH = 107;
inline constexpr int kTabFirstL = 178;

// Number of cells of each box.
inline constexpr int kVersoCellsD = 80;
inline constexpr int kVersoCellsE = 16;
inline constexpr int kVersoCellsI = 8;
inline constexpr int kVersoCellsL = 30;

// The verso panel and its previews are laid out in millimetres of the paper
// form, drawn at this many twips to the millimetre.
inline constexpr double kTwipsPerMm = 56.7;

// The observation field is as high as this (6780 twips); a verso printer font
// whose "W" is taller is refused.
inline constexpr double kObsFieldHeightMm = 6780 / kTwipsPerMm;

struct VersoCell {
    VersoField field;
    int index = 0;          // cell of D, E, I, L; 0 for the others
    QString name;           // control name: "txtD", "txtObsMecUP", ...
    QRectF rect;            // mm on the panel
    int maxLength = 0;      // typing limit, 0 for none
    bool centred = false;
    bool multiLine = false;
    int tabPosition = 0;
    QString boxCode;        // the box the cell belongs to (a code above)
    // Whether taking the focus records its tab position as the one the
    // focus returns to (D, E, I and the two multi-line cells).
    bool keepsFocusIndex = false;
};

// Every cell of the panel, in tab order.
const std::vector<VersoCell> &versoCells();
// The cell of a field (index: the cell of D, E, I, L).
const VersoCell &versoCell(VersoField field, int index = 0);

// The observation field's width is set by the line length; this is its left.
inline constexpr double kObsFieldLeftMm = 150.3;

// A word of the form drawn on the panel.
struct PanelText {
    QString text;
    QRectF rect;            // mm on the panel
    double pointSize = 7;
    bool bold = false;
    int flags = 0;          // Qt::Alignment flags (and Qt::TextWordWrap)
};

// The paper form around the cells: the frames of the boxes, the rules and
// the words.
struct VersoPanelForm {
    std::vector<QRectF> frames;         // mm
    std::vector<QLineF> rules;          // mm
    std::vector<PanelText> texts;
};
const VersoPanelForm &versoPanelForm();

} // namespace vopal
