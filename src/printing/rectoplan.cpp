#include "rectoplan.h"
#include "core/boxmap.h"
#include "core/engine.h"

namespace vopal {

namespace {

enum class Kind : unsigned char { Whole, Comb };
// Header items leave their place to the options.
enum class Block : unsigned char { Always, B1, B2 };

struct HeaderItem {
    int item;
    int box;       // 6: the date
    int entry;
    Kind kind;
    Block block;
};

// Identity block, date, roster and day numbers, block B1, box 13, in printing
// order (block B2 follows box 13, block B3 follows block B2).
constexpr HeaderItem kHeader[] = {
    {2, 1, 1, Kind::Whole, Block::Always},    {3, 2, 2, Kind::Whole, Block::Always},
    {4, 3, 3, Kind::Comb, Block::Always},     {5, 4, 4, Kind::Comb, Block::Always},
    {7, 5, 5, Kind::Comb, Block::Always},     {1, 6, 6, Kind::Comb, Block::Always},
    {8, 7, 7, Kind::Comb, Block::Always},     {6, 8, 8, Kind::Comb, Block::Always},
    {9, 9, 9, Kind::Comb, Block::B1},         {10, 10, 10, Kind::Comb, Block::B1},
    {11, 11, 11, Kind::Comb, Block::B1},      {12, 12, 12, Kind::Comb, Block::B1},
    {13, 13, 13, Kind::Whole, Block::B2},
};

// Block B2: columns one after the other, rows 0 to 3 a row step apart
// (boxes firstBox + 3r). Every square of a column is a comb.
struct B2Column {
    int item;
    int firstBox;
    int entry;
    int limit;
};
constexpr B2Column kB2Columns[] = {
    {14, 14, 14, kNoLimit}, {15, 26, 17, kNoLimit}, {16, 15, 15, kNoLimit},
    {17, 27, 18, kNoLimit}, {18, 16, 16, kNoLimit}, {19, 28, 19, kNoLimit},
    {20, 38, 58, 4},        {21, 39, 59, 7},        {22, 40, 60, 4},
};

// Block B3 and box 56: always printed.
constexpr HeaderItem kB3[] = {
    {23, 50, 22, Kind::Whole, Block::Always}, {24, 51, 20, Kind::Whole, Block::Always},
    {25, 52, 21, Kind::Whole, Block::Always}, {26, 53, 23, Kind::Whole, Block::Always},
    {27, 54, 24, Kind::Whole, Block::Always}, {28, 55, 25, Kind::Comb, Block::Always},
    {29, 56, 26, Kind::Whole, Block::Always},
};

// A train line, in printing order; a traction unit is three items (letter
// whole, number and EMT in combs) placed by three entries.
namespace F = TrainField;
struct LineItem {
    bool engine;
    int field;     // box of the train line
    int item;      // the letter's item for a traction unit (number and EMT follow)
    int entry;     // the letter's entry for a traction unit
    Kind kind;
    int limit;
    int numberEntry;
    int emtEntry;
};
constexpr LineItem lineItem(int field, int item, int entry, Kind kind, int limit = kNoLimit)
{
    return {false, field, item, entry, kind, limit, 0, 0};
}
constexpr LineItem lineEngine(int field, int letterItem, int letterEntry, int numberEntry, int emtEntry)
{
    return {true, field, letterItem, letterEntry, Kind::Whole, kNoLimit, numberEntry, emtEntry};
}
constexpr LineItem kLineItems[] = {
    lineItem(F::Fac, 30, 27, Kind::Whole), lineItem(F::Numero, 31, 28, Kind::Comb),  lineItem(F::De, 32, 29, Kind::Comb),
    lineItem(F::A, 33, 30, Kind::Comb),   lineItem(F::Via, 34, 31, Kind::Comb),  lineItem(F::EvoDep, 35, 32, Kind::Comb),
    lineItem(F::MvDep, 36, 33, Kind::Comb),   lineItem(F::HeureDep, 37, 34, Kind::Comb),  lineItem(F::HeureArr, 38, 35, Kind::Comb),
    lineItem(F::MvArr, 39, 36, Kind::Comb),   lineItem(F::EvoArr, 40, 37, Kind::Comb),  lineItem(F::Categ, 45, 38, Kind::Comb),
    lineItem(F::AgSeul, 47, 40, Kind::Comb, 3),
    lineItem(F::Agent2nd, 68, 42, Kind::Whole), lineItem(F::AutreAgent, 69, 43, Kind::Whole),
    lineEngine(F::EnginTitu, 52, 56, 46, 48),   lineItem(F::Nat1, 55, 44, Kind::Comb),
    lineEngine(F::EnginUm1, 56, 57, 47, 49),   lineItem(F::Nat2, 59, 45, Kind::Comb),
    lineItem(F::De2Um1, 60, 50, Kind::Comb),  lineItem(F::A2Um1, 61, 51, Kind::Comb),
    lineEngine(F::EnginUm2, 62, 69, 70, 71),   lineItem(F::Nat3, 65, 68, Kind::Comb),
    lineItem(F::De2Um2, 66, 72, Kind::Comb),  lineItem(F::A2Um2, 67, 73, Kind::Comb), lineItem(F::Nbveh, 48, 41, Kind::Comb),
    lineItem(F::IndCompo, 46, 39, Kind::Comb, 6),
    lineItem(F::Obs, 70, 52, Kind::Whole),
    lineItem(F::Gare, 41, 61, Kind::Comb),  lineItem(F::HeureArr2, 42, 62, Kind::Comb), lineItem(F::Mv, 43, 63, Kind::Comb),
    lineItem(F::HeureDep2, 44, 64, Kind::Comb),  lineItem(F::Long, 49, 65, Kind::Comb), lineItem(F::Masse, 50, 66, Kind::Comb),
    lineItem(F::Coef, 51, 67, Kind::Comb),
};

// The print entry of every item, from the tables above.
constexpr std::array<int, kRectoItemCount + 1> makeItemEntries()
{
    std::array<int, kRectoItemCount + 1> e{};
    for (const HeaderItem &h : kHeader)
        e[h.item] = h.entry;
    for (const B2Column &c : kB2Columns)
        e[c.item] = c.entry;
    for (const HeaderItem &h : kB3)
        e[h.item] = h.entry;
    for (const LineItem &l : kLineItems) {
        e[l.item] = l.entry;
        if (l.engine) {
            e[l.item + 1] = l.numberEntry;
            e[l.item + 2] = l.emtEntry;
        }
    }
    return e;
}
constexpr std::array<int, kRectoItemCount + 1> kItemEntries = makeItemEntries();

constexpr bool everyItemPlaced()
{
    for (int i = 1; i <= kRectoItemCount; ++i)
        if (kItemEntries[i] == 0)
            return false;
    return true;
}
static_assert(everyItemPlaced(), "every item of the recto has an entry");

// Walks the items and appends their texts to the plan.
class Planner {
public:
    Planner(const PrintPositionTable &table, const RectoCorrection &corr, QList<PlannedText> &out)
        : m_t(table), m_corr(corr), m_out(out),
          // A positive shift moves the whole sheet right or down.
          m_sx(table.h(corr.originEntry) + table.h(kParamRectoShift)),
          m_sy(table.v(corr.originEntry) + table.v(kParamRectoShift)),
          m_pitch(table.v(kParamCharPitch))
    {
    }

