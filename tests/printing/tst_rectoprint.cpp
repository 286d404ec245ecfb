// Recto printing: every printed text and its place for a filled day, the
// options that leave blocks out, the traction-unit split, the date, the
// missing printer, the font repair, the Imprimer command and a real PDF.
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/ini.h"
#include "printing/positiontable.h"
#include "printing/printsurface.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/printersurface.h"
#include "printing/ui/rectoprint.h"
#include "support/editorprobe.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// One text as drawn, at the page position in millimetres where its top-left corner goes; both the
// recorded surface and the expected table are reduced to this so the two can be compared in order.
struct Draw {
    double x, y;
    QString text;
};

// Positions of the form as delivered (mm), written out here from the paper
// form's table so that a wrong index in the program shows.
enum Mode { Whole, Comb };
// One box of the paper form. A Whole box draws its text once at (h, v); a Comb box draws one
// character per square, the first square one pitch right of h. A limit of -1 draws every
// character, any other limit cuts the text to that many.
struct Field {
    int box;      // header: box number; train line: offset from the train number
    double h, v;
    Mode mode;
    int limit;
};

constexpr double kPitch = 4.3, kRow = 5.8, kLine = 25.6;

// Header boxes 1 to 12, in printing order (the date is box 6 here).
const Field kHeadA[] = {
    {1, 60, 6.5, Whole, -1},     {2, 60, 12.5, Whole, -1},    {3, 107.9, 9.7, Comb, -1},
    {4, 127, 9.7, Comb, -1},     {5, 142.9, 9.7, Comb, -1},   {6, 186.1, 9.7, Comb, -1},
    {7, 219.6, 9.7, Comb, -1},   {8, 238.5, 9.7, Comb, -1},
};
// Block B1 is left out only when the option pasImpB1 is 1 (see filledDay_data).
const Field kB1[] = {
    {9, 15.2, 29.5, Comb, -1}, {10, 15.2, 35.5, Comb, -1}, {11, 15.2, 41.1, Comb, -1}, {12, 15.2, 46.9, Comb, -1},
};
// Block B2 columns (first box of the column), after box 13.
const Field kB2[] = {
    {14, 45.9, 29.5, Comb, -1}, {26, 115, 29.5, Comb, -1},   {15, 77.2, 29.5, Comb, -1},
    {27, 146.1, 29.5, Comb, -1}, {16, 95.2, 29.5, Comb, -1}, {28, 164.1, 29.5, Comb, -1},
    {38, 181.6, 29.5, Comb, 4}, {39, 195.8, 29.5, Comb, 7},  {40, 222, 29.5, Comb, 4},
};
// Block B3 is printed whatever the B1 and B2 options say.
const Field kB3[] = {
    {50, 291.4, 40.5, Whole, -1}, {51, 291.4, 27.2, Whole, -1}, {52, 291.4, 32.9, Whole, -1},
    {53, 261, 29, Whole, -1},     {54, 260.4, 38.1, Whole, -1}, {55, 251.6, 46.1, Comb, -1},
    {56, 291.4, 48.2, Whole, -1},
};
// A train line; offsets 24, 26 and 30 are the traction units (letter, number, EMT).
const Field kLine1[] = {
    {-1, 4.8, 63, Whole, -1},   {0, 8.1, 63, Comb, -1},     {1, 38.4, 63, Comb, -1},
    {2, 60.6, 63, Comb, -1},    {3, 82.8, 63, Comb, -1},    {4, 97.1, 63, Comb, -1},
    {5, 105.9, 63, Comb, -1},   {6, 119.9, 63, Comb, -1},   {7, 138.3, 63, Comb, -1},
    {8, 156.2, 63, Comb, -1},   {9, 170, 63, Comb, -1},     {14, 74.4, 75, Comb, -1},
    {16, 110.7, 75, Comb, 3},   {21, 289.3, 67.5, Whole, -1}, {22, 289.3, 75.4, Whole, -1},
    {24, 0, 63, Whole, -1},     {23, 181.3, 63, Comb, -1},
    {26, 0, 69, Whole, -1},     {25, 181.3, 69, Comb, -1},  {27, 236.4, 69, Comb, -1},
    {28, 258.3, 69, Comb, -1},  {30, 0, 75, Whole, -1},     {29, 181.3, 75, Comb, -1},
    {31, 236.4, 75, Comb, -1},  {32, 258.3, 75, Comb, -1},  {17, 120.2, 75, Comb, -1},
    {15, 88.2, 75, Comb, 6},    {33, 289.3, 60.1, Whole, -1}, {10, 2.4, 75, Comb, -1},
    {11, 24.9, 75, Comb, -1},   {12, 42.8, 75, Comb, -1},   {13, 56.6, 75, Comb, -1},
    {18, 129.6, 75, Comb, -1},  {19, 147.6, 75, Comb, -1},  {20, 165.6, 75, Comb, -1},
};
// Letter (whole), number and EMT (comb) columns of the units, one row each.
constexpr double kLetterH = 194.6, kNumberH = 195.4, kEmtH = 222;

