// The editor start-up procedure: what it reads, repairs, asks and prunes, in order.
#include "core/settings.h"
#include "core/ui/identitydialog.h"
#include "core/ui/listeditor.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "layouts/editorlayout.h"
#include "platform/ini.h"
#include "platform/tempnames.h"
#include "platform/paths.h"
#include "platform/printsystem.h"
#include "platform/reasons.h"
#include "platform/runlock.h"
#include "platform/filelock.h"
#include "printing/ui/printerfont.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include "core/ui/windowkit.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <utility>
#include <sys/un.h>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

// Counts the showings of the windows of a name.
class ShowsOf : public QObject {
public:
    explicit ShowsOf(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~ShowsOf() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()
            && o->objectName() == m_name)
            ++count;
        return false;
    }

private:
    const QString m_name;
};

// A sandbox whose default printer is installed and starts in Arial 10.
struct PrinterSandbox : Sandbox {
    PrinterSandbox() { seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("Arial"), 10, false, false}}; }
};

class TestDemarrage : public QObject {
    Q_OBJECT

private slots:
    void firstStartAsksForTheIdentityBlock()
    {
        PrinterSandbox box;
        ScriptedDialogs dlg;
        EditorWindow e(box.ctx, standardLayout());
        QString caption, text;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            caption = d->windowTitle();
            text = d->lblPrincipal->text();
            d->txtNom->setText(QStringLiteral("Dupré"));
            d->cmdOk->click();
        });
        // The km total is written by the drawing only: empty until the first one.
        QVERIFY(box.day().box(326).isEmpty());
        EditorProbe(e).start();
        QCOMPARE(caption, QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL"));
        QCOMPARE(text, QStringLiteral("BONJOUR,C'EST VOTRE PREMIER DEMARRAGE DU LOGICIEL VEUILLEZ REMPLIR LE CARTOUCHE A "));
        QCOMPARE(box.day().box(1), QStringLiteral("Dupré"));
        QCOMPARE(
            box.settings().configText(QStringLiteral("Cartouche"), QStringLiteral("condition")), QStringLiteral("1"));
        QCOMPARE(box.settings().hdGenerique, defaultRoot());
        QCOMPARE(box.settings().hdArchive, defaultRoot());
        QCOMPARE(e.rosterText(), defaultRoot());
        QCOMPARE(box.settings().enginListFile, QStringLiteral("ListeEngins.txt"));
        QCOMPARE(box.settings().options.enaug, 0);
        QCOMPARE(box.settings().options.prefixTrain, QString());
        QCOMPARE(EditorProbe(e).state().currentBox, 58);
        QCOMPARE(EditorProbe(e).textField()->typingLimit(), 7);
        QCOMPARE(box.day().date(), QDate::currentDate());
        QCOMPARE(box.settings().configText(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal")),
            box.settings().baseFolder());
        // Missing printer fonts were repaired from the printer.
        QCOMPARE(box.settings().configText(QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName")),
            QStringLiteral("Arial"));
        QCOMPARE(
            box.settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontSizeVerso")),
            QStringLiteral("10"));
        QVERIFY(dlg.shown.isEmpty());
        // Drawn: the boxes were brought into their drawn form.
        QCOMPARE(box.day().box(326), QStringLiteral("0"));
    }

    // On a share whose file system refuses every lock, the first start
    // keeps the identity block in "Config.ini" and leaves nothing beside it.
    void firstStartWhereNoLockIsOffered()
    {
        PrinterSandbox box;
        box.seams.lockFailure = [](const QString &) { return ENOLCK; };
        ScriptedDialogs dlg;
        EditorWindow e(box.ctx, standardLayout());
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->txtNom->setText(QStringLiteral("Dupré"));
            d->cmdOk->click();
        });
        EditorProbe(e).start();
        QVERIFY2(dlg.shown.isEmpty(), qPrintable(dlg.shown.isEmpty() ? QString() : dlg.shown[0].text));
        QCOMPARE(LectureINI(box.settings().configIni(), QStringLiteral("Cartouche"), QStringLiteral("condition")).text,
                 QStringLiteral("1"));
        const QStringList left = QDir(box.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.filter(QStringLiteral(".vopal-tmp-")).isEmpty(), qPrintable(left.join(u' ')));
    }

    void rosterFolderPruningRunsBeforeTheDefaultFolder()
    {
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        QDir(box.base()).mkpath(QStringLiteral("roul1"));
        const QString kept = withTrailingSep(box.path(QStringLiteral("roul1")));
        const QString gone = withTrailingSep(box.path(QStringLiteral("gone")));
        box.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {kept, QString(), gone, box.path(QStringLiteral("other"))});
        QVERIFY(box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), gone));
        EditorWindow e(box.ctx, standardLayout());
        // A list read before: the start must leave it to be read again.
        EditorProbe(e).rosterBox()->addItem(gone);
        EditorProbe(e).start();
        QCOMPARE(box.readLines(QStringLiteral("DataBul/ListeDossier.txt")), QStringList{kept});
        QCOMPARE(LectureINI(box.settings().configIni(), QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"))
                     .text,
            QString());
        QCOMPARE(box.settings().hdGenerique, defaultRoot());
        QCOMPARE(e.rosterText(), defaultRoot());
        QCOMPARE(EditorProbe(e).rosterBox()->count(), 0);
    }

    // A run killed while it wrote left temporary files beside the files it
    // writes: the next start takes them from the data folder, the roster
    // folder in use and the archive folder, and leaves everything else, what
    // a live run is writing too.
    void aStartRemovesWhatAKilledRunLeft()
    {
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        QDir(box.base()).mkpath(QStringLiteral("roul"));
        QDir(box.base()).mkpath(QStringLiteral("arch"));
        QVERIFY(box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"),
                                           withTrailingSep(box.path(QStringLiteral("roul")))));
        QVERIFY(box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("HdArchive"),
                                           withTrailingSep(box.path(QStringLiteral("arch")))));
        // Left by killed runs, or by earlier versions: no writer holds their lock.
        const QStringList leftovers{QStringLiteral("DataBul/ParametresImp.txt.vopal-tmp-0c0ffe01"),
                                    QStringLiteral("DataBul/Config.ini.vopal-tmp-0c0ffe02"),
                                    QStringLiteral("roul/12.txt.vopal-tmp-5eed0a03"),
                                    QStringLiteral("arch/12 15 12 2026 .txt.vopal-tmp-c1ea5e04")};
        // A save under way, its temporary locked by its writer.
        const QString live = QStringLiteral("roul/") + temporaryNameFor(QStringLiteral("13.txt"));
        const QStringList users{live, QStringLiteral("DataBul/notes.txt.backup"), QStringLiteral("DataBul/12.txt.khNjfy"),
                                QStringLiteral("roul/.Roulement/1.txt"), QStringLiteral("roul/12.txt.vopal-tmp-1234"),
                                QStringLiteral("roul/old/") + temporaryNameFor(QStringLiteral("1.txt")),
                                QStringLiteral("arch/") + temporaryNameFor(QStringLiteral("1.txt")) + QStringLiteral(".txt"),
                                QStringLiteral("other/") + temporaryNameFor(QStringLiteral("1.txt"))};
        for (const QString &f : leftovers + users)
            box.write(f, "x");
        QFile writer(box.path(live));
        QVERIFY(writer.open(QIODevice::ReadWrite) && tryLockOpenFile(writer) == LockTry::Taken);
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        for (const QString &f : leftovers)
            QVERIFY2(!QFile::exists(box.path(f)), qPrintable(f));
        for (const QString &f : users)
            QVERIFY2(QFile::exists(box.path(f)), qPrintable(f));
    }

    // A back-up of many files cut short left its hidden folder: the start
    // says what it does once the cleaning takes more than a moment (held
    // here, as a slow disk holds it), counts as it goes, and the window goes
    // with the cleaning. A start with nothing to clean shows no window.
    void aLongCleaningIsTold_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("a back-up of 40 files cut short") << 40;
        QTest::newRow("nothing left") << 0;
    }
    void aLongCleaningIsTold()
    {
        QFETCH(int, files);
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        const QString left = QStringLiteral("DataBul/.CopieR300.vopal-tmp-0c0ffe05/");
        // The folder of a killed run holds its lock file, which no one holds.
        if (files > 0)
            box.write(left + stagedFolderLockName(), "");
        for (int i = 1; i <= files; ++i)
            box.write(left + QStringLiteral("SEM/%1.txt").arg(i), "day\r\n");
        const auto notice = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"frmNettoyage")
                    return w;
            return static_cast<QWidget *>(nullptr);
        };
        ShowsOf shows(QStringLiteral("frmNettoyage"));
        QString said;
        QStringList counts;
        bool held = false;
        bool heldUntilTold = false;
        box.seams.leftoverRemoval = [&](const QString &) {
            // Held at the first entry until the start says what it does.
            if (!std::exchange(held, true)) {
                heldUntilTold = QTest::qWaitFor([&] {
                    const QWidget *w = notice();
                    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
                }, 30000);
                if (const QWidget *w = notice(); w && heldUntilTold)
                    if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblNettoyage")))
                        said = l->text();
            }
            if (const QWidget *w = notice())
                if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblEnleves")))
                    counts << l->text();
        };
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        QVERIFY(!QFileInfo::exists(box.path(left)));
        QVERIFY2(!notice(), "the window stays after the cleaning");
        if (files == 0) {
            QCOMPARE(shows.count, 0);
            return;
        }
        QVERIFY2(heldUntilTold, "the start said nothing while it cleaned");
        QCOMPARE(shows.count, 1);
        QVERIFY2(said.startsWith(QStringLiteral("Nettoyage des fichiers laissés par un arrêt brutal du programme")),
                 qPrintable(said));
        // As it goes: before each file (the days and the lock file), and
        // before the folder itself.
        QCOMPARE(counts.size(), files + 2);
        QCOMPARE(counts.first(), QStringLiteral("0 fichier enlevé"));
        QCOMPARE(counts.at(1), QStringLiteral("1 fichier enlevé"));
        QCOMPARE(counts.last(), QStringLiteral("%1 fichiers enlevés").arg(files + 1));
    }

    void folderSettings_data()
    {
        QTest::addColumn<QString>("generic");   // "" for missing; "SEP" stands for the separator
        QTest::addColumn<QString>("expected");  // "ROOT" stands for the default root
        QTest::newRow("missing") << "" << "ROOT";
        QTest::newRow("lone separator") << "SEP" << "ROOT";
        QTest::newRow("folder without separator") << "roul" << "roulSEP";
    }
    void folderSettings()
    {
        QFETCH(QString, generic);
        QFETCH(QString, expected);
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        generic.replace(QStringLiteral("SEP"), sep());
        expected.replace(QStringLiteral("SEP"), sep()).replace(QStringLiteral("ROOT"), defaultRoot());
        if (!generic.isEmpty())
            QVERIFY(
                box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), generic));
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        QCOMPARE(box.settings().hdGenerique, expected);
    }

    void railcarValueOtherThanZeroOrOneKeepsTheEngineList()
    {
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        QVERIFY(box.settings().configWrite(QStringLiteral("Options"), QStringLiteral("Enaut"), QStringLiteral("2")));
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        // The engine list of a new run, that of the normal mode.
        QCOMPARE(box.settings().enginListFile, QStringLiteral("ListeEngins.txt"));
        QVERIFY(box.settings().configWrite(QStringLiteral("Options"), QStringLiteral("Enaut"), QStringLiteral("1")));
        EditorProbe(e).start();
        QCOMPARE(box.settings().enginListFile, QStringLiteral("ListeEnginsAut.txt"));
    }

    // "Enaut=2" written by hand: the engines list editor of the menu works
    // on the engine list of the normal mode, and a failed write names it.
    void handWrittenRailcarValueStillHasAnEngineList_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("added") << false;
        QTest::newRow("write fails") << true;
    }
    void handWrittenRailcarValueStillHasAnEngineList()
    {
        QFETCH(bool, writeFails);
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        box.writeLines(QStringLiteral("DataBul/ListeEngins.txt"), {QStringLiteral("BB 7200")});
        QVERIFY(box.settings().configWrite(QStringLiteral("Options"), QStringLiteral("Enaut"), QStringLiteral("2")));
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        dlg.clear();
        if (writeFails)
            box.seams.writeFailure = [](const QString &) { return true; };
        QString listFile;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget());
            QVERIFY(w);
            listFile = w->listFile();
            w->txtItem->setText(QStringLiteral("Z 27500"));
            w->cmdAjouter->click();
            w->cmdQuitter->click();
        });
        EditorProbe(e).action(QStringLiteral("E_ngins"))->trigger();
        box.seams.writeFailure = nullptr;
        deleteListEditorWindow(box.ctx.windows);
        QCOMPARE(listFile, QStringLiteral("ListeEngins.txt"));
        if (writeFails) {
            QCOMPARE(dlg.shown.size(), 1);
            QVERIFY2(dlg.shown[0].text.startsWith(QStringLiteral("Le fichier ListeEngins.txt n'a pas pu être modifié.")),
                     qPrintable(dlg.shown[0].text));
            QCOMPARE(box.read(QStringLiteral("DataBul/ListeEngins.txt")), QByteArray("BB 7200\r\n"));
        } else {
            QVERIFY(dlg.shown.isEmpty());
            QCOMPARE(box.read(QStringLiteral("DataBul/ListeEngins.txt")), QByteArray("BB 7200\r\nZ 27500\r\n"));
        }
    }

    // No printer found: why is told for what it is. A machine without a
    // print system (no server of its own, none named) is told what to
    // install; one whose print system is there but does not answer, to
    // start it; one whose print system answers, that no printer is set up.
    void noPrinterWarnsAndGoesOn_data()
    {
        QTest::addColumn<int>("server");   // 0 none asked (it answers), 1 no socket, 2 a server listing nothing
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString noPrinter = QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                                                 "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                                                 "Sinon vous ne pourrez pas imprimer vos bulletins.");
        const QString missing =
            QStringLiteral("\r\nAucun système d'impression n'est installé sur cet ordinateur : il n'y a donc "
                           "aucune imprimante.\r\n\r\nPour imprimer, installez le système d'impression CUPS, puis "
                           "ajoutez une imprimante dans les paramètres d'impression du système.\r\n"
                           "Sinon vous ne pourrez pas imprimer vos bulletins.");
        const QString silent =
            QStringLiteral("\r\nLe système d'impression ne répond pas : la liste des imprimantes ne peut pas être "
                           "lue.\r\nRaison : ")
            + systemErrorText(ENOENT)
            + QStringLiteral("\r\n\r\nVérifiez que le service d'impression est démarré.\r\n"
                             "Sinon vous ne pourrez pas imprimer vos bulletins.");
        const QString noPrinterTitle = QStringLiteral("Attention n'y a acune imprimante installée !!");
        const QString missingTitle = QStringLiteral("Attention aucun système d'impression n'est installé !!");
        const QString silentTitle = QStringLiteral("Attention le système d'impression ne répond pas !!");
        QTest::newRow("print system answers") << 0 << false << false << noPrinterTitle << noPrinter;
        QTest::newRow("nothing installed, none named") << 1 << false << false << missingTitle << missing;
        QTest::newRow("installed, stopped") << 1 << false << true << silentTitle << silent;
        QTest::newRow("named, out of reach") << 1 << true << false << silentTitle << silent;
        QTest::newRow("nothing installed, yet a server answers") << 2 << false << false << noPrinterTitle << noPrinter;
    }
    void noPrinterWarnsAndGoesOn()
    {
        QFETCH(int, server);
        QFETCH(bool, named);
        QFETCH(bool, installed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        if (server != 0 && !printSystemCanBeAsked())
            QSKIP("this build cannot ask the print system");
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        box.seams.printer = PrinterSimulation{false, std::nullopt};
        // Short, for a socket's name.
        QTemporaryDir folder(QStringLiteral("/tmp/vopal-sock-XXXXXX"));
        const QByteArray socket = QFile::encodeName(folder.filePath(QStringLiteral("cups.sock")));
        const int listening = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(listening >= 0);
        // A server that takes each connection and closes it: it answers, and
        // lists nothing.
        std::atomic<bool> served{false};
        std::thread serving;
        const auto closeSocket = qScopeGuard([listening, &served, &serving] {
            served = true;
            if (serving.joinable())
                serving.join();
            ::close(listening);
        });
        if (server == 2) {
            sockaddr_un local{};
            local.sun_family = AF_LOCAL;
            std::memcpy(local.sun_path, socket.constData(), size_t(socket.size()));
            QVERIFY(::bind(listening, reinterpret_cast<const sockaddr *>(&local), sizeof local) == 0);
            QVERIFY(::listen(listening, 4) == 0);
            serving = std::thread([listening, &served] {
                while (!served) {
                    pollfd waiting{listening, POLLIN, 0};
                    if (::poll(&waiting, 1, 50) > 0)
                        if (const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC); fd >= 0)
                            ::close(fd);
                }
            });
        }
        if (server != 0)
            box.seams.printServer = PrintServerPlace{socket, 631, named, installed};
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        QCOMPARE(dlg.messageTitles(), QStringList{title});
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.lastMessage()->text, text);
        QCOMPARE(EditorProbe(e).state().currentBox, 58);
        QCOMPARE(box.settings().configText(QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName")),
            QStringLiteral("MS Sans Serif"));
    }

    // A machine without CUPS_SERVER, the commonest: the print system's
    // program installed, or the socket a stopped server left, is a print
    // system that does not answer, and the driver is told to start it; with
    // nothing of it there, to install one. A folder stands for the machine's
    // root, and the server asked is a socket nobody listens on.
    void machinePrintSystemIsFound_data()
    {
        QTest::addColumn<QString>("found");   // under the root; "": nothing
        QTest::addColumn<QString>("title");
        const QString silent = QStringLiteral("Attention le système d'impression ne répond pas !!");
        const QString missing = QStringLiteral("Attention aucun système d'impression n'est installé !!");
        QTest::newRow("program installed, stopped") << "usr/sbin/cupsd" << silent;
        QTest::newRow("program installed under /usr/local") << "usr/local/sbin/cupsd" << silent;
        QTest::newRow("socket left by a stopped server") << "run/cups/cups.sock" << silent;
        QTest::newRow("nothing of it") << "" << missing;
    }
    void machinePrintSystemIsFound()
    {
        QFETCH(QString, found);
        QFETCH(QString, title);
        if (!printSystemCanBeAsked())
            QSKIP("this build cannot ask the print system");
        QTemporaryDir root(QStringLiteral("/tmp/vopal-root-XXXXXX"));   // short, for a socket's name
        if (!found.isEmpty()) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(found).path()));
            QFile file(root.filePath(found));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QByteArray server = qgetenv("CUPS_SERVER");
        const QByteArray serverRoot = qgetenv("CUPS_SERVERROOT");
        const auto restore = qScopeGuard([server, serverRoot] {
            server.isNull() ? qunsetenv("CUPS_SERVER") : qputenv("CUPS_SERVER", server);
            serverRoot.isNull() ? qunsetenv("CUPS_SERVERROOT") : qputenv("CUPS_SERVERROOT", serverRoot);
        });
        qunsetenv("CUPS_SERVER");
        qputenv("CUPS_SERVERROOT", QFile::encodeName(root.filePath(QStringLiteral("etc/cups"))));
        PrintServerPlace place = machinePrintServerPlace(root.path());
        QVERIFY(!place.named);
        place.server = QFile::encodeName(root.filePath(QStringLiteral("nobody.sock")));

        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        box.seams.printer = PrinterSimulation{false, std::nullopt};
        box.seams.printServer = place;
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        QCOMPARE(dlg.messageTitles(), QStringList{title});
    }

    // The run works in the data folder it took at its start: a settings file
    // that names another application folder (copied from another
    // installation), which the start cannot write over (a full disk), moves
    // it nowhere, not even to a folder that holds data of its own.
    void applicationFolderStaysTheOneTaken_data()
    {
        QTest::addColumn<QString>("named");   // relative to a second sandbox, "" for a folder outside
        QTest::newRow("folder that does not exist") << "";
        QTest::newRow("folder without data") << "empty";
        QTest::newRow("folder with its data") << ".";
    }
    void applicationFolderStaysTheOneTaken()
    {
        QFETCH(QString, named);
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        const QString base = box.settings().baseFolder();
        box.ctx.dataFolderLock = std::make_unique<DataFolderLock>(box.settings().dataFolder());
        QCOMPARE(box.ctx.dataFolderLock->state(), DataFolderLock::State::Held);
        EditorWindow e(box.ctx, standardLayout());
        // Written at the start with the folder in use, so it reads back the same.
        EditorProbe(e).start();
        QCOMPARE(box.settings().baseFolder(), base);
        QCOMPARE(box.settings().configText(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal")), base);

        QTemporaryDir elsewhere;
        QDir(elsewhere.path()).mkpath(QStringLiteral("empty"));
        QDir(elsewhere.path()).mkpath(QStringLiteral("DataBul"));
        const QString other = named.isEmpty() ? QStringLiteral("/nowhere/at/all")
                                              : withTrailingSep(QDir::cleanPath(QDir(elsewhere.path()).filePath(named)));
        QVERIFY(box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal"), other));
        box.seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("Config.ini")); };
        EditorProbe(e).start();
        box.seams.writeFailure = nullptr;
        QCOMPARE(LectureINI(box.path(QStringLiteral("DataBul/Config.ini")), QStringLiteral("CheminDossiers"),
                            QStringLiteral("OuestVopal")).text,
                 other);
        QCOMPARE(box.settings().baseFolder(), base);
        QCOMPARE(box.settings().dataFolder(), box.ctx.dataFolderLock->folder());
    }

    // Settings made apart keep their own folder, and a run reads its options
    // from the folder it took, whatever its settings file names.
    void applicationFolderBelongsToItsRun()
    {
        PrinterSandbox box;
        box.configured();
        ScriptedDialogs dlg;
        const QString base = box.settings().baseFolder();
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("DataBul")));
        const QString other = withTrailingSep(QDir::toNativeSeparators(elsewhere.path()));
        Settings apart;
        apart.setBaseFolder(other);
        QVERIFY(apart.configWrite(QStringLiteral("Options"), QStringLiteral("PrefixTrain"), QStringLiteral("K")));
        QCOMPARE(box.settings().configText(QStringLiteral("Options"), QStringLiteral("PrefixTrain")), QString());

        // This run's settings name the other folder, which the start cannot
        // overwrite: the start stays, and reads its own options.
        QVERIFY(box.settings().configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal"), other));
        box.seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("Config.ini")); };
        EditorWindow e(box.ctx, standardLayout());
        EditorProbe(e).start();
        box.seams.writeFailure = nullptr;
        QCOMPARE(box.settings().baseFolder(), base);
        QCOMPARE(box.settings().options.prefixTrain, QString());
        QCOMPARE(apart.baseFolder(), other);
        QCOMPARE(Settings().baseFolder(), withTrailingSep(applicationFolder()));
    }
};

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
