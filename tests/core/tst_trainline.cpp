// The rules of a train line on the boxes alone: what an entry in the list
// field completes on its line, the engine carry-over with its parity switch,
// and what a typed key stores.
#include "core/boxmap.h"
#include "core/trainline.h"

#include <QtTest>

using namespace vopal;

namespace {

QString lineText(const BoxValues &v, int k)
{
    QStringList parts;
    for (int o = 0; o < kLineBoxes; ++o)
        parts << v[lineBox(k, o)];
    return parts.join(u'|');
}

// "box=value" changes applied to `v`.
BoxValues withChanges(BoxValues v, const QStringList &changes)
{
    for (const QString &c : changes) {
        // Each change splits at its first '=', so "117=" sets box 117 to an empty string.
        const qsizetype eq = c.indexOf(u'=');
        v[c.left(eq).toInt()] = c.mid(eq + 1);
    }
    return v;
}

} // namespace

class TestTrainLine : public QObject {
    Q_OBJECT
private slots:
    // An entry in the list field over a box of line 2 (boxes 93..128; the
    // main engine 118, the units 120 and 124, the stations 95 and 96).
    void enterListValue_data()
    {
        // railcar sets options.enaut, before and after are "box=value" lists, and tidy is the
        // value enterListValue is expected to return.
        QTest::addColumn<bool>("railcar");
        QTest::addColumn<QStringList>("before");   // "box=value" of the day before the entry
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("driverEntry");
        QTest::addColumn<QStringList>("after");    // "box=value" changed by the entry
        QTest::addColumn<bool>("tidy");
        const QStringList stations{"95=PARIS", "96=LYON"};
        // The surrounding blanks are trimmed, and since the line has no nature, box 117 gets "T".
        QTest::newRow("main engine: nature T") << false << stations << 118 << " B 1 " << true
                                               << QStringList{"118=B 1", "117=T"} << true;
        QTest::newRow("main engine keeps a nature") << false << (stations + QStringList{"117=X"}) << 118
                                                    << "B 1" << true << QStringList{"118=B 1"} << true;
        QTest::newRow("main engine emptied: nature goes") << false << QStringList{"117=T", "118=B 1"} << 118
                                                          << "" << true << QStringList{"117=", "118="} << true;
        // With driverEntry false, only the box takes the text: no nature is added.
        QTest::newRow("shown again: the line stays") << false << stations << 118 << "B 1" << false
                                                     << QStringList{"118=B 1"} << true;
        // With the railcar option and options.nbvhe set to 3, box 111 counts vehicles. The main
        // engine plus the unit in 120 give 2 × 3 = 6, and box 109 takes options.indCompo.
        QTest::newRow("railcar main engine: vehicles and index")
            << true << (stations + QStringList{"120=C 2"}) << 118 << "B 1" << true
            << QStringList{"118=B 1", "117=T", "111=6", "109=IC"} << true;
        QTest::newRow("railcar main engine emptied") << true << QStringList{"117=T", "111=6", "118=B 1"} << 118
                                                     << "" << true << QStringList{"117=", "111=", "118="} << true;
        // A first unit gets "UM" in 119 and copies the line's stations 95 and 96 into 121 and 122.
        QTest::newRow("first unit: UM and the line's stations")
            << false << stations << 120 << "C 2" << true
            << QStringList{"120=C 2", "119=UM", "121=PARIS", "122=LYON"} << true;
        // An existing from-station (125=NICE) is kept, and only the empty to-station 126 is filled
        // from the line.
        QTest::newRow("unit keeps its own stations")
            << false << (stations + QStringList{"125=NICE"}) << 124 << "D 3" << true
            << QStringList{"124=D 3", "123=UM", "126=LYON"} << true;
        // With the main engine and two units, the vehicle count is 3 × 3 = 9.
        QTest::newRow("railcar second unit: three vehicles")
            << true << (stations + QStringList{"118=B 1", "120=C 2"}) << 124 << "D 3" << true
            << QStringList{"124=D 3", "123=UM", "125=PARIS", "126=LYON", "111=9"} << true;
        // Emptying a unit clears its UM and stations and drops the count from 6 to 3. The next
        // row, with no main engine left, clears box 111 instead of writing 0.
        QTest::newRow("railcar unit emptied: one vehicle less")
            << true << QStringList{"118=B 1", "119=UM", "120=C 2", "121=A", "122=B", "111=6"} << 120 << "" << true
            << QStringList{"120=", "119=", "121=", "122=", "111=3"} << true;
        QTest::newRow("railcar last unit emptied without main engine")
            << true << QStringList{"120=C 2", "111=3"} << 120 << "" << true
            << QStringList{"120=", "111="} << true;
        // Blanks alone count as no entry: nothing changes, yet the call still returns true.
        QTest::newRow("a unit of blanks is none") << false << stations << 120 << "  " << true
                                                  << QStringList{} << true;
        // A new line station is copied into the from-boxes of the units present (121 and 125), and
        // the call returns false.
        QTest::newRow("station follows into the units")
            << false << QStringList{"120=C 2", "124=D 3"} << 95 << "NICE" << true
            << QStringList{"95=NICE", "121=NICE", "125=NICE"} << false;
        QTest::newRow("station without units") << false << QStringList{} << 96 << "NICE" << true
                                               << QStringList{"96=NICE"} << false;
        // Boxes 9 and 17 cut the text to 3 and 7 characters: "PARIS" becomes "PAR" and
        // "LONGUEVILLE" becomes "LONGUEV".
        QTest::newRow("block B1 station cut to 3") << false << QStringList{} << 9 << "PARIS" << true
                                                   << QStringList{"9=PAR"} << false;
        QTest::newRow("shunting place cut to 7") << false << QStringList{} << 17 << "LONGUEVILLE" << true
                                                 << QStringList{"17=LONGUEV"} << false;
        QTest::newRow("shunting engine") << false << QStringList{} << 39 << "B1" << true
                                         << QStringList{"39=B1"} << true;
    }
    void enterListValue()
    {
        QFETCH(bool, railcar);
        QFETCH(QStringList, before);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(bool, driverEntry);
        QFETCH(QStringList, after);
        QFETCH(bool, tidy);
        Options options;
        options.enaut = railcar ? 1 : 0;
        options.nbvhe = 3;
        options.indCompo = QStringLiteral("IC");
        BoxValues v = withChanges(BoxValues{}, before);
        // The expected values are built from the same starting boxes, so the after list is exactly
        // the difference the entry makes.
        const BoxValues want = withChanges(v, after);
        // The explicit namespace calls the library function rather than this slot of the same
        // name.
        QCOMPARE(::vopal::enterListValue(v, box, text, driverEntry, options), tidy);
        QCOMPARE(lineText(v, 1), lineText(want, 1));
        QCOMPARE(v, want);
    }

