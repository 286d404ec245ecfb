// The recto preview renderers: their correction rows, the display list of a
// filled day at the default positions on both previews (golden files), the
// traction-unit and option rules on screen, the whole-sheet moves (general
// shift, calibration, centring), the font rules of the two previews and the
// painting in pixels of the picture.
#include "core/boxmap.h"
#include "platform/ini.h"
#include "preview/previewcorrection.h"
#include "preview/rectopreview.h"
#include "preview/ui/previewrenderer.h"
#include "printing/positiontable.h"
#include "printing/ui/printerfont.h"
#include "support/sandbox.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Tolerance for comparing the table's doubles with the same numbers parsed from the text rows.
constexpr double kEps = 1e-9;

// The rows of both correction tables written out a second time, by hand,
// from the calibration sheet: a slip in either copy shows up.
// Standard: item | entry | dx | dy | drawn as | c | first cell | max.
const char *const kStandardRowsText[] = {
    "1|6|21|1.9|cells|0.4|1|",       "2|1|7|1.8|whole|||",            "3|2|7|1.8|whole|||",
    "4|3|13.1|1.9|cells|0.4|1|",     "5|4|14.8|1.9|cells|0.4|1|",     "6|8|26|1.9|cells|0.4|1|",
    "7|5|16.4|1.9|cells|0.4|1|",     "8|7|24|1.9|cells|0.4|1|",       "9|9|3|4|cells|0.6|1|3",
    "10|11|3|10.5|cells|0.6|1|",     "11|11|3|5|cells|0.6|1|3",       "12|12|3|5.5|cells|0.6|1|",
    "13|13|6|4.45|whole|||",         "14|14|6.7|4.6|cells|0.4|1|7",   "15|17|13.9|4.6|cells|0.4|1|7",
    "16|15|10.1|4.6|cells|0.4|1|",   "17|18|17|4.6|cells|0.4|1|",     "18|16|11.9|4.6|cells|0.4|1|",
    "19|19|18.7|4.6|cells|0.4|1|",   "20|58|20.2|4.6|cells|0.4|1|4",  "21|59|21.8|4.6|cells|0.4|1|7",
    "22|60|24.1|4.6|cells|0.4|1|4",  "23|22|31.3|6|whole|||",         "24|20|31.3|4.6|whole|||",
    "25|21|31.3|5.4|whole|||",       "26|23|28.2|4.65|whole|||",      "27|24|28|5.2|whole|||",
    "28|25|27|6.2|cells|0.4|1|",     "29|26|31.3|6.8|whole|||",       "30|27|2|7.8|whole|||",
    "31|28|3|7.55|cells|0.45|1|",    "32|29|5.3|7.55|cells|0.45|1|6", "33|30|7.5|7.6|cells|0.45|1|6",
    "34|31|9.7|7.6|cells|0.45|1|3",  "35|32|11.5|7.6|cells|0.45|1|",  "36|33|11.9|7.6|cells|0.45|1|",
    "37|34|13.3|7.6|cells|0.45|1|",  "38|35|15.5|7.6|cells|0.45|1|",  "39|36|17.3|7.6|cells|0.45|1|",
    "40|37|18.8|7.6|cells|0.45|1|",  "41|61|2|8.7|cells|0.45|1|6",    "42|62|4.2|8.8|cells|0.45|1|4",
    "43|63|5.8|8.8|cells|0.45|1|4",  "44|64|7.2|8.8|cells|0.45|1|4",  "45|38|8.9|8.8|cells|0.45|1|3",
    "46|39|10.5|8.8|cells|0.45|1|6", "47|40|12.8|8.8|cells|0.4|1|3",  "48|41|13.9|8.8|cells|0.4|1|",
    "49|65|14.7|8.8|cells|0.4|1|4",  "50|66|16.5|8.8|cells|0.4|1|4",  "51|67|18.2|8.8|cells|0.4|1|4",
    "52|56|21|8|whole|||",           "53|46|17|8|cells|0.45|0|",      "54|48|19.8|8|cells|0.45|0|",
    "55|44|16.4|8|cells|0.5|0|",     "56|57|21|8.5|whole|||",         "57|47|17|8.5|cells|0.45|0|",
    "58|49|19.8|8.5|cells|0.45|0|",  "59|45|16.4|8.5|cells|0.5|0|",   "60|50|25.7|8.5|cells|0.45|1|6",
    "61|51|27.5|8.5|cells|0.45|1|6", "62|69|21|8.8|whole|||",         "63|70|17|8.8|cells|0.45|0|",
    "64|71|19.8|8.8|cells|0.45|0|",  "65|68|16.4|8.8|cells|0.5|0|",   "66|72|25.7|8.8|cells|0.45|1|6",
    "67|73|27.5|8.8|cells|0.45|1|6", "68|42|30.8|9|whole|||",         "69|43|30.8|10|whole|||",
    "70|52|30.8|8.2|whole|||",
};
// Large fonts: item | entry | dx | dy | c (entry, way of drawing, first cell
// and maximum as on the standard preview).
const char *const kLargeFontRowsText[] = {
    "1|6|20.4|1.8|0.4",   "2|1|7|1.8|",         "3|2|7|2.3|",         "4|3|12.8|1.8|0.4",   "5|4|14.4|1.8|0.4",
    "6|8|25.4|1.8|0.4",   "7|5|15.7|1.8|0.4",   "8|7|23.7|1.8|0.4",   "9|9|3|4|0.6",        "10|11|3|10.5|0.4",
    "11|11|3|5|0.6",      "12|12|3|5.5|0.4",    "13|13|6|4.3|",       "14|14|6.7|4.4|0.4",  "15|17|13.4|4.4|0.4",
    "16|15|9.6|4.4|0.4",  "17|18|16.3|4.4|0.4", "18|16|11.4|4.4|0.4", "19|19|18|4.4|0.4",   "20|58|19.5|4.4|0.4",
    "21|59|20.8|4.4|0.4", "22|60|23.4|4.2|0.4", "23|22|30.9|6|",      "24|20|30.9|4.65|",   "25|21|30.9|5.2|",
    "26|23|28|4.6|",      "27|24|27.3|5.2|",    "28|25|26.4|6|0.4",   "29|26|30.9|7|",      "30|27|2.1|7.6|",
    "31|28|3|7.5|0.4",    "32|29|5.1|7.5|0.4",  "33|30|7|7.5|0.45",   "34|31|9.4|7.5|0.45", "35|32|11|7.5|0.45",
    "36|33|11.5|7.5|0.4", "37|34|12.8|7.5|0.5", "38|35|14.9|7.5|0.45", "39|36|16.6|7.5|0.45", "40|37|18.1|7.5|0.45",
    "41|61|2|8.7|0.45",   "42|62|3.6|8.7|0.45", "43|63|5.5|8.7|0.45", "44|64|6.8|8.7|0.45", "45|38|8.6|8.7|0.45",
    "46|39|10.1|8.7|0.45", "47|40|12.3|8.7|0.4", "48|41|13.1|8.7|0.4", "49|65|14.1|8.7|0.4", "50|66|15.8|8.8|0.4",
    "51|67|17.5|8.8|0.4", "52|56|20.5|7.7|",    "53|46|16.4|7.7|0.45", "54|48|19.6|7.7|0.45", "55|44|15.9|7.7|0.5",
    "56|57|20.5|8.3|",    "57|47|16.4|8.3|0.45", "58|49|19.6|8.3|0.45", "59|45|15.9|8.3|0.5", "60|50|25.2|8.4|0.45",
    "61|51|26.9|8.5|0.45", "62|69|20.5|8.7|",   "63|70|16.4|8.7|0.45", "64|71|19.6|8.7|0.45", "65|68|15.9|8.7|0.5",
    "66|72|25.2|8.8|0.45", "67|73|26.9|8.9|0.45", "68|42|30.5|8.8|",   "69|43|30.5|9.7|",    "70|52|30.5|8|",
};

