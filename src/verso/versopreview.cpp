/*
 * Builds the screen picture of the verso form and turns a verso plan into pixel positions on it.
 * textPlaces plans a verso whose every cell holds "x" with the default table and the preview's own
 * placement, so makeForm can lay the columns, rows and receiving cells of each box around the
 * places where texts will land. Each form is built once per kind by versoPaperForm, and
 * drawPicture renders its rules, frames and words at the kind's pixels per millimetre.
 * versoPreviewDisplayList scales a real plan to pixels, and paintVersoPreview draws the cached
 * picture and then those texts, each text's top shifted down to its baseline.
 */
#include "versopreview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <mutex>

namespace vopal {

namespace {

// Box D: its rows; the first cell of each row's columns.
constexpr int kDFirstColumnCell[13] = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 61, 68, 74};
constexpr double kDRight = 130;
// Box E: eight rows of two columns.
constexpr double kERight = 130;
// Box H: the train numbers and the observations, the residence line.
constexpr double kHLeft = 131, kHMiddle = 155.5, kRight = 263;
// kHLinesTop is the rule under the headings of box H and the top of its two line cells; kHBottom
// is where box H ends and box L begins.
constexpr double kHLinesTop = 7.5, kHBottom = 111;
// Box L, box I, box J.
constexpr double kLBottom = 149;
constexpr double kIBottom = 170.5;
constexpr double kJTop = 171, kJCellTop = 175.5, kJBottom = 181.2;
// Ground between a column's rule and the texts written in the column.
constexpr double kColumnGap = 0.5;

// Where the preview's placement writes the texts of the verso with the
// default table, and where the figures and capitals of the default verso
// printer font stand below a text's top: the rows and columns of the
// picture are drawn around them, so that every text sits inside its box.
struct TextPlaces {
    // The plan of a verso whose every cell holds a text, so each cell of D, E, I, J, L appears
    // here; planVerso drops empty texts, and box H lines are absent because no lines are passed.
    QList<PlannedVersoText> plan;
    // inkTop is ascent minus cap height, the empty band above the capitals; inkBottom is the
    // ascent, the baseline; both are converted from pixels to millimetres.
    double inkTop = 0;      // mm below the top of a text
    double inkBottom = 0;

