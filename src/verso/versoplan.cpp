#include "versoplan.h"

#include <initializer_list>

namespace vopal {

namespace {

// The rows of box D: cells 6r..6r+5 in rows 0 to 9, then the free cell and
// six column cells in rows 10 and 11, six column cells in row 12.
constexpr int kFirstColumnCell[13] = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 61, 68, 74};
constexpr int kFreeCell[13] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 60, 67, -1};

// The running row offset of box H, line after line, from 0 before line 1:
// groups of lines (how many, and the step added after each of them), plus
// the column's constant and its vertical insets for lines 1 to 26 and from 27 on.
std::array<SpacedOffset, 42> lineOffsets(std::initializer_list<std::pair<int, SpacedOffset>> groups,
                                         double constant, double dyFirst26, double dyFrom27)
{
    std::array<SpacedOffset, 42> out{};
    SpacedOffset r{0, 0};
    size_t k = 0;
    for (const auto &[count, step] : groups)
        for (int n = 0; n < count && k < out.size(); ++n, ++k) {
            out[k] = SpacedOffset{r.sTimes, r.mm + constant + (k < 26 ? dyFirst26 : dyFrom27)};
            r.sTimes += step.sTimes;
            r.mm += step.mm;
        }
    return out;
}

VersoPlacement makePrint()
{
    VersoPlacement p;
    p.originEntry = kParamVersoCentring;
    p.dColumnDx = {7.5, 8.5, 11.0, 11.5, 12.5, 13.3};
    // Running row offset of each row, plus the row's own constant.
    p.dRows = {SpacedOffset{0, 5.5}, {1, 6},        {2, 7},        {5, -1 + 8.5},  {6, -1 + 9},
               {7, -1 + 9.5},        {8, -1 + 10},  {10, -1 + 10.7}, {12, -1 + 11.5}, {13, -1 + 12.5},
               {16, -2.5 + 14},      {18, -2.5 + 10.5}, {19, -2.5 + 11}};
    p.dFreeRows = p.dRows;
    p.dFreeDx = {8.5, 38.0};
    p.e = {VersoColumnPlace{81, 2.0, 18, -0.2}, {82, 3.5, 18, -0.2}};
    p.i = {VersoColumnPlace{85, 20.0, 26.8, 0.4}, {86, 18.0, 26.8, 0.5}, {87, 20.0, 26.8, 0.5}, {88, 22.0, 26.8, 0.5}};
    p.l = {VersoColumnPlace{97, 16.0, 22, 0.5}, {98, 20.0, 22, 0.5}, {99, 20.0, 22, 0.5},
           {100, 20.0, 22, 0.5},               {101, 22.0, 22, 0.5}, {102, 16.0, 22, 0.5}};
    p.j = VersoSinglePlace{89, 20.0, 29};
    p.residence = VersoSinglePlace{91, 31.0, 3};
    p.trainDx = 16.0;
    p.obsDx = 20.0;
    p.trainLines = kPrintedLinesH;
    p.obsLines = kPrintedLinesH;
    // After line 26 the comb of the form has a wider gap: 0.8 mm for the
    // train numbers, 0.7 mm for the observations.
    p.trainLineOffsets = lineOffsets({{25, {1, -0.28}}, {1, {1, -0.28 + 0.8}}, {2, {1, 0}}, {14, {1, 0.5}}}, 4.2, 0, 0);
    p.obsLineOffsets = lineOffsets({{25, {1, -0.28}}, {1, {1, -0.28 + 0.7}}, {2, {1, 0}}, {14, {1, 0.5}}}, 4.2, 0, 0);
    return p;
}

// The running row offsets of box H on screen, shared by both previews.
std::array<SpacedOffset, 42> screenLines(double dyFirst26, double dyFrom27)
{
    return lineOffsets({{25, {1, -0.78}},
                        {1, {1, 0}},
                        {1, {1, 0}},
                        {1, {1, -0.5}},
                        {1, {1, -0.5}},
                        {6, {1, -0.78}},
                        {1, {1, -0.78 - 0.5}},
                        {1, {1, 0}},
                        {1, {1, -0.5}},
                        {4, {1, 0}}},
                       0, dyFirst26, dyFrom27);
}

