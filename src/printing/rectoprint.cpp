#include "rectoprint.h"
#include "positiontable.h"
#include "printerfont.h"
#include "core/engine.h"
#include "platform/dialogs.h"

namespace vopal {

namespace {

std::function<std::unique_ptr<PrintSurface>()> &surfaceFactory()
{
    static std::function<std::unique_ptr<PrintSurface>()> f;
    return f;
}

// Draws the values of the recto, moved by the page offsets.
class RectoPrinter {
public:
    RectoPrinter(PrintSurface &s, const BoxValues &boxes, const Options &options, double sx, double sy)
        : m_s(s), m_boxes(boxes), m_options(options), m_sx(sx), m_sy(sy) {}
    const BoxValues &boxes() const { return m_boxes; }
    const Options &options() const { return m_options; }

    // The whole text with its top-left corner at (x, y).
    void whole(const QString &text, double x, double y)
    {
        if (!text.isEmpty())
            m_s.drawText(x + m_sx, y + m_sy, text);
    }
    // One character per square of the comb: character k (from 1) at x + k pitches.
    void comb(const QString &text, int entry, double y, int limit = -1)
    {
        const qsizetype n = limit < 0 ? text.size() : qMin<qsizetype>(text.size(), limit);
        const double pitch = paramV(kParamCharPitch);
        for (qsizetype k = 1; k <= n; ++k)
            m_s.drawText(paramH(entry) + k * pitch + m_sx, y + m_sy, text.mid(k - 1, 1));
    }
    void wholeAt(int box, int entry, double dy = 0) { whole(m_boxes[size_t(box)], paramH(entry), paramV(entry) + dy); }
    void combAt(int box, int entry, double dy = 0, int limit = -1)
    {
        comb(m_boxes[size_t(box)], entry, paramV(entry) + dy, limit);
    }

private:
    PrintSurface &m_s;
    const BoxValues &m_boxes;
    const Options &m_options;
    double m_sx, m_sy;
};

// Day, month and last two digits of the year: 050704 for 5 July 2004.
QString dateDigits(const QDate &d)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(((d.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

void printHeader(RectoPrinter &p, const QDate &date)
{
    p.wholeAt(1, 1);
    p.wholeAt(2, 2);
    p.combAt(3, 3);
    p.combAt(4, 4);
    p.combAt(5, 5);
    p.comb(dateDigits(date), 6, paramV(6));
    p.combAt(7, 7);
    p.combAt(8, 8);
    if (p.options().pasImpB1 != 1) {
        for (int box = 9; box <= 12; ++box)
            p.combAt(box, box);
    }
    if (p.options().pasImpB2 != 1) {
        p.wholeAt(13, 13);
        // Block B2: columns one after the other, rows 0 to 3 a row pitch apart.
        struct Column { int firstBox, entry, limit; };
        static constexpr Column columns[] = {
            {14, 14, -1}, {26, 17, -1}, {15, 15, -1}, {27, 18, -1}, {16, 16, -1},
            {28, 19, -1}, {38, 58, 4},  {39, 59, 7},  {40, 60, 4},
        };
        const double rowPitch = paramV(kParamB2RowPitch);
        for (const Column &c : columns)
            for (int r = 0; r < 4; ++r)
                p.combAt(c.firstBox + 3 * r, c.entry, r * rowPitch, c.limit);
    }
    p.wholeAt(50, 22);
    p.wholeAt(51, 20);
    p.wholeAt(52, 21);
    p.wholeAt(53, 23);
    p.wholeAt(54, 24);
    p.combAt(55, 25);
    p.wholeAt(56, 26);
}

// A traction unit of a train line: letter whole, number and EMT in squares.
void printEngine(RectoPrinter &p, int box, int letterEntry, int numberEntry, int emtEntry, double dy)
{
    const Options &o = p.options();
    const QString &text = p.boxes()[size_t(box)];
    EnginParts e = ExtractEngin(text, /*shuntingBox*/ false, o);
    if (e.number.isEmpty() && e.letter == u"/") {
        if (o.enaut == 0)
            e.letter.clear();
        else if (o.enaut == 1)
            e.letter = o.lettreAutom;
    }
    p.whole(e.letter, paramH(letterEntry), paramV(letterEntry) + dy);
    p.comb(e.number, numberEntry, paramV(numberEntry) + dy);
    if (!text.isEmpty() && e.emt.isEmpty() && o.enaut == 1)
        e.emt = o.emtaut;
    p.comb(e.emt, emtEntry, paramV(emtEntry) + dy);
}

void printTrainLines(RectoPrinter &p)
{
    enum Kind { Whole, Comb, Engine };
    struct Item { Kind kind; int offset; int entry; int limit; int numberEntry; int emtEntry; };
    // Offsets from the train-number box T of the line, in printing order.
    static constexpr Item items[] = {
        {Whole, -1, 27, -1, 0, 0},  {Comb, 0, 28, -1, 0, 0},   {Comb, 1, 29, -1, 0, 0},
        {Comb, 2, 30, -1, 0, 0},    {Comb, 3, 31, -1, 0, 0},   {Comb, 4, 32, -1, 0, 0},
        {Comb, 5, 33, -1, 0, 0},    {Comb, 6, 34, -1, 0, 0},   {Comb, 7, 35, -1, 0, 0},
        {Comb, 8, 36, -1, 0, 0},    {Comb, 9, 37, -1, 0, 0},   {Comb, 14, 38, -1, 0, 0},
        {Comb, 16, 40, 3, 0, 0},    {Whole, 21, 42, -1, 0, 0}, {Whole, 22, 43, -1, 0, 0},
        {Engine, 24, 56, -1, 46, 48}, {Comb, 23, 44, -1, 0, 0},
        {Engine, 26, 57, -1, 47, 49}, {Comb, 25, 45, -1, 0, 0},
        {Comb, 27, 50, -1, 0, 0},   {Comb, 28, 51, -1, 0, 0},
        {Engine, 30, 69, -1, 70, 71}, {Comb, 29, 68, -1, 0, 0},
        {Comb, 31, 72, -1, 0, 0},   {Comb, 32, 73, -1, 0, 0},  {Comb, 17, 41, -1, 0, 0},
        {Comb, 15, 39, 6, 0, 0},    {Whole, 33, 52, -1, 0, 0}, {Comb, 10, 61, -1, 0, 0},
        {Comb, 11, 62, -1, 0, 0},   {Comb, 12, 63, -1, 0, 0},  {Comb, 13, 64, -1, 0, 0},
        {Comb, 18, 65, -1, 0, 0},   {Comb, 19, 66, -1, 0, 0},  {Comb, 20, 67, -1, 0, 0},
    };
    const double linePitch = paramV(kParamLinePitch);
    for (int k = 0; k < 6; ++k) {
        const int t = 58 + 36 * k;
        const double dy = k * linePitch;
        for (const Item &it : items) {
            switch (it.kind) {
            case Whole: p.wholeAt(t + it.offset, it.entry, dy); break;
            case Comb: p.combAt(t + it.offset, it.entry, dy, it.limit); break;
            case Engine: printEngine(p, t + it.offset, it.entry, it.numberEntry, it.emtEntry, dy); break;
            }
        }
    }
}

} // namespace

void showNoPrinterMessage()
{
    showMessage(QStringLiteral("Attention n'y a acune imprimante installée!!"),
                QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                               "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                               "Vopal ne peut donc pas imprimer vos bulletins."),
                MsgIcon::Exclamation);
}

PrintOutcome printRecto(PrintSurface &surface, const DayModel &day, Settings &settings)
{
    if (!surface.ready()) {
        showNoPrinterMessage();
        return PrintOutcome::NoPrinter;
    }
    // A positive shift moves the whole print right or down.
    const double sx = paramH(kParamRectoCentring) + paramH(kParamRectoShift);
    const double sy = paramV(kParamRectoCentring) + paramV(kParamRectoShift);

    // The font is settled before the page starts: missing settings are
    // completed once, so that nothing is ever printed twice.
    if (!rectoFontComplete(settings))
        ErreurPolice_Recto(settings);
    if (!rectoFontComplete(settings))
        return PrintOutcome::Failed;

    if (!surface.begin()) {
        showNoPrinterMessage();
        return PrintOutcome::NoPrinter;
    }
    surface.setFont(rectoPrinterFont(settings));
    RectoPrinter p(surface, day.boxes(), settings.options, sx, sy);
    printHeader(p, day.date());
    printTrainLines(p);
    return surface.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome SortieImpimante(const DayModel &day, Settings &settings)
{
    std::unique_ptr<PrintSurface> surface =
        surfaceFactory() ? surfaceFactory()() : std::make_unique<PrinterSurface>();
    return printRecto(*surface, day, settings);
}

void setPrintSurfaceFactory(std::function<std::unique_ptr<PrintSurface>()> factory)
{
    surfaceFactory() = std::move(factory);
}

} // namespace vopal
