// The folder and day file operations without their windows: the drive-root
// refusals, the recursive copy (never into itself, links not followed, nothing
// replaced), the roster folder choices, creation and new name with what
// follows the folder, and the day file copy and deletion.
#include "conversion/folders.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "platform/reasons.h"
#include "platform/paths.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace vopal;
using namespace vopal::test;

namespace {

// Converts to the platform's separators so that paths built here compare equal to the paths the
// operations return and show.
QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

// Creates the missing parent folders first, because QFile does not create them. If the open fails,
// QVERIFY records the failure and returns from this helper only, so the calling test goes on.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty content
// rather than stopping the test.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry under a folder, relative, sorted; links marked with "@".
QStringList tree(const QString &folder)
{
    QStringList out;
    // Hidden and System are included so that entries like ".hidden" and dangling links are listed.
    // Without FollowSymlinks the iterator does not descend through links, so a link to a folder
    // above cannot make the walk endless.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // Paths are made relative so that trees under different roots compare equal, e.g.
        // "SEM/2B.txt" for both a source and its copy. A link copied as a real file or folder
        // would lose its "@" and differ.
        out << QDir(folder).relativeFilePath(fi.filePath()) + (fi.isSymLink() ? "@" : "");
    }
    // Sorting makes the comparison independent of the order in which the iterator returns entries.
    out.sort();
    return out;
}

} // namespace

// QtTest runs each private slot as a test. init runs before each one and cleanup after it, so
// every test starts with a fresh sandbox, fresh dialogs and empty C and D folders.
class TestFolders : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    // The operations' messages and input boxes are read back from its shown list. Answers queued
    // with answerInput and answerMessage are given in order to the dialogs that ask.
    std::unique_ptr<ScriptedDialogs> dlg;
    // Holds the folders C and D that the tests treat as drives. Resetting it removes both with
    // their content.
    std::unique_ptr<QTemporaryDir> drives;
    QString c, d;   // the two drives, without a separator at their end
    // The drive roots handed to the operations, each with a trailing separator added by
    // withTrailingSep.
    QStringList roots;

    // For example, onC("ROUL/R12") gives <temporary dir>/C/ROUL/R12 with native separators.
    QString onC(const QString &rel) const { return native(QDir(c).filePath(rel)); }
    QString onD(const QString &rel) const { return native(QDir(d).filePath(rel)); }

    // Reads a key of the CheminDossiers section of Config.ini. Tests compare it with an empty
    // QString to show that a refused operation wrote nothing there.
    QString configFolder(const QString &key) const { return box->settings().configText("CheminDossiers", key); }

