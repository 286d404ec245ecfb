// What a program killed while it writes leaves behind, made by the real
// writer and the real conversion in a child process killed with SIGKILL
// half-way, and the cleaning that takes exactly that away and nothing that
// only looks like it.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "support/sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace vopal;
using vopal::test::fileBytes;

namespace {

// Child side: the write whose number is `stopAt` stops for good once its
// bytes are on the disk under their temporary name, and says so.
class StopBeforeRename : public PlatformSeams {
public:
    explicit StopBeforeRename(int stopAt) : m_stopAt(stopAt) {}
    bool writeFails(const QString &) override
    {
        if (++m_calls == m_stopAt) {
            std::fputs("stopped\n", stdout);
            std::fflush(stdout);
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        return false;
    }

private:
    int m_stopAt;
    int m_calls = 0;
};

int runChild(const QString &job)
{
    if (job == u"write") {
        StopBeforeRename stop(1);
        setPlatformSeams(&stop);
        return writeFileAtomic(qEnvironmentVariable("VOPAL_CHILD_PATH"), "new\r\n").ok ? 0 : 2;
    }
    if (job == u"convert") {
        StopBeforeRename stop(3);
        setPlatformSeams(&stop);
        ConversionRequest request;
        if (readExportFile(qEnvironmentVariable("VOPAL_CHILD_EXPORT"), &request.exportBytes) != ExportRead::Ok)
            return 3;
        request.period = QStringLiteral("A");
        request.roster = QStringLiteral("R12");
        request.today = QDate(2004, 2, 3);
        WriteResult made;
        convertIntoNewFolder(request, qEnvironmentVariable("VOPAL_CHILD_TARGET"), &made);
        return made.ok ? 0 : 4;
    }
    return 5;
}

// Runs this program as the child doing `job`, and kills it once its write has stopped.
bool killMidWay(const QString &job, const QStringList &env)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("VOPAL_LEFTOVER_CHILD"), job);
    for (const QString &kv : env)
        e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.setProgram(QCoreApplication::applicationFilePath());
    p.start();
    if (!p.waitForStarted(60000))
        return false;
    QByteArray out;
    while (!out.contains("stopped\n")) {
        if (p.state() == QProcess::NotRunning || !p.waitForReadyRead(120000))
            return false;
        out += p.readAllStandardOutput();
    }
    p.kill();   // SIGKILL: nothing of the program runs any more
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::CrashExit;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void touch(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A user's files and folders that only look like the program's leftovers.
QStringList placeLookalikes(const QString &folder)
{
    touch(joinPath(folder, "notes.txt.backup"), "user");              // the ".XXXXXX" of a save file
    touch(joinPath(folder, "12.txt.vopal-tmp-1234567"), "user");      // one digit short
    touch(joinPath(folder, "12.txt.vopal-tmp-ABCDEF12"), "user");     // capitals
    touch(joinPath(folder, ".vopal-tmp-12345678"), "user");           // no name before the mark
    touch(joinPath(folder, "12.txt.vopal-tmp-12345678.txt"), "user"); // something after it
    touch(joinPath(folder, ".Roulement/1.txt"), "user");              // a user's hidden folder
    touch(joinPath(folder, ".R12.backup/1.txt"), "user");
    touch(joinPath(folder, "R12.vopal-tmp-12345678/1.txt"), "user");  // a visible folder
    touch(joinPath(folder, "sub/12.txt.vopal-tmp-12345678"), "x");   // in a sub-folder
    QFile::link(joinPath(folder, "notes.txt.backup"), joinPath(folder, "l.txt.vopal-tmp-12345678"));
    return entries(folder);
}

} // namespace

class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void temporaryNames()
    {
        const QString name = temporaryNameFor(QStringLiteral("12 2bis.txt"));
        QVERIFY2(QRegularExpression(QStringLiteral("^12 2bis\\.txt\\.vopal-tmp-[0-9a-f]{8}$")).match(name).hasMatch(),
                 qPrintable(name));
        QVERIFY(isTemporaryName(name));
        QVERIFY(isTemporaryName(u'.' + temporaryNameFor(QStringLiteral("R15"))));
        QVERIFY(temporaryNameFor(QStringLiteral("a")) != temporaryNameFor(QStringLiteral("a")));
        for (const char *user : {"notes.txt.backup", "12.txt.khNjfy", "12.txt.vopal-tmp-", ".vopal-tmp-12345678",
                                 "12.txt.vopal-tmp-1234567", "12.txt.vopal-tmp-123456789", "12.txt.vopal-tmp-ABCDEF12"})
            QVERIFY2(!isTemporaryName(QString::fromLatin1(user)), user);
    }

