// The large-font layout (frmBulgp), for screens of 1024 pixels or more at
// 120 dpi (12 twips a pixel): the large-font editor's TabulationSourisGp and
// SortieEcranEditeurGp are the one editor's TabulationSouris() and redraw()
// on this layout.
#include "editorlayout.h"
#include "layoutbuild.h"

namespace vopal {

namespace {

using namespace layoutbuild;

// Single boxes of the header, block B1 and the mark of B2.
const Rect4 kHitHead[] = {
    {0, 60, 1308, 408, 624}, {1, 1944, 4740, 80, 300}, {2, 1944, 4740, 330, 564},
    {3, 5076, 5640, 276, 516}, {4, 6000, 6552, 276, 516}, {5, 6744, 8148, 276, 516},
    {7, 9372, 10176, 276, 516}, {8, 10296, 10920, 276, 516}, {9, 660, 1320, 770, 972},
    {10, 816, 1248, 1092, 1332}, {11, 660, 1320, 1392, 1608}, {12, 816, 1248, 1692, 1920},
    {13, 1416, 1596, 1476, 1644},
};
// Block B2, first row (row r: box + 3r, y + 300r).
const Rect4 kHitB2[] = {
    {14, 1788, 2808, 900, 1100}, {15, 2950, 3528, 900, 1100}, {16, 3648, 4212, 900, 1100},
    {26, 4320, 5340, 900, 1100}, {27, 5484, 6048, 900, 1100}, {28, 6180, 6742, 900, 1100},
    {38, 6900, 7452, 900, 1100}, {39, 7584, 8628, 900, 1100}, {40, 8784, 9336, 900, 1100},
};
// Block B3 and the mark 2 BS.
const Rect4 kHitB3[] = {
    {50, 10236, 10392, 948, 1140}, {51, 10224, 10404, 648, 840}, {52, 11220, 11400, 648, 840},
    {53, 11120, 11400, 936, 1128}, {54, 10188, 10404, 1320, 1560}, {55, 10068, 10404, 1680, 1908},
    {56, 11208, 11376, 1740, 1908},
};
// Block C, first line (line k: box + 36k, y + k line steps).
const Rect4 kHitLine[] = {
    {57, 170, 290, 2350, 2508}, {58, 444, 1260, 2268, 2508}, {59, 1296, 2052, 2268, 2508},
    {60, 2124, 2892, 2268, 2508}, {61, 2964, 3732, 2268, 2508}, {62, 3768, 4080, 2268, 2508},
    {63, 4116, 4584, 2268, 2508}, {64, 4620, 5304, 2268, 2508}, {65, 5364, 6168, 2268, 2508},
    {66, 6216, 6660, 2268, 2508}, {67, 6720, 7152, 2268, 2508}, {68, 252, 972, 2784, 3012},
    {69, 1020, 1428, 2784, 3012}, {70, 1500, 2796, 2784, 3012}, {71, 1896, 2316, 2784, 3012},
    {72, 2400, 3168, 2784, 3012}, {73, 3228, 4380, 2784, 3012}, {74, 4440, 5050, 2784, 3012},
    {75, 5100, 5580, 2784, 3012}, {76, 5650, 6260, 2784, 3012}, {77, 6288, 6768, 2784, 3012},
    {78, 6828, 7140, 2784, 3012}, {79, 7380, 7512, 2304, 2460}, {80, 7390, 7510, 2780, 2920},
    {81, 7752, 8148, 2208, 2472}, {82, 8172, 9684, 2208, 2472}, {83, 7752, 8148, 2508, 2772},
    {84, 8172, 9684, 2508, 2772}, {85, 9792, 10356, 2508, 2772}, {86, 10440, 10992, 2508, 2772},
    {87, 7752, 8148, 2808, 3072}, {88, 8172, 9684, 2808, 3072}, {89, 9792, 10356, 2808, 3072},
    {90, 10440, 10992, 2808, 3072}, {91, 11016, 11112, 2184, 2280}, {92, 10140, 10596, 2088, 2340},
};

// Placements of the header, every row of block B2 given. -1: not set.
const Place kPlaceHead[] = {
    {0, L, 36, 396, 1320, -1, -1}, {1, T, 1910, 60, 2850, 130, 24},
    {2, T, 1910, 330, 2850, 130, 24}, {3, T, 5070, 260, 600, 130, 3},
    {4, T, 5980, 260, 600, 130, 3}, {5, T, 6720, 260, 1450, 130, 8},
    {7, T, 9360, 260, 850, 130, 4}, {8, T, 10270, 260, 680, 130, 4},
    {9, L, 650, 760, 730, -1, -1}, {10, T, 790, 1080, 490, 130, 4},
    {11, L, 640, 1380, 730, -1, -1}, {12, T, 790, 1680, 490, 130, 4},
    {13, T, 1450, 1420, 150, -1, 1}, {14, L, 1760, 890, 1100, -1, -1},
    {15, T, 2940, 900, 610, 100, 4}, {16, T, 3650, 900, 610, 100, 4},
    {17, L, 1760, 1180, 1100, -1, -1}, {18, T, 2940, 1180, 610, 130, 4},
    {19, T, 3650, 1180, 610, 130, 4}, {20, L, 1760, 1460, 1100, -1, -1},
    {21, T, 2940, 1460, 610, 130, 4}, {22, T, 3650, 1460, 610, 130, 4},
    {23, L, 1760, 1750, 1100, -1, -1}, {24, T, 2940, 1750, 610, 130, 4},
    {25, T, 3650, 1750, 610, 130, 4}, {26, L, 4300, 900, 1100, -1, -1},
    {27, T, 5470, 900, 610, 100, 4}, {28, T, 6170, 900, 610, 100, 4},
    {29, L, 4300, 1190, 1100, -1, -1}, {30, T, 5470, 1180, 610, 100, 4},
    {31, T, 6170, 1180, 610, 100, 4}, {32, L, 4300, 1470, 1100, -1, -1},
    {33, T, 5470, 1460, 610, 100, 4}, {34, T, 6170, 1460, 610, 100, 4},
    {35, L, 4300, 1760, 1100, -1, -1}, {36, T, 5470, 1750, 610, 100, 4},
    {37, T, 6170, 1750, 610, 100, 4}, {38, L, 6880, 900, 850, -1, -1},
    {39, L, 7560, 900, 1330, -1, -1}, {40, L, 8760, 900, 850, -1, -1},
    {41, L, 6880, 1180, 850, -1, -1}, {42, L, 7560, 1160, 1330, -1, -1},
    {43, L, 8760, 1180, 850, -1, -1}, {44, L, 6880, 1460, 850, -1, -1},
    {45, L, 7560, 1450, 1330, -1, -1}, {46, L, 8760, 1460, 850, -1, -1},
    {47, L, 6880, 1750, 850, -1, -1}, {48, L, 7560, 1740, 1330, -1, -1},
    {49, L, 8760, 1750, 850, -1, -1}, {50, T, 10230, 900, 150, -1, 1},
    {51, T, 10230, 600, 150, -1, 1}, {52, T, 11220, 600, 150, -1, 1},
    {53, T, 11220, 900, 150, -1, 1}, {54, T, 10180, 1310, 250, -1, 1},
    {55, T, 10060, 1670, 360, -1, 2}, {56, T, 11210, 1710, 150, -1, 1},
};
// Placements of the first train line (line k: box + 36k, top + k placement line steps).
const Place kPlaceLine[] = {
    {57, T, 170, 2320, 150, -1, 1}, {58, T, 430, 2260, 840, 270, 7},
    {59, L, 1280, 2260, 900, -1, -1}, {60, L, 2100, 2260, 900, -1, -1},
    {61, L, 2950, 2260, 824, -1, -1}, {62, T, 3760, 2260, 350, 280, 2},
    {63, T, 4100, 2260, 490, 280, 3}, {64, T, 4610, 2260, 730, 280, 4},
    {65, T, 5340, 2260, 850, 280, 4}, {66, T, 6190, 2260, 490, 280, 3},
    {67, T, 6700, 2260, 480, 280, 2}, {68, L, 240, 2780, 790, -1, -1},
    {69, T, 1020, 2780, 460, 280, 4}, {70, T, 1480, 2780, 380, 280, 3},
    {71, T, 1870, 2780, 470, 280, 4}, {72, L, 2390, 2780, 830, -1, -1},
    {73, L, 3220, 2780, 1210, -1, -1}, {74, L, 4440, 2780, 650, -1, -1},
    {75, T, 5090, 2780, 510, 280, 2}, {76, T, 5640, 2780, 620, 280, 4},
    {77, T, 6280, 2780, 510, 280, 4}, {78, T, 6820, 2780, 360, 280, 3},
    {79, T, 7380, 2260, 150, -1, 1}, {80, T, 7380, 2720, 150, -1, 1},
    {81, T, 7740, 2200, 410, 300, 2}, {82, L, 8170, 2200, 1560, -1, -1},
    {83, T, 7740, 2500, 410, 300, 2}, {84, L, 8170, 2500, 1560, -1, -1},
    {85, T, 9790, 2500, 600, 310, 5}, {86, T, 10430, 2500, 590, 310, 5},
    {87, T, 7740, 2800, 410, 300, 2}, {88, L, 8170, 2800, 1560, -1, -1},
    {89, T, 9790, 2800, 600, 310, 5}, {90, T, 10430, 2800, 590, 310, 5},
    {91, T, 10990, 2100, 150, -1, 1}, {92, T, 10130, 2088, 500, -1, 4},
};

// Drawing points of the header, every row of block B2 given.
const Point3 kDrawHead[] = {
    {1, 1950, 90}, {2, 1950, 350}, {3, 5100, 310}, {4, 6010, 310},
    {5, 6750, 310}, {7, 9410, 310}, {8, 10320, 310}, {9, 700, 800},
    {10, 840, 1130}, {11, 680, 1420}, {12, 830, 1730}, {13, 1530, 1430},
    {14, 1810, 920}, {15, 2980, 930}, {16, 3680, 930}, {17, 1810, 1210},
    {18, 2980, 1210}, {19, 3680, 1210}, {20, 1810, 1500}, {21, 2980, 1500},
    {22, 3680, 1500}, {23, 1810, 1790}, {24, 2980, 1790}, {25, 3680, 1790},
    {26, 4340, 930}, {27, 5510, 930}, {28, 6210, 930}, {29, 4340, 1230},
    {30, 5510, 1220}, {31, 6210, 1220}, {32, 4340, 1510}, {33, 5510, 1500},
    {34, 6210, 1500}, {35, 4340, 1810}, {36, 5510, 1790}, {37, 6210, 1790},
    {38, 6920, 930}, {39, 7610, 930}, {40, 8810, 930}, {41, 6920, 1210},
    {42, 7610, 1210}, {43, 8810, 1210}, {44, 6920, 1500}, {45, 7610, 1500},
    {46, 8810, 1500}, {47, 6920, 1790}, {48, 7610, 1790}, {49, 8810, 1790},
    {50, 10290, 950}, {51, 10300, 640}, {52, 11280, 630}, {53, 11290, 940},
    {54, 10220, 1350}, {55, 10100, 1710}, {56, 11280, 1720},
};
// Drawing points of the first train line (line k: box + 36k, y + k line steps).
const Point3 kDrawLine[] = {
    {57, 200, 2330}, {58, 470, 2300}, {59, 1320, 2300}, {60, 2150, 2300},
    {61, 2990, 2300}, {62, 3800, 2300}, {63, 4130, 2300}, {64, 4650, 2300},
    {65, 5390, 2300}, {66, 6240, 2300}, {67, 6750, 2300}, {68, 290, 2820},
    {69, 1040, 2820}, {70, 1510, 2820}, {71, 1910, 2820}, {72, 2420, 2820},
    {73, 3250, 2820}, {74, 4470, 2820}, {75, 5120, 2820}, {76, 5680, 2820},
    {77, 6310, 2820}, {78, 6850, 2820}, {79, 7410, 2280}, {80, 7410, 2750},
    {81, 7780, 2230}, {82, 8200, 2230}, {83, 7780, 2530}, {84, 8200, 2530},
    {85, 9820, 2530}, {86, 10460, 2530}, {87, 7780, 2830}, {88, 8200, 2830},
    {89, 9820, 2830}, {90, 10460, 2830}, {91, 11010, 2130}, {92, 10150, 2130},
};

// The short-captioned buttons: name, caption, left, top, width, height,
// colour (&H00BBGGRR, 0 for the toolkit's), whether they take the small serif font.
// Every control keeps 5 pixels clear of the boxes beside it, so that a click
// that just misses a box reaches no button: "TN" and "Imp" stand in line with
// the column (two pixels further right than the form's first design, clear of
// the "à" boxes of line 5), the date picker a pixel further left (box 7).
const Button kButtons[] = {
    {"cmdVerso", u"Ver", 11064, 2496, 384, 300, 0x0000C000, false},
    {"cmdNewJ", u" N J", 11088, 2856, 375, 240, 0x0000FF00, true},
    {"cmdOuvrirG", u"O G", 11064, 3576, 375, 255, 0x00C0C0FF, true},
    {"cmdOuvrirA", u"O A", 11064, 3888, 375, 255, 0x00C0C0FF, true},
    {"cmdVueBS", u"B S", 11088, 4704, 336, 285, 0x00FFC0FF, true},
    {"cmdSauverG", u"S G", 11064, 5664, 375, 255, 0x0000FFFF, true},
    {"cmdSauverA", u"S A", 11064, 5976, 375, 255, 0x0080FFFF, true},
    {"cmdTab", u"TN", 11064, 6744, 375, 255, 0, false},
    {"cmdImprimer", u"Imp", 11064, 7056, 375, 255, 0x008080FF, true},
};

EditorLayout buildLargeFont()
{
    EditorLayout l;
    l.kind = LayoutKind::LargeFonts;
    l.windowName = QStringLiteral("frmBulgp");
    l.caption = QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004");
    l.twipsPerPixel = 12;
    l.pictureSize = QSize(963, 705);
    l.clientSize = QSize(11580, 8430);
    l.background = std::nullopt;   // the toolkit's window colour
    // The click rectangles and the drawing points step 1055 twips from one
    // train line to the next, the field placements 1056.
    l.lineStep = 1055;
    l.placementLineStep = 1056;
    l.rowStep = 300;

    addHitTable(l, kHitHead, kHitB2, kHitB3, kHitLine);
    addPlacements(l, kPlaceHead);
    addLinePlacements(l, kPlaceLine);
    addDrawPoints(l, kDrawHead);
    addLineDrawPoints(l, kDrawLine);
    l.kmTotalPoint = DrawPoint{10880, 1250};
    l.valuePixelSize = 12;
    // The roster box shows the folder: box 0 is not drawn, nor cut. The
    // name is cut to what its place holds.
    l.box0Cut = std::nullopt;
    l.box1Cut = 24;

    l.rosterBox = QRect(36, 396, 1320, 288);
    l.datePicker = QRect(8220, 288, 1092, 252);
    l.mentionLabel = QRect(11016, 288, 420, 204);
    l.mentionColour = bgrColour(0x008080FF);
    addButtons(l, kButtons);
    // Two buttons quit. The window keeps its designed area, so that it fits a
    // 1024 x 768 screen with its frame: the second one stands inside it, in
    // the button column between line 6's "Obs" mark and "Q", 5 pixels below
    // the mark's square and right of the "à" boxes of line 6. A quit button at
    // a mark's edge takes the clicks that just miss it and ends the program,
    // the day unsaved, where the driver meant to tick.
    l.buttons.push_back({QStringLiteral("cmdQuit"), QStringLiteral("Q"), QRect(11064, 7944, 375, 255), bgrColour(0x0000FF00),
                         QStringLiteral("MS Sans Serif"), 8.25, true});
    l.buttons.push_back({QStringLiteral("cmdExit"), QStringLiteral("Quitter"), QRect(11064, 7656, 504, 276),
                         bgrColour(0x0000FF00), QStringLiteral("MS Sans Serif"), 8.25, true});

    l.tabEnginePlacement = BoxPlacement{FieldKind::List, 8170, 2200, 1560, std::nullopt, std::nullopt};
    l.tabNormalPlacement = BoxPlacement{FieldKind::Text, 430, 2260, 840, 270, 7};
    l.tabEngineCaption = QStringLiteral("TE");
    l.tabNormalCaption = QStringLiteral("TN");
    l.startPlacement = BoxPlacement{FieldKind::Text, 430, 2260, 840, 270, 7};
    l.reopenClickPoint = QPoint(9600, 2400);
    l.b3EraseLast = 56;
    l.rosterAnyKeyJumps = false;
    l.rosterJumpPlacement = BoxPlacement{FieldKind::Text, 1910, 60, 2850, 130, 24};
    l.scaleCaption.clear();   // no scale switch on this layout

    setCompactMenus(l, {
        {Command::AffEcran, QStringLiteral("Vue_BS"), QString()},
    });

    l.activationFailureEnds = true;
    l.quitUnloadsVerso = true;
    l.dayNumberOpensDay = true;
    l.ctrlF9SavesLine = true;
    l.listGotFocusSelects = false;
    l.listKeyRules = false;
    l.listLostFocusNormalisesEngine = true;

    l.previewWindow = QStringLiteral("frmafficheGp");
    l.previewSizing = PreviewSizing{0, -400, 2900, 1560, true};
    l.previewButtons = {
        {QStringLiteral("cmdReglage"), QStringLiteral("Réglage bulletin sur imprimante"), 60, 243},
        {QStringLiteral("cmdRegRap"), QStringLiteral("Centrage du bulletin"), 84, 243},
        {QStringLiteral("cmdPolice"), QStringLiteral("Choix Police"), 108.5, 243},
        {QStringLiteral("cmdImprimer2"), QStringLiteral("Imprimer"), 131, 243},
        {QStringLiteral("cmdExit"), QStringLiteral("Retour Editeur"), 151, 243},
    };

    FormDesign d;
    d.scale = 0.77;
    d.labelPx = 9;
    d.titlePx = 10;
    d.smallPx = 8;
    d.frameA = QRect(40, 20, 11480, 610);
    d.frameB1 = QRect(30, 650, 1350, 1340);
    d.frameB2 = QRect(1400, 650, 8000, 1340);
    d.frameB3 = QRect(9430, 580, 2090, 1410);
    d.frameB4 = QRect(10900, 1660, 620, 330);
    d.firstLineFrame = QRect(60, 2060, 11460, 1050);
    d.titleA = QPoint(1500, 30);
    d.titleB1 = QPoint(50, 660);
    d.titleB2 = QPoint(1420, 660);
    d.titleB3 = QPoint(9450, 600);
    d.titleB4 = QPoint(10920, 1670);
    d.titleC = QPoint(50, 2060);
    d.instructeur = QRect(9450, 800, 700, 200);
    d.crlel = QRect(9650, 650, 540, 200);
    d.panier = QRect(10480, 900, 620, 260);
    d.km = QRect(10400, 1230, 460, 220);
    addFormTexts(l, d);
    return l;
}

} // namespace

const EditorLayout &largeFontLayout()
{
    static const EditorLayout layout = buildLargeFont();
    return layout;
}

} // namespace vopal
