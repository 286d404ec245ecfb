// The automatism window driven as the driver uses it: the list and count at
// opening, the boxes filled while a number is typed or picked, the ring of
// boxes, the engine boxes, the buttons, and its opening from the editor.
#include "automatisms/store.h"
#include "automatisms/ui/frmautomatisme.h"
#include "core/engine.h"
#include "core/ui/windowkit.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "platform/cp1252.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "support/xsession.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Path of the automatism file inside each sandbox.
const QString kFile = QStringLiteral("DataBul/Automatisme.ini");

// The section of one automatism as the writers leave it: the number as
// typed, then the values given (by key), every other key empty.
QStringList section(const QString &typed, const QMap<int, QString> &values = {})
{
    // The header and end marker take the trimmed number; the NumeroTrain line keeps it as typed.
    // Fields not in the map come out empty because QMap::value returns a default QString.
    const QString n = typed.trimmed();
    QStringList lines{"[Train" + n + "]"};
    for (int i = 0; i < kAutomatismFields; ++i)
        lines << automatismKeys()[i] + "=" + (i == 0 ? typed : values.value(i));
    lines << "Fin" + n + "=Fin" + n;
    return lines;
}

// The count is passed separately from the sections, so a test can store a count that disagrees
// with the sections.
QStringList store(int count, const QList<QStringList> &sections)
{
    QStringList lines{"[NombreTrain]", "NombreTrain=" + QString::number(count)};
    for (const QStringList &s : sections)
        lines << s;
    return lines;
}

// Entry texts in the list's display order, which lets the tests check the sorting.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Texts of all field boxes in key order. At opening they must equal
// QStringList(kAutomatismFields), that many empty strings.
QStringList boxTexts(const FrmAutomatisme &w)
{
    QStringList out;
    for (int f = 0; f < kAutomatismFields; ++f)
        out << w.box(f)->text();
    return out;
}

// Focus, colour and key tests need the window truly active; the macro fails the test if it does
// not become active.
void showActive(FrmAutomatisme &w)
{
    w.show();
    w.activateWindow();
    VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&w), &w);
}

// A click on the list entry of that text, as the mouse makes it.
void clickEntry(FrmAutomatisme &w, const QString &text)
{
    // MatchExactly keeps "12" from finding "123" or "1234".
    const QList<QListWidgetItem *> found = w.lstItems->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    const QRect r = w.lstItems->visualItemRect(found.first());
    // Clicks the centre of the item in the viewport, so selection goes through the list's mouse
    // handling and not a programmatic setCurrentItem.
    QTest::mouseClick(w.lstItems->viewport(), Qt::LeftButton, {}, r.center());
}

// Expected background of the stop's station box when it does not have the focus.
const QColor kGreen = bgrColour(0xC0FFC0);

} // namespace