    // The text of an item, moved down by yOffset (a block-B2 row, a train line).
    void put(int item, int box, const QString &text, Kind kind, int limit, double yOffset)
    {
        if (text.isEmpty())
            return;
        const ItemCorrection &ic = m_corr.items[item];
        const int entry = ic.entry == kOwnEntry ? kItemEntries[item] : ic.entry;
        if (ic.maxChars >= 0 && (limit < 0 || ic.maxChars < limit))
            limit = ic.maxChars;
        const qsizetype n = limit < 0 ? text.size() : qMin<qsizetype>(text.size(), limit);
        const double x = m_t.h(entry) - ic.dx;
        const double y = (m_t.v(entry) - ic.dy + yOffset) + m_sy;
        if (kind == Kind::Whole) {
            if (n > 0)
                m_out.append(PlannedText{x + m_sx, y, n < text.size() ? text.left(n) : text, item, entry, box});
            return;
        }
        // One character per square of the comb.
        const double step = m_pitch - ic.c;
        const int first = ic.firstCell == FirstCell::OneStepRight ? 1 : 0;
        for (qsizetype k = 0; k < n; ++k)
            m_out.append(PlannedText{x + (k + first) * step + m_sx, y, text.mid(k, 1), item, entry, box});
    }

    double rowStep() const { return m_t.v(kParamB2RowPitch) - m_corr.rowPitchReduction; }
    double lineStep() const { return m_t.v(kParamLinePitch) - m_corr.linePitchReduction; }

private:
    const PrintPositionTable &m_t;
    const RectoCorrection &m_corr;
    QList<PlannedText> &m_out;
    double m_sx, m_sy, m_pitch;
};

bool printed(Block b, const Options &o)
{
    switch (b) {
    case Block::B1: return o.pasImpB1 != 1;
    case Block::B2: return o.pasImpB2 != 1;
    case Block::Always: break;
    }
    return true;
}

// A traction unit: letter whole, number and EMT in combs.
void planEngine(Planner &p, const LineItem &it, const QString &text, int box, const Options &o, double dy)
{
    // A train line's unit gets the railcar letter in railcar mode.
    EnginParts e = ExtractEngin(text, /*shuntingBox*/ false, o);
    // A box holding only the slash.
    if (e.number.isEmpty() && e.letter == u"/") {
        if (o.enaut == 0)
            e.letter.clear();
        else if (o.enaut == 1)
            e.letter = o.lettreAutom;
    }
    p.put(it.item, box, e.letter, Kind::Whole, kNoLimit, dy);
    p.put(it.item + 1, box, e.number, Kind::Comb, kNoLimit, dy);
    // A box of blanks (an automatism without that unit) is an empty unit.
    if (!isEmptyUnit(text) && e.emt.isEmpty() && o.enaut == 1)
        e.emt = o.emtaut;
    p.put(it.item + 2, box, e.emt, Kind::Comb, kNoLimit, dy);
}

} // namespace

RectoCorrection::RectoCorrection(int origin, double rowReduction, double lineReduction,
                                 std::span<const ItemCorrection> rows)
    : originEntry(origin), rowPitchReduction(rowReduction), linePitchReduction(lineReduction)
{
    for (const ItemCorrection &r : rows)
        if (r.item >= 1 && r.item <= kRectoItemCount)
            items[r.item] = r;
}

int rectoItemEntry(int item)
{
    return item >= 1 && item <= kRectoItemCount ? kItemEntries[item] : -1;
}

QString rectoDateDigits(const QDate &d)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(((d.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

QList<PlannedText> planRecto(const BoxValues &boxes, const QDate &day, const Options &options,
                             const PrintPositionTable &table, const RectoCorrection &correction)
{
    QList<PlannedText> out;
    out.reserve(1024);
    Planner p(table, correction, out);

    for (const HeaderItem &h : kHeader) {
        if (!printed(h.block, options))
            continue;
        // The date slot of the boxes is never read: the date of the day is.
        const QString text = h.box == 6 ? rectoDateDigits(day) : boxes[h.box];
        p.put(h.item, h.box, text, h.kind, kNoLimit, 0);
    }
    if (printed(Block::B2, options)) {
        const double rowStep = p.rowStep();
        for (const B2Column &c : kB2Columns)
            for (int r = 0; r < 4; ++r)
                p.put(c.item, c.firstBox + 3 * r, boxes[c.firstBox + 3 * r], Kind::Comb, c.limit, r * rowStep);
    }
    for (const HeaderItem &h : kB3)
        p.put(h.item, h.box, boxes[h.box], h.kind, kNoLimit, 0);

    // The six train lines, each a line step below the one before; the km box
    // of a line is not printed.
    const double lineStep = p.lineStep();
    for (int k = 0; k < kTrainLines; ++k) {
        const double dy = k * lineStep;
        for (const LineItem &it : kLineItems) {
            const int b = lineBox(k, it.field);
            if (it.engine)
                planEngine(p, it, boxes[b], b, options, dy);
            else
                p.put(it.item, b, boxes[b], it.kind, it.limit, dy);
        }
    }
    return out;
}

} // namespace vopal