    // A linear search for the first planned text of that cell; callers ask only for cells that
    // textPlaces filled.
    QPointF at(VersoField field, int index) const
    {
        for (const PlannedVersoText &t : plan)
            if (t.field == field && t.index == index)
                return QPointF(t.x, t.y);
        // No match gives (0, 0), which would put a derived column at -kColumnGap.
        return QPointF();
    }
    // The rule between a row written at y and the next one written at next.
    double ruleBetween(double y, double next) const { return (y + inkBottom + next + inkTop) / 2; }
    // Ground above and below the letters of a row that rows follow at `step`.
    double pad(double step) const { return (step - (inkBottom - inkTop)) / 2; }
};

// The table gets the general defaults first, then the verso defaults, and the 8 pt printer font is
// scaled by versoPreviewFont exactly as the preview scales it for this kind.
TextPlaces textPlaces(VersoPreviewKind kind)
{
    const VersoPreviewSpec &spec = versoPreviewSpec(kind);
    PrintPositionTable table;
    DefautParaImp(table);
    DefautParaImpVerso(table);
    // A non-empty text in every cell is needed, since planVerso skips empty texts and at() would
    // then find nothing.
    const VersoTexts verso = everyVersoCellHolding(QStringLiteral("x"));
    TextPlaces places;
    places.plan = planVerso(verso, {}, {}, table, *spec.placement);
    QFont printer(QStringLiteral("MS Sans Serif"));
    printer.setPointSize(8);
    const QFontMetricsF m(versoPreviewFont(kind, printer));
    // Example with pxPerMm 4, ascent 12 px and cap height 9 px: inkTop = 3 / 4 = 0.75 mm,
    // inkBottom = 12 / 4 = 3 mm.
    places.inkTop = (m.ascent() - m.capHeight()) / spec.pxPerMm;
    places.inkBottom = m.ascent() / spec.pxPerMm;
    return places;
}

// The rows of a box: the top and the bottom of each, one rule between two
// rows that follow each other at `step` or less.
struct Rows {
    std::vector<double> top, bottom;
};
Rows rowsAt(const TextPlaces &p, const std::vector<double> &ys, double step)
{
    Rows r;
    const double pad = p.pad(step);
    for (size_t n = 0; n < ys.size(); ++n) {
        // The 0.01 mm tolerance absorbs rounding in the planned positions. A wider gap gives two
        // separate rules with free space between them, where section titles are written.
        const bool joinsAbove = n > 0 && ys[n] - ys[n - 1] <= step + 0.01;
        const bool joinsBelow = n + 1 < ys.size() && ys[n + 1] - ys[n] <= step + 0.01;
        // Example with inkTop 0.5 and inkBottom 2.5, for rows at 10 and 14: the shared rule is at
        // (10 + 2.5 + 14 + 0.5) / 2 = 13.5.
        r.top.push_back(joinsAbove ? p.ruleBetween(ys[n - 1], ys[n]) : ys[n] + p.inkTop - pad);
        r.bottom.push_back(joinsBelow ? p.ruleBetween(ys[n], ys[n + 1]) : ys[n] + p.inkBottom + pad);
    }
    return r;
}

// A printed label of the form in millimetres; the text is UTF-8 because of the accented French
// headings, and it is centred unless flags say otherwise.
PanelText word(const char *t, double x, double y, double w, double h, double pt, bool bold = false,
               int flags = Qt::AlignCenter)
{
    return PanelText{QString::fromUtf8(t), QRectF(x, y, w, h), pt, bold, flags};
}

VersoFormDescription makeForm(VersoPreviewKind kind)
{
    VersoFormDescription f;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int wrap = Qt::AlignCenter | Qt::TextWordWrap;
    // Every rule below is derived from planned places, so a change to the preview placement moves
    // the drawn boxes with the texts.
    const TextPlaces p = textPlaces(kind);

    // Box D: anomalies. Each column begins just before its texts; the rows
    // lie around their texts, a row following another at the line spacing
    // sharing its rule.
    double dCol[7];
    // Cells 0 to 5 are the six columns of row 0, so each column's rule is kColumnGap left of its
    // first text.
    for (int c = 0; c < 6; ++c)
        dCol[c] = p.at(VersoField::D, c).x() - kColumnGap;
    dCol[6] = kDRight;
    std::vector<double> dY;
    for (int r = 0; r < 13; ++r)
        dY.push_back(p.at(VersoField::D, kDFirstColumnCell[r]).y());
    // The step is the distance between rows 0 and 1, one spacing s in both preview placements.
    // Rows 2 and 3 are 3s - 1 mm apart in the standard placement (3s - 1.1 in the large one), so
    // they keep separate rules and leave room for a section title.
    const Rows d = rowsAt(p, dY, dY[1] - dY[0]);
    const double dHeadTop = 6;
    f.frames.push_back(QRectF(0.5, 0.5, 129.5, 88.5));
    f.texts.push_back(word("D", 1, 0.8, 4, 5, 10, true, left));
    f.texts.push_back(word("DESIGNATION DE L'ANOMALIE", 5, 0.8, 125, 4.5, 8, true));
    // The heading fills the space from dHeadTop down to row 0; dSplit divides it at 45% so
    // "Désignation du lieu" spans columns 2 to 4 above their three sub-headings.
    const double dHeadHeight = d.top[0] - dHeadTop;
    const double dSplit = dHeadTop + dHeadHeight * 0.45;
    f.texts.push_back(word("N° du train", dCol[0], dHeadTop, dCol[1] - dCol[0], dHeadHeight, 5.5, false, wrap));
    f.texts.push_back(word("N° de l'engin", dCol[1], dHeadTop, dCol[2] - dCol[1], dHeadHeight, 5.5, false, wrap));
    f.texts.push_back(word("Désignation du lieu", dCol[2], dHeadTop, dCol[5] - dCol[2], dSplit - dHeadTop, 5.5));
    f.texts.push_back(word("Gares encadrantes", dCol[2], dSplit, dCol[3] - dCol[2], d.top[0] - dSplit, 5, false, wrap));
    f.texts.push_back(word("Pk ou N° signal", dCol[3], dSplit, dCol[4] - dCol[3], d.top[0] - dSplit, 4.5, false, wrap));
    f.texts.push_back(word("Voie", dCol[4], dSplit, dCol[5] - dCol[4], d.top[0] - dSplit, 5));
    f.texts.push_back(word("Avis donné à", dCol[5], dHeadTop, dCol[6] - dCol[5], dHeadHeight, 5.5, false, wrap));
    f.rules.push_back(QLineF(dCol[2], dSplit, dCol[5], dSplit));
    // The place's two inner columns begin under its heading.
    for (int c = 0; c < 6; ++c)
        f.rules.push_back(QLineF(dCol[c], c == 3 || c == 4 ? dSplit : dHeadTop, dCol[c], 88));
    // One caption per row of box D, in row order, indexed by r below.
    const char *captions[13] = {"Signal éteint", "Aspect anormal, position douteuse", "Autres anomalies",
                                "Signal ouvert non répété", "Signal fermé non répété", "Signal ouvert répété fermé",
                                "Signal fermé répété ouvert", "au passage d'un signal pris à revers",
                                "en dehors de tout signal", "Avarie présumée de la répétition", "Panne sol",
                                "Présentation inopinée", "Autres anomalies"};
    // The free cells of rows 10 and 11 begin just before their texts.
    const double free10 = p.at(VersoField::D, 60).x() - kColumnGap;
    // Rows 10 and 11 begin with a free cell, so their captions stop at that cell's rule instead of
    // at column 0.
    const double free11 = p.at(VersoField::D, 67).x() - kColumnGap;
    for (int r = 0; r < 13; ++r) {
        const double right = r == 10 ? free10 : r == 11 ? free11 : dCol[0];
        // Captions start at x = 2 and stop 0.5 mm before their right rule.
        f.texts.push_back(word(captions[r], 2, d.top[r], right - 2.5, d.bottom[r] - d.top[r], 5, false, left));
        f.rules.push_back(QLineF(1, d.top[r], kDRight, d.top[r]));
        f.rules.push_back(QLineF(1, d.bottom[r], kDRight, d.bottom[r]));
    }
    // The section titles above rows 0, 3 and 10; the first lines of the
    // captions of rows 7 and 8 between them and the row above.
    f.texts.push_back(word("ANOMALIE DE SIGNALISATION", 1, 8.5, dCol[0] - 2, d.top[0] - 8.5, 5.5, true, left));
    // The section titles fill the gaps between rows 2 and 3 and rows 9 and 10, which exist only
    // because those rows are more than one step apart.
    f.texts.push_back(word("ANOMALIE DE REPETITION", 1, d.bottom[2], 53, d.top[3] - d.bottom[2], 5.5, true, left));
    f.texts.push_back(word("ANOMALIE DE KVB", 1, d.bottom[9], 53, d.top[10] - d.bottom[9], 5.5, true, left));
    // Rows 7 and 8 are two spacings below the row above them, and the free band above each holds
    // their shared first caption line.
    for (int r : {7, 8})
        f.texts.push_back(word("Déclenchement ouvert ou fermé (1)", 2, d.bottom[r - 1], dCol[0] - 2.5,
                               d.top[r] - d.bottom[r - 1], 5, false, left));
    f.rules.push_back(QLineF(free10, d.top[10], free10, d.bottom[10]));
    f.rules.push_back(QLineF(free11, d.top[11], free11, d.bottom[11]));

    // Box E: observations on the composition bulletin.
    const double eCol[3] = {2.5, p.at(VersoField::E, 1).x() - kColumnGap, kERight};
    // E is planned row by row with two columns, so cell 2n is column 0 of row n.
    std::vector<double> eY;
    for (int n = 0; n < 8; ++n)
        eY.push_back(p.at(VersoField::E, 2 * n).y());
    const Rows e = rowsAt(p, eY, eY[1] - eY[0]);
    const double eHeadTop = 94.5;
    f.frames.push_back(QRectF(0.5, 89, 129.5, 38.5));
    f.texts.push_back(word("E", 1, 89.3, 4, 5, 10, true, left));
    f.texts.push_back(word("OBSERVATIONS RELEVEES SUR LE BULLETIN DE COMPOSITION", 5, 89.3, 125, 4.5, 7, true));
    f.texts.push_back(word("N° du train", eCol[0], eHeadTop, eCol[1] - eCol[0], e.top[0] - eHeadTop, 5.5));
    f.texts.push_back(word("Observations", eCol[1], eHeadTop, eCol[2] - eCol[1], e.top[0] - eHeadTop, 5.5));
    // The column rule runs to 127, the bottom edge of the E frame (89 + 38.5 = 127.5), less half a
    // millimetre.
    f.rules.push_back(QLineF(eCol[1], eHeadTop, eCol[1], 127));
    for (int n = 0; n < 8; ++n) {
        f.rules.push_back(QLineF(1, e.top[n], kERight, e.top[n]));
        f.rules.push_back(QLineF(1, e.bottom[n], kERight, e.bottom[n]));
    }

    // Box H: the driver's observations train by train, and the residence.
    f.frames.push_back(QRectF(kHLeft, 0, kRight - kHLeft, kHBottom));
    f.texts.push_back(word("H", 131.5, 0.3, 4, 4.5, 10, true, left));
    // The heading is right-aligned so the residence cell placed at x = 240 follows it on the same
    // band.
    f.texts.push_back(word("OBSERVATIONS DU MECANICIEN-UP, Résidence :", 137, 0.2, 102.5, 4.3, 6.5, true,
                           Qt::AlignRight | Qt::AlignVCenter));
    f.rules.push_back(QLineF(kHLeft, 4.5, kRight, 4.5));
    f.texts.push_back(word("N° du train", kHLeft, 4.5, kHMiddle - kHLeft, 3, 5));
    f.texts.push_back(word("Observations du mécanicien", kHMiddle, 4.5, kRight - kHMiddle, 3, 5));
    f.rules.push_back(QLineF(kHLeft, kHLinesTop, kRight, kHLinesTop));
    f.rules.push_back(QLineF(kHMiddle, 4.5, kHMiddle, kHBottom));

    // Box L: regularity.
    double lCol[7];
    // Column 0 of L starts at the box edge; columns 1 to 5 start just before their row-0 texts
    // (cells 1 to 5).
    lCol[0] = kHLeft;
    for (int c = 1; c < 6; ++c)
        lCol[c] = p.at(VersoField::L, c).x() - kColumnGap;
    lCol[6] = kRight;
    // Its columns need not step alike: a row lies around the mean of its texts.
    std::vector<double> lY;
    // The columns of L can each have their own step (the large-font placement uses 0 and -0.1 mm),
    // so their texts drift apart row by row; each row's y is the mean of its six texts.
    for (int n = 0; n < 5; ++n) {
        double sum = 0;
        for (int c = 0; c < 6; ++c)
            sum += p.at(VersoField::L, 6 * n + c).y();
        lY.push_back(sum / 6);
    }
    const Rows lr = rowsAt(p, lY, lY[1] - lY[0]);
    const double lHeadTop = 116, lSplit = 121;
    f.frames.push_back(QRectF(kHLeft, kHBottom, kRight - kHLeft, kLBottom - kHBottom));
    f.texts.push_back(word("L", 131.5, 111.3, 4, 4.5, 10, true, left));
    f.texts.push_back(word("REGULARITE", 136, 111.3, 127, 4.3, 7, true));
    const double lHead = lr.top[0] - lHeadTop;
    f.texts.push_back(word("N° Circulation", lCol[0], lHeadTop, lCol[1] - lCol[0], lHead, 5.5, false, wrap));
    f.texts.push_back(word("Pk ou Gare", lCol[1], lHeadTop, lCol[2] - lCol[1], lHead, 5.5, false, wrap));
    f.texts.push_back(word("Signal de sortie", lCol[2], lHeadTop, lCol[4] - lCol[2], lSplit - lHeadTop, 5.5));
    f.texts.push_back(word("Annonce", lCol[2], lSplit, lCol[3] - lCol[2], lr.top[0] - lSplit, 5));
    f.texts.push_back(word("Sortie", lCol[3], lSplit, lCol[4] - lCol[3], lr.top[0] - lSplit, 5));
    f.texts.push_back(word("Temps perdu", lCol[4], lHeadTop, lCol[5] - lCol[4], lHead, 5, false, wrap));
    f.texts.push_back(word("Motif du retard", lCol[5], lHeadTop, lCol[6] - lCol[5], lHead, 5.5));
    f.rules.push_back(QLineF(kHLeft, lHeadTop, kRight, lHeadTop));
    f.rules.push_back(QLineF(lCol[2], lSplit, lCol[4], lSplit));
    for (int c = 1; c < 6; ++c)
        f.rules.push_back(QLineF(lCol[c], c == 3 ? lSplit : lHeadTop, lCol[c], kLBottom));
    for (int n = 0; n < 5; ++n) {
        f.rules.push_back(QLineF(kHLeft, lr.top[n], kRight, lr.top[n]));
        // A bottom rule within half a millimetre of the box bottom is dropped, since the frame
        // already draws that edge.
        if (lr.bottom[n] < kLBottom - 0.5)
            f.rules.push_back(QLineF(kHLeft, lr.bottom[n], kRight, lr.bottom[n]));
    }

    // Box I: other agents on the engine.
    double iCol[5];
    iCol[0] = kHLeft;
    for (int c = 1; c < 4; ++c)
        iCol[c] = p.at(VersoField::I, c).x() - kColumnGap;
    iCol[4] = kRight;
    const std::vector<double> iY = {p.at(VersoField::I, 0).y(), p.at(VersoField::I, 4).y()};
    const Rows ir = rowsAt(p, iY, iY[1] - iY[0]);
    const double iHeadTop = 155.5;
    f.frames.push_back(QRectF(kHLeft, 150, kRight - kHLeft, kIBottom - 150));
    f.texts.push_back(word("I", 131.5, 150.3, 4, 4.5, 10, true, left));
    f.texts.push_back(word("AUTRES AGENTS SUR L'ENGIN MOTEUR", 136, 150.3, 127, 4.3, 7, true));
    const char *heads[4] = {"N° du train", "Nom", "Fonction", "Parcours"};
    for (int c = 0; c < 4; ++c) {
        f.texts.push_back(word(heads[c], iCol[c], iHeadTop, iCol[c + 1] - iCol[c], ir.top[0] - iHeadTop, 5.5));
        if (c > 0)
            f.rules.push_back(QLineF(iCol[c], iHeadTop, iCol[c], kIBottom));
    }
    for (int n = 0; n < 2; ++n) {
        f.rules.push_back(QLineF(kHLeft, ir.top[n], kRight, ir.top[n]));
        if (ir.bottom[n] < kIBottom - 0.5)
            f.rules.push_back(QLineF(kHLeft, ir.bottom[n], kRight, ir.bottom[n]));
    }

    // Box J: weather conditions.
    const double jCell = p.at(VersoField::J, 0).x() - 2 * kColumnGap;
    // The J cell starts 1 mm (twice kColumnGap) before the planned weather text.
    f.frames.push_back(QRectF(kHLeft, kJTop, kRight - kHLeft, kJBottom - kJTop));
    f.texts.push_back(word("J", 131.5, 171.2, 4, 4.3, 10, true, left));
    f.texts.push_back(word("CONDITIONS ATMOSPHERIQUES", 136, 171.2, 127, 4.3, 7, true));
    // The label runs from 1 mm inside the box to 0.5 mm before the cell's rule.
    f.texts.push_back(word("Etat du temps :", kHLeft + 1, kJCellTop, jCell - kHLeft - 1.5, kJBottom - kJCellTop, 5.5,
                           false, left));

    // The boxes that receive the texts.
    for (int r = 0; r < 13; ++r) {
        // Only the top and height of this rectangle are used; each cell takes its own x and width.
        const QRectF row(0, d.top[r], 0, d.bottom[r] - d.top[r]);
        if (r == 10)
            f.cells.push_back({VersoField::D, 60, QRectF(free10, row.top(), dCol[0] - free10, row.height())});
        if (r == 11)
            f.cells.push_back({VersoField::D, 67, QRectF(free11, row.top(), dCol[0] - free11, row.height())});
        for (int c = 0; c < 6; ++c)
            f.cells.push_back({VersoField::D, kDFirstColumnCell[r] + c,
                               QRectF(dCol[c], row.top(), dCol[c + 1] - dCol[c], row.height())});
    }
    for (int n = 0; n < 8; ++n)
        for (int c = 0; c < 2; ++c)
            f.cells.push_back({VersoField::E, 2 * n + c,
                               QRectF(eCol[c], e.top[n], eCol[c + 1] - eCol[c], e.bottom[n] - e.top[n])});
    // Each box H column is a single cell with index -1 that holds every wrapped line;
    // versoFormCell matches it by field alone.
    f.cells.push_back({VersoField::NumTrainH, -1, QRectF(kHLeft, kHLinesTop, kHMiddle - kHLeft, kHBottom - kHLinesTop)});
    f.cells.push_back({VersoField::ObsMec, -1, QRectF(kHMiddle, kHLinesTop, kRight - kHMiddle, kHBottom - kHLinesTop)});
    // The residence cell is the heading band of box H (0 to 4.5 mm) from x = 240 to the right
    // edge.
    f.cells.push_back({VersoField::ObsMecUP, 0, QRectF(240, 0, kRight - 240, 4.5)});
    for (int n = 0; n < 5; ++n)
        for (int c = 0; c < 6; ++c)
            f.cells.push_back({VersoField::L, 6 * n + c,
                               QRectF(lCol[c], lr.top[n], lCol[c + 1] - lCol[c], lr.bottom[n] - lr.top[n])});
    for (int n = 0; n < 2; ++n)
        for (int c = 0; c < 4; ++c)
            f.cells.push_back({VersoField::I, 4 * n + c,
                               QRectF(iCol[c], ir.top[n], iCol[c + 1] - iCol[c], ir.bottom[n] - ir.top[n])});
    f.cells.push_back({VersoField::J, 0, QRectF(jCell, kJCellTop, kRight - jCell, kJBottom - kJCellTop)});
    f.rules.push_back(QLineF(jCell, kJCellTop, jCell, kJBottom));
    f.rules.push_back(QLineF(kHLeft, kJCellTop, kRight, kJCellTop));
    return f;
}

} // namespace

