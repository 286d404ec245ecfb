// The verso without a printer: box-H wrapping with a measure of its own, and
// the placement plan of the verso for paper and for the two previews, on the
// verso defaults and under shifts, calibration, centring and line spacing.
#include "printing/positiontable.h"
#include "support/versotexts.h"
#include "verso/boxhwrap.h"
#include "verso/versocells.h"
#include "verso/versoplan.h"
#include "verso/versopreview.h"

#include <QtTest>

using namespace vopal;
using namespace vopal::test;

// Registering VersoField with Qt's metatype system lets it serve as a QTest data column and be
// read back with QFETCH in previewPositionsOnTheDefaults.
Q_DECLARE_METATYPE(vopal::VersoField)

namespace {

// One millimetre per character, a blank included; "W" is two.
double oneMmEach(const QString &s)
{
    // Width is summed one QChar at a time, so "WWWWW" measures 10 and "le train" measures 8; this
    // fixed measure makes every expected cut in the wrapping rows computable by hand.
    double w = 0;
    for (QChar c : s)
        w += c == u'W' ? 2 : 1;
    return w;
}

// Each call builds a fresh table, recto defaults then verso defaults, and returns it by value, so
// a test that edits its own copy with setH or setV leaves later defaults() calls untouched.
PrintPositionTable defaults()
{
    PrintPositionTable t;
    DefautParaImp(t);
    DefautParaImpVerso(t);
    return t;
}

// Linear search for the first planned text with this field and index, or nullptr when the plan
// left it out; the pointer refers into the caller's list, and tests that dereference it without
// QVERIFY rely on that text being present.
const PlannedVersoText *find(const QList<PlannedVersoText> &plan, VersoField f, int index)
{
    for (const PlannedVersoText &t : plan)
        if (t.field == f && t.index == index)
            return &t;
    return nullptr;
}

// Tolerance for positions built from decimal sums such as 12.2 + 3.72, which are not exact in
// binary floating point.
constexpr double kEps = 1e-9;

} // namespace

