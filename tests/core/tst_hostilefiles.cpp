// Files that are not what they should be (a huge one-line file copied over a
// data file): every reader refuses it or reads it in bounded memory, and no
// writer replaces it with something shorter without keeping it.
#include "core/dayfile.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "platform/ini.h"
#include "printing/positiontable.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestHostileFiles : public QObject {
    Q_OBJECT

    // 20 MB on a single line: larger than any reader accepts.
    static QByteArray huge() { return QByteArray(20 * 1024 * 1024, 'a'); }

private slots:
    void hugeDayFileGivesTheDayFileMessage()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        box.write(QStringLiteral("roul/12.txt"), huge());
        box.files().dayFilePath = box.path(QStringLiteral("roul/12.txt"));
        QVERIFY(!OuvreFichier(box.day(), box.settings(), box.files().dayFilePath, box.files().loadError));
        QCOMPARE(box.files().loadError, true);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Erreur !!")});
    }

    void hugeSettingsFileIsNeitherReadNorReplaced()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        box.write(QStringLiteral("DataBul/Config.ini"), huge());
        QCOMPARE(box.settings().configText(QStringLiteral("Options"), QStringLiteral("Enaug")), QString());
        QVERIFY(!EcritureINI(
            box.settings().configIni(), QStringLiteral("Options"), QStringLiteral("Enaug"), QStringLiteral("1"))
                     .ok);
        QCOMPARE(box.read(QStringLiteral("DataBul/Config.ini")).size(), huge().size());
        // The driver is told, once.
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("Erreur !!")});
    }

    void hugeListIsKept()
    {
        Sandbox box;
        box.write(QStringLiteral("DataBul/ListeGares.txt"), huge());
        bool ok = true;
        QVERIFY(readList(box.data(), kListeGares, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(!SaveListeGares(box.data(), QStringLiteral("PARIS")));
        QCOMPARE(box.read(QStringLiteral("DataBul/ListeGares.txt")).size(), huge().size());
    }

    void hugePositionTableGivesTheDefaultsAndIsKeptAside()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        printTable().clear();
        box.write(QStringLiteral("DataBul/ParametresImp.txt"), huge());
        ChargeParaImp(printTable(), box.data());
        QVERIFY(printTable().loaded());
        QCOMPARE(box.readLines(QStringLiteral("DataBul/ParametresImp.txt")).size(), 203);
        QCOMPARE(box.read(QStringLiteral("DataBul/ParametresImp.bak")).size(), huge().size());
        printTable().clear();
    }
};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
