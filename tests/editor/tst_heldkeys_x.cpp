// A key held down on a real X server with a window manager, on a machine
// kept busy: the server's own auto-repeat sends the held key again and
// again, and a window the key opens comes up while the repeats still arrive.
// A key already down when a window opened does nothing in that window until
// it is pressed again: the question the key opened waits for the driver's
// answer. A key pressed in a window keeps its meaning there: held in a text
// box it repeats, a button or a list takes it once. Keys go through the X
// server (xdotool): posted keys carry neither the repeats nor the window
// that comes up late.
#include "conversion/ui/browsers.h"
#include "conversion/ui/frmgestiondossier.h"
#include "conversion/ui/wizard.h"
#include "core/settings.h"
#include "core/ui/listeditor.h"
#include "core/ui/windowkit.h"
#include "editor/formsurface.h"
#include "platform/paths.h"
#include "platform/ui/qtdialogs.h"
#include "support/editorfixture.h"
#include "support/folderbrowsing.h"
#include "support/heldkey.h"
#include "support/recordingsurface.h"
#include "support/xsession.h"
#include "tuning/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// A roster export of one period (a click on it asks nothing); the export of
// the test data has two (a click asks which).
const QByteArray kOnePeriodExport = "[RLT]\r\nROUL=R12\r\nLIEU=PARIS NORD\r\nDDA1=20040101\r\nDFA1=20040630\r\n"
                                    "[JOS]\r\nNUJS=101A\r\nHDJS=0530\r\nHFJS=1345\r\n";

} // namespace

class TestHeldKeysX : public QObject, public EditorFixture {
    Q_OBJECT

    RecordingSurface rec;
    std::unique_ptr<QTemporaryDir> drives;
    QString c;
    QByteArray home;

    bool editorActive() override { return waitUntilActiveForBoth(w.get()); }

    // A menu of the editor open with its entry framed, its window shown, as
    // the driver leaves it before pressing Return.
    bool menuOpenOn(QMenu *menu, QAction *entry)
    {
        menu->setActiveAction(entry);
        return QTest::qWaitFor([&] {
                   return menu->isVisible() && QApplication::activePopupWidget() == menu
                       && menu->windowHandle()->isExposed();
               }, 30000)
            && menu->activeAction() == entry;
    }