VersoPlacement makePreview()
{
    VersoPlacement p;
    p.originEntry = kParamVersoCalibration;
    p.dColumnDx = {0, 0, 0, 0, 0, 0};
    p.dRows = {SpacedOffset{0, 0}, {1, 0},     {2, 0},     {5, -1},  {6, -1},    {7, -1}, {8, -1},
               {10, -1},           {12, -1},   {13, -1},   {16, -2.5}, {17, -2.5}, {18, -2.5}};
    p.dFreeRows = p.dRows;
    p.dFreeDx = {6, 32};
    p.e = {VersoColumnPlace{81, 0, 0, -0.7}, {82, 0, 0, -0.7}};
    p.i = {VersoColumnPlace{85, 0, 0, -0.3}, {86, 0, 0, -0.3}, {87, 0, 0, -0.3}, {88, 0, 0, -0.3}};
    p.l = {VersoColumnPlace{97, 1, 0, -0.3}, {98, 1, 0, -0.3},  {99, 1, 0, -0.3},
           {100, 0, 0, -0.3},                {101, 1, 0, -0.3}, {102, -6, 0, -0.3}};
    p.j = VersoSinglePlace{89, 3, 0};
    p.residence = VersoSinglePlace{91, 4, 0};
    p.trainDx = 0;
    p.obsDx = 0;
    p.trainLines = 42;
    p.obsLines = kPrintedLinesH;
    p.trainLineOffsets = screenLines(0, 0);
    p.obsLineOffsets = p.trainLineOffsets;
    return p;
}

VersoPlacement makePreviewGp()
{
    VersoPlacement p;
    p.originEntry = kParamVersoCalibration;
    p.dColumnDx = {-1, -1.5, -1.5, -2.5, -3, -3};
    p.dRows = {SpacedOffset{0, 0.7}, {1, 0.7},   {2, 0.7},    {5, -0.4},  {6, -0.4},  {7, -0.4}, {8, -0.4},
               {10, -0.4},           {12, -0.4}, {13, -0.4},  {16, -1.9}, {17, -1.9}, {18, -1.9}};
    p.dFreeRows = p.dRows;
    p.dFreeDx = {6, 32};
    p.e = {VersoColumnPlace{81, 0, 1, -0.7}, {82, -1, 1, -0.7}};
    p.i = {VersoColumnPlace{85, -3, 1, 0}, {86, -3, 1, 0}, {87, -4, 1, 0}, {88, -5.5, 1, 0}};
    p.l = {VersoColumnPlace{97, -3.5, 0.6, 0}, {98, -2.5, 0.6, 0},   {99, -2.5, 0.6, -0.1},
           {100, -3.5, 0.6, -0.1},             {101, -2.5, 0.6, -0.1}, {102, -11.2, 0.6, -0.1}};
    p.j = VersoSinglePlace{89, 0, 1.3};
    p.residence = VersoSinglePlace{91, -3, 0};
    p.trainDx = -3;
    p.obsDx = -3;
    p.trainLines = kPrintedLinesH;
    p.obsLines = kPrintedLinesH;
    p.trainLineOffsets = screenLines(0.8, 0.9);
    p.obsLineOffsets = p.trainLineOffsets;
    return p;
}

// A wrapped line as it is drawn: without the line break that ended it.
QString withoutLineEnd(const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && (line.at(n - 1) == u'\r' || line.at(n - 1) == u'\n'))
        --n;
    return n == line.size() ? line : line.left(n);
}

class Planner {
public:
    Planner(const PrintPositionTable &t, const VersoPlacement &p, QList<PlannedVersoText> &out)
        : m_t(t), m_out(out), m_s(t.v(kParamVersoSpacing)),
          // A positive shift moves the whole sheet right or down.
          m_ox(t.h(kParamVersoShift) + t.h(p.originEntry)), m_oy(t.v(kParamVersoShift) + t.v(p.originEntry))
    {
    }

