// The standard layout (frmbul): the standard editor's TabulationSouris and
// SortieEcranEditeur are the one editor's TabulationSouris() and redraw() on
// this layout.
#include "editorlayout.h"
#include "layoutbuild.h"

namespace vopal {

namespace {

using namespace layoutbuild;

// Header, block B1 and the mark of B2.
const Rect4 kHitHead[] = {
    {0, 195, 1695, 540, 770},     {1, 2800, 6370, 225, 480},    {2, 2800, 6370, 510, 750},
    {3, 6870, 7460, 495, 750},    {4, 8070, 8745, 495, 750},    {5, 9180, 10695, 495, 750},
    {7, 12420, 13095, 495, 750},  {8, 13500, 14175, 495, 750},  {9, 840, 1605, 975, 1215},
    {10, 960, 1635, 1395, 1620},  {11, 840, 1605, 1755, 1980},  {12, 960, 1650, 2190, 2415},
    {13, 1830, 2040, 1980, 2235},
};
// Block B2, row 0 (row r: box + 3r, y + 300r).
const Rect4 kHitB2[] = {
    {14, 2460, 3585, 1290, 1530},  {15, 3885, 4575, 1305, 1575},  {16, 4875, 5550, 1305, 1575},
    {26, 5820, 7200, 1290, 1530},  {27, 7515, 8175, 1305, 1575},  {28, 8475, 9165, 1305, 1575},
    {38, 9330, 10065, 1305, 1575}, {39, 10275, 11325, 1305, 1575}, {40, 11520, 12075, 1305, 1575},
};
// Block B3 and the mark 2 BS.
const Rect4 kHitB3[] = {
    {50, 13095, 13290, 1575, 1815}, {51, 13800, 14010, 1110, 1380}, {52, 14745, 14985, 1005, 1275},
    {53, 14760, 14970, 1350, 1620}, {54, 13635, 13815, 1815, 2055}, {55, 13275, 13710, 2175, 2415},
    {56, 14760, 14970, 2040, 2280},
};
// Block C, line 1 (line k: box + 36k, y + 1215k).
const Rect4 kHitLine[] = {
    {57, 645, 795, 2745, 2880},     {58, 1065, 2070, 2790, 3030},   {59, 2130, 2890, 2790, 3030},
    {60, 2990, 3705, 2790, 3030},   {61, 3780, 4530, 2790, 3030},   {62, 4740, 5055, 2790, 3030},
    {63, 5340, 5775, 2790, 3030},   {64, 5940, 6615, 2790, 3030},   {65, 6780, 7470, 2790, 3030},
    {66, 7515, 8055, 2790, 3030},   {67, 8235, 8535, 2790, 3030},   {68, 240, 1005, 3374, 3615},
    {69, 1095, 1710, 3374, 3615},   {70, 1755, 2295, 3374, 3615},   {71, 2355, 3000, 3374, 3615},
    {72, 3075, 3810, 3374, 3615},   {73, 3915, 5025, 3374, 3615},   {74, 5130, 5760, 3374, 3615},
    {75, 5820, 6255, 3374, 3615},   {76, 6420, 6975, 3374, 3615},   {77, 7260, 7680, 3374, 3615},
    {78, 7875, 8445, 3374, 3615},   {79, 9420, 9525, 2745, 2910},   {80, 9420, 9525, 3180, 3345},
    {81, 9660, 10095, 2790, 3045},  {82, 10275, 12225, 2790, 3045}, {83, 9660, 10095, 3090, 3360},
    {84, 10275, 12225, 3090, 3360}, {85, 12390, 12945, 3090, 3360}, {86, 13035, 13560, 3090, 3360},
    {87, 9660, 10095, 3405, 3645},  {88, 10275, 12225, 3405, 3645}, {89, 12390, 12945, 3405, 3645},
    {90, 13035, 13560, 3405, 3645}, {91, 13920, 14055, 3075, 3225}, {92, 13035, 13605, 2595, 2850},
};

// Placements. -1 for a height or a maximum length that the entry does not set.
const Place kPlaceHead[] = {
    {0, L, 165, 540, 1600, -1, -1},     {1, T, 2800, 225, 3610, 160, 24},
    {2, T, 2800, 500, 3610, 160, 24},   {3, T, 6860, 480, 730, 300, 3},
    {4, T, 8070, 480, 730, 300, 3},     {5, T, 9170, 480, 1600, 300, 8},
    {7, T, 12400, 480, 730, 300, 4},    {8, T, 13490, 480, 730, 300, 4},
    {9, L, 830, 975, 850, -1, -1},      {10, T, 950, 1375, 740, 130, 4},
    {11, L, 830, 1755, 850, -1, -1},    {12, T, 950, 2170, 740, 130, 4},
    {13, T, 1850, 1970, 200, -1, 1},
};
// Block B2 row 0; Top = 1290 + 300 r.
const Place kPlaceB2[] = {
    {14, L, 2450, 1290, 1220, -1, -1}, {15, T, 3880, 1290, 740, 310, 4},
    {16, T, 4860, 1290, 740, 310, 4},  {26, L, 5820, 1290, 1440, -1, -1},
    {27, T, 7480, 1290, 740, 310, 4},  {28, T, 8460, 1290, 740, 310, 4},
    {38, L, 9370, 1290, 840, -1, -1},  {39, L, 10260, 1290, 1400, -1, -1},
    {40, L, 11510, 1290, 850, -1, -1},
};
// Block B3 and the mark 2 BS are placed box by box as written, with neither a row step nor a line
// step, so addPlacements copies them unchanged.
const Place kPlaceB3[] = {
    {50, T, 13110, 1550, 200, -1, 1}, {51, T, 13850, 1140, 200, -1, 1},
    {52, T, 14780, 1040, 200, -1, 1}, {53, T, 14780, 1390, 200, -1, 1},
    {54, T, 13600, 1815, 270, -1, 1}, {55, T, 13260, 2175, 490, -1, 2},
    {56, T, 14800, 2050, 200, -1, 1},
};
// Block C line 1; Top + 1215 k.
const Place kPlaceLine[] = {
    {57, T, 630, 2700, 200, -1, 1},     {58, T, 1030, 2780, 1080, 300, 7},
    {59, L, 2110, 2780, 850, -1, -1},   {60, L, 2950, 2780, 850, -1, -1},
    {61, L, 3780, 2775, 850, -1, -1},   {62, T, 4730, 2780, 370, 320, 2},
    {63, T, 5320, 2780, 480, 320, 3},   {64, T, 5920, 2780, 730, 320, 4},
    {65, T, 6770, 2780, 720, 310, 4},   {66, T, 7510, 2780, 600, 310, 3},
    {67, T, 8210, 2780, 380, 300, 2},   {68, L, 230, 3374, 850, -1, -1},
    {69, T, 1070, 3374, 680, 310, 4},   {70, T, 1730, 3374, 620, 310, 3},
    {71, T, 2340, 3374, 710, 310, 4},   {72, L, 3075, 3374, 830, -1, -1},
    {73, L, 3880, 3374, 1210, -1, -1},  {74, L, 5100, 3374, 720, -1, -1},
    {75, T, 5810, 3374, 490, 310, 2},   {76, T, 6400, 3374, 600, 310, 4},
    {77, T, 7250, 3374, 500, 310, 4},   {78, T, 7860, 3374, 600, 310, 3},
    {79, T, 9380, 2680, 200, -1, 1},    {80, T, 9380, 3100, 200, -1, 1},
    {81, T, 9660, 2780, 480, 310, 2},   {82, L, 10260, 2780, 2040, -1, -1},
    {83, T, 9660, 3080, 480, 310, 2},   {84, L, 10260, 3080, 2040, -1, -1},
    {85, T, 12390, 3080, 600, 310, 5},  {86, T, 13030, 3080, 590, 310, 5},
    {87, T, 9650, 3390, 480, 310, 2},   {88, L, 10260, 3390, 2040, -1, -1},
    {89, T, 12390, 3390, 600, 310, 5},  {90, T, 13020, 3390, 590, 310, 5},
    {91, T, 13900, 3020, 200, -1, 1},   {92, T, 12970, 2560, 600, -1, 4},
};

// Drawing points (top-left corner of the text).
const Point3 kDrawHead[] = {
    {0, 190, 600},    {1, 2850, 280},   {2, 2850, 540},   {3, 6900, 530},   {4, 8100, 530},
    {5, 9210, 530},   {7, 12470, 530},  {8, 13530, 530},  {9, 870, 1020},   {10, 990, 1440},
    {11, 870, 1800},  {12, 990, 2220},  {13, 1895, 2010},
};
// Block B2 row 0 at y 1330 (+300 r).
const Point3 kDrawB2[] = {
    {14, 2490, 1330},  {15, 3930, 1330},  {16, 4900, 1330},  {26, 5870, 1330},  {27, 7530, 1330},
    {28, 8510, 1330},  {38, 9440, 1330},  {39, 10310, 1330}, {40, 11560, 1330},
};
// Drawing points of block B3 and the mark 2 BS, likewise added as given.
const Point3 kDrawB3[] = {
    {50, 13150, 1580}, {51, 13880, 1160}, {52, 14830, 1040}, {53, 14830, 1400},
    {54, 13640, 1860}, {55, 13300, 2220}, {56, 14840, 2060},
};
// Only the first train line is written out; addLineDrawPoints repeats it on the six lines by the
// layout's line step. For example, box 58 on the second line becomes box 94, drawn at y 2840 +
// 1215 = 4055.
const Point3 kDrawLine[] = {
    {57, 700, 2730},   {58, 1070, 2840},  {59, 2150, 2840},  {60, 3000, 2840},  {61, 3820, 2840},
    {62, 4770, 2840},  {63, 5370, 2840},  {64, 5970, 2840},  {65, 6820, 2840},  {66, 7540, 2840},
    {67, 8250, 2840},  {68, 280, 3420},   {69, 1110, 3420},  {70, 1770, 3420},  {71, 2380, 3420},
    {72, 3100, 3420},  {73, 3930, 3420},  {74, 5130, 3420},  {75, 5850, 3420},  {76, 6450, 3420},
    {77, 7280, 3420},  {78, 7900, 3420},  {79, 9440, 2720},  {80, 9440, 3130},  {81, 9690, 2820},
    {82, 10290, 2820}, {83, 9690, 3120},  {84, 10290, 3120}, {85, 12430, 3120}, {86, 13050, 3120},
    {87, 9690, 3430},  {88, 10290, 3430}, {89, 12430, 3430}, {90, 13050, 3430}, {91, 13950, 3050},
    {92, 13030, 2620},
};

EditorLayout buildStandard()
{
    EditorLayout l;
    l.kind = LayoutKind::Standard;
    l.windowName = QStringLiteral("frmbul");
    l.caption = QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004");
    l.twipsPerPixel = 15;
    l.pictureSize = QSize(1009, 664);
    l.clientSize = QSize(15165, 9915);
    // lineStep, rowStep and placementLineStep must be set before the add calls and the B2 loops
    // below, because those read the steps from the layout.
    l.lineStep = 1215;
    l.rowStep = 300;

    l.placementLineStep = 1215;

    addHitTable(l, kHitHead, kHitB2, kHitB3, kHitLine);
    addPlacements(l, kPlaceHead);
    // Unlike the reduced table, which lists every B2 row, only row 0 of block B2 is written here
    // and it is expanded in this loop. Row r adds 3r to the box and r row steps to the top. For
    // example, box 27 on row 2 becomes box 33 with top 1290 + 600 = 1890.
    for (int row = 0; row < 4; ++row)
        for (const Place &p : kPlaceB2)
            l.placements[size_t(p.box + 3 * row)] = toPlacement(p, l.rowStep * row);
    addPlacements(l, kPlaceB3);
    addLinePlacements(l, kPlaceLine);
    addDrawPoints(l, kDrawHead);
    // The same expansion applies to the B2 drawing points. For example, box 40 on row 3 becomes
    // box 49, drawn at y 1330 + 900 = 2230.
    for (int row = 0; row < 4; ++row)
        for (const Point3 &p : kDrawB2)
            l.drawPoints[size_t(p.box + 3 * row)] = DrawPoint{p.x, p.y + l.rowStep * row};
    addDrawPoints(l, kDrawB3);
    addLineDrawPoints(l, kDrawLine);
    l.kmTotalPoint = DrawPoint{12920, 940};
    l.valuePixelSize = 11;
    // The reduced layout sets no cut, because its roster box shows the folder and box 0 is neither
    // drawn nor cut there; this layout gives box 0 a cut of 12.
    l.box0Cut = 12;
    // QColor takes red, green, blue in that order, while the &H value is written blue, green, red.
    // Both give the same light green that the reduced layout builds with bgrColour.
    l.background = QColor(0xC0, 0xFF, 0xC0);   // &H00C0FFC0

    l.rosterBox = QRect(165, 540, 1600, 300);
    l.datePicker = QRect(10800, 465, 1500, 300);
    // The label and the button column keep 5 pixels clear of the boxes beside
    // them (the day number, the "Obs" marks): a click that just misses a box
    // reaches no control.
    l.mentionLabel = QRect(14250, 480, 900, 300);
    // The engine tab placement has the same left, top, width and list kind as box 82 on the first
    // train line.
    l.tabEnginePlacement = BoxPlacement{FieldKind::List, 10260, 2780, 2040, std::nullopt, std::nullopt};
    l.tabNormalPlacement = BoxPlacement{FieldKind::Text, 1030, 2780, 1080, 300, 7};
    l.tabEngineCaption = QStringLiteral("Tab E");
    l.tabNormalCaption = QStringLiteral("Tab N");
    l.startPlacement = BoxPlacement{FieldKind::Text, 1030, 2780, 1080, 300, 7};
    // The point (12000, 3000) falls inside box 82's click rectangle (x 10275 to 12225, y 2790 to
    // 3045). The reduced layout's point (9600, 2400) likewise falls inside its own box 82.
    l.reopenClickPoint = QPoint(12000, 3000);
    // The reduced layout stops at box 56 instead.
    l.b3EraseLast = 55;
    l.rosterAnyKeyJumps = true;
    // This is the placement of box 1, the first header text box.
    l.rosterJumpPlacement = BoxPlacement{FieldKind::Text, 2800, 225, 3610, 160, 24};
    l.scaleCaption = QStringLiteral("Réduire l'échelle de l'éditeur");
    // The caption offers to reduce the scale and switches to the reduced layout; the reduced
    // layout offers to enlarge the scale and switches back to this one.
    l.scaleSwitchTo = LayoutKind::Reduced;

    // These buttons carry only a name and a caption. Every one of them gets the same size in a
    // single column, with no colour or font, unlike the reduced layout's addButtons table.
    const struct {
        const char *name;
        const char16_t *caption;
    } buttons[] = {
        {"cmdVueBS", u"Aperçu BS"},    {"cmdVerso", u"Editeur Verso"}, {"cmdTab", u"Tab N"},
        {"cmdOuvrirG", u"Ouvrir G"},   {"cmdOuvrirA", u"Ouvrir A"},    {"cmdSauverG", u"Sauver G"},
        {"cmdSauverA", u"Sauver A"},   {"cmdImprimer", u"Imprimer"},   {"cmdNewJ", u"Nouvelle journée"},
        {"cmdExit", u"Quitter"},
    };
    // There are ten buttons placed 690 twips apart. The last top is 2640 + 9 × 690 = 8850, and its
    // bottom, 9255, stays within the client height of 9915.
    int y = 2640;
    for (const auto &b : buttons) {
        ButtonPlace p;
        p.name = QString::fromLatin1(b.name);
        p.caption = QString::fromUtf16(b.caption);
        // The right edge, 14145 + 1005 = 15150, stays inside the client width of 15165.
        p.rect = QRect(14145, y, 1005, 405);
        l.buttons.push_back(p);
        y += 690;
    }
    // Four of these flags differ from the reduced layout: quitUnloadsVerso, dayNumberOpensDay and
    // ctrlF9SavesLine are off here, and listGotFocusSelects is on.
    l.activationFailureEnds = false;
    l.quitUnloadsVerso = false;
    l.dayNumberOpensDay = false;
    l.ctrlF9SavesLine = false;
    l.listGotFocusSelects = true;
    l.listKeyRules = true;
    l.listLostFocusNormalisesEngine = false;

    l.previewWindow = QStringLiteral("frmAffiche");
    // This preview sizing matches the reduced layout's. The standard layout adds a second sizing
    // tied to a width of 1024, where the reduced layout instead sets a fixed-scale sizing.
    l.previewSizing = PreviewSizing{-200, -400, -200, -650, false};
    l.wideScreenFrom = 1024;
    l.wideScreenSizing = PreviewSizing{-1500, -900, 0, 0, false};

    // The scale and pixel sizes repeat the defaults of FormDesign, which the reduced layout lowers
    // to 0.76 and 7, 8 and 6.
    FormDesign d;
    d.scale = 1;
    d.labelPx = 9;
    d.titlePx = 10;
    d.smallPx = 8;
    d.frameA = QRect(120, 120, 14940, 720);
    d.frameB1 = QRect(45, 870, 1700, 1650);
    d.frameB2 = QRect(1780, 870, 10400, 1650);
    d.frameB3 = QRect(12300, 870, 1770, 1650);
    d.frameB4 = QRect(14100, 1750, 960, 640);
    // linesShareRules stays false. The frame is 1150 high against a line step of 1215, so the six
    // line frames are drawn apart, with 65 twips between them.
    d.firstLineFrame = QRect(200, 2560, 13920, 1150);
    d.titleA = QPoint(1950, 60);
    d.titleB1 = QPoint(60, 870);
    d.titleB2 = QPoint(1830, 870);
    d.titleB3 = QPoint(12330, 870);
    d.titleB4 = QPoint(14280, 1780);
    d.titleC = QPoint(60, 2500);
    d.instructeur = QRect(12360, 1110, 900, 270);
    d.crlel = QRect(13250, 1080, 520, 330);
    d.panier = QRect(13950, 1305, 790, 360);
    d.km = QRect(12330, 900, 560, 260);
    // addFormTexts comes last because the words beside the boxes follow the click rectangles that
    // addHitTable has already filled in.
    addFormTexts(l, d);
    return l;
}

} // namespace

const EditorLayout &standardLayout()
{
    // The layout is built once, on the first call, and C++ runs that initialisation a single time
    // even under concurrent first calls. Every caller gets a reference to the same object, which
    // lives until the program ends.
    static const EditorLayout layout = buildStandard();
    return layout;
}

} // namespace vopal