private slots:
    void init()
    {
        // The sandbox is set up as configured before the dialogs exist.
        box = std::make_unique<Sandbox>();
        box->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        drives = std::make_unique<QTemporaryDir>();
        QDir(drives->path()).mkpath("C");
        QDir(drives->path()).mkpath("D");
        c = native(drives->filePath("C"));
        d = native(drives->filePath("D"));
        // Roots carry a separator while c and d do not, so each test can pass either form.
        roots = {withTrailingSep(c), withTrailingSep(d)};
    }
    void cleanup()
    {
        // All three are released so that no state or folder from one test reaches the next.
        // Resetting drives deletes the C and D trees.
        dlg.reset();
        box.reset();
        drives.reset();
    }

    // ------------------------------------------------------------ paths

    void driveRoots_data()
    {
        // Each row names a folder either as an absolute path or relative to the folder of drives,
        // plus whether isDriveRoot must call it a root.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("root");
        QTest::newRow("file-system root") << "/" << true;
        QTest::newRow("offered drive") << "C" << true;
        QTest::newRow("offered drive with separator") << "C/" << true;
        QTest::newRow("folder of a drive") << "C/ROUL" << false;
        // A link to "/" counts as a root, so the check looks at where a path leads and not only at
        // its text.
        QTest::newRow("link to the file-system root") << "C/toRoot" << true;
    }
    void driveRoots()
    {
        QFETCH(QString, folder);
        QFETCH(bool, root);
        QDir(c).mkpath("ROUL");
        // The link is made for every row. Only the last row uses it.
        QFile::link("/", onC("toRoot"));
        // "/" is used as it stands. "C/" becomes <drives>/C/ in native form, which must still
        // count as the root C.
        const QString path = folder.startsWith('/') ? folder : native(drives->filePath(folder));
        QCOMPARE(isDriveRoot(path, roots), root);
    }

    void movedPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("moved");
        // movedPath swaps the old folder prefix for the new one and keeps the rest of the path,
        // including a trailing separator.
        QTest::newRow("the folder") << "/r/ROUL" << "/r/ROULEMENT";
        QTest::newRow("the folder, separator kept") << "/r/ROUL/" << "/r/ROULEMENT/";
        QTest::newRow("below it") << "/r/ROUL/R12/" << "/r/ROULEMENT/R12/";
        // "/r/ROUL2/" starts with the text "/r/ROUL" but is not below that folder. The prefix must
        // end at a separator to count, so no value is given.
        QTest::newRow("a longer name beside it") << "/r/ROUL2/" << "";
        QTest::newRow("elsewhere") << "/s/ROUL/" << "";
        QTest::newRow("empty") << "" << "";
    }
    void movedPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, moved);
        const std::optional<QString> m = movedPath(native(path), native("/r/ROUL"), native("/r/ROULEMENT"));
        // A missing value becomes an empty string, so the rows expecting "" compare against it.
        QCOMPARE(m.value_or(QString()), native(moved));
    }

    // ------------------------------------------------------------ recursive copy

    void copyTakesEverythingAndLinksAsLinks()
    {
        // The source holds a hidden file, a nested folder, a link to a folder above it and a link
        // to nothing, so each kind of entry goes through the copy.
        const QString src = onC("ROUL/R12");
        touch(src + "/1A.txt", "day 1");
        touch(src + "/.hidden", "h");
        touch(src + "/SEM/2B.txt", "day 2");
        // A link to a folder above: followed, it would copy without end.
        QVERIFY(QFile::link(onC("ROUL"), src + "/SEM/up"));
        QVERIFY(QFile::link(src + "/nowhere", src + "/dangling"));

        // The destination does not exist beforehand. copyFolderTree creates it and reports Copied.
        QCOMPARE(copyFolderTree(src, onD("CopieR12")), TreeCopy::Copied);
        // Equal trees, with their "@" marks, show that both links stayed links, the dangling one
        // included.
        QCOMPARE(tree(onD("CopieR12")), tree(src));
        QCOMPARE(contents(onD("CopieR12/SEM/2B.txt")), QByteArray("day 2"));
        // The copied link keeps its absolute target, the source's ROUL, rather than pointing at a
        // folder inside the copy.
        QCOMPARE(QFileInfo(onD("CopieR12/SEM/up")).symLinkTarget(), QFileInfo(onC("ROUL")).absoluteFilePath());
    }

    void copyRefusesToGoIntoItself_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::newRow("inside") << "ROUL/R12/CopieR12";
        QTest::newRow("deeper inside") << "ROUL/R12/SEM/CopieR12";
        // The destination is reached through "inlink", which points at SEM, so the refusal must
        // follow links to see that the target lies under the source.
        QTest::newRow("through a link into it") << "inlink/CopieR12";
    }
    void copyRefusesToGoIntoItself()
    {
        QFETCH(QString, destination);
        const QString src = onC("ROUL/R12");
        touch(src + "/SEM/1A.txt");
        QVERIFY(QFile::link(src + "/SEM", onC("inlink")));
        const QStringList before = tree(src);
        // Each row lands somewhere under the source, so IntoItself is expected.
        QCOMPARE(copyFolderTree(src, onC(destination)), TreeCopy::IntoItself);
        // An unchanged source tree shows that nothing was created, not even the destination
        // folder.
        QCOMPARE(tree(src), before);
    }

    void copyNeverReplaces()
    {
        const QString src = onC("R12");
        touch(src + "/1A.txt", "new");
        touch(onD("CopieR12/1A.txt"), "old");
        // One file already at the destination makes the whole copy refuse with DestinationExists.
        QCOMPARE(copyFolderTree(src, onD("CopieR12")), TreeCopy::DestinationExists);
        // The file already there keeps its old bytes.
        QCOMPARE(contents(onD("CopieR12/1A.txt")), QByteArray("old"));
    }

    // ------------------------------------------------------------ archive and generic

    void choicesRefuseADriveRoot_data()
    {
        QTest::addColumn<bool>("generic");
        QTest::addColumn<QString>("folder");
        // Every row mixes one operation (archive or generic) with one root (a drive or the
        // file-system root).
        QTest::newRow("archive, drive") << false << "C";
        QTest::newRow("archive, /") << false << "/";
        QTest::newRow("generic, drive") << true << "C";
        QTest::newRow("generic, /") << true << "/";
    }
    void choicesRefuseADriveRoot()
    {
        QFETCH(bool, generic);
        QFETCH(QString, folder);
        // The "C" row passes the drive folder without a separator.
        const QString path = folder == "/" ? folder : c;
        // Known values are set beforehand so the checks below can prove that the refusal left them
        // as they were.
        box->settings().hdGenerique = onC("R1/");
        box->settings().hdArchive = onC("AR");
        box->writeLines("DataBul/ListeDossier.txt", {onC("R1/")});
        const FolderOutcome out = generic ? chooseGenericFolder(box->settings(), path, roots)
                                          : chooseArchiveFolder(box->settings(), path, roots);
        // A refusal sets none of the flags, so the caller neither closes, resets browsers nor
        // changes the roster box.
        QVERIFY(!out.done && !out.resetBrowsers && !out.rosterText);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Attention !");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::Critical);
        // %1 and %2 are chosen by the operation, e.g. "générique" and "fichiers" for the generic
        // folder.
        QCOMPARE(dlg->shown[0].text,
                 QString("Vous vous trouvez dans le répertoire racine !! \r\nCe répertoire ne peut pas être choisit "
                         "comme dossier %1 \r\ncar vous auriez des difficultées à retrouver vos %2. ")
                     .arg(generic ? "générique" : "archive", generic ? "fichiers" : "archives"));
        QCOMPARE(box->settings().hdGenerique, onC("R1/"));
        QCOMPARE(box->settings().hdArchive, onC("AR"));
        // Config.ini gets neither key, so nothing was saved.
        QCOMPARE(configFolder("Hdgenerique"), QString());
        QCOMPARE(configFolder("HdArchive"), QString());
        // The roster list still holds only its earlier line.
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), QStringList{onC("R1/")});
    }

    void archiveChoice()
    {
        QDir(c).mkpath("ARCH");
        // On success both done and resetBrowsers are set.
        const FolderOutcome out = chooseArchiveFolder(box->settings(), onC("ARCH"), roots);
        QVERIFY(out.done && out.resetBrowsers);
        // The setting keeps the path as chosen, without a separator, while Config.ini below stores
        // it with one.
        QCOMPARE(box->settings().hdArchive, onC("ARCH"));
        QCOMPARE(configFolder("HdArchive"), withTrailingSep(onC("ARCH")));
        QCOMPARE(dlg->lastMessage()->title, "CHOIX DU DOSSIER ARCHIVE");
        QCOMPARE(dlg->lastMessage()->text, "Le dossier situé dans " + onC("ARCH")
                                               + " sera le dossier ou seront sauvegardées vos fichiers archives .");
    }

    void genericChoiceJoinsTheRosterListOnce_data()
    {
        // The rows cover an empty list, the folder already listed, and the folder listed without
        // its separator.
        QTest::addColumn<QStringList>("before");   // "%" stands for the chosen folder
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty list") << QStringList{} << QStringList{"%/"};
        QTest::newRow("listed") << QStringList{"%/"} << QStringList{"%/"};
        // A line without the separator does not count as the same entry, so the separated form is
        // appended after it and the old line stays.
        QTest::newRow("listed without its separator") << QStringList{"%"} << QStringList{"%", "%/"};
    }
    void genericChoiceJoinsTheRosterListOnce()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // The comma in the name checks that list lines are written and read whole.
        const QString folder = onC("R12,BIS");
        QDir().mkpath(folder);
        // "%/" is replaced before "%" so that its separator comes from withTrailingSep and is
        // native. Replacing "%" first would leave a literal "/" after the folder.
        auto expand = [&](QStringList l) {
            for (QString &s : l)
                s.replace("%/", withTrailingSep(folder)).replace("%", folder);
            return l;
        };
        box->writeLines("DataBul/ListeDossier.txt", expand(before));
        const FolderOutcome out = chooseGenericFolder(box->settings(), folder, roots);
        // The generic choice also asks for a redraw, which the archive choice test does not check
        // for.
        QVERIFY(out.done && out.redraw && out.resetBrowsers);
        // The generic folder is kept with a trailing separator, in the setting, in the roster box
        // text and in Config.ini alike.
        QCOMPARE(box->settings().hdGenerique, withTrailingSep(folder));
        QCOMPARE(out.rosterText.value_or("?"), withTrailingSep(folder));
        QCOMPARE(configFolder("Hdgenerique"), withTrailingSep(folder));
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), expand(after));
        QCOMPARE(dlg->shown[0].title, "CHOIX DU DOSSIER GENERIQUE COURANT");
        QCOMPARE(dlg->shown[0].text, "Le dossier situé dans " + withTrailingSep(folder)
                                         + " sera le dossier courant ou seront sauvegardées vos fichiers génériques .");
    }

    // ------------------------------------------------------------ creation

    void creationRefusals_data()
    {
        // The answer typed into the name box, the title of the one message that follows, and the
        // reason expected in that message.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("why");   // the reason told with a creation that failed
        const QString badName = "ce nom ne peut pas être donné à un dossier";
        // Blanks are trimmed away. An empty name leaves the path as ROUL itself, which already
        // exists, so this row is refused under "Erreur" like the next one.
        QTest::newRow("blanks only: the source itself") << "   " << "Erreur" << "";
        QTest::newRow("an existing folder") << "R12" << "Erreur" << "";
        QTest::newRow("a path upwards") << "../EVIL" << "ERREUR DANS LA CREATION DU DOSSIER" << badName;
        QTest::newRow("a path downwards") << "R12/SUB" << "ERREUR DANS LA CREATION DU DOSSIER" << badName;
        QTest::newRow("a forbidden character") << "A:B" << "ERREUR DANS LA CREATION DU DOSSIER" << badName;
        // Refused by the system itself: its reason is told.
        QTest::newRow("a name too long for the disk")
            << QString(300, u'N') << "ERREUR DANS LA CREATION DU DOSSIER" << systemErrorText(ENAMETOOLONG);
        // The writeFailure seam makes this name fail, and the expected reason shows the failure is
        // reported as a full disk.
        QTest::newRow("a full disk") << "PLEIN" << "ERREUR DANS LA CREATION DU DOSSIER" << "No space left on device";
        // The next start would take it for a leftover of the program and delete it.
        const QString temporary = "ce nom a la forme des noms de dossiers temporaires du programme, "
                                  "que le démarrage suivant efface avec leur contenu";
        QTest::newRow("a name of the program's temporary folders")
            << ".X.vopal-tmp-0123abcd" << "ERREUR DANS LA CREATION DU DOSSIER" << temporary;
        QTest::newRow("a name of the program's temporary files")
            << "R15.vopal-tmp-0123abcd" << "ERREUR DANS LA CREATION DU DOSSIER" << temporary;
    }
    void creationRefusals()
    {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, why);
        // Any write whose path ends in "PLEIN" fails. The other rows never touch that path.
        box->seams.writeFailure = [](const QString &path) { return path.endsWith("PLEIN"); };
        QDir(c).mkpath("ROUL/R12");
        // The tree is taken over both drives, so a stray folder made anywhere would show.
        const QStringList before = tree(drives->path());
        dlg->answerInput(answer);
        const FolderOutcome out = createRosterFolder(box->settings(), onC("ROUL"));
        // A refusal keeps the creation window open.
        QVERIFY(!out.done && !out.closeWindow);
        // Nothing is left on disk, not even a folder whose creation failed part way.
        QCOMPARE(tree(drives->path()), before);
        // shown[0] is the name box. A single title here shows that messageTitles counts message
        // boxes only and that exactly one followed.
        QCOMPARE(dlg->messageTitles(), QStringList{title});
        QCOMPARE(dlg->shown[0].title, "Création d'un dossier roulement");
        QCOMPARE(dlg->shown[0].text, "Veuillez donner le nom du nouveau dossier qui sera crée dans : " + onC("ROUL"));
        // "Erreur" rows end on a question-icon message. The other rows must give the full failure
        // text with the path, the typed name and the reason.
        if (title == "Erreur")
            QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Question);
        else
            QCOMPARE(dlg->lastMessage()->text, "La création du dossier " + onC("ROUL/") + answer
                                                   + " a échoué. Désolé !\r\nRaison : " + why);
    }

    void creationAnsweredNoStaysOffTheList()
    {
        QDir(c).mkpath("ROUL");
        // The surrounding blanks are trimmed, so the folder made is R13.
        dlg->answerInput(QString("  R13 "));
        // The first answer acknowledges the success message. The second declines adding the folder
        // to the roster list.
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::No);
        const FolderOutcome out = createRosterFolder(box->settings(), onC("ROUL"));
        // After a "No" the lists are refreshed but the window stays open.
        QVERIFY(out.done && out.refreshLists && !out.closeWindow);
        QVERIFY(QFileInfo(onC("ROUL/R13")).isDir());
        // Declining means the list file is never created.
        QVERIFY(!QFile::exists(box->data() + "ListeDossier.txt"));
        // shown holds, in order, the name box, the success message and the Yes/No question.
        QCOMPARE(dlg->shown[1].text, "La création du dossier R13 dans " + onC("ROUL") + " a réussie .");
        QCOMPARE(dlg->shown[2].title, "Ajouter ce dossier dans la liste roulement ");
        QCOMPARE(dlg->shown[2].buttons, MsgButtons::YesNo);
    }

    void creationOnTheListAndAsRosterInUse_data()
    {
        QTest::addColumn<QString>("generic");
        QTest::addColumn<bool>("configFails");
        // Each row says whether a generic folder is already in use and whether writing Config.ini
        // is made to fail.
        QTest::newRow("roster in use kept") << "KEEP" << false;
        QTest::newRow("no roster in use") << "" << false;
        QTest::newRow("no roster in use, Config.ini not written") << "" << true;
    }
    void creationOnTheListAndAsRosterInUse()
    {
        QFETCH(QString, generic);
        QFETCH(bool, configFails);
        // "KEEP" stands for a generic folder already in use. An empty value means none is in use.
        const QString inUse = generic.isEmpty() ? QString() : onC("KEEP/");
        box->settings().hdGenerique = inUse;
        QDir(c).mkpath("ROUL");
        // The existing line holds a comma and must come through whole.
        box->writeLines("DataBul/ListeDossier.txt", {onC("A,B/")});
        dlg->answerInput(QString("R13"));
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::Yes);
        if (configFails)
            box->seams.writeFailure = [](const QString &path) { return path.endsWith("Config.ini"); };
        const FolderOutcome out = createRosterFolder(box->settings(), onC("ROUL"));
        box->seams.writeFailure = nullptr;
        const QString entry = onC("ROUL/R13/");
        // Answering Yes closes the window and marks the roster list as stale.
        QVERIFY(out.done && out.closeWindow && out.rosterListStale);
        // The new folder is appended with a trailing separator after the existing line.
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), QStringList({onC("A,B/"), entry}));
        // shown[3] follows the name box, the success message and the question.
        QCOMPARE(dlg->shown[3].title, "AJOUT D'UN DOSSIER SUR LA LISTE DOSSIER");
        QCOMPARE(dlg->shown[3].text, "Le dossier R13 a été ajouter dans la liste roulement .");
        // When Config.ini cannot be written the folder is still the generic folder for this run. A
        // fifth message, with an exclamation icon, says it was not saved and gives the seam's
        // reason.
        if (configFails) {
            // In use for this run; no success is claimed for what was not kept.
            QCOMPARE(box->settings().hdGenerique, entry);
            QCOMPARE(out.rosterText.value_or("?"), entry);
            QCOMPARE(dlg->shown.size(), 5);
            QCOMPARE(dlg->lastMessage()->title, "CHOIX DU DOSSIER GENERIQUE");
            QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
            QCOMPARE(dlg->lastMessage()->text, "Le choix du dossier " + entry
                                                   + " n'a pas pu être enregistré dans le fichier Config.ini.\r\n"
                                                     "Raison : No space left on device\r\n"
                                                     "Il reste le dossier générique jusqu'à la fermeture du logiciel.");
        } else if (generic.isEmpty()) {
            QCOMPARE(box->settings().hdGenerique, entry);
            QCOMPARE(configFolder("Hdgenerique"), entry);
            // The new roster in use shows in the editor's roster box.
            QCOMPARE(out.rosterText.value_or("?"), entry);
            QCOMPARE(dlg->lastMessage()->title, "CHOIX DU DOSSIER GENERIQUE");
            QCOMPARE(dlg->lastMessage()->text, "Le dossier situé dans " + entry
                                                   + " sera le dossier courant choisit ou seront sauvegardées vos "
                                                     "fichiers génériques .");
        } else {
            // With a folder already in use nothing changes it, no roster text is given, and no
            // fifth message follows.
            QCOMPARE(box->settings().hdGenerique, inUse);
            QVERIFY(!out.rosterText);
            QCOMPARE(dlg->shown.size(), 4);
        }
    }

    void creationOfAFolderAlreadyListed()
    {
        // The list still names a folder of that path that was removed on disk;
        // a comma in the name must not split the line.
        QDir(c).mkpath("ROUL");
        // The listed folder does not exist on disk, so the creation itself succeeds before the
        // list check.
        box->writeLines("DataBul/ListeDossier.txt", {onC("ROUL/R1,2/")});
        dlg->answerInput(QString("R1,2"));
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::Yes);
        const FolderOutcome out = createRosterFolder(box->settings(), onC("ROUL"));
        // The window stays open because the folder was not added.
        QVERIFY(!out.closeWindow);
        // Still one line: no duplicate was added, and the comma did not split the entry.
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), QStringList{onC("ROUL/R1,2/")});
        QCOMPARE(dlg->lastMessage()->title, "Attention !Ce dossier roulement est deja sur la liste des roulements  ");
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
    }

    // ------------------------------------------------------------ new name

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        // Every refusal, whatever its cause, uses the title "Erreur".
        QTest::newRow("unchanged") << "R12" << "Erreur";
        QTest::newRow("a folder beside it") << "R13" << "Erreur";
        QTest::newRow("a path upwards") << "../R12B" << "Erreur";
        QTest::newRow("a path downwards") << "R13/R12B" << "Erreur";
        QTest::newRow("a name of the program's temporary folders") << ".R12.vopal-tmp-0123abcd" << "Erreur";
    }
    void renameRefusals()
    {
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QDir(c).mkpath("ROUL/R12");
        QDir(c).mkpath("ROUL/R13");
        // The tree over both drives shows that no folder was renamed, made or moved.
        const QStringList before = tree(drives->path());
        dlg->answerInput(answer);
        // Unlike creation, renaming also gets the files state and the roots.
        const FolderOutcome out = renameRosterFolder(box->settings(), box->files(), onC("ROUL/R12"), roots);
        QVERIFY(!out.done);
        QCOMPARE(tree(drives->path()), before);
        QCOMPARE(dlg->shown[0].title, "Renommer un dossier roulement");
        // The name box opens with the folder's current name.
        QCOMPARE(dlg->shown[0].initial, "R12");
        QCOMPARE(dlg->messageTitles(), QStringList{title});
        // Only the temporary-name row has its full refusal text checked.
        if (answer.contains(".vopal-tmp-"))
            QCOMPARE(dlg->lastMessage()->text,
                     "Le nom " + answer + " ne peut pas être donné à un dossier.\r\nRaison : ce nom a la forme des "
                     "noms de dossiers temporaires du programme, que le démarrage suivant efface avec leur contenu"
                     "\r\nLe dossier n'a pas été renommé.");
    }

    void renameRefusesADriveRoot()
    {
        // The drive folder itself is passed as the folder to rename.
        const FolderOutcome out = renameRosterFolder(box->settings(), box->files(), c, roots);
        QVERIFY(!out.done);
        // A single message means the name box is never shown for a root.
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].text,
                 "Vous vous trouvez dans le répertoire racine !!  Ce répertoire ne peut pas être renommé. ");
    }

    void renameTakesTheSettingsAndTheListAlong_data()
    {
        // Each row names the folder renamed, the new name, and where the generic and archive
        // folders are expected afterwards, all relative to C.
        QTest::addColumn<QString>("renamed");   // relative to C
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("generic");   // where they stand afterwards, relative to C
        QTest::addColumn<QString>("archive");
        QTest::newRow("the generic folder") << "ROUL/R12" << "R12B" << "ROUL/R12B/" << "ROUL/ARCH";
        // Renaming ROUL moves both the generic folder ROUL/R12 and the archive ROUL/ARCH beneath
        // it.
        QTest::newRow("a folder above it") << "ROUL" << "ROULEMENTS" << "ROULEMENTS/R12/" << "ROULEMENTS/ARCH";
    }
    void renameTakesTheSettingsAndTheListAlong()
    {
        QFETCH(QString, renamed);
        QFETCH(QString, answer);
        QFETCH(QString, generic);
        QFETCH(QString, archive);
        // Expected paths become native absolute paths so they compare with the settings.
        generic = onC(generic);
        archive = onC(archive);
        QDir(c).mkpath("ROUL/R12");
        QDir(c).mkpath("ROUL/ARCH");
        QDir(c).mkpath("OTHER");
        // The folder holding the renamed one, e.g. <C>/ROUL when R12 is renamed and <C> when ROUL
        // is. QFileInfo::path uses "/", hence the native call below.
        const QString parent = QFileInfo(onC(renamed)).path();
        box->settings().hdGenerique = onC("ROUL/R12/");
        box->settings().hdArchive = onC("ROUL/ARCH");
        // The files state shows the generic folder too and must follow the rename.
        box->files().folderText = onC("ROUL/R12/");
        // GONE does not exist on disk. OTHER is outside the renamed folder.
        box->writeLines("DataBul/ListeDossier.txt", {onC("OTHER/"), onC("ROUL/R12/"), onC("GONE/")});

        dlg->answerInput(answer);
        const FolderOutcome out = renameRosterFolder(box->settings(), box->files(), onC(renamed), roots);
        // A rename marks the roster list stale, and the source browser is sent to the parent
        // folder.
        QVERIFY(out.done && out.rosterListStale);
        QCOMPARE(out.sourceFolder.value_or("?"), native(parent));
        QVERIFY(QFileInfo(native(parent + "/" + answer)).isDir());

        // The moved generic and archive folders are checked to exist under their new paths.
        QVERIFY(QFileInfo(generic).isDir());
        QVERIFY(QFileInfo(archive).isDir());
        QCOMPARE(box->settings().hdGenerique, generic);
        QCOMPARE(configFolder("Hdgenerique"), generic);
        QCOMPARE(out.rosterText.value_or("?"), generic);
        QCOMPARE(box->files().folderText, generic);
        QCOMPARE(box->settings().hdArchive, archive);
        // Folders that no longer exist leave the list, as at start-up.
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), QStringList({onC("OTHER/"), generic}));

        // The message adds a line for the archive only when the archive moved, i.e. in the ROUL
        // row.
        QString text = "Le dossier a été renommé comme " + answer + "\r\nLa liste roulement a été mise à jour."
                       + "\r\nLe dossier générique est maintenant " + generic;
        if (renamed == "ROUL") {
            // Config.ini stores the archive with a separator, while the hdArchive setting keeps it
            // without one.
            QCOMPARE(configFolder("HdArchive"), withTrailingSep(archive));
            text += "\r\nLe dossier archive est maintenant " + withTrailingSep(archive);
        }
        QCOMPARE(dlg->lastMessage()->title, "CREATION DU DOSSIER");
        QCOMPARE(dlg->lastMessage()->text, text);
    }

    void renameOfAnotherFolderLeavesTheRosterInUse()
    {
        QDir(c).mkpath("ROUL/R12");
        QDir(c).mkpath("ROUL/R13");
        box->settings().hdGenerique = onC("ROUL/R12/");
        box->writeLines("DataBul/ListeDossier.txt", {onC("ROUL/R12/"), onC("ROUL/R13/")});
        dlg->answerInput(QString("R14"));
        // R13 is renamed while the generic folder is R12.
        const FolderOutcome out = renameRosterFolder(box->settings(), box->files(), onC("ROUL/R13"), roots);
        QVERIFY(out.done);
        // No roster text is given, since the folder in use did not move.
        QVERIFY(!out.rosterText);
        QCOMPARE(box->settings().hdGenerique, onC("ROUL/R12/"));
        // Only the R13 line changes. R12 keeps its place.
        QCOMPARE(box->readLines("DataBul/ListeDossier.txt"), QStringList({onC("ROUL/R12/"), onC("ROUL/R14/")}));
        // The message has no generic line when the generic folder did not move.
        QCOMPARE(dlg->lastMessage()->text,
                 "Le dossier a été renommé comme R14\r\nLa liste roulement a été mise à jour.");
    }

    // ------------------------------------------------------------ copy of a folder

    void folderCopies()
    {
        touch(onC("ROUL/R12/1A.txt"), "1A");
        QDir(d).mkpath("SAUV");

        // The drive root D is taken as a target. The copy is named "Copie" followed by the
        // folder's name.
        QVERIFY(saveFolderCopy(onC("ROUL/R12"), d, roots).done);
        QCOMPARE(contents(onD("CopieR12/1A.txt")), QByteArray("1A"));
        // The success message has an empty title.
        QCOMPARE(dlg->lastMessage()->title, QString());
        QCOMPARE(dlg->lastMessage()->text, "LE DOSSIER " + onC("ROUL/R12") + " EST SAUVEGARDER DANS " + onD("CopieR12"));

        QVERIFY(saveFolderCopy(onC("ROUL/R12"), onD("SAUV"), roots).done);
        QCOMPARE(contents(onD("SAUV/CopieR12/1A.txt")), QByteArray("1A"));

        // Messages are cleared so that shown holds only what the refused copy shows.
        dlg->clear();
        touch(onC("ROUL/R12/1A.txt"), "changed");
        // CopieR12 already exists in SAUV, so the copy is refused even though the source changed.
        QVERIFY(!saveFolderCopy(onC("ROUL/R12"), onD("SAUV"), roots).done);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Le dossier sauvegardé existes deja sur ce disque");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::Critical);
        // The message quotes the drive D, not the SAUV folder that was passed as the target.
        QCOMPARE(dlg->shown[0].text, "Le dossier avec ce nom est deja sauvegardé comme CopieR12 sur le disque " + d
                                         + " . La sauvegarde ne peut avoir lieu !");
        // The earlier copy keeps its first content.
        QCOMPARE(contents(onD("SAUV/CopieR12/1A.txt")), QByteArray("1A"));
    }

    void folderCopyIntoItselfCopiesNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the source") << "ROUL/R12";
        // A target inside the source is refused just like the source itself.
        QTest::newRow("a folder of the source") << "ROUL/R12/SEM";
    }
    void folderCopyIntoItselfCopiesNothing()
    {
        QFETCH(QString, target);
        touch(onC("ROUL/R12/SEM/1A.txt"));
        const QStringList before = tree(c);
        QVERIFY(!saveFolderCopy(onC("ROUL/R12"), onC(target), roots).done);
        // Nothing changes anywhere on C, so no CopieR12 was started inside the source.
        QCOMPARE(tree(c), before);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Erreur");
        QVERIFY(dlg->shown[0].text.startsWith("Suite a une erreur ce dossier n'a pas pu être sauvegardé correctement !"
                                              "\r\nAttention un dossier ne doit pas être sauvegarder sur lui même"));
    }

    void folderCopyOfAFolderThatIsGoneMakesNothing()
    {
        touch(onC("ROUL/GONE/1A.txt"), "1A");
        QDir(d).mkpath("SAUV");
        // Removed outside the program while the source list still shows it.
        QVERIFY(QDir(onC("ROUL/GONE")).removeRecursively());
        // The folder is gone before the copy starts.
        const FolderOutcome out = saveFolderCopy(onC("ROUL/GONE"), onD("SAUV"), roots);
        QVERIFY(!out.done);
        // D still holds only SAUV, so no CopieGONE was made.
        QCOMPARE(tree(d), QStringList{"SAUV"});
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Erreur");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg->shown[0].text, "Le dossier " + onC("ROUL/GONE") + " n'existe plus ! \r\nIl a été supprimé, "
                                     "renommé ou déplacé en dehors du programme.\r\nLa sauvegarde ne peut avoir lieu !");
        // The source list goes where a folder still is.
        QCOMPARE(out.sourceFolder.value_or("?"), onC("ROUL"));
        QVERIFY(out.refreshLists);
        // The lower-level copy names the missing source as SourceMissing and makes nothing either.
        QCOMPARE(copyFolderTree(onC("ROUL/GONE"), onD("SAUV/CopieGONE")), TreeCopy::SourceMissing);
        QCOMPARE(tree(d), QStringList{"SAUV"});

        // Back again, it is copied, not refused as saved already.
        touch(onC("ROUL/GONE/1A.txt"), "1A");
        // Cleared so that lastMessage is the new success message.
        dlg->clear();
        QVERIFY(saveFolderCopy(onC("ROUL/GONE"), onD("SAUV"), roots).done);
        QCOMPARE(contents(onD("SAUV/CopieGONE/1A.txt")), QByteArray("1A"));
        QCOMPARE(dlg->lastMessage()->text,
                 "LE DOSSIER " + onC("ROUL/GONE") + " EST SAUVEGARDER DANS " + onD("SAUV/CopieGONE"));
    }

    void folderCopyThatFailsTakesAwayWhatItMade()
    {
        // A source whose deepest folders fit the system's path length and
        // whose copies, in a target with a longer path, do not: the copy
        // fails part way, after a file and some folders were made.
        const QString src = onC("R12");
        touch(src + "/1A.txt", "1A");
        // Each segment is 200 characters, or 201 with its separator.
        const QString longName(200, u'x');
        // The target path is about 500 characters longer than the source's drive folder, so copies
        // under it outgrow the limit sooner.
        const QString target = onD(QString(250, u't') + "/" + QString(250, u't'));
        QVERIFY(QDir().mkpath(target));
        QString deepest = src;
        // Segments are added while one more keeps the path under 4000. For example, a 60-character
        // source grows by 201 each time to 3879, since 3879 + 201 is not under 4000.
        while (deepest.size() + 1 + longName.size() < 4000)
            deepest += "/" + longName;
        QVERIFY(QDir().mkpath(deepest));
        // Continuing that example, the 3819 characters below the source, added after
        // target/CopieR12, pass 4096, so the copy must fail part way down.
        QVERIFY(QDir(target).filePath("CopieR12").size() + (deepest.size() - src.size()) > 4096);
        const QStringList before = tree(c);

        QString error;
        // copyFolderTree reports Failed and fills the error text it is given.
        QCOMPARE(copyFolderTree(src, QDir(target).filePath("CopieR12"), &error), TreeCopy::Failed);
        QVERIFY(!error.isEmpty());
        // The target is empty again, so what the failed copy made was removed.
        QCOMPARE(tree(target), QStringList());
        QCOMPARE(tree(c), before);

        // saveFolderCopy on the same case also leaves nothing and shows a single "Erreur" message.
        const FolderOutcome out = saveFolderCopy(src, target, roots);
        QVERIFY(!out.done);
        QCOMPARE(tree(target), QStringList());
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
        QVERIFY(dlg->lastMessage()->text.startsWith("Suite a une erreur ce dossier n'a pas pu être sauvegardé"));
    }

    // A copy that the system stops is told with what stopped it, never as a
    // copy into the folder itself: a file on a full disk, a copy whose name
    // the disk refuses.
    void folderCopyStoppedBySystemSaysWhy_data()
    {
        // Each row gives the folder copied under ROUL, the path the message must name as the one
        // that stopped the copy, and the reason it must give.
        QTest::addColumn<QString>("folder");   // the folder copied, under ROUL
        QTest::addColumn<QString>("stopper");  // what stopped the copy, under the drives
        QTest::addColumn<QString>("why");
        // The message names the source file 2B.txt.
        QTest::newRow("a file on a full disk") << "R12" << "C/ROUL/R12/2B.txt" << "No space left on device";
        // A 252-character folder name exists on C. Its copy, with the 5-character "Copie" prefix,
        // is 257 characters, which the disk refuses with ENAMETOOLONG.
        const QString longName(252, u'N');
        QTest::newRow("a copy name too long for the disk")
            << longName << "D/SAUV/Copie" + longName << systemErrorText(ENAMETOOLONG);
    }
    void folderCopyStoppedBySystemSaysWhy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, stopper);
        QFETCH(QString, why);
        touch(onC("ROUL/" + folder + "/1A.txt"), "1A");
        touch(onC("ROUL/" + folder + "/2B.txt"), "2B");
        QDir(d).mkpath("SAUV");
        // Writes to any path ending in 2B.txt fail as if the disk were full. In the long-name row,
        // the copy stops on its folder name first.
        box->seams.writeFailure = [](const QString &path) { return path.endsWith("2B.txt"); };
        const FolderOutcome out = saveFolderCopy(onC("ROUL/" + folder), onD("SAUV"), roots);
        box->seams.writeFailure = nullptr;
        QVERIFY(!out.done);
        // SAUV is left empty: the file already copied and the copy folder are removed.
        QCOMPARE(tree(onD("SAUV")), QStringList());
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Critical);
        // The message names what stopped the copy and its reason, not a copy into the folder
        // itself.
        QCOMPARE(dlg->lastMessage()->text,
                 "Suite a une erreur ce dossier n'a pas pu être sauvegardé correctement !\r\n"
                 "La copie s'est arrêtée sur " + native(drives->filePath(stopper)) + " : " + why + "\r\n"
                 "Rien n'a été laissé dans le dossier cible.");
    }

    // ------------------------------------------------------------ what the settings files hold

    void namesTheSettingsFilesCannotHold_data()
    {
        QTest::addColumn<QString>("operation");   // create, rename, generic, archive
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        // The omega lies outside Windows-1252, while the accented letters beside it are within it.
        const QString omega = QStringLiteral("\u00C9T\u00C9\u03A9");   // ÉTÉ and a Greek omega
        // É, €, œ and a space, all within Windows-1252, so these names are accepted.
        const QString accents = QStringLiteral("\u00C9T\u00C9 \u20AC\u0153");
        // Each of the four operations gets all four kinds of name, making 16 rows.
        for (const char *op : {"create", "rename", "generic", "archive"}) {
            QTest::addRow("%s, outside Windows-1252", op) << op << omega << false;
            QTest::addRow("%s, line break", op) << op << "R1\nR2" << false;
            QTest::addRow("%s, tabulation", op) << op << "R1\tR2" << false;
            QTest::addRow("%s, Windows-1252 accents", op) << op << accents << true;
        }
    }
    void namesTheSettingsFilesCannotHold()
    {
        QFETCH(QString, operation);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QDir(c).mkpath("ROUL/R12");
        box->settings().hdGenerique = onC("ROUL/R12/");
        box->settings().hdArchive = onC("ROUL/R12");
        box->writeLines("DataBul/ListeDossier.txt", {onC("ROUL/R12/")});
        // Both keys are written beforehand, so the byte comparison below shows whether a refusal
        // rewrote Config.ini.
        QVERIFY(box->settings().configWrite("CheminDossiers", "Hdgenerique", onC("ROUL/R12/")));
        QVERIFY(box->settings().configWrite("CheminDossiers", "HdArchive", onC("ROUL/R12/")));
        const QByteArray config = fileBytes(box->settings().configIni());
        const QByteArray list = box->read("DataBul/ListeDossier.txt");
        const QString folder = onC("ROUL/" + name);
        // Choosing a folder needs it to exist already. Creation and rename make it themselves.
        if (operation == "generic" || operation == "archive")
            QVERIFY(QDir().mkpath(folder));
        const QStringList before = tree(c);

        FolderOutcome out;
        QString refusal;
        if (operation == "create") {
            dlg->answerInput(name);
            dlg->answerMessage(MsgResult::Ok);
            dlg->answerMessage(MsgResult::Yes);
            out = createRosterFolder(box->settings(), onC("ROUL"));
            // Name operations quote the typed name in the refusal, while choices quote the whole
            // path.
            refusal = "Le nom " + name;
        } else if (operation == "rename") {
            dlg->answerInput(name);
            out = renameRosterFolder(box->settings(), box->files(), onC("ROUL/R12"), roots);
            refusal = "Le nom " + name;
        } else if (operation == "generic") {
            out = chooseGenericFolder(box->settings(), folder, roots);
            refusal = "Le chemin " + folder;
        } else {
            out = chooseArchiveFolder(box->settings(), folder, roots);
            refusal = "Le chemin " + folder;
        }
        QCOMPARE(out.done, accepted);
        // A refused name leaves everything as it was: the C tree, the bytes of Config.ini and of
        // the list, and both settings.
        if (!accepted) {
            // The last sentence depends on the operation, e.g. "Ce dossier ne peut pas être choisi
            // comme dossier archive." for the archive choice.
            const QString outcome = operation == "create"  ? "La création est impossible."
                                    : operation == "rename" ? "Le dossier n'a pas été renommé."
                                    : "Ce dossier ne peut pas être choisi comme dossier "
                                        + QString(operation == "generic" ? "générique." : "archive.");
            QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
            QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
            QCOMPARE(dlg->lastMessage()->text,
                     refusal + " contient un caractère que les fichiers de réglages ne peuvent pas garder tel quel"
                               "\r\n(lettre hors de l'alphabet occidental, retour à la ligne ou autre caractère de "
                               "contrôle).\r\n" + outcome);
            QCOMPARE(tree(c), before);
            QCOMPARE(fileBytes(box->settings().configIni()), config);
            QCOMPARE(box->read("DataBul/ListeDossier.txt"), list);
            QCOMPARE(box->settings().hdGenerique, onC("ROUL/R12/"));
            QCOMPARE(box->settings().hdArchive, onC("ROUL/R12"));
            return;
        }
        // Accepted: what the files hold reads back as the folder's own path.
        QVERIFY(QFileInfo(folder).isDir());
        // No message may mention Config.ini, so no warning about a failed save appeared.
        for (const Shown &m : dlg->shown)
            QVERIFY2(!m.text.contains("Config.ini"), qPrintable(m.text));
        const QString entry = withTrailingSep(folder);
        // Choosing an archive leaves the roster list alone.
        if (operation == "archive") {
            QCOMPARE(configFolder("HdArchive"), entry);
            QCOMPARE(readList(box->data(), kListeDossier), QStringList {onC("ROUL/R12/")});
        } else if (operation == "rename") {
            QCOMPARE(configFolder("Hdgenerique"), entry);
            QCOMPARE(readList(box->data(), kListeDossier), QStringList {entry});
        } else {
            // Creation, with Yes, and the generic choice both append the new folder after R12.
            QCOMPARE(readList(box->data(), kListeDossier), QStringList({onC("ROUL/R12/"), entry}));
            if (operation == "generic")
                QCOMPARE(configFolder("Hdgenerique"), entry);
        }
    }

    void choicesOfAFolderThatIsGone_data()
    {
        QTest::addColumn<bool>("generic");
        QTest::newRow("archive") << false;
        QTest::newRow("generic") << true;
    }
    void choicesOfAFolderThatIsGone()
    {
        QFETCH(bool, generic);
        // SEM sits two levels below ROUL. Removing R12 leaves ROUL as the nearest folder that
        // exists.
        QDir(c).mkpath("ROUL/R12/SEM");
        box->settings().hdGenerique = onC("KEEP/");
        box->settings().hdArchive = onC("ARCH");
        box->writeLines("DataBul/ListeDossier.txt", {onC("KEEP/")});
        // The list bytes are kept so the check at the end can prove the file was not rewritten.
        const QByteArray list = box->read("DataBul/ListeDossier.txt");
        // Removed outside the program while the source list still shows it.
        QVERIFY(QDir(onC("ROUL/R12")).removeRecursively());
        const QString gone = onC("ROUL/R12/SEM");
        const FolderOutcome out = generic ? chooseGenericFolder(box->settings(), gone, roots)
                                          : chooseArchiveFolder(box->settings(), gone, roots);
        // None of the flags that would change the roster box, the roster list or the display is
        // set.
        QVERIFY(!out.done && !out.rosterText && !out.rosterListStale && !out.redraw);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Erreur");
        QCOMPARE(dlg->shown[0].text, "Le dossier " + gone + " n'existe plus ! \r\nIl a été supprimé, renommé ou "
                                     "déplacé en dehors du programme.\r\nChoisir un autre dossier s.v.p.");
        // The browsers show the folders as they are now.
        QCOMPARE(out.sourceFolder.value_or("?"), onC("ROUL"));
        QVERIFY(out.refreshLists);
        QCOMPARE(box->settings().hdGenerique, onC("KEEP/"));
        QCOMPARE(box->settings().hdArchive, onC("ARCH"));
        // Neither key reaches Config.ini.
        QCOMPARE(configFolder("Hdgenerique"), QString());
        QCOMPARE(configFolder("HdArchive"), QString());
        QCOMPARE(box->read("DataBul/ListeDossier.txt"), list);
    }

    // ------------------------------------------------------------ day files

    void dayFileCopyNamesTheFileThatStopsIt()
    {
        // The second name holds a line break and its file is created under that name.
        for (const char *n : {"1A.txt", "2\nA.txt", "3A.txt"})
            touch(onC("SRC/") + n, n);
        // copyDayFiles takes the source folder, the target folder and the selected names, and
        // copies them in the order given.
        const DayFileCopy r = copyDayFiles(onC("SRC"), d, {"1A.txt", "2\nA.txt", "3A.txt"});
        QCOMPARE(r.status, DayFileCopy::Status::Failed);
        // The copy stops at the second name, so only 1A.txt was copied and 3A.txt was never tried.
        QCOMPARE(r.copied, 1);
        QCOMPARE(tree(d), QStringList{"1A.txt"});
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur"});
        // The line break is shown as the ↵ sign in the message.
        QCOMPARE(dlg->lastMessage()->text,
                 QStringLiteral("Les fichiers n'ont pas pu être copiés correctement !\r\nLe fichier 2\u21B5A.txt n'a "
                                "pas été copié : son nom contient un retour à la ligne ou un autre caractère de "
                                "contrôle."));
    }

    void dayFileCopyStopsAtAFileThatExists()
    {
        for (const char *n : {"1A.txt", "2A.txt", "3A.txt"})
            touch(onC("SRC/") + n, QByteArray("new ") + n);
        // A file already at the target with the second name stops the copy there.
        touch(onD("2A.txt"), "old");
        QList<int> progress;
        const DayFileCopy r =
            copyDayFiles(onC("SRC"), d, {"1A.txt", "2A.txt", "3A.txt"}, [&](int n) { progress << n; });
        QCOMPARE(r.status, DayFileCopy::Status::TargetExists);
        QCOMPARE(r.copied, 1);
        // A single call with 1 shows that nothing was counted past the stop.
        QCOMPARE(progress, QList<int>{1});
        QCOMPARE(contents(onD("1A.txt")), QByteArray("new 1A.txt"));
        // The file already there keeps its old content.
        QCOMPARE(contents(onD("2A.txt")), QByteArray("old"));
        // The third file is never tried.
        QVERIFY(!QFile::exists(onD("3A.txt")));
        QCOMPARE(dlg->lastMessage()->text, "Les fichiers de destination existent déjà ! Les fichiers  ne seront pas "
                                           "copiés pour des raisons de sécurité !");
    }

    void dayFileCopyOutcomes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("sameFolder");
        // The status is stored as an int and compared as one.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing selected") << QStringList{} << false << int(DayFileCopy::Status::NothingSelected)
                                          << "Veuillez sélectionner les  fichiers à copier !";
        QTest::newRow("same folder") << QStringList{"1A.txt"} << true << int(DayFileCopy::Status::SameFolder)
                                     << "Le répertoire de destination est identique à celui d'origine! Interruption "
                                        "de l'opération de copie !";
        QTest::newRow("copied") << QStringList{"1A.txt", "2A.txt"} << false << int(DayFileCopy::Status::Copied)
                                << "Les fichiers ont été correctement copiés !";
        // "../1A.txt" would reach a real file one level above SRC, made below, but the name check
        // refuses it before any copy.
        QTest::newRow("not a day file") << QStringList{"../1A.txt"} << false << int(DayFileCopy::Status::Failed)
                                        << "Les fichiers n'ont pas pu être copiés correctement !\r\nLe fichier "
                                           "../1A.txt n'a pas été copié : son nom contient un des caractères \\ / : "
                                           "* ? \" < > | ou finit par un point ou un espace.";
    }
    void dayFileCopyOutcomes()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, sameFolder);
        QFETCH(int, status);
        QFETCH(QString, text);
        touch(onC("SRC/1A.txt"));
        touch(onC("SRC/2A.txt"));
        // "../1A.txt" from SRC leads to this file.
        touch(onC("1A.txt"), "outside");
        // The same-folder row passes SRC as both source and target.
        const DayFileCopy r = copyDayFiles(onC("SRC"), sameFolder ? onC("SRC") : d, names);
        QCOMPARE(int(r.status), status);
        // Every outcome, success included, shows exactly one message.
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].text, text);
        // The number of files in D equals the reported count, e.g. 2 for "copied" and 0 for the
        // refusals.
        QCOMPARE(QDir(d).entryList(QDir::Files).size(), r.copied);
    }

    void dayFileDeletion_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        // A single name gets the singular question. The answer No keeps all three files.
        QTest::newRow("one, no") << QStringList{"1A.txt"} << int(MsgResult::No)
                                 << "Désirez-vous vraiment supprimer le fichier séléctionné ?"
                                 << QStringList{"1A.txt", "2A.txt", "3A.txt"};
        // Two names get the plural question. Yes deletes just those two.
        QTest::newRow("two, yes") << QStringList{"1A.txt", "3A.txt"} << int(MsgResult::Yes)
                                  << "Désirez-vous vraiment supprimer les fichiers séléctionnés ?"
                                  << QStringList{"2A.txt"};
    }
    void dayFileDeletion()
    {
        QFETCH(QStringList, names);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        for (const char *n : {"1A.txt", "2A.txt", "3A.txt"})
            touch(onC(n));
        // The queued answer is given to the confirmation question.
        dlg->answerMessage(MsgResult(answer));
        deleteDayFiles(c, names);
        QCOMPARE(dlg->shown[0].title, "CONFIRMATION DE LA SUPPRESSION");
        QCOMPARE(dlg->shown[0].text, question);
        // No is the default button, so a confirmation without a choice deletes nothing.
        QCOMPARE(dlg->shown[0].defaultButton, MsgResult::No);
        // QDir lists by name by default, so the remaining files compare in order.
        QCOMPARE(QDir(c).entryList(QDir::Files), left);
    }

    void dayFileDeletionWithNothingSelectedAsks()
    {
        // With nothing selected, deletion reports NothingSelected.
        QCOMPARE(deleteDayFiles(c, {}).status, DayFileDelete::Status::NothingSelected);
        // One message means no confirmation is asked.
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].text, "Veuillez sélectionner les  fichiers à supprimer !");
    }
};

// QTEST_MAIN makes the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
