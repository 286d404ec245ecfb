// New day, and erasing and restoring the blocks of the recto, through the
// menu commands of the real editor window.
#include "core/blockcommands.h"
#include "core/settings.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "platform/dialogs.h"
#include "printing/positiontable.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Every box 0 to 326 holds its own number, in the form the editor shows it
// (its redraw cuts a few boxes and writes the km total into box 326).
void fillDay(EditorWindow &editor)
{
    DayModel &day = EditorProbe(editor).day();
    BoxValues b;
    for (int n = 0; n < kBoxCount; ++n)
        b[size_t(n)] = QString::number(n);
    day.setBoxes(b);
    day.setDate(QDate(2004, 5, 12));
    day.setVersoText(VersoField::J, 0, "verso");
    day.setVersoText(VersoField::L, 3, "L");
    day.setLinesH(QStringList{"12345"}, QStringList{"RAS"});
    editor.redraw();
}

void run(EditorWindow &editor, const QString &command)
{
    QAction *a = EditorProbe(editor).action(command);
    QVERIFY2(a, qPrintable(command));
    a->trigger();
}

// The menu commands of the blocks B1, B2, B3, C.
struct BlockCommands {
    const char *erase;
    const char *restore;
};
const BlockCommands kBlocks[] = {
    {"EffaceB1", "RétablitB1"}, {"EffaceB2", "RétablitB2"}, {"EffaceB3", "RétablitB3"}, {"EffaceC", "RétablitC"}};

} // namespace

