// Export of the print position file to a folder and import back: messages,
// overwrite question, new folder, refused incomplete files.
#include "printing/positiontable.h"
#include "printing/ui/paramtransfer.h"
#include "platform/reasons.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace vopal;
using namespace vopal::test;

namespace {

// Path of the print position table file, relative to a sandbox; tests compare its bytes before and
// after an export or import.
const QString kFile = QStringLiteral("DataBul/ParametresImp.txt");
// Base text of every transfer refusal, compared character for character, including the double
// blank before "OU IL" and the trailing blank, so it must follow the program's message exactly.
const QString kFailure = QStringLiteral(
    "IMPOSSIBILITE D'IMPORTER LES PARAMETRES. LE FICHIER DE SAUVEGARDE EST INTROUVABLE OU DIFFERRENT  OU IL "
    "N'Y A PAS DE DISQUETTE DANS LE LECTEUR. PROCESSUS INTERROMPU !! ");

// Messages and folder() report paths with native separators, so every expected path goes through
// this before it is compared.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Finds a push button by object name and clicks it; if the button is missing, QVERIFY records the
// failure and returns from this helper only, so the calling test goes on but is already marked
// failed.
void click(QWidget &w, const char *button)
{
    QPushButton *b = w.findChild<QPushButton *>(QLatin1String(button));
    QVERIFY(b);
    b->click();
}

// The import's refusal; a file that was found says what is wrong with it.
QString refusal(const QString &folder, const QString &why)
{
    // An empty reason means no file was found, and the refusal is the base text alone.
    if (why.isEmpty())
        return kFailure;
    // A found file adds its native path and the reason; for example a reason of "le fichier est
    // vide" ends the message with "... n'est pas une table de positions d'impression : le fichier
    // est vide.".
    return kFailure + QStringLiteral("\r\n\r\nLe fichier ") + joinPath(native(folder), QStringLiteral("ParametresImp.txt"))
        + QStringLiteral(" n'est pas une table de positions d'impression : ") + why + QStringLiteral(".");
}

} // namespace