// The four offsets of a train line that hold a mark: fillDay writes "x" into them instead of a
// numbered text.
bool isLineMark(int offset) { return offset == -1 || offset == 21 || offset == 22 || offset == 33; }

// A day with every printed box filled, each with a text of its own.
void fillDay(DayModel &day)
{
    // Every box gets a text that differs from its neighbours, so a text drawn from the wrong index
    // cannot match the expected table.
    day.editBoxes([](BoxValues &v) {
        v[1] = QStringLiteral("DUPONT");
        v[2] = QStringLiteral("JEAN");
        v[3] = QStringLiteral("PSE");
        v[4] = QStringLiteral("PARIS");
        v[5] = QStringLiteral("8812345");
        // The date is printed from setDate as six digits; the text in box 6 must never appear.
        v[6] = QStringLiteral("never printed");
        v[7] = QStringLiteral("112");
        v[8] = QStringLiteral("3");
        v[9] = QStringLiteral("PLM");
        v[10] = QStringLiteral("0512");
        v[11] = QStringLiteral("VSG");
        v[12] = QStringLiteral("1345");
        v[13] = QStringLiteral("x");
        // Boxes 14 to 37 are the four rows of the B2 columns, three boxes apart, as kB2 reads them
        // with f.box + 3 * r.
        for (int b = 14; b <= 37; ++b)
            v[b] = QStringLiteral("T%1").arg(b);
        // Each text is longer than the column's limit in kB2, so the cut shows: ABCD, 1234567 and
        // EMTX are printed.
        for (int r = 0; r < 4; ++r) {
            v[38 + 3 * r] = QStringLiteral("ABCDE");
            v[39 + 3 * r] = QStringLiteral("123456789");
            v[40 + 3 * r] = QStringLiteral("EMTXY");
        }
        for (int b : {50, 51, 52, 53, 56})
            v[b] = QStringLiteral("x");
        v[54] = QStringLiteral("2");
        v[55] = QStringLiteral("15");
        // Six train lines of 36 boxes each, line k starting at 58 + 36k with offsets from -1 to
        // 34, so the last line ends at box 272.
        for (int k = 0; k < 6; ++k) {
            const int t = 58 + 36 * k;
            for (int off = -1; off <= 34; ++off)
                v[t + off] = isLineMark(off) ? QStringLiteral("x") : QStringLiteral("%1%2").arg(k).arg(off, 2, 10, QLatin1Char('0'));
            v[t + 16] = QStringLiteral("ABCD");        // single driver: 3 printed
            v[t + 15] = QStringLiteral("1234567");     // composition index: 6 printed
            v[t + 24] = QStringLiteral("B 12345 ABC");
            // expectedDraws expects this text split into the letter "1" and the number "234567".
            v[t + 26] = QStringLiteral("1234567");     // 7 digits: the first is the letter
            v[t + 30] = QStringLiteral("/");
            v[t + 34] = QStringLiteral("124");         // km: never printed
        }
        // Box 326 lies outside every range of the form; no expected draw uses it, so printing it
        // would fail the comparison.
        v[326] = QStringLiteral("744");
    });
    day.setDate(QDate(2004, 7, 5));
}

