// Traction-unit designations: the split into letter, number and EMT, and the
// normal form written back into an engine box.
#include "core/engine.h"
#include "core/settings.h"

#include <QtTest>

using namespace vopal;

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("railcar");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("emt");
        QTest::newRow("empty") << "" << false << "" << "" << "";
        QTest::newRow("blanks") << "   " << false << "" << "" << "";
        // Surrounding blanks are dropped, and a lone slash then lands in the letter field, not the
        // number.
        QTest::newRow("lone slash") << " / " << false << "/" << "" << "";
        QTest::newRow("spaced") << "B 12345 ABC" << false << "B" << "12345" << "ABC";
        QTest::newRow("joined") << "B12345ABC" << false << "B" << "12345" << "ABC";
        // Only one leading letter is split off; a second one stays at the front of the number.
        QTest::newRow("second letter in the number") << "BB12345" << false << "B" << "B12345" << "";
        QTest::newRow("slash counts as digit") << "12345/ABC" << false << "" << "12345/" << "ABC";
        // The EMT keeps its first three characters, so "ABCD" gives "ABC".
        QTest::newRow("EMT cut to 3") << "12345ABCD" << false << "" << "12345" << "ABC";
        // A number is at most six characters: "1234567" gives the letter "1" and the number
        // "234567".
        QTest::newRow("seven digits") << "1234567" << false << "1" << "234567" << "";
        // With more than seven digits the first is still the letter, and the EMT is the trailing
        // letters "XY".
        QTest::newRow("long number") << "123456789XY" << false << "1" << "234567" << "XY";
        QTest::newRow("letter alone") << "A" << false << "A" << "" << "";
        // With letters only, the first is the letter, the second the number and the third the EMT.
        QTest::newRow("two letters") << "AB" << false << "A" << "B" << "";
        QTest::newRow("three letters") << "ABC" << false << "A" << "B" << "C";
        QTest::newRow("slash then EMT") << "/ABC" << false << "" << "/" << "ABC";
        // Blanks inside the number are removed, so "12 345" becomes "12345".
        QTest::newRow("blanks inside") << "B 12 345" << false << "B" << "12345" << "";
        // In railcar mode a designation without a letter takes the configured railcar letter.
        QTest::newRow("railcar letter") << "12345" << true << "Z" << "12345" << "";
        // A typed letter wins over the railcar letter.
        QTest::newRow("railcar keeps a letter") << "B345" << true << "B" << "345" << "";
    }
    void split()
    {
        QFETCH(QString, input);
        QFETCH(bool, railcar);
        QFETCH(QString, letter);
        QFETCH(QString, number);
        QFETCH(QString, emt);
        Options options;
        // A nonzero enaut switches railcar mode on, and lettreAutom supplies its letter.
        options.enaut = railcar ? 1 : 0;
        options.lettreAutom = QStringLiteral("Z");
        // The second argument is false here; the next test shows that passing true blocks the
        // railcar letter.
        const EnginParts p = ExtractEngin(input, false, options);
        QCOMPARE(p.letter, letter);
        QCOMPARE(p.number, number);
        QCOMPARE(p.emt, emt);
    }

    // Even in railcar mode, a call with the second argument true leaves the letter empty.
    void shuntingEngineNeverGetsTheRailcarLetter()
    {
        Options options;
        options.enaut = 1;
        options.lettreAutom = QStringLiteral("Z");
        QCOMPARE(ExtractEngin(QStringLiteral("12345"), true, options).letter, QString());
    }

    // Each row puts a typed designation in a box, with a value in the box after it, and checks
    // both boxes afterwards; in these rows box 82 acts as a line-engine box and box 39 as a
    // shunting box.
    void normalForm_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("railcar");
        QTest::addColumn<QString>("before"); // box + 1 before
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("next"); // box + 1 afterwards
        // Case is kept, and the three parts are joined with single blanks.
        QTest::newRow("line engine") << 82 << "b12345abc" << false << "keep" << "b 12345 abc" << "keep";
        QTest::newRow("number only") << 82 << "12345" << false << "keep" << "12345" << "keep";
        QTest::newRow("no letter") << 82 << "12345ABC" << false << "keep" << "12345 ABC" << "keep";
        // The split keeps the second letter in the number, and the normal form shows it that way.
        QTest::newRow("double letter") << 82 << "BB 12345 ABC" << false << "keep" << "B B12345 ABC" << "keep";
        QTest::newRow("lone slash") << 118 << " / " << false << "keep" << "/" << "keep";
        // In railcar mode a line engine gets both the railcar letter and the railcar EMT from
        // emtaut.
        QTest::newRow("railcar line") << 82 << "12345" << true << "keep" << "Z 12345 XYZ" << "keep";
        // For a shunting box, letter and number are written without a blank, and the EMT moves to
        // the next box, replacing "keep".
        QTest::newRow("shunting") << 39 << "BB 12345 ABC" << false << "keep" << "BB12345" << "ABC";
        // A shunting railcar gets no letter, and its railcar EMT fills an empty next box.
        QTest::newRow("shunting railcar") << 39 << "12345" << true << "" << "12345" << "XYZ";
        // A next box holding only a blank counts as empty and also takes the railcar EMT.
        QTest::newRow("shunting railcar, EMT of a blank") << 39 << "12345" << true << " " << "12345" << "XYZ";
        // A designation without an EMT (its normal form among them) leaves
        // the row's EMT as it is, the railcar EMT included.
        QTest::newRow("shunting again keeps the EMT") << 39 << "B12345" << false << "ABC" << "B12345" << "ABC";
        // Nothing is invented for an empty next box when the designation has no EMT.
        QTest::newRow("shunting without EMT, empty EMT box") << 39 << "B12345" << false << "" << "B12345" << "";
        // A railcar EMT does not overwrite an EMT already in the next box.
        QTest::newRow("shunting railcar keeps the row's EMT") << 39 << "12345" << true << "PDV" << "12345" << "PDV";
    }
    void normalForm()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, railcar);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, next);
        Options options;
        options.enaut = railcar ? 1 : 0;
        options.lettreAutom = QStringLiteral("Z");
        options.emtaut = QStringLiteral("XYZ");
        BoxValues v;
        v[box] = typed;
        v[box + 1] = before;
        // True means the box was handled as an engine box, not that it changed; the second call
        // also returns true.
        QVERIFY(normaliseEngineBox(v, box, options));
        QCOMPARE(v[box], after);
        QCOMPARE(v[box + 1], next);
        // The normal form is stable, the EMT of a shunting engine included.
        QVERIFY(normaliseEngineBox(v, box, options));
        QCOMPARE(v[box], after);
        QCOMPARE(v[box + 1], next);
    }

    // Only blanks in a traction-unit box: no unit.
    void emptyUnit_data()
    {
        // Two blanks count as empty, but a number with blanks around it or a slash does not.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("two blanks of the lookup") << "  " << true;
        QTest::newRow("unit") << "B 15001 ABC" << false;
        QTest::newRow("number with blanks around") << " 12345 " << false;
        QTest::newRow("slash") << "/" << false;
    }
    void emptyUnit()
    {
        QFETCH(QString, value);
        QFETCH(bool, empty);
        QCOMPARE(isEmptyUnit(value), empty);
    }

    // Default options are enough here: box 83 is not treated as an engine box, and an engine box
    // holding only blanks is also refused and left untouched.
    void otherBoxesAreLeftAlone()
    {
        const Options options;
        BoxValues v;
        v[83] = QStringLiteral("b 1");
        QVERIFY(!normaliseEngineBox(v, 83, options));
        QCOMPARE(v[83], QStringLiteral("b 1"));
        v[82] = QStringLiteral("   ");
        QVERIFY(!normaliseEngineBox(v, 82, options));
        QCOMPARE(v[82], QStringLiteral("   "));
    }
};

// No GUI application object is needed, because only core functions are tested.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
