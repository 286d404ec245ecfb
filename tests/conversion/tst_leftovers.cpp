// What a program killed while it writes leaves behind, made by the real
// writer and the real conversion in a child process killed with SIGKILL
// half-way, and the cleaning that takes exactly that away and nothing that
// only looks like it.
#include "conversion/conversioncommands.h"
#include "conversion/dayconversion.h"
#include "conversion/folders.h"
#include "conversion/voltaneexport.h"
#include "platform/atomicfile.h"
#include "platform/leftovers.h"
#include "platform/stagedfolder.h"
#include "platform/tempnames.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/filelock.h"
#include "platform/writerlock.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/testseams.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

using namespace vopal;
using vopal::test::fileBytes;
using vopal::test::ScriptedDialogs;
using vopal::test::TestSeams;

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
    if (job == u"hold") {
        // A new folder being filled and a save under way, both stopped
        // before they take their names.
        StopBeforeRename stop(2);
        setPlatformSeams(&stop);
        const QString folder = qEnvironmentVariable("VOPAL_CHILD_FOLDER");
        StagedFolder staged(joinPath(folder, "R15"));
        if (!staged.ok() || !writeStagedFile(joinPath(staged.path(), "1.txt"), "day\r\n"))
            return 2;
        return writeFileAtomic(joinPath(folder, "12.txt"), "new\r\n").ok ? 0 : 3;
    }
    if (job == u"copy") {
        StopBeforeRename stop(10);
        setPlatformSeams(&stop);
        return copyFolderTree(qEnvironmentVariable("VOPAL_CHILD_SOURCE"), qEnvironmentVariable("VOPAL_CHILD_TARGET"))
                   == TreeCopy::Copied
            ? 0
            : 2;
    }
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

// This program run as the child doing `job`, alive and stopped in the middle
// of its write until it is killed.
class StoppedChild {
public:
    // Returns once the child's write has stopped.
    bool start(const QString &job, const QStringList &env)
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("VOPAL_LEFTOVER_CHILD"), job);
        for (const QString &kv : env)
            e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
        m_process.setProcessEnvironment(e);
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.start();
        if (!m_process.waitForStarted(60000))
            return false;
        QByteArray out;
        while (!out.contains("stopped\n")) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(120000))
                return false;
            out += m_process.readAllStandardOutput();
        }
        return true;
    }
    bool kill()
    {
        m_process.kill();   // SIGKILL: nothing of the program runs any more
        m_process.waitForFinished(60000);
        return m_process.exitStatus() == QProcess::CrashExit;
    }
    ~StoppedChild()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

private:
    QProcess m_process;
};

// Runs this program as the child doing `job`, and kills it once its write has stopped.
bool killMidWay(const QString &job, const QStringList &env)
{
    StoppedChild child;
    return child.start(job, env) && child.kill();
}

// Another program that removes, from the folder a conversion fills, a day
// file written before: at the write numbered `at`, the first one there goes.
class RemoveAWrittenDay : public PlatformSeams {
public:
    explicit RemoveAWrittenDay(int at) : m_at(at) {}
    bool writeFails(const QString &path) override
    {
        if (++m_calls == m_at) {
            QDir staged = QFileInfo(path).dir();
            const QStringList days = staged.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
            if (!days.isEmpty() && staged.remove(days.first()))
                removed = days.first();
        }
        return false;
    }
    QString removed;

private:
    int m_at;
    int m_calls = 0;
};

// Another program, or a hand, that removes what the program is writing at
// the write `when` picks: the hidden folder being filled, or the temporaries
// beside a file.
class RemoveWhileWritten : public PlatformSeams {
public:
    explicit RemoveWhileWritten(std::function<bool(const QString &)> when) : m_when(std::move(when)) {}
    bool writeFails(const QString &path) override
    {
        if (!m_when(path))
            return false;
        for (QFileInfo up(path); !up.isRoot() && up.fileName() != QString(); up.setFile(up.absolutePath()))
            if (up.fileName().startsWith(u'.') && isTemporaryName(up.fileName()) && up.isDir()) {
                removed = QDir(up.filePath()).removeRecursively();
                return false;
            }
        const QDir dir = QFileInfo(path).dir();
        for (const QFileInfo &e : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (isTemporaryName(e.fileName()))
                removed = e.isDir() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath());
        return false;
    }
    bool removed = false;

private:
    std::function<bool(const QString &)> m_when;
};

QStringList tree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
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

