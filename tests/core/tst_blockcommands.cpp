// New day, and erasing and restoring the blocks of the recto.
#include "core/blockcommands.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/dialogs.h"
#include "support/fakeeditor.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Every box 0 to 326 holds its own number.
void fillDay()
{
    for (int b = 0; b < kBoxCount; ++b)
        g_BoxValues[b] = QString::number(b);
    g_DayDate = QDate(2004, 5, 12);
    g_Verso.txtJ = "verso";
    g_Verso.textL[3] = "L";
    g_TrainLinesH = QStringList{"12345"};
    g_ObsLinesH = QStringList{"RAS"};
}

using Command = void (*)(BlockCopies &);
struct BlockCommands {
    Command erase;
    Command restore;
};
// B1, B2, B3, C.
const BlockCommands kBlocks[] = {
    {&EffaceB1, &RetablitB1}, {&EffaceB2, &RetablitB2}, {&EffaceB3, &RetablitB3}, {&EffaceC, &RetablitC}};

} // namespace

class TestBlockCommands : public QObject {
    Q_OBJECT
private slots:
    void newDayCancelled()
    {
        Sandbox box;
        FakeEditor editor;
        ScriptedDialogs dialogs;
        fillDay();
        const BoxValues before = g_BoxValues;
        g_SavedJournee = "12";
        dialogs.answerMessage(MsgResult::Cancel);
        Creer();
        const Shown &q = dialogs.shown[0];
        QCOMPARE(q.title, applicationTitle());
        QCOMPARE(q.text, " NOUVELLE JOURNEE ?");
        QCOMPARE(q.icon, MsgIcon::None);
        QCOMPARE(q.buttons, MsgButtons::OkCancel);
        QCOMPARE(g_BoxValues, before);
        QCOMPARE(g_Verso.txtJ, "verso");
        QCOMPARE(g_DayDate, QDate(2004, 5, 12));
        QCOMPARE(g_SavedJournee, "12");
        QCOMPARE(editor.replays, 1);
        QCOMPARE(editor.redraws, 0);
    }

    void newDay()
    {
        Sandbox box;
        FakeEditor editor;
        ScriptedDialogs dialogs;
        int tableLoads = 0;
        services().ensurePrintTableLoaded = [&] { ++tableLoads; };
        fillDay();
        g_SavedJournee = "12";
        g_SavedRoulement = "105";
        g_CurrentBoxNumber = 82;
        g_TabMode = 1;
        editor.mention = "2bis";
        editor.mentionShown = true;
        editor.text1Value = "x";
        BlockCopies copies;
        copies.c[1] = "kept";
        dialogs.answerMessage(MsgResult::Ok);
        Creer();
        services().ensurePrintTableLoaded = nullptr;

        QCOMPARE(tableLoads, 1);
        for (int b = 0; b <= 6; ++b)
            QCOMPARE(g_BoxValues[b], QString::number(b));
        for (int b = 7; b < kBoxCount; ++b)
            QVERIFY(g_BoxValues[b].isEmpty());
        QCOMPARE(g_Verso.txtJ, QString());
        QCOMPARE(g_Verso.textL[3], QString());
        QVERIFY(g_TrainLinesH.isEmpty() && g_ObsLinesH.isEmpty());
        QCOMPARE(g_DayDate, QDate::currentDate());
        QCOMPARE(g_CurrentBoxNumber, 58);
        QCOMPARE(g_TabMode, 0);
        QVERIFY(g_SavedJournee.isEmpty() && g_SavedRoulement.isEmpty());
        QCOMPARE(editor.mention, QString());
        QVERIFY(!editor.mentionShown);
        QCOMPARE(editor.text1Value, QString());
        QCOMPARE(editor.comboListClears, 1);
        QCOMPARE(editor.maxLength, 7);
        QVERIFY(editor.textShown);
        QCOMPARE(editor.log.last(), "redraw");
        QCOMPARE(copies.c[1], "kept");
    }

