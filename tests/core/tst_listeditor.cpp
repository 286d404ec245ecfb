// The list editor on the reference lists and on the roster-folder list:
// loading, add, delete one, delete all, and the files it leaves behind.
#include "core/reflists.h"
#include "core/settings.h"
#include "core/ui/listeditor.h"
#include "core/ui/windowkit.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/fakeeditor.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "support/xsession.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace vopal;
using namespace vopal::test;

namespace {

// The run's list editor.
ListEditorWindow *listWindow(Sandbox &sb)
{
    // Each call with the same sandbox gives back the same window: loadersOpenTheirList compares
    // the pointer before the list opens and after it is hidden.
    return listEditorWindow(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
}

// Runs f on the modal window once it is shown, then leaves it by "Quitter".
void whileShown(std::function<void(ListEditorWindow *)> f)
{
    // A zero-delay single shot runs only once the event loop turns, which here is inside the modal
    // loop of the loader call that follows. So whileShown must be armed before that blocking call.
    // f is captured by value because the lambda outlives this function.
    QTimer::singleShot(0, [f] {
        // w is null when the active modal widget is not a list editor; then f is skipped and
        // nothing clicks "Quitter".
        auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
        if (w) {
            f(w);
            // Clicking "Quitter" hides the window, which ends its modal loop, so the loader call
            // that opened it returns.
            w->cmdQuitter->click();
        }
    });
}

// Copies the item texts in row order, so that sorting can be checked by comparing indexes.
QStringList items(const ListEditorWindow *w)
{
    QStringList out;
    for (int i = 0; i < w->lstItems->count(); ++i)
        out << w->lstItems->item(i)->text();
    return out;
}

// Makes an item current, as a click would; the tests rely on this to fill the entry field and
// enable "Supprimer".
void clickItem(ListEditorWindow *w, const QString &text)
{
    // MatchExactly compares the whole text, so "  LEADING" keeps its blanks and QString() finds
    // only the empty item.
    const QList<QListWidgetItem *> found = w->lstItems->findItems(text, Qt::MatchExactly);
    // QVERIFY in this void helper returns from the helper, and the failure is still recorded for
    // the calling test.
    QVERIFY(!found.isEmpty());
    w->lstItems->setCurrentItem(found.first());
}

// A station list with the cases that must survive every rewrite unchanged.
const QByteArray kStations = "GARE DU NORD\r\n  LEADING\r\nA,B\r\n\"QUOTED\"\r\nSAINT-\xC9TIENNE\r\n"
                             "\r\nCH\xC2TEAU\r\nA,B\r\n";

} // namespace

// Each slot builds its own Sandbox, so files, settings and the shared window never carry over from
// one test to the next.
class TestListEditor : public QObject {
    Q_OBJECT
private slots:

    // loader is an index into the loaders array of loadersOpenTheirList. Rows 5 and 6 both call
    // Liste_Engins and have the same caption; they differ only by the engine file chosen in the
    // settings.
    void loadersOpenTheirList_data()
    {
        QTest::addColumn<int>("loader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("agent seul") << 0 << kAgentSeul << "GESTION DES LISTES AGENT SEUL";
        QTest::newRow("categories") << 1 << kListeCateg << "GESTION DES LISTES CATEGORIES";
        QTest::newRow("gares") << 2 << kListeGares << "GESTION DES LISTES GARES";
        QTest::newRow("indices") << 3 << kInCompo << "GESTION DES LISTES INDICES DE COMPOSITION";
        QTest::newRow("taches") << 4 << kListeTaches << "GESTION DES LISTES TACHES";
        QTest::newRow("engins") << 5 << kListeEngins << "GESTION DES LISTES ENGINS";
        QTest::newRow("engins automotrices") << 6 << kListeEnginsAut << "GESTION DES LISTES ENGINS";
    }

    void loadersOpenTheirList()
    {
        QFETCH(int, loader);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        Sandbox sb;
        // Liste_Engins opens whichever file the settings name, so row 6 selects kListeEnginsAut
        // and every other row kListeEngins.
        sb.settings().enginListFile = loader == 6 ? kListeEnginsAut : kListeEngins;
        // Every loader reads the same eight lines, written under the row's own file name.
        sb.write(QStringLiteral("DataBul/") + file, kStations);
        // The window was last left in folder mode with text in its entry field.
        ListEditorWindow *w = listWindow(sb);
        // The folder list holds one existing folder, so loadFolderList succeeds and puts the
        // window in folder mode before the loader runs.
        sb.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {sb.base()});
        QVERIFY(w->loadFolderList());
        QCOMPARE(w->listFile(), kListeDossier);
        // Text left in the entry field shows whether the loader clears it; only rows 5 and 6 are
        // expected to keep "RESTE".
        w->txtItem->setText(QStringLiteral("RESTE"));

        // These are captured inside the modal callback, because once the loader returns the window
        // is already hidden.
        QString seenFile, seenCaption, seenEntry;
        QStringList seenItems;
        bool entryVisible = false, addVisible = false, labelsVisible = false;
        whileShown([&](ListEditorWindow *lw) {
            seenFile = lw->listFile();
            seenCaption = lw->windowTitle();
            seenEntry = lw->txtItem->text();
            seenItems = items(lw);
            entryVisible = lw->txtItem->isVisible();
            addVisible = lw->cmdAjouter->isVisible();
            labelsVisible = lw->Label1->isVisible() && lw->Label2->isVisible();
        });
        // Array of loader function pointers indexed by the loader column; indexes 5 and 6 both
        // point to Liste_Engins.
        void (*const loaders[])(SingleWindows &, Settings &, EditorViews &) = {
            Liste_Agentseul, Liste_Categories, Liste_Gares, Liste_IndCompo, Liste_Taches, Liste_Engins, Liste_Engins};
        // Blocks in the window's modal loop until the whileShown callback clicks "Quitter".
        loaders[loader](sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);

        QCOMPARE(seenFile, file);
        QCOMPARE(seenCaption, caption);
        QVERIFY(entryVisible && addVisible && labelsVisible);
        // Only the engine list keeps the entry field as it was left.
        QCOMPARE(seenEntry, loader >= 5 ? QStringLiteral("RESTE") : QString());
        // Every line is one item, whole, the empty one too; shown sorted.
        QCOMPARE(seenItems.size(), 8);
        // The loaded items keep leading blanks, quotes and accented letters exactly as in the
        // file.
        QVERIFY(seenItems.contains(QStringLiteral("  LEADING")));
        QVERIFY(seenItems.contains(QStringLiteral("\"QUOTED\"")));
        QVERIFY(seenItems.contains(QStringLiteral("SAINT-ÉTIENNE")));
        QVERIFY(seenItems.contains(QString()));
        // Duplicate lines are not merged: "A,B" appears twice among the eight items.
        QCOMPARE(seenItems.count(QStringLiteral("A,B")), 2);
        // Shown sorted: CHÂTEAU comes before GARE DU NORD, which comes before SAINT-ÉTIENNE,
        // whatever their order in the file.
        QVERIFY(seenItems.indexOf(QStringLiteral("CHÂTEAU")) < seenItems.indexOf(QStringLiteral("GARE DU NORD")));
        QVERIFY(seenItems.indexOf(QStringLiteral("GARE DU NORD")) < seenItems.indexOf(QStringLiteral("SAINT-ÉTIENNE")));
        // The window is hidden, not destroyed.
        QVERIFY(!listWindow(sb)->isVisible());
        QCOMPARE(listWindow(sb), w);
        // Opening and quitting must not rewrite the file, so its bytes still equal kStations.
        QCOMPARE(sb.read(QStringLiteral("DataBul/") + file), kStations);
    }

