// The function keys of the floating fields on a filled day, the line erase
// and the commit of a new engine or station before a move.
#include "editor/linekeys.h"
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/reflists.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "platform/cp1252.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

using Values = std::initializer_list<std::pair<int, const char *>>;

void setLine(BoxValues &v, int k, Values values)
{
    for (const auto &[o, text] : values)
        v[lineBox(k, o)] = QString::fromUtf8(text);
}

// The day the keys work on: line 1 with a main engine and a first multiple
// unit, line 2 with three engines, line 3 with three others, a few values on
// lines 4 and 5, line 6 empty, a task in block B2. Its values are in their
// drawn form (stations of five letters at most, a via of three), as the editor
// holds them, so that a redraw changes nothing but the km total of box 326,
// left empty here: a key that redraws the editor leaves the total there.
BoxValues fixtureDay()
{
    BoxValues v;
    setLine(v, 0, {{0, "x"}, {1, "12345"}, {2, "PARIS"}, {3, "LYON"}, {4, "DIJ"}, {5, "12"},
                   {6, "M1"}, {7, "0800"}, {8, "1000"}, {9, "M2"}, {10, "34"}, {11, "MACON"},
                   {12, "0900"}, {13, "M3"}, {14, "0905"}, {15, "TGV"}, {16, "IC1"}, {17, "AS"},
                   {18, "10"}, {19, "200"}, {20, "400"}, {21, "1.2"}, {22, "x"}, {24, "T"},
                   {25, "B 345 ABC"}, {26, "UM"}, {27, "C 346"}, {28, "PARIS"}, {29, "DIJ"},
                   {34, "x"}, {35, "465"}});
    setLine(v, 1, {{1, "777"}, {2, "AAA"}, {3, "BBB"}, {7, "1100"}, {22, "x"}, {24, "N1"},
                   {25, "Z 1"}, {26, "N2"}, {27, "Z 2"}, {28, "F2"}, {29, "T2"}, {30, "N3"},
                   {31, "Z 3"}, {32, "F3"}, {33, "T3"}, {35, "50"}});
    setLine(v, 2, {{2, "NICE"}, {3, "MONAC"}, {24, "T"}, {25, "E 101"}, {26, "UM"},
                   {27, "E 102"}, {30, "UM"}, {31, "E 103"}});
    setLine(v, 3, {{1, "999"}, {2, "X"}});
    setLine(v, 4, {{1, "555"}, {4, "VI5"}, {5, "E5"}});
    // Box 14 lies in block B2, outside the six lines, as the F2 and F3 rows on box 14 rely on.
    v[14] = "TACHE";
    return v;
}

QString lineText(const BoxValues &v, int k)
{
    QStringList parts;
    // One value per box of the line, joined with '|'. An emptied line of 36 boxes therefore reads
    // as QString(35, '|').
    for (int o = 0; o < kLineBoxes; ++o)
        parts << v[lineBox(k, o)];
    return parts.join(u'|');
}

// Line k of the fixture day with some boxes changed.
QString changed(int k, Values values)
{
    // Starts from the fixture, so rows list only what differs on line k; changed(k, {}) is line k
    // untouched.
    BoxValues v = fixtureDay();
    setLine(v, k, values);
    return lineText(v, k);
}

// Every box outside line k is as in `before` (the km total aside: see redrawn).
bool othersKept(const DayModel &day, const BoxValues &before, int k)
{
    // Box 326 is skipped because a redraw writes it, and lineOf(b) != k leaves out every box of
    // line k. The first difference found is logged and ends the check.
    for (int b = 0; b < kBoxCount; ++b)
        if (b != 326 && lineOf(b) != k && day.box(b) != before[b]) {
            qWarning() << "box" << b << "changed:" << before[b] << "->" << day.box(b);
            return false;
        }
    return true;
}

// Whether the editor was redrawn since the fixture day was loaded: the
// drawing writes the day's km total into box 326, which the fixture leaves
// empty. Fails when the total is there but wrong.
bool redrawn(const DayModel &day)
{
    // Three outcomes. An empty box means not redrawn. A total that differs from dayKmTotal is
    // logged and also counts as not redrawn. Only the right total counts as redrawn, so a test
    // expecting a redraw fails on a wrong total.
    if (day.box(326).isEmpty())
        return false;
    if (day.box(326) != dayKmTotal(day.boxes())) {
        qWarning() << "km total" << day.box(326) << "instead of" << dayKmTotal(day.boxes());
        return false;
    }
    return true;
}