// An empty column counts as 0, so a blank c in a row must match a c of 0 in the table.
double num(const QString &s)
{
    return s.isEmpty() ? 0 : s.toDouble();
}

// A day as a driver fills it: every block, six train lines, the three
// traction units of a line, marks.
BoxValues fixtureDay()
{
    BoxValues b;
    // Index 0 is skipped by the loop below, and index 6 is an empty string, so box 6 stays empty;
    // boxes 1 to 12 get the other values, e.g. b[1] = "DUPONT", b[12] = "13450".
    const QStringList head = {QString(), QStringLiteral("DUPONT"), QStringLiteral("JEAN"), QStringLiteral("PLM"),
                              QStringLiteral("PSL"), QStringLiteral("7512345A"), QString(), QStringLiteral("102"),
                              QStringLiteral("12"), QStringLiteral("PSL"), QStringLiteral("0512"),
                              QStringLiteral("PLMXYZ"), QStringLiteral("13450")};
    for (int i = 1; i < head.size(); ++i)
        b[i] = head[i];
    b[13] = QStringLiteral("x");
    // Four task rows: boxes 14, 17, 20 and 23 hold "TACHE0ABCD" to "TACHE3ABCD"; their start times
    // are "0500", "0615", "0730", "0845" and their end times "1000", "1110", "1220", "1330".
    for (int r = 0; r < 4; ++r) {
        b[14 + 3 * r] = QStringLiteral("TACHE%1ABCD").arg(r);
        b[15 + 3 * r] = QStringLiteral("0%1%2").arg(5 + r).arg(r * 15, 2, 10, QLatin1Char('0'));
        b[16 + 3 * r] = QStringLiteral("1%1%2").arg(r).arg(r * 10, 2, 10, QLatin1Char('0'));
        b[26 + 3 * r] = QStringLiteral("MANOEUVRE");
        b[27 + 3 * r] = QStringLiteral("1400");
        b[28 + 3 * r] = QStringLiteral("1530");
        b[38 + 3 * r] = QStringLiteral("VSGXX");
        b[39 + 3 * r] = QStringLiteral("BB63000123");
        b[40 + 3 * r] = QStringLiteral("A12B");
    }
    // Boxes 50 to 56 come after the last row filled in the loop (box 49), so nothing is
    // overwritten.
    for (int i : {50, 51, 52, 53, 56})
        b[i] = QStringLiteral("x");
    b[54] = QStringLiteral("2");
    b[55] = QStringLiteral("15");
    namespace F = TrainField;
    for (int k = 0; k < 6; ++k) {
        auto set = [&](int field, const QString &v) { b[lineBox(k, field)] = v; };
        set(F::Fac, k % 2 ? QStringLiteral("x") : QString());
        set(F::Numero, QStringLiteral("%1").arg(17401 + 2 * k));
        set(F::De, QStringLiteral("PARIS LYON"));
        set(F::A, QStringLiteral("MELUN"));
        set(F::Via, QStringLiteral("CORBEIL"));
        set(F::EvoDep, QStringLiteral("12"));
        set(F::MvDep, QStringLiteral("A3"));
        set(F::HeureDep, QStringLiteral("0%1%2").arg(6 + k).arg(k * 7, 2, 10, QLatin1Char('0')));
        set(F::HeureArr, QStringLiteral("0%1%2").arg(7 + k).arg(k * 3, 2, 10, QLatin1Char('0')));
        set(F::MvArr, QStringLiteral("B"));
        set(F::EvoArr, QStringLiteral("3"));
        set(F::Gare, QStringLiteral("VILLENEUVE"));
        set(F::HeureArr2, QStringLiteral("0715"));
        set(F::Mv, QStringLiteral("12345"));
        set(F::HeureDep2, QStringLiteral("0722"));
        set(F::Categ, QStringLiteral("TERX"));
        set(F::IndCompo, QStringLiteral("US2ABCD"));
        set(F::AgSeul, QStringLiteral("EAS1"));
        set(F::Nbveh, QStringLiteral("8"));
        set(F::Long, QStringLiteral("225"));
        set(F::Masse, QStringLiteral("1230"));
        set(F::Coef, QStringLiteral("155"));
        set(F::Agent2nd, k == 2 ? QStringLiteral("x") : QString());
        set(F::AutreAgent, k == 3 ? QStringLiteral("x") : QString());
        set(F::Nat1, QStringLiteral("TT"));
        set(F::EnginTitu, QStringLiteral("Z 20500 ABC"));
        set(F::Nat2, QStringLiteral("UM"));
        set(F::EnginUm1, k == 0 ? QStringLiteral("C 20501 XY") : k < 3 ? QStringLiteral("20501 XY") : QStringLiteral("/"));
        set(F::De2Um1, QStringLiteral("PARIS"));
        set(F::A2Um1, QStringLiteral("MELUNXX"));
        set(F::Nat3, QStringLiteral("U2"));
        set(F::EnginUm2, k == 5 ? QString() : k == 4 ? QStringLiteral("BB 15001 RT") : QStringLiteral("BB 1234567"));
        set(F::De2Um2, QStringLiteral("CORBEIL"));
        set(F::A2Um2, QStringLiteral("MELUN"));
        set(F::Obs, k == 4 ? QStringLiteral("x") : QString());
        set(F::Km, QStringLiteral("123"));
    }
    return b;
}