// Converts each label of the form from millimetres to pixels. The size goes from points to
// millimetres (x 25.4 / 72) and then to pixels (x s): 5.5 pt with s = 4 gives 7.76, rounded to 8
// px, and never less than 6 px.
std::vector<VersoFormWord> versoFormWords(VersoPreviewKind kind)
{
    const double s = versoPreviewSpec(kind).pxPerMm;
    std::vector<VersoFormWord> words;
    for (const PanelText &t : versoPaperForm(kind).texts) {
        // A little ground on each side, clear of the rules of its box.
        const QRectF area = QRectF(t.rect.x() * s, t.rect.y() * s, t.rect.width() * s, t.rect.height() * s)
                                .adjusted(0.3 * s, 0, -0.3 * s, 0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(t.bold);
        font.setPixelSize(qMax(6, qRound(t.pointSize * 25.4 / 72 * s)));
        // A word too wide for its place is drawn smaller.
        if (!(t.flags & Qt::TextWordWrap)) {
            const double w = QFontMetricsF(font).horizontalAdvance(t.text);
            // An unwrapped label that overflows is shrunk in proportion: 40 px of text in a 30 px
            // area at 8 px gives int(8 x 30 / 40) = 6 px. Wrapped labels keep their size and break
            // instead.
            if (w > area.width() && w > 0)
                font.setPixelSize(qMax(6, int(font.pixelSize() * area.width() / w)));
        }
        words.push_back({t.text, font, area, t.flags});
    }
    return words;
}

namespace {

// Renders the form on an off-white image, with the rules 1 px and the frames 2 px wide, all in one
// ink, and adds the labels only when words is set.
QImage drawPicture(VersoPreviewKind kind, bool words)
{
    const VersoPreviewSpec &spec = versoPreviewSpec(kind);
    QImage img(spec.picturePx, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 248));
    QPainter p(&img);
    const double s = spec.pxPerMm;
    auto r = [s](const QRectF &mm) { return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s); };
    const VersoFormDescription &f = versoPaperForm(kind);
    const QColor ink(40, 60, 120);
    p.setPen(QPen(ink, 1));
    for (const QLineF &l : f.rules)
        p.drawLine(QLineF(l.x1() * s, l.y1() * s, l.x2() * s, l.y2() * s));
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    for (const QRectF &fr : f.frames)
        p.drawRect(r(fr));
    p.setPen(ink);
    if (words)
        for (const VersoFormWord &w : versoFormWords(kind)) {
            p.setFont(w.font);
            p.drawText(w.place, w.flags, w.text);
        }
    p.end();
    return img;
}

} // namespace

