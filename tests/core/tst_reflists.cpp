// What leaving the editor's list field does to the day and to the reference
// lists, on the day and the data folder alone.
#include "core/reflists.h"
#include "core/settings.h"
#include "support/sandbox.h"

#include <QFile>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestRefLists : public QObject {
    Q_OBJECT
private slots:
    // Each row names the box being left, the values written to options.eneng and options.enaug,
    // and the typed text. It also gives what tidyTypedEngine returns, the box text after both
    // calls, what commitTypedItem returns, and the expected engine and station files.
    void typedItemOnLeavingTheBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("eneng");
        QTest::addColumn<int>("enaug");
        QTest::addColumn<QString>("typed");        // the list field's text, also in the box
        QTest::addColumn<bool>("tidied");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QStringList>("engines");  // null: no file
        QTest::addColumn<QStringList>("stations"); // "LYON" was there

        // An empty engines column means the engine file must not exist at all, so every row that
        // adds no engine passes none.
        const QStringList none;
        const QStringList lyon{QStringLiteral("LYON")};
        QTest::newRow("engine, option on") << 82 << 1 << 0 << "B12345" << true << "B 12345" << true
                                           << QStringList{"B 12345"} << lyon;
        // The text is already "B 12345", yet tidyTypedEngine is still expected to return true, so
        // its result does not only mean that the text changed.
        QTest::newRow("engine in its normal form") << 84 << 1 << 0 << "B 12345" << true << "B 12345" << true
                                                   << QStringList{"B 12345"} << lyon;
        QTest::newRow("engine field empty") << 88 << 1 << 1 << "" << false << "" << true << none << lyon;
        QTest::newRow("engine, option off") << 82 << 0 << 1 << "B12345" << false << "B12345" << false << none
                                            << lyon;
        // "MONTPELLIER" is appended to the station file as "MONTP", after the seeded "LYON". The
        // stored form is the cut one, not the typed one.
        QTest::newRow("station, option on") << 59 << 1 << 1 << "MONTPELLIER" << false << "MONTPELLIER" << true
                                            << none << QStringList{"LYON", "MONTP"};
        // "LYON" is already in the file: commitTypedItem still returns true, but the file keeps
        // one line and gets no duplicate.
        QTest::newRow("station already listed") << 60 << 0 << 1 << "LYON" << false << "LYON" << true << none
                                                << lyon;
        QTest::newRow("station, option off") << 59 << 1 << 0 << "NICE" << false << "NICE" << false << none
                                             << lyon;
        QTest::newRow("station field empty") << 61 << 0 << 1 << "" << false << "" << false << none << lyon;
        // With both options on, box 14 changes neither the box nor either file, and both calls
        // return false.
        QTest::newRow("task box") << 14 << 1 << 1 << "LOC" << false << "LOC" << false << none << lyon;
    }

    void typedItemOnLeavingTheBox()
    {
        QFETCH(int, box);
        QFETCH(int, eneng);
        QFETCH(int, enaug);
        QFETCH(QString, typed);
        QFETCH(bool, tidied);
        QFETCH(QString, boxAfter);
        QFETCH(bool, stale);
        QFETCH(QStringList, engines);
        QFETCH(QStringList, stations);
        // Each row gets a fresh sandbox. The station file is seeded with "LYON" before the options
        // are set, so every row starts from the same lists.
        Sandbox sb;
        sb.writeLines(QStringLiteral("DataBul/ListeGares.txt"), {QStringLiteral("LYON")});
        sb.settings().options.eneng = eneng;
        sb.settings().options.enaug = enaug;
        sb.settings().enginListFile = kListeEngins;
        // The typed text is put in the box first, as the box holds it when the list field is left.
        sb.day().setBox(box, typed);

        // Tidying runs before committing, and the box is checked after each step. The commit must
        // keep the tidied box text even though it is passed the raw typed text.
        QCOMPARE(tidyTypedEngine(sb.day(), sb.settings(), box, typed), tidied);
        QCOMPARE(sb.day().box(box), boxAfter);
        QCOMPARE(commitTypedItem(sb.day(), sb.settings(), box, typed), stale);
        QCOMPARE(sb.day().box(box), boxAfter);
        if (engines.isEmpty())
            QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/ListeEngins.txt"))));
        else
            QCOMPARE(sb.readLines(QStringLiteral("DataBul/ListeEngins.txt")), engines);
        QCOMPARE(sb.readLines(QStringLiteral("DataBul/ListeGares.txt")), stations);
    }
};

QTEST_MAIN(TestRefLists)
#include "tst_reflists.moc"