// The fixture day as the editor shows it once drawn.
BoxValues drawnFixtureDay()
{
    BoxValues v = fixtureDay();
    // What the whole day must equal after a key that redraws without changing any value.
    v[326] = dayKmTotal(v);
    return v;
}

// Where the text field sits over `box`, in pixels.
QRect textPlace(const EditorLayout &layout, int box)
{
    // Dereferences both the placement and its height, so it only serves boxes whose text field has
    // a set height, such as a train number. Each twip value is divided by twipsPerPixel and
    // rounded on its own.
    const BoxPlacement &p = *layout.placements[size_t(box)];
    const double k = layout.twipsPerPixel;
    return QRect(qRound(p.left / k), qRound(p.top / k), qRound(p.width / k), qRound(*p.height / k));
}

// Held as int in the data table. NoAnswer scripts no reply and expects no dialog at all.
enum Answer { NoAnswer, AnswerOk, AnswerCancel };

} // namespace

class TestLineKeys : public QObject {
    Q_OBJECT
private slots:
    // The premise of redrawn(): a redraw of the fixture day only adds its total.
    void fixtureDayIsInItsDrawnForm()
    {
        BoxValues v = fixtureDay();
        // Normalising the fixture must change only box 326. A total of "0" is what a redraw of an
        // empty day writes, so a nonzero total shows the fixture's own values were summed.
        normaliseBoxes(v, standardLayout());
        QCOMPARE(v, drawnFixtureDay());
        QVERIFY(v[326] != QStringLiteral("0"));
    }