// pxPerMm follows each screen's twips per pixel. Each spec points at a placement held in a
// function-local static, so the pointer stays valid for the whole program.
const VersoPreviewSpec &versoPreviewSpec(VersoPreviewKind kind)
{
    // The pictures are those of a 96 dpi screen (15 twips a pixel) and of a
    // 120 dpi one (12 twips a pixel); the window's millimetre follows its picture.
    static const VersoPreviewSpec standard{QSize(1025, 686), kTwipsPerMm / 15, &versoPreviewPlacement()};
    static const VersoPreviewSpec large{QSize(1248, 862), kTwipsPerMm / 12, &versoPreviewPlacementGp()};
    // Any kind other than Standard gets the large-font spec.
    return kind == VersoPreviewKind::Standard ? standard : large;
}

const VersoFormDescription &versoPaperForm(VersoPreviewKind kind)
{
    // The first call builds both forms, whichever kind it asks for; later calls return the same
    // objects, so pointers into their cells remain valid.
    static const VersoFormDescription standard = makeForm(VersoPreviewKind::Standard);
    static const VersoFormDescription large = makeForm(VersoPreviewKind::LargeFonts);
    return kind == VersoPreviewKind::Standard ? standard : large;
}

const VersoFormCell *versoFormCell(VersoPreviewKind kind, VersoField field, int index)
{
    // The box H columns match any index, since each has exactly one cell; other fields need the
    // exact cell index.
    const bool column = field == VersoField::NumTrainH || field == VersoField::ObsMec;
    for (const VersoFormCell &c : versoPaperForm(kind).cells)
        if (c.field == field && (column || c.index == index))
            return &c;
    return nullptr;
}