    // The writer under its own temporary names still replaces the file a
    // link names (the link stays), keeps the file's permissions, and leaves
    // nothing beside it.
    void aWriteKeepsLinksAndPermissions()
    {
        QTemporaryDir dir;
        const QString real = joinPath(dir.path(), "real.txt");
        const QString link = joinPath(dir.path(), "link.txt");
        touch(real, "old");
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(QFile::link(real, link));
        QVERIFY(writeFileAtomic(link, "new").ok);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(fileBytes(real), QByteArray("new"));
        const QFileDevice::Permissions ownerGroupOther(0x7077);
        QCOMPARE(QFile::permissions(real) & ownerGroupOther,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        QCOMPARE(entries(dir.path()), (QStringList{"link.txt", "real.txt"}));
        QVERIFY(!writeFileAtomic(dir.path(), "x").ok);   // a folder is never replaced
        QCOMPARE(entries(dir.path()), (QStringList{"link.txt", "real.txt"}));
    }

    void aWriteKilledHalfWayLeavesWhatTheCleaningTakes()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        touch(joinPath(folder, "ParametresImp.txt"), "old\r\n");
        const QStringList before = placeLookalikes(folder);
        QVERIFY(killMidWay(QStringLiteral("write"),
                           {QStringLiteral("VOPAL_CHILD_PATH=") + joinPath(folder, "ParametresImp.txt")}));
        QStringList left = entries(folder);
        for (const QString &e : before)
            left.removeOne(e);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left[0].startsWith("ParametresImp.txt.vopal-tmp-") && isTemporaryName(left[0]), qPrintable(left[0]));
        QCOMPARE(fileBytes(joinPath(folder, left[0])), QByteArray("new\r\n"));
        QCOMPARE(fileBytes(joinPath(folder, "ParametresImp.txt")), QByteArray("old\r\n"));

        QCOMPARE(removeLeftovers(folder), 1);
        QCOMPARE(entries(folder), before);
        QCOMPARE(fileBytes(joinPath(folder, "ParametresImp.txt")), QByteArray("old\r\n"));
        QCOMPARE(fileBytes(joinPath(folder, "notes.txt.backup")), QByteArray("user"));
        QCOMPARE(fileBytes(joinPath(folder, ".Roulement/1.txt")), QByteArray("user"));
        QCOMPARE(QDir(joinPath(folder, "sub")).entryList(QDir::Files), QStringList{"12.txt.vopal-tmp-12345678"});
    }

    void aConversionKilledHalfWayLeavesWhatTheNextOneTakes()
    {
        QTemporaryDir drive;
        const QString root = drive.path();
        const QStringList before = placeLookalikes(root);
        const QString exportPath = QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt");
        QVERIFY(killMidWay(QStringLiteral("convert"), {QStringLiteral("VOPAL_CHILD_EXPORT=") + exportPath,
                                                       QStringLiteral("VOPAL_CHILD_TARGET=") + joinPath(root, "R15")}));
        QStringList left = entries(root);
        for (const QString &e : before)
            left.removeOne(e);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left[0].startsWith(".R15.vopal-tmp-") && isTemporaryName(left[0]), qPrintable(left[0]));
        const QStringList staged = entries(joinPath(root, left[0]));
        QCOMPARE(staged.size(), 3);   // two days written, the third one under its temporary name
        QCOMPARE(staged.filter(QRegularExpression(QStringLiteral("\\.vopal-tmp-[0-9a-f]{8}$"))).size(), 1);

        // The next conversion onto that drive takes it away, and only it.
        ConversionRequest request;
        QCOMPARE(readExportFile(exportPath, &request.exportBytes), ExportRead::Ok);
        request.period = QStringLiteral("A");
        request.roster = QStringLiteral("R12");
        request.today = QDate(2004, 2, 3);
        WriteResult made;
        const ConversionReport report = convertIntoNewFolder(request, joinPath(root, "R16"), &made);
        QVERIFY(made.ok);
        QCOMPARE(report.converted, 7);
        QStringList after = before;
        after << "R16";
        after.sort();
        QStringList now = entries(root);
        now.sort();
        QVERIFY2(now == after, qPrintable(now.join(" | ") + " <> " + after.join(" | ")));
        QCOMPARE(fileBytes(joinPath(root, ".R12.backup/1.txt")), QByteArray("user"));
        QCOMPARE(fileBytes(joinPath(root, "R12.vopal-tmp-12345678/1.txt")), QByteArray("user"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString job = qEnvironmentVariable("VOPAL_LEFTOVER_CHILD");
    if (!job.isEmpty())
        return runChild(job);
    TestLeftovers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_leftovers.moc"
