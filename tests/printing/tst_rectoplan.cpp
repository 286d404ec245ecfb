// The recto placement plan under a screen correction: items numbered as the
// preview rows, per-item shifts and cell steps, the first-cell rule, limits
// that cut on screen only, the entry that places box 10 on screen, the origin
// entries, and the option rules that give the same items either way.
#include "printing/positiontable.h"
#include "printing/rectoplan.h"

#include <QtTest>

using namespace vopal;

namespace {

constexpr double kEps = 1e-9;

// A few rows of the standard preview's correction, as the preview will hold
// them: item, entry, dx, dy, c, first cell, maximum.
const RectoCorrection &standardPreview()
{
    static const RectoCorrection c(kParamRectoCalibration, 0.4, 2.5,
                                   {
                                       {1, 6, 21, 1.9, 0.4, FirstCell::OneStepRight, kNoLimit},
                                       {2, 1, 7, 1.8},
                                       {9, 9, 3, 4, 0.6, FirstCell::OneStepRight, 3},
                                       {10, 11, 3, 10.5, 0.6, FirstCell::OneStepRight, kNoLimit},
                                       {14, 14, 6.7, 4.6, 0.4, FirstCell::OneStepRight, 7},
                                       {31, 28, 3, 7.55, 0.45, FirstCell::OneStepRight, kNoLimit},
                                       {32, 29, 5.3, 7.55, 0.45, FirstCell::OneStepRight, 6},
                                       {42, 62, 4.2, 8.8, 0.45, FirstCell::OneStepRight, 4},
                                       {52, 56, 21, 8},
                                       {53, 46, 17, 8, 0.45, FirstCell::AtPosition, kNoLimit},
                                   });
    return c;
}

// Default positions, with a calibration, a general shift and a centring that
// must not show on screen.
PrintPositionTable tunedTable()
{
    PrintPositionTable t;
    DefautParaImp(t);
    DefautParaImpVerso(t);
    t.setH(kParamRectoCalibration, QStringLiteral("1.5"));
    t.setV(kParamRectoCalibration, QStringLiteral("-.7"));
    t.setH(kParamRectoShift, QStringLiteral("-2.5"));
    t.setV(kParamRectoShift, QStringLiteral(".3"));
    t.setH(kParamRectoCentring, QStringLiteral("10"));
    t.setV(kParamRectoCentring, QStringLiteral("10"));
    return t;
}

// Every printed box filled with a long text of its own.
BoxValues filledDay()
{
    BoxValues b;
    for (int i = 1; i <= 272; ++i)
        b[i] = QStringLiteral("ABCDEFGHI%1").arg(i);
    for (int i : {13, 50, 51, 52, 53, 56})
        b[i] = QStringLiteral("x");
    for (int k = 0; k < 6; ++k) {
        const int t = 58 + 36 * k;
        for (int off : {-1, 21, 22, 33})
            b[t + off] = QStringLiteral("x");
        b[t + 24] = QStringLiteral("B 12345 ABC");
        b[t + 26] = QStringLiteral("12345");
        b[t + 30] = QStringLiteral("/");
    }
    return b;
}

QList<PlannedText> of(const QList<PlannedText> &plan, int item, int box)
{
    QList<PlannedText> out;
    for (const PlannedText &t : plan)
        if (t.item == item && t.box == box)
            out << t;
    return out;
}

// The items and boxes of a plan in order, each once.
QList<QPair<int, int>> itemsAndBoxes(const QList<PlannedText> &plan)
{
    QList<QPair<int, int>> out;
    for (const PlannedText &t : plan)
        if (out.isEmpty() || out.last() != qMakePair(t.item, t.box))
            out << qMakePair(t.item, t.box);
    return out;
}

} // namespace