const QImage &versoFormPicture(VersoPreviewKind kind)
{
    // One once_flag per kind, so each picture is drawn at most once even under concurrent first
    // calls, and the returned reference stays valid.
    static std::once_flag once[2];
    static QImage pictures[2];
    const int k = kind == VersoPreviewKind::Standard ? 0 : 1;
    std::call_once(once[k], [&] { pictures[k] = drawPicture(kind, true); });
    return pictures[k];
}

// Unlike versoFormPicture, this draws a new image on every call and caches nothing.
QImage versoFormPictureWithoutWords(VersoPreviewKind kind)
{
    return drawPicture(kind, false);
}

QList<PreviewText> versoPreviewDisplayList(VersoPreviewKind kind, const VersoTexts &verso,
                                           const QStringList &trainLinesH, const QStringList &obsLinesH,
                                           const PrintPositionTable &table)
{
    const VersoPreviewSpec &spec = versoPreviewSpec(kind);
    // The plan is made in millimetres with the kind's own placement, and each position is then
    // scaled to pixels.
    const QList<PlannedVersoText> plan = planVerso(verso, trainLinesH, obsLinesH, table, *spec.placement);
    QList<PreviewText> out;
    out.reserve(plan.size());
    for (const PlannedVersoText &t : plan)
        out.append(PreviewText{QPointF(t.x * spec.pxPerMm, t.y * spec.pxPerMm), t.text, t.field, t.index});
    return out;
}