// QtTest runs each private slot as a test function, feeding rows from the slot of the same name
// ending in _data.
class TestVersoPlan : public QObject {
    Q_OBJECT
private slots:
    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QStringList>("lines");
        // The rows show the wrapping conventions: a line ended by a typed CR LF keeps its "\r", a
        // line cut by width has none, and the output always ends with a "\r" line, which stands
        // alone after the text ("12\r\n") or after a cut ("1234567").
        const double trains = trainNumberLimit(oneMmEach);
        QTest::newRow("two train numbers on two lines")
            << QStringLiteral("123456\r\n847512") << trains << QStringList{"123456\r", "847512\r"};
        QTest::newRow("seven-character train number")
            << QStringLiteral("1234567") << trains << QStringList{"1234567", "\r"};
        QTest::newRow("text ending with a line break")
            << QStringLiteral("12\r\n") << trains << QStringList{"12\r", "\r"};
        QTest::newRow("empty") << QString() << trains << QStringList{"\r"};
        QTest::newRow("leading blanks of a line typed are kept")
            << QStringLiteral("  RAS") << 10.0 << QStringList{"  RAS\r"};
        // Cut at the last blank once the line is wider than the limit; the
        // word during which it grew too wide starts the next line.
        QTest::newRow("cut at blanks")
            << QStringLiteral("le train est parti a l heure") << 10.0
            << QStringList{"le train", "est parti", "a l heure\r"};
        // "abcde fghi" is exactly 10 wide, and it is the blank after it that takes the line to 11;
        // that trailing blank is not used, so the cut falls at the earlier blank after "abcde".
        QTest::newRow("a blank at the very end is not the cut")
            << QStringLiteral("abcde fghi jk") << 10.0 << QStringList{"abcde", "fghi jk\r"};
        // With no blank before the width passes 10, the line is cut right after the eleventh
        // character (11 > 10), and "lmnop qr" continues on the next line.
        QTest::newRow("a word longer than the line stays whole")
            << QStringLiteral("abcdefghijklmnop qr") << 10.0 << QStringList{"abcdefghijk", "lmnop qr\r"};
        // Of the three blanks after "abcdefgh", only one survives, at the start of the next line.
        QTest::newRow("blanks after the cut start the next line")
            << QStringLiteral("abcdefgh   ijklmn") << 10.0 << QStringList{"abcdefgh", " ijklmn\r"};
        // "WWWWW" measures exactly 10, equal to the limit, so nothing is cut until the blank makes
        // it 11; the cut then falls on that blank and "a" ends the text.
        QTest::newRow("equal is not wider") << QStringLiteral("WWWWW a") << 10.0 << QStringList{"WWWWW", "a\r"};
        // A limit below the width of two one-millimetre characters yields an empty list, not even
        // the closing "\r" line.
        QTest::newRow("narrower than two characters") << QStringLiteral("abc") << 0.5 << QStringList{};
    }
    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(double, limit);
        QFETCH(QStringList, lines);
        QCOMPARE(wrapBoxH(text, limit, oneMmEach), lines);
    }

    void wrappingKeepsFortyTwoLines()
    {
        QStringList fifty;
        for (int k = 1; k <= 50; ++k)
            fifty << QStringLiteral("ligne %1").arg(k);
        // Fifty typed lines go in, each within the limit of 105 checked below, so any loss comes
        // from the line cap and not from wrapping.
        const QStringList lines = wrapBoxH(fifty.join(QStringLiteral("\r\n")), observationLimit(110), oneMmEach);
        QCOMPARE(lines.size(), kVersoLineSlots);
        QCOMPARE(lines.last(), QStringLiteral("ligne 42\r"));
        // A paragraph of observations: no line wider than the limit but a lone word.
        const QString para = QStringLiteral("Arret imprevu en gare pour panne de signalisation ").repeated(12)
                           + QStringLiteral("anticonstitutionnellement");
        // Lines are trimmed before measuring because cut lines may keep blanks; a line may exceed
        // 20 only when it has no inner blank.
        for (const QString &l : wrapBoxH(para, 20, oneMmEach))
            QVERIFY2(oneMmEach(l.trimmed()) <= 20 || !l.trimmed().contains(u' '), qPrintable(l));
        QCOMPARE(observationLimit(110), 105.0);
    }

    void everyTextOnce()
    {
        // Both columns receive 42 lines, but the printed plan keeps only the first 31 of each, as
        // the absence of index 32 below confirms.
        const QList<PlannedVersoText> plan =
            planVerso(fullVerso(), numbered(QStringLiteral("T"), 42), numbered(QStringLiteral("O"), 42), defaults());
        // 80 + 16 + 8 + 30 cells, J, the residence, 31 lines of each column.
        QCOMPARE(plan.size(), 80 + 16 + 8 + 30 + 1 + 1 + 31 + 31);
        // Uniqueness of text is checked, so fullVerso and numbered must produce distinct strings
        // for this to hold.
        QSet<QString> seen;
        for (const PlannedVersoText &t : plan) {
            QVERIFY2(!seen.contains(t.text), qPrintable(t.text));
            seen.insert(t.text);
            // The line break that ended a line is never drawn.
            QVERIFY(!t.text.contains(u'\r'));
        }
        QVERIFY(!find(plan, VersoField::NumTrainH, 32));
        QVERIFY(!find(plan, VersoField::ObsMec, 32));
        // Empty cells and lines give nothing; the others keep their place.
        VersoTexts v = fullVerso();
        v.txtD[6].clear();
        // The first train line is only "\r", empty once the break is dropped, so index 1 is
        // absent; "T2" still keeps slot 2 at 15.92 instead of moving up to slot 1.
        const QList<PlannedVersoText> less = planVerso(v, {QStringLiteral("\r"), QStringLiteral("T2")}, {}, defaults());
        QVERIFY(!find(less, VersoField::D, 6));
        QVERIFY(!find(less, VersoField::NumTrainH, 1));
        QCOMPARE(find(less, VersoField::NumTrainH, 2)->y, 12.2 + 3.72);
        // Clearing D 6 does not shift D 7, so cells are placed by index and not packed.
        QCOMPARE(find(less, VersoField::D, 7)->x, find(plan, VersoField::D, 7)->x);
    }

    void pageOffsets_data()
    {
        QTest::addColumn<QString>("shiftH");
        QTest::addColumn<QString>("centringH");
        QTest::addColumn<QString>("shiftV");
        QTest::addColumn<QString>("centringV");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // In each row dx is H94 + H96 and dy is V94 + V96, e.g. 5 + (-2) = 3; an empty entry
        // counts as 0 and ".5" reads as 0.5.
        QTest::newRow("shift 5, centring -2") << "5" << "-2" << "0" << "0" << 3.0 << 0.0;
        QTest::newRow("negative sum") << "-4" << "1" << "-1.5" << "0" << -3.0 << -1.5;
        QTest::newRow("positive centring alone") << "0" << "2.5" << "0" << "3" << 2.5 << 3.0;
        QTest::newRow("an entry written .5") << ".5" << "" << "" << ".5" << 0.5 << 0.5;
        QTest::newRow("zero") << "0" << "0" << "0" << "0" << 0.0 << 0.0;
    }
    void pageOffsets()
    {
        QFETCH(QString, shiftH);
        QFETCH(QString, centringH);
        QFETCH(QString, shiftV);
        QFETCH(QString, centringV);
        QFETCH(double, dx);
        QFETCH(double, dy);
        PrintPositionTable t = defaults();
        t.setH(94, shiftH);
        t.setH(96, centringH);
        t.setV(94, shiftV);
        t.setV(96, centringV);
        // The recto centring and the screen calibration never move the printed verso.
        t.setH(95, QStringLiteral("7"));
        t.setV(93, QStringLiteral("9"));
        // The lists are compared element by element, so the plan order must not depend on the
        // offsets, and every text must move by the same (dx, dy).
        const QList<PlannedVersoText> base = planVerso(fullVerso(), {}, {}, defaults());
        const QList<PlannedVersoText> moved = planVerso(fullVerso(), {}, {}, t);
        QCOMPARE(moved.size(), base.size());
        for (qsizetype k = 0; k < base.size(); ++k) {
            QVERIFY(qAbs(moved[k].x - base[k].x - dx) < kEps);
            QVERIFY(qAbs(moved[k].y - base[k].y - dy) < kEps);
        }
    }

    void zeroLineSpacing()
    {
        PrintPositionTable t = defaults();
        // With V90 at 0 each expected y below is a sum of constants, with no per-line step.
        t.setV(90, QStringLiteral("0"));
        const QList<PlannedVersoText> plan =
            planVerso(fullVerso(), numbered(QStringLiteral("T"), 31), {}, t);
        // Rows keep their constants and corrections only.
        QCOMPARE(find(plan, VersoField::D, 18)->y, 15 + 7.5);
        QCOMPARE(find(plan, VersoField::D, 79)->y, 15 + 8.5);
        QCOMPARE(find(plan, VersoField::E, 2)->y, 100 + 18 - 0.2);
        QCOMPARE(find(plan, VersoField::NumTrainH, 3)->y, 8 + 4.2 - 2 * 0.28);
        QCOMPARE(find(plan, VersoField::I, 4)->y, 162 + 26.8 + 0.4);
        QCOMPARE(find(plan, VersoField::L, 6)->y, 129.7 + 22 + 0.5);
    }

    void previewPositionsOnTheDefaults_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::addColumn<VersoField>("field");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        using F = VersoField;
        QTest::newRow("D 0") << false << F::D << 0 << 57.6 << 15.0;
        QTest::newRow("D 18") << false << F::D << 18 << 57.6 << 34.0;
        QTest::newRow("D 42") << false << F::D << 42 << 57.6 << 54.0;
        QTest::newRow("D 60") << false << F::D << 60 << 20.0 << 76.5;
        QTest::newRow("D 67") << false << F::D << 67 << 46.0 << 80.5;
        QTest::newRow("D 79") << false << F::D << 79 << 119.1 << 84.5;
        QTest::newRow("E 15") << false << F::E << 15 << 21.0 << 123.1;
        QTest::newRow("train line 1") << false << F::NumTrainH << 1 << 135.6 << 8.0;
        QTest::newRow("train line 26") << false << F::NumTrainH << 26 << 135.6 << 88.5;
        QTest::newRow("train line 27") << false << F::NumTrainH << 27 << 135.6 << 92.5;
        // The step between train lines is not uniform: 26 to 27 moves 4, while 27 to 31 moves
        // 14.22 over four lines.
        QTest::newRow("train line 31") << false << F::NumTrainH << 31 << 135.6 << 106.72;
        QTest::newRow("train line 37") << false << F::NumTrainH << 37 << 135.6 << 125.54;
        QTest::newRow("train line 42") << false << F::NumTrainH << 42 << 135.6 << 145.04;
        QTest::newRow("observation line 27") << false << F::ObsMec << 27 << 159.0 << 92.5;
        QTest::newRow("residence") << false << F::ObsMecUP << 0 << 249.0 << 0.0;
        QTest::newRow("I 5") << false << F::I << 5 << 160.0 << 165.7;
        QTest::newRow("J") << false << F::J << 0 << 155.0 << 176.0;
        QTest::newRow("L 3") << false << F::L << 3 << 183.5 << 129.7;
        QTest::newRow("L 29") << false << F::L << 29 << 209.0 << 144.5;
        QTest::newRow("large fonts D 0") << true << F::D << 0 << 56.6 << 15.7;
        QTest::newRow("large fonts D 18") << true << F::D << 18 << 56.6 << 34.6;
        QTest::newRow("large fonts D 60") << true << F::D << 60 << 20.0 << 77.1;
        QTest::newRow("large fonts D 74") << true << F::D << 74 << 56.6 << 85.1;
        QTest::newRow("large fonts E 1") << true << F::E << 1 << 20.0 << 101.0;
        QTest::newRow("large fonts train line 1") << true << F::NumTrainH << 1 << 132.6 << 8.8;
        QTest::newRow("large fonts train line 27") << true << F::NumTrainH << 27 << 132.6 << 93.4;
        QTest::newRow("large fonts residence") << true << F::ObsMecUP << 0 << 242.0 << 0.0;
        QTest::newRow("large fonts I 4") << true << F::I << 4 << 133.0 << 167.0;
        QTest::newRow("large fonts J") << true << F::J << 0 << 152.0 << 177.3;
        QTest::newRow("large fonts L 24") << true << F::L << 24 << 132.0 << 146.3;
        QTest::newRow("large fonts L 29") << true << F::L << 29 << 203.8 << 145.9;
    }
    void previewPositionsOnTheDefaults()
    {
        QFETCH(bool, largeFonts);
        QFETCH(VersoField, field);
        QFETCH(int, index);
        QFETCH(double, x);
        QFETCH(double, y);
        // Large fonts selects the Gp placement; both previews get 42 lines per column so every
        // listed index can be looked up.
        const QList<PlannedVersoText> plan =
            planVerso(fullVerso(), numbered(QStringLiteral("T"), 42), numbered(QStringLiteral("O"), 42), defaults(),
                      largeFonts ? versoPreviewPlacementGp() : versoPreviewPlacement());
        const PlannedVersoText *t = find(plan, field, index);
        QVERIFY(t);
        // On a mismatch, the message shows the position the plan actually gave, to four decimals.
        QVERIFY2(qAbs(t->x - x) < kEps && qAbs(t->y - y) < kEps,
                 qPrintable(QStringLiteral("at (%1, %2)").arg(t->x, 0, 'f', 4).arg(t->y, 0, 'f', 4)));
    }

    void previewLineCounts()
    {
        const QStringList lines = numbered(QStringLiteral("T"), 42);
        // Empty VersoTexts, so only the two columns are planned; the standard preview keeps all 42
        // train lines but only 31 observation lines.
        const QList<PlannedVersoText> standard =
            planVerso({}, lines, numbered(QStringLiteral("O"), 35), defaults(), versoPreviewPlacement());
        QVERIFY(find(standard, VersoField::NumTrainH, 42));
        QVERIFY(find(standard, VersoField::ObsMec, 31));
        QVERIFY(!find(standard, VersoField::ObsMec, 32));
        // The large-fonts preview caps train lines at 31 as well.
        const QList<PlannedVersoText> large = planVerso({}, lines, lines, defaults(), versoPreviewPlacementGp());
        QVERIFY(find(large, VersoField::NumTrainH, 31));
        QVERIFY(!find(large, VersoField::NumTrainH, 32));
        // Observation line n lies level with train-number line n.
        for (int n = 1; n <= 31; ++n)
            QCOMPARE(find(large, VersoField::ObsMec, n)->y, find(large, VersoField::NumTrainH, n)->y);
    }

    void previewShiftAndCalibration_data()
    {
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("calibration");
        QTest::addColumn<double>("moved");
        QTest::newRow("shift -2.5") << "-2.5" << "" << -2.5;
        QTest::newRow("shift 2.5") << "2.5" << "" << 2.5;
        QTest::newRow("shift .5") << ".5" << "" << 0.5;
        QTest::newRow("empty shift") << "" << "" << 0.0;
        // In the previews, entries 94 and 93 add on each axis: 1 + (-3) = -2.
        QTest::newRow("calibration and shift") << "1" << "-3" << -2.0;
    }
    void previewShiftAndCalibration()
    {
        QFETCH(QString, shift);
        QFETCH(QString, calibration);
        QFETCH(double, moved);
        for (const VersoPlacement *p : {&versoPreviewPlacement(), &versoPreviewPlacementGp()}) {
            PrintPositionTable t = defaults();
            t.setV(94, shift);
            t.setV(93, calibration);
            t.setH(94, shift);
            t.setH(93, calibration);
            // The centring is for paper only.
            t.setH(96, QStringLiteral("8"));
            t.setV(96, QStringLiteral("8"));
            const QList<PlannedVersoText> base = planVerso(fullVerso(), {}, {}, defaults(), *p);
            const QList<PlannedVersoText> plan = planVerso(fullVerso(), {}, {}, t, *p);
            for (qsizetype k = 0; k < base.size(); ++k) {
                QVERIFY(qAbs(plan[k].x - base[k].x - moved) < kEps);
                QVERIFY(qAbs(plan[k].y - base[k].y - moved) < kEps);
            }
        }
    }

    void picturesHoldEveryAnchor_data()
    {
        QTest::addColumn<bool>("largeFonts");
        QTest::newRow("standard, 1025 x 686") << false;
        QTest::newRow("large fonts, 1248 x 862") << true;
    }
    void picturesHoldEveryAnchor()
    {
        QFETCH(bool, largeFonts);
        const VersoPreviewKind kind = largeFonts ? VersoPreviewKind::LargeFonts : VersoPreviewKind::Standard;
        const VersoPreviewSpec &spec = versoPreviewSpec(kind);
        const QImage &picture = versoFormPicture(kind);
        QCOMPARE(picture.size(), largeFonts ? QSize(1248, 862) : QSize(1025, 686));
        // The picture's pixel size divided by pxPerMm gives its extent in millimetres, the unit of
        // the planned anchors.
        const QRectF pictureMm(0, 0, picture.width() / spec.pxPerMm, picture.height() / spec.pxPerMm);
        const QList<PlannedVersoText> plan = planVerso(fullVerso(), numbered(QStringLiteral("T"), 42),
                                                       numbered(QStringLiteral("O"), 42), defaults(), *spec.placement);
        // The 2 counts J and the residence; the standard preview plans 42 train lines and the
        // large-fonts one 31.
        QCOMPARE(plan.size(), 80 + 16 + 8 + 30 + 2 + (largeFonts ? 31 : 42) + 31);
        for (const PlannedVersoText &t : plan) {
            const QPointF at(t.x, t.y);
            QVERIFY(pictureMm.contains(at));
            // The standard preview draws train-number lines beyond what the
            // form holds (32 to 42) over box L; every other text has its box.
            if (t.field == VersoField::NumTrainH && t.index > kPrintedLinesH)
                continue;
            const VersoFormCell *cell = versoFormCell(kind, t.field, t.index);
            QVERIFY(cell);
            QVERIFY2(cell->rect.contains(at), qPrintable(QStringLiteral("%1 at (%2, %3)").arg(t.text).arg(t.x).arg(t.y)));
        }
        // The boxes are drawn: the picture is not blank inside box D.
        const QRect d = QRectF(QPointF(1 * spec.pxPerMm, 1 * spec.pxPerMm), QSizeF(128 * spec.pxPerMm, 87 * spec.pxPerMm)).toRect();
        int dark = 0;
        for (int y = d.top(); y < d.bottom(); y += 2)
            for (int x = d.left(); x < d.right(); x += 2)
                dark += picture.pixelColor(x, y).lightness() < 160;
        QVERIFY(dark > 500);
    }

    void cellsOfTheEditor()
    {
        // Each cell once, every tab position once, the L row order 0, 4, 3, 2, 1, 5.
        QSet<int> tabs;
        QSet<QPair<int, int>> cells;
        for (const VersoCell &c : versoCells()) {
            QVERIFY(!tabs.contains(c.tabPosition));
            tabs.insert(c.tabPosition);
            cells.insert({int(c.field), c.index});
            // Every editor cell must fit inside the 275 by 183 area.
            QVERIFY(QRectF(0, 0, 275, 183).contains(c.rect));
        }
        // Set size equal to list size means no (field, index) pair repeats.
        QCOMPARE(cells.size(), int(versoCells().size()));
        // L tabs are 178 plus row start plus slot: index 1 is slot 4 in the order 0, 4, 3, 2, 1,
        // 5, giving 182, and index 29 is slot 5 of the row starting at 24, giving 207.
        QCOMPARE(versoCell(VersoField::L, 1).tabPosition, 178 + 4);
        QCOMPARE(versoCell(VersoField::L, 29).tabPosition, 178 + 24 + 5);
        QCOMPARE(versoCell(VersoField::E, 15).tabPosition, 95);
        QCOMPARE(versoCell(VersoField::D, 67).rect.left(), 31.7);
        QCOMPARE(versoCell(VersoField::D, 66).rect.top(), 74.6);
        // ObsMec is looked up without an index, so it is treated as a single cell.
        QCOMPARE(versoCell(VersoField::ObsMec).tabPosition, 107);
    }
};

// QTEST_MAIN supplies main and runs every test slot; the moc include provides the Q_OBJECT code
// for a class declared inside this .cpp.
QTEST_MAIN(TestVersoPlan)
#include "tst_versoplan.moc"