// Builds the expected draws for one box, with an empty text adding nothing in either mode.
void addField(QList<Draw> &out, const QString &text, double h, double v, Mode mode, int limit)
{
    // Whole: the text is drawn once, at (h, v) itself.
    if (mode == Whole) {
        if (!text.isEmpty())
            out.append({h, v, text});
        return;
    }
    // Comb with limit 3 and "ABCD" at h = 110.7: n = 3, giving A at 115.0, B at 119.3 and C at
    // 123.6, while D is dropped.
    const int n = limit < 0 ? int(text.size()) : qMin(int(text.size()), limit);
    for (int k = 1; k <= n; ++k)
        out.append({h + k * kPitch, v, text.mid(k - 1, 1)});
}

// What the filled day must print, in order, shifted by (sx, sy).
QList<Draw> expectedDraws(const BoxValues &v, bool skipB1, bool skipB2)
{
    // The order of the expected draws must match the order of printing, because compareDraws
    // matches them index by index.
    QList<Draw> d;
    for (const Field &f : kHeadA)
        addField(d, f.box == 6 ? QStringLiteral("050704") : v[f.box], f.h, f.v, f.mode, f.limit);
    if (!skipB1)
        for (const Field &f : kB1)
            addField(d, v[f.box], f.h, f.v, f.mode, f.limit);
    if (!skipB2) {
        // Box 13 is printed whole and only with block B2, before the columns.
        addField(d, v[13], 42, 33.8, Whole, -1);
        // Each column is drawn down its four rows before the next column starts; column 14, row 3
        // is box 23 at v = 29.5 + 3 × 5.8 = 46.9.
        for (const Field &f : kB2)
            for (int r = 0; r < 4; ++r)
                addField(d, v[f.box + 3 * r], f.h, f.v + r * kRow, f.mode, f.limit);
    }
    for (const Field &f : kB3)
        addField(d, v[f.box], f.h, f.v, f.mode, f.limit);
    // The split expected for the three unit texts that fillDay writes: "B 12345 ABC" splits into
    // letter, number and EMT, "1234567" takes its first digit as the letter, and "/" draws
    // nothing.
    const struct { QString letter, number, emt; } units[] = {
        {QStringLiteral("B"), QStringLiteral("12345"), QStringLiteral("ABC")},
        {QStringLiteral("1"), QStringLiteral("234567"), QString()},
        {QString(), QString(), QString()},
    };
    for (int k = 0; k < 6; ++k) {
        const int t = 58 + 36 * k;
        const double dy = k * kLine;
        for (const Field &f : kLine1) {
            // Offsets 24, 26 and 30 are the traction units. They are drawn at the fixed letter,
            // number and EMT columns and at the field's height, and the field's h is not used.
            const int unit = f.box == 24 ? 0 : f.box == 26 ? 1 : f.box == 30 ? 2 : -1;
            if (unit >= 0) {
                addField(d, units[unit].letter, kLetterH, f.v + dy, Whole, -1);
                addField(d, units[unit].number, kNumberH, f.v + dy, Comb, -1);
                addField(d, units[unit].emt, kEmtH, f.v + dy, Comb, -1);
            } else {
                addField(d, v[t + f.box], f.h, f.v + dy, f.mode, f.limit);
            }
        }
    }
    return d;
}

// Adds the general shift to every draw. The list is taken by value, so the caller's list is left
// as it was.
QList<Draw> shifted(QList<Draw> d, double sx, double sy)
{
    for (Draw &x : d) {
        x.x += sx;
        x.y += sy;
    }
    return d;
}

QList<Draw> recorded(const RecordingSurface &s)
{
    QList<Draw> d;
    for (const auto &t : s.texts)
        d.append({t.x, t.y, t.text});
    return d;
}

QString describe(const Draw &d)
{
    return QStringLiteral("\"%1\" at (%2, %3)").arg(d.text).arg(d.x, 0, 'f', 3).arg(d.y, 0, 'f', 3);
}

// Reports the first text that differs, with its index and both positions, before comparing the
// counts. This way a misplaced or reordered text is named instead of only a size mismatch; the
// tolerance is 1e-6 mm.
void compareDraws(const QList<Draw> &actual, const QList<Draw> &expected)
{
    const qsizetype n = qMin(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Draw &a = actual[i], &e = expected[i];
        if (a.text != e.text || qAbs(a.x - e.x) > 1e-6 || qAbs(a.y - e.y) > 1e-6)
            QFAIL(qPrintable(QStringLiteral("text %1: printed %2, expected %3").arg(i).arg(describe(a), describe(e))));
    }
    QCOMPARE(actual.size(), expected.size());
}

