// Saving a day as a generic or archive day, opening it again, and the menu
// commands around them.
#include "core/daycommands.h"
#include "core/dayfile.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "editor/calendarwindow.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/surface.h"
#include "layouts/editorlayout.h"
#include "platform/paths.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "tuning/modaldriver.h"

#include <QDateEdit>
#include <QInputDialog>
#include <QLineEdit>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

const QString kSuccess = QStringLiteral("SAUVEGARDE REUSSIE");
const QString kFailed = QStringLiteral("ECHEC DE LA SAUVEGARDE !!");
const QString kBadName = QStringLiteral("NOM DE FICHIER INCORRECT !!");

// A sandbox with a roster folder and an archive folder, both known, and the
// editor window over its day.
struct Setup {
    // Members are built in declaration order. The sandbox comes first, then the scripted dialogs
    // that capture every message, then the editor window, and only then the references into the
    // sandbox.
    Sandbox box;
    ScriptedDialogs dialogs;
    EditorWindow editor{box.ctx, standardLayout()};
    DayModel &day = box.day();
    Settings &settings = box.settings();
    DayFiles &dayFiles = box.files();
    // Both folder strings end with the separator, because the expected messages and paths are
    // built by plain concatenation.
    QString roster;    // with its separator
    QString archive;

    // The day has roster 105, day 12, PARIS in box 9 and the date 12 May 2004. So a generic save
    // is named "12.txt" and an archive save "12 12 05 2004 .txt", in folders that already exist.
    Setup()
    {
        box.configured();
        QDir(box.base()).mkpath("R12");
        QDir(box.base()).mkpath("Archives");
        roster = withTrailingSep(box.path("R12"));
        archive = withTrailingSep(box.path("Archives"));
        settings.hdGenerique = roster;
        settings.hdArchive = archive;
        // The folders also go into Config.ini. folderSetting reads them from there (see
        // folderSettingRule), so setting them only in memory would not be enough for every
        // command.
        QVERIFY(box.settings().configWrite("CheminDossiers", "Hdgenerique", roster));
        QVERIFY(box.settings().configWrite("CheminDossiers", "HdArchive", archive));
        day.setBox(7, "105");
        day.setBox(8, "12");
        day.setBox(9, "PARIS");
        day.setDate(QDate(2004, 5, 12));
    }

    bool saveGeneric() { return Sauve_Jourgene(day, settings, dayFiles); }
    bool saveArchive() { return Sauve_Archive(day, settings, dayFiles); }
    OpenOutcome openGeneric() { return Ouvre_Gene(day, settings, dayFiles); }
    OpenOutcome openArchive() { return Ouvre_Archive(day, settings, dayFiles); }

    // Where the editor's click handling runs when a command runs it again.
    void setClickPointOn(int box)
    {
        // Stores the centre of the box in the layout as the last click point. A command that runs
        // the click handling again then makes that box current.
        const QPointF p = EditorProbe(editor).layout().centreOf(box);
        EditorProbe(editor).setClickPoint(p.x(), p.y());
    }
    // True only while the editor shows its own wait cursor. The menu tests use it to check that a
    // command leaves the cursor as it found it.
    bool busy() const { return editor.testAttribute(Qt::WA_SetCursor) && editor.cursor().shape() == Qt::WaitCursor; }

    // Every file under the base folder, relative, DataBul left out.
    QStringList files() const
    {
        // Hidden files are listed as well, and each path is made relative to the base. DataBul is
        // left out because the settings and lists live there, and the list is sorted so
        // comparisons do not depend on directory order.
        QStringList out;
        QDirIterator it(box.base(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(box.base()).relativeFilePath(it.next());
            if (!rel.startsWith("DataBul"))
                out << rel;
        }
        out.sort();
        return out;
    }
};

// Writes a day file of day `day` dated `date` at `path`, from the day in
// memory with those changes, leaving the day in memory as it was.
void writeDay(const DayModel &current, const QString &path, const QString &day, const QDate &date,
              const QString &box56 = QString())
{
    // A separate model is written, so the day in memory keeps PARIS in box 9. After an open,
    // "FROMFILE" in box 9 shows the boxes came from the file.
    DayModel written;
    BoxValues boxes = current.boxes();
    boxes[7] = "105";
    boxes[8] = day;
    boxes[9] = "FROMFILE";
    boxes[56] = box56;
    written.setBoxes(boxes);
    written.setVerso(current.verso());
    written.setDate(date);
    // A QVERIFY failing here returns only from this helper. The failure is still recorded, and the
    // calling test sees it at its end.
    QVERIFY(SauveFichier(written, path).ok);
}

// Counts the calendar windows shown while it lives, and closes each one.
struct CalendarCloser {
    int shown = 0;
    QTimer timer;
    CalendarCloser()
    {
        // Polls every 10 ms. Any calendar window found as the active modal widget is counted and
        // rejected, so the command waiting on it can carry on.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *w = qobject_cast<CalendarWindow *>(QApplication::activeModalWidget())) {
                ++shown;
                w->reject();
            }
        });
        timer.start(10);
    }
};

// The message texts use CR LF between lines, so expected texts are built the same way.
QString crlf(const QStringList &parts)
{
    return parts.join(QStringLiteral("\r\n"));
}

// The program's real input box, the other dialogs scripted: installed while
// it lives, in place of the scripted dialogs of the setup.
class RealInputBox : public ScriptedDialogs {
public:
    // The real dialogs are installed and kept first, through realDialogs, while dialogs() still
    // returns Qt's. Only then does this object install itself, so every dialog call reaches it and
    // only inputBox goes on to Qt's box.
    RealInputBox() : m_real(realDialogs()) { setDialogs(this); }

    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &initial,
                                    InputStart start = InputStart::Selected) override
    {
        // The base records the question (title, prompt, initial text, start mode) so the test can
        // inspect it. Any scripted answer it returns is dropped in favour of the real box's
        // answer.
        ScriptedDialogs::inputBox(title, prompt, initial, start);
        return m_real.inputBox(title, prompt, initial, start);
    }

private:
    static Dialogs &realDialogs()
    {
        installQtDialogs();
        return dialogs();
    }
    Dialogs &m_real;
};

