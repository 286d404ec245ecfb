// Saving a day as a generic or archive day, opening it again, and the menu
// commands around them.
#include "core/daycommands.h"
#include "core/dayfile.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "support/fakeeditor.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

const QString kSuccess = QStringLiteral("SAUVEGARDE REUSSIE");
const QString kFailed = QStringLiteral("ECHEC DE LA SAUVEGARDE !!");
const QString kBadName = QStringLiteral("NOM DE FICHIER INCORRECT !!");

// A sandbox with a roster folder and an archive folder, both known.
struct Setup {
    Sandbox box;
    FakeEditor editor;
    ScriptedDialogs dialogs;
    QString roster;    // with its separator
    QString archive;

    Setup()
    {
        box.configured();
        QDir(box.base()).mkpath("R12");
        QDir(box.base()).mkpath("Archives");
        roster = withTrailingSep(box.path("R12"));
        archive = withTrailingSep(box.path("Archives"));
        g_Hdgenerique = roster;
        g_HdArchive = archive;
        configWrite("CheminDossiers", "Hdgenerique", roster);
        configWrite("CheminDossiers", "HdArchive", archive);
        g_BoxValues[7] = "105";
        g_BoxValues[8] = "12";
        g_BoxValues[9] = "PARIS";
        g_DayDate = QDate(2004, 5, 12);
    }