class TestRectoPlan : public QObject {
    Q_OBJECT
private slots:
    void itemsAreTheRowsOfThePreview()
    {
        // Box (line 1) and screen entry of every row of the preview tables.
        struct Row { int box, entry; };
        static constexpr Row rows[kRectoItemCount + 1] = {
            {0, 0},
            {6, 6},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {8, 8},   {5, 5},   {7, 7},   {9, 9},   {10, 11},
            {11, 11}, {12, 12}, {13, 13}, {14, 14}, {26, 17}, {15, 15}, {27, 18}, {16, 16}, {28, 19}, {38, 58},
            {39, 59}, {40, 60}, {50, 22}, {51, 20}, {52, 21}, {53, 23}, {54, 24}, {55, 25}, {56, 26}, {57, 27},
            {58, 28}, {59, 29}, {60, 30}, {61, 31}, {62, 32}, {63, 33}, {64, 34}, {65, 35}, {66, 36}, {67, 37},
            {68, 61}, {69, 62}, {70, 63}, {71, 64}, {72, 38}, {73, 39}, {74, 40}, {75, 41}, {76, 65}, {77, 66},
            {78, 67}, {82, 56}, {82, 46}, {82, 48}, {81, 44}, {84, 57}, {84, 47}, {84, 49}, {83, 45}, {85, 50},
            {86, 51}, {88, 69}, {88, 70}, {88, 71}, {87, 68}, {89, 72}, {90, 73}, {79, 42}, {80, 43}, {91, 52},
        };
        PrintPositionTable t;
        DefautParaImp(t);
        Options o;
        o.enaut = 1;
        o.lettreAutom = QStringLiteral("Z");
        o.emtaut = QStringLiteral("ZB");
        BoxValues day = filledDay();
        day[88] = QStringLiteral("C 777 X");
        const QList<PlannedText> plan = planRecto(day, QDate(2004, 7, 5), o, t);
        for (int n = 1; n <= kRectoItemCount; ++n) {
            // Box 10 alone is placed by another entry on screen than in print.
            QCOMPARE(rectoItemEntry(n), n == 10 ? 10 : rows[n].entry);
            const auto it = std::find_if(plan.begin(), plan.end(), [&](const PlannedText &p) { return p.item == n; });
            QVERIFY2(it != plan.end(), qPrintable(QStringLiteral("item %1 not planned").arg(n)));
            QCOMPARE(it->box, rows[n].box);
            QCOMPARE(it->entry, rectoItemEntry(n));
        }
    }