PrintPositionTable defaultTable()
{
    PrintPositionTable t;
    // Both the recto and the verso defaults; the recto calibration stays empty (wholeSheetMoves
    // checks it).
    DefautParaImp(t);
    DefautParaImpVerso(t);
    return t;
}

QString line(const PlannedText &t)
{
    // One golden-file line, "item box x y [text]" with two decimals; e.g. the name gives "2 1
    // 53.00 4.70 [DUPONT]".
    return QStringLiteral("%1 %2 %3 %4 [%5]")
        .arg(t.item)
        .arg(t.box)
        .arg(QString::number(t.x, 'f', 2), QString::number(t.y, 'f', 2), t.text);
}

// The planned texts of one item drawn from one box, in plan order; empty when the plan has none.
QList<PlannedText> ofItem(const QList<PlannedText> &plan, int item, int box)
{
    QList<PlannedText> out;
    for (const PlannedText &t : plan)
        if (t.item == item && t.box == box)
            out << t;
    return out;
}

// Joins the pieces of an item drawn cell by cell back into one string, to compare what appears on
// screen.
QString textOf(const QList<PlannedText> &plan, int item, int box)
{
    QString s;
    for (const PlannedText &t : ofItem(plan, item, box))
        s += t.text;
    return s;
}

const RectoPreviewLayout &layoutNamed(const QString &name)
{
    // Any name other than "standard" gives the large-font layout; the tests use "largefont".
    return name == u"standard" ? standardRectoPreview() : largeFontRectoPreview();
}

} // namespace

