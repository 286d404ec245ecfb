// What the file and folder lists of the program show: the program's own
// temporaries (a file being written, a folder being filled, or what a
// program killed meanwhile left) are never listed, in any window, each
// opened from the editor as the driver opens it.
#include "conversion/ui/browsers.h"
#include "conversion/ui/wizard.h"
#include "editor/formsurface.h"
#include "platform/tempnames.h"
#include "support/editorfixture.h"
#include "tuning/modaldriver.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestListedFiles : public QObject, public EditorFixture {
    Q_OBJECT

private slots:
    void init()
    {
        openSandbox();
        openEditor();
    }
    void cleanup() { closeEditor(); }

    // The lists open on the home folder, which holds a day file and a
    // folder, and beside them a day file being written and a folder being
    // filled.
    void theProgramsTemporariesAreNotListed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("list");
        const auto rows = [](const char *window, const char *command, std::initializer_list<const char *> lists) {
            for (const char *list : lists)
                QTest::addRow("%s, %s", window, list) << QString::fromLatin1(command) << QString::fromUtf8(list);
        };
        rows("conversion wizard", "ConvertVoltane", {"Fichier", "Répertoire"});
        rows("conversion wizard, second step", "frmCheminDossier", {"Répertoire"});
        rows("table import", "ImportPara", {"Fichier", "Répertoire"});
        rows("table export", "ExportPara", {"Fichier", "Répertoire"});
        rows("file manager", "G_estionFchiers", {"Fichier1", "Repertoire1", "Fichier2", "Repertoire2"});
        rows("folder manager", "Gestion_Dossiers", {"Repertoire1", "Repertoire2"});
    }
    void theProgramsTemporariesAreNotListed()
    {
        QFETCH(QString, command);
        QFETCH(QString, list);
        const QDir home = QDir::home();
        const QString day = QStringLiteral("777.txt");
        const QString dayWritten = day + QStringLiteral(".vopal-tmp-0000dddd");
        const QString folder = QStringLiteral("R15");
        const QString folderFilled = QStringLiteral(".R15.vopal-tmp-9e0f1a2b");
        QVERIFY(isTemporaryName(dayWritten) && isTemporaryName(folderFilled));
        for (const QString &f : {day, dayWritten}) {
            QFile file(home.filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(home.mkpath(folder) && home.mkpath(folderFilled));
        const auto removeThem = qScopeGuard([=] {
            for (const QString &f : {day, dayWritten})
                QFile::remove(home.filePath(f));
            for (const QString &f : {folder, folderFilled})
                QDir(home.filePath(f)).removeRecursively();
        });

        QStringList shown;
        bool walked = false;
        onModal<QDialog>([&](QDialog *d) {
            if (auto *files = d->findChild<FileList *>(list))
                shown = files->names();
            else if (auto *folders = d->findChild<FolderList *>(list))
                for (int r = 0; r < folders->count(); ++r)
                    shown << folders->item(r)->text().trimmed();
            walked = true;
            forceClose(d);
        });
        if (command == u"frmCheminDossier")
            cheminDossierWindow(box->ctx)->exec();
        else
            probe().action(command)->trigger();
        QVERIFY(walked);
        QVERIFY2(shown.contains(list.startsWith(u'F') ? day : folder), qPrintable(shown.join(u", ")));
        QVERIFY2(!shown.contains(dayWritten) && !shown.contains(folderFilled), qPrintable(shown.join(u", ")));
    }
};

QTEST_MAIN(TestListedFiles)
#include "tst_listedfiles.moc"