// Last written `hours` ago: the entry, and what is in it, deepest first.
void age(const QString &path, int hours)
{
    namespace fs = std::filesystem;
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(hours);
    if (QFileInfo(path).isDir())
        for (const QString &e : entries(path))
            age(joinPath(path, e), hours);
    fs::last_write_time(fs::path(QFile::encodeName(path).toStdString()), then);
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
    QFile::link(joinPath(folder, ".Roulement"), joinPath(folder, ".R9.vopal-tmp-12345678"));
    return entries(folder);
}

} // namespace

class TestLeftovers : public QObject {
    Q_OBJECT
private slots:
    void temporaryNames()
    {
        const QString name = temporaryNameFor(QStringLiteral("12 2bis.txt"));
        // Hidden, as the system hides names.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\.12 2bis\\.txt\\.vopal-tmp-[0-9a-f]{8}$")).match(name).hasMatch(),
                 qPrintable(name));
        QVERIFY(isTemporaryName(name));
        QVERIFY(temporaryNameFor(QStringLiteral(".R15")).startsWith(QStringLiteral(".R15.vopal-tmp-")));
        // Those of earlier versions, not hidden, are still known.
        QVERIFY(isTemporaryName(QStringLiteral("12.txt.vopal-tmp-1a2b3c04")));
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
        QVERIFY2(left[0].startsWith(".ParametresImp.txt.vopal-tmp-") && isTemporaryName(left[0]), qPrintable(left[0]));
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
        // Its lock file, two days written, the third one under its temporary name.
        QCOMPARE(staged.size(), 4);
        QVERIFY(staged.contains(stagedFolderLockName()));
        QCOMPARE(staged.filter(QRegularExpression(QStringLiteral("\\.vopal-tmp-[0-9a-f]{8}$"))).size(), 2);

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

    // Another copy of the program (a second installation sharing the folder)
    // cleans while this one writes: what a live run is writing stays, and
    // goes once that run is over.
    void whatALiveRunWritesIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        touch(joinPath(folder, "12.txt"), "old\r\n");
        const QStringList before = placeLookalikes(folder);
        StoppedChild child;
        QVERIFY(child.start(QStringLiteral("hold"), {QStringLiteral("VOPAL_CHILD_FOLDER=") + folder}));
        const QStringList writing = entries(folder);
        QCOMPARE(writing.size(), before.size() + 2);

        QCOMPARE(removeLeftovers(folder), 0);
        QCOMPARE(entries(folder), writing);
        QStringList staged = writing.filter(QRegularExpression(QStringLiteral("^\\.R15\\.vopal-tmp-")));
        QCOMPARE(staged.size(), 1);
        QCOMPARE(fileBytes(joinPath(folder, staged[0] + "/1.txt")), QByteArray("day\r\n"));