    void eraseAndRestoreBlocks_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("B1") << 0 << 9 << 12;
        QTest::newRow("B2") << 1 << 13 << 49;
        QTest::newRow("B3") << 2 << 50 << 55;
        QTest::newRow("C") << 3 << 57 << 272;
    }

    void eraseAndRestoreBlocks()
    {
        QFETCH(int, block);
        const Command erase = kBlocks[block].erase;
        const Command restore = kBlocks[block].restore;
        QFETCH(int, first);
        QFETCH(int, last);
        Sandbox box;
        FakeEditor editor;
        fillDay();
        const BoxValues day = g_BoxValues;
        BlockCopies copies;
        g_CurrentBoxNumber = 1;   // outside every block

        erase(copies);
        for (int b = 0; b < kBoxCount; ++b)
            QVERIFY2(g_BoxValues[b] == (b >= first && b <= last ? QString() : day[b]), qPrintable(QString::number(b)));
        QCOMPARE(editor.redraws, 1);

        // A value typed after the erase is overwritten by the restore.
        g_BoxValues[first] = "typed";
        restore(copies);
        QCOMPARE(g_BoxValues, day);
        QCOMPARE(editor.redraws, 2);

        // A restore forgets what it put back: a second one changes nothing.
        g_BoxValues[first] = "typed";
        restore(copies);
        QCOMPARE(g_BoxValues[first], "typed");

        // Erasing twice keeps the empty values: nothing comes back.
        g_BoxValues = day;
        erase(copies);
        erase(copies);
        restore(copies);
        QCOMPARE(g_BoxValues[first], QString());
        QCOMPARE(g_BoxValues[last], QString());
        QCOMPARE(editor.text1Value, QString());   // never touched outside the block
        QVERIFY(!editor.log.contains("setText1"));
    }

    void eraseAndRestoreSetTheFieldsOverTheBlock_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("combo");   // whether the list field follows too
        QTest::newRow("B1") << 0 << 10 << true;
        QTest::newRow("B2") << 1 << 13 << true;
        QTest::newRow("B3") << 2 << 55 << false;
        QTest::newRow("C") << 3 << 272 << true;
    }

    void eraseAndRestoreSetTheFieldsOverTheBlock()
    {
        QFETCH(int, block);
        const Command erase = kBlocks[block].erase;
        const Command restore = kBlocks[block].restore;
        QFETCH(int, current);
        QFETCH(bool, combo);
        Sandbox box;
        FakeEditor editor;
        fillDay();
        BlockCopies copies;
        g_CurrentBoxNumber = current;
        editor.text1Value = editor.comboValue = "shown";
        erase(copies);
        QCOMPARE(editor.text1Value, QString());
        QCOMPARE(editor.comboValue, combo ? QString() : QString("shown"));
        restore(copies);
        QCOMPARE(editor.text1Value, QString::number(current));
        QCOMPARE(editor.comboValue, combo ? QString::number(current) : QString("shown"));
    }

    void block3LeavesTheSecondBulletinMark()
    {
        Sandbox box;
        FakeEditor editor;
        fillDay();
        BlockCopies copies;
        EffaceB3(copies);
        QCOMPARE(g_BoxValues[56], "56");
        g_BoxValues[56] = "";
        RetablitB3(copies);
        QCOMPARE(g_BoxValues[56], QString());
        QCOMPARE(g_BoxValues[50], "50");
        g_CurrentBoxNumber = 56;   // the mark has no text field to follow
        editor.text1Value = "shown";
        EffaceB3(copies);
        QCOMPARE(editor.text1Value, "shown");
    }

    void trainLinesErasedComeBackIntoANewDay()
    {
        Sandbox box;
        FakeEditor editor;
        ScriptedDialogs dialogs;
        fillDay();
        BlockCopies copies;
        EffaceC(copies);
        dialogs.answerMessage(MsgResult::Ok);
        Creer();
        RetablitC(copies);
        for (int b = 57; b <= 272; ++b)
            QCOMPARE(g_BoxValues[b], QString::number(b));
        QCOMPARE(g_BoxValues[8], QString());
    }

    void eraseAndRestoreBlockA()
    {
        Sandbox box;
        FakeEditor editor;
        ScriptedDialogs dialogs;
        box.writeLines("DataBul/Config.ini", {"[Cartouche]", "condition=1", QStringLiteral("Nom=Dupré"),
                                              "Prenom=Jean", "Etablissement=PLM", "Residence=DIJ",
                                              "Immatriculation=12345678"});
        fillDay();
        g_CurrentBoxNumber = 7;
        editor.text1Value = "7";
        EffaceA();
        QCOMPARE(editor.text1Value, QString());
        for (int b : {1, 2, 3, 4, 5, 7, 8})
            QCOMPARE(g_BoxValues[b], QString());
        QCOMPARE(g_BoxValues[6], "6");
        QCOMPARE(g_BoxValues[9], "9");
        QCOMPARE(g_SavedRoulement, "7");
        QCOMPARE(g_SavedJournee, "8");

        RetablitA();
        QCOMPARE(g_BoxValues[1], QStringLiteral("Dupré"));
        QCOMPARE(g_BoxValues[5], "12345678");
        QCOMPARE(g_BoxValues[7], "7");
        QCOMPARE(g_BoxValues[8], "8");
        QCOMPARE(editor.text1Value, "7");
        QVERIFY(g_SavedRoulement.isEmpty() && g_SavedJournee.isEmpty());

        // A second restore has nothing kept: the numbers go.
        g_CurrentBoxNumber = 58;
        editor.text1Value = "58";
        Retablit_A();
        QCOMPARE(g_BoxValues[7], QString());
        QCOMPARE(g_BoxValues[8], QString());
        QCOMPARE(editor.text1Value, "58");

        // A new day forgets the kept numbers.
        g_BoxValues[7] = "105";
        g_BoxValues[8] = "12";
        EffaceA();
        dialogs.answerMessage(MsgResult::Ok);
        Creer();
        Retablit_A();
        QCOMPARE(g_BoxValues[7], QString());
        QCOMPARE(g_BoxValues[8], QString());
        QCOMPARE(g_BoxValues[2], "Jean");
    }
};

QTEST_GUILESS_MAIN(TestBlockCommands)
#include "tst_blockcommands.moc"
