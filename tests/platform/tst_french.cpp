// Qt's own buttons and dialogs speak French, as the rest of the program, and
// so do the reasons a failed write gives.
#include "platform/atomicfile.h"
#include "platform/stagedfolder.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/printsystem.h"
#include "platform/text.h"
#include "platform/ui/french.h"
#include "platform/ui/qtdialogs.h"
#include "support/frenchsystem.h"
#include "support/sandbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <arpa/inet.h>
#include <clocale>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

// The captions of the buttons of the modal dialog that opens next, which is
// then closed.
class ButtonReader {
public:
    ButtonReader()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_timer.stop();
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                if (!b->text().isEmpty())
                    captions << b->text().remove(u'&');
            modal->close();
        });
        m_timer.start(10);
    }
    QStringList captions;

private:
    QTimer m_timer;
};

} // namespace

// How a write is made in the failure tests.
enum class Write { File, NewFolder, FileCopy };
Q_DECLARE_METATYPE(Write)

// Where a reason comes from in the test of the session's language.
enum class Failing { Save, Copy, PrintServerRefuses };
Q_DECLARE_METATYPE(Failing)

class TestFrench : public QObject {
    Q_OBJECT
    QString m_noFrench;   // why there is no French system here
private slots:
    void initTestCase()
    {
        QVERIFY2(loadFrenchTranslations(*qApp),
                 "Qt's French translations (qtbase_fr) were not found: scripts/install-deps.sh installs them");
        installQtDialogs();
        // The system's own messages (the C library's) come in the system's
        // language: a driver's system is French.
        m_noFrench = useFrenchSystem();
    }