    // The first step of the conversion wizard, opened from the editor, with
    // its lists on the folder of the exports.
    void onWizard(const std::function<void(FrmChoixFichier *)> &act)
    {
        bool reached = false;
        onModal<FrmChoixFichier>([&](FrmChoixFichier *first) {
            reached = true;
            openFolder(first->Repertoire, QStringLiteral("exports"));
            act(first);
            forceClose(first);
        });
        probe().action(QStringLiteral("ConvertVoltane"))->trigger();
        QVERIFY(reached);
    }
    void onFolderManager(const std::function<void(FrmGestionDossier *)> &act)
    {
        bool reached = false;
        onModal<FrmGestionDossier>([&](FrmGestionDossier *manager) {
            reached = true;
            act(manager);
            forceClose(manager);
        });
        probe().action(QStringLiteral("Gestion_Dossiers"))->trigger();
        QVERIFY(reached);
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
    }
    void init()
    {
        openSandbox();
        drives = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(drives->path()).mkpath(QStringLiteral("C/exports/OLD")));
        c = withTrailingSep(QDir::toNativeSeparators(drives->filePath(QStringLiteral("C"))));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"),
                            QDir(c).filePath(QStringLiteral("exports/week.txt"))));
        QFile one(QDir(c).filePath(QStringLiteral("exports/a.txt")));
        QVERIFY(one.open(QIODevice::WriteOnly) && one.write(kOnePeriodExport) == kOnePeriodExport.size());
        one.close();
        box->seams.drives = QStringList{c};
        // The windows open on the home folder.
        home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(drives->filePath(QStringLiteral("C"))));
        rec = RecordingSurface();
        box->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Sans"), 9, false, false},
                                               [this] { return std::make_unique<BorrowedSurface>(rec); }};
        box->settings().rectoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                        QStringLiteral("False")};
        openEditor();
        installQtDialogs();
    }
    void cleanup()
    {
        setDialogs(nullptr);
        closeEditor();
        qputenv("HOME", home);
        drives.reset();
    }

    // Return held on what opens a question: the question comes up while the
    // key still repeats, and waits for the driver. Return on "Nouvelle
    // Journée" of the menu "Fichier" and on "Imprimer" of the pop-up menu;
    // Return on a file of the conversion wizard with two periods (the
    // period question); Return on "Créer un dossier" of the folder manager
    // (the name window). On a menu, also with a program that gets its turn
    // late: the press, its repeats and its release wait together, the
    // repeats sent to the menu the press closes; they do nothing there (the
    // menu's first entry, "Gestion des fichiers" or "Aide", stays shut).
    void aKeyHeldIntoAQuestionDoesNotAnswerIt_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("question");   // the start of its text
        QTest::addColumn<bool>("late");          // the program takes the key late
        QTest::newRow("Nouvelle Journée") << "Creer" << " NOUVELLE JOURNEE ?" << false;
        QTest::newRow("Nouvelle Journée, program late") << "Creer" << " NOUVELLE JOURNEE ?" << true;
        QTest::newRow("Imprimer") << "F_Imprimer" << " IMPRIMER ?" << false;
        QTest::newRow("Imprimer, program late") << "F_Imprimer" << " IMPRIMER ?" << true;
        QTest::newRow("period question") << "Fichier" << "Il y a plusieurs périodes" << false;
        QTest::newRow("Créer un dossier") << "cmdCréerDossier" << "Veuillez donner le nom du nouveau dossier" << false;
    }
    void aKeyHeldIntoAQuestionDoesNotAnswerIt()
    {
        QFETCH(QString, where);
        QFETCH(QString, question);
        QFETCH(bool, late);
        const int train = kFirstTrainNumberBox;
        day().setBox(train, QStringLiteral("17402"));
        // The help is there to be opened: "Aide" would show it.
        box->write(QStringLiteral("DataBul/AideVopal1.html"), "<html></html>");
        int helpShown = 0;
        box->seams.helpViewer = [&helpShown](const QString &, int) {
            ++helpShown;
            return true;
        };
        Held h;
        QString taken, period;
        if (where == u"Creer" || where == u"F_Imprimer") {
            QMenu *menu = where == u"Creer" ? w->findChild<QMenu *>(QStringLiteral("F_chier"))
                                            : w->findChild<QMenu *>(QStringLiteral("mnuFlottant"));
            QVERIFY(menu);
            if (where == u"Creer")
                w->menuBar()->setActiveAction(menu->menuAction());
            else
                menu->popup(w->mapToGlobal(w->rect().center()));
            QVERIFY(menuOpenOn(menu, probe().action(where)));
            const WId menuWindow = menu->winId();
            h = hold(QStringLiteral("Return"), nullptr, nullptr, late ? KeyHold::Turn::Late : KeyHold::Turn::AtOnce);
            // Late, the server sent the repeats to the menu, which had the
            // keyboard until the program took the press.
            if (late)
                QVERIFY2(h.pressesOn(menuWindow) > 1,
                         qPrintable(QStringLiteral("%1 presses sent to the menu").arg(h.pressesOn(menuWindow))));
        } else if (where == u"Fichier") {
            onWizard([&](FrmChoixFichier *first) {
                const QList<QListWidgetItem *> week = first->Fichier->findItems(QStringLiteral("week.txt"), Qt::MatchExactly);
                QVERIFY(!week.isEmpty());
                first->Fichier->setCurrentItem(week.first(), QItemSelectionModel::NoUpdate);
                first->Fichier->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(first->Fichier), first);
                h = hold(QStringLiteral("Return"), [](QDialog *box) {
                    // The driver answers the question himself.
                    if (auto *in = qobject_cast<QInputDialog *>(box)) {
                        in->setTextValue(QStringLiteral("2"));
                        in->accept();
                    } else if (box) {
                        box->done(QDialog::Rejected);
                    }
                });
                taken = first->Etiquette1->text();
                period = first->Etiquette2->text();
            });
        } else {
            onFolderManager([&](FrmGestionDossier *manager) {
                auto *button = manager->findChild<QPushButton *>(where);
                QVERIFY(button);
                button->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(button), manager);
                h = hold(QStringLiteral("Return"));
            });
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(h.sent);
        QVERIFY2(h.repeats > 0, "the X server sent no repeat");
        // One question, still there for the driver once he let the key go.
        QCOMPARE(h.questions, 1);
        QVERIFY2(h.open.startsWith(question), qPrintable(QStringLiteral("open: \"%1\"").arg(h.open)));
        QCOMPARE(h.typed, QString());
        // Nothing was done behind his back.
        QCOMPARE(h.others, QStringList());
        QCOMPARE(helpShown, 0);
        QCOMPARE(day().box(train), QStringLiteral("17402"));
        QCOMPARE(rec.begins, 0);
        if (where == u"Fichier") {
            QVERIFY2(taken.endsWith(QStringLiteral("week.txt")), qPrintable(taken));
            QVERIFY2(period.contains(QStringLiteral("période du")), qPrintable(period));
        }
        QCOMPARE(QDir(c).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("exports")});
    }

    // A key pressed where it acts keeps its meaning while held: Backspace
    // held in a text box deletes character after character; Return or Space
    // held on a push button presses it once; Return held on a file of a list
    // takes it once, on a folder opens it once.
    void aKeyHeldWhereItActsKeepsItsMeaning_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("where");
        QTest::newRow("Backspace in a text box") << "BackSpace" << "txtItem";
        QTest::newRow("Return on a button") << "Return" << "cmdQuitter";
        QTest::newRow("Space on a button") << "space" << "cmdQuitter";
        QTest::newRow("Return on a file") << "Return" << "Fichier";
        QTest::newRow("Return on a folder") << "Return" << "Répertoire";
    }
    void aKeyHeldWhereItActsKeepsItsMeaning()
    {
        QFETCH(QString, key);
        QFETCH(QString, where);
        Held h;
        if (where == u"txtItem") {
            const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            QString left;
            bool reached = false;
            onModal<ListEditorWindow>([&](ListEditorWindow *list) {
                reached = true;
                list->txtItem->setText(text);
                list->txtItem->setFocus(Qt::TabFocusReason);
                list->txtItem->end(false);
                VOPAL_VERIFY_ACTIVE(keyboardOn(list->txtItem), list);
                h = hold(key);
                left = list->txtItem->text();
                forceClose(list);
            });
            probe().action(QStringLiteral("G_ares"))->trigger();
            QVERIFY(reached);
            QVERIFY(h.sent);
            // The first press and its repeats, each deleting one character.
            QVERIFY2(h.repeats > 0, "the X server sent no repeat");
            QVERIFY2(text.startsWith(left) && left.size() <= text.size() - 2,
                     qPrintable(QStringLiteral("left: \"%1\" after %2 repeats").arg(left).arg(h.repeats)));
            return;
        }
        int taken = 0;
        if (where == u"cmdQuitter") {
            onFolderManager([&](FrmGestionDossier *manager) {
                auto *button = manager->findChild<QPushButton *>(where);
                QVERIFY(button);
                // Its own handler off: the presses are counted, the window stays.
                QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::connect(button, &QAbstractButton::clicked, button, [&taken] { ++taken; });
                button->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(button), manager);
                h = hold(key);
            });
        } else if (where == u"Fichier") {
            onWizard([&](FrmChoixFichier *first) {
                const QList<QListWidgetItem *> a = first->Fichier->findItems(QStringLiteral("a.txt"), Qt::MatchExactly);
                QVERIFY(!a.isEmpty());
                first->Fichier->setCurrentItem(a.first(), QItemSelectionModel::NoUpdate);
                QObject::connect(first->Fichier, &FileList::fileClicked, first, [&taken] { ++taken; });
                first->Fichier->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(first->Fichier), first);
                h = hold(key);
            });
        } else {
            QString opened;
            onWizard([&](FrmChoixFichier *first) {
                FolderList *folders = first->Repertoire;
                const QList<QListWidgetItem *> old = folders->findItems(QStringLiteral("OLD"), Qt::MatchEndsWith);
                QVERIFY(!old.isEmpty());
                folders->setCurrentItem(old.first());
                // Each listing of a folder lists it anew.
                const QMetaObject::Connection listing =
                    QObject::connect(folders->model(), &QAbstractItemModel::modelReset, first, [&taken] { ++taken; });
                folders->setFocus(Qt::TabFocusReason);
                VOPAL_VERIFY_ACTIVE(keyboardOn(folders), first);
                h = hold(key);
                QObject::disconnect(listing);
                opened = folders->path();
            });
            QCOMPARE(opened, QDir(c).filePath(QStringLiteral("exports/OLD")));
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(h.sent);
        QVERIFY2(h.repeats > 0, "the X server sent no repeat");
        QCOMPARE(taken, 1);
        QCOMPARE(h.questions, 0);
    }
};

VOPAL_X_TEST_MAIN(TestHeldKeysX)
#include "tst_heldkeys_x.moc"