QFont versoPreviewFont(VersoPreviewKind kind, const QFont &printerFont)
{
    QFont f = printerFont;
    // A font sized in pixels reports a point size of -1, so 8 pt is used in that case; the pixel
    // size is at least 1.
    const double pt = printerFont.pointSizeF() > 0 ? printerFont.pointSizeF() : 8;
    f.setPixelSize(qMax(1, qRound(pt * 25.4 / 72 * versoPreviewSpec(kind).pxPerMm)));
    return f;
}

void paintVersoPreview(QPainter &p, VersoPreviewKind kind, const QList<PreviewText> &texts, const QFont &font)
{
    p.drawImage(0, 0, versoFormPicture(kind));
    p.setFont(font);
    p.setPen(Qt::black);
    // Planned positions are the top-left corners of the texts, while drawText takes a baseline, so
    // every text is moved down by the font's ascent.
    const double ascent = QFontMetricsF(font).ascent();
    for (const PreviewText &t : texts)
        p.drawText(QPointF(t.topLeft.x(), t.topLeft.y() + ascent), t.text);
}

VersoTexts everyVersoCellHolding(const QString &text)
{
    VersoTexts verso;
    for (auto &t : verso.txtD)
        t = text;
    for (auto &t : verso.txtE)
        t = text;
    for (auto &t : verso.txtI)
        t = text;
    for (auto &t : verso.textL)
        t = text;
    verso.txtJ = verso.txtObsMecUP = text;
    return verso;
}

} // namespace vopal