    void typedCharacter_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QChar>("stored");
        QTest::newRow("upper-cased") << 58 << QChar(u'a') << QChar(u'A');
        QTest::newRow("name keeps its case") << 1 << QChar(u'a') << QChar(u'a');
        QTest::newRow("first name keeps its case") << 2 << QChar(u'é') << QChar(u'é');
        // Boxes 50, 13, 53, 56 and 57 store 'x' for any key, including Backspace in box 13.
        // Backspace in box 91, and Tab and Enter in any box, are stored as typed.
        QTest::newRow("mark box: any key is x") << 50 << QChar(u'q') << QChar(u'x');
        QTest::newRow("mark box: Backspace too") << 13 << QChar(u'\b') << QChar(u'x');
        QTest::newRow("box 53: not x is x") << 53 << QChar(u'X') << QChar(u'x');
        QTest::newRow("other mark: X is x") << 57 << QChar(u'X') << QChar(u'x');
        QTest::newRow("other mark: any letter is x") << 57 << QChar(u'y') << QChar(u'x');
        QTest::newRow("2 BS: any character is x") << 56 << QChar(u'7') << QChar(u'x');
        QTest::newRow("Backspace in another mark") << 91 << QChar(u'\b') << QChar(u'\b');
        // Box 58 upper-cases letters but leaves 'µ' as it is.
        QTest::newRow("µ keeps its form") << 58 << QChar(u'µ') << QChar(u'µ');
        QTest::newRow("Backspace elsewhere") << 58 << QChar(u'\b') << QChar(u'\b');
        QTest::newRow("Tab in a mark box") << 50 << QChar(u'\t') << QChar(u'\t');
        QTest::newRow("Enter in a mark box") << 13 << QChar(u'\r') << QChar(u'\r');
    }
    void typedCharacter()
    {
        QFETCH(int, box);
        QFETCH(QChar, typed);
        QFETCH(QChar, stored);
        QCOMPARE(::vopal::typedCharacter(box, typed), stored);
    }

    void parity_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("partner");
        // An odd last digit goes up by one and an even one goes down, for example 19 becomes 20
        // and 20 becomes 19. The result has a sign slot: a space when non-negative, so "0" gives
        // "-1" and "045" gives " 46".
        QTest::newRow("odd") << "345" << " 346";
        QTest::newRow("even") << "346" << " 345";
        QTest::newRow("carry") << "19" << " 20";
        QTest::newRow("borrow") << "20" << " 19";
        QTest::newRow("zero") << "0" << "-1";
        QTest::newRow("leading zero") << "045" << " 46";
        // A number ending in a letter or a slash, or an empty one, comes back unchanged. One
        // starting with a letter, like "B5", gives " 1", the same as "0" would if it were even: a
        // partner of 1.
        QTest::newRow("ends in a letter") << "12A" << "12A";
        QTest::newRow("ends in a slash") << "12/" << "12/";
        QTest::newRow("starts with a letter") << "B5" << " 1";
        QTest::newRow("empty") << "" << "";
    }
    void parity()
    {
        QFETCH(QString, number);
        QFETCH(QString, partner);
        QCOMPARE(parite_Autom(number), partner);
    }

    void carryOver_data()
    {
        QTest::addColumn<bool>("railcar");
        QTest::addColumn<QStringList>("above");   // boxes 82, 84, 88, 89
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("expected"); // "box=value" changes of line 2
        // A single engine above becomes the main engine 118, with nature "T".
        QTest::newRow("one engine") << false << QStringList{"B 345 ABC", "", "", ""} << 118
                                    << QStringList{"118=B 345 ABC", "117=T"};
        // Engines are carried in reverse order: the last one filled becomes main engine 118 and
        // the earlier ones become units. Each unit gets "UM" and the line's FROM/TO stations.
        QTest::newRow("two engines") << false << QStringList{"X", "Y", "", ""} << 118
                                     << QStringList{"118=Y", "117=T", "119=UM", "120=X", "121=FROM", "122=TO"};
        QTest::newRow("three engines") << false << QStringList{"X", "Y", "Z", ""} << 124
                                       << QStringList{"118=Z", "117=T", "119=UM", "120=Y", "121=FROM",
                                                      "122=TO", "123=UM", "124=X", "125=FROM", "126=TO"};
        // A filled box 89 stops the whole carry-over, even with an engine in 82.
        QTest::newRow("second unit's from box filled, no unit") << false << QStringList{"X", "", "", "AAA"}
                                                               << 118 << QStringList{};
        // Without an engine in 82, nothing is carried, whatever 84 and 88 hold.
        QTest::newRow("no main engine") << false << QStringList{"", "Y", "Z", ""} << 118 << QStringList{};
        // In railcar mode the main engine is options.lettreAutom followed by the parity partner
        // and a space: "345" gives "Z 346 ". A unit keeps its own letter and suffix: "B 345 ABC"
        // gives "B 346 ABC".
        QTest::newRow("railcar, one engine") << true << QStringList{"345", "", "", ""} << 118
                                             << QStringList{"118=Z 346 ", "117=T"};
        QTest::newRow("railcar, two engines") << true << QStringList{"B 345 ABC", "347", "", ""} << 120
                                              << QStringList{"118=Z 348 ", "117=T", "119=UM",
                                                             "120=B 346 ABC", "121=FROM", "122=TO"};
        QTest::newRow("line 1 carries nothing") << false << QStringList{"X", "", "", ""} << 84 << QStringList{};
    }
    void carryOver()
    {
        QFETCH(bool, railcar);
        QFETCH(QStringList, above);
        QFETCH(int, box);
        QFETCH(QStringList, expected);
        BoxValues v;
        // Every line-2 box is prefilled with "o" plus its offset, so any box the carry-over
        // touches unexpectedly shows up in the compare. Boxes 95 and 96 are then set to FROM and
        // TO.
        for (int o = 0; o < kLineBoxes; ++o)
            v[lineBox(1, o)] = QStringLiteral("o%1").arg(o);
        v[95] = "FROM";
        v[96] = "TO";
        v[82] = above[0];
        v[84] = above[1];
        v[88] = above[2];
        v[89] = above[3];
        Options options;
        options.enaut = railcar ? 1 : 0;
        options.lettreAutom = "Z";
        // options.emtaut is emptied so that only lettreAutom enters the railcar engine texts
        // checked below.
        options.emtaut.clear();
        const BoxValues want = withChanges(v, expected);
        Change_ParitEngin(v, box, options);
        QCOMPARE(lineText(v, 1), lineText(want, 1));
        QCOMPARE(v, want);
    }
};

QTEST_MAIN(TestTrainLine)
#include "tst_trainline.moc"