    // Each key on the fixture day: the line it works on before and after.
    void keysOnTheDay_data()
    {
        // Key codes follow the row names, from 113 for F2 up to 123 for F12. list picks the field
        // that gets the key, answer scripts the message box, and handled is lineFunctionKey's
        // return. line, counted from 0, is the line compared to after; current is the current box
        // afterwards; redraws > 0 expects the km total to be written.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("list");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("redraws");

        QTest::newRow("F2 line 2: return run of line 1, two engines reversed")
            << 113 << false << 95 << 0 << true << 1
            << changed(1, {{0, "x"}, {1, ""}, {2, "LYON"}, {3, "PARIS"}, {4, "DIJ"}, {7, ""},
                           {15, "TGV"}, {16, "IC1"}, {17, "AS"}, {18, "10"}, {19, "200"},
                           {20, "400"}, {21, "1.2"}, {24, "T"}, {25, "C 346"}, {26, "UM"},
                           {27, "B 345 ABC"}, {28, "LYON"}, {29, "PARIS"}, {31, ""}, {35, "465"}})
            << 94 << 1;
        QTest::newRow("F2 line 3 from the list: three engines reversed")
            << 113 << true << 154 << 0 << true << 2
            << changed(2, {{2, "BBB"}, {3, "AAA"}, {24, "T"}, {25, "Z 3"}, {26, "UM"},
                           {27, "Z 2"}, {28, "BBB"}, {29, "AAA"}, {30, "UM"}, {31, "Z 1"},
                           {32, "BBB"}, {33, "AAA"}, {35, "50"}})
            << 130 << 1;
        QTest::newRow("F2 line 1: nothing") << 113 << false << 60 << 0 << true << 0
                                            << changed(0, {}) << 60 << 0;
        QTest::newRow("F2 block B2: nothing") << 113 << false << 14 << 0 << true << 0
                                              << changed(0, {}) << 14 << 0;
        QTest::newRow("F3 on box 84 of line 1: redraw only") << 114 << true << 84 << 0 << true << 0
                                                             << changed(0, {}) << 84 << 1;
        QTest::newRow("F7 on the first unit of line 3: carried over")
            << 118 << true << 156 << 0 << true << 2
            << changed(2, {{24, "T"}, {25, "Z 3"}, {26, "UM"}, {27, "Z 2"}, {28, "NICE"},
                           {29, "MONAC"}, {30, "UM"}, {31, "Z 1"}, {32, "NICE"}, {33, "MONAC"}})
            << 156 << 1;
        QTest::newRow("F3 in block B2: redraw only") << 114 << true << 14 << 0 << true << 0
                                                     << changed(0, {}) << 14 << 1;
        // From the text field, F3 is not handled and does not redraw.
        QTest::newRow("F3 is no key of the text field") << 114 << false << 156 << 0 << false << 2
                                                        << changed(2, {}) << 156 << 0;
        QTest::newRow("F6 on box 118: main engine and first unit of line 1")
            << 117 << true << 118 << 0 << true << 1
            << changed(1, {{24, "T"}, {25, "B 345 ABC"}, {26, "UM"}, {27, "C 346"}}) << 118 << 0;
        QTest::newRow("F6 on box 154: three engines of line 2, same order")
            << 117 << true << 154 << 0 << true << 2
            << changed(2, {{24, "T"}, {25, "Z 1"}, {26, "UM"}, {27, "Z 2"}, {30, "UM"}, {31, "Z 3"}})
            << 154 << 0;
        QTest::newRow("F6 on a multiple unit: nothing") << 117 << true << 120 << 0 << true << 1
                                                        << changed(1, {}) << 120 << 0;
        QTest::newRow("F6 is no key of the text field") << 117 << false << 118 << 0 << false << 1
                                                        << changed(1, {}) << 118 << 0;
        // With the line buffer never filled by F5, F8 pastes nothing and only redraws.
        QTest::newRow("F8 before any F5: redraw only") << 119 << false << 130 << 0 << true << 2
                                                       << changed(2, {}) << 130 << 1;
        QTest::newRow("F12 answered OK: line 3 emptied") << 123 << true << 164 << int(AnswerOk) << true << 2
                                                         << QString(35, u'|') << 164 << 1;
        QTest::newRow("F12 answered Cancel") << 123 << false << 130 << int(AnswerCancel) << true << 2
                                             << changed(2, {}) << 130 << 0;
        // Box 9 lies outside the lines, so F12 there shows no dialog and changes nothing.
        QTest::newRow("F12 outside the lines asks nothing") << 123 << false << 9 << 0 << true << 0
                                                            << changed(0, {}) << 9 << 0;
        // 115, F4, is not handled at all.
        QTest::newRow("F4 is no key") << 115 << true << 60 << 0 << false << 0
                                      << changed(0, {}) << 60 << 0;
    }
    void keysOnTheDay()
    {
        QFETCH(int, key);
        QFETCH(bool, list);
        QFETCH(int, box);
        QFETCH(int, answer);
        QFETCH(bool, handled);
        QFETCH(int, line);
        QFETCH(QString, after);
        QFETCH(int, current);
        QFETCH(int, redraws);
        Sandbox sandbox;
        ScriptedDialogs dlg;
        // Each row gets a fresh sandbox day and editor. The scripted answer is queued before the
        // key so that the message box receives it.
        EditorWindow editor(sandbox.ctx, standardLayout());
        if (answer == AnswerOk)
            dlg.answerMessage(MsgResult::Ok);
        if (answer == AnswerCancel)
            dlg.answerMessage(MsgResult::Cancel);
        DayModel &day = sandbox.day();
        day.setBoxes(fixtureDay());
        const BoxValues before = day.boxes();
        // The current box is set directly on the editor state, with no focus change and no text
        // stored.
        EditorProbe(editor).state().currentBox = box;

        QCOMPARE(lineFunctionKey(editor, key, list ? KeyField::List : KeyField::Text), handled);
        QCOMPARE(lineText(day.boxes(), line), after);
        QVERIFY(othersKept(day, before, line));
        QCOMPARE(EditorProbe(editor).state().currentBox, current);
        QCOMPARE(redrawn(day), redraws > 0);
        // Exactly one dialog when an answer was scripted, and none otherwise.
        QCOMPARE(dlg.shown.size(), answer == NoAnswer ? 0 : 1);
    }