// Texts printed at a point (to the micrometre).
QStringList textsAt(const RecordingSurface &s, double x, double y)
{
    QStringList out;
    for (const auto &t : s.texts)
        if (qAbs(t.x - x) < 1e-6 && qAbs(t.y - y) < 1e-6)
            out << t.text;
    return out;
}

// Gives a complete recto font, so that printing has nothing to repair and the recorded font can be
// checked as is.
void completeFont(Settings &settings)
{
    settings.rectoFont.name = QStringLiteral("DejaVu Sans");
    settings.rectoFont.size = 8;
    settings.rectoFont.bold = QStringLiteral("False");
    settings.rectoFont.italic = QStringLiteral("False");
}

// A sandbox whose print table holds the built-in positions, with an installed
// default printer that starts in DejaVu Serif 9.5 bold.
struct PrintSandbox : Sandbox {
    PrintSandbox()
    {
        // The simulated printer is installed; its own font is the one a missing recto size is
        // repaired from.
        seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Serif"), 9.5, true, false}};
        // Fills the table with the built-in recto and verso positions, which the Field tables
        // above restate.
        DefautParaImp(table());
        DefautParaImpVerso(table());
    }
};


// Both the title and the text are compared character for character with what the dialog shows, the
// \r\n breaks included.
const QString kNoPrinterTitle = QStringLiteral("Attention n'y a acune imprimante installée!!");
const QString kNoPrinterText = QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                                              "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                                              "Vopal ne peut donc pas imprimer vos bulletins.");

} // namespace

class TestRectoPrint : public QObject {
    Q_OBJECT
private slots:
    // Only the value 1 leaves a block out; 2 and -1 still print it.
    void filledDay_data()
    {
        QTest::addColumn<int>("optB1");
        QTest::addColumn<int>("optB2");
        QTest::addColumn<bool>("shift");
        QTest::newRow("everything") << 0 << 0 << false;
        QTest::newRow("shift and centring") << 0 << 0 << true;
        QTest::newRow("without B1") << 1 << 0 << false;
        QTest::newRow("without B2") << 0 << 1 << false;
        QTest::newRow("other option values print") << 2 << -1 << false;
    }
    void filledDay()
    {
        QFETCH(int, optB1);
        QFETCH(int, optB2);
        QFETCH(bool, shift);
        PrintSandbox sb;
        completeFont(sb.settings());
        fillDay(sb.day());
        sb.settings().options.pasImpB1 = optB1;
        sb.settings().options.pasImpB2 = optB2;
        double sx = 0, sy = 0;
        // The expected shift is the sum of entries 0 and 95: 2 + (-3.5) = -1.5 across and 0.5 + 1
        // = 1.5 down.
        if (shift) {
            printTable().setH(0, QStringLiteral("2"));
            printTable().setH(95, QStringLiteral("-3.5"));
            printTable().setV(0, QStringLiteral(".5"));
            printTable().setV(95, QStringLiteral("1"));
            sx = -1.5;
            sy = 1.5;
        }
        RecordingSurface s;
        // One begin and one end: the whole day is printed on a single page.
        QCOMPARE(printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table()), PrintOutcome::Printed);
        QCOMPARE(s.begins, 1);
        QCOMPARE(s.ends, 1);
        compareDraws(recorded(s), shifted(expectedDraws(sb.day().boxes(), optB1 == 1, optB2 == 1), sx, sy));
        QCOMPARE(s.font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(s.font.pointSizeF(), 8.0);
        // Worked examples of the form: the train number of line 6 stands at
        // 191 mm; the shunting engine prints seven squares, the station four.
        QCOMPARE(textsAt(s, 8.1 + kPitch + sx, 191 + sy), QStringList{QStringLiteral("5")});
        // Nothing written back into the day.
        QCOMPARE(sb.day().box(84), QStringLiteral("1234567"));
    }