class TestRectoPreview : public QObject {
    Q_OBJECT
private slots:
    void correctionRowsAsWritten()
    {
        // Both text tables must have one row per recto item, or the loop below would read past one
        // of them.
        QCOMPARE(int(std::size(kStandardRowsText)), kRectoItemCount);
        QCOMPARE(int(std::size(kLargeFontRowsText)), kRectoItemCount);
        // The way print draws each item: a box written whole gives one text
        // (a traction unit's letter is one character anyway).
        BoxValues b;
        // Every box gets three characters, so an item drawn whole shows as a text longer than one
        // character.
        for (int i = 1; i <= 272; ++i)
            b[i] = QStringLiteral("ABC");
        // Engine boxes get a value with letter, number and EMT, so each of the three items drawn
        // from them has a text.
        for (int k = 0; k < 6; ++k)
            for (int f : {TrainField::EnginTitu, TrainField::EnginUm1, TrainField::EnginUm2})
                b[lineBox(k, f)] = QStringLiteral("X 123 YZ");
        // The print plan, not the preview plan: the "drawn as" column is checked against what
        // print does.
        const QList<PlannedText> plan = planRecto(b, QDate(2004, 7, 5), {}, defaultTable());
        auto drawnWhole = [&](int item) {
            const auto it = std::find_if(plan.begin(), plan.end(), [&](const PlannedText &t) { return t.item == item; });
            // Items 52, 56 and 62 are counted as whole regardless; otherwise whole means the
            // item's first text is longer than one character, and an item with no text counts as
            // drawn in cells.
            return item == 52 || item == 56 || item == 62 || (it != plan.end() && it->text.size() > 1);
        };
        for (int n = 0; n < kRectoItemCount; ++n) {
            const QStringList s = QString::fromLatin1(kStandardRowsText[n]).split(u'|');
            const ItemCorrection &r = kStandardPreviewRows[size_t(n)];
            const QString where = QStringLiteral("standard row %1").arg(n + 1);
            // Row n must describe item n + 1: the table is kept in item order.
            QVERIFY2(r.item == s[0].toInt() && r.item == n + 1, qPrintable(where));
            QVERIFY2(r.entry == s[1].toInt(), qPrintable(where));
            QVERIFY2(qAbs(r.dx - num(s[2])) < kEps && qAbs(r.dy - num(s[3])) < kEps, qPrintable(where));
            QVERIFY2(qAbs(r.c - num(s[5])) < kEps, qPrintable(where));
            // A first-cell column of "0" means FirstCell::AtPosition; "1" means any other value.
            QVERIFY2((r.firstCell == FirstCell::AtPosition) == (s[6] == u"0"), qPrintable(where));
            // An empty maximum column means kNoLimit.
            QVERIFY2(r.maxChars == (s[7].isEmpty() ? kNoLimit : s[7].toInt()), qPrintable(where));
            QVERIFY2((s[4] == u"whole") == drawnWhole(n + 1), qPrintable(where));

            const QStringList g = QString::fromLatin1(kLargeFontRowsText[n]).split(u'|');
            const ItemCorrection &l = kLargeFontPreviewRows[size_t(n)];
            const QString lwhere = QStringLiteral("large-font row %1").arg(n + 1);
            QVERIFY2(l.item == g[0].toInt() && l.entry == g[1].toInt(), qPrintable(lwhere));
            QVERIFY2(qAbs(l.dx - num(g[2])) < kEps && qAbs(l.dy - num(g[3])) < kEps, qPrintable(lwhere));
            QVERIFY2(qAbs(l.c - num(g[4])) < kEps, qPrintable(lwhere));
            // Only dx, dy and c may differ between the two previews; entry, first cell and maximum
            // must match the standard row.
            QVERIFY2(l.entry == r.entry && l.firstCell == r.firstCell && l.maxChars == r.maxChars, qPrintable(lwhere));
            QVERIFY2(g[4].isEmpty() == s[5].isEmpty(), qPrintable(lwhere));
        }
        const RectoCorrection &std = *standardRectoPreview().correction;
        const RectoCorrection &gp = *largeFontRectoPreview().correction;
        // Both previews measure from the recto calibration entry; the line-pitch reduction (2.5
        // against 2.55) is the one difference between the two correction tables, besides their
        // rows.
        QCOMPARE(std.originEntry, int(kParamRectoCalibration));
        QCOMPARE(gp.originEntry, int(kParamRectoCalibration));
        QCOMPARE(std.rowPitchReduction, 0.4);
        QCOMPARE(gp.rowPitchReduction, 0.4);
        QCOMPARE(std.linePitchReduction, 2.5);
        QCOMPARE(gp.linePitchReduction, 2.55);
    }