// Each slot builds its own Sandbox and ScriptedDialogs; the scripted dialogs record every message
// shown and give the answers queued in advance, while printTable() is the one table in memory that
// every sandbox shares.
class TestParamTransfer : public QObject {
    Q_OBJECT
private slots:
    // Exports from one sandbox, then imports into a second whose table is empty; the first sandbox
    // is destroyed with its block, so the expected tables are copied out before it goes.
    void exportThenImportIntoAFreshFolder()
    {
        QTemporaryDir floppy;
        const QString target = native(floppy.path());
        ParamTable h, v;
        {
            Sandbox sb;
            ScriptedDialogs dlg;
            ChargeParaImp(printTable(), sb.data());
            // Values other than the defaults, one written without its leading zero, show that the
            // import really carries the exported entries.
            printTable().setH(7, QStringLiteral("221.3"));
            printTable().setV(95, QStringLiteral("-.5"));
            // Saving and reloading makes the table in memory match what the file holds, so the
            // snapshot taken next is what an import of that file should restore.
            QVERIFY(saveAndReloadParams(printTable(), sb.data()));
            h = printTable().horizontal();
            v = printTable().vertical();
            // These three entries are not written to the file, so an import into an empty table
            // leaves them empty.
            h[53] = h[54] = h[55] = QString();   // not in the file
            FrmSavParaImp w(sb.data());
            QCOMPARE(w.windowTitle(), QStringLiteral("SAUVEGARDE DES PARAMETRES DE L'IMPRIMANTE"));
            w.setFolder(target);
            // The choice shows the chosen folder with a trailing separator.
            QCOMPARE(w.choiceText(), withTrailingSep(target));
            click(w, "Sauvegarder");
            // The export is a byte-for-byte copy of the sandbox's table file.
            QCOMPARE(fileBytes(joinPath(target, QStringLiteral("ParametresImp.txt"))), sb.read(kFile));
            // A successful export shows exactly one message: the application's title, no icon, and
            // the dialog then closes as accepted.
            QCOMPARE(dlg.shown.size(), 1);
            QCOMPARE(dlg.shown[0].text, QStringLiteral("Fichier ParametresImp.txt sauvegardé dans le dossier ") + target);
            QCOMPARE(dlg.shown[0].title, applicationTitle());
            QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        Sandbox fresh;   // its table is empty
        ScriptedDialogs dlg;
        FrmImporter w(printTable(), fresh.data());
        QCOMPARE(w.windowTitle(), QStringLiteral("IMPORTATION DES PARAMETRES DE L'IMPRIMANTE"));
        w.setFolder(target);
        // The import window lists the files of the chosen folder, and the exported file must be
        // among them.
        QVERIFY(w.listedFiles().contains(QStringLiteral("ParametresImp.txt")));
        click(w, "cmdImporter");
        // The table in memory changes at once, with no reload.
        QCOMPARE(printTable().horizontal(), h);   // in effect at once
        QCOMPARE(printTable().vertical(), v);
        // The imported file lands in the fresh sandbox's DataBul folder, byte-identical to the
        // exported one.
        QCOMPARE(fresh.read(kFile), fileBytes(joinPath(target, QStringLiteral("ParametresImp.txt"))));
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});
        QCOMPARE(dlg.lastMessage()->text, QStringLiteral("Fichier ParametresImp.txt importé dans le dossier ")
                                              + joinPath(fresh.base(), QStringLiteral("DataBul")));
    }

    // Answering No to the overwrite question leaves the old file and keeps the window open;
    // answering Yes on a second click replaces it.
    void exportAsksBeforeReplacing()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(printTable(), sb.data());
        QTemporaryDir floppy;
        const QString old = joinPath(native(floppy.path()), QStringLiteral("ParametresImp.txt"));
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Content unlike any table, so the later comparisons can tell whether the file was
        // replaced.
        f.write("older\r\n");
        f.close();
        FrmSavParaImp w(sb.data());
        w.setFolder(floppy.path());
        // The answer is queued before the click because the question is asked during the click
        // itself.
        dlg.answerMessage(MsgResult::No);
        click(w, "Sauvegarder");
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("ATTENTION !!"));
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Attention il existe déja un fichier nommé ParametresImp.txt\r\n"
                                                   "Désirez-vous vraiment réecrire ce fichier ?\r\n\r\n"
                                                   "Sinon créez un nouveau dossier qui contiendra cette nouvelle "
                                                   "sauvegarde."));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Question);
        QCOMPARE(dlg.shown[0].buttons, MsgButtons::YesNo);
        QCOMPARE(dlg.shown[0].defaultButton, MsgResult::No);
        QCOMPARE(fileBytes(old), QByteArray("older\r\n"));
        QCOMPARE(w.result(), 0);   // still open
        dlg.answerMessage(MsgResult::Yes);
        click(w, "Sauvegarder");
        QCOMPARE(fileBytes(old), sb.read(kFile));
    }

    // An export that fails names the file that stopped it and the system's
    // reason after the usual text: no table file yet, or a target that
    // cannot be written (a full disk).
    void exportThatFailsSaysWhy_data()
    {
        QTest::addColumn<bool>("tableFile");
        QTest::newRow("no table file yet") << false;
        QTest::newRow("full disk") << true;
    }
    // With no table file yet, the reason names the sandbox's missing file with the system text for
    // ENOENT; with a table file, writes outside DataBul fail, and the reason names the target file
    // with the full-disk text.
    void exportThatFailsSaysWhy()
    {
        QFETCH(bool, tableFile);
        Sandbox sb;
        ScriptedDialogs dlg;
        QTemporaryDir floppy;
        if (tableFile) {
            ChargeParaImp(printTable(), sb.data());
            QVERIFY(QFileInfo::exists(sb.path(kFile)));
            // The seam returns true for paths whose writes must fail, so the sandbox's own files
            // stay writable and only the target in the temporary folder fails.
            sb.seams.writeFailure = [](const QString &path) { return !path.contains(QStringLiteral("DataBul")); };
        }
        FrmSavParaImp w(sb.data());
        w.setFolder(floppy.path());
        click(w, "Sauvegarder");
        // The seam is cleared right after the click, so only the export meets the failure.
        sb.seams.writeFailure = nullptr;
        const QString why = tableFile ? QStringLiteral("Le fichier ") + joinPath(native(floppy.path()), QStringLiteral("ParametresImp.txt"))
                                            + QStringLiteral(" : No space left on device")
                                      : QStringLiteral("Le fichier ") + native(sb.path(kFile)) + QStringLiteral(" : ")
                                            + systemErrorText(ENOENT);
        QCOMPARE(dlg.shown.size(), 1);
        // This one starts with a blank.
        QCOMPARE(dlg.shown[0].text, QStringLiteral(" ") + kFailure + QStringLiteral("\r\n\r\n") + why);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
        // A failed export leaves nothing behind in the target folder.
        QVERIFY(QDir(floppy.path()).isEmpty());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void importRefusesIncompleteFiles_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("why");   // what is wrong with a file that was found
        QTest::newRow("202 lines") << 202 << "le fichier a 202 lignes au lieu de 203";
        // A row with -1 lines writes no file at all, so the refusal carries no reason.
        QTest::newRow("no file") << -1 << "";
        QTest::newRow("empty file") << 0 << "le fichier est vide";
    }
    // The table change made here is kept in memory only, so a refusal must leave both the table in
    // memory and the unchanged file on disk as they were.
    void importRefusesIncompleteFiles()
    {
        QFETCH(int, lines);
        QFETCH(QString, why);
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(printTable(), sb.data());
        printTable().setH(8, QStringLiteral("239"));   // in memory, not saved
        const QByteArray before = sb.read(kFile);
        const ParamTable h = printTable().horizontal();
        QTemporaryDir floppy;
        // Zero lines writes an empty file; any positive count writes that many lines of "1".
        if (lines >= 0) {
            QStringList l;
            for (int i = 0; i < lines; ++i)
                l << QStringLiteral("1");
            QVERIFY(writeTextLines(joinPath(floppy.path(), QStringLiteral("ParametresImp.txt")), l).ok);
        }
        FrmImporter w(printTable(), sb.data());
        w.setFolder(floppy.path());
        click(w, "cmdImporter");
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].text, refusal(floppy.path(), why));
        QCOMPARE(printTable().horizontal(), h);
        QCOMPARE(sb.read(kFile), before);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // A file is imported only when it reads as a position table in the
    // table's own form; anything else leaves the table in use as it was.
    void importRefusesWhatIsNotAPositionTable_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("why");
        // The reason names a 1-based line and quotes its text; for example notANumber(121,
        // "douze") gives "ligne 121 : « douze » n'est pas un nombre de millimètres".
        const auto notANumber = [](int line, const QString &text) {
            return QStringLiteral("ligne %1 : « %2 » n'est pas un nombre de millimètres").arg(line).arg(text);
        };
        // A table as the program writes it, re-saved in other forms.
        PrintPositionTable defaults;
        // Both default sets are loaded so fileLines() gives a complete table as the program writes
        // it; the reasons below expect 203 lines.
        DefautParaImp(defaults);
        DefautParaImpVerso(defaults);
        const QStringList table = defaults.fileLines();
        QStringList text;
        for (int i = 1; i <= kParamFileLines; ++i)
            text << QStringLiteral("Ligne %1 d'un autre fichier").arg(i);
        // Every line is text, so reading stops at the first one.
        QTest::newRow("203 lines of text") << text << notANumber(1, "Ligne 1 d'un autre fichier");
        QStringList commas = table;
        // Every dot becomes a comma, and the reason names the first line holding a comma, as
        // trimmed text.
        commas.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        // QStringList::indexOf with a regular expression needs an exact match, hence ".*" on both
        // sides of the comma; the found index plus one is the line number.
        const int firstComma = int(commas.indexOf(QRegularExpression(QStringLiteral(".*,.*"))));
        QVERIFY(firstComma >= 0);
        QTest::newRow("decimal commas") << commas << notANumber(firstComma + 1, commas[firstComma].trimmed());
        QStringList oneWord = table;
        oneWord[120] = QStringLiteral("douze");
        QTest::newRow("one line of text") << oneWord << notANumber(121, "douze");
        QStringList unit = table;
        unit[5] = unit[5] + QStringLiteral(" mm");
        QTest::newRow("a unit after a number") << unit << notANumber(6, unit[5].trimmed());
        QStringList emptied = table;
        emptied[1] = QString();
        // An empty entry at index 1 is refused and quoted as empty, unlike the entry allowed to be
        // empty in importKeepsTheReplacedTable.
        QTest::newRow("an empty entry other than 92") << emptied << notANumber(2, "");
        // One extra line of "5" makes 204 lines, which is refused by count rather than by content.
        QTest::newRow("more lines than a table")
            << (QStringList(table) << QStringLiteral("5")) << "le fichier a 204 lignes au lieu de 203";
        QTest::newRow("a long line of text")
            << QStringList(kParamFileLines, QString(300, u'x')) << notANumber(1, QString(40, u'x') + "...");
    }
    // The tuned table is saved here, so the file on disk and the table in memory agree before the
    // refused import is tried.
    void importRefusesWhatIsNotAPositionTable()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, why);
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(printTable(), sb.data());
        printTable().setH(8, QStringLiteral("239"));   // tuned
        QVERIFY(saveAndReloadParams(printTable(), sb.data()));
        const QByteArray before = sb.read(kFile);
        const ParamTable h = printTable().horizontal();
        const ParamTable v = printTable().vertical();
        QTemporaryDir floppy;
        QVERIFY(writeTextLines(joinPath(floppy.path(), QStringLiteral("ParametresImp.txt")), lines).ok);
        FrmImporter w(printTable(), sb.data());
        w.setFolder(floppy.path());
        click(w, "cmdImporter");
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].text, refusal(floppy.path(), why));
        QCOMPARE(printTable().horizontal(), h);
        QCOMPARE(printTable().vertical(), v);
        QCOMPARE(sb.read(kFile), before);
        // A refusal must not create the backup that a successful import writes.
        QVERIFY(!QFileInfo::exists(paramImportBackupPath(sb.data())));
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // A table in the program's own form is taken (entry 92 may be empty, an
    // entry may have lost its zero or carry blanks), and the one it replaces
    // is kept beside it.
    void importKeepsTheReplacedTable()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(printTable(), sb.data());
        printTable().setH(8, QStringLiteral("239"));   // tuned
        QVERIFY(saveAndReloadParams(printTable(), sb.data()));
        // These bytes are what the backup must hold once the import replaces this file.
        const QByteArray tuned = sb.read(kFile);

        PrintPositionTable other;
        DefautParaImp(other);
        DefautParaImpVerso(other);
        // Entries in several written forms: a decimal, a negative without its leading zero, and a
        // negative integer.
        other.setH(1, QStringLiteral("61.5"));
        other.setV(0, QStringLiteral("-.5"));
        other.setH(2, QStringLiteral("-3"));
        QStringList lines = other.fileLines();   // entry 92 is empty in both tables
        // The program's own output leaves these two lines empty, so the import has to accept them.
        QCOMPARE(lines[89], QString());
        QCOMPARE(lines[192], QString());
        // A value padded with blanks must read back as the number 12.5.
        lines[3] = QStringLiteral(" 12.5 ");
        // A trailing empty line is accepted and not counted as a 204th line, unlike the extra "5"
        // refused above.
        lines << QString();   // an empty line after the table
        QTemporaryDir floppy;
        QVERIFY(writeTextLines(joinPath(floppy.path(), QStringLiteral("ParametresImp.txt")), lines).ok);
        FrmImporter w(printTable(), sb.data());
        w.setFolder(floppy.path());
        click(w, "cmdImporter");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // hText keeps the entry's text as written, while h and v give its numeric value.
        QCOMPARE(printTable().hText(1), QStringLiteral("61.5"));
        QCOMPARE(printTable().h(3), 12.5);
        QCOMPARE(printTable().v(0), -0.5);
        // The backup sits in the data folder beside the table, whether its path is built from the
        // settings or from the sandbox.
        QCOMPARE(paramImportBackupPath(sb.settings().dataFolder()),
            joinPath(sb.data(), QStringLiteral("ParametresImpAvantImport.txt")));
        QCOMPARE(fileBytes(paramImportBackupPath(sb.data())), tuned);
        QCOMPARE(dlg.messageTitles(), QStringList{applicationTitle()});
        // A successful import that replaced a table adds a second line naming the backup file.
        QCOMPARE(dlg.lastMessage()->text, QStringLiteral("Fichier ParametresImp.txt importé dans le dossier ")
                                              + joinPath(sb.base(), QStringLiteral("DataBul"))
                                              + QStringLiteral("\r\nLes paramètres remplacés sont conservés dans le "
                                                               "fichier ParametresImpAvantImport.txt."));
    }

    // Clicking another file in the list changes only the choice text; the import still reads
    // ParametresImp.txt from the folder.
    void importTakesTheTableFileWhateverIsClicked()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QTemporaryDir floppy;
        QStringList l;
        for (int i = 0; i < kParamFileLines; ++i)
            l << QStringLiteral("5");
        QVERIFY(writeTextLines(joinPath(floppy.path(), QStringLiteral("ParametresImp.txt")), l).ok);
        QVERIFY(writeTextLines(joinPath(floppy.path(), QStringLiteral("autre.txt")), {QStringLiteral("x")}).ok);
        FrmImporter w(printTable(), sb.data());
        // Before any folder is chosen, the choice shows the default root.
        QCOMPARE(w.choiceText(), defaultRoot());
        w.setFolder(floppy.path());
        auto *files = w.findChild<QListWidget *>(QStringLiteral("Fichier"));
        QVERIFY(files);
        const auto found = files->findItems(QStringLiteral("autre.txt"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // The signal is emitted directly, so the window's slot runs as it would for a real click.
        emit files->itemClicked(found[0]);
        QCOMPARE(w.choiceText(), joinPath(native(floppy.path()), QStringLiteral("autre.txt")));
        click(w, "cmdImporter");
        QCOMPARE(printTable().hText(1), QStringLiteral("5"));
        // The sandbox's table file afterwards holds exactly the imported lines.
        QCOMPARE(sb.readLines(kFile), l);
    }

    // The input answer is queued before the click; one creation shows the input box and then a
    // confirmation, and the folder shown does not change.
    void createFolder()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QTemporaryDir floppy;
        FrmSavParaImp w(sb.data());
        w.setFolder(floppy.path());
        dlg.answerInput(QStringLiteral("BS2024"));
        click(w, "cmdCreeDossier");
        QCOMPARE(dlg.shown.size(), 2);
        QCOMPARE(dlg.shown[0].kind, Shown::Input);
        QCOMPARE(dlg.shown[0].title, QStringLiteral("CRER UN NOUVEAU DOSSIER"));
        QCOMPARE(dlg.shown[0].text, QStringLiteral("ENTRER UN NOM POUR CE DOSSIER ET REFAIRE LE CHEMIN POUR CHOISIR CE DOSSIER "));
        QCOMPARE(dlg.shown[0].initial, QString());
        QCOMPARE(dlg.shown[1].text, QStringLiteral("Le dossier BS2024 a été créé !"));
        QVERIFY(QFileInfo(joinPath(floppy.path(), QStringLiteral("BS2024"))).isDir());
        QCOMPARE(w.folder(), native(floppy.path()));   // the folder shown stays

        // Clearing before each attempt makes shown and lastMessage describe that attempt only.
        dlg.clear();
        dlg.answerInput(QStringLiteral("BS2024"));
        click(w, "cmdCreeDossier");
        // Creating the same name a second time gets the "already exists" text.
        QCOMPARE(dlg.lastMessage()->text, QStringLiteral("Le dossier avec ce nom existe déjà !"));
        // Any other refusal says what it is: never that the name is taken.
        const QString longName(300, u'x');
        // Each name is refused with its own reason: the two path-like names get the same text, a
        // 300-character name gets the system's name-too-long text, and "PLEIN" hits the write
        // seam.
        const struct {
            QString name;
            QString why;
        } refused[] = {
            {QStringLiteral("../dehors"), QStringLiteral("ce nom ne peut pas être donné à un dossier")},
            {QStringLiteral("a/b"), QStringLiteral("ce nom ne peut pas être donné à un dossier")},
            {longName, systemErrorText(ENAMETOOLONG)},
            {QStringLiteral("PLEIN"), QStringLiteral("No space left on device")},
        };
        // Only paths ending in "PLEIN" fail, so the other refusals come from the names themselves.
        sb.seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("PLEIN")); };
        for (const auto &r : refused) {
            dlg.clear();
            dlg.answerInput(r.name);
            click(w, "cmdCreeDossier");
            // Each refusal shows exactly one message.
            QCOMPARE(dlg.messageTitles().size(), 1);
            QCOMPARE(dlg.lastMessage()->text,
                     QStringLiteral("Le dossier ") + r.name + QStringLiteral(" n'a pas pu être créé.\r\nRaison : ") + r.why);
        }
        sb.seams.writeFailure = nullptr;
        // Neither the name that points outside the folder nor the refused "PLEIN" may have been
        // created.
        QVERIFY(!QFileInfo::exists(QDir(floppy.path()).filePath(QStringLiteral("../dehors"))));
        QVERIFY(!QFileInfo::exists(QDir(floppy.path()).filePath(QStringLiteral("PLEIN"))));
        dlg.clear();
        // A cancelled input, given as no value, shows no message at all.
        dlg.answerInput(std::nullopt);
        click(w, "cmdCreeDossier");
        QCOMPARE(dlg.messageTitles(), QStringList());
    }

    // Choosing a drive path that does not exist shows a plain hint and leaves the window on the
    // default root, even though a folder had been set before.
    void driveNotReady()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        FrmImporter w(printTable(), sb.data());
        w.setFolder(sb.base());
        w.chooseDrive(sb.path(QStringLiteral("no-disk")));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Il serait préférable de mettre une disquette !"));
        QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
        QCOMPARE(withTrailingSep(w.folder()), defaultRoot());
    }

    // The drives are those of the folder managers: the home folder and the
    // mounted volumes, or what a test gives.
    void bothWindowsOfferTheDrivesOfTheFolderManagers()
    {
        // Drives come from a seam; the key holds one short file, and the window lists it even
        // though it is not a complete table.
        Sandbox sb;
        ScriptedDialogs dlg;
        QTemporaryDir home, key;
        QVERIFY(writeTextLines(joinPath(key.path(), QStringLiteral("ParametresImp.txt")), {QStringLiteral("5")}).ok);
        const QStringList drives{withTrailingSep(native(home.path())), withTrailingSep(native(key.path()))};
        sb.seams.drives = drives;
        FrmSavParaImp out(sb.data());
        FrmImporter in(printTable(), sb.data());
        // Both windows share the ParamFolderWindow base, so a single loop checks the drive list of
        // each.
        for (ParamFolderWindow *w : {static_cast<ParamFolderWindow *>(&out), static_cast<ParamFolderWindow *>(&in)}) {
            auto *unite = w->findChild<QComboBox *>(QStringLiteral("Unité"));
            QVERIFY(unite);
            QStringList offered;
            for (int i = 0; i < unite->count(); ++i)
                offered << unite->itemText(i);
            for (const QString &drive : drives)
                QVERIFY2(offered.contains(drive), qPrintable(w->objectName() + ": " + offered.join(", ")));
            // The key chosen in the drive list: its folder and its files.
            unite->setCurrentIndex(unite->findText(drives[1]));
            QCOMPARE(withTrailingSep(w->folder()), drives[1]);
            QCOMPARE(w->choiceText(), drives[1]);
            QCOMPARE(w->listedFiles(), QStringList{QStringLiteral("ParametresImp.txt")});
        }
        // Offering drives and switching between them shows no message.
        QVERIFY(dlg.shown.isEmpty());
    }

    // A long folder path shows in the choice without widening the window past
    // the screen.
    void longChoiceKeepsTheWindowsWidth()
    {
        // Six nested folders of 200 characters each make a path of over 1200 characters.
        Sandbox sb;
        ScriptedDialogs dlg;
        QTemporaryDir home;
        QString deep = home.path();
        for (int i = 0; i < 6; ++i) {
            deep += QStringLiteral("/") + QString(200, QChar(u'A' + i));
            QVERIFY(QDir().mkpath(deep));
        }
        sb.seams.drives = {withTrailingSep(native(home.path()))};
        FrmSavParaImp out(sb.data());
        out.show();
        const int width = out.width();
        out.setFolder(native(deep));
        QCOMPARE(out.choiceText().size() > 1000, true);
        // Pending layout events are handled before the width is read again.
        QApplication::processEvents();
        QCOMPARE(out.width(), width);
        // The size hint must not ask for more than the first width, so no later layout can widen
        // the window.
        QVERIFY(out.minimumSizeHint().width() <= width);
    }

    // Both menu entries open a modal window; the queued check runs inside that window's event
    // loop, records its name and folder, then cancels it.
    void menusOpenOnTheDefaultRoot()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QStringList seen;
        // A zero-delay single shot fires once, so it is queued again before each window opens.
        auto closeWhenShown = [&seen] {
            QTimer::singleShot(0, [&seen] {
                auto *w = qobject_cast<ParamFolderWindow *>(QApplication::activeModalWidget());
                // With no transfer window as the active modal one, nothing is recorded or clicked.
                if (!w)
                    return;
                seen << w->objectName() << withTrailingSep(w->folder());
                click(*w, "cmdAnnuler");
            });
        };
        closeWhenShown();
        showExportDialog(sb.data(), nullptr);
        closeWhenShown();
        showImportDialog(printTable(), sb.data(), nullptr);
        // Both windows, by object name, opened on the default root.
        QCOMPARE(seen, (QStringList{"frmSavParaImp", defaultRoot(), "frmImporter", defaultRoot()}));
        QVERIFY(dlg.shown.isEmpty());
    }
};

// QTEST_MAIN creates the application object that the widgets and modal windows in these tests
// need.
QTEST_MAIN(TestParamTransfer)
#include "tst_paramtransfer.moc"