    // Every file under the base folder, relative, DataBul left out.
    QStringList files() const
    {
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

// Writes a day file of day `day` dated `date` at `path`, leaving the day in
// memory as it was.
void writeDay(const QString &path, const QString &day, const QDate &date, const QString &box56 = QString())
{
    const BoxValues boxes = g_BoxValues;
    const QDate d = g_DayDate;
    const QString p = g_DayFilePath;
    g_BoxValues[7] = "105";
    g_BoxValues[8] = day;
    g_BoxValues[9] = "FROMFILE";
    g_BoxValues[56] = box56;
    g_DayDate = date;
    g_DayFilePath = path;
    QVERIFY(SauveFichier().ok);
    g_BoxValues = boxes;
    g_DayDate = d;
    g_DayFilePath = p;
}

QString crlf(const QStringList &parts)
{
    return parts.join(QStringLiteral("\r\n"));
}

} // namespace

class TestDayCommands : public QObject {
    Q_OBJECT
private slots:
    void mentionFromName_data()
    {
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

    void folderSettingRule()
    {
        Sandbox box;
        configWrite("CheminDossiers", "HdArchive", "");
        QCOMPARE(folderSetting("HdArchive"), defaultRoot());
        configWrite("CheminDossiers", "HdArchive", sep());
        QCOMPARE(folderSetting("HdArchive"), defaultRoot());
        configWrite("CheminDossiers", "HdArchive", box.path("A"));
        QCOMPARE(folderSetting("HdArchive"), box.path("A") + sep());
        configWrite("CheminDossiers", "HdArchive", box.path("A") + sep() + sep());
        QCOMPARE(folderSetting("HdArchive"), box.path("A") + sep());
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
        QTest::newRow("generic: no folder") << false << false << "105" << "12"
            << "CHEMIN DU DOSSIER GENERIQUE INCONNU !!"
            << crlf({"JE NE CONNAIS PAS LE CHEMIN DU DOSSIER GENERIQUE.", "", "VEUILLEZ CHOISIR UN DOSSIER GENERIQUE:", "",
                     "SOIT PAR LE GESTIONNAIRE DE DOSSIER ET CLIQUER",
                     "SUR LE BOUTON \"Choisir ce dossier comme dossier Générique\"", "",
                     "SOIT SUR LE BOUTON LISTE \" DOSSIER ROULEMENT\"",
                     "SI LA LISTE DES DOSSIER ROULEMENT N'EST PAS VIDE."});
        QTest::newRow("generic: no day, no roster") << false << true << "" << "" << noDay
            << crlf({"SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."});
        QTest::newRow("generic: no roster") << false << true << "" << "12" << noRoster
            << crlf({"SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ",
                     "VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."});
        QTest::newRow("archive: no folder") << true << false << "105" << "12"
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
            g_Hdgenerique.clear();
            g_HdArchive.clear();
            configWrite("CheminDossiers", "HdArchive", "");
        }
        g_BoxValues[7] = roster;
        g_BoxValues[8] = day;
        archive ? Sauve_Archive() : Sauve_Jourgene();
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
        Sauve_Jourgene();
        QCOMPARE(s.files(), QStringList{"R12/12.txt"});
        const Shown *m = s.dialogs.lastMessage();
        QCOMPARE(m->title, kSuccess);
        QCOMPARE(m->text, " FICHIER DE LA JOURNEE : 12   SAUVEGARDE DANS " + s.roster);
        QCOMPARE(m->icon, MsgIcon::Information);
        QCOMPARE(g_FolderText, s.roster);
        QCOMPARE(g_Mention, QString());
        QCOMPARE(s.editor.redraws, 1);
        const QByteArray first = s.box.read("R12/12.txt");

        // Again: the driver is asked for a mention.
        g_BoxValues[9] = "CHANGED";
        s.dialogs.clear();
        s.dialogs.answerInput(QString("12 2bis"));
        Sauve_Jourgene();
        QCOMPARE(s.dialogs.shown.size(), 2);
        const Shown &q = s.dialogs.shown[0];
        QCOMPARE(q.kind, Shown::Input);
        QCOMPARE(q.title, "ATTENTION !!! ");
        QCOMPARE(q.text, crlf({"Attention le fichier  12   ", "situé dans  " + s.roster + "  existe déja !!", "",
                               "S'il s'agit de sauvegarder cette journée comme un BS 2 veuillez ajouter une mention "
                               "(Ex : 2Bis) au nom du fichier à sauvegarder pour eviter d'écraser le fichier existant.",
                               "", "(Maximum 5 lettres espaces compris sinon la mention sera tronquée)"}));
        QCOMPARE(q.initial, "12 ");
        QCOMPARE(s.dialogs.shown[1].text, " FICHIER DE LA JOURNEE : 12 2bis  SAUVEGARDE DANS " + s.roster);
        QCOMPARE(s.files(), (QStringList{"R12/12 2bis.txt", "R12/12.txt"}));
        QCOMPARE(s.box.read("R12/12.txt"), first);

        // Cancelled, or emptied: nothing saved, nothing said.
        s.dialogs.clear();
        s.dialogs.answerInput(std::nullopt);
        s.dialogs.answerInput(QString());
        Sauve_Jourgene();
        Sauve_Jourgene();
        QCOMPARE(s.dialogs.messageTitles(), QStringList());
        QCOMPARE(s.box.read("R12/12.txt"), first);

        // The day number alone replaces the file.
        s.dialogs.answerInput(QString("12"));
        Sauve_Jourgene();
        QVERIFY(s.box.read("R12/12.txt") != first);
        QVERIFY(s.box.read("R12/12.txt").contains("CHANGED"));

        // A long mention is cut to five; the label keeps its text.
        s.editor.mention = "";
        s.dialogs.answerInput(QString("12 abcdefgh"));
        Sauve_Jourgene();
        QVERIFY(s.files().contains("R12/12 abcde.txt"));
        QCOMPARE(s.editor.mention, QString());
    }