    // The date prints as day, month and two-digit year in the six squares of box 6.
    void dateAsSixDigits()
    {
        PrintSandbox sb;
        completeFont(sb.settings());
        sb.day().setDate(QDate(2007, 3, 1));
        RecordingSurface s;
        printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table());
        QStringList digits;
        for (int k = 1; k <= 6; ++k)
            digits << textsAt(s, 186.1 + k * kPitch, 9.7);
        QCOMPARE(digits.join(QString()), QStringLiteral("010307"));
        // An empty day draws nothing but the date.
        QCOMPARE(s.texts.size(), 6);   // an empty day prints only its date
    }

    void comb()
    {
        // Box 3 holding PARIS with H(3) = 100: P at 104.3, ..., S at 121.5.
        PrintSandbox sb;
        completeFont(sb.settings());
        printTable().setH(3, QStringLiteral("100"));
        sb.day().setBox(3, QStringLiteral("PARIS"));
        RecordingSurface s;
        printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table());
        QCOMPARE(textsAt(s, 104.3, 9.7), QStringList{QStringLiteral("P")});
        QCOMPARE(textsAt(s, 108.6, 9.7), QStringList{QStringLiteral("A")});
        QCOMPARE(textsAt(s, 121.5, 9.7), QStringList{QStringLiteral("S")});
    }

    // With enaut set to 1 (railcar mode), a missing letter takes lettreAutom and a missing EMT
    // takes emtaut, and "/" turns into both. With 0, "/" prints nothing; with 2, it prints as a
    // letter. Empty or blank units print nothing in every mode.
    void tractionUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("enaut");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("emt");
        QTest::newRow("slash, railcar off") << "/" << 0 << "" << "" << "";
        QTest::newRow("slash, railcar on") << "/" << 1 << "Z" << "" << "ZB";
        QTest::newRow("slash, other option value") << "/" << 2 << "/" << "" << "";
        QTest::newRow("no EMT, railcar on") << "B 12345" << 1 << "B" << "12345" << "ZB";
        QTest::newRow("no EMT, railcar off") << "B 12345" << 0 << "B" << "12345" << "";
        QTest::newRow("no letter, railcar on") << "12345 TR" << 1 << "Z" << "12345" << "TR";
        QTest::newRow("empty, railcar on") << "" << 1 << "" << "" << "";
        QTest::newRow("blanks, railcar on") << "   " << 1 << "" << "" << "";
        QTest::newRow("seven digits") << "7654321" << 0 << "7" << "654321" << "";
    }
    void tractionUnits()
    {
        QFETCH(QString, unit);
        QFETCH(int, enaut);
        QFETCH(QString, letter);
        QFETCH(QString, number);
        QFETCH(QString, emt);
        PrintSandbox sb;
        completeFont(sb.settings());
        sb.settings().options.enaut = enaut;
        sb.settings().options.lettreAutom = QStringLiteral("Z");
        sb.settings().options.emtaut = QStringLiteral("ZB");
        // Multiple unit 2 of line 3: row 3 of the line, two line pitches down.
        sb.day().setBox(58 + 36 * 2 + 30, unit);
        const double y = 75 + 2 * kLine;
        RecordingSurface s;
        printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table());
        QList<Draw> expected;
        addField(expected, letter, kLetterH, y, Whole, -1);
        addField(expected, number, kNumberH, y, Comb, -1);
        addField(expected, emt, kEmtH, y, Comb, -1);
        compareDraws(recorded(s), expected);
    }

    void noPrinter()
    {
        PrintSandbox sb;
        ScriptedDialogs dlg;
        completeFont(sb.settings());
        fillDay(sb.day());
        // No installed printer: the print entry gives NoPrinter and shows exactly one warning.
        sb.seams.printer = PrinterSimulation{false, std::nullopt};
        QCOMPARE(SortieImpimante(sb.ctx.printerQuestions, sb.day(), sb.settings(), sb.table()),
                 PrintOutcome::NoPrinter);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, kNoPrinterTitle);
        QCOMPARE(dlg.shown[0].text, kNoPrinterText);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
        // A page that cannot be started takes the same path.
        dlg.clear();
        RecordingSurface s;
        // A surface that refuses to begin leads to the same outcome and message, and nothing is
        // drawn.
        s.canBegin = false;
        QCOMPARE(printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table()), PrintOutcome::NoPrinter);
        QCOMPARE(dlg.messageTitles(), QStringList{kNoPrinterTitle});
        QVERIFY(s.texts.isEmpty());
    }

    void missingFontRepairedOnceBeforeThePage()
    {
        PrintSandbox sb;
        ScriptedDialogs dlg;
        fillDay(sb.day());
        sb.settings().rectoFont.name = QStringLiteral("DejaVu Sans");
        // A size of 0 counts as missing and is taken from the printer's font; a bold value other
        // than True prints as not bold.
        sb.settings().rectoFont.size = 0;                          // missing
        sb.settings().rectoFont.bold = QStringLiteral("Maybe");    // reads as False
        RecordingSurface s;
        QCOMPARE(printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table()), PrintOutcome::Printed);
        QCOMPARE(s.begins, 1);
        compareDraws(recorded(s), expectedDraws(sb.day().boxes(), false, false));   // every box once
        // The printer's 9.5 rounds half to even, giving 10, which is kept in the settings and
        // written to Config.ini.
        QCOMPARE(sb.settings().rectoFont.size, 10);                 // the printer's 9.5, halves to even
        QCOMPARE(sb.settings().rectoFont.italic, QStringLiteral("False"));
        // The unreadable bold value is left as it stands in the settings; only the printed font is
        // not bold.
        QCOMPARE(sb.settings().rectoFont.bold, QStringLiteral("Maybe"));
        QVERIFY(!s.font.bold());
        QCOMPARE(LectureINI(sb.path("DataBul/Config.ini"), "PoliceImprimante", "PoliceFontSize").text,
                 QStringLiteral("10"));
        // The repair asks nothing of the driver.
        QVERIFY(dlg.shown.isEmpty());
    }

    // A damaged table file in the data folder: the first command that uses
    // the table tells the driver before anything is printed, the bulletin
    // prints at the built-in positions, and the next print says nothing more.
    void damagedTableIsToldOnceAndNotPrinted()
    {
        PrintSandbox sb;
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        completeFont(sb.settings());
        PrintPositionTable defaults = sb.table();
        sb.table().clear();
        // One line too many in the middle: every entry after it is shifted.
        QStringList lines = defaults.fileLines();
        // One extra line at index 30 moves every later entry of the file by one.
        lines.insert(30, QStringLiteral("88"));
        sb.writeLines(QStringLiteral("DataBul/ParametresImp.txt"), lines);
        RecordingSurface printed;
        sb.seams.printer->surface = [&] { return std::make_unique<BorrowedSurface>(printed); };
        sb.day().setBox(1, QStringLiteral("DUPONT"));

        // The answers are queued in the order the messages are expected: the warning, then the
        // question.
        dlg.answerMessage(MsgResult::Ok);   // the damaged table is told
        dlg.answerMessage(MsgResult::Ok);   // " IMPRIMER ?"
        EditorProbe(editor).cmdPrint();
        QCOMPARE(dlg.messageTitles(), (QStringList{QStringLiteral("ATTENTION !!"), applicationTitle()}));
        // The table is reloaded from the built-in positions, and the damaged file is kept as .bak
        // with its extra line (kParamFileLines + 1 CRLF-ended lines).
        QCOMPARE(sb.table().fileLines(), defaults.fileLines());
        QCOMPARE(sb.read(QStringLiteral("DataBul/ParametresImp.bak")).count("\r\n"), kParamFileLines + 1);
        const auto name = std::find_if(printed.texts.cbegin(), printed.texts.cend(),
                                       [](const auto &t) { return t.text == QStringLiteral("DUPONT"); });
        QVERIFY(name != printed.texts.cend());
        // The name lands at entry 1 of the built-in table, and not at a position read from the
        // damaged file.
        QCOMPARE(name->x, defaults.h(1));
        QCOMPARE(name->y, defaults.v(1));

        dlg.clear();
        // The second print shows only the question; the damaged table is not told again.
        dlg.answerMessage(MsgResult::Cancel);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});
    }

    void imprimerCommand()
    {
        PrintSandbox sb;
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        completeFont(sb.settings());
        // Clearing the table makes the command load it, which also writes ParametresImp.txt
        // (checked after the Cancel).
        sb.table().clear();   // the command applies the load rule
        int made = 0;
        QStringList log;
        RecordingSurface printed;
        // The surface factory counts the pages started and notes the cursor at that moment, which
        // proves that the wait cursor is on while printing.
        sb.seams.printer->surface = [&] {
            ++made;
            log << (editor.cursor().shape() == Qt::WaitCursor ? "busy while printing" : "not busy");
            return std::make_unique<BorrowedSurface>(printed);
        };
        sb.day().setBox(1, QStringLiteral("DUPONT"));
        sb.day().setDate(QDate(2004, 7, 5));
        // The last click of the driver was inside box 82; the editor is on box 58.
        const QPoint click = standardLayout().reopenClickPoint;
        EditorProbe(editor).setClickPoint(click.x(), click.y());
        QCOMPARE(EditorProbe(editor).state().currentBox, 58);

        // Cancel starts no surface and reruns the handling of the last click, which moves the
        // editor to box 82.
        dlg.answerMessage(MsgResult::Cancel);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(made, 0);
        // Cancel runs the click handling again.
        QCOMPARE(EditorProbe(editor).state().currentBox, 82);
        QVERIFY(sb.table().loaded());
        QVERIFY(QFile::exists(sb.path("DataBul/ParametresImp.txt")));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].text, QStringLiteral(" IMPRIMER ?"));
        QCOMPARE(dlg.shown[0].title, applicationTitle());
        QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::OkCancel);

        // The box is set back to 58 so that the OK path can be seen not to rerun the click
        // handling.
        EditorProbe(editor).state().currentBox = 58;
        dlg.answerMessage(MsgResult::Ok);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(made, 1);
        QCOMPARE(EditorProbe(editor).state().currentBox, 58);   // printing does not run it
        // The six digits of the date and DUPONT printed whole.
        QCOMPARE(printed.texts.size(), 6 + 1);   // the date and the name
        QCOMPARE(printed.ends, 1);
        QVERIFY(log.contains("busy while printing"));
        QVERIFY(editor.cursor().shape() != Qt::WaitCursor);
    }

    // Once the driver answered OK, the bulletin is printed or he is told it
    // was not: a font size of 0 or less is missing and gets repaired, a job
    // the printer refuses is reported.
    void printAfterOkPrintsOrSaysSo_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("printed");
        QTest::newRow("size 0") << 0 << false << true;
        QTest::newRow("negative size") << -3 << false << true;
        QTest::newRow("job refused by the printer") << 8 << true << false;
    }
    void printAfterOkPrintsOrSaysSo()
    {
        QFETCH(int, size);
        QFETCH(bool, refused);
        QFETCH(bool, printed);
        PrintSandbox sb;
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        completeFont(sb.settings());
        sb.settings().rectoFont.size = size;
        RecordingSurface surface;
        // A surface that cannot end stands for a job that the printer refuses; the failure message
        // follows the question.
        surface.canEnd = !refused;
        sb.seams.printer->surface = [&] { return std::make_unique<BorrowedSurface>(surface); };
        sb.day().setBox(1, QStringLiteral("DUPONT"));
        dlg.answerMessage(MsgResult::Ok);
        EditorProbe(editor).cmdPrint();
        QCOMPARE(surface.begins, 1);
        QVERIFY(!surface.texts.isEmpty());
        // A positive size is used as it is; 0 or less is repaired to 10 from the printer's 9.5.
        QCOMPARE(surface.font.pointSize(), size > 0 ? size : 10);   // the printer's 9.5, halves to even
        if (printed) {
            QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});   // " IMPRIMER ?" only
            QCOMPARE(LectureINI(sb.path("DataBul/Config.ini"), "PoliceImprimante", "PoliceFontSize").text,
                     QStringLiteral("10"));
            return;
        }
        QCOMPARE(dlg.shown.size(), 2);
        const Shown &m = dlg.shown[1];
        QCOMPARE(m.title, QStringLiteral("ECHEC DE L'IMPRESSION !!"));
        QVERIFY(m.text.startsWith(QStringLiteral("LE BULLETIN N'A PAS ETE IMPRIME !!")));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.buttons, MsgButtons::Ok);
    }

    void measuresInMillimetres()
    {
        // A line of DejaVu Sans is 1.164 em high: 11.64 pt, 4.106 mm at 10 pt.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(10);
        // The surface is only used here to measure text with the font.
        PrinterSurface pdf(QDir::temp().filePath(QStringLiteral("unused.pdf")));
        pdf.setFont(f);
        QVERIFY(qAbs(pdf.textHeight(QStringLiteral("W")) - 4.106) < 0.05);
        RecordingSurface rec;
        rec.setFont(f);
        QVERIFY(qAbs(rec.textHeight(QStringLiteral("W")) - pdf.textHeight(QStringLiteral("W"))) < 0.02);
        QVERIFY(qAbs(rec.textWidth(QStringLiteral("WWW")) - pdf.textWidth(QStringLiteral("WWW"))) < 0.02);
        // Three Ws are wider than 9 mm, so one W at 10 pt is wider than 3 mm.
        QVERIFY(pdf.textWidth(QStringLiteral("WWW")) > 3 * 3);
    }

    void pdfEndToEnd()
    {
        // The PDF is read back with pdftotext, so without it this test is skipped.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        PrintSandbox sb;
        completeFont(sb.settings());
        fillDay(sb.day());
        // The shift comes from entries 0 and 95, to be matched by sx = -1.5 and sy = 1.5 below.
        printTable().setH(0, QStringLiteral("2"));
        printTable().setH(95, QStringLiteral("-3.5"));
        printTable().setV(95, QStringLiteral("1.5"));
        const QString pdf = sb.path(QStringLiteral("recto.pdf"));
        {
            // The scope ends the surface before pdftotext reads the file.
            PrinterSurface s(pdf);
            QCOMPARE(printRecto(sb.ctx.printerQuestions, s, sb.day(), sb.settings(), sb.table()),
                     PrintOutcome::Printed);
        }
        QProcess p;
        // With -bbox, pdftotext writes the page size and each word's box in points.
        p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // Page: A4 landscape.
        const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        const auto pm = page.match(html);
        QVERIFY(pm.hasMatch());
        // A4 landscape in points: 297 × 72 / 25.4 ≈ 841.9 wide and 210 × 72 / 25.4 ≈ 595.3 high.
        QVERIFY(qAbs(pm.captured(1).toDouble() - 297 * 72 / 25.4) < 1);
        QVERIFY(qAbs(pm.captured(2).toDouble() - 210 * 72 / 25.4) < 1);
        struct Word { double x, y; };
        QMultiHash<QString, Word> words;
        const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            // Converts each word's top-left corner from points to millimetres, keyed by its text;
            // the same text can occur many times.
            words.insert(m.captured(3), Word{m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72});
        }
        // The top of a word's box lies at the font's ascent above the baseline;
        // the program puts the text's top-left corner at the table position.
        const double sx = -1.5, sy = 1.5;
        // True when some word with this text lies within 0.1 mm of the shifted position; otherwise
        // it logs every place the text was found.
        auto landsAt = [&](const QString &text, double x, double y) {
            const auto found = words.values(text);
            for (const Word &w : found)
                if (qAbs(w.x - (x + sx)) <= 0.1 && qAbs(w.y - (y + sy)) <= 0.1)
                    return true;
            QString seen;
            for (const Word &w : found)
                seen += QStringLiteral(" (%1, %2)").arg(w.x).arg(w.y);
            qWarning("%s not at (%f, %f); found at:%s", qPrintable(text), x + sx, y + sy, qPrintable(seen));
            return false;
        };
        QVERIFY(landsAt(QStringLiteral("DUPONT"), 60, 6.5));
        QVERIFY(landsAt(QStringLiteral("JEAN"), 60, 12.5));
        // Box 4 holds PARIS; its first square is at 127 + 4.3 = 131.3.
        QVERIFY(landsAt(QStringLiteral("P"), 127 + kPitch, 9.7));               // RESIDENCE, first square
        QVERIFY(landsAt(QStringLiteral("B"), kLetterH, 63));                    // main unit letter, line 1
        QVERIFY(landsAt(QStringLiteral("B"), kLetterH, 63 + 5 * kLine));        // ... and line 6
        QVERIFY(landsAt(QStringLiteral("x"), 289.3, 60.1 + 3 * kLine));         // observation mark, line 4
        // Offset 34 of each line holds "124", which must appear nowhere in the PDF.
        QVERIFY(!html.contains(QStringLiteral(">124<")));                       // km never printed
    }
};

QTEST_MAIN(TestRectoPrint)
#include "tst_rectoprint.moc"