    void goldenDisplayList_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("standard") << "standard";
        QTest::newRow("large fonts") << "largefont";
    }
    void goldenDisplayList()
    {
        QFETCH(QString, layout);
        const QList<PlannedText> plan =
            rectoPreviewPlan(fixtureDay(), QDate(2004, 7, 5), {}, defaultTable(), layoutNamed(layout));
        QStringList got;
        for (const PlannedText &t : plan)
            got << line(t);
        const QString path = QStringLiteral(VOPAL_TEST_DATA "/preview/%1.txt").arg(layout);
        // With VOPAL_WRITE_GOLDEN set, the current output is first written over the golden file,
        // so the comparison below then passes by construction.
        if (qEnvironmentVariableIsSet("VOPAL_WRITE_GOLDEN")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            f.write((got.join(u'\n') + u'\n').toUtf8());
        }
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        // Empty parts are skipped, so the trailing newline written above adds no line.
        const QStringList want = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Line by line first, so a difference names its line; the count is compared afterwards.
        for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
            QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("line %1: %2, expected %3").arg(i + 1).arg(got[i], want[i])));
        QCOMPARE(got.size(), want.size());
    }

    void placesWorkedByHand_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("box");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Default table; calibration and shift 0.
        QTest::newRow("name") << "standard" << 2 << 1 << 60 - 7.0 << 6.5 - 1.8;
        QTest::newRow("date, first cell one step right") << "standard" << 1 << 6 << 186.1 - 21 + 3.9 << 9.7 - 1.9;
        // Items 10 and 11 both read entry 11, so they share x and differ only by their dy (10.5
        // and 5).
        QTest::newRow("box 10 from entry 11") << "standard" << 10 << 10 << 15.2 - 3 + 3.7 << 41.1 - 10.5;
        QTest::newRow("box 11") << "standard" << 11 << 11 << 15.2 - 3 + 3.7 << 41.1 - 5;
        QTest::newRow("B2 row 4") << "standard" << 16 << 24 << 77.2 - 10.1 + 3.9 << 29.5 - 4.6 + 3 * 5.4;
        QTest::newRow("train number, line 6") << "standard" << 31 << 238 << 8.1 - 3 + 3.85 << 63 - 7.55 + 5 * 23.1;
        QTest::newRow("engine number at its place") << "standard" << 53 << 82 << 195.4 - 17 << 63 - 8.0;
        QTest::newRow("large: first name") << "largefont" << 3 << 2 << 60 - 7.0 << 12.5 - 2.3;
        QTest::newRow("large: train number, line 2") << "largefont" << 31 << 94 << 8.1 - 3 + 3.9 << 63 - 7.5 + 23.05;
        QTest::newRow("large: box 10") << "largefont" << 10 << 10 << 15.2 - 3 + 3.9 << 41.1 - 10.5;
    }
    void placesWorkedByHand()
    {
        QFETCH(QString, layout);
        QFETCH(int, item);
        QFETCH(int, box);
        QFETCH(double, x);
        QFETCH(double, y);
        const QList<PlannedText> p = ofItem(
            rectoPreviewPlan(fixtureDay(), QDate(2004, 7, 5), {}, defaultTable(), layoutNamed(layout)), item, box);
        QVERIFY(!p.isEmpty());
        // Only the first piece is checked: that is where the first cell lands.
        QVERIFY2(qAbs(p[0].x - x) < 1e-6 && qAbs(p[0].y - y) < 1e-6,
                 qPrintable(QStringLiteral("(%1, %2)").arg(p[0].x).arg(p[0].y)));
    }

    void screenCuts()
    {
        // Cut on screen only: six letters of a station, seven of a task; a
        // four-digit time shows whole; the date is six digits.
        const BoxValues day = fixtureDay();
        const QList<PlannedText> p = rectoPreviewPlan(day, QDate(2004, 7, 5), {}, defaultTable(), standardRectoPreview());
        // "PARIS LYON" cut to its row's maximum of six gives "PARIS ", space included.
        QCOMPARE(textOf(p, 32, 59), QStringLiteral("PARIS "));
        QCOMPARE(textOf(p, 14, 14), QStringLiteral("TACHE0A"));
        QCOMPARE(textOf(p, 42, 69), QStringLiteral("0715"));
        // The date as day, month and two-digit year: 5 July 2004 gives "050704".
        QCOMPARE(textOf(p, 1, 6), QStringLiteral("050704"));
        // The cut is made on the plan only; the value in the box stays whole.
        QCOMPARE(day[59], QStringLiteral("PARIS LYON"));
    }

    void enginesAndOptions_data()
    {
        QTest::addColumn<int>("enaut");
        QTest::addColumn<QString>("engine");     // box 82, main engine of line 1
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("emt");
        // Items 52, 53 and 54 show the letter, number and EMT of box 82. In railcar mode (enaut 1)
        // a missing letter comes from lettreAutom "Z" and the EMT from emtaut "ZB", but an empty
        // box gives nothing. Seven figures give the first one as the letter.
        QTest::newRow("letter, number, EMT") << 0 << "B 67400 ABC" << "B" << "67400" << "ABC";
        QTest::newRow("number alone") << 0 << "67400" << "" << "67400" << "";
        QTest::newRow("railcar letter and EMT") << 1 << "67400" << "Z" << "67400" << "ZB";
        QTest::newRow("own letter kept in railcar mode") << 1 << "X 67400" << "X" << "67400" << "ZB";
        QTest::newRow("slash alone") << 0 << "/" << "" << "" << "";
        QTest::newRow("slash alone, railcars") << 1 << "/" << "Z" << "" << "ZB";
        QTest::newRow("empty, railcars") << 1 << "" << "" << "" << "";
        QTest::newRow("seven figures") << 0 << "1234567" << "1" << "234567" << "";
    }
    void enginesAndOptions()
    {
        QFETCH(int, enaut);
        QFETCH(QString, engine);
        QFETCH(QString, letter);
        QFETCH(QString, number);
        QFETCH(QString, emt);
        Options o;
        o.enaut = enaut;
        o.lettreAutom = QStringLiteral("Z");
        o.emtaut = QStringLiteral("ZB");
        BoxValues b;
        b[82] = engine;
        // Both previews must split the engine the same way.
        for (const RectoPreviewLayout *l : {&standardRectoPreview(), &largeFontRectoPreview()}) {
            const QList<PlannedText> p = rectoPreviewPlan(b, {}, o, defaultTable(), *l);
            QCOMPARE(textOf(p, 52, 82), letter);
            QCOMPARE(textOf(p, 53, 82), number);
            QCOMPARE(textOf(p, 54, 82), emt);
        }
    }

    void optionsLeaveBlocksOut_data()
    {
        QTest::addColumn<int>("b1");
        QTest::addColumn<int>("b2");
        QTest::newRow("all") << 0 << 0;
        QTest::newRow("no B1") << 1 << 0;
        QTest::newRow("no B2") << 0 << 1;
    }
    void optionsLeaveBlocksOut()
    {
        QFETCH(int, b1);
        QFETCH(int, b2);
        Options o;
        o.pasImpB1 = b1;
        o.pasImpB2 = b2;
        for (const RectoPreviewLayout *l : {&standardRectoPreview(), &largeFontRectoPreview()}) {
            const QList<PlannedText> p = rectoPreviewPlan(fixtureDay(), QDate(2004, 7, 5), o, defaultTable(), *l);
            auto has = [&](int item) {
                return std::any_of(p.begin(), p.end(), [&](const PlannedText &t) { return t.item == item; });
            };
            for (int item = 1; item <= kRectoItemCount; ++item) {
                // B1 covers items 9 to 12 and B2 items 13 to 22; these must be missing, and every
                // other item must be present at least once.
                const bool left = (b1 == 1 && item >= 9 && item <= 12) || (b2 == 1 && item >= 13 && item <= 22);
                // Items the fixture leaves empty on line 1 still show on another line.
                QVERIFY2(has(item) != left, qPrintable(QStringLiteral("item %1").arg(item)));
            }
        }
    }

    void wholeSheetMoves()
    {
        // Calibration and general shift move every text by their sum; the
        // centring moves nothing on screen; an empty calibration counts as 0.
        const PrintPositionTable base = defaultTable();
        QCOMPARE(base.hText(kParamRectoCalibration), QString());
        PrintPositionTable moved = base;
        // The shift (−2.5, 0.5) plus the calibration (1, −0.2) gives −1.5 across and +0.3 down;
        // the centring of 7 must add nothing. ".5" and "-.2" also test values without a leading
        // zero.
        moved.setH(kParamRectoShift, QStringLiteral("-2.5"));
        moved.setV(kParamRectoShift, QStringLiteral(".5"));
        moved.setH(kParamRectoCalibration, QStringLiteral("1"));
        moved.setV(kParamRectoCalibration, QStringLiteral("-.2"));
        moved.setH(kParamRectoCentring, QStringLiteral("7"));
        moved.setV(kParamRectoCentring, QStringLiteral("7"));
        for (const RectoPreviewLayout *l : {&standardRectoPreview(), &largeFontRectoPreview()}) {
            const QList<PlannedText> a = rectoPreviewPlan(fixtureDay(), QDate(2004, 7, 5), {}, base, *l);
            const QList<PlannedText> b = rectoPreviewPlan(fixtureDay(), QDate(2004, 7, 5), {}, moved, *l);
            // Same size and same order, so the texts can be paired by index.
            QCOMPARE(a.size(), b.size());
            for (qsizetype i = 0; i < a.size(); ++i) {
                QVERIFY(qAbs(b[i].x - a[i].x + 1.5) < 1e-9);
                QVERIFY(qAbs(b[i].y - a[i].y - 0.3) < 1e-9);
            }
        }
    }

    void linePitches_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<double>("step");
        // The step between lines is the pitch less the layout's line-pitch reduction: 12.5 − 2.5
        // and 12.55 − 2.55 both give 10, and 2.55 − 2.55 puts all six lines on one place.
        QTest::newRow("standard") << "standard" << "12.5" << 10.0;
        QTest::newRow("large fonts") << "largefont" << "12.55" << 10.0;
        QTest::newRow("large fonts, lines on one place") << "largefont" << "2.55" << 0.0;
    }
    void linePitches()
    {
        QFETCH(QString, layout);
        QFETCH(QString, pitch);
        QFETCH(double, step);
        PrintPositionTable t = defaultTable();
        t.setV(kParamLinePitch, pitch);
        const QList<PlannedText> p = rectoPreviewPlan(fixtureDay(), {}, {}, t, layoutNamed(layout));
        for (int k = 1; k < 6; ++k) {
            const double y0 = ofItem(p, 31, 58 + 36 * (k - 1)).first().y;
            const double y1 = ofItem(p, 31, 58 + 36 * k).first().y;
            QVERIFY(qAbs(y1 - y0 - step) < 1e-9);
        }
    }

    void standardFontFromThePrinter_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QStringList>("stored");
        // With a printer, its font is stored with the size as a whole number: 10.4 is stored as
        // "10". Without one, the defaults "MS Sans Serif", 8, not bold are stored.
        QTest::newRow("printer") << true << QStringList{"Courier", "10", "True", "False"};
        QTest::newRow("no printer") << false << QStringList{"MS Sans Serif", "8", "False", "False"};
    }
    void standardFontFromThePrinter()
    {
        QFETCH(bool, printer);
        QFETCH(QStringList, stored);
        Sandbox sb;
        sb.seams.printer = PrinterSimulation{printer, FontChoice{QStringLiteral("Courier"), 10.4, true, false}};
        const QFont f = prepareRectoPreview(sb.ctx.printerQuestions, sb.settings(), sb.table(), standardRectoPreview());
        const PrinterFontSettings &s = sb.settings().rectoFont;
        QCOMPARE((QStringList{s.name, QString::number(s.size), s.bold, s.italic}), stored);
        QStringList written;
        for (const char *k : {"PoliceFontName", "PoliceFontSize", "PoliceFontBold", "PoliceFontItalic"})
            written << LectureINI(sb.path(QStringLiteral("DataBul/Config.ini")), QStringLiteral("PoliceImprimante"),
                                  QLatin1String(k))
                           .text;
        QCOMPARE(written, stored);
        // Families are compared through QFont, so a font substituted on the test machine still
        // matches.
        QCOMPARE(f.family(), QFont(stored[0]).family());
        QCOMPARE(f.bold(), stored[2] == u"True");
        // 96 dpi: a point is 4/3 pixels.
        QCOMPARE(f.pixelSize(), qRound(stored[1].toInt() * 4 / 3.0));
        // The table was loaded (missing file: the defaults, written).
        QVERIFY(sb.table().loaded());
        QVERIFY(QFile::exists(sb.path(QStringLiteral("DataBul/ParametresImp.txt"))));
    }

    void largeFontDefaultsInMemoryOnly()
    {
        Sandbox sb;
        sb.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("Courier"), 10, true, true}};
        sb.settings().rectoFont = PrinterFontSettings{QStringLiteral("Arial"), 9, QString(), QString()};
        const QFont f =
            prepareRectoPreview(sb.ctx.printerQuestions, sb.settings(), sb.table(), largeFontRectoPreview());
        const PrinterFontSettings &s = sb.settings().rectoFont;
        // The large-font preview keeps the stored Arial 9 although the printer offers Courier, and
        // fills the empty bold and italic with "False", without writing Config.ini.
        QCOMPARE((QStringList{s.name, QString::number(s.size), s.bold, s.italic}),
                 (QStringList{"Arial", "9", "False", "False"}));
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
        // 120 dpi: 9 points are 15 pixels.
        QCOMPARE(f.pixelSize(), 15);
        QVERIFY(!f.bold() && !f.italic());

        // Empty settings fall back to MS Sans Serif 8, still in memory only.
        sb.settings().rectoFont = PrinterFontSettings();
        prepareRectoPreview(sb.ctx.printerQuestions, sb.settings(), sb.table(), largeFontRectoPreview());
        QCOMPARE(sb.settings().rectoFont.name, QStringLiteral("MS Sans Serif"));
        QCOMPARE(sb.settings().rectoFont.size, 8);
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
    }

    void incompleteFontDrawsInTheDefaultFont()
    {
        // Whatever the settings hold, the preview draws in a real font.
        const QFont f = rectoPreviewFont(PrinterFontSettings{QStringLiteral("Courier"), 0, QString(), QString()},
                                         standardRectoPreview());
        // A size of 0 gives the default font: MS Sans Serif at 8 points, 11 pixels at 96 dpi.
        QCOMPARE(f.family(), QFont(QStringLiteral("MS Sans Serif")).family());
        QCOMPARE(f.pixelSize(), 11);
    }

    // No block outline and no block letter lies on a square of the drawn
    // form; the mark 30SC, just above the small frame B4, keeps its square
    // clear: white inside on the picture, under no label.
    void formSquaresStayClear()
    {
        // The item number of the 30SC mark in form.items.
        constexpr int k30SC = 23;
        for (const RectoPreviewLayout *l : {&standardRectoPreview(), &largeFontRectoPreview()}) {
            const RectoPreviewForm form = rectoPreviewForm(*l);
            // items and squares are parallel lists: squares[i] belongs to items[i].
            QCOMPARE(form.items.size(), form.squares.size());
            auto meet = [](const QRectF &a, const QRectF &b) {
                // Only an overlap of positive area counts, so a label touching a square's edge is
                // no fault.
                const QRectF both = a.intersected(b);
                return both.width() > 0 && both.height() > 0;
            };
            // An outline (drawn two pixels wide) through the inside of a square.
            auto through = [](const QRectF &f, const QRectF &in) {
                const bool across = f.left() < in.right() && in.left() < f.right();
                const bool down = f.top() < in.bottom() && in.top() < f.bottom();
                // One pixel of slack on each side, as the outline is two pixels wide.
                auto within = [](double at, double from, double to) { return from - 1 < at && at < to + 1; };
                return (across && (within(f.top(), in.top(), in.bottom()) || within(f.bottom(), in.top(), in.bottom())))
                       || (down && (within(f.left(), in.left(), in.right()) || within(f.right(), in.left(), in.right())));
            };
            QStringList faults;
            for (size_t i = 0; i < form.squares.size(); ++i) {
                // Shrunk by one pixel, so a frame that only meets the square's border is not
                // counted.
                const QRectF inside = form.squares[i].adjusted(1, 1, -1, -1);
                for (const QRectF &f : form.frames)
                    if (through(f, inside))
                        faults << QStringLiteral("outline through a square of item %1").arg(form.items[i]);
                for (const auto &[r, letter] : form.letters)
                    if (meet(r, inside))
                        faults << QStringLiteral("%1 on a square of item %2").arg(letter).arg(form.items[i]);
            }
            const auto it = std::find(form.items.begin(), form.items.end(), k30SC);
            QVERIFY(it != form.items.end());
            const QRectF square = form.squares[size_t(it - form.items.begin())];
            for (const auto &[r, label] : form.labels)
                if (meet(r, square))
                    faults << label + QStringLiteral(" on the 30SC square");
            const QImage &img = rectoPreviewPicture(*l);
            // Two pixels in from the aligned rectangle, so the square's own border is not read as
            // drawing.
            const QRect inside = square.toAlignedRect().adjusted(2, 2, -2, -2);
            QVERIFY(!inside.isEmpty());
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (img.pixelColor(x, y) != QColor(Qt::white)) {
                        faults << QStringLiteral("30SC square drawn over at %1,%2").arg(x).arg(y);
                        // The first non-white pixel ends both loops, so each layout reports that
                        // fault at most once.
                        y = inside.bottom() + 1;
                        break;
                    }
            QVERIFY2(faults.isEmpty(), qPrintable(l->windowName + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        }
    }

    void paintsInPixelsOfTheLayout()
    {
        // One character at a known place in millimetres lands at that place
        // in pixels, at the same size as the font says: nothing scaled.
        for (const RectoPreviewLayout *l : {&standardRectoPreview(), &largeFontRectoPreview()}) {
            // The painted form has exactly the layout's picture size: nothing is scaled.
            QCOMPARE(rectoPreviewPicture(*l).size(), l->pictureSize);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(40);
            QImage img(l->pictureSize, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            // An "I" placed at 100 mm across and 50 mm down.
            const QList<PlannedText> plan = {PlannedText{100, 50, QStringLiteral("I"), 2, 1, 1}};
            p.setFont(font);
            for (const PreviewGlyphRun &r : rectoPreviewRuns(plan, *l, font))
                p.drawText(r.baseline, r.text);
            p.end();
            QRect ink;
            // The ink box is the union of every pixel darker than mid-grey.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            const double k = l->pixelsPerMm();
            // The left edge must be within 8 pixels of 100 mm; the top may lie up to 12 pixels
            // below 50 mm but never above it.
            QVERIFY2(qAbs(ink.left() - 100 * k) < 8 && ink.top() >= 50 * k && ink.top() < 50 * k + 12,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(ink.left()).arg(ink.top())));
            // A capital of a 40-pixel font is about 29 pixels tall.
            QVERIFY2(ink.height() > 24 && ink.height() < 34, qPrintable(QString::number(ink.height())));
        }
    }
};

QTEST_MAIN(TestRectoPreview)
#include "tst_rectopreview.moc"
