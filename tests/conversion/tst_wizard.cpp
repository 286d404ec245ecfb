// The two windows of the conversion wizard driven as the driver does: the
// export chosen in the lists, the second step with its drive and folder
// name, the conversion and its report, the refusals, and the editor menu.
#include "conversion/ui/browsers.h"
#include "conversion/ui/wizard.h"
#include "core/ui/windowkit.h"
#include "editor/editorwindow.h"
#include "layouts/editorlayout.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "support/editorprobe.h"
#include "support/folderbrowsing.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Turns '/' into the platform's separator so that built paths compare equal to the text the
// widgets show and the paths the wizard reports; on Windows "C:/exports" becomes "C:\exports".
QString native(const QString &p)
{
    return QDir::toNativeSeparators(p);
}

// Runs `act` on the second step once its modal display has started.
void whenSecondStepShows(const std::function<void(FrmCheminDossier *)> &act)
{
    // A zero-delay timer fires only when an event loop next runs. That loop is the modal loop
    // started by the click that the caller makes right after this call, so `act` finds the second
    // step already shown and active.
    QTimer::singleShot(0, [act] {
        FrmCheminDossier *w = cheminDossierWindow(sandbox().ctx);
        QVERIFY(w->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), w);
        act(w);
        // If `act` did not close the window, Annuler ends its modal loop; otherwise the click on
        // Suivant that opened it would never return and the test would hang.
        if (w->isVisible())
            click(w, "cmdAnnuler");
    });
}

} // namespace

