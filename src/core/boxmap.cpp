/*
 * Answers, for a recto box number, its field kind, reference list and printed label from three
 * tables: kHead lists the head and block-B3 boxes one by one, kB2 gives row 0 of each block-B2
 * column group, and kLine describes one train line by offset. Each lookup tries them in that order
 * and falls back to None or an empty string for a box none covers. Most is…Box tests name boxes or
 * offsets directly, so a table change needs them changed too.
 */
#include "boxmap.h"

namespace vopal {

namespace {

// One entry per offset of a train line; the same entry serves all six lines, so box 57 + 36k + o
// reads entry o.
struct LineBox {
    FieldKind field;
    RefList list;
    const char16_t *label;
};

// Offsets 0..35 of a train line.
const LineBox kLine[36] = {
    {FieldKind::Mark, RefList::None, u"Fac"},
    {FieldKind::Text, RefList::None, u"Numéro de train"},
    {FieldKind::List, RefList::Stations, u"de"},
    {FieldKind::List, RefList::Stations, u"à"},
    {FieldKind::List, RefList::Stations, u"via"},
    {FieldKind::Text, RefList::None, u"Evo dép"},
    {FieldKind::Text, RefList::None, u"Mv dép"},
    {FieldKind::Text, RefList::None, u"Heure dép"},
    {FieldKind::Text, RefList::None, u"Heure arr"},
    {FieldKind::Text, RefList::None, u"Mv arr"},
    {FieldKind::Text, RefList::None, u"Evo arr"},
    {FieldKind::List, RefList::Stations, u"Gare"},
    {FieldKind::Text, RefList::None, u"Heure arr"},
    {FieldKind::Text, RefList::None, u"Mv"},
    {FieldKind::Text, RefList::None, u"Heure dép"},
    {FieldKind::List, RefList::Categories, u"Catég"},
    {FieldKind::List, RefList::CompositionIndices, u"Ind compo"},
    {FieldKind::List, RefList::SingleDriver, u"Ag Seul"},
    {FieldKind::Text, RefList::None, u"Nb véh"},
    {FieldKind::Text, RefList::None, u"Longueur"},
    {FieldKind::Text, RefList::None, u"Masse"},
    {FieldKind::Text, RefList::None, u"Coef"},
    {FieldKind::Mark, RefList::None, u"Agent en 2nd"},
    {FieldKind::Mark, RefList::None, u"Autre Agent"},
    {FieldKind::Text, RefList::None, u"Nat."},
    {FieldKind::List, RefList::Engines, u"Lettre Engin moteur Emt"},
    {FieldKind::Text, RefList::None, u"Nat."},
    {FieldKind::List, RefList::Engines, u"Lettre Engin moteur Emt"},
    {FieldKind::Text, RefList::None, u"de"},
    {FieldKind::Text, RefList::None, u"à"},
    {FieldKind::Text, RefList::None, u"Nat."},
    {FieldKind::List, RefList::Engines, u"Lettre Engin moteur Emt"},
    {FieldKind::Text, RefList::None, u"de"},
    {FieldKind::Text, RefList::None, u"à"},
    {FieldKind::Mark, RefList::None, u"Obs"},
    {FieldKind::Text, RefList::None, u"KM"},
};

// Block B2 column-group boxes of row 0 (the box of row r is this + 3r).
struct B2Box {
    // Box of the group in row 0; row r is box0 + 3r, r from 0 to 3, so the nine entries cover
    // boxes 14 to 49.
    int box0;
    FieldKind field;
    RefList list;
    const char16_t *label;
};
const B2Box kB2[9] = {
    {14, FieldKind::List, RefList::Tasks, u"Tâche"},
    {15, FieldKind::Text, RefList::None, u"Heure deb"},
    {16, FieldKind::Text, RefList::None, u"Heure fin"},
    {26, FieldKind::List, RefList::Tasks, u"Tâche/manoeuvre"},
    {27, FieldKind::Text, RefList::None, u"Heure deb"},
    {28, FieldKind::Text, RefList::None, u"Heure fin"},
    {38, FieldKind::List, RefList::Stations, u"Lieu Mv"},
    {39, FieldKind::List, RefList::Engines, u"Engin Manoeuvre"},
    {40, FieldKind::List, RefList::Stations, u"Emt"},
};

// Outside 14..49 nothing is searched; inside, box 31 matches 28 + 3·1, the "Heure fin" of the
// second task in row 1.
const B2Box *b2Entry(int box)
{
    if (box < kB2FirstBox || box > kB2LastBox)
        return nullptr;
    for (const B2Box &e : kB2)
        for (int r = 0; r < 4; ++r)
            if (e.box0 + 3 * r == box)
                return &e;
    return nullptr;
}

// Boxes listed one by one: the head 0..13 and block B3 50..56; box 6 is there with
// FieldKind::None, so it has a label but no field.
struct HeadBox {
    int box;
    FieldKind field;
    RefList list;
    const char16_t *label;
};
const HeadBox kHead[] = {
    {0, FieldKind::List, RefList::None, u"DOSSIER ROULEMENT"},
    {1, FieldKind::Text, RefList::None, u"NOM"},
    {2, FieldKind::Text, RefList::None, u"Prénom"},
    {3, FieldKind::Text, RefList::None, u"Etablissement"},
    {4, FieldKind::Text, RefList::None, u"Résidence"},
    {5, FieldKind::Text, RefList::None, u"IMMATRICULATION"},
    {6, FieldKind::None, RefList::None, u"Date PS"},
    {7, FieldKind::Text, RefList::None, u"Roulement"},
    {8, FieldKind::Text, RefList::None, u"Journée"},
    {9, FieldKind::List, RefList::Stations, u"Lieu Ps"},
    {10, FieldKind::Text, RefList::None, u"Heure PS"},
    {11, FieldKind::List, RefList::Stations, u"Lieu Fs"},
    {12, FieldKind::Text, RefList::None, u"Heure Fs"},
    {13, FieldKind::Mark, RefList::None, u"non conf"},
    {50, FieldKind::Mark, RefList::None, u"30 SC"},
    {51, FieldKind::Mark, RefList::None, u"Instructeur : CRLEL"},
    {52, FieldKind::Mark, RefList::None, u"CRLMP"},
    {53, FieldKind::Mark, RefList::None, u"Panier Non utilisé"},
    {54, FieldKind::Text, RefList::None, u"Ticket de métro"},
    {55, FieldKind::Text, RefList::None, u"Unités tél"},
    {56, FieldKind::Mark, RefList::None, u"2 BS"},
};

const HeadBox *headEntry(int box)
{
    for (const HeadBox &h : kHead)
        if (h.box == box)
            return &h;
    return nullptr;
}

} // namespace

FieldKind boxField(int box)
{
    if (const HeadBox *h = headEntry(box))
        return h->field;
    if (const B2Box *b = b2Entry(box))
        return b->field;
    if (lineOf(box) >= 0)
        return kLine[lineOffset(box)].field;
    return FieldKind::None;
}

RefList boxList(int box)
{
    if (const HeadBox *h = headEntry(box))
        return h->list;
    if (const B2Box *b = b2Entry(box))
        return b->list;
    if (lineOf(box) >= 0)
        return kLine[lineOffset(box)].list;
    return RefList::None;
}

QString formLabel(int box)
{
    if (const HeadBox *h = headEntry(box))
        return QString::fromUtf16(h->label);
    if (const B2Box *b = b2Entry(box))
        return QString::fromUtf16(b->label);
    if (lineOf(box) >= 0)
        return QString::fromUtf16(kLine[lineOffset(box)].label);
    return QString();
}

bool isMarkBox(int box)
{
    return boxField(box) == FieldKind::Mark;
}

bool isTrainNumberBox(int box)
{
    // Offset 1 of any line: boxes 58, 94, and so on up to 238.
    return lineOf(box) >= 0 && lineOffset(box) == 1;
}

bool isShuntingEngineBox(int box)
{
    // The "Engin Manoeuvre" column of block B2's four rows, 39 + 3r.
    return box == 39 || box == 42 || box == 45 || box == 48;
}

bool isLineEngineBox(int box)
{
    if (lineOf(box) < 0)
        return false;
    const int o = lineOffset(box);
    // Offsets 25, 27 and 31, the three kLine entries with RefList::Engines; with the four shunting
    // boxes, 4 + 3·6 = 22 engine boxes.
    return o == 25 || o == 27 || o == 31;
}

bool isEngineBox(int box)
{
    return isShuntingEngineBox(box) || isLineEngineBox(box);
}

bool isStationListBox(int box)
{
    if (box == 9 || box == 11)
        return true;
    if (box >= kB2ShuntingFirstBox && box <= kB2LastBox) {
        // Column 0 of each shunting group is "Lieu Mv", column 2 "Emt"; column 1, the engine, is
        // left out: box 41 is column 0, box 42 column 1.
        const int c = (box - kB2ShuntingFirstBox) % 3;
        return c == 0 || c == 2;
    }
    if (lineOf(box) >= 0) {
        const int o = lineOffset(box);
        // Offsets 2, 3, 4 and 11; the Text "de" and "à" of the multiple units (28, 29, 32, 33) are
        // not station lists.
        return o == 2 || o == 3 || o == 4 || o == 11;
    }
    return false;
}

} // namespace vopal