    void missingListStartsEmptyAndIsCreated()
    {
        Sandbox sb;
        // Preset to a non-empty value, so that a callback which never ran leaves "x" and fails the
        // isEmpty check.
        QStringList seen{QStringLiteral("x")};
        whileShown([&](ListEditorWindow *w) { seen = items(w); });
        Liste_Taches(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
        QVERIFY(seen.isEmpty());
        // Opening a missing list creates the file, empty.
        QVERIFY(QFile::exists(sb.path(QStringLiteral("DataBul/ListeTaches.txt"))));
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeTaches.txt")), QByteArray());
    }

    void firstLoadedButtonsAndTyping()
    {
        Sandbox sb;
        ListEditorWindow *w = listWindow(sb);
        // Just after loading, "Ajouter" and "Supprimer" are off while "Tout supprimer" is on.
        w->loadReferenceList(kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
        QVERIFY(!w->cmdAjouter->isEnabled());
        QVERIFY(!w->cmdSupprimer->isEnabled());
        QVERIFY(w->cmdToutSupprimer->isEnabled());
        // Typed text is uppercased, accented letters included: "gare é" becomes "GARE É".
        typeText(w->txtItem, QStringLiteral("gare é"));
        QCOMPARE(w->txtItem->text(), QStringLiteral("GARE É"));
        QVERIFY(w->cmdAjouter->isEnabled());
        w->txtItem->clear();
        // Emptying the field disables "Ajouter" again.
        QVERIFY(!w->cmdAjouter->isEnabled());
        // Enter with an empty entry field adds nothing.
        w->show();
        // The list file exists and is empty here, so after Return with no text it must still read
        // as empty bytes.
        QTest::keyClick(w->txtItem, Qt::Key_Return);
        QCOMPARE(w->lstItems->count(), 0);
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")), QByteArray());
        // Esc does not leave the window.
        QTest::keyClick(w, Qt::Key_Escape);
        // Escape must leave the window visible; only "Quitter" closes it.
        QVERIFY(w->isVisible());
        w->cmdQuitter->click();
        QVERIFY(!w->isVisible());
    }

    // Every opening of a reference list puts the caret in the entry field,
    // also after the window was left from a button that had taken the focus.
    void entryFieldHasTheFocusAtEveryOpening()
    {
        Sandbox sb;
        QWidget editor;   // stands for the editor, active between the openings
        editor.show();
        // Openings 1 and 2 go through Liste_Gares, and opening 3 through Liste_Engins, which keeps
        // the entry field as it was left.
        for (int opening = 1; opening <= 3; ++opening) {
            // The editor window is activated between openings, so the focus leaves the list window
            // each time.
            editor.activateWindow();
            VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&editor), &editor);
            // A QPointer becomes null if its widget is destroyed, so the comparison after the
            // loader never reads a dangling pointer.
            QPointer<QWidget> focused;
            QTimer::singleShot(0, [&] {
                auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
                QVERIFY(w);
                // The focus is read only once the window is reported active. Otherwise focused
                // stays null and the failure message says "none".
                if (QTest::qWaitForWindowActive(w))
                    focused = QApplication::focusWidget();
                // Left by a click on "Quitter", which takes the focus.
                QTest::mouseClick(w->cmdQuitter, Qt::LeftButton);
                // If the mouse click did not close the window, a direct click ends the modal loop
                // so the loader call still returns.
                if (w->isVisible())
                    w->cmdQuitter->click();
            });
            if (opening == 3)
                Liste_Engins(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
            else
                Liste_Gares(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
            // The failure message names the opening number and the object name of the widget that
            // held the focus.
            QVERIFY2(focused == listWindow(sb)->txtItem,
                     qPrintable(QStringLiteral("opening %1: %2")
                                    .arg(opening)
                                    .arg(focused ? focused->objectName() : QStringLiteral("none"))));
        }
    }

    // The entry field refuses, typed or pasted, a character that the list
    // file cannot hold (outside Windows-1252): the item added is the item
    // shown.
    void entryRefusesWhatTheFileCannotHold()
    {
        Sandbox sb;
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeTaches, QStringLiteral("GESTION DES LISTES TACHES"), true);
        w->show();
        // Of the four typed characters, only "ă" is dropped; the other three stay.
        typeText(w->txtItem, QStringLiteral("ăœ€µ"));
        QCOMPARE(w->txtItem->text(), QStringLiteral("Œ€µ"));
        QGuiApplication::clipboard()->setText(QStringLiteral("aă"));
        // Pasting "aă" leaves the field unchanged, even the "a": the whole paste is refused, not
        // filtered character by character.
        QTest::keyClick(w->txtItem, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtItem->text(), QStringLiteral("Œ€µ"));
        // Calls the slot directly rather than through the button.
        w->cmdAjouter_Click();
        // The file gets one byte per character, then CRLF, and the same text is the single item
        // shown.
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeTaches.txt")), QByteArray("\x8C\x80\xB5\r\n"));
        QCOMPARE(items(w), QStringList{QStringLiteral("Œ€µ")});
        w->cmdQuitter->click();
    }

    void addKeepsOtherEntriesByteForByte()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.write(QStringLiteral("DataBul/ListeGares.txt"), kStations);
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
        w->show();
        // Typed in lowercase with blanks around it, to check that the item is trimmed and
        // uppercased before it is stored.
        typeText(w->txtItem, QStringLiteral("  orléans  "));
        QTest::keyClick(w->txtItem, Qt::Key_Return);   // Enter presses "Ajouter"
        // The accented byte is a separate literal so that the following "A" is not read as part of
        // the hex escape. The new line is appended after kStations, which stays byte for byte.
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")), kStations + "ORL\xC9" "ANS\r\n");
        QVERIFY(items(w).contains(QStringLiteral("ORLÉANS")));
        // A successful add empties the entry field and shows no message.
        QCOMPARE(w->txtItem->text(), QString());
        QVERIFY(dlg.shown.isEmpty());

        // Again, with or without the blanks: refused, field emptied, nothing added.
        for (const QString &again : {QStringLiteral("Orléans"), QStringLiteral(" orléans ")}) {
            // Cleared on each pass, so that shown.size() counts only this attempt's message.
            dlg.clear();
            w->txtItem->setText(again);
            w->cmdAjouter->click();
            QCOMPARE(dlg.shown.size(), 1);
            QCOMPARE(dlg.shown[0].title, QString());   // the application title
            QCOMPARE(dlg.shown[0].text, QStringLiteral("Ce nom existe déjà dans la collection"));
            QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
            QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
            QCOMPARE(w->txtItem->text(), QString());
            QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")), kStations + "ORL\xC9" "ANS\r\n");
        }
        // The window was shown with show() rather than as a modal, so hiding it is all that is
        // needed.
        w->hide();
    }