    void localeIsFrench()
    {
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().monthName(5), QStringLiteral("mai"));
    }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Yes, No") << int(MsgButtons::YesNo) << QStringList{"Oui", "Non"};
        QTest::newRow("OK, Cancel") << int(MsgButtons::OkCancel) << QStringList{"OK", "Annuler"};
    }
    void messageBoxButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        ButtonReader reader;
        showMessage(QString(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons(buttons));
        QStringList shown = reader.captions;
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
    }

    void inputBoxCancelReadsAnnuler()
    {
        ButtonReader reader;
        dialogs().inputBox(QStringLiteral("ATTENTION !!! "), QStringLiteral("Mention"), QString());
        QVERIFY2(reader.captions.contains(QStringLiteral("Annuler")), qPrintable(reader.captions.join(u',')));
        QVERIFY(!reader.captions.contains(QStringLiteral("Cancel")));
    }

    // A failed write is told in French messages ("Raison : …"): its reason
    // is French too, from Qt's catalogue where Qt gives it (some of Qt's
    // system errors stay in English without it) or from the system.
    void failedWritesSayWhyInFrench_data()
    {
        QTest::addColumn<Write>("how");
        QTest::addColumn<QString>("target");   // under the sandbox
        QTest::addColumn<QString>("setUp");    // what makes it fail
        QTest::addColumn<QString>("reason");   // {file}: the target's full path, {folder}: its folder's
        QTest::newRow("target is a folder") << Write::File << "Jour" << "folder" << "Le nom de fichier est associé à un répertoire";
        QTest::newRow("existing file not writable")
            << Write::File << "12.txt" << "read-only file"
            << "Le fichier existant {file} n'est pas accessible en écriture : il est en lecture seule. Rendez-le "
               "modifiable (par exemple avec la commande chmod u+w \"{file}\"), puis recommencez.";
        QTest::newRow("folder not writable") << Write::File << "R/12.txt" << "read-only folder" << "Autorisation refusée";
        QTest::newRow("folder missing") << Write::File << "R/12.txt" << "" << "le dossier {folder} n'existe pas";
        QTest::newRow("name too long for the system")
            << Write::File << QString(250, u'N') << "" << "Nom de fichier trop long";
        QTest::newRow("full disk") << Write::File << "12.txt" << "full disk" << "Aucun espace disponible sur le disque";
        QTest::newRow("new folder, full disk")
            << Write::NewFolder << "R15" << "full disk" << "Aucun espace disponible sur le disque";
        QTest::newRow("file copy, full disk")
            << Write::FileCopy << "13.txt" << "full disk" << "Aucun espace disponible sur le disque";
    }
    void failedWritesSayWhyInFrench()
    {
        QFETCH(Write, how);
        QFETCH(QString, target);
        QFETCH(QString, setUp);
        QFETCH(QString, reason);
        if (!m_noFrench.isEmpty())
            QSKIP(qPrintable(m_noFrench));
        Sandbox box;
        const QString path = box.path(target);
        const QString folder = QFileInfo(path).absolutePath();
        if (setUp == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (setUp == u"read-only file") {
            box.write(target, "old\r\n");
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        } else if (setUp == u"read-only folder") {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (setUp == u"full disk") {
            box.seams.writeFailure = [](const QString &) { return true; };
        }
        // An administrator writes where the permissions say no.
        if (setUp.startsWith(u"read-only") && QFileInfo(setUp.endsWith(u"file") ? path : folder).isWritable())
            QSKIP("this user writes whatever the permissions say (administrator)");

        QString why;
        switch (how) {
        case Write::File: {
            const WriteResult r = writeFileAtomic(path, "new\r\n");
            QVERIFY(!r.ok);
            why = r.error;
            break;
        }
        case Write::NewFolder: {
            StagedFolder staged(path);
            QVERIFY(staged.ok());
            const WriteResult r = staged.publish();
            QVERIFY(!r.ok);
            why = r.error;
            break;
        }
        case Write::FileCopy:
            box.write(QStringLiteral("12.txt"), "old\r\n");
            QVERIFY(!copyToNewFile(box.path(QStringLiteral("12.txt")), path, &why));
            break;
        }
        // The paths as a message lays them out.
        QCOMPARE(why, reason.replace(QStringLiteral("{file}"), pathInMessage(path))
                          .replace(QStringLiteral("{folder}"), pathInMessage(folder)));
    }

    // A session without a language (LANG unset: the C library speaks
    // English) still tells the driver why in French: the system's reasons
    // come through a save, a copy and the print system's check.
    void reasonsInFrenchWithoutASessionLanguage_data()
    {
        QTest::addColumn<Failing>("failing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("save, name too long") << Failing::Save << "Nom de fichier trop long";
        QTest::newRow("copy, name too long (Qt's file error)") << Failing::Copy << "Nom de fichier trop long";
        QTest::newRow("print server refuses") << Failing::PrintServerRefuses << "Connexion refusée";
    }
    void reasonsInFrenchWithoutASessionLanguage()
    {
        QFETCH(Failing, failing);
        QFETCH(QString, reason);
        QVERIFY(std::setlocale(LC_ALL, "C"));
        const auto french = qScopeGuard([] { useFrenchSystem(); });
        QVERIFY2(QString::fromLocal8Bit(std::strerror(ECONNREFUSED)) != reason, "the C library speaks French here");
        Sandbox box;
        const QString tooLong = box.path(QString(260, u'N'));   // longer than a name may be
        QString why;
        switch (failing) {
        case Failing::Save: {
            const WriteResult r = writeFileAtomic(tooLong, "new\r\n");
            QVERIFY(!r.ok);
            why = r.error;
            break;
        }
        case Failing::Copy:
            box.write(QStringLiteral("12.txt"), "old\r\n");
            QVERIFY(!copyToNewFile(box.path(QStringLiteral("12.txt")), tooLong, &why));
            break;
        case Failing::PrintServerRefuses: {
            // A port of the loopback bound and not listening.
            const int port = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            QVERIFY(port >= 0);
            const auto closePort = qScopeGuard([port] { ::close(port); });
            sockaddr_in host{};
            host.sin_family = AF_INET;
            host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof host;
            QVERIFY(::bind(port, reinterpret_cast<const sockaddr *>(&host), size) == 0);
            QVERIFY(::getsockname(port, reinterpret_cast<sockaddr *>(&host), &size) == 0);
            const PrintServerPlace place{"127.0.0.1", ntohs(host.sin_port), true, false};
            QCOMPARE(printSystemAnswers(place, lookUpHost, &why), PrintAnswer::No);
            break;
        }
        }
        QCOMPARE(why, reason);
    }

    void standardButtonBox()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        QCOMPARE(box.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Fermer"));
    }
};

QTEST_MAIN(TestFrench)
#include "tst_french.moc"
