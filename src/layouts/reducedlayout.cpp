// The reduced layout (frmBul800), for 800 x 600 screens or on request: the
// reduced editor's TabulationSouris800 and SortieEcranEditeur800 are the one
// editor's TabulationSouris() and redraw() on this layout.
#include "editorlayout.h"
#include "layoutbuild.h"

namespace vopal {

namespace {

using namespace layoutbuild;

// Single boxes of the header, block B1 and the mark of B2.
const Rect4 kHitHead[] = {
    {0, 90, 1320, 450, 675}, {1, 1950, 4755, 105, 345}, {2, 1950, 4755, 360, 600},
    {3, 5100, 5655, 315, 570}, {4, 5970, 6525, 315, 570}, {5, 6765, 8160, 315, 570},
    {7, 9450, 10245, 315, 570}, {8, 10350, 10995, 315, 570}, {9, 690, 1350, 915, 1140},
    {10, 825, 1245, 1275, 1470}, {11, 690, 1335, 1560, 1785}, {12, 840, 1290, 1860, 2085},
    {13, 1470, 1660, 1500, 1700},
};
// Block B2, first row (row r: box + 3r, y + 300r).
const Rect4 kHitB2[] = {
    {14, 1845, 2715, 975, 1200}, {15, 2880, 3420, 975, 1200}, {16, 3540, 4095, 975, 1200},
    {26, 4245, 5130, 990, 1245}, {27, 5265, 5820, 990, 1245}, {28, 5955, 6495, 990, 1245},
    {38, 6660, 7200, 990, 1245}, {39, 7360, 8400, 990, 1245}, {40, 8550, 9090, 990, 1245},
};
// Block B3 and the mark 2 BS.
const Rect4 kHitB3[] = {
    {50, 10020, 10185, 1080, 1290}, {51, 10020, 10200, 765, 960}, {52, 10920, 11100, 765, 960},
    {53, 11160, 11325, 1140, 1335}, {54, 10350, 10575, 1440, 1695}, {55, 10245, 10560, 1800, 2040},
    {56, 11235, 11430, 1845, 2055},
};
// Block C, first line (line k: box + 36k, y + k line steps).
const Rect4 kHitLine[] = {
    {57, 105, 255, 2445, 2625}, {58, 480, 1290, 2355, 2610}, {59, 1350, 2910, 2355, 2610},
    {60, 2160, 3705, 2355, 2610}, {61, 3000, 3750, 2355, 2610}, {62, 3825, 4125, 2355, 2610},
    {63, 4185, 4605, 2355, 2610}, {64, 4695, 5370, 2355, 2610}, {65, 5445, 6105, 2355, 2610},
    {66, 6210, 6630, 2355, 2610}, {67, 6735, 7170, 2355, 2610}, {68, 255, 975, 2835, 3060},
    {69, 1065, 1470, 2835, 3060}, {70, 1560, 1845, 2835, 3060}, {71, 1920, 2355, 2835, 3060},
    {72, 2415, 3180, 2835, 3060}, {73, 3255, 4380, 2835, 3060}, {74, 4445, 5040, 2835, 3060},
    {75, 5115, 5610, 2835, 3060}, {76, 5685, 6240, 2835, 3060}, {77, 6300, 6765, 2835, 3060},
    {78, 6840, 7170, 2835, 3060}, {79, 7365, 7530, 2355, 2565}, {80, 7365, 7530, 2820, 3045},
    {81, 7770, 8160, 2190, 2460}, {82, 8205, 9690, 2190, 2460}, {83, 7785, 8160, 2505, 2775},
    {84, 8205, 9690, 2505, 2775}, {85, 9840, 10410, 2505, 2775}, {86, 10455, 10980, 2505, 2775},
    {87, 7785, 8160, 2805, 3060}, {88, 8205, 9690, 2805, 3060}, {89, 9840, 10410, 2805, 3060},
    {90, 10455, 10980, 2805, 3060}, {91, 10215, 10320, 2175, 2310}, {92, 10830, 11280, 2190, 2430},
};

// Placements of the header, every row of block B2 given. -1: not set.
const Place kPlaceHead[] = {
    {0, L, 90, 440, 1300, -1, -1}, {1, T, 1940, 95, 2850, 130, 24},
    {2, T, 1940, 350, 2850, 130, 24}, {3, T, 5100, 315, 600, 130, 3},
    {4, T, 5970, 315, 600, 130, 3}, {5, T, 6750, 300, 1450, 130, 8},
    {7, T, 9410, 300, 865, 100, 4}, {8, T, 10340, 300, 670, 140, 4},
    {9, L, 680, 910, 740, -1, -1}, {10, T, 825, 1245, 500, 130, 4},
    {11, L, 660, 1550, 740, -1, -1}, {12, T, 830, 1840, 500, 130, 4},
    {13, T, 1480, 1470, 200, -1, 1}, {14, L, 1800, 960, 1200, -1, -1},
    {15, T, 2820, 960, 620, 190, 4}, {16, T, 3510, 960, 620, 190, 4},
    {17, L, 1800, 1260, 1200, -1, -1}, {18, T, 2820, 1260, 620, 190, 4},
    {19, T, 3510, 1260, 620, 180, 4}, {20, L, 1800, 1550, 1220, -1, -1},
    {21, T, 2820, 1530, 620, 190, 4}, {22, T, 3510, 1530, 620, 190, 4},
    {23, L, 1800, 1800, 1220, -1, -1}, {24, T, 2820, 1800, 620, 130, 4},
    {25, T, 3510, 1800, 620, 130, 4}, {26, L, 4210, 960, 1220, -1, -1},
    {27, T, 5240, 960, 620, 130, 4}, {28, T, 5910, 960, 620, 130, 4},
    {29, L, 4210, 1260, 1220, -1, -1}, {30, T, 5240, 1260, 620, 130, 4},
    {31, T, 5910, 1260, 620, 130, 4}, {32, L, 4210, 1540, 1220, -1, -1},
    {33, T, 5240, 1540, 620, 130, 4}, {34, T, 5910, 1540, 620, 130, 4},
    {35, L, 4210, 1810, 1220, -1, -1}, {36, T, 5240, 1810, 620, 130, 4},
    {37, T, 5910, 1810, 620, 130, 4}, {38, L, 6640, 960, 870, -1, -1},
    {39, L, 7360, 960, 1400, -1, -1}, {40, L, 8530, 960, 910, -1, -1},
    {41, L, 6640, 1250, 870, -1, -1}, {42, L, 7360, 1250, 1400, -1, -1},
    {43, L, 8520, 1250, 910, -1, -1}, {44, L, 6640, 1530, 870, -1, -1},
    {45, L, 7360, 1530, 1400, -1, -1}, {46, L, 8520, 1530, 910, -1, -1},
    {47, L, 6640, 1800, 870, -1, -1}, {48, L, 7360, 1800, 1400, -1, -1},
    {49, L, 8520, 1800, 910, -1, -1}, {50, T, 10020, 1050, 200, -1, 1},
    {51, T, 10020, 730, 200, -1, 1}, {52, T, 10920, 730, 200, -1, 1},
    {53, T, 11160, 1120, 200, -1, 1}, {54, T, 10350, 1440, 250, -1, 1},
    {55, T, 10230, 1800, 380, -1, 2}, {56, T, 11230, 1820, 200, -1, 1},
};
// Placements of the first train line (line k: box + 36k, top + k placement line steps).
const Place kPlaceLine[] = {
    {57, T, 105, 2430, 200, -1, 1}, {58, T, 460, 2340, 820, 300, 7},
    {59, L, 1320, 2340, 810, -1, -1}, {60, L, 2150, 2340, 840, -1, -1},
    {61, L, 2980, 2340, 830, -1, -1}, {62, T, 3810, 2340, 340, 320, 2},
    {63, T, 4170, 2340, 480, 320, 3}, {64, T, 4670, 2340, 730, 320, 4},
    {65, T, 5430, 2340, 720, 310, 4}, {66, T, 6180, 2340, 490, 310, 3},
    {67, T, 6720, 2340, 490, 310, 2}, {68, L, 240, 2820, 800, -1, -1},
    {69, T, 1040, 2820, 480, 310, 4}, {70, T, 1540, 2820, 360, 310, 3},
    {71, T, 1910, 2820, 480, 310, 4}, {72, L, 2400, 2820, 830, -1, -1},
    {73, L, 3230, 2820, 1210, -1, -1}, {74, L, 4430, 2820, 680, -1, -1},
    {75, T, 5100, 2820, 530, 310, 2}, {76, T, 5660, 2820, 610, 310, 4},
    {77, T, 6290, 2820, 520, 310, 4}, {78, T, 6830, 2820, 370, 310, 3},
    {79, T, 7360, 2330, 200, -1, 1}, {80, T, 7360, 2800, 200, -1, 1},
    {81, T, 7760, 2190, 430, 310, 2}, {82, L, 8190, 2190, 1550, -1, -1},
    {83, T, 7770, 2500, 420, 310, 2}, {84, L, 8190, 2490, 1560, -1, -1},
    {85, T, 9830, 2490, 600, 310, 5}, {86, T, 10440, 2490, 590, 310, 5},
    {87, T, 7770, 2800, 420, 310, 2}, {88, L, 8190, 2800, 1560, -1, -1},
    {89, T, 9830, 2800, 600, 310, 5}, {90, T, 10440, 2800, 590, 310, 5},
    {91, T, 10180, 2110, 200, -1, 1}, {92, T, 10810, 2170, 500, -1, 4},
};

// Drawing points of the header, every row of block B2 given.
const Point3 kDrawHead[] = {
    {1, 1980, 130}, {2, 1980, 385}, {3, 5130, 360}, {4, 6000, 360},
    {5, 6800, 345}, {7, 9480, 345}, {8, 10380, 345}, {9, 720, 955},
    {10, 865, 1290}, {11, 710, 1590}, {12, 870, 1890}, {13, 1535, 1500},
    {14, 1850, 1000}, {15, 2870, 1020}, {16, 3550, 1020}, {17, 1850, 1300},
    {18, 2870, 1300}, {19, 3550, 1290}, {20, 1850, 1580}, {21, 2870, 1570},
    {22, 3550, 1560}, {23, 1850, 1840}, {24, 2870, 1840}, {25, 3550, 1840},
    {26, 4250, 1020}, {27, 5280, 1020}, {28, 5960, 1020}, {29, 4250, 1320},
    {30, 5280, 1290}, {31, 5960, 1290}, {32, 4250, 1590}, {33, 5280, 1590},
    {34, 5960, 1590}, {35, 4250, 1860}, {36, 5280, 1860}, {37, 5960, 1860},
    {38, 6670, 1010}, {39, 7390, 1010}, {40, 8560, 1010}, {41, 6670, 1290},
    {42, 7390, 1290}, {43, 8560, 1290}, {44, 6670, 1570}, {45, 7390, 1570},
    {46, 8560, 1570}, {47, 6670, 1840}, {48, 7390, 1840}, {49, 8560, 1840},
    {50, 10070, 1070}, {51, 10070, 770}, {52, 10990, 750}, {53, 11220, 1140},
    {54, 10390, 1480}, {55, 10280, 1840}, {56, 11290, 1840},
};
// Drawing points of the first train line (line k: box + 36k, y + k line steps).
const Point3 kDrawLine[] = {
    {57, 155, 2420}, {58, 510, 2380}, {59, 1350, 2380}, {60, 2180, 2380},
    {61, 3010, 2380}, {62, 3850, 2380}, {63, 4210, 2380}, {64, 4710, 2380},
    {65, 5460, 2380}, {66, 6220, 2380}, {67, 6760, 2380}, {68, 280, 2860},
    {69, 1080, 2860}, {70, 1560, 2860}, {71, 1950, 2860}, {72, 2440, 2860},
    {73, 3280, 2860}, {74, 4480, 2860}, {75, 5140, 2860}, {76, 5700, 2860},
    {77, 6330, 2860}, {78, 6860, 2850}, {79, 7410, 2350}, {80, 7410, 2830},
    {81, 7800, 2230}, {82, 8240, 2230}, {83, 7800, 2530}, {84, 8240, 2530},
    {85, 9870, 2530}, {86, 10480, 2530}, {87, 7800, 2840}, {88, 8240, 2840},
    {89, 9870, 2840}, {90, 10480, 2840}, {91, 10220, 2130}, {92, 10850, 2210},
};

// The short-captioned buttons: name, caption, left, top, width, height,
// colour (&H00BBGGRR, 0 for the toolkit's), whether they take the small serif font.
// Every control keeps 5 pixels clear of the boxes beside it, so that a click
// that just misses a box reaches no button: " N J", "O G", "O A", "B S" and
// "TN" stand a little higher than the form's first design put them (the km
// boxes of lines 2 to 4 start under the column), the date picker is two
// pixels narrower (box 7) and the mention label two pixels further right (box 8).
const Button kButtons[] = {
    {"cmdVerso", u"Ver", 11070, 2580, 405, 255, 0x0000C000, false},
    {"cmdNewJ", u" N J", 11070, 2865, 405, 255, 0x0000FF00, true},
    {"cmdOuvrirG", u"O G", 11100, 3585, 375, 255, 0x00C0C0FF, true},
    {"cmdOuvrirA", u"O A", 11100, 3870, 375, 255, 0x00C0C0FF, true},
    {"cmdVueBS", u"B S", 11070, 4575, 405, 285, 0x00FFC0FF, true},
    {"cmdTab", u"TN", 11070, 4875, 375, 255, 0, false},
    {"cmdSauverG", u"S G", 11130, 5610, 375, 255, 0x0000FFFF, true},
    {"cmdSauverA", u"S A", 11130, 5850, 375, 255, 0x0080FFFF, true},
    {"cmdImprimer", u"Imp", 11070, 6720, 375, 255, 0x008080FF, true},
};

EditorLayout buildReduced()
{
    EditorLayout l;
    l.kind = LayoutKind::Reduced;
    l.windowName = QStringLiteral("frmBul800");
    l.caption = QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004");
    l.twipsPerPixel = 15;
    l.pictureSize = QSize(770, 549);
    l.clientSize = QSize(11520, 8250);
    l.background = bgrColour(0x00C0FFC0);
    l.lineStep = 1005;
    l.placementLineStep = 1005;
    l.rowStep = 300;

    addHitTable(l, kHitHead, kHitB2, kHitB3, kHitLine);
    addPlacements(l, kPlaceHead);
    addLinePlacements(l, kPlaceLine);
    addDrawPoints(l, kDrawHead);
    addLineDrawPoints(l, kDrawLine);
    l.kmTotalPoint = DrawPoint{9240, 1710};
    l.valuePixelSize = 10;
    // The roster box shows the folder: box 0 is not drawn, nor cut.
    l.box0Cut = std::nullopt;

    l.rosterBox = QRect(90, 450, 1290, 315);
    l.datePicker = QRect(8250, 300, 1125, 285);
    l.mentionLabel = QRect(11070, 360, 420, 210);
    l.mentionColour = bgrColour(0x008080FF);
    addButtons(l, kButtons);
    l.buttons.push_back({QStringLiteral("cmdExit"), QStringLiteral("Q"), QRect(11100, 7710, 375, 255), bgrColour(0x0000FF00),
                         QStringLiteral("MS Sans Serif"), 8.25, true});

    l.tabEnginePlacement = BoxPlacement{FieldKind::List, 8190, 2190, 1550, std::nullopt, std::nullopt};
    l.tabNormalPlacement = BoxPlacement{FieldKind::Text, 460, 2340, 820, 300, 7};
    l.tabEngineCaption = QStringLiteral("TE");
    l.tabNormalCaption = QStringLiteral("TN");
    l.startPlacement = BoxPlacement{FieldKind::Text, 460, 2340, 820, 300, 7};
    l.reopenClickPoint = QPoint(9600, 2400);
    l.b3EraseLast = 56;
    l.rosterAnyKeyJumps = false;
    l.rosterJumpPlacement = BoxPlacement{FieldKind::Text, 1940, 95, 2850, 130, 24};
    l.scaleCaption = QStringLiteral("Augmenter l'échelle de l'éditeur");
    l.scaleSwitchTo = LayoutKind::Standard;

    setCompactMenus(l, {
        {Command::EffaceB1, QString(), QStringLiteral("Effacer le cadre B1 ")},
        {Command::EffaceB2, QString(), QStringLiteral("Effacer le cadre B2 ")},
        {Command::EffaceB3, QString(), QStringLiteral("Effacer le cadre B3")},
    });

    l.activationFailureEnds = false;
    l.quitUnloadsVerso = true;
    l.dayNumberOpensDay = true;
    l.ctrlF9SavesLine = true;
    l.listGotFocusSelects = false;
    l.listKeyRules = true;
    l.listLostFocusNormalisesEngine = false;

    l.previewWindow = QStringLiteral("frmAffiche");
    // Reduced on request: the standard editor's sizes. On an 800-pixel
    // screen the preview is larger than the screen and its container scrolls.
    l.previewSizing = PreviewSizing{-200, -400, -200, -650, false};
    l.fixedScaleSizing = PreviewSizing{-600, -600, 3100, 1900, true};

    FormDesign d;
    d.scale = 0.76;
    d.labelPx = 7;
    d.titlePx = 8;
    d.smallPx = 6;
    d.frameA = QRect(45, 30, 11475, 690);
    d.frameB1 = QRect(30, 740, 1390, 1420);
    d.frameB2 = QRect(1440, 740, 7740, 1420);
    d.frameB3 = QRect(9210, 740, 2310, 1420);
    d.frameB4 = QRect(10800, 1760, 720, 400);
    d.firstLineFrame = QRect(60, 2165, 11430, 897);
    d.linesShareRules = true;
    d.titleA = QPoint(1500, 40);
    d.titleB1 = QPoint(50, 750);
    d.titleB2 = QPoint(1460, 750);
    d.titleB3 = QPoint(9230, 1930);
    d.titleB4 = QPoint(10820, 1770);
    d.titleC = QPoint(50, 2170);
    d.instructeur = QRect(9230, 765, 520, 195);
    d.crlel = QRect(9720, 765, 280, 195);
    d.panier = QRect(10500, 1100, 640, 260);
    d.km = QRect(9230, 1500, 300, 200);
    addFormTexts(l, d);
    return l;
}

} // namespace

const EditorLayout &reducedLayout()
{
    static const EditorLayout layout = buildReduced();
    return layout;
}

} // namespace vopal