        QVERIFY(child.kill());
        QCOMPARE(removeLeftovers(folder), 2);
        QCOMPARE(entries(folder), before);
        QCOMPARE(fileBytes(joinPath(folder, "12.txt")), QByteArray("old\r\n"));
    }

    // On a file system that refuses every lock (a share without its lock
    // service), a save and a new folder are written as without locks, and
    // leave nothing beside them.
    void whereNoLockIsOfferedWritesGoThrough_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("ENOLCK") << ENOLCK;
        QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP;
        QTest::newRow("EINVAL") << EINVAL;
    }
    void whereNoLockIsOfferedWritesGoThrough()
    {
        QFETCH(int, refusal);
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(joinPath(root, "12.txt"), "old\r\n");
        TestSeams seams;
        int asked = 0;
        seams.lockFailure = [&](const QString &) {
            ++asked;
            return refusal;
        };
        setPlatformSeams(&seams);
        const auto reset = qScopeGuard([] { setPlatformSeams(nullptr); });

        const WriteResult saved = writeFileAtomic(joinPath(root, "12.txt"), "new\r\n");
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QCOMPARE(fileBytes(joinPath(root, "12.txt")), QByteArray("new\r\n"));
        QCOMPARE(entries(root), QStringList{"12.txt"});

        {
            StagedFolder staged(joinPath(root, "R15"));
            QVERIFY2(staged.ok(), qPrintable(staged.error()));
            QVERIFY(writeStagedFile(joinPath(staged.path(), "1.txt"), "day\r\n").ok);
            const WriteResult published = staged.publish({QStringLiteral("1.txt")});
            QVERIFY2(published.ok, qPrintable(published.error));
        }
        QVERIFY(asked > 0);
        QCOMPARE(entries(root), (QStringList{"12.txt", "R15"}));
        QCOMPARE(entries(joinPath(root, "R15")), QStringList{"1.txt"});
    }

    // There the cleaning cannot tell a live writer from a dead one: it
    // removes only what was last written a day ago or more, asks nothing
    // of the file system that would make a leftover look new, and never
    // follows a link.
    void whereNoLockIsOfferedTheCleaningGoesByAge()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QStringList users = placeLookalikes(folder);
        const int dayAndMore = int(std::chrono::hours(kUnlockedLeftoverAge).count()) + 1;
        const QString lock = QLatin1Char('/') + stagedFolderLockName();
        // Old enough to go.
        touch(joinPath(folder, "12.txt.vopal-tmp-0000000a"), "old");
        touch(joinPath(folder, ".R1.vopal-tmp-0000000b") + lock, "");
        touch(joinPath(folder, ".R1.vopal-tmp-0000000b/1.txt"), "day");
        touch(joinPath(folder, ".R2.vopal-tmp-0000000c/1.txt"), "day");   // of an earlier version: no lock file
        for (const char *old : {"12.txt.vopal-tmp-0000000a", ".R1.vopal-tmp-0000000b", ".R2.vopal-tmp-0000000c"})
            age(joinPath(folder, old), dayAndMore);
        // What live writers may be writing.
        touch(joinPath(folder, "13.txt.vopal-tmp-0000000d"), "new");
        touch(joinPath(folder, ".R3.vopal-tmp-0000000e") + lock, "");
        touch(joinPath(folder, ".R4.vopal-tmp-0000000f/1.txt"), "day");
        touch(joinPath(folder, ".R5.vopal-tmp-00000010") + lock, "");
        touch(joinPath(folder, ".R5.vopal-tmp-00000010/SEM/1.txt"), "day");
        age(joinPath(folder, ".R5.vopal-tmp-00000010"), dayAndMore);
        touch(joinPath(folder, ".R5.vopal-tmp-00000010/SEM/1.txt"), "day");   // a copy going on deep inside
        touch(joinPath(folder, "14.txt.vopal-tmp-00000011"), "new");
        age(joinPath(folder, "14.txt.vopal-tmp-00000011"), dayAndMore - 2);
        for (const QString &user : users)
            age(joinPath(folder, user), dayAndMore);
        const QStringList young = tree(folder);

        TestSeams seams;
        seams.lockFailure = [](const QString &) { return ENOLCK; };
        setPlatformSeams(&seams);
        const auto reset = qScopeGuard([] { setPlatformSeams(nullptr); });
        QCOMPARE(removeLeftovers(folder), 3);
        QStringList left = young;
        left.removeIf([](const QString &e) {
            return e.contains(u"-0000000a") || e.contains(u"-0000000b") || e.contains(u"-0000000c");
        });
        QCOMPARE(tree(folder), left);
        QCOMPARE(fileBytes(joinPath(folder, ".Roulement/1.txt")), QByteArray("user"));
    }

    // A writer's new temporary, or a new folder's lock file, that a
    // cleaning of another process locked, or removed and whose name
    // something else took, between its making and its lock: the writer
    // draws another name, the write goes through, and nothing of the lost
    // one is left; what took the name is left as it is.
    void aTemporaryLostBeforeItsLockIsGivenUp_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a save, locked by a cleaning") << false << false;
        QTest::newRow("a save, removed, and its name taken") << false << true;
        QTest::newRow("a new folder, locked by a cleaning") << true << false;
    }
    void aTemporaryLostBeforeItsLockIsGivenUp()
    {
        QFETCH(bool, folder);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(joinPath(root, "12.txt"), "old\r\n");
        QString lost;
        QFile cleaning;
        TestSeams seams;
        seams.lockFailure = [&](const QString &path) {
            if (!lost.isEmpty())
                return 0;
            lost = path;
            if (replaced) {
                QFile::remove(path);
                touch(path, "other");
            } else {
                cleaning.setFileName(path);
                if (!cleaning.open(QIODevice::ReadOnly) || tryLockOpenFile(cleaning) != LockTry::Taken)
                    qFatal("the cleaning could not take the lock");
            }
            return 0;
        };
        setPlatformSeams(&seams);
        const auto reset = qScopeGuard([] { setPlatformSeams(nullptr); });
        QStringList made{"12.txt"};
        if (folder) {
            StagedFolder staged(joinPath(root, "R15"));
            QVERIFY2(staged.ok(), qPrintable(staged.error()));
            QVERIFY(!lost.startsWith(staged.path()));
            QVERIFY(writeStagedFile(joinPath(staged.path(), "1.txt"), "day\r\n").ok);
            const WriteResult r = staged.publish({QStringLiteral("1.txt")});
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(QFileInfo(lost).fileName(), stagedFolderLockName());
            made << "R15";
        } else {
            const WriteResult r = writeFileAtomic(joinPath(root, "12.txt"), "new\r\n");
            QVERIFY2(r.ok, qPrintable(r.error));
            QVERIFY(isTemporaryName(QFileInfo(lost).fileName()));
            QCOMPARE(fileBytes(joinPath(root, "12.txt")), QByteArray("new\r\n"));
        }
        if (replaced) {
            made << QFileInfo(lost).fileName();
            QCOMPARE(fileBytes(lost), QByteArray("other"));
        }
        QStringList left = entries(root);
        left.sort();
        made.sort();
        QCOMPARE(left, made);
    }

    // A conversion whose folder lost a day file it wrote (something else
    // removed it) makes no folder, and says why, rather than publish it as
    // whole.
    void aConversionWithADayGoneMakesNoFolder()
    {
        QTemporaryDir drive;
        const QString root = drive.path();
        ConversionRequest request;
        QCOMPARE(readExportFile(QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"), &request.exportBytes),
                 ExportRead::Ok);
        request.period = QStringLiteral("A");
        request.roster = QStringLiteral("R12");
        request.today = QDate(2004, 2, 3);
        RemoveAWrittenDay other(4);
        setPlatformSeams(&other);
        WriteResult made;
        const ConversionReport report = convertIntoNewFolder(request, joinPath(root, "R15"), &made);
        setPlatformSeams(nullptr);
        QVERIFY(!other.removed.isEmpty());
        QVERIFY(!made.ok);
        QVERIFY2(made.error.contains(QStringLiteral("ont disparu")) && made.error.contains(other.removed),
                 qPrintable(made.error));
        QCOMPARE(entries(root), QStringList());
        QCOMPARE(report.converted, 7);
    }

    // A save, a conversion or a folder back-up whose file or folder under way
    // is removed by something else: nothing is made, and the reason says it
    // was removed while written, with no word of the disk, the drive or the
    // name, which are not at fault.
    void somethingElseRemovesWhatIsWritten_data()
    {
        QTest::addColumn<QString>("job");
        QTest::newRow("a save") << "save";
        QTest::newRow("a conversion, between two days") << "convert";
        QTest::newRow("a conversion, as its folder takes its name") << "publish";
        QTest::newRow("a folder back-up") << "copy";
    }
    void somethingElseRemovesWhatIsWritten()
    {
        QFETCH(QString, job);
        QTemporaryDir dir;
        const QString root = joinPath(dir.path(), "drive");
        QVERIFY(QDir().mkpath(root));
        int calls = 0;
        RemoveWhileWritten other([&](const QString &path) {
            return job == u"publish" ? QFileInfo(path).fileName() == u"R15" : ++calls == 3;
        });
        ScriptedDialogs dlg;
        QString said;
        if (job == u"save") {
            touch(joinPath(root, "12.txt"), "old\r\n");
            calls = 2;
            setPlatformSeams(&other);
            const WriteResult r = writeFileAtomic(joinPath(root, "12.txt"), "new\r\n");
            setPlatformSeams(nullptr);
            QVERIFY(!r.ok && r.removedWhileWritten);
            said = r.error;
            QCOMPARE(said, removedWhileWrittenText(false));
            QCOMPARE(fileBytes(joinPath(root, "12.txt")), QByteArray("old\r\n"));
            QCOMPARE(entries(root), QStringList{"12.txt"});
        } else if (job == u"copy") {
            const QString source = joinPath(dir.path(), "ROUL/R300");
            for (int day = 1; day <= 30; ++day)
                touch(joinPath(source, QStringLiteral("%1.txt").arg(day)), QByteArray::number(day));
            setPlatformSeams(&other);
            const FolderOutcome out = saveFolderCopy(source, root, {});
            setPlatformSeams(nullptr);
            QVERIFY(!out.done);
            QCOMPARE(dlg.shown.size(), 1);
            said = dlg.shown[0].text;
            QCOMPARE(entries(root), QStringList());
        } else {
            const ConversionSource source{QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"), QStringLiteral("R12"),
                                          QStringLiteral("A"), {}};
            setPlatformSeams(&other);
            const ConvertOutcome out = convertToNewFolder(source, root, QStringLiteral("R15"), QDate(2004, 2, 3));
            setPlatformSeams(nullptr);
            QVERIFY(out.status != ConvertOutcome::Status::Converted);
            QCOMPARE(dlg.shown.size(), 1);
            said = dlg.shown[0].text;
            QCOMPARE(entries(root), QStringList());
        }
        QVERIFY(other.removed);
        if (job != u"save")
            QVERIFY2(said.contains(removedWhileWrittenText(true)), qPrintable(said));
        const QString words = QString(said).remove(dir.path());
        for (const char *blame : {"disque", "lecteur", "nom", "Veuillez"})
            QVERIFY2(!words.contains(QLatin1String(blame)), qPrintable(said));
    }

    // The longest names the writers take, in bytes of the disk's encoding: a
    // file's, whose temporary name is longer, and a new folder's, which any
    // name the disk takes can have. One byte more is refused, before or while
    // writing, and leaves nothing.
    void theLongestNamesTheWritersTake_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a file of 235 bytes") << false << QString(235, u'a') << true;
        QTest::newRow("a file of 235 bytes, accented") << false << QString(117, u'é') + u'a' << true;
        QTest::newRow("a file of 236 bytes") << false << QString(236, u'a') << false;
        QTest::newRow("a file of 236 bytes, accented") << false << QString(118, u'é') << false;
        QTest::newRow("a folder of 255 bytes") << true << QString(255, u'a') << true;
        QTest::newRow("a folder of 255 bytes, accented") << true << u'a' + QString(127, u'é') << true;
        QTest::newRow("a folder of 256 bytes") << true << QString(256, u'a') << false;
    }
    void theLongestNamesTheWritersTake()
    {
        QFETCH(bool, folder);
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = joinPath(dir.path(), name);
        if (folder) {
            QCOMPARE(nameBytes(name) <= kMaxNameBytes, taken);
            StagedFolder staged(path);
            bool made = staged.ok() && writeStagedFile(joinPath(staged.path(), "1.txt"), "day\r\n").ok;
            made = made && staged.publish({QStringLiteral("1.txt")}).ok;
            QCOMPARE(made, taken);
            if (taken)
                QCOMPARE(entries(path), QStringList{"1.txt"});
        } else {
            QCOMPARE(fitsWhileWritten(name), taken);
            QCOMPARE(writeFileAtomic(path, "day\r\n").ok, taken);
        }
        QCOMPARE(entries(dir.path()), taken ? QStringList{name} : QStringList());
    }

    // "Sauvegarder un dossier" killed in the middle of a copy: no folder of
    // the copy's name appears, the half copy stays hidden while its run
    // lives, and the next copy takes it away and goes through.
    void aFolderCopyKilledHalfWayLeavesNoCopy()
    {
        QTemporaryDir dir;
        const QString source = joinPath(dir.path(), "ROUL/R300");
        for (int day = 1; day <= 30; ++day)
            touch(joinPath(source, QStringLiteral("%1.txt").arg(day)), QByteArray::number(day));
        touch(joinPath(source, "SEM/1bis.txt"), "sem");
        const QString target = joinPath(dir.path(), "SAUV");
        QVERIFY(QDir().mkpath(target));
        StoppedChild child;
        QVERIFY(child.start(QStringLiteral("copy"), {QStringLiteral("VOPAL_CHILD_SOURCE=") + source,
                                                     QStringLiteral("VOPAL_CHILD_TARGET=") + joinPath(target, "CopieR300")}));
        QCOMPARE(removeLeftovers(target), 0);   // its run is alive
        QVERIFY(child.kill());
        const QStringList left = entries(target);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left[0].startsWith(".CopieR300.vopal-tmp-") && isTemporaryName(left[0]), qPrintable(left[0]));
        QVERIFY(tree(joinPath(target, left[0])).size() < tree(source).size());

        ScriptedDialogs dlg;
        const FolderOutcome out = saveFolderCopy(source, target, {});
        QVERIFY(out.done);
        QCOMPARE(dlg.messageTitles(), QStringList{QString()});
        QCOMPARE(entries(target), QStringList{"CopieR300"});
        QCOMPARE(tree(joinPath(target, "CopieR300")), tree(source));
        QCOMPARE(fileBytes(joinPath(target, "CopieR300/30.txt")), QByteArray("30"));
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