// init gives each test function a fresh sandbox, a fresh set of scripted dialogs and two fresh
// drive folders, and cleanup drops them. No state carries over from one test to the next, apart
// from what the context keeps while a single test runs.
class TestWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> box;
    // Records each message shown (title, text, icon) in `shown` and hands out the replies queued
    // with answerInput; clear() forgets both.
    std::unique_ptr<ScriptedDialogs> dlg;
    // Temporary folder holding the C and D subfolders that play the drives; deleting it removes
    // everything the tests wrote.
    std::unique_ptr<QTemporaryDir> drives;
    QString c, d;    // the two drives

    // The week export in C/exports.
    QString placeExport(const QString &name = "week.txt")
    {
        // mkpath does nothing if the folder is already there. QFile::copy does not overwrite, so
        // placing a name twice keeps the first copy. The native path is returned because that is
        // the form compared with source().path and Etiquette1.
        QDir(c).mkpath("exports");
        const QString path = native(QDir(c).filePath("exports/" + name));
        QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"), path);
        return path;
    }

    // A first step on C/exports with the export clicked and period `answer` chosen.
    std::unique_ptr<FrmChoixFichier> chosen(const QString &answer = "1")
    {
        // The reply must be queued before the click, because the period question is asked during
        // clickFile. A reply of "1" gives period A and "2" gives B. The window is returned on the
        // heap so that a test can keep it through the second step.
        placeExport();
        auto w = std::make_unique<FrmChoixFichier>(box->ctx);
        openFolder(w->Repertoire, "exports");
        dlg->answerInput(answer);
        w->Fichier->clickFile("week.txt");
        return w;
    }

    // The week export with `find` replaced by `replace`, converted through
    // both steps into D/R12 (period 1); the folder's path.
    QString convertDamagedWeek(const QByteArray &find, const QByteArray &replace)
    {
        // Every failed precondition returns an empty string, which the caller's QVERIFY turns into
        // a failure instead of a misleading comparison.
        QFile in(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"));
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        QByteArray bytes = in.readAll();
        // Exactly one match is required, so that the damage lands in one known day; zero or two
        // matches give an empty result.
        if (bytes.count(find) != 1)
            return QString();
        bytes.replace(find, replace);
        QDir(c).mkpath("exports");
        QFile out(native(QDir(c).filePath("exports/damaged.txt")));
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(bytes);
        out.close();
        // The first step lives on the stack here, and the whole conversion runs inside the click
        // on Suivant below.
        FrmChoixFichier w(box->ctx);
        openFolder(w.Repertoire, "exports");
        dlg->answerInput("1");
        w.Fichier->clickFile("damaged.txt");
        // Reply "1" must have produced period A; anything else means the file was not taken, so
        // the steps below would test nothing.
        if (w.source().period != u"A")
            return QString();
        // Dropping the period question leaves only the conversion's own messages for
        // expectFinalReport to check.
        dlg->clear();
        whenSecondStepShows([this](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText("R12");
            click(s, "cmdConvertir");
        });
        click(&w, "cmdSuite");
        // Only computed, not checked; the callers look inside the folder to see what was written.
        return native(QDir(d).filePath("R12"));
    }

    // The conversion's final message was the one message shown.
    void expectFinalReport(MsgIcon icon, const QString &text)
    {
        // Requiring exactly one message, titled "C'EST FAIT", also proves that no error or other
        // message came before the report.
        QCOMPARE(dlg->messageTitles(), QStringList{"C'EST FAIT"});
        QCOMPARE(dlg->lastMessage()->icon, icon);
        QCOMPARE(dlg->lastMessage()->text, text);
    }

private slots:
    // QtTest runs init before each test function, so every test starts with empty C and D folders.
    void init()
    {
        box = std::make_unique<Sandbox>();
        dlg = std::make_unique<ScriptedDialogs>();
        drives = std::make_unique<QTemporaryDir>();
        QDir(drives->path()).mkpath("C");
        QDir(drives->path()).mkpath("D");
        // c and d are kept in the form the drive selectors report, because Unite->drive(),
        // driveRoot() and Etiquette1 are compared against them as they stand.
        c = withTrailingSep(native(drives->filePath("C")));
        d = withTrailingSep(native(drives->filePath("D")));
        // The home folder stands for the first drive.
        qputenv("HOME", QFile::encodeName(drives->filePath("C")));
        // c is listed first; firstStepOpensOnTheFirstDrive relies on this order.
        box->seams.drives = QStringList{c, d};
    }
    void cleanup()
    {
        // The temporary drive folders are deleted last, after the objects that were built on them.
        dlg.reset();
        box.reset();
        drives.reset();
    }

    // An empty Etiquette1 together with the bare prefix "  EST :" is how the first step shows that
    // no file is held.
    void firstStepOpensOnTheFirstDrive()
    {
        FrmChoixFichier w(box->ctx);
        QCOMPARE(w.windowTitle(), "CHOIX D'UN FICHIER ROULEMENT VOLTANE A CONVERTIR");
        QCOMPARE(w.Unite->drive(), c);
        QCOMPARE(w.Repertoire->path(), native(drives->filePath("C")));
        QCOMPARE(w.Etiquette1->text(), QString());
        QCOMPARE(w.Etiquette2->text(), "  EST :");
    }

    // Reply "2" selects the second half-year. The second step's labels are filled as soon as the
    // file is taken, before that window is ever shown.
    void choosingAnExportShowsItsRoster()
    {
        const QString path = placeExport();
        FrmChoixFichier w(box->ctx);
        openFolder(w.Repertoire, "exports");
        QCOMPARE(w.Etiquette1->text(), native(QDir(c).filePath("exports")));
        QCOMPARE(w.Fichier->names(), QStringList{"week.txt"});
        dlg->answerInput("2");
        w.Fichier->clickFile("week.txt");
        QCOMPARE(w.Etiquette1->text(), path);
        QCOMPARE(w.Etiquette2->text(), "  EST : le R12 de PARIS NORD période du  01/07/2004  au  31/12/2004");
        QCOMPARE(w.source().path, path);
        QCOMPARE(w.source().period, "B");
        QCOMPARE(w.source().roster, "R12");
        // The tests treat this as one second-step window kept in the context, so its labels can be
        // read here without showing it.
        FrmCheminDossier *next = cheminDossierWindow(box->ctx);
        QCOMPARE(next->Label11_0->text(), " Roulement à convertir : le R12 de PARIS NORD");
        QCOMPARE(next->Label11_1->text(), " valable du  01/07/2004  au  31/12/2004");
    }

    // A file chosen with the keyboard: the arrow keys only highlight it (no
    // question asked); Return, the keypad's Enter or Space on it takes it as
    // a click does, and so does Suivant on a file highlighted since the last
    // click (here another file, clicked before the arrow moved on).
    void keyboardTakesTheFile_data()
    {
        // Key 0 stands for the Suivant button; the other rows give the key and its modifiers.
        QTest::addColumn<int>("key");   // 0: Suivant
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Suivant") << 0 << int(Qt::NoModifier);
    }
    // a.txt sorts before week.txt. In the key rows two Down presses move the highlight from a.txt
    // to week.txt and ask nothing. In the Suivant row a.txt is clicked, which asks once (reply
    // "1"), and a single Down then moves on to week.txt. In both cases week.txt must then be taken
    // with reply "2", giving period B.
    void keyboardTakesTheFile()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QString path = placeExport();
        placeExport("a.txt");
        FrmChoixFichier w(box->ctx);
        openFolder(w.Repertoire, "exports");
        QCOMPARE(w.Fichier->names(), (QStringList{"a.txt", "week.txt"}));
        if (key == 0) {
            dlg->answerInput("1");
            w.Fichier->clickFile("a.txt");
        } else {
            QTest::keyClick(w.Fichier, Qt::Key_Down);
        }
        QTest::keyClick(w.Fichier, Qt::Key_Down);
        QCOMPARE(w.Fichier->selectedNames(), QStringList{"week.txt"});
        // In the Suivant row the single message is the period question for a.txt; arrow keys alone
        // ask nothing.
        QCOMPARE(dlg->shown.size(), key == 0 ? 1 : 0);
        dlg->clear();
        dlg->answerInput("2");
        bool secondStep = false;
        if (key == 0) {
            // Taking the highlighted file through Suivant opens the second step modally; the
            // helper cancels it, and the flag proves it appeared.
            whenSecondStepShows([&](FrmCheminDossier *) { secondStep = true; });
            click(&w, "cmdSuite");
            QVERIFY(secondStep);
        } else {
            QTest::keyClick(w.Fichier, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(w.source().path, path);
        QCOMPARE(w.source().period, "B");
        QCOMPARE(w.Etiquette1->text(), path);
        QCOMPARE(w.Etiquette2->text(), "  EST : le R12 de PARIS NORD période du  01/07/2004  au  31/12/2004");
        // Exactly one question in total shows that the file was taken once, with no error message
        // along the way.
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Choix de la période");
    }

    // Each row is a different way the first step must drop the file it was holding.
    void whatForgetsTheChosenFile_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("a refused file") << 0;
        QTest::newRow("another folder") << 1;
        QTest::newRow("the period question left empty") << 2;
        QTest::newRow("another drive") << 3;
    }

    // Whatever the row, Suivant must then refuse with the "select a file" message, which proves
    // the held source was cleared and not only its labels.
    void whatForgetsTheChosenFile()
    {
        QFETCH(int, how);
        std::unique_ptr<FrmChoixFichier> w = chosen();
        QVERIFY(!w->source().path.isEmpty());
        dlg->clear();
        switch (how) {
        case 0:
            // A file whose name ends in .SWP is refused with an error, and the refusal also
            // empties the labels of the file chosen before it.
            QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"),
                        QDir(c).filePath("exports/other.SWP"));
            // refresh makes the list pick up the file just copied in.
            w->Fichier->refresh();
            w->Fichier->clickFile("other.SWP");
            QCOMPARE(dlg->messageTitles(), QStringList{"Erreur !!"});
            QCOMPARE(w->Etiquette1->text(), QString());
            QCOMPARE(w->Etiquette2->text(), "  EST :");
            break;
        case 1:
            openFolder(w->Repertoire, c);
            break;
        case 2:
            QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"), QDir(c).filePath("exports/b.txt"));
            w->Fichier->refresh();
            // With no reply queued, the question comes back empty and counts as cancelled: the
            // roster and the place are cleared too.
            w->Fichier->clickFile("b.txt");   // no answer: cancelled
            QCOMPARE(w->Etiquette1->text(), QString());
            QCOMPARE(w->source().roster, QString());
            QCOMPARE(w->place(), QString());
            break;
        case 3:
            // Changing the drive also moves the folder list to that drive's root.
            w->Unite->setDrive(d);
            QCOMPARE(w->Repertoire->path(), native(drives->filePath("D")));
            break;
        }
        dlg->clear();
        click(w.get(), "cmdSuite");
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Erreur !!");
        QCOMPARE(dlg->shown[0].text, "Veuillez selectionner un fichier s.v.p.");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::Exclamation);
    }

    // Typing "R/1:2*" keeps only "R12": '/', ':' and '*' are dropped as they are typed, and
    // Etiquette2 follows the field. The folder ends up with eight files while the report counts
    // seven days.
    void convertingThroughBothSteps()
    {
        std::unique_ptr<FrmChoixFichier> w = chosen("1");
        dlg->clear();
        whenSecondStepShows([this](FrmCheminDossier *s) {
            QCOMPARE(s->windowTitle(), "CHOIX DU LECTEUR ");
            s->Unite->setDrive(d);
            QCOMPARE(s->Etiquette1->text(), d);
            s->txtNomrlt->setFocus();
            QTest::keyClicks(s->txtNomrlt, "R/1:2*");
            QCOMPARE(s->txtNomrlt->text(), "R12");
            QCOMPARE(s->Etiquette2->text(), "R12");
            click(s, "cmdConvertir");
            // A successful conversion closes the second step and empties its name field.
            // cancelKeepsDriveAndNameExitForgetsTheName shows that Annuler keeps the name.
            QVERIFY(!s->isVisible());
            QCOMPARE(s->txtNomrlt->text(), QString());
        });
        click(w.get(), "cmdSuite");
        const QString target = native(QDir(d).filePath("R12"));
        QCOMPARE(QDir(target).entryList(QDir::Files).size(), 8);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "C'EST FAIT");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::None);
        QCOMPARE(dlg->shown[0].text, "C'est fait  7 journees converties avec succés\r\n dans " + target);
        // The first step is ready for another conversion.
        QCOMPARE(w->Etiquette1->text(), QString());
        QCOMPARE(w->Etiquette2->text(), "  EST :");
        QCOMPARE(w->Unite->drive(), c);
    }

    // An export whose day 104 lacks its closing "[TTL]": day 104 is
    // converted on its own, not merged into day 105, and the report names it.
    void aDayWithoutItsEndIsConvertedAndNamed()
    {
        // The replacement removes the "[TTL]" line that ends day 104, just before day 105 begins.
        // All eight files are still written. value(2) gives an empty string when the file has
        // fewer than three lines, so a short file fails the comparison instead of crashing.
        const QString target = convertDamagedWeek("[TTL]\r\n[JOS]\r\nNUJS=105A", "[JOS]\r\nNUJS=105A");
        QVERIFY(!target.isEmpty());
        QCOMPARE(QDir(target).entryList(QDir::Files).size(), 8);
        QStringList day104;
        QVERIFY(readTextLines(joinPath(target, "104.txt"), &day104) == ReadStatus::Ok);
        QCOMPARE(day104.value(2), "104");
        // The Exclamation icon, in place of None, marks a report that has days to check.
        expectFinalReport(MsgIcon::Exclamation,
                 "Attention : des journées sont à vérifier (voir ci-dessous) !\r\n\r\n"
                 "C'est fait  7 journees converties avec succés\r\n dans " + target
                     + "\r\n\r\nJournées sans ligne de fin [TTL] dans le fichier Voltane (fichier endommagé ; "
                       "converties jusqu'à la journée suivante ou la fin du fichier, à vérifier) : 104");
    }

    // A line of a day that the reader does not understand: read on, a
    // train would be lost (the leg after the blank would take the place of
    // train 142202; the first train of day 102, whose "[ETP]" was lost,
    // would be dropped). The day is left out and named under the warning,
    // the others are written.
    void aDayWithALineNotUnderstoodIsNamedAndNotWritten_data()
    {
        // Columns: the bytes to find and their replacement, the day whose file must be missing,
        // and how the report names it, with its line number.
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<QByteArray>("replace");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("named");
        // The blank after "[ETP]" makes that header unreadable. The second row deletes the "[ETP]"
        // line that opens day 102's first train.
        QTest::newRow("a blank after an [ETP] of day 105")
            << QByteArray("[ETP]\r\nNAEP=T\r\nNUMA=142202") << QByteArray("[ETP] \r\nNAEP=T\r\nNUMA=142202")
            << "105" << "105 (ligne 242)";
        QTest::newRow("the [ETP] before day 102's first train lost")
            << QByteArray("LFJS=PNO\r\n[ETP]\r\nNAEP=T\r\nNUMA=847001")
            << QByteArray("LFJS=PNO\r\nNAEP=T\r\nNUMA=847001") << "102" << "102 (ligne 61)";
    }

    // A refused day costs one file (7 instead of 8) and one day in the count (6 instead of 7), and
    // the headline changes to "n'ont pas été converties".
    void aDayWithALineNotUnderstoodIsNamedAndNotWritten()
    {
        QFETCH(QByteArray, find);
        QFETCH(QByteArray, replace);
        QFETCH(QString, day);
        QFETCH(QString, named);
        const QString target = convertDamagedWeek(find, replace);
        QVERIFY(!target.isEmpty());
        const QStringList files = QDir(target).entryList(QDir::Files);
        QCOMPARE(files.size(), 7);
        QVERIFY(!files.contains(day + ".txt"));
        expectFinalReport(MsgIcon::Exclamation,
                 "Attention : des journées n'ont pas été converties (voir ci-dessous) !\r\n\r\n"
                 "C'est fait  6 journees converties avec succés\r\n dans " + target
                     + "\r\n\r\nJournées contenant des lignes incomprises (ligne mal formée, clé d'étape hors des "
                       "étapes, ou clé lue deux fois dans une même étape ou hors des étapes) dans le fichier "
                       "Voltane (fichier endommagé ; non converties) : " + named);
    }

    // Day 107's only train lost its number in the export: day 107 is left
    // out and named under the warning, the others are written.
    void aTrainWithoutItsNumberIsNamedAndItsDayNotWritten()
    {
        // An empty "NUMA=" value is a train without a number, a different category in the report
        // from lines not understood.
        const QString target = convertDamagedWeek("NUMA=142301", "NUMA=");
        QVERIFY(!target.isEmpty());
        const QStringList files = QDir(target).entryList(QDir::Files);
        QCOMPARE(files.size(), 7);
        QVERIFY(!files.contains("107.txt"));
        expectFinalReport(MsgIcon::Exclamation,
                 "Attention : des journées n'ont pas été converties (voir ci-dessous) !\r\n\r\n"
                 "C'est fait  6 journees converties avec succés\r\n dans " + target
                     + "\r\n\r\nJournées contenant des étapes impossibles à convertir (train sans numéro ou "
                       "étape sans nature : ligne NUMA ou NAEP manquante ou vide ; étape après la ligne de fin "
                       "[TTL]) dans le fichier Voltane (fichier endommagé ; non converties) : 107 (ligne 272)");
    }

    // After a conversion the first step shows no file, and holds none:
    // "Suivant" asks for a file rather than convert the last one again. The
    // second step, opened again, lists the folder the conversion made.
    void aConversionForgetsItsFileAndListsItsFolder()
    {
        // The first part converts once. The second part checks that Suivant is then refused. A
        // plain timer is used in place of whenSecondStepShows because the second step must not
        // appear at all: `looked` proves the check ran, and `shown` would catch the window
        // opening.
        std::unique_ptr<FrmChoixFichier> w = chosen("1");
        whenSecondStepShows([this](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText("R12");
            click(s, "cmdConvertir");
        });
        click(w.get(), "cmdSuite");
        QCOMPARE(dlg->messageTitles(), QStringList{"C'EST FAIT"});
        QCOMPARE(w->Etiquette1->text(), QString());

        dlg->clear();
        bool looked = false, shown = false;
        QTimer::singleShot(0, [&] {
            looked = true;
            FrmCheminDossier *s = cheminDossierWindow(box->ctx);
            if (!s->isVisible())
                return;
            shown = true;
            s->txtNomrlt->setText("R13");
            click(s, "cmdConvertir");
            if (s->isVisible())
                click(s, "cmdAnnuler");
        });
        click(w.get(), "cmdSuite");
        // Since the refusal opens no modal loop, the timer has not fired when the click returns;
        // QTRY_VERIFY runs the event loop until it does.
        QTRY_VERIFY(looked);
        QVERIFY(!shown);
        QCOMPARE(dlg->messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(dlg->lastMessage()->text, "Veuillez selectionner un fichier s.v.p.");
        // Only R12 on D proves that no conversion to R13 was started.
        QCOMPARE(QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"R12"});

        // The file is taken again so that the second step opens; its folder list must now include
        // R12. Entries are trimmed before comparing.
        openFolder(w->Repertoire, "exports");
        dlg->answerInput("1");
        w->Fichier->clickFile("week.txt");
        QStringList listed;
        whenSecondStepShows([&](FrmCheminDossier *s) {
            QCOMPARE(s->driveRoot(), d);
            for (int r = 0; r < s->Repertoire->count(); ++r)
                listed << s->Repertoire->item(r)->text().trimmed();
        });
        click(w.get(), "cmdSuite");
        QVERIFY2(listed.contains("R12"), qPrintable(listed.join(u'|')));
    }

    // Columns: the name typed, the expected title, the start of the message, the icon, and whether
    // the refusal empties the name field (only the "existing folder" row does).
    void secondStepRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");     // start of the message
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("nameEmptied");

        QTest::newRow("no name") << "" << "Erreur !!" << "Veuillez inscrire le nom du dossier s.v.p."
                                 << int(MsgIcon::Exclamation) << false;
        QTest::newRow("existing folder")
            << "OLD" << "Erreur !!"
            << "Un dossier avec ce nom existe déja sur ce lecteur ! \r\nLa création est impossible.\r\n"
               "Veuillez inscrire un autre nom de dossier,\r\nou choisir un autre lecteur s.v.p."
            << int(MsgIcon::Critical) << true;
        QTest::newRow("parent folder") << ".." << "Erreur !!" << "Le dossier " << int(MsgIcon::Exclamation) << false;
        QTest::newRow("double quote") << "R\"12" << "Erreur !!" << "Le dossier " << int(MsgIcon::Exclamation)
                                      << false;
        // U+03A9 is refused with the title "Erreur", without the "!!" the other rows expect.
        QTest::newRow("letter the settings cannot hold")
            << QStringLiteral("R\u03A9") << "Erreur"
            << QStringLiteral("Le nom R\u03A9 contient un caractère que les fichiers de réglages ne peuvent pas "
                              "garder tel quel\r\n(lettre hors de l'alphabet occidental, retour à la ligne ou autre "
                              "caractère de contrôle).\r\nLa conversion est impossible.")
            << int(MsgIcon::Exclamation) << false;
        // The folder is made under a hidden temporary name 20 bytes longer,
        // which the disk's 255 must hold too; an accented letter takes two.
        const auto tooLong = [](int bytes) {
            // The count given in the message is the name's own byte count: 256 R's, 128 é's at two
            // bytes each (256), and 300 R's.
            return QStringLiteral("Le nom du dossier est trop long ! \r\nLa conversion est impossible.\r\n"
                                  "Le lecteur accepte au plus 255 caractères pour le nom d'un nouveau dossier "
                                  "roulement (une lettre accentuée compte pour deux, certains signes pour trois) : "
                                  "ce nom en compte %1.\r\nVeuillez inscrire un nom plus court s.v.p.")
                .arg(bytes);
        };
        QTest::newRow("too long with its temporary name") << QString(256, u'R') << "Erreur !!" << tooLong(256)
                                                           << int(MsgIcon::Exclamation) << false;
        QTest::newRow("accented letters count twice") << QString(128, QChar(0xE9)) << "Erreur !!" << tooLong(256)
                                                      << int(MsgIcon::Exclamation) << false;
        QTest::newRow("too long for the file system") << QString(300, u'R') << "Erreur !!" << tooLong(300)
                                                       << int(MsgIcon::Exclamation) << false;
    }

    // The longest name the disk takes with its temporary name is converted.
    void aNameAsLongAsTheDiskTakesIsConverted()
    {
        // The 255-byte name accepted here sits just below the 256-byte names that
        // secondStepRefusals refuses.
        std::unique_ptr<FrmChoixFichier> w = chosen();
        dlg->clear();
        const QString name = QString(253, u'R') + QChar(0xE9);   // 255 bytes
        whenSecondStepShows([&](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText(name);
            click(s, "cmdConvertir");
        });
        click(w.get(), "cmdSuite");
        QCOMPARE(dlg->messageTitles(), QStringList{"C'EST FAIT"});
        // The folder is made under this full name and receives the same eight files as a shorter
        // name.
        QCOMPARE(QDir(QDir(d).filePath(name)).entryList(QDir::Files).size(), 8);
    }

    // D/OLD exists first so the "existing folder" row collides. The drives root is listed before,
    // to show that a refusal leaves nothing anywhere. The second step stays open after a refusal,
    // and Etiquette2 and folderName() keep following the field.
    void secondStepRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(bool, nameEmptied);
        QDir(d).mkpath("OLD");
        std::unique_ptr<FrmChoixFichier> w = chosen();
        dlg->clear();
        const QStringList before = QDir(drives->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        whenSecondStepShows([&](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText(name);
            click(s, "cmdConvertir");
            QVERIFY(s->isVisible());
            QCOMPARE(s->txtNomrlt->text().isEmpty(), nameEmptied || name.isEmpty());
            QCOMPARE(s->Etiquette2->text(), s->txtNomrlt->text());
            QCOMPARE(s->folderName(), s->txtNomrlt->text());
        });
        click(w.get(), "cmdSuite");
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, title);
        // startsWith because some rows give only the start of the message; on failure QVERIFY2
        // prints the whole text.
        QVERIFY2(dlg->shown[0].text.startsWith(text), qPrintable(dlg->shown[0].text));
        QCOMPARE(int(dlg->shown[0].icon), icon);
        // Nothing was made anywhere.
        QCOMPARE(QDir(d).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"OLD"});
        QCOMPARE(QDir(drives->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Writes fail for any path ending in `failing`: first a day file inside the folder, then the
    // folder itself.
    void aFullDiskDuringConversionIsNamed_data()
    {
        QTest::addColumn<QString>("failing");   // the end of the paths whose writes fail
        QTest::addColumn<QString>("title");
        QTest::newRow("day files") << "/104.txt" << "Erreur !!";
        QTest::newRow("the folder") << "/R12" << "Erreur !!";
    }
    void aFullDiskDuringConversionIsNamed()
    {
        QFETCH(QString, failing);
        QFETCH(QString, title);
        std::unique_ptr<FrmChoixFichier> w = chosen();
        dlg->clear();
        // The predicate compares with '/' separators so the same suffix matches on every platform.
        box->seams.writeFailure = [failing](const QString &path) {
            return QDir::fromNativeSeparators(path).endsWith(failing);
        };
        whenSecondStepShows([&](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText("R12");
            click(s, "cmdConvertir");
        });
        click(w.get(), "cmdSuite");
        // The seam is reset at once, so the checks below run with writes working again.
        box->seams.writeFailure = nullptr;
        QCOMPARE(dlg->messageTitles(), QStringList{title});
        QVERIFY2(dlg->lastMessage()->text.contains("\r\nRaison : No space left on device"),
                 qPrintable(dlg->lastMessage()->text));
        // Never a roster folder with days missing, nor anything hidden beside it.
        QCOMPARE(QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // The export is deleted after being chosen. It is read only at Convertir, and that refusal
    // must come before R12 is made.
    void anExportGoneSinceChosenStopsBeforeTheFolder()
    {
        std::unique_ptr<FrmChoixFichier> w = chosen();
        QVERIFY(QFile::remove(w->source().path));
        dlg->clear();
        whenSecondStepShows([&](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText("R12");
            click(s, "cmdConvertir");
        });
        click(w.get(), "cmdSuite");
        QCOMPARE(dlg->shown.size(), 1);
        // source() still holds the deleted file's path after the refusal, and the message must
        // name that same path.
        QCOMPARE(dlg->shown[0].text, "Le fichier " + w->source().path
                                         + " ne peut pas être lu ! \r\nLa conversion est impossible.");
        QVERIFY(!QDir(d).exists("R12"));
    }

    // Width is measured once with a normal place name, then again with a place of 100000 letters.
    // The second step must keep that width and still contain its Convertir button.
    void secondStepKeepsItsWidthWhateverThePlace()
    {
        std::unique_ptr<FrmChoixFichier> w = chosen();
        int usual = 0;
        whenSecondStepShows([&](FrmCheminDossier *s) { usual = s->width(); });
        click(w.get(), "cmdSuite");
        QVERIFY(usual > 0);

        // The same export from a place with a name of a hundred thousand letters.
        QFile in(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // Only the value of the LIEU line changes; everything else in the export stays as it is.
        bytes.replace("LIEU=PARIS NORD", "LIEU=" + QByteArray(100000, 'P'));
        QFile out(native(QDir(c).filePath("exports/far.txt")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        w->Fichier->refresh();
        dlg->answerInput("1");
        w->Fichier->clickFile("far.txt");
        QVERIFY(w->Etiquette2->text().contains(QString(100000, u'P')));
        bool seen = false;
        whenSecondStepShows([&](FrmCheminDossier *s) {
            QVERIFY(s->Label11_0->text().contains(QString(100000, u'P')));
            QCOMPARE(s->width(), usual);
            auto *convert = s->findChild<QPushButton *>("cmdConvertir");
            QVERIFY(convert && s->rect().contains(convert->geometry()));
            seen = true;
        });
        click(w.get(), "cmdSuite");
        QVERIFY(seen);
        // After closing, the window still has the usual width.
        QCOMPARE(cheminDossierWindow(box->ctx)->width(), usual);
    }

    // The first show sets drive D and the name R14, then the helper cancels. The second show must
    // find both kept. Exit then hides the first step.
    void cancelKeepsDriveAndNameExitForgetsTheName()
    {
        std::unique_ptr<FrmChoixFichier> w = chosen();
        whenSecondStepShows([&](FrmCheminDossier *s) {
            s->Unite->setDrive(d);
            s->txtNomrlt->setText("R14");
        });
        click(w.get(), "cmdSuite");
        whenSecondStepShows([&](FrmCheminDossier *s) {
            QCOMPARE(s->driveRoot(), d);
            QCOMPARE(s->txtNomrlt->text(), "R14");
            QCOMPARE(s->folderName(), "R14");
        });
        click(w.get(), "cmdSuite");
        click(w.get(), "cmdExit");
        // The hourglass shown while it closes goes with the closing.
        QVERIFY(w->isHidden());
        // The wait cursor shown while closing must not outlive the window.
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // The name still shows, but is taken again only once edited.
        QCOMPARE(cheminDossierWindow(box->ctx)->txtNomrlt->text(), "R14");
        // The field still shows R14, but folderName() is empty, so a later conversion would not
        // reuse the name unless it is edited.
        QCOMPARE(cheminDossierWindow(box->ctx)->folderName(), QString());
    }

    void driveNotReady()
    {
        // The E folder is never created, so E is listed as a drive but reads as not ready.
        const QString gone = withTrailingSep(native(drives->filePath("E")));
        box->seams.drives = QStringList{c, d, gone};
        FrmChoixFichier w(box->ctx);
        // The first step refuses with its own title and stays on C, its folder list unchanged.
        w.Unite->setDrive(gone);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, "Erreur de lecteur !!");
        QCOMPARE(dlg->shown[0].text, " le lecteur " + gone + "  n'est pas disponible ");
        QCOMPARE(dlg->shown[0].icon, MsgIcon::None);
        QCOMPARE(w.Unite->drive(), c);
        QCOMPARE(w.Repertoire->path(), native(drives->filePath("C")));

        dlg->clear();
        FrmCheminDossier *s = cheminDossierWindow(box->ctx);
        s->Unite->setDrive(d);
        // Starting from D, the unready drive sends the second step back to C, not to D; its
        // message title is empty.
        s->Unite->setDrive(gone);
        QCOMPARE(dlg->shown.size(), 1);
        QCOMPARE(dlg->shown[0].title, QString());   // the application's title
        QCOMPARE(dlg->shown[0].text, " le lecteur " + gone + "  n'est pas disponible ");
        QCOMPARE(s->driveRoot(), c);
        QCOMPARE(s->Etiquette1->text(), c);
    }

    // The editor is built with a configured sandbox and a fixed screen of 1280 px at 96 dpi, and
    // the action must be enabled before it is triggered. trigger() runs the first step modally.
    // The timer checks the editor's wait cursor while the first step is shown, and Exit ends the
    // modal loop so the arrow cursor can be checked afterwards.
    void editorMenuShowsTheWizardUnderTheHourglass()
    {
        box->configured();
        box->ctx.screen.widthPx = 1280;
        box->ctx.screen.dpi = 96;
        EditorWindow editor(box->ctx, standardLayout());
        editor.load();
        QAction *a = EditorProbe(editor).action("ConvertVoltane");
        QVERIFY(a && a->isEnabled());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *first = qobject_cast<FrmChoixFichier *>(QApplication::activeModalWidget());
            QVERIFY(first);
            QCOMPARE(editor.cursor().shape(), Qt::WaitCursor);
            seen = true;
            click(first, "cmdExit");
        });
        a->trigger();
        QVERIFY(seen);
        QCOMPARE(editor.cursor().shape(), Qt::ArrowCursor);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot, with init and cleanup around it.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