// The lines of a day file after its date line.
QStringList linesAfterDate(const QString &path)
{
    // The bytes are read as Latin-1 and split on CR LF, and the first line is dropped. A generic
    // day takes today's date when opened, so only the lines after the date can be compared across
    // a save.
    QStringList lines = QString::fromLatin1(fileBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

} // namespace

class TestDayCommands : public QObject {
    Q_OBJECT
private slots:
    void mentionFromName_data()
    {
        // The archive reading takes the text between the day number and the date. The generic
        // reading takes everything between the day number and ".txt": for "12 2bis 12 05 2004
        // .txt" it gives "2bis 12 05 2004". Neither shortens "abcdefg"; the five-letter cut
        // happens when a day is opened.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("generic");
        QTest::newRow("archive with mention") << "12 2bis 12 05 2004 .txt" << "12" << "2bis" << "2bis 12 05 2004";
        QTest::newRow("archive without mention") << "12 12 05 2004 .txt" << "12" << "" << "";
        QTest::newRow("generic with mention") << "12 2bis.txt" << "12" << "" << "2bis";
        QTest::newRow("generic without mention") << "12.txt" << "12" << "" << "";
        QTest::newRow("long mention") << "12 abcdefg 12 05 2004 .txt" << "12" << "abcdefg" << "abcdefg 12 05 2004";
        QTest::newRow("name shorter than the day number") << "1.txt" << "123456789" << "" << "";
        QTest::newRow("empty name") << "" << "12" << "" << "";
        QTest::newRow("no extension") << "12" << "12" << "" << "";
    }

    void mentionFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, day);
        QFETCH(QString, archive);
        QFETCH(QString, generic);
        QCOMPARE(archiveMentionFromName(name, day), archive);
        QCOMPARE(genericMentionFromName(name, day), generic);
    }

    // An empty value or a lone separator falls back to defaultRoot. Any other folder comes back
    // with exactly one trailing separator, so "A" and "A" followed by two separators both become
    // "A" plus one separator.
    void folderSettingRule()
    {
        Sandbox box;
        QVERIFY(box.settings().configWrite("CheminDossiers", "HdArchive", ""));
        QCOMPARE(folderSetting(box.settings(), Setting::ArchiveFolder), defaultRoot());
        QVERIFY(box.settings().configWrite("CheminDossiers", "HdArchive", sep()));
        QCOMPARE(folderSetting(box.settings(), Setting::ArchiveFolder), defaultRoot());
        QVERIFY(box.settings().configWrite("CheminDossiers", "HdArchive", box.path("A")));
        QCOMPARE(folderSetting(box.settings(), Setting::ArchiveFolder), box.path("A") + sep());
        QVERIFY(box.settings().configWrite("CheminDossiers", "HdArchive", box.path("A") + sep() + sep()));
        QCOMPARE(folderSetting(box.settings(), Setting::ArchiveFolder), box.path("A") + sep());
    }

    // ------------------------------------------------------------ saving

    void saveRefusals_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("roster");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        const QString noDay = "ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!";
        const QString noRoster = "ATTENTION IL MANQUE LE NUMERO DE ROULEMENT!!";
        // In this row the roster folder is cleared. For the archive rows with no folder, the
        // folder is instead set to "Gone", which was never created.
        QTest::newRow("generic: no folder") << false << false << "105" << "12"
            << "CHEMIN DU DOSSIER GENERIQUE INCONNU !!"
            << crlf({"JE NE CONNAIS PAS LE CHEMIN DU DOSSIER GENERIQUE.", "", "VEUILLEZ CHOISIR UN DOSSIER GENERIQUE:", "",
                     "SOIT PAR LE GESTIONNAIRE DE DOSSIER ET CLIQUER",
                     "SUR LE BOUTON \"Choisir ce dossier comme dossier Générique\"", "",
                     "SOIT SUR LE BOUTON LISTE \" DOSSIER ROULEMENT\"",
                     "SI LA LISTE DES DOSSIER ROULEMENT N'EST PAS VIDE."});
        // With neither number set, the missing day number is reported, so the day is checked
        // before the roster.
        QTest::newRow("generic: no day, no roster") << false << true << "" << "" << noDay
            << crlf({"SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."});
        QTest::newRow("generic: no roster") << false << true << "" << "12" << noRoster
            << crlf({"SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."});
        QTest::newRow("archive: folder gone") << true << false << "105" << "12"
            << "CHEMIN DU DOSSIER ARCHIVE INCONNU !!"
            << crlf({"JE NE CONNAIS PAS LE CHEMIN DU DOSSIER ARCHIVE.", "", "VEUILLEZ CHOISIR UN DOSSIER ARCHIVE DANS LE",
                     "GESTIONNAIRE DE DOSSIER ET CLIQUER SUR LE BOUTON", "\"Choisir ce dossier comme dossier Archive\""});
        QTest::newRow("archive: no day, no roster") << true << true << "" << "" << noDay
            << crlf({"SAUVEGARDE DE LA JOURNEE ARCHIVE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."});
        QTest::newRow("archive: no roster") << true << true << "" << "12" << noRoster
            << crlf({"SAUVEGARDE DE LA JOURNEE ARCHIVE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."});
    }

    void saveRefusals()
    {
        QFETCH(bool, archive);
        QFETCH(bool, folder);
        QFETCH(QString, roster);
        QFETCH(QString, day);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Setup s;
        if (!folder) {
            // No roster folder at all; an archive folder chosen once and gone
            // since (none chosen is the home folder).
            s.settings.hdGenerique.clear();
            s.settings.hdArchive = withTrailingSep(s.box.path("Gone"));
            QVERIFY(s.box.settings().configWrite("CheminDossiers", "HdArchive", s.settings.hdArchive));
        }
        s.day.setBox(7, roster);
        s.day.setBox(8, day);
        // Every refusal returns false, shows exactly one exclamation message with OK only, and
        // writes no file.
        QVERIFY(!(archive ? s.saveArchive() : s.saveGeneric()));
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(s.dialogs.shown[0].title, title);
        QCOMPARE(s.dialogs.shown[0].text, text);
        QCOMPARE(s.dialogs.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(s.dialogs.shown[0].buttons, MsgButtons::Ok);
        QCOMPARE(s.files(), QStringList());
    }

    void genericSaveThenSaveAgain()
    {
        Setup s;
        // Through the menu: a stale km total shows whether the editor was redrawn.
        s.day.setBox(326, "stale");
        // The menu path redraws the surface before saving, which is why the stale km total in box
        // 326 is replaced by the computed one.
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.files(), QStringList{"R12/12.txt"});
        const Shown *m = s.dialogs.lastMessage();
        QCOMPARE(m->title, kSuccess);
        QCOMPARE(m->text, " FICHIER DE LA JOURNEE : 12   SAUVEGARDE DANS " + s.roster);
        QCOMPARE(m->icon, MsgIcon::Information);
        // A successful generic save makes the roster folder the folder shown for the day.
        QCOMPARE(s.dayFiles.folderText, s.roster);
        QCOMPARE(s.day.mention(), QString());
        QCOMPARE(s.day.box(326), dayKmTotal(s.day.boxes()));
        const QByteArray first = s.box.read("R12/12.txt");

        // Again: the driver is asked for a mention.
        s.day.setBox(9, "CHANGED");
        s.dialogs.clear();
        // Now that "12.txt" exists, the save asks for a mention first. The answer "12 2bis" writes
        // "12 2bis.txt" and leaves the first file's bytes as they were.
        s.dialogs.answerInput(QString("12 2bis"));
        QVERIFY(s.saveGeneric());
        QCOMPARE(s.dialogs.shown.size(), 2);
        const Shown &q = s.dialogs.shown[0];
        QCOMPARE(q.kind, Shown::Input);
        QCOMPARE(q.title, "ATTENTION !!! ");
        QCOMPARE(q.text, crlf({"Attention le fichier  12   ", "situé dans  " + s.roster + "  existe déja !!", "",
                               "S'il s'agit de sauvegarder cette journée comme un BS 2 veuillez ajouter une mention "
                               "(Ex : 2Bis) au nom du fichier à sauvegarder pour eviter d'écraser le fichier existant.",
                               "", "(Maximum 5 lettres espaces compris sinon la mention sera tronquée)"}));
        QCOMPARE(q.initial, "12 ");
        QCOMPARE(q.inputStart, InputStart::CaretAtEnd);
        QCOMPARE(s.dialogs.shown[1].text, " FICHIER DE LA JOURNEE : 12 2bis  SAUVEGARDE DANS " + s.roster);
        QCOMPARE(s.files(), (QStringList{"R12/12 2bis.txt", "R12/12.txt"}));
        QCOMPARE(s.box.read("R12/12.txt"), first);

        // Cancelled, or emptied: nothing saved, nothing said.
        s.dialogs.clear();
        // Two answers are queued, a cancel and an empty string. Each save refuses without any
        // message, and the first file is untouched.
        s.dialogs.answerInput(std::nullopt);
        s.dialogs.answerInput(QString());
        QVERIFY(!s.saveGeneric());
        QVERIFY(!s.saveGeneric());
        QCOMPARE(s.dialogs.messageTitles(), QStringList());
        QCOMPARE(s.box.read("R12/12.txt"), first);

        // The day number alone replaces the file.
        s.dialogs.answerInput(QString("12"));
        QVERIFY(s.saveGeneric());
        QVERIFY(s.box.read("R12/12.txt") != first);
        QVERIFY(s.box.read("R12/12.txt").contains("CHANGED"));

        // A long mention is cut to five; the label keeps its text.
        s.day.setMention("");
        // The mention "abcdefgh" is cut to "abcde" in the file name only. The day's own mention
        // stays empty and its label stays hidden.
        s.dialogs.answerInput(QString("12 abcdefgh"));
        QVERIFY(s.saveGeneric());
        QVERIFY(s.files().contains("R12/12 abcde.txt"));
        QCOMPARE(s.day.mention(), QString());
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->text(), QString());
        QVERIFY(EditorProbe(s.editor).mentionLabel()->isHidden());
    }

    void mentionAnswerReadingAsTheDayNumberSaves()
    {
        Setup s;
        s.day.setBox(8, "3");
        // The answer "3 bis" starts with the day number and a blank, so "bis" is taken as the
        // mention and "3 bis.txt" is written. The answer "3" then replaces "3.txt" with the day in
        // memory, which holds PARIS rather than FROMFILE.
        writeDay(s.day, s.roster + "3.txt", "3", QDate(2004, 1, 1));
        s.dialogs.answerInput(QString("3 bis"));
        QVERIFY(s.saveGeneric());
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kSuccess});
        QCOMPARE(s.files(), (QStringList{"R12/3 bis.txt", "R12/3.txt"}));
        s.dialogs.answerInput(QString("3"));
        QVERIFY(s.saveGeneric());
        QVERIFY(s.box.read("R12/3.txt").contains("PARIS"));
    }

    // The mention question answered in Qt's own input box, as the driver
    // types into it: the first file of the day is replaced by the day number
    // alone, never by a mention typed over or after the offered text.
    void mentionTypedIntoTheInputBox_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("selectAll");   // Ctrl+A before typing
        QTest::addColumn<bool>("end");         // End before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancel");      // Escape in place of Enter
        QTest::addColumn<QString>("written");  // the file written, "" when none

        // When "2bis" is typed over the selected text, the field holds only "2bis", yet the file
        // is "1050 2bis.txt": an answer without the day number is taken as the mention. "bis2abc"
        // is cut to "bis2a", and an answer of blanks only saves nothing.
        QTest::newRow("typed as the box opens") << "1050" << false << false << "2bis" << false << "1050 2bis.txt";
        QTest::newRow("typed over the whole text") << "1050" << true << false << "2bis" << false << "1050 2bis.txt";
        QTest::newRow("typed after the text") << "1050" << false << true << "2bis" << false << "1050 2bis.txt";
        QTest::newRow("shorter day typed over") << "101" << true << false << "2bis" << false << "101 2bis.txt";
        QTest::newRow("long mention typed over") << "1050" << true << false << "bis2abc" << false << "1050 bis2a.txt";
        QTest::newRow("day number alone") << "1050" << false << false << "" << false << "1050.txt";
        QTest::newRow("only blanks typed over") << "1050" << true << false << "   " << false << "";
        QTest::newRow("cancelled") << "1050" << false << false << "2bis" << true << "";
    }

    void mentionTypedIntoTheInputBox()
    {
        QFETCH(QString, day);
        QFETCH(bool, selectAll);
        QFETCH(bool, end);
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(QString, written);

        Setup s;
        s.day.setBox(8, day);
        s.day.setBox(58, "4711");
        // The first save writes the day with 4711 in box 58. Box 58 then becomes 5555, so any file
        // written afterwards can be told apart from the first one.
        QVERIFY(s.saveGeneric());
        const QString first = s.roster + day + ".txt";
        const QByteArray firstBytes = fileBytes(first);
        s.day.setBox(58, "5555");

        RealInputBox dialogs;
        QString shownText;
        QString selectedAtOpening = "not seen";
        int caretAtOpening = -1;
        // The callback gets the real QInputDialog once it is modal. It records the text, selection
        // and caret before typing, then applies the row's keys and closes with Enter or Escape.
        onModal<QInputDialog>([&](QInputDialog *box) {
            auto *edit = box->findChild<QLineEdit *>();
            QVERIFY(edit);
            shownText = edit->text();
            selectedAtOpening = edit->selectedText();
            caretAtOpening = edit->cursorPosition();
            if (selectAll)
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (end)
                QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        EditorProbe(s.editor).SaveJourge();
        // A QVERIFY inside the callback returns only from the lambda, so its failure is checked
        // here before the results are trusted.
        QVERIFY(!QTest::currentTestFailed());

        // The first file is always there. The row's file is added only when it differs from it,
        // since "1050.txt" as the answer replaces the first file rather than adding one.
        QStringList expected{"R12/" + day + ".txt"};
        if (!written.isEmpty() && written != day + ".txt")
            expected << "R12/" + written;
        expected.sort();
        QCOMPARE(s.files(), expected);
        if (written == day + ".txt") {
            QVERIFY(fileBytes(first) != firstBytes);
            QVERIFY(fileBytes(first).contains("5555"));
        } else {
            QCOMPARE(fileBytes(first), firstBytes);
        }
        if (written.isEmpty()) {
            QCOMPARE(dialogs.messageTitles(), QStringList());
        } else {
            QVERIFY(fileBytes(s.roster + written).contains("5555"));
            QCOMPARE(dialogs.messageTitles(), QStringList{kSuccess});
            // For "1050 2bis.txt" with day "1050": mid(4) gives " 2bis.txt", chopped(4) gives "
            // 2bis", and trimmed gives "2bis". That rebuilds the confirmation " FICHIER DE LA
            // JOURNEE : 1050 2bis  SAUVEGARDE DANS " followed by the roster folder.
            const QString mention = written.mid(day.size()).chopped(4).trimmed();
            QCOMPARE(dialogs.lastMessage()->text,
                     " FICHIER DE LA JOURNEE : " + day + " " + mention + "  SAUVEGARDE DANS " + s.roster);
        }
        // The field opened with the day number and a blank, the caret after them.
        QCOMPARE(shownText, day + " ");
        // With the caret after "1050 " and nothing selected, text typed as the box opens is
        // appended to the offered text instead of replacing it.
        QCOMPARE(selectedAtOpening, QString());
        QCOMPARE(caretAtOpening, int(shownText.size()));
    }

    void archiveDaySavedAsGenericAsksFirst()
    {
        Setup s;
        // Marking the day as an archive day triggers the extra question. The answer No saves
        // nothing and leaves the shown folder on the archive.
        s.dayFiles.folderText = s.archive;
        s.dayFiles.archiveDay = true;
        s.dialogs.answerMessage(MsgResult::No);
        QVERIFY(!s.saveGeneric());
        QCOMPARE(s.dialogs.shown.size(), 1);
        const Shown &q = s.dialogs.shown[0];
        QCOMPARE(q.title, "Sauvegarder un fichier archive comme un fichier générique ?");
        QCOMPARE(q.text, crlf({"Le fichier actuellement dans l'éditeur est un fichier archive. ",
                               "Désirez-vous réellement le sauvegarder comme fichier générique ? "}));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(s.files(), QStringList());
        QCOMPARE(s.dayFiles.folderText, s.archive);

        s.dialogs.answerMessage(MsgResult::Yes);
        // After Yes the day is saved as generic and the shown folder switches to the roster.
        QVERIFY(s.saveGeneric());
        QCOMPARE(s.files(), QStringList{"R12/12.txt"});
        QCOMPARE(s.dayFiles.folderText, s.roster);
    }

    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("mention");
        // Every unsafe name is tried for both save kinds. Note that a mention of six characters
        // already set on the day is refused here, while a typed answer is cut to five.
        for (bool archive : {false, true}) {
            const char *kind = archive ? "archive" : "generic";
            QTest::addRow("%s: day with a separator", kind) << archive << "1/2" << "";
            QTest::addRow("%s: day going up", kind) << archive << ".." << "";
            QTest::addRow("%s: day leaving the folder", kind) << archive << "../12" << "";
            QTest::addRow("%s: day with a colon", kind) << archive << "1:2" << "";
            QTest::addRow("%s: mention with a separator", kind) << archive << "12" << "a/b";
            QTest::addRow("%s: mention going up", kind) << archive << "12" << "..";
            QTest::addRow("%s: mention of 6 characters", kind) << archive << "12" << "abcdef";
        }
    }

    void unsafeNamesAreRefused()
    {
        QFETCH(bool, archive);
        QFETCH(QString, day);
        QFETCH(QString, mention);
        Setup s;
        s.day.setBox(8, day);
        s.day.setMention(mention);
        // Each refusal shows only the bad-name message, with an exclamation icon and a text naming
        // the kind of save. It writes nothing and leaves the shown folder empty.
        QVERIFY(!(archive ? s.saveArchive() : s.saveGeneric()));
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kBadName});
        QCOMPARE(s.dialogs.lastMessage()->icon, MsgIcon::Exclamation);
        QVERIFY(s.dialogs.lastMessage()->text.contains(archive ? "ARCHIVE" : "GENERIQUE"));
        QCOMPARE(s.files(), QStringList());
        QCOMPARE(s.dayFiles.folderText, QString());
    }

    void unsafeMentionAnswerIsRefused()
    {
        Setup s;
        writeDay(s.day, s.roster + "12.txt", "12", QDate(2004, 1, 1));
        const QByteArray before = s.box.read("R12/12.txt");
        // The answer's mention "../x" is refused like an unsafe day name, and the existing file
        // keeps its bytes.
        s.dialogs.answerInput(QString("12 ../x"));
        QVERIFY(!s.saveGeneric());
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kBadName});
        QCOMPARE(s.files(), QStringList{"R12/12.txt"});
        QCOMPARE(s.box.read("R12/12.txt"), before);
    }

    void failedSaveIsReported_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("how");
        for (bool archive : {false, true}) {
            const char *kind = archive ? "archive" : "generic";
            QTest::addRow("%s: full disk", kind) << archive << "full";
            QTest::addRow("%s: read-only folder", kind) << archive << "readonly";
            QTest::addRow("%s: folder refusing files", kind) << archive << "proc";
        }
        QTest::addRow("generic: folder gone") << false << "gone";
    }

    void failedSaveIsReported()
    {
        QFETCH(bool, archive);
        QFETCH(QString, how);
        Setup s;
        QString folder = archive ? s.archive : s.roster;
        if (how == "readonly") {
            // Folder permissions do not stop the superuser, so the read-only row would save and
            // cannot be tested under that account.
            if (::geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else if (how == "proc") {
            if (!QFileInfo(QStringLiteral("/proc")).isDir())
                QSKIP("no /proc on this system");
            // Files cannot be created in /proc, so pointing both folders at it makes the write
            // fail for a real reason.
            folder = QStringLiteral("/proc/");
        } else if (how == "gone") {
            folder = withTrailingSep(s.box.path("gone"));
        }
        s.settings.hdGenerique = folder;
        // The archive folder is written to Config.ini as well as to memory, because the archive
        // save reads it from there.
        QVERIFY(s.box.settings().configWrite("CheminDossiers", "HdArchive", folder));
        s.settings.hdArchive = folder;

        const QString name = archive ? "12 12 05 2004 .txt" : "12.txt";
        const QByteArray previous("previous day\r\n");
        // A previous file makes the save take its overwrite path, and the queued answer agrees to
        // overwrite. The seam then makes every write fail, as a full disk would.
        if (how == "full") {
            s.box.write(QDir(s.box.base()).relativeFilePath(folder + name), previous);
            if (archive)
                s.dialogs.answerMessage(MsgResult::Yes);
            else
                s.dialogs.answerInput(QString("12"));
            s.box.seams.writeFailure = [](const QString &) { return true; };
        }
        // Sentinel values that a failed save must leave as they are.
        s.dayFiles.folderText = "before";
        s.dayFiles.dayFilePath = "p";
        QVERIFY(!(archive ? s.saveArchive() : s.saveGeneric()));
        // The seam and the permissions are put back before the checks, so the sandbox can remove
        // the folder even if a QCOMPARE returns early.
        s.box.seams.writeFailure = nullptr;
        if (how == "readonly")
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const Shown *m = s.dialogs.lastMessage();
        QVERIFY(m);
        QCOMPARE(m->title, kFailed);
        QCOMPARE(m->icon, MsgIcon::Exclamation);
        // The message must name the full path and give a non-empty reason after "Raison : ".
        QVERIFY2(m->text.contains("Fichier : " + joinPath(folder, name) + "\r\nRaison : "), qPrintable(m->text));
        QVERIFY(!m->text.contains("Raison : \r\n"));
        QVERIFY(!s.dialogs.messageTitles().contains(kSuccess));
        QCOMPARE(s.dayFiles.folderText, "before");
        QCOMPARE(s.day.mention(), QString());
        if (how == "full") {
            // The earlier file keeps its bytes and remains the only file in the folder, so the
            // failed write left nothing beside it.
            QCOMPARE(fileBytes(folder + name), previous);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
        }
    }

    void archiveSave()
    {
        Setup s;
        s.dayFiles.folderText = s.roster;
        // Through the menu: the day is saved as the editor shows it, the
        // renderer's cuts made first (the station of line 1 in capitals).
        s.day.setBox(59, "lyon");
        EditorProbe(s.editor).SaveArchi();
        QCOMPARE(s.files(), QStringList{"Archives/12 12 05 2004 .txt"});
        QVERIFY(s.box.read("Archives/12 12 05 2004 .txt").contains("\r\nLYON\r\n"));
        const Shown *m = s.dialogs.lastMessage();
        QCOMPARE(m->title, kSuccess);
        QCOMPARE(m->text, " FICHIER DE LA JOURNEE : 12   DATEE DU  12 05 2004   SAUVEGARDE DANS " + s.archive);
        QCOMPARE(m->icon, MsgIcon::Information);
        QCOMPARE(s.dayFiles.folderText, s.archive);
        // After an archive save, the mention, the day file path and the date part kept for the day
        // are all empty.
        QVERIFY(s.day.mention().isEmpty() && s.dayFiles.dayFilePath.isEmpty()
                && s.dayFiles.archiveDatePart.isEmpty());
        const QByteArray first = s.box.read("Archives/12 12 05 2004 .txt");

        // Same day, same date: asked first, No preselected.
        s.day.setBox(9, "CHANGED");
        s.dialogs.clear();
        // No answer is queued after clear(), so the overwrite question gets no Yes. The save
        // returns false and the file keeps its bytes.
        QVERIFY(!s.saveArchive());
        QCOMPARE(s.dialogs.shown.size(), 1);
        const Shown &q = s.dialogs.shown[0];
        QCOMPARE(q.title, "ATTENTION !!");
        QCOMPARE(q.text, crlf({"Il existe déja un fichier nommé 12  sauvegardé le  12 05 2004 ", "dans " + s.archive,
                               "Désirez-vous vraiment réecrire ce fichier d'archive?"}));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.defaultButton, MsgResult::No);
        QCOMPARE(s.box.read("Archives/12 12 05 2004 .txt"), first);

        s.dialogs.answerMessage(MsgResult::Yes);
        QVERIFY(s.saveArchive());
        QVERIFY(s.box.read("Archives/12 12 05 2004 .txt").contains("CHANGED"));

        // Another date, and a mention.
        s.day.setDate(QDate(2004, 5, 13));
        // The mention " 2bis " goes into the name trimmed, as "12 2bis 13 05 2004 .txt", while the
        // day's mention keeps its blanks.
        s.day.setMention(" 2bis ");
        QVERIFY(s.saveArchive());
        QVERIFY(s.files().contains("Archives/12 2bis 13 05 2004 .txt"));
        QCOMPARE(s.day.mention(), " 2bis ");
    }

    void archiveFolderWithoutSeparatorStillHoldsTheFile()
    {
        Setup s;
        // A folder stored in Config.ini without its trailing separator is still used as the
        // archive folder.
        QVERIFY(s.box.settings().configWrite("CheminDossiers", "HdArchive", s.box.path("Archives")));
        QVERIFY(s.saveArchive());
        QCOMPARE(s.files(), QStringList{"Archives/12 12 05 2004 .txt"});
    }

    void archiveFolderGoneSinceChosen()
    {
        Setup s;
        QVERIFY(QDir(s.archive).removeRecursively());
        // A folder removed since it was chosen gives the unknown-folder message and clears
        // HdArchive in Config.ini to an empty value.
        QVERIFY(!s.saveArchive());
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"CHEMIN DU DOSSIER ARCHIVE INCONNU !!"});
        QCOMPARE(s.box.settings().configText("CheminDossiers", "HdArchive"), QString());
        QCOMPARE(s.files(), QStringList());
    }

    // A fresh install has chosen no folder: both saves put the day into the
    // home folder, as the start window's folders say, and leave "Config.ini"
    // without a folder.
    void freshInstallSavesInTheHomeFolder_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("confirmation");   // %1: the home folder
        QTest::newRow("archive") << true << "12 12 05 2004 .txt"
                                 << " FICHIER DE LA JOURNEE : 12   DATEE DU  12 05 2004   SAUVEGARDE DANS %1";
        QTest::newRow("generic") << false << "12.txt" << " FICHIER DE LA JOURNEE : 12   SAUVEGARDE DANS %1";
    }
    void freshInstallSavesInTheHomeFolder()
    {
        QFETCH(bool, archive);
        QFETCH(QString, name);
        QFETCH(QString, confirmation);
        Sandbox box;
        box.seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("Arial"), 10, false, false}};
        box.configured();
        ScriptedDialogs dialogs;
        // The home folder is one of the test's own, with a blank in its name.
        const QString home = box.path("home of driver");
        QVERIFY(QDir().mkpath(home));
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
        QCOMPARE(defaultRoot(), withTrailingSep(home));

        EditorWindow editor(box.ctx, standardLayout());
        EditorProbe(editor).start();
        // Config.ini is read after start(), so any change the save makes to it would show in the
        // comparison.
        const QByteArray config = fileBytes(box.settings().configIni());
        box.day().setBox(7, "105");
        box.day().setBox(8, "12");
        box.day().setDate(QDate(2004, 5, 12));
        if (archive)
            EditorProbe(editor).SaveArchi();
        else
            EditorProbe(editor).SaveJourge();

        QCOMPARE(QDir(home).entryList(QDir::Files), QStringList{name});
        QCOMPARE(dialogs.messageTitles(), QStringList{kSuccess});
        QCOMPARE(dialogs.lastMessage()->text, confirmation.arg(withTrailingSep(home)));
        QCOMPARE(fileBytes(box.settings().configIni()), config);
        QCOMPARE(box.settings().configText("CheminDossiers", "HdArchive"), QString());
        // The day reads back from there.
        DayModel read;
        bool failed = false;
        // The file is read back through the normal open function, which must both succeed and
        // report no failure.
        QVERIFY(OuvreFichier(read, box.settings(), joinPath(home, name), failed) && !failed);
        QCOMPARE(read.box(8), "12");
    }

    void saveMenusRunTheClickHandlingAfter()
    {
        Setup s;
        // The last click was on the train number of line 2; the field is on line 1.
        s.day.setBox(94, "777");
        // Box 94 holds "777". Each save menu runs the click handling at the stored point, so box
        // 94 becomes current and the field shows its text.
        s.setClickPointOn(94);
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 94);
        // The current box is moved back before the archive save, so the second check shows that
        // this menu runs the click handling again too.
        EditorProbe(s.editor).state().currentBox = 58;
        EditorProbe(s.editor).setText1(QString());
        EditorProbe(s.editor).SaveArchi();
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 94);
        // The click handling ran last: the field shows the box clicked.
        QVERIFY(EditorProbe(s.editor).text1Visible());
        QCOMPARE(EditorProbe(s.editor).text1(), "777");
        QCOMPARE(s.dialogs.messageTitles(), (QStringList{kSuccess, kSuccess}));
    }

    // ------------------------------------------------------------ opening

    void openArchive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dayInFile");
        QTest::addColumn<QString>("box56InFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box56");
        // The caption is the name's mention cut to five. When there is a caption, box 56 (the "2
        // BS" mark) comes out as "x"; without one it keeps what the file holds.
        QTest::newRow("mention 2bis") << "12 2bis 01 01 2000 .txt" << "12" << "" << "2bis" << "x";
        QTest::newRow("no mention") << "12 01 01 2000 .txt" << "12" << "" << "" << "";
        QTest::newRow("no mention, 2 BS in the file") << "12 01 01 2000 .txt" << "12" << "x" << "" << "x";
        QTest::newRow("mention of 7") << "12 abcdefg 01 01 2000 .txt" << "12" << "" << "abcde" << "x";
        QTest::newRow("name shorter than the day") << "1.txt" << "123456789" << "" << "" << "";
    }

    void openArchive()
    {
        QFETCH(QString, name);
        QFETCH(QString, dayInFile);
        QFETCH(QString, box56InFile);
        QFETCH(QString, caption);
        QFETCH(QString, box56);
        Setup s;
        QDir(s.box.base()).mkpath("Other");
        const QString other = withTrailingSep(s.box.path("Other"));
        // The file lies in "Other" rather than in the archive folder, so the test can see the
        // archive folder follow the opened file.
        writeDay(s.day, other + name, dayInFile, QDate(2004, 5, 12), box56InFile);
        // A verso, box 300 and an old mention that the opening must clear or replace.
        s.day.setVersoText(VersoField::J, 0, "previous verso");
        s.day.setBox(300, "spare");
        s.day.setMention("old");
        s.dialogs.answerFile(other + name);
        s.openArchive();

        const Shown &d = s.dialogs.shown[0];
        QCOMPARE(d.kind, Shown::OpenFile);
        QCOMPARE(d.title, "SELECTION ET OUVERTURE D'UNE JOURNEE ARCHIVE");
        // The open dialog starts in the archive folder and filters on "*.txt".
        QCOMPARE(d.initial, s.archive);
        QCOMPARE(d.filter, "*.txt");
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.day.box(9), "FROMFILE");
        QCOMPARE(s.day.box(300), QString());
        QCOMPARE(s.day.verso().txtJ, QString());
        QCOMPARE(s.day.date(), QDate(2004, 5, 12));   // from the first line, not the name
        QCOMPARE(s.day.mention(), caption);
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->text(), caption);
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->isHidden(), caption.isEmpty());
        QCOMPARE(s.day.box(56), box56);
        // The folder of the opened file becomes the archive folder in memory, the folder shown for
        // the day, and the value in Config.ini.
        QCOMPARE(s.settings.hdArchive, other);
        QCOMPARE(s.dayFiles.folderText, other);
        QCOMPARE(s.box.settings().configText("CheminDossiers", "HdArchive"), other);
    }

    // The date of a day file is never changed: opened through the editor and
    // saved again, it comes back as it was, whatever its century.
    void archiveDayKeepsItsDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");   // the picker's "dd/MM/yy"
        // The picker shows only two digits of the year, for example 2100 as "00", while the full
        // date is kept. The last two rows are the bounds the format holds, 1 January 1601 and 31
        // December 9999.
        QTest::newRow("1999") << QDate(1999, 5, 12) << "12/05/99";
        QTest::newRow("first day the format holds") << QDate(1601, 1, 1) << "01/01/01";
        QTest::newRow("2100") << QDate(2100, 2, 28) << "28/02/00";
        QTest::newRow("last day the format holds") << QDate(9999, 12, 31) << "31/12/99";
    }

    void archiveDayKeepsItsDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        Setup s;
        const QString name = "12" + archiveDatePart(date) + ".txt";
        writeDay(s.day, s.archive + name, "12", date);
        s.dialogs.answerFile(s.archive + name);
        EditorProbe(s.editor).ChargeAr();
        QCOMPARE(s.dialogs.messageTitles(), QStringList());
        QCOMPARE(s.day.date(), date);
        QCOMPARE(EditorProbe(s.editor).datePicker()->date(), date);
        QCOMPARE(EditorProbe(s.editor).datePicker()->displayFormat(), "dd/MM/yy");
        QCOMPARE(EditorProbe(s.editor).datePicker()->text(), shown);

        // The queued Yes answers the question about replacing the same day and date.
        s.dialogs.answerMessage(MsgResult::Yes);   // the same file is replaced
        EditorProbe(s.editor).SaveArchi();
        QCOMPARE(s.dialogs.lastMessage()->title, kSuccess);
        QCOMPARE(s.files(), QStringList{"Archives/" + name});
        // The first line of the rewritten file is dayDateLine of the original date, so the
        // two-digit display did not change it.
        QCOMPARE(s.box.readLines("Archives/" + name).first(), dayDateLine(date));
        QCOMPARE(s.day.date(), date);
    }

    // A date the date picker cannot hold is refused as the file of no day.
    void dayDateThePickerCannotHoldIsRefused()
    {
        Setup s;
        // 31 December 1600 is one day before the first date the picker holds. The file is refused
        // as no day file, and the date in memory and in the picker stays 12 May 2004.
        s.box.writeLines("Archives/old.txt", {" 31 12 1600", "105", "12"});
        s.dialogs.answerFile(s.archive + "old.txt");
        EditorProbe(s.editor).ChargeAr();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QVERIFY(s.dialogs.lastMessage()->text.startsWith(QStringLiteral("Ce fichier n'est pas un fichier de journée")));
        QCOMPARE(s.day.date(), QDate(2004, 5, 12));
        QCOMPARE(EditorProbe(s.editor).datePicker()->date(), QDate(2004, 5, 12));
    }

    void openArchiveCancelledOrUnreadable()
    {
        Setup s;
        // The archive folder is removed and no file answer is queued. The open is cancelled, the
        // dialog starts at defaultRoot, and Config.ini gets a lone separator, which folderSetting
        // reads as defaultRoot.
        QVERIFY(QDir(s.archive).removeRecursively());
        s.day.setVersoText(VersoField::J, 0, "verso");
        s.openArchive();   // cancelled
        QCOMPARE(s.dialogs.shown[0].initial, defaultRoot());
        QCOMPARE(s.box.settings().configText("CheminDossiers", "HdArchive"), sep());
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.day.box(9), "PARIS");
        QCOMPARE(s.day.verso().txtJ, "verso");

        s.box.writeLines("bad.txt", {"not a day"});
        s.dialogs.answerFile(s.box.path("bad.txt"));
        s.openArchive();
        // An unreadable file sets the load error, shows "Erreur !!" and leaves box 9 empty. The
        // shown folder is empty too, while Config.ini keeps the lone separator.
        QCOMPARE(s.dayFiles.loadError, true);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(s.day.box(9), QString());
        QCOMPARE(s.box.settings().configText("CheminDossiers", "HdArchive"), sep());
        QCOMPARE(s.dayFiles.folderText, QString());
    }

    void openGeneric_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box56");
        QTest::newRow("mention 2bis") << "12 2bis.txt" << "2bis" << "x";
        QTest::newRow("no mention") << "12.txt" << "" << "";
        // A name shaped like an archive day gives no caption when opened as a generic day.
        QTest::newRow("named like an archive day") << "12 12 05 2004 .txt" << "" << "";
        QTest::newRow("mention of 7") << "12 abcdefg.txt" << "abcde" << "x";
    }

    void openGeneric()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, box56);
        Setup s;
        writeDay(s.day, s.roster + name, "12", QDate(2004, 5, 12));
        s.dialogs.answerFile(s.roster + name);
        s.openGeneric();
        const Shown &d = s.dialogs.shown[0];
        QCOMPARE(d.title, "SELECTION ET OUVERTURE D'UNE JOURNEE GENERIQUE");
        QCOMPARE(d.initial, s.roster);
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.day.box(9), "FROMFILE");
        // A generic day opens with today's date, whatever date its file holds.
        QCOMPARE(s.day.date(), QDate::currentDate());
        QCOMPARE(s.day.mention(), caption);
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->text(), caption);
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->isHidden(), caption.isEmpty());
        QCOMPARE(s.day.box(56), box56);
    }

    void openGenericRecordsTheFolderOnce()
    {
        Setup s;
        writeDay(s.day, s.roster + "12.txt", "12", QDate(2004, 5, 12));
        const QString folder = s.roster.chopped(1);
        // The folder list starts with the archive folder only.
        writeList(s.box.data(), kListeDossier, {s.archive});
        s.day.setBox(0, "box0");

        s.dialogs.answerFile(s.roster + "12.txt");
        const OpenOutcome out = s.openGeneric();
        // The first opening appends the roster folder to the list, writes it to Config.ini with
        // its separator and returns it as the roster text. Box 0 is left alone, and the folder in
        // memory loses its trailing separator.
        QCOMPARE(readList(s.box.data(), kListeDossier), (QStringList {s.archive, s.roster}));
        QCOMPARE(s.box.settings().configText("CheminDossiers", "Hdgenerique"), s.roster);
        QCOMPARE(out.rosterText, std::optional<QString>(s.roster));
        QCOMPARE(s.day.box(0), "box0");
        QCOMPARE(s.settings.hdGenerique, folder);
        QCOMPARE(s.dayFiles.folderText, s.roster);

        s.dialogs.answerFile(s.roster + "12.txt");
        s.openGeneric();
        // The second opening adds no duplicate. Config.ini now holds the folder without the
        // separator, and box 0 shows it with the separator.
        QCOMPARE(readList(s.box.data(), kListeDossier), (QStringList {s.archive, s.roster}));
        QCOMPARE(s.box.settings().configText("CheminDossiers", "Hdgenerique"), folder);
        QCOMPARE(s.day.box(0), s.roster);
    }

    void openGenericCancelledOrUnreadable()
    {
        Setup s;
        writeList(s.box.data(), kListeDossier, {s.archive});
        s.day.setVersoText(VersoField::J, 0, "verso");
        // Unlike the archive case, a cancelled generic opening sets the load error. The day and
        // the list stay as they were.
        s.openGeneric();
        QCOMPARE(s.dayFiles.loadError, true);
        QCOMPARE(s.day.box(9), "PARIS");
        QCOMPARE(s.day.verso().txtJ, "verso");
        QCOMPARE(readList(s.box.data(), kListeDossier), QStringList {s.archive});

        s.dayFiles.loadError = false;
        // A file holding only a date and a roster number is refused. Box 7 shows what was read,
        // box 9 is empty, and the roster text is an empty string rather than no value.
        s.box.writeLines("R12/bad.txt", {" 01 01 2004", "105"});
        s.dialogs.answerFile(s.roster + "bad.txt");
        const OpenOutcome out = s.openGeneric();
        QCOMPARE(s.dayFiles.loadError, true);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(s.day.box(7), "105");
        QCOMPARE(s.day.box(9), QString());
        QCOMPARE(readList(s.box.data(), kListeDossier), QStringList {s.archive});
        QCOMPARE(out.rosterText, std::optional<QString>(QString()));
    }

    void openGenericWithAnUnreadableFolderList()
    {
        Setup s;
        writeDay(s.day, s.roster + "12.txt", "12", QDate(2004, 5, 12));
        // A folder where the list file should be makes the list unreadable. The opening reports
        // the list's path, changes nothing in memory and returns no roster text at all.
        QVERIFY(QDir(s.box.data()).mkpath(kListeDossier));   // a folder where the list should be
        s.dayFiles.folderText = "before";
        s.day.setMention("2bis");
        s.day.setVersoText(VersoField::J, 0, "verso");
        const BoxValues boxes = s.day.boxes();
        s.dialogs.answerFile(s.roster + "12.txt");
        const OpenOutcome out = s.openGeneric();
        QCOMPARE(s.dayFiles.loadError, true);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QVERIFY(s.dialogs.lastMessage()->text.contains(listPath(s.box.settings().dataFolder(), kListeDossier)));
        QCOMPARE(s.dayFiles.folderText, "before");
        QCOMPARE(s.box.settings().configText("CheminDossiers", "Hdgenerique"), s.roster);
        // Nothing of the day in memory changed: no half-opened day.
        QCOMPARE(s.day.boxes(), boxes);
        QCOMPARE(s.day.date(), QDate(2004, 5, 12));
        QCOMPARE(s.day.mention(), "2bis");
        QCOMPARE(s.day.verso().txtJ, "verso");
        QCOMPARE(out.rosterText, std::nullopt);
    }

    void openGenericWhoseFolderCannotJoinTheList()
    {
        Setup s;
        writeDay(s.day, s.roster + "12 2bis.txt", "12", QDate(2004, 5, 12));
        writeList(s.box.data(), kListeDossier, {s.archive});
        // Only writes to the folder list fail. The list stays as it was, the shown folder keeps
        // its sentinel, and the day still opens.
        s.box.seams.writeFailure = [](const QString &path) { return path.endsWith(kListeDossier); };
        s.dayFiles.folderText = "before";
        s.dialogs.answerFile(s.roster + "12 2bis.txt");
        s.openGeneric();
        s.box.seams.writeFailure = nullptr;
        QCOMPARE(s.dayFiles.loadError, true);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(readList(s.box.data(), kListeDossier), QStringList {s.archive});
        QCOMPARE(s.dayFiles.folderText, "before");
        // The day itself is opened whole: its boxes, today's date, its mention.
        QCOMPARE(s.day.box(9), "FROMFILE");
        QCOMPARE(s.day.date(), QDate::currentDate());
        QCOMPARE(s.day.mention(), "2bis");
    }

    void openGenericWhoseFolderTheSettingsCannotKeep_data()
    {
        QTest::addColumn<QString>("folder");     // under the base folder
        QTest::addColumn<bool>("configFails");
        QTest::addColumn<QString>("message");    // %1: the folder with its separator
        // When the path itself cannot be stored, the roster folder is refused: it is not added to
        // the list and the load error is set. When only the write to Config.ini fails, the folder
        // is kept for the run and joins the list.
        QTest::newRow("letter outside Windows-1252")
            << QStringLiteral("R\u03A9") << false
            << "Le chemin %1 contient un caractère que les fichiers de réglages ne peuvent pas garder tel quel\r\n"
               "(lettre hors de l'alphabet occidental, retour à la ligne ou autre caractère de contrôle).\r\n"
               "Le dossier %1 n'est pas retenu comme dossier roulement.";
        QTest::newRow("Config.ini not written")
            << "R13" << true
            << "Le fichier Config.ini n'a pas pu être modifié.\r\n"
               "Raison : No space left on device\r\n"
               "Le dossier %1 reste le dossier roulement jusqu'à la fermeture du logiciel.";
    }
    void openGenericWhoseFolderTheSettingsCannotKeep()
    {
        QFETCH(QString, folder);
        QFETCH(bool, configFails);
        QFETCH(QString, message);
        Setup s;
        QVERIFY(QDir(s.box.base()).mkpath(folder));
        const QString f = withTrailingSep(s.box.path(folder));
        writeDay(s.day, f + "12.txt", "12", QDate(2004, 5, 12));
        writeList(s.box.data(), kListeDossier, {s.archive});
        const QByteArray config = fileBytes(s.settings.configIni());
        if (configFails)
            s.box.seams.writeFailure = [](const QString &path) { return path.endsWith("Config.ini"); };
        s.dialogs.answerFile(f + "12.txt");
        s.openGeneric();
        s.box.seams.writeFailure = nullptr;
        QCOMPARE(s.dialogs.messageTitles().size(), 1);
        QCOMPARE(s.dialogs.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(s.dialogs.lastMessage()->text, message.arg(f));
        // In both rows Config.ini keeps its bytes exactly.
        QCOMPARE(fileBytes(s.settings.configIni()), config);
        // The day itself is open.
        QCOMPARE(s.day.box(9), "FROMFILE");
        if (configFails) {
            QCOMPARE(readList(s.box.data(), kListeDossier), (QStringList{s.archive, f}));
        } else {
            // Nothing names a folder that does not exist.
            QCOMPARE(readList(s.box.data(), kListeDossier), QStringList{s.archive});
            QCOMPARE(s.dayFiles.loadError, true);
        }
    }

    void openArchiveWhoseFolderTheSettingsCannotKeep_data()
    {
        QTest::addColumn<QString>("folder");     // under the base folder
        QTest::addColumn<bool>("configFails");
        QTest::addColumn<QString>("message");    // %1: the folder with its separator
        // Unlike the roster folder, an archive folder that Config.ini cannot keep stays the
        // archive folder in memory in both rows.
        QTest::newRow("letter outside Windows-1252")
            << QStringLiteral("A\u03A9") << false
            << "Le chemin %1 contient un caractère que les fichiers de réglages ne peuvent pas garder tel quel\r\n"
               "(lettre hors de l'alphabet occidental, retour à la ligne ou autre caractère de contrôle).\r\n"
               "Le dossier %1 reste le dossier archive jusqu'à la fermeture du logiciel.";
        QTest::newRow("Config.ini not written")
            << "A13" << true
            << "Le fichier Config.ini n'a pas pu être modifié.\r\n"
               "Raison : No space left on device\r\n"
               "Le dossier %1 reste le dossier archive jusqu'à la fermeture du logiciel.";
    }
    void openArchiveWhoseFolderTheSettingsCannotKeep()
    {
        QFETCH(QString, folder);
        QFETCH(bool, configFails);
        QFETCH(QString, message);
        Setup s;
        QVERIFY(QDir(s.box.base()).mkpath(folder));
        const QString f = withTrailingSep(s.box.path(folder));
        writeDay(s.day, f + "12 12 05 2004 .txt", "12", QDate(2004, 5, 12));
        const QByteArray config = fileBytes(s.settings.configIni());
        if (configFails)
            s.box.seams.writeFailure = [](const QString &path) { return path.endsWith("Config.ini"); };
        s.dialogs.answerFile(f + "12 12 05 2004 .txt");
        s.openArchive();
        s.box.seams.writeFailure = nullptr;
        QCOMPARE(s.dialogs.messageTitles().size(), 1);
        QCOMPARE(s.dialogs.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(s.dialogs.lastMessage()->text, message.arg(f));
        // Nothing names another folder; the day is open, from its folder.
        QCOMPARE(fileBytes(s.settings.configIni()), config);
        QCOMPARE(s.day.box(9), "FROMFILE");
        QCOMPARE(s.settings.hdArchive, f);
    }

    // An archive folder that "Config.ini" could not keep stays the archive
    // folder for the run, as the driver was told: the archive save uses it.
    void archiveSaveUsesTheFolderKeptForThisRun()
    {
        Setup s;
        QVERIFY(QDir(s.box.base()).mkpath("A13"));
        const QString f = withTrailingSep(s.box.path("A13"));
        writeDay(s.day, f + "12 12 05 2004 .txt", "12", QDate(2004, 5, 12));
        // The Config.ini failure stays in place during the save, so the archive save must use the
        // folder kept in memory: the new date's file lands in A13.
        s.box.seams.writeFailure = [](const QString &path) { return path.endsWith("Config.ini"); };
        s.dialogs.answerFile(f + "12 12 05 2004 .txt");
        s.openArchive();
        QCOMPARE(s.settings.hdArchive, f);
        s.day.setDate(QDate(2004, 5, 13));
        QVERIFY(s.saveArchive());
        s.box.seams.writeFailure = nullptr;
        QCOMPARE(s.files(), QStringList({"A13/12 12 05 2004 .txt", "A13/12 13 05 2004 .txt"}));
        QCOMPARE(s.dialogs.lastMessage()->text, " FICHIER DE LA JOURNEE : 12   DATEE DU  13 05 2004   SAUVEGARDE DANS " + f);
    }

    void openGenericSaysAListItCouldNotTidy()
    {
        Setup s;
        writeDay(s.day, s.roster + "12.txt", "12", QDate(2004, 5, 12));
        const QString gone = withTrailingSep(s.box.path("GONE"));
        // The list names a folder that does not exist. The opening tries to drop it, the seam
        // makes that write fail, and the list keeps its bytes.
        writeList(s.box.data(), kListeDossier, {gone, s.roster});
        const QByteArray list = s.box.read("DataBul/ListeDossier.txt");
        s.box.seams.writeFailure = [](const QString &path) { return path.endsWith(kListeDossier); };
        s.dialogs.answerFile(s.roster + "12.txt");
        s.openGeneric();
        s.box.seams.writeFailure = nullptr;
        QCOMPARE(s.dialogs.messageTitles().size(), 1);
        QCOMPARE(s.dialogs.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(s.dialogs.lastMessage()->text,
                 "Le fichier " + listPath(s.box.settings().dataFolder(), kListeDossier)
                     + " n'a pas pu être mis à jour : No space left on device\r\n"
                       "Les dossiers qui n'existent plus restent nommés dans les fichiers.");
        QCOMPARE(s.box.read("DataBul/ListeDossier.txt"), list);
        // The day is open from its folder, which stays the roster in use.
        QCOMPARE(s.day.box(9), "FROMFILE");
        // That failure is only reported: the day opens without a load error, and the shown folder
        // is the roster.
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.dayFiles.folderText, s.roster);
    }

    // A day opened after a day with a mention is saved under its own name:
    // the mention of the day before goes with it.
    void openingForgetsTheMentionOfTheDayBefore_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::newRow("generic opening, generic save") << false;
        QTest::newRow("archive opening, archive save") << true;
    }

    void openingForgetsTheMentionOfTheDayBefore()
    {
        QFETCH(bool, archive);
        Setup s;
        writeDay(s.day, s.roster + "12 2bis.txt", "12", QDate(2004, 5, 12));
        // The second day has no mention, so after it is opened a save must replace its file
        // instead of writing a name with "2bis".
        const QString second = archive ? s.archive + "13 12 05 2004 .txt" : s.roster + "13.txt";
        writeDay(s.day, second, "13", QDate(2004, 5, 12));
        const QByteArray before = fileBytes(second);

        s.dialogs.answerFile(s.roster + "12 2bis.txt");
        EditorProbe(s.editor).CharGene();
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->text(), "2bis");

        s.dialogs.answerFile(second);
        archive ? EditorProbe(s.editor).ChargeAr() : EditorProbe(s.editor).CharGene();
        QCOMPARE(s.day.box(8), "13");
        // The mention and its label from the day opened before are cleared by the next opening.
        QCOMPARE(s.day.mention(), QString());
        QCOMPARE(EditorProbe(s.editor).mentionLabel()->text(), QString());
        QVERIFY(EditorProbe(s.editor).mentionLabel()->isHidden());

        s.day.setBox(9, "CHANGED");
        s.dialogs.clear();
        if (archive) {
            s.dialogs.answerMessage(MsgResult::Yes);   // replace the file of that day and date
            EditorProbe(s.editor).SaveArchi();
        } else {
            s.dialogs.answerInput(QString("13"));       // the day number alone replaces the file
            EditorProbe(s.editor).SaveJourge();
        }
        QCOMPARE(s.dialogs.lastMessage()->title, kSuccess);
        QVERIFY(s.dialogs.lastMessage()->text.startsWith(" FICHIER DE LA JOURNEE : 13  "));
        QVERIFY(fileBytes(second) != before);
        QVERIFY(fileBytes(second).contains("CHANGED"));
        for (const QString &f : s.files())
            QVERIFY2(!f.contains("2bis") || f == "R12/12 2bis.txt", qPrintable(f));
    }

    void charGeneMenu()
    {
        Setup s;
        // With the calendar option set to "1", opening a generic day shows the calendar once, and
        // the closer rejects it.
        s.settings.options.calendrier = "1";
        writeDay(s.day, s.roster + "12.txt", "12", QDate(2004, 5, 12));
        s.dialogs.answerFile(s.roster + "12.txt");
        CalendarCloser calendars;
        EditorProbe(s.editor).CharGene();
        // The click handling ran at the point of the main engine of line 1.
        QCOMPARE(EditorProbe(s.editor).clickX(), 12000.0);
        QCOMPARE(EditorProbe(s.editor).clickY(), 3000.0);
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 82);
        QCOMPARE(EditorProbe(s.editor).state().tabMode, TabMode::Engine);
        QCOMPARE(calendars.shown, 1);
        QCOMPARE(s.editor.rosterText(), s.roster);
        QVERIFY(!s.busy());

        // Cancelled: the roster folder in use comes back, no calendar.
        s.settings.hdGenerique = "in use";
        EditorProbe(s.editor).state().currentBox = 58;
        EditorProbe(s.editor).CharGene();
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.settings.hdGenerique, "in use");
        QCOMPARE(calendars.shown, 1);
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 82);   // the click handling ran again
    }

    void chargeArMenu()
    {
        Setup s;
        // A replay of the click handling would make the roster folder box current.
        s.day.setBox(0, "R12");
        s.setClickPointOn(0);
        EditorProbe(s.editor).state().tabMode = TabMode::Engine;
        // After a cancel, no click handling runs; if it did, box 0 would become current instead of
        // 82.
        EditorProbe(s.editor).ChargeAr();   // cancelled: the tab mode is set to normal, then switched once
        QCOMPARE(EditorProbe(s.editor).state().tabMode, TabMode::Engine);
        QCOMPARE(EditorProbe(s.editor).tabCaption(), EditorProbe(s.editor).layout().tabEngineCaption);
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 82);   // no replay

        s.box.writeLines("bad.txt", {"not a day"});
        s.dialogs.answerFile(s.box.path("bad.txt"));
        // After a refused file, the load error reads false once the menu returns and the archive
        // folder in use is kept. The click handling then runs at the stored point on box 0.
        s.settings.hdArchive = "in use";
        EditorProbe(s.editor).ChargeAr();
        QCOMPARE(s.dayFiles.loadError, false);
        QCOMPARE(s.settings.hdArchive, "in use");
        // The click handling ran again at the stored point: the roster folder
        // box is current, its whole text selected.
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 0);
        QVERIFY(EditorProbe(s.editor).comboIsVisible());
        QCOMPARE(EditorProbe(s.editor).comboText(), "R12");
        QCOMPARE(EditorProbe(s.editor).listField()->edit()->selectedText(), "R12");
        QVERIFY(!s.busy());
    }

    // Engine designations that a day file holds in another form than the
    // editor's own (written by hand or by another program) are saved back as
    // they were read: opening makes the main engine of line 1 current, and the
    // click handling that follows every dialog runs again, without the driver
    // typing anything.
    void openedEnginesAreSavedAsRead_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("engine");
        for (const bool archive : {false, true}) {
            const char *kind = archive ? "archive" : "generic";
            QTest::addRow("%s, letter and blank", kind) << archive << "B 67400/1";
            QTest::addRow("%s, two letters", kind) << archive << "BB67400/1";
            QTest::addRow("%s, lower case and blanks around", kind) << archive << " bb 674 ";
        }
    }

    void openedEnginesAreSavedAsRead()
    {
        QFETCH(bool, archive);
        QFETCH(QString, engine);
        Setup s;
        const QString path = archive ? s.archive + "12 12 05 2004 .txt" : s.roster + "12.txt";
        // Boxes 82, 84 and 118 hold the engine in the row's odd form. The model is then emptied,
        // so every value afterwards comes from the file.
        s.day.setBox(82, engine);
        s.day.setBox(84, engine);
        s.day.setBox(118, engine);
        writeDay(s.day, path, "12", QDate(2004, 5, 12));
        const QStringList before = linesAfterDate(path);
        s.day.setBoxes(BoxValues());

        s.dialogs.answerFile(path);
        archive ? EditorProbe(s.editor).ChargeAr() : EditorProbe(s.editor).CharGene();
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 82);
        QCOMPARE(s.day.box(82), engine);
        // The editor comes back after the dialog: its click handling runs again.
        EditorProbe(s.editor).activation();
        QCOMPARE(s.day.box(82), engine);
        // Enter leaves the box for the next engine.
        QTest::keyClick(EditorProbe(s.editor).listField()->edit(), Qt::Key_Return);
        QCOMPARE(EditorProbe(s.editor).state().currentBox, 84);
        QCOMPARE(s.day.box(82), engine);
        QCOMPARE(s.day.box(84), engine);

        s.dialogs.clear();
        if (archive) {
            s.dialogs.answerMessage(MsgResult::Yes);   // the same day and date: replace it
            EditorProbe(s.editor).SaveArchi();
        } else {
            s.dialogs.answerInput(QString("12"));       // the day number alone: replace it
            EditorProbe(s.editor).SaveJourge();
        }
        QCOMPARE(s.dialogs.lastMessage()->title, kSuccess);
        // Everything after the date line comes back unchanged. The date line is left out because a
        // generic day takes today's date when opened.
        QCOMPARE(linesAfterDate(path), before);
        QCOMPARE(s.day.box(82), engine);

        // What the driver enters there still takes the normal form.
        s.setClickPointOn(82);
        EditorProbe(s.editor).replayClick();
        QCOMPARE(s.day.box(82), engine);
        QLineEdit *field = EditorProbe(s.editor).listField()->edit();
        field->selectAll();
        QTest::keyClicks(field, "bb12345abc");
        // Only text that is typed takes the normal form: "bb12345abc" becomes "B B12345 ABC".
        QCOMPARE(s.day.box(82), "B B12345 ABC");
    }

    // The opened day is drawn whole, its km total included, whatever the list
    // field showed before.
    void openedDayShowsItsKmTotal_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::newRow("generic") << false;
        QTest::newRow("archive") << true;
    }

    void openedDayShowsItsKmTotal()
    {
        QFETCH(bool, archive);
        Setup s;
        const QString folder = archive ? s.archive : s.roster;
        const QString suffix = archive ? " 12 05 2004 .txt" : ".txt";
        // Two days with the same main engine on line 1, the first with none.
        s.day.setBox(92, "120");
        writeDay(s.day, folder + "12" + suffix, "12", QDate(2004, 5, 12));
        s.day.setBox(82, "B 12345");
        s.day.setBox(92, "35.5");
        s.day.setBox(128, "10");
        writeDay(s.day, folder + "13" + suffix, "13", QDate(2004, 5, 12));
        s.day.setBox(92, "7");
        s.day.setBox(128, "");
        writeDay(s.day, folder + "14" + suffix, "14", QDate(2004, 5, 12));
        s.day.setBoxes(BoxValues());

        const QStringList totals{"120", "45.5", "7"};
        int i = 0;
        for (const QString day : {"12", "13", "14"}) {
            s.dialogs.answerFile(folder + day + suffix);
            archive ? EditorProbe(s.editor).ChargeAr() : EditorProbe(s.editor).CharGene();
            QCOMPARE(s.day.box(8), day);
            // Opening a day sets the list field to the day's own box 82 and redraws, so each day's
            // total shows even when the engine did not change.
            QCOMPARE(EditorProbe(s.editor).comboText(), s.day.box(82));
            QCOMPARE(s.day.box(326), totals[i++]);
        }
    }

    // A new day is the driver's own: its generic save asks nothing about the
    // archive folder, wherever the day before came from.
    void newDayIsNoArchiveDay_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("after an archive save") << false;
        QTest::newRow("after an archive opening") << true;
    }

    void newDayIsNoArchiveDay()
    {
        QFETCH(bool, opened);
        Setup s;
        if (opened) {
            writeDay(s.day, s.archive + "12 12 05 2004 .txt", "12", QDate(2004, 5, 12));
            s.dialogs.answerFile(s.archive + "12 12 05 2004 .txt");
            EditorProbe(s.editor).ChargeAr();
        } else {
            EditorProbe(s.editor).SaveArchi();
        }
        QCOMPARE(s.dayFiles.folderText, s.archive);

        // The Ok answers the " NOUVELLE JOURNEE ?" question.
        s.dialogs.answerMessage(MsgResult::Ok);   // " NOUVELLE JOURNEE ?"
        EditorProbe(s.editor).action("Creer")->trigger();
        QCOMPARE(s.day.box(8), QString());
        s.day.setBox(7, "105");
        s.day.setBox(8, "20");
        s.dialogs.clear();
        // The new day saves as generic without the archive question, whether the day before came
        // from an archive save or an archive opening.
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kSuccess});
        QVERIFY(s.files().contains("R12/20.txt"));

        // A day opened from the archive folder afterwards still asks.
        s.dialogs.answerFile(s.archive + "12 12 05 2004 .txt");
        EditorProbe(s.editor).ChargeAr();
        QCOMPARE(s.day.box(8), "12");
        s.dialogs.clear();
        s.dialogs.answerMessage(MsgResult::No);
        // A day opened from the archive folder after that is an archive day again, so the generic
        // save asks, and the No stops it.
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Sauvegarder un fichier archive comme un fichier générique ?"});
    }

    // A fresh install has one folder, the home folder, for generic and
    // archive days alike: the question is about where the day came from, not
    // which folder it lies in.
    void oneFolderForBothKindsAsksOnlyOfArchiveDays()
    {
        Setup s;
        // Both kinds share one folder. The generic saves ask nothing about archives, while after
        // SaveArchi the day counts as an archive day and the generic save asks.
        s.settings.hdArchive = s.roster;
        QVERIFY(s.settings.configWrite("CheminDossiers", "HdArchive", s.roster));
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kSuccess});
        s.day.setBox(58, "5555");
        s.dialogs.clear();
        s.dialogs.answerInput(QStringLiteral("12"));   // the day number alone: the file is replaced
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kSuccess});

        EditorProbe(s.editor).SaveArchi();
        s.dialogs.clear();
        s.dialogs.answerMessage(MsgResult::No);
        EditorProbe(s.editor).SaveJourge();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Sauvegarder un fichier archive comme un fichier générique ?"});
    }

    void savedDayOpensAgain()
    {
        Setup s;
        s.day.setBox(60, "LYON");
        s.day.setVersoText(VersoField::J, 0, "Beau temps");
        // A day saved as archive and opened again gets back boxes 7 to 272 and the verso text,
        // after both were cleared in memory.
        QVERIFY(s.saveArchive());
        const BoxValues saved = s.day.boxes();
        s.day.setBoxes(BoxValues());
        s.day.clearVerso();
        s.dialogs.answerFile(s.archive + "12 12 05 2004 .txt");
        s.openArchive();
        for (int b = 7; b <= 272; ++b)
            QCOMPARE(s.day.box(b), saved[b]);
        QCOMPARE(s.day.verso().txtJ, "Beau temps");
    }
};

QTEST_MAIN(TestDayCommands)
#include "tst_daycommands.moc"
