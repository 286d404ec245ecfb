// The editor start-up procedure: what it reads, repairs, asks and prunes, in order.
#include "core/identitydialog.h"
#include "core/settings.h"
#include "core/shared.h"
#include "editor/demarrage.h"
#include "layouts/editorlayout.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "printing/printerfont.h"
#include "support/fakeeditor.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include "core/windowkit.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestDemarrage : public QObject {
    Q_OBJECT

    void start(FakeEditor &e) { Demarr_age(e, *standardLayout().placements[58]); }

private slots:
    void init()
    {
        setPrinterSimulation(PrinterSimulation{true, FontChoice{QStringLiteral("Arial"), 10, false, false}});
    }
    void cleanup() { setPrinterSimulation(std::nullopt); }

    void firstStartAsksForTheIdentityBlock()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        FakeEditor e;
        QString caption, text;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            caption = d->windowTitle();
            text = d->lblPrincipal->text();
            d->txtNom->setText(QStringLiteral("Dupré"));
            d->cmdOk->click();
        });
        start(e);
        QCOMPARE(caption, QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL"));
        QCOMPARE(text, QStringLiteral("BONJOUR,C'EST VOTRE PREMIER DEMARRAGE DU LOGICIEL VEUILLEZ REMPLIR LE CARTOUCHE A "));
        QCOMPARE(g_BoxValues[1], QStringLiteral("Dupré"));
        QCOMPARE(configText(QStringLiteral("Cartouche"), QStringLiteral("condition")), QStringLiteral("1"));
        QCOMPARE(g_Hdgenerique, defaultRoot());
        QCOMPARE(g_HdArchive, defaultRoot());
        QCOMPARE(e.rosterValue, defaultRoot());
        QCOMPARE(g_EnginListFile, QStringLiteral("ListeEngins.txt"));
        QCOMPARE(g_OptEnaug, 0);
        QCOMPARE(g_OptPrefixTrain, QString());
        QCOMPARE(g_CurrentBoxNumber, 58);
        QCOMPARE(e.maxLength, 7);
        QCOMPARE(g_DayDate, QDate::currentDate());
        QCOMPARE(configText(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal")), g_BaseFolder);
        // Missing printer fonts were repaired from the printer.
        QCOMPARE(configText(QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName")), QStringLiteral("Arial"));
        QCOMPARE(configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontSizeVerso")), QStringLiteral("10"));
        QVERIFY(dlg.shown.isEmpty());
        QVERIFY(e.redraws > 0);
    }

    void rosterFolderPruningRunsBeforeTheDefaultFolder()
    {
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        QDir(box.base()).mkpath(QStringLiteral("roul1"));
        const QString kept = withTrailingSep(box.path(QStringLiteral("roul1")));
        const QString gone = withTrailingSep(box.path(QStringLiteral("gone")));
        box.writeLines(QStringLiteral("DataBul/ListeDossier.txt"), {kept, QString(), gone, box.path(QStringLiteral("other"))});
        configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), gone);
        FakeEditor e;
        start(e);
        QCOMPARE(box.readLines(QStringLiteral("DataBul/ListeDossier.txt")), QStringList{kept});
        QCOMPARE(LectureINI(configIni(), QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique")).text, QString());
        QCOMPARE(g_Hdgenerique, defaultRoot());
        QCOMPARE(e.rosterValue, defaultRoot());
        QVERIFY(e.rosterListClears > 0);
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
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        generic.replace(QStringLiteral("SEP"), sep());
        expected.replace(QStringLiteral("SEP"), sep()).replace(QStringLiteral("ROOT"), defaultRoot());
        if (!generic.isEmpty())
            configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("Hdgenerique"), generic);
        FakeEditor e;
        start(e);
        QCOMPARE(g_Hdgenerique, expected);
    }

    void railcarValueOtherThanZeroOrOneKeepsTheEngineList()
    {
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        configWrite(QStringLiteral("Options"), QStringLiteral("Enaut"), QStringLiteral("2"));
        FakeEditor e;
        start(e);
        QCOMPARE(g_EnginListFile, QString());
        configWrite(QStringLiteral("Options"), QStringLiteral("Enaut"), QStringLiteral("1"));
        start(e);
        QCOMPARE(g_EnginListFile, QStringLiteral("ListeEnginsAut.txt"));
    }

    void noPrinterWarnsAndGoesOn()
    {
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        setPrinterSimulation(PrinterSimulation{false, std::nullopt});
        FakeEditor e;
        start(e);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Attention n'y a acune imprimante installée !!")});
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.lastMessage()->text, QStringLiteral("\r\nPour que le programme fonctionne normalement \r\n"
                                                         "il faut qu'une imprimante soit installée par défaut.\r\n\r\n"
                                                         "Sinon vous ne pourrez pas imprimer vos bulletins."));
        QCOMPARE(g_CurrentBoxNumber, 58);
        QCOMPARE(configText(QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName")), QStringLiteral("MS Sans Serif"));
    }

    void applicationFolderFromSettingsMustExist()
    {
        Sandbox box;
        box.configured();
        ScriptedDialogs dlg;
        const QString base = g_BaseFolder;
        FakeEditor e;
        // Written at the start with the folder in use, so it reads back the same.
        start(e);
        QCOMPARE(g_BaseFolder, base);
        // A settings file that names a folder without data keeps the program's folder.
        g_BaseFolder = base;
        configWrite(QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal"), QStringLiteral("/nowhere/at/all"));
        QCOMPARE(LectureINI(configIni(), QStringLiteral("CheminDossiers"), QStringLiteral("OuestVopal")).text,
                 QStringLiteral("/nowhere/at/all"));
        start(e);
        QCOMPARE(g_BaseFolder, base);
    }
};

QTEST_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