    void returnRunEndsOnTheEmptyTrainNumber()
    {
        Sandbox sandbox;
        EditorWindow editor(sandbox.ctx, standardLayout());
        // Text left in the field by the box before (set first: it is stored
        // into the current box, which the fixture then overwrites).
        EditorProbe(editor).setText1("old");
        sandbox.day().setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 100;
        lineFunctionKey(editor, 113, KeyField::Text);
        // Redrawn, the text field placed over the train number of line 2 and emptied.
        QVERIFY(redrawn(sandbox.day()));
        // The text field follows the current box to 94 and takes that box's placement in pixels
        // and its 7-character limit, the train number's maxLength.
        QCOMPARE(EditorProbe(editor).state().currentBox, 94);
        QVERIFY(EditorProbe(editor).text1Visible());
        QVERIFY(!EditorProbe(editor).comboIsVisible());
        QCOMPARE(EditorProbe(editor).textField()->geometry(), textPlace(EditorProbe(editor).layout(), 94));
        QCOMPARE(EditorProbe(editor).textField()->typingLimit(), 7);
        // "old" is not carried into the new box: both the field and box 94 are empty.
        QCOMPARE(EditorProbe(editor).text1(), QString());
        QCOMPARE(sandbox.day().box(94), QString());
    }

    void eraseAsksWithTheLineNumber()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        sandbox.day().setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 140;
        dlg.answerMessage(MsgResult::Cancel);
        lineFunctionKey(editor, 123, KeyField::List);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QString());
        QCOMPARE(dlg.shown[0].text, QStringLiteral(" Attention effacement de la ligne du train 3"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::OkCancel);
    }

    void copyThenPaste()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        DayModel &day = sandbox.day();
        day.setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 100;   // line 2
        QVERIFY(lineFunctionKey(editor, 116, KeyField::Text));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QString());
        QCOMPARE(dlg.shown[0].text, QStringLiteral(" Copie de la ligne du train 2  effectuée "));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Information);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
        QVERIFY(!redrawn(day));
        for (int o = 0; o < kLineBoxes; ++o)
            QCOMPARE(EditorProbe(editor).state().lineBuffer[size_t(o)], day.box(lineBox(1, o)));

        // Pasted on line 5 from the list field: every value of line 2, marks
        // included, while boxes empty on line 2 keep theirs.
        const BoxValues before = day.boxes();
        EditorProbe(editor).state().currentBox = 202;
        QVERIFY(lineFunctionKey(editor, 119, KeyField::List));
        QCOMPARE(lineText(day.boxes(), 4),
                 changed(1, {{4, "VI5"}, {5, "E5"}}));
        QVERIFY(othersKept(day, before, 4));
        QVERIFY(redrawn(day));
        QCOMPARE(EditorProbe(editor).comboText(), QStringLiteral("777"));
        QCOMPARE(EditorProbe(editor).text1(), QString());
        // F8 adds no dialog to the one F5 showed.
        QCOMPARE(dlg.shown.size(), 1);
    }

    // F9 writes exactly the keys of an automatism, from the line's boxes.
    void saveLineWritesTheAutomatism()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        DayModel &day = sandbox.day();
        day.setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 60;
        dlg.answerMessage(MsgResult::Yes);
        QVERIFY(lineFunctionKey(editor, 120, KeyField::Text));

        const QByteArray expected =
            "[NombreTrain]\r\nNombreTrain=1\r\n[Train12345]\r\nNumeroTrain=12345\r\n"
            "De=PARIS\r\nA=LYON\r\nVia=DIJ\r\nEvoD\xe9p=12\r\nMvD\xe9p=M1\r\nHeureD\xe9p=0800\r\n"
            "HeureArr=1000\r\nMvArr=M2\r\nEvoArr=34\r\nGare=MACON\r\nHeureArr2=0900\r\nMv=M3\r\n"
            "HeureD\xe9p2=0905\r\nGateg=TGV\r\nIndCompo=IC1\r\nAgSeul=AS\r\nNbv\xe9h=10\r\n"
            "Long=200\r\nMasse=400\r\nCoef=1.2\r\nNat1=T\r\nLet1=B\r\nEnginTitu=345\r\n"
            "EmtTitu=ABC\r\nNat2=UM\r\nLet2=C\r\nEnginUm1=346\r\nEmtUm1=\r\nDe2Um1=PARIS\r\n"
            "A2Um1=DIJ\r\nNat3=\r\nLet3=\r\nEnginUm2=\r\nEmtUm2=\r\nDe2Um2=\r\nA2Um2=\r\n"
            "Km=465\r\nFin12345=Fin12345\r\n";
        QCOMPARE(sandbox.read("DataBul/Automatisme.ini"), expected);

        QCOMPARE(dlg.shown.size(), 2);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?"));
        QCOMPARE(dlg.shown[0].text,
                 QStringLiteral("Voulez- vous enregistrer la ligne du train 1 comme un nouvel automatisme ? \r\n"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Information);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::YesNo);
        QCOMPARE(dlg.shown[1].title, QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME DE LA LIGNE DE TRAIN 1  REUSSI"));
        QCOMPARE(dlg.shown[1].text, QStringLiteral("L'ENREGISTREMENT DE L'AUTOMATISME A REUSSI ."));
        QCOMPARE(dlg.shown[1].icon, MsgIcon::Information);
        QVERIFY(redrawn(day));
        // The cursor is not left as the wait cursor.
        QVERIFY(editor.cursor().shape() != Qt::WaitCursor);
        // Saving redraws but changes no value: the day equals the fixture plus its total, and the
        // current box stays 60.
        QCOMPARE(day.boxes(), drawnFixtureDay());
        QCOMPARE(EditorProbe(editor).state().currentBox, 60);

        // From the list field of line 3, under a number typed with blanks.
        day.setBox(130, " 42 ");
        EditorProbe(editor).state().currentBox = 154;
        dlg.answerMessage(MsgResult::Yes);
        QVERIFY(lineFunctionKey(editor, 120, KeyField::List));
        QCOMPARE(dlg.shown.last().title, QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME DE LA LIGNE DE TRAIN 3  REUSSI"));
        QCOMPARE(automatismCount(sandbox.data()), 2.0);
        QCOMPARE(automatismNumbers(sandbox.data()), (QStringList {"12345", " 42 "}));
        QVERIFY(automatismHasSection(sandbox.data(), "42"));
        QCOMPARE(readAutomatism(sandbox.data(), "42")[AF_EnginUm2], QStringLiteral("103"));
    }

    void saveLineAnsweredNo()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        sandbox.day().setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 60;
        dlg.answerMessage(MsgResult::No);
        lineFunctionKey(editor, 120, KeyField::Text);
        // Answering No writes nothing, shows no second dialog and skips the redraw.
        QVERIFY(!QFile::exists(automatismFile(sandbox.data())));
        QCOMPARE(dlg.shown.size(), 1);
        QVERIFY(!redrawn(sandbox.day()));
    }

    void saveLineRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        // An empty or blank number counts as missing. A ] or an = is refused: they are the
        // characters that end an ini section name and split a key from its value.
        QTest::newRow("empty") << "" << "ATTENTION IL MANQUE LE NUMERO DE TRAIN !!";
        QTest::newRow("blanks only") << "    " << "ATTENTION IL MANQUE LE NUMERO DE TRAIN !!";
        QTest::newRow("bracket") << "12]" << "ATTENTION NUMERO DE TRAIN INCORRECT !!";
        QTest::newRow("equals sign") << "1=2" << "ATTENTION NUMERO DE TRAIN INCORRECT !!";
    }
    void saveLineRefused()
    {
        QFETCH(QString, number);
        QFETCH(QString, title);
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        BoxValues v = fixtureDay();
        v[58] = number;
        sandbox.day().setBoxes(v);
        EditorProbe(editor).state().currentBox = 82;
        dlg.answerMessage(MsgResult::Yes);
        lineFunctionKey(editor, 120, KeyField::List);
        // Refused: no file is written, and the question is followed by the refusal with an
        // exclamation icon. Unlike answering No, the editor is still redrawn and the cursor
        // restored.
        QVERIFY(!QFile::exists(automatismFile(sandbox.data())));
        QCOMPARE(dlg.messageTitles(),
                 (QStringList{"ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?", title}));
        QCOMPARE(dlg.shown[1].icon, MsgIcon::Exclamation);
        QVERIFY(redrawn(sandbox.day()));
        QVERIFY(editor.cursor().shape() != Qt::WaitCursor);
    }

    void saveLineThatCannotBeWritten()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        // An existing file with a zero count, which must come through the failed write unchanged.
        const QByteArray stored = "[NombreTrain]\r\nNombreTrain=0\r\n";
        sandbox.write("DataBul/Automatisme.ini", stored);
        // The seam makes every file write fail, whatever the path.
        sandbox.seams.writeFailure = [](const QString &) { return true; };
        sandbox.day().setBoxes(fixtureDay());
        EditorProbe(editor).state().currentBox = 60;
        dlg.answerMessage(MsgResult::Yes);
        lineFunctionKey(editor, 120, KeyField::Text);
        // The stored bytes are unchanged. Only the start of the failure message, which names the
        // file, is compared.
        QCOMPARE(sandbox.read("DataBul/Automatisme.ini"), stored);
        QCOMPARE(dlg.messageTitles(),
                 (QStringList{"ENREGISTRER CETTE LIGNE DE TRAIN COMME UN AUTOMATISME ?",
                              "ATTENTION ECHEC DE L'ENREGISTREMENT !!"}));
        QVERIFY(dlg.shown[1].text.startsWith(
            "ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
            "LE FICHIER \"Automatisme.ini\" N'A PAS PU ETRE ECRIT."));
        QCOMPARE(dlg.shown[1].icon, MsgIcon::Exclamation);
        QVERIFY(editor.cursor().shape() != Qt::WaitCursor);
    }

    void lineKeysOutsideTheLinesDoNothing()
    {
        Sandbox sandbox;
        ScriptedDialogs dlg;
        EditorWindow editor(sandbox.ctx, standardLayout());
        sandbox.day().setBoxes(fixtureDay());
        for (int box : {0, 14, 49}) {
            EditorProbe(editor).state().currentBox = box;
            for (int key : {113, 116, 117, 119, 120, 123})
                lineFunctionKey(editor, key, KeyField::List);
        }
        // Not even redrawn: the km total is still unwritten.
        QCOMPARE(sandbox.day().boxes(), fixtureDay());
        QCOMPARE(dlg.shown.size(), 0);
        QVERIFY(!redrawn(sandbox.day()));
        // F5 copied nothing: the buffer still holds 36 empty strings.
        QCOMPARE(EditorProbe(editor).state().lineBuffer, (std::array<QString, 36>{}));
    }

    void eraseLine_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("line");
        QTest::newRow("last box of line 3") << 164 << 2;
        QTest::newRow("first box of line 4") << 165 << 3;
        QTest::newRow("line 1") << 57 << 0;
    }
    void eraseLine()
    {
        QFETCH(int, box);
        QFETCH(int, line);
        Sandbox sandbox;
        EditorWindow editor(sandbox.ctx, standardLayout());
        // Text left in both fields (set first: it is stored into the current
        // box, which the fixture then overwrites).
        EditorProbe(editor).setComboText("c");
        EditorProbe(editor).setText1("t");
        DayModel &day = sandbox.day();
        day.setBoxes(fixtureDay());
        const BoxValues before = day.boxes();
        EditorProbe(editor).state().currentBox = box;
        // Efface_Ligne is called directly; the current box alone decides which line is erased.
        Efface_Ligne(editor);
        // All 36 boxes of that line are emptied and the others kept. The editor is redrawn, and
        // the text left in both fields is cleared.
        QCOMPARE(lineText(day.boxes(), line), QString(35, u'|'));
        QVERIFY(othersKept(day, before, line));
        QVERIFY(redrawn(day));
        QCOMPARE(EditorProbe(editor).comboText(), QString());
        QCOMPARE(EditorProbe(editor).text1(), QString());
    }

    // --- commit of a new engine or station before a move ---

    void commitBeforeMove_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");     // text of the list field
        QTest::addColumn<int>("eneng");
        QTest::addColumn<int>("enaug");
        QTest::addColumn<QString>("stored");    // the box afterwards
        QTest::addColumn<QStringList>("engines");
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<int>("redraws");
        // The engine list as written before each row, expected unchanged whenever no engine is
        // added.
        const QStringList old{"A 1"};
        // A new engine typed as B12345ABC is stored spaced as B 12345 ABC and, with eneng on,
        // appended to the list. A1 is already listed as A 1, so it is only reformatted.
        QTest::newRow("new engine, option on") << 82 << "B12345ABC" << "B12345ABC" << 1 << 0
            << "B 12345 ABC" << QStringList{"A 1", "B 12345 ABC"} << QStringList{} << 1;
        QTest::newRow("listed engine, option on") << 82 << "A1" << "A1" << 1 << 0
            << "A 1" << old << QStringList{} << 1;
        // With eneng off, the engine is still reformatted and redrawn but not added.
        QTest::newRow("engine, option off") << 120 << "B12345ABC" << "B12345ABC" << 0 << 1
            << "B 12345 ABC" << old << QStringList{} << 1;
        // With the list field's text empty, the engine is reformatted but not added, even with
        // eneng on.
        QTest::newRow("engine, list text empty") << 82 << "B12345ABC" << "" << 1 << 0
            << "B 12345 ABC" << old << QStringList{} << 1;
        // Box 39 holds a shunting engine: B 12345 ABC is stored and listed as B12345, without
        // blanks or its last group.
        QTest::newRow("shunting engine") << 39 << "B 12345 ABC" << "B 12345 ABC" << 1 << 0
            << "B12345" << QStringList{"A 1", "B12345"} << QStringList{} << 1;
        // A blank engine box keeps its blanks and causes no redraw.
        QTest::newRow("blank engine box") << 84 << "  " << "" << 1 << 0
            << "  " << old << QStringList{} << 0;
        // With enaug on, the station box keeps VILLE NEUVE while the station list gets VILLENEUVE.
        // That entry is built from the list field's typed text in upper case with the blank
        // removed. No redraw follows.
        QTest::newRow("new station, option on") << 60 << "VILLE NEUVE" << "ville neuve" << 0 << 1
            << "VILLE NEUVE" << old << QStringList{"VILLENEUVE"} << 0;
        // With the station option off, nothing is stored or added.
        QTest::newRow("station, option off") << 60 << "NANCY" << "NANCY" << 1 << 0
            << "NANCY" << old << QStringList{} << 0;
        // Box 58 is no list box, so both options on still leave everything unchanged.
        QTest::newRow("not a list box") << 58 << "123" << "123" << 1 << 1
            << "123" << old << QStringList{} << 0;
    }
    void commitBeforeMove()
    {
        QFETCH(int, box);
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(int, eneng);
        QFETCH(int, enaug);
        QFETCH(QString, stored);
        QFETCH(QStringList, engines);
        QFETCH(QStringList, stations);
        QFETCH(int, redraws);
        Sandbox sandbox;
        EditorWindow editor(sandbox.ctx, standardLayout());
        // The engine list starts with A 1. The station list file is not written before the call.
        sandbox.writeLines("DataBul/ListeEngins.txt", {"A 1"});
        Settings &settings = sandbox.settings();
        settings.enginListFile = kListeEngins;
        settings.options.eneng = eneng;
        settings.options.enaug = enaug;
        // The list field's text first: setting it stores it into the current
        // box, and the day is emptied again afterwards.
        EditorProbe(editor).setComboText(typed);
        sandbox.day().setBoxes(BoxValues{});
        sandbox.day().setBox(box, value);
        EditorProbe(editor).state().currentBox = box;
        ::vopal::commitBeforeMove(editor);
        QCOMPARE(sandbox.day().box(box), stored);
        QCOMPARE(readList(sandbox.data(), kListeEngins), engines);
        QCOMPARE(readList(sandbox.data(), kListeGares), stations);
        // A redraw writes the km total, here "0".
        QCOMPARE(sandbox.day().box(326), redraws ? QStringLiteral("0") : QString());
        // The commit keeps the current box.
        QCOMPARE(EditorProbe(editor).state().currentBox, box);
    }
};

// QTEST_MAIN creates a full application, which the editor window needs.
QTEST_MAIN(TestLineKeys)
#include "tst_linekeys.moc"