    double spaced(const SpacedOffset &o) const { return o.sTimes * m_s + o.mm; }
    double s() const { return m_s; }

    void put(const QString &text, int entry, double dx, double dy, VersoField field, int index)
    {
        if (text.isEmpty())
            return;
        m_out.append(PlannedVersoText{m_t.h(entry) + dx + m_ox, m_t.v(entry) + dy + m_oy, text, field, index, entry});
    }

private:
    const PrintPositionTable &m_t;
    QList<PlannedVersoText> &m_out;
    double m_s, m_ox, m_oy;
};

void putColumns(Planner &pl, const VersoColumnPlace *cols, int columns, int rows, VersoField field,
                const QString *cells)
{
    for (int c = 0; c < columns; ++c) {
        const VersoColumnPlace &col = cols[c];
        for (int r = 0; r < rows; ++r) {
            const int cell = r * columns + c;
            pl.put(cells[cell], col.entry, col.dx, col.dy + r * (pl.s() + col.step), field, cell);
        }
    }
}

void putLines(Planner &pl, const QStringList &lines, int count, int entry, double dx,
              const std::array<SpacedOffset, 42> &offsets, VersoField field)
{
    const int n = qMin<int>(qMin<int>(count, int(lines.size())), int(offsets.size()));
    for (int k = 0; k < n; ++k)
        pl.put(withoutLineEnd(lines.at(k)), entry, dx, pl.spaced(offsets[size_t(k)]), field, k + 1);
}

} // namespace

const VersoPlacement &versoPrintPlacement()
{
    static const VersoPlacement p = makePrint();
    return p;
}

const VersoPlacement &versoPreviewPlacement()
{
    static const VersoPlacement p = makePreview();
    return p;
}

const VersoPlacement &versoPreviewPlacementGp()
{
    static const VersoPlacement p = makePreviewGp();
    return p;
}

QList<PlannedVersoText> planVerso(const VersoTexts &v, const QStringList &trainLinesH, const QStringList &obsLinesH,
                                  const PrintPositionTable &table, const VersoPlacement &p)
{
    QList<PlannedVersoText> out;
    out.reserve(256);
    Planner pl(table, p, out);

    // Box D, row by row, the free cell first.
    for (int r = 0; r < 13; ++r) {
        if (kFreeCell[r] >= 0) {
            const int cell = kFreeCell[r];
            pl.put(v.txtD[size_t(cell)], 74, p.dFreeDx[r == 10 ? 0 : 1], pl.spaced(p.dFreeRows[size_t(r)]),
                   VersoField::D, cell);
        }
        for (int c = 0; c < 6; ++c) {
            const int cell = kFirstColumnCell[r] + c;
            pl.put(v.txtD[size_t(cell)], 75 + c, p.dColumnDx[size_t(c)], pl.spaced(p.dRows[size_t(r)]),
                   VersoField::D, cell);
        }
    }
    // Box E, column by column.
    putColumns(pl, p.e.data(), 2, 8, VersoField::E, v.txtE.data());
    // Box H: the train numbers, the residence line, the observations.
    putLines(pl, trainLinesH, p.trainLines, 83, p.trainDx, p.trainLineOffsets, VersoField::NumTrainH);
    pl.put(v.txtObsMecUP, p.residence.entry, p.residence.dx, p.residence.dy, VersoField::ObsMecUP, 0);
    putLines(pl, obsLinesH, p.obsLines, 84, p.obsDx, p.obsLineOffsets, VersoField::ObsMec);
    // Box I, box J, box L.
    putColumns(pl, p.i.data(), 4, 2, VersoField::I, v.txtI.data());
    pl.put(v.txtJ, p.j.entry, p.j.dx, p.j.dy, VersoField::J, 0);
    putColumns(pl, p.l.data(), 6, 5, VersoField::L, v.textL.data());
    return out;
}

} // namespace vopal