    void mentionAnswerReadingAsTheDayNumberSaves()
    {
        Setup s;
        g_BoxValues[8] = "3";
        writeDay(s.roster + "3.txt", "3", QDate(2004, 1, 1));
        s.dialogs.answerInput(QString("3 bis"));
        Sauve_Jourgene();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kSuccess});
        QCOMPARE(s.files(), (QStringList{"R12/3 bis.txt", "R12/3.txt"}));
        s.dialogs.answerInput(QString("3"));
        Sauve_Jourgene();
        QVERIFY(s.box.read("R12/3.txt").contains("PARIS"));
    }

    void archiveDaySavedAsGenericAsksFirst()
    {
        Setup s;
        g_FolderText = s.archive;
        s.dialogs.answerMessage(MsgResult::No);
        Sauve_Jourgene();
        QCOMPARE(s.dialogs.shown.size(), 1);
        const Shown &q = s.dialogs.shown[0];
        QCOMPARE(q.title, "Sauvegarder un fichier archive comme un fichier générique ?");
        QCOMPARE(q.text, crlf({"Le fichier actuellement dans l'éditeur est un fichier archive. ",
                               "Désirez-vous réellement le sauvegarder comme fichier générique ? "}));
        QCOMPARE(q.icon, MsgIcon::Question);
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(s.files(), QStringList());
        QCOMPARE(g_FolderText, s.archive);

        s.dialogs.answerMessage(MsgResult::Yes);
        Sauve_Jourgene();
        QCOMPARE(s.files(), QStringList{"R12/12.txt"});
        QCOMPARE(g_FolderText, s.roster);
    }

    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("mention");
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
        g_BoxValues[8] = day;
        s.editor.mention = mention;
        archive ? Sauve_Archive() : Sauve_Jourgene();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{kBadName});
        QCOMPARE(s.dialogs.lastMessage()->icon, MsgIcon::Exclamation);
        QVERIFY(s.dialogs.lastMessage()->text.contains(archive ? "ARCHIVE" : "GENERIQUE"));
        QCOMPARE(s.files(), QStringList());
        QCOMPARE(g_FolderText, QString());
    }

    void unsafeMentionAnswerIsRefused()
    {
        Setup s;
        writeDay(s.roster + "12.txt", "12", QDate(2004, 1, 1));
        const QByteArray before = s.box.read("R12/12.txt");
        s.dialogs.answerInput(QString("12 ../x"));
        Sauve_Jourgene();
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
            if (::geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else if (how == "proc") {
            if (!QFileInfo(QStringLiteral("/proc")).isDir())
                QSKIP("no /proc on this system");
            folder = QStringLiteral("/proc/");
        } else if (how == "gone") {
            folder = withTrailingSep(s.box.path("gone"));
        }
        g_Hdgenerique = folder;
        configWrite("CheminDossiers", "HdArchive", folder);
        g_HdArchive = folder;

        const QString name = archive ? "12 12 05 2004 .txt" : "12.txt";
        const QByteArray previous("previous day\r\n");
        if (how == "full") {
            s.box.write(QDir(s.box.base()).relativeFilePath(folder + name), previous);
            if (archive)
                s.dialogs.answerMessage(MsgResult::Yes);
            else
                s.dialogs.answerInput(QString("12"));
            setWriteFailureHook([](const QString &) { return true; });
        }
        g_FolderText = "before";
        g_Mention = "m";
        g_DayFilePath = "p";
        archive ? Sauve_Archive() : Sauve_Jourgene();
        setWriteFailureHook(nullptr);
        if (how == "readonly")
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const Shown *m = s.dialogs.lastMessage();
        QVERIFY(m);
        QCOMPARE(m->title, kFailed);
        QCOMPARE(m->icon, MsgIcon::Exclamation);
        QVERIFY2(m->text.contains("Fichier : " + joinPath(folder, name) + "\r\nRaison : "), qPrintable(m->text));
        QVERIFY(!m->text.contains("Raison : \r\n"));
        QVERIFY(!s.dialogs.messageTitles().contains(kSuccess));
        QCOMPARE(g_FolderText, "before");
        QCOMPARE(g_Mention, "m");
        if (how == "full") {
            QCOMPARE(fileBytes(folder + name), previous);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
        }
    }

    void archiveSave()
    {
        Setup s;
        g_FolderText = s.roster;
        Sauve_Archive();
        QCOMPARE(s.files(), QStringList{"Archives/12 12 05 2004 .txt"});
        QCOMPARE(s.editor.redraws, 1);
        const Shown *m = s.dialogs.lastMessage();
        QCOMPARE(m->title, kSuccess);
        QCOMPARE(m->text, " FICHIER DE LA JOURNEE : 12   DATEE DU  12 05 2004   SAUVEGARDE DANS " + s.archive);
        QCOMPARE(m->icon, MsgIcon::Information);
        QCOMPARE(g_FolderText, s.archive);
        QVERIFY(g_Mention.isEmpty() && g_DayFilePath.isEmpty() && g_ArchiveDatePart.isEmpty());
        const QByteArray first = s.box.read("Archives/12 12 05 2004 .txt");

        // Same day, same date: asked first, No preselected.
        g_BoxValues[9] = "CHANGED";
        s.dialogs.clear();
        Sauve_Archive();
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
        Sauve_Archive();
        QVERIFY(s.box.read("Archives/12 12 05 2004 .txt").contains("CHANGED"));

        // Another date, and a mention.
        g_DayDate = QDate(2004, 5, 13);
        s.editor.mention = " 2bis ";
        Sauve_Archive();
        QVERIFY(s.files().contains("Archives/12 2bis 13 05 2004 .txt"));
        QCOMPARE(s.editor.mention, " 2bis ");
    }

    void archiveFolderWithoutSeparatorStillHoldsTheFile()
    {
        Setup s;
        configWrite("CheminDossiers", "HdArchive", s.box.path("Archives"));
        Sauve_Archive();
        QCOMPARE(s.files(), QStringList{"Archives/12 12 05 2004 .txt"});
    }

    void archiveFolderGoneSinceChosen()
    {
        Setup s;
        QVERIFY(QDir(s.archive).removeRecursively());
        Sauve_Archive();
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"CHEMIN DU DOSSIER ARCHIVE INCONNU !!"});
        QCOMPARE(configText("CheminDossiers", "HdArchive"), QString());
        QCOMPARE(s.files(), QStringList());
    }

    void saveMenusRunTheClickHandlingAfter()
    {
        Setup s;
        SaveJourge();
        SaveArchi();
        QCOMPARE(s.editor.replays, 2);
        QCOMPARE(s.editor.log.last(), "replayClick");
        QCOMPARE(s.dialogs.messageTitles(), (QStringList{kSuccess, kSuccess}));
    }

    // ------------------------------------------------------------ opening

    void openArchive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dayInFile");
        QTest::addColumn<QString>("box56InFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("mention");
        QTest::addColumn<QString>("box56");
        QTest::newRow("mention 2bis") << "12 2bis 01 01 2000 .txt" << "12" << "" << "2bis" << "2bis" << "x";
        QTest::newRow("no mention") << "12 01 01 2000 .txt" << "12" << "" << "" << "" << "";
        QTest::newRow("no mention, 2 BS in the file") << "12 01 01 2000 .txt" << "12" << "x" << "" << "" << "x";
        QTest::newRow("mention of 7") << "12 abcdefg 01 01 2000 .txt" << "12" << "" << "abcde" << "abcdefg" << "x";
        QTest::newRow("name shorter than the day") << "1.txt" << "123456789" << "" << "" << "" << "";
    }

    void openArchive()
    {
        QFETCH(QString, name);
        QFETCH(QString, dayInFile);
        QFETCH(QString, box56InFile);
        QFETCH(QString, caption);
        QFETCH(QString, mention);
        QFETCH(QString, box56);
        Setup s;
        QDir(s.box.base()).mkpath("Other");
        const QString other = withTrailingSep(s.box.path("Other"));
        writeDay(other + name, dayInFile, QDate(2004, 5, 12), box56InFile);
        g_Verso.txtJ = "previous verso";
        g_BoxValues[300] = "spare";
        s.editor.mention = "old";
        s.dialogs.answerFile(other + name);
        Ouvre_Archive();

        const Shown &d = s.dialogs.shown[0];
        QCOMPARE(d.kind, Shown::OpenFile);
        QCOMPARE(d.title, "SELECTION ET OUVERTURE D'UNE JOURNEE ARCHIVE");
        QCOMPARE(d.initial, s.archive);
        QCOMPARE(d.filter, "*.txt");
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(g_LoadError, 0);
        QCOMPARE(g_BoxValues[9], "FROMFILE");
        QCOMPARE(g_BoxValues[300], QString());
        QCOMPARE(g_Verso.txtJ, QString());
        QCOMPARE(g_DayDate, QDate(2004, 5, 12));   // from the first line, not the name
        QCOMPARE(s.editor.mention, caption);
        QCOMPARE(s.editor.mentionShown, !caption.isEmpty());
        QCOMPARE(g_Mention, mention);
        QCOMPARE(g_BoxValues[56], box56);
        QCOMPARE(g_HdArchive, other);
        QCOMPARE(g_FolderText, other);
        QCOMPARE(configText("CheminDossiers", "HdArchive"), other);
    }

    void openArchiveCancelledOrUnreadable()
    {
        Setup s;
        QVERIFY(QDir(s.archive).removeRecursively());
        g_Verso.txtJ = "verso";
        Ouvre_Archive();   // cancelled
        QCOMPARE(s.dialogs.shown[0].initial, defaultRoot());
        QCOMPARE(configText("CheminDossiers", "HdArchive"), sep());
        QCOMPARE(g_LoadError, 0);
        QCOMPARE(g_BoxValues[9], "PARIS");
        QCOMPARE(g_Verso.txtJ, "verso");

        s.box.writeLines("bad.txt", {"not a day"});
        s.dialogs.answerFile(s.box.path("bad.txt"));
        Ouvre_Archive();
        QCOMPARE(g_LoadError, 1);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(g_BoxValues[9], QString());
        QCOMPARE(configText("CheminDossiers", "HdArchive"), sep());
        QCOMPARE(g_FolderText, QString());
    }

    void openGeneric_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box56");
        QTest::newRow("mention 2bis") << "12 2bis.txt" << "2bis" << "x";
        QTest::newRow("no mention") << "12.txt" << "" << "";
        QTest::newRow("named like an archive day") << "12 12 05 2004 .txt" << "" << "";
        QTest::newRow("mention of 7") << "12 abcdefg.txt" << "abcde" << "x";
    }

    void openGeneric()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, box56);
        Setup s;
        writeDay(s.roster + name, "12", QDate(2004, 5, 12));
        s.dialogs.answerFile(s.roster + name);
        Ouvre_Gene();
        const Shown &d = s.dialogs.shown[0];
        QCOMPARE(d.title, "SELECTION ET OUVERTURE D'UNE JOURNEE GENERIQUE");
        QCOMPARE(d.initial, s.roster);
        QCOMPARE(g_LoadError, 0);
        QCOMPARE(g_BoxValues[9], "FROMFILE");
        QCOMPARE(g_DayDate, QDate::currentDate());
        QCOMPARE(s.editor.mention, caption);
        QCOMPARE(s.editor.mentionShown, !caption.isEmpty());
        QCOMPARE(g_BoxValues[56], box56);
    }

    void openGenericRecordsTheFolderOnce()
    {
        Setup s;
        writeDay(s.roster + "12.txt", "12", QDate(2004, 5, 12));
        const QString folder = s.roster.chopped(1);
        writeList(kListeDossier, {s.archive});
        g_BoxValues[0] = "box0";

        s.dialogs.answerFile(s.roster + "12.txt");
        Ouvre_Gene();
        QCOMPARE(readList(kListeDossier), (QStringList{s.archive, s.roster}));
        QCOMPARE(configText("CheminDossiers", "Hdgenerique"), s.roster);
        QCOMPARE(s.editor.rosterValue, s.roster);
        QCOMPARE(g_BoxValues[0], "box0");
        QCOMPARE(g_Hdgenerique, folder);
        QCOMPARE(g_FolderText, s.roster);

        s.dialogs.answerFile(s.roster + "12.txt");
        Ouvre_Gene();
        QCOMPARE(readList(kListeDossier), (QStringList{s.archive, s.roster}));
        QCOMPARE(configText("CheminDossiers", "Hdgenerique"), folder);
        QCOMPARE(g_BoxValues[0], s.roster);
    }

    void openGenericCancelledOrUnreadable()
    {
        Setup s;
        writeList(kListeDossier, {s.archive});
        g_Verso.txtJ = "verso";
        Ouvre_Gene();
        QCOMPARE(g_LoadError, 1);
        QCOMPARE(g_BoxValues[9], "PARIS");
        QCOMPARE(g_Verso.txtJ, "verso");
        QCOMPARE(readList(kListeDossier), QStringList{s.archive});

        g_LoadError = 0;
        s.box.writeLines("R12/bad.txt", {" 01 01 2004", "105"});
        s.dialogs.answerFile(s.roster + "bad.txt");
        Ouvre_Gene();
        QCOMPARE(g_LoadError, 1);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(g_BoxValues[7], "105");
        QCOMPARE(g_BoxValues[9], QString());
        QCOMPARE(readList(kListeDossier), QStringList{s.archive});
        QCOMPARE(s.editor.rosterValue, QString());
    }

    void openGenericWithAnUnreadableFolderList()
    {
        Setup s;
        writeDay(s.roster + "12.txt", "12", QDate(2004, 5, 12));
        QVERIFY(QDir(s.box.data()).mkpath(kListeDossier));   // a folder where the list should be
        g_FolderText = "before";
        s.dialogs.answerFile(s.roster + "12.txt");
        Ouvre_Gene();
        QCOMPARE(g_LoadError, 1);
        QCOMPARE(s.dialogs.messageTitles(), QStringList{"Erreur !!"});
        QVERIFY(s.dialogs.lastMessage()->text.contains(listPath(kListeDossier)));
        QCOMPARE(g_FolderText, "before");
        QCOMPARE(configText("CheminDossiers", "Hdgenerique"), s.roster);
    }

    void charGeneMenu()
    {
        Setup s;
        g_OptCalendrier = "1";
        writeDay(s.roster + "12.txt", "12", QDate(2004, 5, 12));
        s.dialogs.answerFile(s.roster + "12.txt");
        CharGene();
        QCOMPARE(s.editor.clicks, (QList<std::pair<double, double>>{{12000, 3000}}));
        QCOMPARE(s.editor.calendars, 1);
        QCOMPARE(s.editor.rosterValue, s.roster);
        QVERIFY(!s.editor.busy);

        // Cancelled: the roster folder in use comes back, no calendar.
        g_Hdgenerique = "in use";
        CharGene();
        QCOMPARE(g_LoadError, 0);
        QCOMPARE(g_Hdgenerique, "in use");
        QCOMPARE(s.editor.calendars, 1);
        QCOMPARE(s.editor.clicks.size(), 2);
    }

    void chargeArMenu()
    {
        Setup s;
        g_TabMode = 1;
        ChargeAr();   // cancelled: still the engine tab mode
        QCOMPARE(g_TabMode, 0);
        QCOMPARE(s.editor.log.filter("tabSwitch").size(), 1);
        QCOMPARE(s.editor.replays, 0);

        s.box.writeLines("bad.txt", {"not a day"});
        s.dialogs.answerFile(s.box.path("bad.txt"));
        g_HdArchive = "in use";
        g_CurrentBoxNumber = 0;
        ChargeAr();
        QCOMPARE(g_LoadError, 0);
        QCOMPARE(g_HdArchive, "in use");
        QCOMPARE(s.editor.replays, 1);
        QVERIFY(s.editor.log.contains("selectAllCombo"));
        QVERIFY(!s.editor.busy);
    }

    void savedDayOpensAgain()
    {
        Setup s;
        g_BoxValues[60] = "LYON";
        g_Verso.txtJ = "Beau temps";
        Sauve_Archive();
        const BoxValues saved = g_BoxValues;
        g_BoxValues = BoxValues();
        g_Verso.clear();
        s.dialogs.answerFile(s.archive + "12 12 05 2004 .txt");
        Ouvre_Archive();
        for (int b = 7; b <= 272; ++b)
            QCOMPARE(g_BoxValues[b], saved[b]);
        QCOMPARE(g_Verso.txtJ, "Beau temps");
    }
};

QTEST_GUILESS_MAIN(TestDayCommands)
#include "tst_daycommands.moc"