    void correctedItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");        // first character on screen
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("onScreen");    // characters drawn on screen
        QTest::addColumn<int>("printed");     // characters printed
        // Screen origin: H(92) + H(0) = -1, V(92) + V(0) = -0.4; the centring is not applied.
        QTest::newRow("date, one step right") << 1 << 6 << "" << 186.1 - 21 + 3.9 - 1 << 9.7 - 1.9 - 0.4 << 3.9 << 6 << 6;
        QTest::newRow("name, whole") << 2 << 1 << "DUPONT" << 60.0 - 7 - 1 << 6.5 - 1.8 - 0.4 << 0.0 << 1 << 1;
        QTest::newRow("box 10 by entry 11") << 10 << 10 << "0512" << 15.2 - 3 + 3.7 - 1 << 41.1 - 10.5 - 0.4 << 3.7 << 4 << 4;
        QTest::newRow("box 9 cut to 3") << 9 << 9 << "PLMX" << 15.2 - 3 + 3.7 - 1 << 29.5 - 4 - 0.4 << 3.7 << 3 << 4;
        QTest::newRow("B2 task row 3 cut to 7") << 14 << 20 << "ABCDEFGHI" << 45.9 - 6.7 + 3.9 - 1
                                                << 29.5 - 4.6 + 2 * 5.4 - 0.4 << 3.9 << 7 << 9;
        QTest::newRow("train number, line 3") << 31 << 130 << "12345" << 8.1 - 3 + 3.85 - 1
                                              << 63 - 7.55 + 2 * 23.1 - 0.4 << 3.85 << 5 << 5;
        QTest::newRow("De cut to 6") << 32 << 59 << "ABCDEFGHI" << 38.4 - 5.3 + 3.85 - 1 << 63 - 7.55 - 0.4 << 3.85 << 6 << 9;
        QTest::newRow("four-digit time kept") << 42 << 69 << "1234" << 24.9 - 4.2 + 3.85 - 1 << 75 - 8.8 - 0.4 << 3.85 << 4 << 4;
        QTest::newRow("engine letter, whole") << 52 << 82 << "B 12345 ABC" << 194.6 - 21 - 1 << 63 - 8 - 0.4 << 0.0 << 1 << 1;
        QTest::newRow("engine number at its position") << 53 << 82 << "B 12345 ABC" << 195.4 - 17 - 1 << 63 - 8 - 0.4
                                                      << 3.85 << 5 << 5;
    }
    void correctedItems()
    {
        QFETCH(int, item);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, step);
        QFETCH(int, onScreen);
        QFETCH(int, printed);
        const PrintPositionTable t = tunedTable();
        BoxValues b;
        b[box] = text;
        const QDate day(2004, 7, 5);
        const QList<PlannedText> screen = of(planRecto(b, day, {}, t, standardPreview()), item, box);
        QCOMPARE(screen.size(), onScreen);
        QVERIFY2(qAbs(screen[0].x - x) < kEps && qAbs(screen[0].y - y) < kEps,
                 qPrintable(QStringLiteral("at (%1, %2)").arg(screen[0].x).arg(screen[0].y)));
        for (qsizetype i = 1; i < screen.size(); ++i) {
            QVERIFY(qAbs(screen[i].x - screen[i - 1].x - step) < kEps);
            QCOMPARE(screen[i].y, screen[0].y);
        }
        QCOMPARE(screen[0].entry, standardPreview().items[item].entry);
        // The box keeps its whole text: print cuts only where the form does.
        QCOMPARE(of(planRecto(b, day, {}, t), item, box).size(), printed);
    }

    void boxTenFollowsEntryElevenOnScreenOnly()
    {
        PrintPositionTable t = tunedTable();
        BoxValues b;
        b[10] = QStringLiteral("0512");
        auto firstOf = [&](const RectoCorrection &c) { return of(planRecto(b, {}, {}, t, c), 10, 10).first(); };
        const PlannedText screen = firstOf(standardPreview()), print = firstOf({});
        t.setH(10, QStringLiteral("30"));
        QCOMPARE(firstOf(standardPreview()).x, screen.x);
        QVERIFY(qAbs(firstOf({}).x - (print.x + 30 - 15.2)) < kEps);
        t.setV(11, QStringLiteral("51.1"));
        QVERIFY(qAbs(firstOf(standardPreview()).y - (screen.y + 10)) < kEps);
        QCOMPARE(firstOf({}).y, print.y);
    }

    void originEntries()
    {
        // The centring moves the print only, the calibration the screen only;
        // the general shift moves both.
        PrintPositionTable t = tunedTable();
        BoxValues b;
        b[1] = QStringLiteral("DUPONT");
        auto at = [&](const RectoCorrection &c) {
            const PlannedText p = of(planRecto(b, {}, {}, t, c), 2, 1).first();
            return QPointF(p.x, p.y);
        };
        const QPointF screen = at(standardPreview()), print = at({});
        QCOMPARE(print, QPointF(60 + 10 - 2.5, 6.5 + 10 + 0.3));
        t.setH(kParamRectoCentring, QString());
        t.setV(kParamRectoCentring, QStringLiteral("abc"));
        QCOMPARE(at(standardPreview()), screen);
        QCOMPARE(at({}), QPointF(60 - 2.5, 6.5 + 0.3));
        t.setH(kParamRectoCalibration, QString());   // never set: counts as 0
        QCOMPARE(at({}), QPointF(60 - 2.5, 6.5 + 0.3));
        QCOMPARE(at(standardPreview()).x(), screen.x() - 1.5);
    }

    void linePitchReduction()
    {
        // The large-font preview steps 2.55 less than the line pitch.
        PrintPositionTable t;
        DefautParaImp(t);
        t.setV(kParamLinePitch, QStringLiteral("12.55"));
        const RectoCorrection largeFont(kParamRectoCalibration, 0.4, 2.55, {});
        BoxValues b;
        for (int k = 0; k < 6; ++k)
            b[58 + 36 * k] = QStringLiteral("1");
        const QList<PlannedText> plan = planRecto(b, {}, {}, t, largeFont);
        QCOMPARE(plan.size(), 6);
        for (int k = 1; k < 6; ++k)
            QVERIFY(qAbs(plan[k].y - plan[k - 1].y - 10) < kEps);
    }

    void sameItemsWithAndWithoutCorrection_data()
    {
        QTest::addColumn<int>("b1");
        QTest::addColumn<int>("b2");
        QTest::addColumn<int>("enaut");
        QTest::newRow("everything") << 0 << 0 << 0;
        QTest::newRow("without B1") << 1 << 0 << 0;
        QTest::newRow("without B2") << 0 << 1 << 0;
        QTest::newRow("railcars") << 0 << 0 << 1;
        QTest::newRow("other option values") << 2 << -1 << 2;
    }
    void sameItemsWithAndWithoutCorrection()
    {
        QFETCH(int, b1);
        QFETCH(int, b2);
        QFETCH(int, enaut);
        Options o;
        o.pasImpB1 = b1;
        o.pasImpB2 = b2;
        o.enaut = enaut;
        o.lettreAutom = QStringLiteral("Z");
        o.emtaut = QStringLiteral("ZB");
        const PrintPositionTable t = tunedTable();
        const BoxValues day = filledDay();
        const QList<PlannedText> print = planRecto(day, QDate(2004, 7, 5), o, t);
        const QList<PlannedText> screen = planRecto(day, QDate(2004, 7, 5), o, t, standardPreview());
        QCOMPARE(itemsAndBoxes(screen), itemsAndBoxes(print));
        auto has = [&](int item) {
            return std::any_of(print.begin(), print.end(), [&](const PlannedText &p) { return p.item == item; });
        };
        for (int item = 9; item <= 12; ++item)
            QCOMPARE(has(item), b1 != 1);
        for (int item = 13; item <= 22; ++item)
            QCOMPARE(has(item), b2 != 1);
        QVERIFY(has(23) && has(29));
        // A unit holding only "/": nothing, or the railcar letter and EMT.
        QCOMPARE(of(print, 62, 88).size(), enaut == 0 ? 0 : 1);
        QCOMPARE(of(print, 64, 88).size(), enaut == 1 ? 2 : 0);
    }

    // A train line filled from an automatism without multiple units holds
    // blanks in those unit boxes: in railcar mode they are empty units, on
    // paper and on screen alike.
    void unitBoxesOfBlanksAreEmpty()
    {
        Options o;
        o.enaut = 1;
        o.lettreAutom = QStringLiteral("Z");
        o.emtaut = QStringLiteral("ZB");
        const PrintPositionTable t = tunedTable();
        BoxValues day;
        day[82] = QStringLiteral("B 15001");
        day[84] = QStringLiteral("  ");
        day[88] = QStringLiteral(" ");
        for (const QList<PlannedText> &plan :
             {planRecto(day, QDate(2004, 7, 5), o, t), planRecto(day, QDate(2004, 7, 5), o, t, standardPreview())}) {
            QStringList boxes;
            for (const PlannedText &p : plan)
                if (p.box == 84 || p.box == 88)
                    boxes << QString::number(p.box) + u' ' + p.text;
            QCOMPARE(boxes, QStringList());
            // The main unit still gets the railcar EMT.
            QVERIFY(std::any_of(plan.begin(), plan.end(),
                                [](const PlannedText &p) { return p.box == 82 && p.text == u"Z"; }));
        }
    }
};

QTEST_MAIN(TestRectoPlan)
#include "tst_rectoplan.moc"