// Builds FrmAutomatisme over a Sandbox and drives it with synthetic keys, mouse clicks and button
// clicks. Files and messages are checked afterwards through the sandbox and ScriptedDialogs.
class TestAutomatismWindow : public QObject {
    Q_OBJECT
private slots:
    void openingListsAndCounts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("caption");
        // Every file row is encoded the way the writers leave it: CP1252, CRLF, final CRLF.
        auto bytes = [](const QStringList &lines) { return toCp1252(lines.join("\r\n") + "\r\n"); };
        // The list is sorted as text, so "10" comes before "123A", which comes before "9".
        QTest::newRow("sorted as text") << bytes(store(3, {section("9"), section("10"), section("123A")}))
                                        << QStringList{"10", "123A", "9"} << " 3 automatismes enregistrés";
        QTest::newRow("count of 0") << bytes(store(0, {})) << QStringList{} << " 0 automatismes enregistrés";
        // Entries come from the "NumeroTrain=" lines as they are, the count as stored.
        QTest::newRow("number with blanks, count left behind")
            << bytes(store(1, {section(" 77 "), section("8")})) << QStringList{" 77 ", "8"}
            << " 1 automatismes enregistrés";
        QTest::newRow("missing file") << QByteArray() << QStringList{} << " 0 automatismes enregistrés";
        QTest::newRow("count not a number") << bytes({"[NombreTrain]", "NombreTrain=abc"}) << QStringList{}
                                            << " 0 automatismes enregistrés";
    }
    void openingListsAndCounts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, list);
        QFETCH(QString, caption);
        Sandbox sb;
        // An empty byte array stands for the missing file: nothing is written.
        if (!file.isEmpty())
            sb.write(kFile, file);
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        QCOMPARE(entries(w.lstItems), list);
        QCOMPARE(w.Label6->text(), caption);
        QVERIFY(w.selectedNumber().isEmpty());
        QCOMPARE(boxTexts(w), QStringList(kAutomatismFields));
        // The number box has the focus and its colour.
        QCOMPARE(QApplication::focusWidget(), w.txtNumTrain);
        QCOMPARE(w.txtNumTrain->palette().color(QPalette::Base), dialogFocusColour());
        // Opening reads; it never writes.
        QCOMPARE(QFile::exists(sb.path(kFile)), !file.isEmpty());
        if (!file.isEmpty())
            QCOMPARE(sb.read(kFile), file);
    }

    void typingShowsEachSavedNumber()
    {
        Sandbox sb;
        sb.writeLines(kFile, store(3, {section("1", {{AF_De, "UN"}, {AF_Km, "11"}}),
                                       section("12", {{AF_De, "DOUZE"}, {AF_Masse, "1200"}}),
                                       section("7", {{AF_De, "SEPT"}})}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        DialogLineEdit *de = w.box(AF_De);
        // typeText appends keystrokes, so the field goes "1", then "12", then "123". Each text is
        // looked up whole.
        typeText(w.txtNumTrain, "1");
        QCOMPARE(de->text(), QStringLiteral("UN"));
        QCOMPARE(w.txtKm->text(), QStringLiteral("11"));
        QCOMPARE(w.selectedNumber(), QStringLiteral("1"));
        typeText(w.txtNumTrain, "2");
        QCOMPARE(de->text(), QStringLiteral("DOUZE"));
        // The "12" section has an empty Km key, and that empty value replaces the "11" left by
        // "1".
        QCOMPARE(w.txtKm->text(), QString());   // an empty key empties its box
        QCOMPARE(w.box(AF_Masse)->text(), QStringLiteral("1200"));
        QCOMPARE(w.selectedNumber(), QStringLiteral("12"));
        // A number without a section changes nothing.
        typeText(w.txtNumTrain, "3");
        // "123" has no section, so the boxes and the selected number stay at "12".
        QCOMPARE(w.txtNumTrain->text(), QStringLiteral("123"));
        QCOMPARE(de->text(), QStringLiteral("DOUZE"));
        QCOMPARE(w.selectedNumber(), QStringLiteral("12"));
        // Emptying the number clears the selection and leaves the boxes.
        w.txtNumTrain->clear();
        QVERIFY(w.selectedNumber().isEmpty());
        QCOMPARE(de->text(), QStringLiteral("DOUZE"));
        // Blanks around the number still find its section; the number box keeps its text.
        w.txtNumTrain->setText(QStringLiteral(" 7  "));
        QCOMPARE(de->text(), QStringLiteral("SEPT"));
        QCOMPARE(w.txtNumTrain->text(), QStringLiteral(" 7  "));
        // A header line that differs in case or blanks is not that number's.
        sb.writeLines(kFile, store(2, {section("1"), {"[train12]", "NumeroTrain=12", "De=MIN"},
                                       {"[Train 12]", "NumeroTrain=12", "De=BLANC"}}));
        w.txtNumTrain->setText(QStringLiteral("12"));
        QCOMPARE(de->text(), QStringLiteral("SEPT"));
        QVERIFY(sb.read(kFile).startsWith("[NombreTrain]\r\nNombreTrain=2\r\n"));
    }

    void valuesShowAsRead()
    {
        Sandbox sb;
        QStringList s = section("55", {{AF_De, "ABCDEF"}, {AF_EnginTitu, "B67400"}, {AF_Coef, "1.25"}});
        // Removing the Masse line makes that key missing, not empty. The 999 set before must still
        // be cleared.
        s.removeIf([](const QString &line) { return line.startsWith("Masse="); });
        sb.writeLines(kFile, store(1, {s}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        w.box(AF_Masse)->setText(QStringLiteral("999"));
        w.txtNumTrain->setText(QStringLiteral("55"));
        // Whole, also where the value is longer than the box takes by typing.
        QCOMPARE(w.box(AF_De)->text(), QStringLiteral("ABCDEF"));
        QCOMPARE(w.box(AF_Coef)->text(), QStringLiteral("1.25"));
        QCOMPARE(w.box(AF_Masse)->text(), QString());            // a missing key
        QCOMPARE(w.txtEnginTitu->text(), QStringLiteral("B67400")); // not normalised here
        // What the program puts into a box is never cut.
        for (int f = 0; f < kAutomatismFields; ++f) {
            w.box(f)->setText(QString(20, u'9'));
            QCOMPARE(w.box(f)->text().size(), 20);
        }
    }

    // A value of the file longer than its box takes by typing (a station of
    // five letters saved from the editor, a number picked from the list)
    // shows whole, and "Enregistrer" after a change elsewhere writes it as
    // read; typing still stops at the box's length.
    void longerValuesAreSavedAsRead_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("station of the stop") << int(AF_Gare) << "VILLE";
        QTest::newRow("from") << int(AF_De) << "BORDEAUX";
        QTest::newRow("coefficient") << int(AF_Coef) << "1.25";
        QTest::newRow("category") << int(AF_Gateg) << "MESS";
        QTest::newRow("lead unit untouched") << int(AF_EnginTitu) << "B 67400 ABC";
        QTest::newRow("letter") << int(AF_Let2) << "BB";
        QTest::newRow("second unit to") << int(AF_A2Um2) << "VILLEFR";
        QTest::newRow("number picked from the list") << int(AF_NumeroTrain) << "12345678";
    }
    void longerValuesAreSavedAsRead()
    {
        QFETCH(int, field);
        QFETCH(QString, stored);
        Sandbox sb;
        ScriptedDialogs dlg;
        // When the field under test is the number itself, the long value becomes the number, and
        // it is picked from the list rather than typed.
        const QString number = field == AF_NumeroTrain ? stored : QStringLiteral("4711");
        QMap<int, QString> values{{AF_De, "PARIS"}};
        if (field != AF_NumeroTrain)
            values[field] = stored;
        sb.writeLines(kFile, store(1, {section(number, values)}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        clickEntry(w, number);
        QCOMPARE(w.box(field)->text(), stored);
        QCOMPARE(w.box(AF_De)->text(), values[AF_De]);
        // Only the km changed.
        w.txtKm->setFocus();
        typeText(w.txtKm, QStringLiteral("99"));
        w.cmdEnregistrer->click();
        QVERIFY(dlg.shown.isEmpty());
        values[AF_Km] = QStringLiteral("99");
        QCOMPARE(sb.readLines(kFile), store(1, {section(number, values)}));
        QCOMPARE(entries(w.lstItems), QStringList{number});

        // Typing never makes the text longer than the box takes.
        DialogLineEdit *box = w.box(field);
        box->setFocus();
        // The caret is put at the end of a text already longer than maxLength, so the extra "X" is
        // refused and the text stays as stored.
        box->end(false);
        typeText(box, QStringLiteral("X"));
        QCOMPARE(box->text(), stored);
        box->selectAll();
        typeText(box, QStringLiteral("ABCDEFGHIJ"));
        // Replacing the selection keeps at most maxLength(field) characters of the typed
        // "ABCDEFGHIJ".
        QCOMPARE(box->text(), QStringLiteral("ABCDEFGHIJ").left(FrmAutomatisme::maxLength(field)));
    }

    void blankNumberShowsNothing()
    {
        Sandbox sb;
        // A section named "Train" alone, as a number of blanks was once filed.
        QStringList lines = store(2, {section("1", {{AF_De, "UN"}})});
        // A section headed "[Train]" whose number is blanks. The blank number typed next must not
        // pick it up.
        lines << "[Train]" << "NumeroTrain=   " << "De=VIDE" << "Fin=Fin";
        sb.writeLines(kFile, lines);
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        w.txtNumTrain->setText(QStringLiteral("1"));
        w.txtNumTrain->setText(QStringLiteral("   "));
        // The box still shows "UN" from "1". The blank text matched nothing, and a miss clears
        // nothing.
        QCOMPARE(w.box(AF_De)->text(), QStringLiteral("UN"));
    }

    void ringOfBoxesAndColours()
    {
        Sandbox sb;
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        // Enter goes round the 38 boxes in the order of the keys and closes the ring.
        QStringList visited;
        // One press more than there are boxes, so the last visit must be back on the number box.
        // Starting at txtNumTrain, visited[i] is the box of field i.
        for (int i = 0; i <= kAutomatismFields; ++i) {
            QWidget *f = QApplication::focusWidget();
            visited << f->objectName();
            QTest::keyClick(f, Qt::Key_Return);
        }
        QCOMPARE(visited.size(), kAutomatismFields + 1);
        QCOMPARE(visited.first(), QStringLiteral("txtNumTrain"));
        QCOMPARE(visited.last(), QStringLiteral("txtNumTrain"));
        QCOMPARE(visited[AF_Km], QStringLiteral("txtKm"));
        QCOMPARE(visited[AF_Gare], QStringLiteral("txtGare"));
        QCOMPARE(visited[AF_EnginUm2], QStringLiteral("txtEnginUm2"));
        QVERIFY(w.isVisible());   // Enter never closes the window

        // Up and Left go back, Down and Right forward; both ends meet.
        struct Move {
            int key;
            int from, to;
        };
        // Up and Left from the first box wrap to Km, the last. Down and Right from Km wrap to the
        // number. Left from Via goes to A, and Enter from EvoArr goes to Gare.
        const QList<Move> moves = {{Qt::Key_Up, AF_NumeroTrain, AF_Km}, {Qt::Key_Down, AF_Km, AF_NumeroTrain},
                                   {Qt::Key_Left, AF_NumeroTrain, AF_Km}, {Qt::Key_Right, AF_Km, AF_NumeroTrain},
                                   {Qt::Key_Left, AF_Via, AF_A}, {Qt::Key_Enter, AF_EvoArr, AF_Gare}};
        for (const Move &m : moves) {
            w.box(m.from)->setFocus();
            QTest::keyClick(w.box(m.from), Qt::Key(m.key));
            QCOMPARE(QApplication::focusWidget(), w.box(m.to));
        }
        // Left and Right leave the box even with the caret inside the text.
        w.box(AF_De)->setFocus();
        w.box(AF_De)->setText(QStringLiteral("ABC"));
        // With the caret inside the text, Right still moves to the next box instead of moving the
        // caret.
        w.box(AF_De)->setCursorPosition(1);
        QTest::keyClick(w.box(AF_De), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w.box(AF_A));

        // Colours: yellow in focus; at rest light green for the stop, else the window colour.
        const QColor base = QApplication::palette(&w).color(QPalette::Base);
        QCOMPARE(w.box(AF_Gare)->palette().color(QPalette::Base), kGreen);
        w.box(AF_Gare)->setFocus();
        QCOMPARE(w.box(AF_Gare)->palette().color(QPalette::Base), dialogFocusColour());
        // Return on Gare puts its colour back to green and gives HeureArr2, the next box, the
        // focus colour.
        QTest::keyClick(w.box(AF_Gare), Qt::Key_Return);
        QCOMPARE(w.box(AF_Gare)->palette().color(QPalette::Base), kGreen);
        QCOMPARE(w.box(AF_HeureArr2)->palette().color(QPalette::Base), dialogFocusColour());
        w.box(AF_De)->setFocus();
        QTest::keyClick(w.box(AF_De), Qt::Key_Up);
        QCOMPARE(w.box(AF_De)->palette().color(QPalette::Base), base);

        // Typed letters become capitals, and a full box takes no more.
        w.box(AF_Via)->clear();
        // Letters turn to capitals and the Via box takes three characters, so "bxéz" keeps "BXÉ"
        // and drops the "z".
        typeText(w.box(AF_Via), QStringLiteral("bxéz"));
        QCOMPARE(w.box(AF_Via)->text(), QStringLiteral("BXÉ"));

        // The list turns the number box to the focus colour, which stays.
        w.box(AF_De)->setFocus();
        // The list taking the focus paints the number box in the focus colour. It stays that way
        // when another box takes the focus.
        w.lstItems->setFocus();
        QCOMPARE(w.txtNumTrain->palette().color(QPalette::Base), dialogFocusColour());
        w.box(AF_De)->setFocus();
        QCOMPARE(w.txtNumTrain->palette().color(QPalette::Base), dialogFocusColour());

        // Esc does not close the window either.
        QTest::keyClick(w.box(AF_De), Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void engineBoxesKeepTheNumber_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // On leaving, the box keeps only the number of the unit. The lead unit's box adds a blank
        // when the number is under six characters ("67400 "), but not when it has six ("123456").
        QTest::newRow("lead unit, letter dropped") << int(AF_EnginTitu) << "B67400" << "67400 ";
        QTest::newRow("second unit, letter dropped") << int(AF_EnginUm2) << "B67400" << "67400";
        QTest::newRow("blank inside") << int(AF_EnginUm1) << "B 6740" << "6740";
        QTest::newRow("two letters") << int(AF_EnginUm1) << "BB6740" << "B6740";
        QTest::newRow("letters after the number") << int(AF_EnginUm2) << "12AB" << "12";
        QTest::newRow("slash is no letter") << int(AF_EnginUm1) << "6740/" << "6740/";
        QTest::newRow("six digits, lead unit") << int(AF_EnginTitu) << "123456" << "123456";
        QTest::newRow("six digits, first unit") << int(AF_EnginUm1) << "123456" << "123456";
        // A lone letter leaves no number: a single blank in the lead unit's box, an empty box
        // elsewhere.
        QTest::newRow("letter alone, lead unit") << int(AF_EnginTitu) << "B" << " ";
        QTest::newRow("letter alone, first unit") << int(AF_EnginUm1) << "B" << "";
        QTest::newRow("blanks only") << int(AF_EnginTitu) << "   " << "   ";
        QTest::newRow("empty") << int(AF_EnginUm2) << "" << "";
    }
    void engineBoxesKeepTheNumber()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Sandbox sb;
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        DialogLineEdit *box = w.box(field);
        box->setFocus();
        box->setText(typed);
        // Normalising waits for the box to lose the focus. setText on a focused box shows the text
        // unchanged.
        QCOMPARE(box->text(), typed);   // nothing changes while the box has the focus
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), kept);
        // After leaving, an engine box returns to the window colour, not the green used for the
        // stop.
        QCOMPARE(box->palette().color(QPalette::Base), QApplication::palette(&w).color(QPalette::Base));
        // Only the three unit boxes are normalised.
        w.box(AF_Let1)->setFocus();
        w.box(AF_Let1)->setText(QStringLiteral("B"));
        w.box(AF_EmtTitu)->setFocus();
        QCOMPARE(w.box(AF_Let1)->text(), QStringLiteral("B"));
    }

    // An engine box left by the driver keeps the number that the editor's
    // split gives ("1234567" is the letter 1 and the number 234567), and that
    // is what "Enregistrer" files. The value comes from the file, where it can
    // be longer than the box takes by typing.
    void engineBoxSavesTheEditorsNumber_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        QTest::newRow("seven digits, lead unit") << int(AF_EnginTitu) << "1234567" << "234567";
        QTest::newRow("seven digits, first unit") << int(AF_EnginUm1) << "1234567" << "234567";
        QTest::newRow("nine digits and an EMT") << int(AF_EnginUm2) << "123456789XY" << "234567";
        QTest::newRow("seven digits after a letter") << int(AF_EnginUm1) << "B1234567" << "234567";
        QTest::newRow("lone slash") << int(AF_EnginUm1) << "/" << "";
        QTest::newRow("lone slash, lead unit") << int(AF_EnginTitu) << "/" << " ";
        QTest::newRow("full designation, lead unit") << int(AF_EnginTitu) << "B 12345 ABC" << "12345 ";
        QTest::newRow("slash then letters") << int(AF_EnginUm2) << "/ABC" << "/";
        QTest::newRow("slash inside the number") << int(AF_EnginUm1) << "12345/ABC" << "12345/";
        QTest::newRow("two letters") << int(AF_EnginUm2) << "BB12345" << "B12345";
    }
    void engineBoxSavesTheEditorsNumber()
    {
        QFETCH(int, field);
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        // The number the editor's split gives, followed in the lead unit's box
        // by a blank where the box has room for it.
        const QString number = ExtractEngin(stored, false, Options{}).number;
        // The expected value is first checked against the editor's own split. For example, "B
        // 12345 ABC" gives "12345", which is under six characters, so "12345 " in the lead box,
        // while "1234567" gives "234567" with no blank.
        QCOMPARE(saved, field == AF_EnginTitu && number.size() < 6 ? number + u' ' : number);

        Sandbox sb;
        ScriptedDialogs dlg;
        sb.writeLines(kFile, store(1, {section("4711", {{field, stored}})}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        // The value comes from the file via a list pick, so it can be longer than typing would
        // allow.
        clickEntry(w, QStringLiteral("4711"));
        DialogLineEdit *box = w.box(field);
        QCOMPARE(box->text(), stored);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), saved);
        w.cmdEnregistrer->click();
        QVERIFY(dlg.shown.isEmpty());
        // The file holds the normalised number, not the stored original.
        QCOMPARE(sb.readLines(kFile), store(1, {section("4711", {{field, saved}})}));
    }

    void effacerToutEmptiesTheBoxesOnly()
    {
        Sandbox sb;
        sb.writeLines(kFile, store(2, {section("1", {{AF_De, "UN"}, {AF_Km, "11"}}), section("2")}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        w.txtNumTrain->setText(QStringLiteral("1"));
        w.box(AF_A2Um2)->setText(QStringLiteral("X"));
        QCOMPARE(w.selectedNumber(), QStringLiteral("1"));
        // Effacer clears every box and the selection. The list, count caption and file stay as
        // they were.
        w.cmdEffacer->click();
        QCOMPARE(boxTexts(w), QStringList(kAutomatismFields));
        QVERIFY(w.selectedNumber().isEmpty());
        QCOMPARE(entries(w.lstItems), (QStringList{"1", "2"}));
        QCOMPARE(w.Label6->text(), QStringLiteral(" 2 automatismes enregistrés"));
    }

    void infoMessage()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        w.cmdInfo->click();
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("Information"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Information);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
        QCOMPARE(dlg.shown[0].text,
                 QStringLiteral(
                     "Pour accelerer l'inscription d'une ligne de train vous pouvez créer un automatisme. \r\n\r\n"
                     "Pour cela inscrire dans la case \"Si le n°du train débute par :\"\r\n"
                     "le numero du train (complet ou en partie) et ensuite vous complétez\r\n"
                     "soigneusement les  autres cases .\r\n"
                     "Sauvegardez ensuite l'automatisme en cliquant sur enregistrer.\r\n\r\n"
                     "Par la suite si le numéro de train correspond au numero enregistré toutes les\r\n"
                     "autres cases s'inscriront automatiquement.\r\n\r\n"
                     "Vous avez la possibité de modifier ou de supprimer un automatisme qui est déja \r\n"
                     "enregistré en cliquant sur son item dans la liste des automatismes enregistrés.\r\n\r\n"
                     "ASTUCE EN MODE EDITEUR :\r\n"
                     "En pressant la touche F9 du clavier vous pouvez enregistrer directement une \r\n"
                     "ligne de train déja inscrite sur l'éditeur comme un automatisme."));
        // After the message, Quitter closes the window with Accepted.
        QVERIFY(w.cmdQuitter->isEnabled());
        w.show();
        w.cmdQuitter->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void saveFilesTheBoxes()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        // No file yet: an empty store.
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        // No file exists yet, so this first save creates the store from nothing.
        typeText(w.txtNumTrain, QStringLiteral(" 4711"));
        typeText(w.box(AF_De), QStringLiteral("paris"));
        typeText(w.box(AF_EvoDep), QStringLiteral("12"));
        typeText(w.box(AF_Gare), QStringLiteral("mâcon"));
        w.cmdEnregistrer->click();
        QVERIFY(dlg.shown.isEmpty());
        QCOMPARE(sb.readLines(kFile),
                 store(1, {section(" 4711", {{AF_De, "PARIS"}, {AF_EvoDep, "12"}, {AF_Gare, "MÂC"}})}));
        QVERIFY(sb.read(kFile).contains("EvoD\xe9p=12\r\n"));
        QCOMPARE(entries(w.lstItems), QStringList{"4711"});
        QCOMPARE(w.selectedNumber(), QStringLiteral("4711"));
        QCOMPARE(w.Label6->text(), QStringLiteral(" 1 automatismes enregistrés"));

        // The same number with other values: replaced in place, list and count stay.
        w.txtNumTrain->setText(QStringLiteral("4711"));
        QCOMPARE(w.box(AF_De)->text(), QStringLiteral("PARIS"));
        w.box(AF_De)->setText(QStringLiteral("NICE"));
        w.cmdEnregistrer->click();
        QCOMPARE(sb.readLines(kFile),
                 store(1, {section("4711", {{AF_De, "NICE"}, {AF_EvoDep, "12"}, {AF_Gare, "MÂC"}})}));
        QCOMPARE(entries(w.lstItems), QStringList{"4711"});
        QCOMPARE(w.selectedNumber(), QStringLiteral("4711"));
        QCOMPARE(w.Label6->text(), QStringLiteral(" 1 automatismes enregistrés"));

        // A second number joins the list, selected, and the count goes up.
        w.txtNumTrain->setText(QStringLiteral("10"));
        w.cmdEnregistrer->click();
        // The new number is selected, and the list stays sorted as text, "10" before "4711".
        QCOMPARE(entries(w.lstItems), (QStringList{"10", "4711"}));
        QCOMPARE(w.selectedNumber(), QStringLiteral("10"));
        QCOMPARE(w.Label6->text(), QStringLiteral(" 2 automatismes enregistrés"));
        QCOMPARE(automatismCount(sb.data()), 2.0);
        QVERIFY(dlg.shown.isEmpty());
    }

    void refusedNumberWritesNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
    }
    void refusedNumberWritesNothing()
    {
        QFETCH(QString, number);
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.writeLines(kFile, store(1, {section("1")}));
        const QByteArray before = sb.read(kFile);
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        w.txtNumTrain->setText(number);
        w.box(AF_De)->setText(QStringLiteral("PARIS"));
        w.box(AF_De)->setFocus();
        w.cmdEnregistrer->click();
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE TRAIN !!"));
        // The message quotes this window's own label for the number box, not the "Numéro de train"
        // used elsewhere.
        QCOMPARE(dlg.shown[0].text, QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
                                                   "VEUILLEZ INSCRIRE UN NUMERO DE TRAIN DANS LE CADRE  "
                                                   "\"Si le n°du train débute par :\"."));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        // The focus goes back to the number box even though De held it when the button was
        // clicked.
        QCOMPARE(QApplication::focusWidget(), w.txtNumTrain);
        QCOMPARE(sb.read(kFile), before);
        QCOMPARE(entries(w.lstItems), QStringList{"1"});
        QCOMPARE(w.Label6->text(), QStringLiteral(" 1 automatismes enregistrés"));
    }

    void failedSaveLeavesListAndCount()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.writeLines(kFile, store(1, {section("1")}));
        const QByteArray before = sb.read(kFile);
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        w.txtNumTrain->setText(QStringLiteral("2"));
        sb.seams.writeFailure = [](const QString &) { return true; };
        w.cmdEnregistrer->click();
        // The failure is reported once with this title. The file, list, count and the typed "2"
        // all stay, so the driver can try again.
        QCOMPARE(dlg.messageTitles(), QStringList{"ATTENTION ECHEC DE L'ENREGISTREMENT !!"});
        QVERIFY(dlg.shown[0].text.startsWith("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
                                             "LE FICHIER \"Automatisme.ini\" N'A PAS PU ETRE ECRIT."));
        QCOMPARE(sb.read(kFile), before);
        QCOMPARE(entries(w.lstItems), QStringList{"1"});
        QCOMPARE(w.Label6->text(), QStringLiteral(" 1 automatismes enregistrés"));
        QCOMPARE(w.txtNumTrain->text(), QStringLiteral("2"));
    }

    void pickAndDelete()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        // {""} adds a single empty line between two sections.
        sb.writeLines(kFile, store(3, {section("1234", {{AF_De, "A1"}}), {""},
                                       section("123", {{AF_De, "B1"}, {AF_Km, "77"}}),
                                       section("12", {{AF_De, "C1"}})}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);

        // Nothing selected: refused.
        w.txtNumTrain->setText(QStringLiteral("99"));
        w.box(AF_Km)->setFocus();
        w.cmdSupprimer->click();
        QCOMPARE(dlg.messageTitles(), QStringList{"ATTENTION AUCUN ITEM SELECTIONNE !!"});
        QCOMPARE(dlg.shown[0].text, QStringLiteral("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
                                                   "VEUILLEZ SELECTIONNER UN ITEM DANS  "
                                                   "\"Liste des automatismes enregistrés\"."));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(QApplication::focusWidget(), w.txtNumTrain);
        QCOMPARE(automatismCount(sb.data()), 3.0);
        dlg.clear();

        // A click on an entry shows its automatism, the caret after the number.
        clickEntry(w, QStringLiteral("123"));
        QCOMPARE(w.txtNumTrain->text(), QStringLiteral("123"));
        QCOMPARE(w.box(AF_De)->text(), QStringLiteral("B1"));
        QCOMPARE(w.txtKm->text(), QStringLiteral("77"));
        QCOMPARE(QApplication::focusWidget(), w.txtNumTrain);
        // The caret sits after the three characters of "123".
        QCOMPARE(w.txtNumTrain->cursorPosition(), 3);
        QCOMPARE(w.selectedNumber(), QStringLiteral("123"));
        // A changed box comes back as saved when the same entry is clicked again.
        w.txtKm->setText(QStringLiteral("1"));
        clickEntry(w, QStringLiteral("123"));
        QCOMPARE(w.txtKm->text(), QStringLiteral("77"));

        w.cmdSupprimer->click();
        QVERIFY(dlg.shown.isEmpty());
        // Only "[Train123]" goes. The prefix-related 1234 and 12 stay, along with the empty line
        // before the first.
        QCOMPARE(sb.readLines(kFile), store(2, {section("1234", {{AF_De, "A1"}}), {""},
                                                section("12", {{AF_De, "C1"}})}));
        QVERIFY(!QFile::exists(sb.path("DataBul/Automatisme2.ini")));
        // The rebuilt list is sorted as text, and the selection is cleared. The boxes are not
        // emptied.
        QCOMPARE(entries(w.lstItems), (QStringList{"12", "1234"}));
        QVERIFY(w.selectedNumber().isEmpty());
        QCOMPARE(w.Label6->text(), QStringLiteral(" 2 automatismes enregistrés"));
        // The boxes keep their values.
        QCOMPARE(w.txtNumTrain->text(), QStringLiteral("123"));
        QCOMPARE(w.box(AF_De)->text(), QStringLiteral("B1"));
    }

    void deleteWithoutEndMarkerKeepsTheRest()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QStringList broken = section("5", {{AF_De, "X"}});
        broken.removeLast();
        sb.writeLines(kFile, store(2, {broken, section("6", {{AF_De, "Y"}})}));
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        // The clicked section lacks its end marker. The delete must stop at the "[Train6]" header
        // and keep it whole.
        clickEntry(w, QStringLiteral("5"));
        w.cmdSupprimer->click();
        QVERIFY(dlg.shown.isEmpty());
        QCOMPARE(sb.readLines(kFile), store(1, {section("6", {{AF_De, "Y"}})}));
        QCOMPARE(entries(w.lstItems), QStringList{"6"});
        QCOMPARE(w.Label6->text(), QStringLiteral(" 1 automatismes enregistrés"));
    }

    void failedDeleteLeavesListAndCount()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.writeLines(kFile, store(2, {section("5"), section("6")}));
        const QByteArray before = sb.read(kFile);
        FrmAutomatisme w(sb.ctx.screen, sb.data());
        showActive(w);
        clickEntry(w, QStringLiteral("5"));
        sb.seams.writeFailure = [](const QString &) { return true; };
        w.cmdSupprimer->click();
        QCOMPARE(dlg.messageTitles(), QStringList{"ATTENTION ECHEC DE L'ENREGISTREMENT !!"});
        QVERIFY(dlg.shown[0].text.startsWith("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! "));
        QCOMPARE(sb.read(kFile), before);
        QCOMPARE(entries(w.lstItems), (QStringList{"5", "6"}));
        // After a failed delete, the entry stays selected so the delete can be retried.
        QCOMPARE(w.selectedNumber(), QStringLiteral("5"));
        QCOMPARE(w.Label6->text(), QStringLiteral(" 2 automatismes enregistrés"));
    }

    void editorMenuOpensTheWindow()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        sb.writeLines(kFile, store(1, {section("8")}));
        EditorWindow editor(sb.ctx, standardLayout());
        QAction *entry = EditorProbe(editor).action(QStringLiteral("A_utomatisme"));
        QVERIFY(entry && entry->isEnabled());
        QCOMPARE(entry->text(), QStringLiteral("Automatisme"));
        bool seen = false;
        QStringList list;
        bool modal = false, owned = true, frameless = false, messagesOverIt = false;
        // Messages are parented to the editor before the window opens. While the window runs they
        // must be parented to the window, and afterwards to the editor again.
        setDialogParent(&editor);
        // Queued with a zero delay so it runs inside the window's modal loop started by trigger().
        // It inspects the window and closes it with Quitter; without the click, trigger() would
        // not return.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<FrmAutomatisme *>(QApplication::activeModalWidget());
            if (!w)
                return;
            seen = true;
            // Its messages are owned by it, so that they never bring the editor in front of it.
            messagesOverIt = dialogParent() == w;
            list = entries(w->lstItems);
            modal = w->isModal();
            // owned records whether the window has a parent widget. The test expects it to have
            // none, yet to be modal and frameless.
            owned = w->parentWidget() != nullptr;
            frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
            w->cmdQuitter->click();
        });
        // seen can only be true after this call if the window ran modally inside it.
        entry->trigger();
        QVERIFY(seen);
        QCOMPARE(list, QStringList{"8"});
        QVERIFY(modal);
        QVERIFY(!owned);
        QVERIFY(frameless);
        QVERIFY(messagesOverIt);
        QCOMPARE(dialogParent(), &editor);
        // Once Quitter has closed the window, no modal widget may remain and no message was shown.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(dlg.shown.isEmpty());
    }
};

QTEST_MAIN(TestAutomatismWindow)
#include "tst_automatismwindow.moc"
