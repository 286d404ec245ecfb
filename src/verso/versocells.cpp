/*
 * Builds the table of every verso cell and the drawing of the paper form around them, from fixed
 * millimetre coordinates. makeCells walks the boxes in tab order (D, E, I, J, the three cells of
 * H, then L), so the vector it returns rises by tab position. makeForm lists the frames, rules and
 * words. versoCells and versoPanelForm build their results once, on the first call, and keep them
 * in function-local statics. versoCell searches the cell table by field and index.
 */
#include "versocells.h"

#include <QtGlobal>

namespace vopal {

namespace {

constexpr double kCellHeight = 5.0;

// Box D: six columns (left, width; columns 2 and 3 stand a little further
// right in rows 10 to 12), thirteen rows.
struct Column {
    // leftLow replaces left in rows 10 to 12 of box D.
    double left, width, leftLow;
    // Typing limit, 0 for none.
    int maxLength;
    bool centred;
};
// Column 0 is the centred train number and column 1 the engine number, both limited to 7
// characters. Only columns 2 and 3 move right in the low rows: 78.6 to 79.4 and 97.6 to 98.4.
constexpr Column kColumnsD[6] = {
    {49.2, 15.3, 49.2, 7, true}, {64.3, 15.1, 64.3, 7, false}, {78.6, 19.3, 79.4, 0, false},
    {97.6, 10.3, 98.4, 0, false}, {107.9, 7.9, 107.9, 0, false}, {115.1, 14.6, 115.1, 0, false},
};
// Row tops. Rows 10 and 11 (74.6, 80.2) are the "Panne sol" and "Présentation inopinée" rows, and
// each also gets an extra cell beside its caption.
constexpr double kRowsD[13] = {11.1, 16.7, 22.2, 31.0, 35.7, 40.5, 45.2, 52.4, 59.5, 64.3, 74.6, 80.2, 85.7};

// Tops of the eight rows of box E.
constexpr double kRowsE[8] = {96.0, 100.3, 104.0, 108.2, 112.2, 116.2, 119.9, 123.8};

struct Simple {
    double left, width;
    int maxLength;
    bool centred;
};
// Only column 0, the train number, is limited to 7 characters and centred.
constexpr Simple kColumnsI[4] = {{4.8, 22.5, 7, true}, {27.0, 30.7, 0, false}, {57.9, 18.5, 0, false}, {75.9, 20.4, 0, false}};
constexpr double kRowsI[2] = {139.7, 144.5};

constexpr Simple kColumnsL[6] = {{131.0, 21.7, 0, false}, {152.4, 12.2, 0, false}, {164.3, 13.8, 0, false},
                                 {177.8, 13.8, 0, false}, {191.3, 12.2, 0, false}, {203.2, 63.8, 0, false}};
constexpr double kRowsL[5] = {146.0, 151.6, 157.2, 162.7, 168.3};
// The rows of box L are 5.8 mm high rather than 5.
constexpr double kCellHeightL = 5.8;
// Within a row of box L the tab order visits columns 0, 4, 3, 2, 1, 5.
constexpr int kTabStepL[6] = {0, 4, 3, 2, 1, 5};

std::vector<VersoCell> makeCells()
{
    std::vector<VersoCell> cells;
    // tab is the cell's place in the tab order; keeps becomes keepsFocusIndex.
    auto add = [&](VersoField f, int index, const char *name, QRectF r, int maxLength, bool centred,
                   bool multi, int tab, const QString &code, bool keeps) {
        cells.push_back(VersoCell{f, index, QString::fromLatin1(name), r, maxLength, centred, multi, tab, code, keeps});
    };
    // Box D.
    for (int r = 0; r < 13; ++r) {
        // Index of the row's first column cell. Rows 0 to 9 give 0 to 54, so cells 0 to 59 run six
        // to a row.
        int first = 6 * r;
        // Row 10 gets an extra cell, index 60, after its "Panne sol" caption, so its six column
        // cells become 61 to 66.
        if (r == 10) {
            add(VersoField::D, 60, "txtD", QRectF(14.3, kRowsD[r], 33.3, kCellHeight), 0, false, false, 60, kVersoCodeD, true);
            first = 61;
        } else if (r == 11) {
            // Row 11 likewise has extra cell 67 after its caption, with columns 68 to 73. Row 12
            // then takes 74 to 79, ending D at 80 cells (kVersoCellsD), each with its tab position
            // equal to its index.
            add(VersoField::D, 67, "txtD", QRectF(31.7, kRowsD[r], 15.1, kCellHeight), 0, false, false, 67, kVersoCodeD, true);
            first = 68;
        } else if (r == 12) {
            first = 74;
        }
        for (int c = 0; c < 6; ++c) {
            const Column &col = kColumnsD[c];
            const double left = r >= 10 ? col.leftLow : col.left;
            add(VersoField::D, first + c, "txtD", QRectF(left, kRowsD[r], col.width, kCellHeight), col.maxLength,
                col.centred, false, first + c, kVersoCodeD, true);
        }
    }
    // Box E: train number and observation, eight rows.
    for (int r = 0; r < 8; ++r) {
        // Even index: the train number, 4.5 mm high. Tabs run 80 to 95, so E follows D's last tab
        // (79) directly.
        add(VersoField::E, 2 * r, "txtE", QRectF(0.8, kRowsE[r], 15.1, 4.5), 7, true, false, kTabFirstE + 2 * r,
            kVersoCodeE, true);
        // Odd index: the observation of the same row, 114 mm wide.
        add(VersoField::E, 2 * r + 1, "txtE", QRectF(15.9, kRowsE[r], 114.0, kCellHeight), 0, false, false,
            kTabFirstE + 2 * r + 1, kVersoCodeE, true);
    }
    // Box I: two rows of four.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const Simple &col = kColumnsI[c];
            // Index 4r + c with tabs 96 to 103, which ends just before J at 104.
            add(VersoField::I, 4 * r + c, "txtI", QRectF(col.left, kRowsI[r], col.width, kCellHeight), col.maxLength,
                col.centred, false, kTabFirstI + 4 * r + c, kVersoCodeI, true);
        }
    // J, the UP field and the cells of L leave keepsFocusIndex false, so taking the focus there
    // does not record a return position.
    add(VersoField::J, 0, "txtJ", QRectF(10.6, 158.2, 118.8, kCellHeight), 0, false, false, kTabJ, kVersoCodeJ, false);
    // Box H.
    add(VersoField::ObsMecUP, 0, "txtObsMecUP", QRectF(240.5, 0.3, 21.4, 4.8), 0, false, false, kTabUp, kVersoCodeUpH,
        false);
    // Both multi-line cells of H are as high as the observation field (6780 twips), starting 6.9
    // mm down.
    add(VersoField::NumTrainH, 0, "txtNumTrainH", QRectF(132.7, 6.9, 14.2, kObsFieldHeightMm), 0, false, true,
        kTabTrainH, kVersoCodeTrainH, true);
    // Its width follows the observation line length (116 mm for the default 110).
    add(VersoField::ObsMec, 0, "txtObsMec", QRectF(kObsFieldLeftMm, 6.9, 116.0, kObsFieldHeightMm), 0, false, true,
        kTabObsH, kVersoCodeObsH, true);
    // Box L, five rows of six, in tab order.
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 6; ++k) {
            // Finds the column c whose tab step is k. kTabStepL must hold each of 0 to 5, or this
            // scan runs past the array. For example, k = 1 gives c = 4.
            int c = 0;
            while (kTabStepL[c] != k)
                ++c;
            const Simple &col = kColumnsL[c];
            // The index stays column-based (6r + c) while the tab position follows k. For example,
            // row 2 with k = 1 gives index 16 and tab 178 + 12 + 1 = 191.
            add(VersoField::L, 6 * r + c, "textL", QRectF(col.left, kRowsL[r], col.width, kCellHeightL), 0, false,
                false, kTabFirstL + 6 * r + k, kVersoCodeL, false);
        }
    return cells;
}