    void addOfBlanksOnlyAddsNothing()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.write(QStringLiteral("DataBul/ListeTaches.txt"), "TRAIN\r\n");
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeTaches, QStringLiteral("GESTION DES LISTES TACHES"), true);
        // Blanks alone enable "Ajouter", but the click adds nothing, writes nothing and shows no
        // message.
        w->txtItem->setText(QStringLiteral("   "));
        QVERIFY(w->cmdAjouter->isEnabled());
        w->cmdAjouter->click();
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeTaches.txt")), QByteArray("TRAIN\r\n"));
        QCOMPARE(w->lstItems->count(), 1);
        QVERIFY(dlg.shown.isEmpty());
    }

    // Each row names an item and the expected file bytes after deleting it. "A,B" removes both
    // copies, and a name not in the list leaves the file as it was.
    void deleteOneKeepsOtherEntriesByteForByte_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("comma, both copies") << "A,B"
            << QByteArray("GARE DU NORD\r\n  LEADING\r\n\"QUOTED\"\r\nSAINT-\xC9TIENNE\r\n\r\nCH\xC2TEAU\r\n");
        QTest::newRow("leading blanks") << "  LEADING"
            << QByteArray("GARE DU NORD\r\nA,B\r\n\"QUOTED\"\r\nSAINT-\xC9TIENNE\r\n\r\nCH\xC2TEAU\r\nA,B\r\n");
        QTest::newRow("quotes") << "\"QUOTED\""
            << QByteArray("GARE DU NORD\r\n  LEADING\r\nA,B\r\nSAINT-\xC9TIENNE\r\n\r\nCH\xC2TEAU\r\nA,B\r\n");
        QTest::newRow("accent") << "SAINT-ÉTIENNE"
            << QByteArray("GARE DU NORD\r\n  LEADING\r\nA,B\r\n\"QUOTED\"\r\n\r\nCH\xC2TEAU\r\nA,B\r\n");
        QTest::newRow("no such line") << "LYON" << kStations;
    }

    // Uses a roster editor and a saved roster to check that deleting from a reference list leaves
    // them alone.
    void deleteOneKeepsOtherEntriesByteForByte()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, after);
        Sandbox sb;
        ScriptedDialogs dlg;
        // The fake editor is registered in sb.ctx.editors; rosterValue and rosterListClears record
        // what the list editor does to it.
        FakeRectoView editor(sb.ctx.editors);
        editor.rosterValue = QStringLiteral("/rosters/one/");
        // Memory holds the same roster as the editor, so the end checks can see whether either is
        // touched.
        sb.settings().hdGenerique = editor.rosterValue;
        sb.write(QStringLiteral("DataBul/ListeGares.txt"), kStations);
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
        // An item absent from the list cannot be clicked. The entry field is filled by hand and
        // "Supprimer" is forced on instead.
        if (w->lstItems->findItems(item, Qt::MatchExactly).isEmpty()) {
            w->txtItem->setText(item);   // typed over
            w->cmdSupprimer->setEnabled(true);
        } else {
            clickItem(w, item);
        }
        QCOMPARE(w->txtItem->text(), item);
        QVERIFY(w->cmdSupprimer->isEnabled());
        w->cmdSupprimer->click();

        // Only the chosen lines leave the file; the rest keep their bytes and order.
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")), after);
        QVERIFY(!items(w).contains(item));
        // Reloaded from the file; in reference mode the empty line is not shown.
        QVERIFY(!items(w).contains(QString()));
        QCOMPARE(w->txtItem->text(), QString());
        // After a delete, "Supprimer" is off until another item is picked.
        QVERIFY(!w->cmdSupprimer->isEnabled());
        // A reference list has nothing to do with the roster in use.
        QCOMPARE(editor.rosterValue, QStringLiteral("/rosters/one/"));
        QCOMPARE(editor.rosterListClears, 0);
        QCOMPARE(sb.settings().hdGenerique, QStringLiteral("/rosters/one/"));
        QVERIFY(dlg.shown.isEmpty());
    }

    // The empty item can be picked and deleted like any other.
    void deletingTheEmptyItem()
    {
        Sandbox sb;
        sb.write(QStringLiteral("DataBul/ListeGares.txt"), kStations);
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
        clickItem(w, QString());
        QVERIFY(w->cmdSupprimer->isEnabled());
        w->cmdSupprimer->click();
        // Only the blank line between SAINT-ÉTIENNE and CHÂTEAU goes; both "A,B" lines stay.
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")),
                 QByteArray("GARE DU NORD\r\n  LEADING\r\nA,B\r\n\"QUOTED\"\r\nSAINT-\xC9TIENNE\r\nCH\xC2TEAU\r\nA,B\r\n"));
    }

    void failedWritesLeaveTheFile()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.write(QStringLiteral("DataBul/ListeGares.txt"), kStations);
        ListEditorWindow *w = listWindow(sb);
        w->loadReferenceList(kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
        // The seam returns true for every path, so every write of this test fails until it is
        // reset.
        sb.seams.writeFailure = [](const QString &) { return true; };

        // Add: the driver is told, and the list does not pretend.
        w->txtItem->setText(QStringLiteral("LYON"));
        // A failed add shows one exclamation message naming the file, lists nothing new and keeps
        // the typed text so it can be tried again.
        w->cmdAjouter->click();
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(dlg.shown[0].text.startsWith(QStringLiteral("Le fichier ListeGares.txt n'a pas pu être modifié.")));
        QVERIFY(!items(w).contains(QStringLiteral("LYON")));
        QCOMPARE(w->txtItem->text(), QStringLiteral("LYON"));

        // Delete one: ends without a message, the item stays listed.
        dlg.clear();
        clickItem(w, QStringLiteral("GARE DU NORD"));
        // A failed delete shows no message and keeps the item listed, but still empties the field
        // and disables "Supprimer".
        w->cmdSupprimer->click();
        QVERIFY(dlg.shown.isEmpty());
        QVERIFY(items(w).contains(QStringLiteral("GARE DU NORD")));
        QCOMPARE(w->txtItem->text(), QString());
        QVERIFY(!w->cmdSupprimer->isEnabled());
        // A fresh click on the item, still selected, offers the deletion again.
        w->show();
        // The item is known to be listed from the check just above, so first() has an element.
        QListWidgetItem *gare = w->lstItems->findItems(QStringLiteral("GARE DU NORD"), Qt::MatchExactly).first();
        w->lstItems->scrollToItem(gare);
        // The item is still current, so no change of current item can refill the field; only a
        // real click on its rectangle is tested here.
        QTest::mouseClick(w->lstItems->viewport(), Qt::LeftButton, {},
                          w->lstItems->visualItemRect(gare).center());
        QVERIFY(w->cmdSupprimer->isEnabled());
        QCOMPARE(w->txtItem->text(), QStringLiteral("GARE DU NORD"));
        w->hide();

        // Delete all: told, list kept.
        dlg.answerMessage(MsgResult::Yes);
        w->cmdToutSupprimer->click();
        // Two messages since the last clear: the confirmation, then the failure notice.
        QCOMPARE(dlg.shown.size(), 2);
        // All eight items stay listed after the failed delete-all.
        QCOMPARE(w->lstItems->count(), 8);

        // The seam is reset before the final read. After three failed operations, the file still
        // equals kStations.
        sb.seams.writeFailure = nullptr;
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeGares.txt")), kStations);
    }

    void folderModeEmptyListIsAnnounced()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.write(QStringLiteral("DataBul/ListeDossier.txt"), QByteArray());
        bool shown = false;
        // shown becomes true only if a modal window is active when the timer fires; the click
        // would then close it.
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget()) {
                shown = true;
                listWindow(sb)->cmdQuitter->click();
            }
        });
        // With an empty folder list, the opener only warns and never shows the list window
        // modally.
        openRosterFolderRemoval(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
        // Lets the queued timer run after the opener has returned, so it finds no modal window and
        // shown stays false.
        QTest::qWait(0);
        QVERIFY(!shown);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("ATTENTION LA LISTE DES DOSSIERS DE L'EDITEUR EST VIDE"));
        QCOMPARE(dlg.shown[0].text,
                 QStringLiteral("La liste des dossiers de l'éditeur est vide . Vous devez ajouter un dossier"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        // Even though the window is not shown, it is switched to the folder list file.
        QCOMPARE(listWindow(sb)->listFile(), kListeDossier);
    }

    void folderModeDelete_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::newRow("the roster in use") << true;
        QTest::newRow("another roster") << false;
    }

    void folderModeDelete()
    {
        QFETCH(bool, inUse);
        Sandbox sb;
        ScriptedDialogs dlg;
        FakeRectoView editor(sb.ctx.editors);
        // The second folder has a comma in its name, so the delete must not split paths on commas.
        QDir().mkpath(sb.path(QStringLiteral("r1")));
        QDir().mkpath(sb.path(QStringLiteral("r,2")));
        const QString r1 = withTrailingSep(sb.path(QStringLiteral("r1")));
        const QString r2 = withTrailingSep(sb.path(QStringLiteral("r,2")));
        // The file holds an empty line between the two folders, to check which lines a folder
        // delete keeps.
        sb.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {r1, QString(), r2});
        // Config.ini, memory and the editor all start with r1 as the roster in use.
        QVERIFY(sb.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), r1));
        sb.settings().hdGenerique = r1;
        editor.rosterValue = r1;

        QString caption;
        QStringList shownItems;
        bool entryHidden = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            caption = w->windowTitle();
            shownItems = items(w);
            // In folder mode the entry field, "Ajouter" and both labels are hidden, while
            // "Supprimer" stays visible.
            entryHidden = !w->txtItem->isVisible() && !w->cmdAjouter->isVisible() && !w->Label1->isVisible()
                          && !w->Label2->isVisible() && w->cmdSupprimer->isVisible();
            // Deletes the roster in use or the other one, depending on the row.
            clickItem(w, inUse ? r1 : r2);
            w->cmdSupprimer->click();
            w->cmdQuitter->click();
        });
        openRosterFolderRemoval(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);

        // The caption ends with a blank, which the comparison requires.
        QCOMPARE(caption, QStringLiteral("ENLEVER UN DOSSIER SUR LA LISTE DOSSIER "));
        QVERIFY(entryHidden);
        // The opener shows the non-empty lines only.
        QCOMPARE(shownItems.size(), 2);
        // Only the deleted folder's line leaves the file; the empty line stays in place.
        QCOMPARE(sb.readLines(QStringLiteral("DataBul/ListeDossier.txt")),
                 inUse ? QStringList({QString(), r2}) : QStringList({r1, QString()}));
        // The editor's roster list is cleared once in both rows.
        QCOMPARE(editor.rosterListClears, 1);
        // Deleting the roster in use empties it in the editor, in memory and in Config.ini;
        // deleting another roster leaves all three on r1.
        if (inUse) {
            QCOMPARE(editor.rosterValue, QString());
            QCOMPARE(sb.settings().hdGenerique, QString());
            QCOMPARE(
                sb.settings().configText(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique")), QString());
        } else {
            QCOMPARE(editor.rosterValue, r1);
            QCOMPARE(sb.settings().hdGenerique, r1);
            QCOMPARE(sb.settings().configText(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique")), r1);
        }
        // In folder mode every remaining line is shown again, the empty one too.
        QCOMPARE(items(listWindow(sb)).size(), 2);
        // The empty line is among the two items shown after the reload.
        QVERIFY(items(listWindow(sb)).contains(QString()));
    }

    // failing is the suffix of the one path whose write fails, or empty to fail every write. %1 in
    // message is replaced by the folder r1.
    void folderModeDeleteThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("failing");   // the file whose write fails
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listed");       // the folder stays on the list
        QTest::newRow("read-only data folder")
            << "" << "Le fichier ListeDossier.txt n'a pas pu être modifié.\r\nNo space left on device" << true;
        QTest::newRow("Config.ini only")
            << "Config.ini"
            << "Le dossier %1 a été enlevé de la liste roulement, mais le fichier Config.ini n'a pas pu être "
               "modifié.\r\nRaison : No space left on device\r\nIl reste le dossier générique."
            << false;
    }
    void folderModeDeleteThatCannotBeWritten()
    {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        QFETCH(bool, listed);
        Sandbox sb;
        ScriptedDialogs dlg;
        FakeRectoView editor(sb.ctx.editors);
        QDir().mkpath(sb.path(QStringLiteral("r1")));
        const QString r1 = withTrailingSep(sb.path(QStringLiteral("r1")));
        sb.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {r1});
        QVERIFY(sb.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), r1));
        sb.settings().hdGenerique = r1;
        editor.rosterValue = r1;
        // Bytes taken before the opener runs, to prove later that a failed write left them
        // unchanged.
        const QByteArray list = sb.read(QStringLiteral("DataBul/ListeDossier.txt"));
        const QByteArray config = fileBytes(sb.settings().configIni());
        // An empty failing matches every path; otherwise only a path ending with failing fails.
        sb.seams.writeFailure = [failing](const QString &path) {
            return failing.isEmpty() || path.endsWith(failing);
        };

        QStringList shownAfter;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            clickItem(w, r1);
            w->cmdSupprimer->click();
            // Captured after the delete and before "Quitter", which hides the window.
            shownAfter = items(w);
            w->cmdQuitter->click();
        });
        openRosterFolderRemoval(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
        // Reset once the opener has returned, so the reads below see the real file contents.
        sb.seams.writeFailure = nullptr;

        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[0].text, message.arg(r1));
        // If the list write fails, r1 stays listed and the file is unchanged. If only Config.ini
        // fails, r1 leaves the list and the file, but the roster in use is kept everywhere.
        QCOMPARE(shownAfter, listed ? QStringList{r1} : QStringList{});
        if (listed)
            QCOMPARE(sb.read(QStringLiteral("DataBul/ListeDossier.txt")), list);
        else
            QCOMPARE(sb.readLines(QStringLiteral("DataBul/ListeDossier.txt")), QStringList());
        // Config.ini still names the roster in use, and so do memory and the screen.
        QCOMPARE(fileBytes(sb.settings().configIni()), config);
        // Memory and the editor still name r1 even when the list file lost it.
        QCOMPARE(sb.settings().hdGenerique, r1);
        QCOMPARE(editor.rosterValue, r1);
    }

    // Covers both list kinds, each with the confirmation answered No and Yes.
    void deleteAll_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::addColumn<bool>("yes");
        QTest::newRow("reference list, no") << false << false;
        QTest::newRow("reference list, yes") << false << true;
        QTest::newRow("folder list, no") << true << false;
        QTest::newRow("folder list, yes") << true << true;
    }

    void deleteAll()
    {
        QFETCH(bool, folders);
        QFETCH(bool, yes);
        Sandbox sb;
        ScriptedDialogs dlg;
        FakeRectoView editor(sb.ctx.editors);
        QDir().mkpath(sb.path(QStringLiteral("r1")));
        const QString r1 = withTrailingSep(sb.path(QStringLiteral("r1")));
        sb.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {r1});
        sb.write(QStringLiteral("DataBul/ListeCateg.txt"), kStations);
        QVERIFY(sb.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), r1));
        sb.settings().hdGenerique = r1;
        editor.rosterValue = r1;
        const QString file = folders ? QStringLiteral("DataBul/ListeDossier.txt") : QStringLiteral("DataBul/ListeCateg.txt");
        const QByteArray before = sb.read(file);

        ListEditorWindow *w = listWindow(sb);
        if (folders)
            QVERIFY(w->loadFolderList());
        else
            w->loadReferenceList(kListeCateg, QStringLiteral("GESTION DES LISTES CATEGORIES"), true);
        // The field and "Supprimer" are set by hand to check that "Tout supprimer" leaves them
        // untouched.
        w->txtItem->setText(QStringLiteral("GARDE"));
        w->cmdSupprimer->setEnabled(true);
        // Item count before, for the No case to compare against.
        const int count = w->lstItems->count();
        // The answer is preset, so the confirmation returns it without waiting for a click.
        dlg.answerMessage(yes ? MsgResult::Yes : MsgResult::No);
        w->cmdToutSupprimer->click();

        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("CONFIRMATION DE LA SUPPRESSION"));
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Désirez-vous vraiment supprimer tous les élements ?"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Question);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::YesNo);
        // The confirmation defaults to No.
        QCOMPARE(dlg.shown[0].defaultButton, MsgResult::No);
        // The entry field and "Supprimer" stay as they were.
        QCOMPARE(w->txtItem->text(), QStringLiteral("GARDE"));
        QVERIFY(w->cmdSupprimer->isEnabled());

        // On No, the file, the list and the roster in the editor all stay as they were, so the
        // test ends here.
        if (!yes) {
            QCOMPARE(sb.read(file), before);
            QCOMPARE(w->lstItems->count(), count);
            QCOMPARE(editor.rosterValue, r1);
            return;
        }
        // On Yes, the file is emptied but not removed.
        QCOMPARE(sb.read(file), QByteArray());
        QVERIFY(QFile::exists(sb.path(file)));
        QCOMPARE(w->lstItems->count(), 0);
        // Emptying the folder list resets the roster to defaultRoot() in the editor, in memory and
        // in Config.ini; emptying a reference list keeps r1.
        const QString expected = folders ? defaultRoot() : r1;
        QCOMPARE(editor.rosterValue, expected);
        QCOMPARE(sb.settings().hdGenerique, expected);
        QCOMPARE(sb.settings().configText(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique")), expected);
        // Deleting all of a reference list leaves the folder list untouched.
        if (!folders)
            QCOMPARE(sb.readLines(QStringLiteral("DataBul/ListeDossier.txt")), QStringList{r1});
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListEditor)
#include "tst_listeditor.moc"