class TestBlockCommands : public QObject {
    Q_OBJECT
private slots:
    void newDayCancelled()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        EditorWindow editor(box.ctx, standardLayout());
        fillDay(editor);
        const BoxValues before = box.day().boxes();
        EditorProbe(editor).blockCopies().savedJournee = "12";
        // The point of the last click: the train number of line 2.
        const QPointF p = EditorProbe(editor).layout().centreOf(94);
        EditorProbe(editor).setClickPoint(p.x(), p.y());
        QSignalSpy dayChanged(&box.day(), &DayModel::changed);
        dialogs.answerMessage(MsgResult::Cancel);
        run(editor, "Creer");
        const Shown &q = dialogs.shown[0];
        QCOMPARE(q.title, applicationTitle());
        QCOMPARE(q.text, " NOUVELLE JOURNEE ?");
        QCOMPARE(q.icon, MsgIcon::None);
        QCOMPARE(q.buttons, MsgButtons::OkCancel);
        QCOMPARE(box.day().boxes(), before);
        QCOMPARE(box.day().verso().txtJ, "verso");
        QCOMPARE(box.day().date(), QDate(2004, 5, 12));
        QCOMPARE(EditorProbe(editor).blockCopies().savedJournee, "12");
        // The click handling ran again at the stored point, and nothing of
        // the day was cleared.
        QCOMPARE(EditorProbe(editor).state().currentBox, 94);
        QCOMPARE(EditorProbe(editor).text1(), "94");
        QCOMPARE(dayChanged.size(), 0);
    }

    void newDay()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        EditorWindow editor(box.ctx, standardLayout());
        DayModel &day = box.day();
        EditorProbe(editor).state().currentBox = 82;
        EditorProbe(editor).state().tabMode = TabMode::Engine;
        EditorProbe(editor).setText1("x");
        EditorProbe(editor).listField()->addItem("BB 15001");
        fillDay(editor);
        day.setMention("2bis");
        QVERIFY(!EditorProbe(editor).mentionLabel()->isHidden());
        EditorProbe(editor).blockCopies().savedJournee = "12";
        EditorProbe(editor).blockCopies().savedRoulement = "105";
        EditorProbe(editor).blockCopies().c[1] = "kept";
        QVERIFY(!box.table().loaded());
        dialogs.answerMessage(MsgResult::Ok);
        run(editor, "Creer");

        // The print positions are loaded by a new day.
        QVERIFY(box.table().loaded());
        for (int b = 0; b <= 6; ++b)
            QCOMPARE(day.box(b), QString::number(b));
        for (int b = 7; b < 326; ++b)
            QVERIFY(day.box(b).isEmpty());
        QCOMPARE(day.verso().txtJ, QString());
        QCOMPARE(day.verso().textL[3], QString());
        QVERIFY(day.trainLinesH().isEmpty() && day.obsLinesH().isEmpty());
        QCOMPARE(day.date(), QDate::currentDate());
        QCOMPARE(EditorProbe(editor).datePicker()->date(), QDate::currentDate());
        QCOMPARE(EditorProbe(editor).state().currentBox, 58);
        QCOMPARE(EditorProbe(editor).state().tabMode, TabMode::Normal);
        QVERIFY(EditorProbe(editor).blockCopies().savedJournee.isEmpty()
            && EditorProbe(editor).blockCopies().savedRoulement.isEmpty());
        QCOMPARE(day.mention(), QString());
        QCOMPARE(EditorProbe(editor).mentionLabel()->text(), QString());
        QVERIFY(EditorProbe(editor).mentionLabel()->isHidden());
        QCOMPARE(EditorProbe(editor).text1(), QString());
        QCOMPARE(EditorProbe(editor).listField()->count(), 0);
        QCOMPARE(EditorProbe(editor).textField()->typingLimit(), 7);
        QVERIFY(EditorProbe(editor).text1Visible());
        QVERIFY(!EditorProbe(editor).comboIsVisible());
        // The surface was redrawn last: the km total of the empty day is in box 326.
        QCOMPARE(day.box(326), "0");
        QCOMPARE(EditorProbe(editor).blockCopies().c[1], "kept");
    }

    void eraseAndRestoreBlocks_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("layout");
        const int standard = int(LayoutKind::Standard), reduced = int(LayoutKind::Reduced),
                  large = int(LayoutKind::LargeFonts);
        QTest::newRow("B1") << 0 << 9 << 12 << standard;
        QTest::newRow("B2") << 1 << 13 << 49 << standard;
        QTest::newRow("B3") << 2 << 50 << 55 << standard;
        QTest::newRow("C") << 3 << 57 << 272 << standard;
        // The variant layouts erase the mark "2 BS" with block B3.
        QTest::newRow("B3 reduced") << 2 << 50 << 56 << reduced;
        QTest::newRow("B3 large fonts") << 2 << 50 << 56 << large;
        QTest::newRow("C large fonts") << 3 << 57 << 272 << large;
    }

    void eraseAndRestoreBlocks()
    {
        QFETCH(int, block);
        const QString erase = QString::fromUtf8(kBlocks[block].erase);
        const QString restore = QString::fromUtf8(kBlocks[block].restore);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, layout);
        Sandbox box;
        EditorWindow editor(box.ctx, editorLayout(LayoutKind(layout)));
        DayModel &d = box.day();
        fillDay(editor);
        const BoxValues day = d.boxes();
        EditorProbe(editor).state().currentBox = 1;   // outside every block
        const QString shown = EditorProbe(editor).text1();
        QSignalSpy fieldSet(EditorProbe(editor).textField(), &QLineEdit::textChanged);

        // A stale km total shows whether the command redrew the surface.
        d.setBox(326, "stale");
        run(editor, erase);
        for (int b = 0; b < 326; ++b)
            QVERIFY2(d.box(b) == (b >= first && b <= last ? QString() : day[b]), qPrintable(QString::number(b)));
        QCOMPARE(d.box(326), dayKmTotal(d.boxes()));

        // A value typed after the erase is overwritten by the restore.
        d.setBox(first, "typed");
        d.setBox(326, "stale");
        run(editor, restore);
        QCOMPARE(d.boxes(), day);

        // A restore forgets what it put back: a second one changes nothing.
        d.setBox(first, "typed");
        run(editor, restore);
        QCOMPARE(d.box(first), "typed");

        // Erasing an empty block keeps the copy of the earlier erase: the
        // restore still brings the block back.
        d.setBoxes(day);
        run(editor, erase);
        run(editor, erase);
        run(editor, restore);
        QCOMPARE(d.box(first), day[first]);
        QCOMPARE(d.box(last), day[last]);
        // A block holding something when erased again gives that to the copy.
        run(editor, erase);
        d.setBox(last, "7");
        run(editor, erase);
        run(editor, restore);
        QCOMPARE(d.box(last), "7");
        QCOMPARE(d.box(first), QString());
        QCOMPARE(EditorProbe(editor).text1(), shown);   // never touched outside the block
        QCOMPARE(fieldSet.size(), 0);
    }

    void eraseAndRestoreSetTheFieldsOverTheBlock_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("combo");   // whether the list field follows too
        // The first and the last box of each block: the field follows the
        // command over the boxes the command works on, and only there.
        QTest::newRow("B1 first") << 0 << 9 << true;
        QTest::newRow("B1") << 0 << 10 << true;
        QTest::newRow("B1 last") << 0 << 12 << true;
        QTest::newRow("B2 first") << 1 << 13 << true;
        QTest::newRow("B2 last") << 1 << 49 << true;
        QTest::newRow("B3 first") << 2 << 50 << false;
        QTest::newRow("B3") << 2 << 55 << false;
        QTest::newRow("C first") << 3 << 57 << true;
        QTest::newRow("C") << 3 << 272 << true;
    }

    void eraseAndRestoreSetTheFieldsOverTheBlock()
    {
        QFETCH(int, block);
        const QString erase = QString::fromUtf8(kBlocks[block].erase);
        const QString restore = QString::fromUtf8(kBlocks[block].restore);
        QFETCH(int, current);
        QFETCH(bool, combo);
        Sandbox box;
        EditorWindow editor(box.ctx, standardLayout());
        EditorProbe(editor).state().currentBox = current;
        EditorProbe(editor).setText1("SHOWN");
        EditorProbe(editor).setComboText("SHOWN");
        fillDay(editor);
        QCOMPARE(EditorProbe(editor).text1(), "SHOWN");
        QCOMPARE(EditorProbe(editor).comboText(), "SHOWN");
        run(editor, erase);
        QCOMPARE(EditorProbe(editor).text1(), QString());
        QCOMPARE(EditorProbe(editor).comboText(), combo ? QString() : QString("SHOWN"));
        run(editor, restore);
        QCOMPARE(EditorProbe(editor).text1(), QString::number(current));
        QCOMPARE(EditorProbe(editor).comboText(), combo ? QString::number(current) : QString("SHOWN"));
    }

    void block3LeavesTheSecondBulletinMark()
    {
        Sandbox box;
        EditorWindow editor(box.ctx, standardLayout());
        DayModel &d = box.day();
        fillDay(editor);
        run(editor, "EffaceB3");
        QCOMPARE(d.box(56), "56");
        d.setBox(56, "");
        run(editor, "RétablitB3");
        QCOMPARE(d.box(56), QString());
        QCOMPARE(d.box(50), "50");
        EditorProbe(editor).state().currentBox = 56;   // the mark has no text field to follow
        EditorProbe(editor).setText1("shown");
        run(editor, "EffaceB3");
        QCOMPARE(EditorProbe(editor).text1(), "shown");
    }

    void trainLinesErasedComeBackIntoANewDay()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        EditorWindow editor(box.ctx, standardLayout());
        DayModel &d = box.day();
        fillDay(editor);
        const BoxValues day = d.boxes();
        run(editor, "EffaceC");
        dialogs.answerMessage(MsgResult::Ok);
        run(editor, "Creer");
        run(editor, "RétablitC");
        for (int b = 57; b <= 272; ++b)
            QCOMPARE(d.box(b), day[b]);
        QCOMPARE(d.box(8), QString());
    }

    // Emptying the field over a box outside the block erased, or over the
    // identity block at a new day, would store "" into that box.
    void fieldOutsideTheErasedBoxesKeepsItsBox_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("sameAs");   // a box of block A holding the same text, or -1
        QTest::newRow("erase A, field on box 9 holding a station of block A") << "EffaceA" << 9 << 3;
        QTest::newRow("erase A, field on box 58 holding the roster number") << "EffaceA" << 58 << 7;
        QTest::newRow("erase A, field on box 10") << "EffaceA" << 10 << -1;
        for (int b = 1; b <= 5; ++b)
            QTest::addRow("new day, field on identity box %d", b) << "Creer" << b << -1;
    }

    void fieldOutsideTheErasedBoxesKeepsItsBox()
    {
        QFETCH(QString, command);
        QFETCH(int, current);
        QFETCH(int, sameAs);
        Sandbox box;
        ScriptedDialogs dialogs;
        EditorWindow editor(box.ctx, standardLayout());
        DayModel &d = box.day();
        fillDay(editor);
        const QString value = QStringLiteral("PAR");
        d.setBox(current, value);
        if (sameAs >= 0)
            d.setBox(sameAs, value);
        // The field stands over the current box and the text field holds its
        // value (over a list box it is hidden but keeps its text).
        EditorProbe(editor).state().currentBox = current;
        EditorProbe(editor).TabulationSouris();
        EditorProbe(editor).setText1(value);
        EditorProbe(editor).setComboText(value);
        QCOMPARE(d.box(current), value);

        dialogs.answerMessage(MsgResult::Ok);
        run(editor, command);
        QCOMPARE(d.box(current), value);
        if (command == "EffaceA") {
            QCOMPARE(EditorProbe(editor).text1(), value);
            // And no restore is needed to get it back.
            run(editor, "RetablitA");
            QCOMPARE(d.box(current), value);
        } else {
            for (int b = 1; b <= 5; ++b)
                QCOMPARE(d.box(b), b == current ? value : QString::number(b));
        }
    }

    void eraseAndRestoreBlockA()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        box.writeLines("DataBul/Config.ini", {"[Cartouche]", "condition=1", QStringLiteral("Nom=Dupré"),
                                              "Prenom=Jean", "Etablissement=PLM", "Residence=DIJ",
                                              "Immatriculation=12345678"});
        EditorWindow editor(box.ctx, standardLayout());
        DayModel &d = box.day();
        BlockCopies &copies = EditorProbe(editor).blockCopies();
        fillDay(editor);
        EditorProbe(editor).state().currentBox = 7;
        EditorProbe(editor).setText1("7");
        run(editor, "EffaceA");
        QCOMPARE(EditorProbe(editor).text1(), QString());
        for (int b : {1, 2, 3, 4, 5, 7, 8})
            QCOMPARE(d.box(b), QString());
        QCOMPARE(d.box(6), "6");
        QCOMPARE(d.box(9), "9");
        QCOMPARE(copies.savedRoulement, "7");
        QCOMPARE(copies.savedJournee, "8");

        run(editor, "RetablitA");
        QCOMPARE(d.box(1), QStringLiteral("Dupré"));
        QCOMPARE(d.box(5), "12345678");
        QCOMPARE(d.box(7), "7");
        QCOMPARE(d.box(8), "8");
        QCOMPARE(EditorProbe(editor).text1(), "7");
        QVERIFY(copies.savedRoulement.isEmpty() && copies.savedJournee.isEmpty());

        // A second restore has nothing kept: the numbers go.
        EditorProbe(editor).state().currentBox = 58;
        EditorProbe(editor).setText1("58");
        run(editor, "RetablitA");
        QCOMPARE(d.box(7), QString());
        QCOMPARE(d.box(8), QString());
        QCOMPARE(EditorProbe(editor).text1(), "58");

        // A new day forgets the kept numbers.
        d.setBox(7, "105");
        d.setBox(8, "12");
        run(editor, "EffaceA");
        dialogs.answerMessage(MsgResult::Ok);
        run(editor, "Creer");
        run(editor, "RetablitA");
        QCOMPARE(d.box(7), QString());
        QCOMPARE(d.box(8), QString());
        QCOMPARE(d.box(2), "Jean");
    }
};

QTEST_MAIN(TestBlockCommands)
#include "tst_blockcommands.moc"