// One word of the form, left-aligned and vertically centred unless flags say otherwise.
PanelText text(const char *t, double x, double y, double w, double h, double pt, bool bold = false,
               int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    return PanelText{QString::fromUtf8(t), QRectF(x, y, w, h), pt, bold, flags};
}

constexpr int kCentre = Qt::AlignCenter;
constexpr int kCentreWrap = Qt::AlignCenter | Qt::TextWordWrap;
// Point sizes of the box letters, the headings (D's title is one point larger), the captions and
// the small sub-captions under "Désignation du lieu" and elsewhere.
constexpr double kLetterPt = 10;
constexpr double kHeadingPt = 7;
constexpr double kCaptionPt = 6.5;
constexpr double kSmallPt = 5.5;

VersoPanelForm makeForm()
{
    VersoPanelForm f;
    // Boxes D, E, I, J on the left; H and L on the right.
    f.frames = {
        QRectF(0.3, 0.3, 130.0, 90.7),   QRectF(0.3, 91.0, 130.0, 37.6),  QRectF(0.3, 129.2, 130.0, 21.3),
        QRectF(0.3, 150.5, 130.0, 14.0), QRectF(131.5, 0.3, 136.3, 127.1), QRectF(130.5, 128.2, 137.3, 46.4),
    };
    // The groups of box D, and the heading band of box L.
    f.rules = {
        QLineF(0.3, 27.6, 130.3, 27.6), QLineF(0.3, 69.9, 130.3, 69.9), QLineF(130.5, 133.4, 267.8, 133.4),
        QLineF(164.3, 138.6, 191.6, 138.6),
    };
    // Spelt out for the bold group captions of D. It is the same as text's default flags.
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    f.texts = {
        // Box D.
        text("D", 1.0, 0.6, 4, 5, kLetterPt, true),
        text("DESIGNATION DE L'ANOMALIE", 5, 0.6, 125, 4.5, kHeadingPt + 1, true, kCentre),
        text("ANOMALIE DE SIGNALISATION", 1.0, 6.3, 47, 4.5, kCaptionPt, true, left),
        text("N°du train", 49.2, 6.3, 15.1, 4.6, kCaptionPt, false, kCentreWrap),
        text("N°de l'engin", 64.3, 6.3, 14.3, 4.6, kCaptionPt, false, kCentreWrap),
        text("Désignation du lieu", 78.6, 5.2, 36.5, 2.8, kCaptionPt, false, kCentre),
        text("Gare ou gares encad", 78.6, 8.0, 19.0, 3.0, kSmallPt, false, kCentre),
        text("Pk ou N° ", 97.6, 8.0, 10.3, 3.0, kSmallPt, false, kCentre),
        text("Voie", 107.9, 8.0, 7.2, 3.0, kSmallPt, false, kCentre),
        text("Avis donné à", 115.1, 6.3, 14.6, 4.6, kCaptionPt, false, kCentreWrap),
        text("Signal éteint :...................................", 4.0, 11.1, 45, 5, kCaptionPt),
        text("Aspect anormal  position douteuse :.....", 4.0, 16.7, 45, 5, kCaptionPt),
        text("Autres anomalies :..........................", 4.0, 22.2, 45, 5, kCaptionPt),
        text("ANOMALIE DE REPETITION", 1.0, 27.6, 47, 3.4, kCaptionPt, true, left),
        text("Signal ouvert non répété :...............", 4.0, 31.0, 45, 4.7, kCaptionPt),
        text("Signal fermé non répété :................", 4.0, 35.7, 45, 4.8, kCaptionPt),
        text("Signal ouvert répété fermé :...........", 4.0, 40.5, 45, 4.7, kCaptionPt),
        text("Signal fermé répété ouvert :...........", 4.0, 45.2, 45, 5, kCaptionPt),
        text("Déclenchement ouvert ou fermé (1)", 4.0, 50.2, 45, 2.4, kSmallPt),
        text("au passage d'un signal pris a revers", 4.0, 52.4, 45, 5, kCaptionPt),
        text("Déclenchement ouvert ou fermé (1)", 4.0, 57.3, 45, 2.4, kSmallPt),
        text("en dehors de tout signal :................", 4.0, 59.5, 45, 4.8, kCaptionPt),
        text("Avarie présumée de la répétition :", 4.0, 64.3, 45, 5, kCaptionPt),
        text("ANOMALIE DE KVB", 1.0, 69.9, 47, 4.6, kCaptionPt, true, left),
        text("Panne sol", 4.0, 74.6, 10.2, 5, kCaptionPt),
        text("Présentation inopinée : ", 4.0, 80.2, 27.6, 5, kCaptionPt),
        text("Autres anomalies :.........................", 4.0, 85.7, 45, 5, kCaptionPt),
        // Box E.
        text("E", 1.0, 91.2, 4, 4.8, kLetterPt, true),
        text("N°du train", 4.6, 91.4, 11.2, 4.4, kSmallPt, false, kCentre),
        text("OBSERVATIONS RELEVEES SUR LE BULLETIN DE COMPOSITION", 16, 91.2, 114, 4.7, kHeadingPt, true, kCentre),
        // Box H.
        text("H", 132.0, 0.5, 4, 5, kLetterPt, true),
        text("N°du train", 132.7, 2.0, 14.2, 4.8, kCaptionPt, false, kCentre),
        text("OBSERVATIONS DU MECANICIEN-UP, Résidence :", 150.3, 0.3, 89.7, 4.8, kHeadingPt, true,
             Qt::AlignRight | Qt::AlignVCenter),
        // Box I.
        text("I", 1.0, 129.5, 4, 5, kLetterPt, true),
        text("AUTRES AGENTS SUR L'ENGIN MOTEUR", 5, 129.5, 92, 4.8, kHeadingPt, true, kCentre),
        text("N° du train", 4.8, 134.5, 22.2, 5, kCaptionPt, false, kCentre),
        text("nom", 27.0, 134.5, 30.7, 5, kCaptionPt, false, kCentre),
        text("fonction", 57.9, 134.5, 18.0, 5, kCaptionPt, false, kCentre),
        text("parcours", 75.9, 134.5, 20.4, 5, kCaptionPt, false, kCentre),
        // Box J.
        text("J", 1.0, 150.8, 4, 5, kLetterPt, true),
        text("CONDITIONS ATMOSPHERIQUES", 5, 150.8, 120, 5, kHeadingPt, true, kCentre),
        text("Etat du temps", 0.6, 157.6, 9.9, 6.2, kSmallPt, false, kCentreWrap),
        // Box L.
        text("L", 131.2, 128.5, 4, 4.8, kLetterPt, true),
        text("REGULARITE", 136, 128.5, 130, 4.8, kHeadingPt, true, kCentre),
        text(" N°Circulation", 131.0, 134.0, 21.4, 11.8, kCaptionPt, false, kCentreWrap),
        text(" Pk ou Gare", 152.4, 134.0, 11.9, 11.8, kCaptionPt, false, kCentreWrap),
        text(" Signal de Sortie", 164.3, 133.6, 27.3, 5.0, kCaptionPt, false, kCentre),
        text("Annonce", 164.3, 138.8, 13.5, 7.0, kCaptionPt, false, kCentre),
        text("Sortie", 177.8, 138.8, 13.5, 7.0, kCaptionPt, false, kCentre),
        text("Temps Perdu", 191.3, 134.0, 11.9, 11.8, kCaptionPt, false, kCentreWrap),
        text("Motif du retard", 203.2, 134.0, 63.8, 11.8, kCaptionPt, false, kCentre),
    };
    return f;
}

} // namespace

const std::vector<VersoCell> &versoCells()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<VersoCell> cells = makeCells();
    return cells;
}

const VersoCell &versoCell(VersoField field, int index)
{
    // Linear search over the 138 cells (80 + 16 + 8 + 1 + 3 + 30). Each (field, index) pair occurs
    // once, so the first match is the cell.
    for (const VersoCell &c : versoCells())
        if (c.field == field && c.index == index)
            return c;
    // An unknown pair ends the program through qFatal; no cell is ever returned for it.
    qFatal("no such verso cell");
}

const VersoPanelForm &versoPanelForm()
{
    // Like the cells, the form is made once and shared by every caller.
    static const VersoPanelForm form = makeForm();
    return form;
}

} // namespace vopal
