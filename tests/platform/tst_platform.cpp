// INI profile-string rules, Windows-1252 files, locale-free numbers, atomic writes.
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/reasons.h"
#include "platform/runlock.h"
#include "platform/runlock_p.h"
#include "platform/seams.h"
#include "platform/tempnames.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "support/frenchsystem.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/testseams.h"

#include <QtTest>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

constexpr uid_t kNobody = 65534;

// The process runs as the given user for as long as it lives (effective
// rights only: the superuser takes its own back).
class RunAs {
public:
    explicit RunAs(uid_t user)
    {
        if (::geteuid() != 0 || user == 0)
            return;
        m_groups.resize(::getgroups(0, nullptr));
        m_groups.resize(::getgroups(int(m_groups.size()), m_groups.data()));
        m_active = ::setgroups(0, nullptr) == 0 && ::setegid(gid_t(user)) == 0 && ::seteuid(user) == 0;
        if (!m_active)
            qFatal("cannot give up the superuser's rights");
    }
    ~RunAs()
    {
        if (m_active && (::seteuid(0) != 0 || ::setegid(0) != 0
                         || ::setgroups(m_groups.size(), m_groups.data()) != 0))
            qFatal("cannot take the superuser's rights back");
    }
    RunAs(const RunAs &) = delete;
    RunAs &operator=(const RunAs &) = delete;

private:
    bool m_active = false;
    std::vector<gid_t> m_groups;
};

// What lies under a name, as the system shows it (a link not followed): a
// change of kind, owner, rights, date or bytes shows.
QString entryState(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    QString out = QStringLiteral("%1 %2 %3 %4 %5.%6 %7")
                      .arg(st.st_ino).arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_size)
                      .arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec).arg(st.st_nlink);
    if (S_ISREG(st.st_mode) && st.st_size < 4096)
        out += u' ' + QString::fromLatin1(fileBytes(path).toHex());
    return out;
}

// A run of this program in another process (this test started again): it
// takes the data folder named by VOPAL_LOCK_CHILD, its files made with
// umask 077 as a run started so makes them, or with "-" takes none; it says
// "ready" (or the state it got where it does not hold the folder) and holds
// on until its input ends. With VOPAL_LOCK_GO it starts once that file is
// there; with VOPAL_LOCK_REFUSED the file system refuses its locks. It says
// "waiting" when another start has the turn; at the steps of the clearing of
// the lock's name listed in VOPAL_LOCK_PAUSE ("MovingAside,PuttingBack") it
// says "paused" and the step, and goes on at the next line of its input, as
// a start held on a busy machine or in a debugger.
QString stepName(PlatformSeams::LockNameStep step)
{
    switch (step) {
    case PlatformSeams::LockNameStep::WaitingForTurn:
        return QStringLiteral("WaitingForTurn");
    case PlatformSeams::LockNameStep::Writing:
        return QStringLiteral("Writing");
    case PlatformSeams::LockNameStep::MovingAside:
        return QStringLiteral("MovingAside");
    case PlatformSeams::LockNameStep::Opened:
        return QStringLiteral("Opened");
    case PlatformSeams::LockNameStep::Removing:
        return QStringLiteral("Removing");
    case PlatformSeams::LockNameStep::PuttingBack:
        return QStringLiteral("PuttingBack");
    }
    return QString();
}

// A program that holds a record lock (fcntl's) on the file named by
// VOPAL_RECORD_LOCK, of its process ("posix") or of the open file ("ofd",
// which the machine's list shows without a process) as VOPAL_RECORD_KIND
// says; it says "held" and holds it until its input ends.
int holdRecordLock()
{
    const int fd = ::open(qgetenv("VOPAL_RECORD_LOCK").constData(), O_RDONLY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    const int command = qgetenv("VOPAL_RECORD_KIND") == "ofd" ? F_OFD_SETLK : F_SETLK;
    if (fd < 0 || ::fcntl(fd, command, &lock) != 0)
        return 1;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}

int childRun()
{
    ::umask(077);
    TestSeams seams;
    if (qEnvironmentVariableIsSet("VOPAL_LOCK_REFUSED"))
        seams.lockFailure = [](const QString &) { return ENOLCK; };
    const QStringList pauses = qEnvironmentVariable("VOPAL_LOCK_PAUSE").split(u',', Qt::SkipEmptyParts);
    seams.lockNameStep = [&pauses](const QString &, PlatformSeams::LockNameStep step) {
        if (step == PlatformSeams::LockNameStep::WaitingForTurn) {
            std::fputs("waiting\n", stdout);
            std::fflush(stdout);
            return;
        }
        const QString name = stepName(step);
        if (!pauses.contains(name))
            return;
        std::printf("paused %s\n", qPrintable(name));
        std::fflush(stdout);
        char c = 0;
        while (::read(0, &c, 1) > 0 && c != '\n') {
        }
    };
    // The processes it is shown: a folder of the test's.
    if (qEnvironmentVariableIsSet("VOPAL_LOCK_PROCESSES"))
        seams.processes = qEnvironmentVariable("VOPAL_LOCK_PROCESSES");
    setPlatformSeams(&seams);
    const QString go = qEnvironmentVariable("VOPAL_LOCK_GO");
    while (!go.isEmpty() && !QFileInfo::exists(go))
        ::usleep(500);
    std::optional<DataFolderLock> lock;
    const QString folder = qEnvironmentVariable("VOPAL_LOCK_CHILD");
    if (folder != u"-")
        lock.emplace(folder);
    if (lock && lock->state() == DataFolderLock::State::MayStillRun)
        std::printf("state %d untold %d\n", int(lock->state()), int(lock->whyUntold()));
    else if (lock && lock->state() != DataFolderLock::State::Held)
        std::printf("state %d\n", int(lock->state()));
    else
        std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    lock.reset();
    setPlatformSeams(nullptr);
    return 0;
}

// A process the test starts and ends: this program again (childRun), or
// another program.
class Process {
public:
    // `settings`: of a run of this program ("NAME=value").
    Process(const QString &program, const QStringList &arguments, const QStringList &settings = {})
        : m_ownRun(!settings.isEmpty())
    {
        if (m_ownRun) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            for (const QString &setting : settings)
                e.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
            m_process.setProcessEnvironment(e);
        }
        // A group of its own: whatever it starts (a shell, the program a
        // namespace runs) ends with it.
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_process.start(program, arguments);
    }
    ~Process()
    {
        // A run of this program ends with its input; another program is ended.
        m_process.closeWriteChannel();
        if (!m_ownRun || !m_process.waitForFinished(30000))
            kill();
    }
    // The next line a run of this program says (once it has taken the
    // folder, or not; when it waits or is paused); empty where it says
    // nothing more.
    QByteArray said()
    {
        while (!m_out.contains('\n')) {
            if (!m_process.waitForReadyRead(60000))
                return std::exchange(m_out, QByteArray()).trimmed();
            m_out += m_process.readAllStandardOutput();
        }
        const qsizetype end = m_out.indexOf('\n');
        const QByteArray line = m_out.left(end).trimmed();
        m_out.remove(0, end + 1);
        return line;
    }
    // What a run of this program says of how its start ended, past its
    // waiting for another start's turn.
    QByteArray ended()
    {
        QByteArray line = said();
        while (line == "waiting")
            line = said();
        return line;
    }
    bool ready() { return ended() == "ready"; }
    bool started() { return m_process.waitForStarted(30000); }
    qint64 pid() const { return m_process.processId(); }
    // A paused run goes on.
    void goOn() { m_process.write("\n"); m_process.waitForBytesWritten(30000); }
    // Killed as a crash or a power cut ends it, with what it started.
    void kill()
    {
        endGroup(m_process.processId());
        m_process.kill();
        m_process.waitForFinished(30000);
    }

private:
    static void endGroup(qint64 group)
    {
        if (group > 0)
            ::kill(-pid_t(group), SIGKILL);
    }

    bool m_ownRun;
    QProcess m_process;
    QByteArray m_out;
};

// What a lock file of this machine and boot says of the process `pid`, its
// start given or not (a lock of an earlier version).
QByteArray lockNaming(qint64 pid, std::optional<quint64> startTicks)
{
    QByteArray bytes = QByteArray::number(pid) + '\n'
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n';
    if (startTicks)
        bytes += QByteArray::number(*startTicks) + '\n';
    return bytes;
}

// What this process has read through the system so far, in bytes.
std::optional<qint64> bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

// A data folder of the user, in a folder `top` that every user may enter
// (its owner stays as it is where this process may not change it); empty
// where it cannot be made.
QString userDataFolder(const QTemporaryDir &top, uid_t user)
{
    const QString dir = joinPath(top.path(), "DataBul");
    if (!QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7755)) || !QDir().mkpath(dir)
        || (::chown(QFile::encodeName(dir).constData(), user, user) != 0 && ::geteuid() == 0))
        return QString();
    return dir;
}

// A lock left by a run of this machine before this boot, written `age`
// seconds ago.
void writeStaleLock(const QString &path, qint64 age = 60)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
            + "\nan earlier boot\n");
    QVERIFY(f.flush());
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
}

// The entries of a folder under the lock's temporary names.
QStringList lockTemporaries(const QString &folder)
{
    return QDir(folder).entryList({dataFolderLockName() + QLatin1String(kTemporaryMark) + u'*'},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
    QString m_noFrench;   // why there is no French system here
private slots:
    void initTestCase()
    {
        // Every test below runs on a French system where there is one:
        // whatever the system's language, numbers in files keep their ".".
        m_noFrench = useFrenchSystem();
    }

    void numbersUnderAFrenchSystem()
    {
        if (!m_noFrench.isEmpty())
            QSKIP(qPrintable(m_noFrench));
        // The trap is live: the C library writes a comma here.
        char c[16];
        std::snprintf(c, sizeof c, "%g", 0.5);
        QCOMPARE(QString::fromLatin1(c), QStringLiteral("0,5"));
        QCOMPARE(formatNumber(0.5), QStringLiteral(".5"));
        QCOMPARE(formatNumber(170.5), QStringLiteral("170.5"));
        QCOMPARE(formatNumber(-1.25), QStringLiteral("-1.25"));
        QCOMPARE(formatNumber(1.5e20), QStringLiteral("1.5E+20"));
        QCOMPARE(valNumber(QStringLiteral("12.5")), 12.5);
        QCOMPARE(valNumber(QStringLiteral("12,5")), 12.0);
        QCOMPARE(decimalNumberAtStart(QStringLiteral("35.5 km")), 35.5);
        QCOMPARE(leadingNumber(QStringLiteral("4.3")), 4.3);
        // Through the settings file too.
        Sandbox box;
        const QString ini = box.path(QStringLiteral("t.ini"));
        QVERIFY(EcritureINI(ini, QStringLiteral("S"), QStringLiteral("K"), formatNumber(2.75)).ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")), QByteArray("[S]\r\nK=2.75\r\n"));
        QCOMPARE(LectureINI(ini, QStringLiteral("S"), QStringLiteral("K")).number, 2.75);
    }

    void iniReadRules()
    {
        Sandbox box;
        box.writeLines(QStringLiteral("t.ini"), {
            QStringLiteral("; a comment line"),
            QStringLiteral("Nom=before any section"),
            QStringLiteral("[Options]"),
            QStringLiteral("a line of text"),
            QStringLiteral(";Enaug=9"),
            QStringLiteral("  Enaug  =  1  "),
            QStringLiteral("ENAUG=2"),
            QStringLiteral("Quoted=\"  spaced  \""),
            QStringLiteral("Single='x'"),
            QStringLiteral("Mixed=\"x'"),
            QStringLiteral("Long=") + QString(300, u'a'),
            QStringLiteral("[options]"),
            QStringLiteral("Other=3"),
            QStringLiteral("[Cartouche]"),
            QStringLiteral("Nom=Dupré"),
            QStringLiteral("[Fin]"),
            QStringLiteral(" = no name"),
            QStringLiteral("Nom=last"),
        });
        const QString f = box.path(QStringLiteral("t.ini"));
        QCOMPARE(LectureINI(f, QStringLiteral("options"), QStringLiteral("enaug")).text, QStringLiteral("1"));
        // The first of duplicate sections wins: a key of the second is not found.
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Other")).length, 0);
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Quoted")).text, QStringLiteral("  spaced  "));
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Single")).text, QStringLiteral("x"));
        QCOMPARE(LectureINI(f, QStringLiteral("Options"), QStringLiteral("Mixed")).text, QStringLiteral("\"x'"));
        const IniRead lng = LectureINI(f, QStringLiteral("Options"), QStringLiteral("Long"));
        QCOMPARE(lng.length, 254);
        QCOMPARE(lng.text, QString(254, u'a'));
        QCOMPARE(LectureINI(f, QStringLiteral("Cartouche"), QStringLiteral("Nom")).text, QStringLiteral("Dupré"));
        // A file read once answers every key as reading it again would.
        const IniDocument doc = IniDocument::fromFile(f);
        for (const auto &[section, key] : {std::pair{"options", "enaug"}, {"Options", "Other"}, {"Options", "Quoted"},
                                           {"OPTIONS", "Single"}, {"Options", "Mixed"}, {"Options", "Long"},
                                           {" Cartouche ", "Nom"}, {"Cartouche", "Enaug"}, {"Absent", "Nom"},
                                           {"Fin", "Nom"}, {"Fin", " "}, {"Options", "a line of text"}}) {
            const IniRead once = doc.read(QString::fromLatin1(section), QString::fromLatin1(key));
            const IniRead again = LectureINI(f, QString::fromLatin1(section), QString::fromLatin1(key));
            QCOMPARE(once.text, again.text);
            QCOMPARE(once.length, again.length);
        }
        QCOMPARE(doc.read(QStringLiteral("Fin"), QStringLiteral("Nom")).text, QStringLiteral("last"));
        QCOMPARE(doc.read(QStringLiteral("Fin"), QString()).text, QStringLiteral("no name"));
        const IniRead missing = LectureINI(box.path(QStringLiteral("none.ini")), QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle"));
        QCOMPARE(missing.text, QString());
        QCOMPARE(missing.number, 0.0);
        QCOMPARE(missing.length, 0);
    }

    void iniWriteKeepsFile()
    {
        Sandbox box;
        box.write(QStringLiteral("t.ini"), "; kept\r\n[A]\r\nk1=1\r\n\r\n[B]\r\nx=y\r\n");
        const QString f = box.path(QStringLiteral("t.ini"));
        QVERIFY(EcritureINI(f, QStringLiteral("a"), QStringLiteral("K1"), QStringLiteral("one")).ok);
        QVERIFY(EcritureINI(f, QStringLiteral("A"), QStringLiteral("k2"), QStringLiteral("é")).ok);
        QVERIFY(EcritureINI(f, QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("3")).ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")),
                 QByteArray("; kept\r\n[A]\r\nK1=one\r\nk2=\xE9\r\n\r\n[B]\r\nx=y\r\n[C]\r\nz=3\r\n"));
        // A missing file is created; a missing folder is not.
        QVERIFY(EcritureINI(box.path(QStringLiteral("new.ini")), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")).ok);
        QCOMPARE(box.read(QStringLiteral("new.ini")), QByteArray("[S]\r\nk=v\r\n"));
        const WriteResult r = EcritureINI(box.path(QStringLiteral("nofolder/x.ini")), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY(!r.ok);
        QVERIFY(!QFile::exists(box.path(QStringLiteral("nofolder"))));
        // A value never breaks a line: what the file cannot hold whole is
        // refused and the file stays as it was.
        const QByteArray before = box.read(QStringLiteral("t.ini"));
        const QList<IniWrite> unstorable{
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("a\r\nb")},
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("a\nb")},
            {QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("R\u03A9")},   // Greek omega
            {QStringLiteral("B"), QStringLiteral("x\ry"), QStringLiteral("v")},
            {QStringLiteral("B\u4E00"), QStringLiteral("x"), QStringLiteral("v")},
        };
        for (const IniWrite &w : unstorable) {
            const WriteResult refused = EcritureINI(f, w.section, w.key, w.value);
            QVERIFY(!refused.ok);
            QVERIFY(!refused.error.isEmpty());
            QCOMPARE(box.read(QStringLiteral("t.ini")), before);
        }
        // Several keys: one that cannot be written keeps the others out too.
        QVERIFY(!EcritureINIMany(f, {{QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("z")},
                                     {QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("\u20AC\u03A9")}})
                     .ok);
        QCOMPARE(box.read(QStringLiteral("t.ini")), before);
        // Every character of Windows-1252 is written whole.
        QVERIFY(EcritureINI(f, QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("\u20AC \u0153 \u00C9")).ok);
        QCOMPARE(LectureINI(f, QStringLiteral("B"), QStringLiteral("x")).text, QStringLiteral("\u20AC \u0153 \u00C9"));
    }

    void iniFileOverTheLimitIsSaidOnce()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        QByteArray big("[A]\r\nk=1\r\n");
        big += QByteArray(kMaxIniBytes, ';');
        box.write(QStringLiteral("big.ini"), big);
        const QString f = box.path(QStringLiteral("big.ini"));
        // Read as missing, never rewritten: and said, once for the run.
        QCOMPARE(LectureINI(f, QStringLiteral("A"), QStringLiteral("k")).text, QString());
        QCOMPARE(LectureINI(f, QStringLiteral("A"), QStringLiteral("k")).text, QString());
        QVERIFY(!EcritureINI(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")).ok);
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[0].text, QStringLiteral("Le fichier ") + f
                                        + QStringLiteral(" dépasse la taille maximale de 4 Mo : il n'est pas lu.\r\n"
                                                         "Ce qu'il contient n'est pas pris en compte et il n'est pas "
                                                         "modifié."));
        QCOMPARE(box.read(QStringLiteral("big.ini")), big);
    }

    void numberRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "62.5" << 62.5;
        QTest::newRow("leading blank") << " 1" << 1.0;
        QTest::newRow("inner blank") << "1 2" << 12.0;
        QTest::newRow("trailing letters") << "1x" << 1.0;
        QTest::newRow("leading letter") << "x1" << 0.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex 16 bits") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("sign") << "-3" << -3.0;
        QTest::newRow("no leading zero") << ".5" << 0.5;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("exponent") << "1.5E2" << 150.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("km with unit") << "12 km" << 12.0;
        QTest::newRow("thousands blank") << "1 200" << 1200.0;
    }
    void numberRule()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(valNumber(text), value);
    }

    void numberWriting()
    {
        QCOMPARE(formatNumber(170.5), QStringLiteral("170.5"));
        QCOMPARE(formatNumber(0.5), QStringLiteral(".5"));
        QCOMPARE(formatNumber(-0.5), QStringLiteral("-.5"));
        QCOMPARE(formatNumber(0), QStringLiteral("0"));
        QCOMPARE(formatNumber(1200), QStringLiteral("1200"));
        QCOMPARE(formatNumberSigned(640), QStringLiteral(" 640"));
        QCOMPARE(formatNumberSigned(-1), QStringLiteral("-1"));
        QCOMPARE(roundHalfEven(8.5), 8LL);
        QCOMPARE(roundHalfEven(9.5), 10LL);
        QCOMPARE(leadingNumber(QStringLiteral("  12.5 ")), 12.5);
        QCOMPARE(leadingNumber(QStringLiteral("-3")), -3.0);
        QCOMPARE(leadingNumber(QStringLiteral("1 2")), 1.0);
        QCOMPARE(leadingNumber(QStringLiteral("abc")), 0.0);
    }

    // Upper-casing stays inside Windows-1252: a capital the files cannot
    // hold leaves the character as it was.
    void upperCp1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("accents") << "éœÿš" << "ÉŒŸŠ";
        QTest::newRow("micro sign stays") << "aµb" << "AµB";
        QTest::newRow("sharp s") << "ß" << "SS";
    }
    void upperCp1252()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(::vopal::upperCp1252(text), upper);
        QVERIFY(fitsCp1252(::vopal::upperCp1252(text)));
    }

    void cp1252RoundTrip()
    {
        QByteArray all;
        for (int b = 0x20; b <= 0xFF; ++b)
            all.append(char(b));
        const QString text = fromCp1252(all);
        QCOMPARE(toCp1252(text), all);
        QCOMPARE(fromCp1252("\x80\xE9\x9C"), QStringLiteral("€éœ"));
        QCOMPARE(toCp1252(QStringLiteral("\u4E2D")), QByteArray("?"));
    }

    void lineEnds()
    {
        QCOMPARE(splitLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
        QCOMPARE(splitLines("a\nb\rc"), (QStringList{"a", "b", "c"}));
        QCOMPARE(splitLines("a\r\n\r\n"), (QStringList{"a", ""}));
        QCOMPARE(splitLines(""), QStringList());
    }

    void atomicWriteFailureKeepsOldFile()
    {
        Sandbox box;
        box.write(QStringLiteral("f.txt"), "old\r\n");
        box.seams.writeFailure = [](const QString &) { return true; };
        const WriteResult r = writeTextLines(box.path(QStringLiteral("f.txt")), {QStringLiteral("new")});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(box.read(QStringLiteral("f.txt")), QByteArray("old\r\n"));
        box.seams.writeFailure = nullptr;
        QVERIFY(appendTextLine(box.path(QStringLiteral("f.txt")), QStringLiteral("gare")).ok);
        QCOMPARE(box.read(QStringLiteral("f.txt")), QByteArray("old\r\ngare\r\n"));
        QVERIFY(QDir(box.base()).entryList(QDir::Files).size() == 1); // no temporary file left
    }

    // A settings file left by a run with the superuser's rights (sudo) can
    // no longer be written by the user: the reason names the file, whose it
    // is and how to give it back, and the file stays as it was.
    void aFileOfAnotherUserIsNamedWithWhatToDo()
    {
        if (::geteuid() != 0)
            QSKIP("only the superuser can leave a file of another user");
        QTemporaryDir top;
        const QString dir = userDataFolder(top, kNobody);
        QVERIFY(!dir.isEmpty());
        const QString ini = joinPath(dir, "Config.ini");
        const QByteArray before("[Cartouche]\r\ncondition=1\r\n");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
        }
        RunAs as(kNobody);
        const WriteResult r = EcritureINI(ini, QStringLiteral("Options"), QStringLiteral("Enaug"), QStringLiteral("1"));
        QVERIFY(!r.ok);
        // Qt's words first (in French where its catalogue is loaded).
        // The file's path as a message lays it out.
        const QString path = pathInMessage(ini);
        const QString refused = QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
        QCOMPARE(r.error, refused
                              + QStringLiteral(" : il appartient à l'utilisateur root "
                                               "(un Vopal démarré avec ses droits a pu le laisser). Rendez-le à "
                                               "l'utilisateur nobody (par exemple avec la commande sudo chown nobody \"")
                              + path
                              + QStringLiteral("\"), puis recommencez ; sans ces droits, supprimez-le : il sera créé à "
                                               "nouveau, sans ce qu'il contenait."));
        QCOMPARE(fileBytes(ini), before);
    }

    void seamsLastAsLongAsTheirSandbox()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("f.txt"));
        const PlatformSeams *during = nullptr;
        {
            Sandbox box;
            box.seams.writeFailure = [](const QString &) { return true; };
            during = &platformSeams();
            QVERIFY(!writeFileAtomic(path, "x").ok);
        }
        // The real platform again: no test leaves a seam to the next.
        QVERIFY(&platformSeams() != during);
        QVERIFY(writeFileAtomic(path, "x").ok);
    }

    // The data folder kept to one run, whatever lies under the lock's name:
    // only a live run is kept out; what a run that is over or no run left is
    // taken away (a link removed, never followed) and the folder taken; a
    // lock whose run cannot be checked is left until the driver says so; what
    // cannot be removed is named with the system's reason. A run is live
    // where its process is this program and started before its lock, also
    // where the file system refuses its locks. The rows "as a user" run
    // without the superuser's rights, who would pass everywhere.
    void dataFolderLock_data()
    {
        // entry: "run" a live run's lock (of this process), "child run" one of
        // a run in another process made with umask 077; "file" a lock file;
        // "link to file", "dangling link", "link to folder", "empty folder",
        // "folder" (holding a file), "huge" (a sparse file of 1.5 GB). names:
        // what a file says: "over" a run of this machine before this boot,
        // "other" another machine's run, "self" this very process (not
        // holding it), "none" nothing; or a process of this machine and boot
        // that runs now: "sleep" a process of another program (the
        // superuser's where the tests run as the superuser), "later run" a
        // run of this program that started after the lock's run ("undated":
        // the lock, of an earlier version, does not say when its run started,
        // and was written an hour before), "child" the live run of another
        // process ("child under another name": started through a link of
        // another name), "zombie" a run killed that its parent has not
        // reaped yet; the lock of "sleep" does not say when its process
        // started (an earlier version's); "number" the file holds a process number and nothing else
        // (1, a process that runs for good), "number none here" one that no
        // process of this machine has: it names no machine. owner: who made
        // the entry ("root": the superuser, the run being a user's). folder:
        // "read-only", "sticky" (shared, where only an entry's owner may
        // remove it), or "share" (on a network share).
        // refusal: the error with which the file system refuses its locks (0:
        // none; ENOLCK, a share without its lock service; EBADF, as record
        // locks standing in for flock answer for a file open for reading).
        // processes: "hidden" where the machine shows a user no process of
        // the others (/proc mounted with hidepid); "its owner's run elsewhere"
        // where a run of the lock's owner works on another folder; "a list
        // without this disk" where the machine's list of locks holds none of
        // this disk's.
        // readError: the error with which reading the lock file fails (a
        // failing disk or share).
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("age");     // seconds since it was written; below 0, in the future
        QTest::addColumn<bool>("heldNow");   // another open of it holds a lock of the file system
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<int>("state");      // DataFolderLock::State
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("processes");
        QTest::addColumn<int>("readError");
        const int held = int(DataFolderLock::State::Held), live = int(DataFolderLock::State::HeldByAnotherRun),
                  inUse = int(DataFolderLock::State::InUse),
                  elsewhere = int(DataFolderLock::State::OfAnotherMachine),
                  future = int(DataFolderLock::State::DatedInTheFuture),
                  unreadable = int(DataFolderLock::State::UnreadableOwnerMayRun),
                  mayRun = int(DataFolderLock::State::MayStillRun),
                  notTaken = int(DataFolderLock::State::NotTaken),
                  readOnly = int(DataFolderLock::State::FolderNotWritable);
        const auto row = [](const char *name, const char *entry, const char *names, int mode, qint64 age,
                            bool heldNow, const char *owner, const char *folder, bool asUser, int state,
                            int refusal = 0, const char *processes = "", int readError = 0) {
            QTest::newRow(name) << entry << names << mode << age << heldNow << owner << folder << asUser << state
                                << refusal << processes << readError;
        };
        const qint64 past = 60, ahead = -7200;
        // Beyond what nanoseconds since the epoch hold (2262), within what the
        // usual file systems keep.
        const qint64 year2400 = QDateTime::currentDateTime().secsTo(QDateTime(QDate(2400, 1, 1), QTime(12, 0)));
        const qint64 anHourAgo = 3600;
        row("free", "", "", 0, 0, false, "", "", false, held);
        row("held by a live run", "run", "", 0, 0, false, "", "", false, live);
        row("held by a live run for days", "run", "", 0, 300000, false, "", "", false, live);
        row("held by a live run, in the future", "run", "", 0, ahead, false, "", "", false, live);
        row("left by a run that is over", "file", "over", 0644, past, false, "", "", false, held);
        row("left by a run that is over, in the future", "file", "over", 0644, ahead, false, "", "", false, held);
        row("left by a run that is over, in the year 2400", "file", "over", 0644, -year2400, false, "", "", false,
            held);
        row("naming this process, which does not hold it", "file", "self", 0644, past, false, "", "", false, held);
        row("of another machine", "file", "other", 0644, past, false, "", "", false, elsewhere);
        row("of another machine, just made", "file", "other", 0644, 0, false, "", "", false, elsewhere);
        row("of another machine, in the future", "file", "other", 0644, ahead, false, "", "", false, elsewhere);
        row("of another machine, in the year 2400", "file", "other", 0644, -year2400, false, "", "", false, elsewhere);
        row("of another machine, held now", "file", "other", 0644, past, true, "", "", false, inUse);
        row("naming no run, old", "file", "none", 0644, past, false, "", "", false, held);
        row("naming no run, just made", "file", "none", 0644, 0, false, "", "", false, held);
        row("naming no run, in the future", "file", "none", 0644, ahead, false, "", "", false, future);
        row("naming no run, in the year 2400", "file", "none", 0644, -year2400, false, "", "", false, future);
        row("naming no run, in the future, on a share", "file", "none", 0644, ahead, false, "", "share", false,
            future);
        row("naming no run, held now", "file", "none", 0644, past, true, "", "", false, inUse);
        row("over, not writable", "file", "over", 0444, past, false, "", "", false, held);
        row("over, mode 000", "file", "over", 0, past, false, "", "", false, held);
        row("other machine, mode 000", "file", "other", 0, past, false, "", "", false, elsewhere);
        row("huge", "huge", "", 0644, past, false, "", "", false, held);
        row("huge, in the future", "huge", "", 0644, ahead, false, "", "", false, held);
        row("link to a lock of another machine", "link to file", "other", 0644, past, false, "", "", false, held);
        row("dangling link", "dangling link", "", 0, past, false, "", "", false, held);
        row("link to a folder", "link to folder", "", 0, past, false, "", "", false, held);
        row("empty folder", "empty folder", "", 0755, past, false, "", "", false, held);
        row("empty folder, in the future", "empty folder", "", 0755, ahead, false, "", "", false, held);
        row("folder holding a file", "folder", "", 0755, past, false, "", "", false, notTaken);
        row("as a user, over, not writable", "file", "over", 0444, past, false, "", "", true, held);
        row("as a user, over, mode 000", "file", "over", 0, past, false, "", "", true, held);
        row("as a user, other machine, mode 000", "file", "other", 0, past, false, "", "", true, held);
        row("as a user, mode 000, in the future", "file", "over", 0, ahead, false, "", "", true, held);
        row("as a user, the superuser's, over", "file", "over", 0644, past, false, "root", "", true, held);
        row("as a user, the superuser's, unreadable", "file", "over", 0600, past, false, "root", "", true, held);
        row("as a user, the superuser's, unreadable, on a share", "file", "over", 0600, past, false, "root", "share",
            true, unreadable);
        // Every user reads the machine's list of the locks held on its own
        // disks: the lock of a run of the superuser that this user cannot
        // read is held by that run's process, or by no one.
        row("as a user, the superuser's live run, unreadable", "child run", "", 0600, past, false, "root", "", true,
            live);
        row("as a user, the superuser's, unreadable, another of its runs at work", "file", "over", 0600, past, false,
            "root", "", true, held, 0, "its owner's run elsewhere");
        // A list that does not show the lock this start takes on the folder
        // (a file system whose locks it lists under other numbers) proves
        // nothing: the lock no one seems to hold may be a live run's.
        row("as a user, the superuser's live run, unreadable, the list not showing this disk", "child run", "", 0600,
            past, false, "root", "", true, unreadable, 0, "a list without this disk");
        // A run's lock is readable by every user, whatever the rights the
        // run gives its files: the start asks the file system itself.
        row("as a user, the superuser's live run, the list not showing this disk", "child run", "", 0, past, false,
            "root", "", true, live, 0, "a list without this disk");
        row("as a user, the superuser's, other machine", "file", "other", 0644, past, false, "root", "", true,
            elsewhere);
        row("as a user, the superuser's empty folder", "empty folder", "", 0700, past, false, "root", "", true, held);
        row("as a user, the superuser's dangling link", "dangling link", "", 0, past, false, "root", "", true, held);
        row("as a user, the superuser's in a shared folder", "file", "over", 0644, past, false, "root", "sticky", true,
            notTaken);
        // Where the file system refuses its locks (a share without its lock
        // service), the process a lock names tells alone.
        row("as a user, locks refused, held by a live run", "run", "", 0, 0, false, "", "", true, live, ENOLCK);
        row("as a user, locks refused, naming the live run of another process", "file", "child", 0644, past, false,
            "", "", true, live, ENOLCK);
        row("as a user, locks refused, left by a run that is over", "file", "over", 0644, past, false, "", "", true,
            held, ENOLCK);
        row("as a user, locks refused, its number now another program's", "file", "sleep", 0644, 0, false, "", "",
            true, held, ENOLCK);
        row("as a user, locks refused, its number now a later run", "file", "later run", 0644, 0, false, "", "", true,
            held, ENOLCK);
        row("as a user, locks refused, its number now a later run, undated", "file", "later run, undated", 0644,
            anHourAgo, false, "", "", true, held, ENOLCK);
        // A run is the process of the number and start its lock gives,
        // whatever name it was started under (the one a user is shown of
        // another user's process); one killed and not yet reaped is over.
        row("as a user, locks refused, naming the live run of another process started under another name", "file",
            "child under another name", 0644, past, false, "", "", true, live, ENOLCK);
        row("as a user, locks refused, naming a killed run not yet reaped", "file", "zombie", 0644, past, false, "",
            "", true, held, ENOLCK);
        // A lock naming a run of this machine that a process holds, which
        // this user is not shown: this machine's run.
        row("as a user, naming the live run of another process, held now, processes hidden", "file", "child", 0644,
            past, true, "", "", true, live, 0, "hidden");
        // Nothing shows whether a run that a lock names without its machine,
        // or one whose process runs but whose program and start the machine
        // hides, still runs: where the file system keeps no locks, the driver
        // is asked; where it does, a lock that no one holds is free.
        row("as a user, locks refused, holding only a number, an hour old", "file", "number", 0644, anHourAgo, false,
            "", "", true, mayRun, ENOLCK);
        row("as a user, locks refused with EBADF, holding only a number, an hour old", "file", "number", 0644,
            anHourAgo, false, "", "", true, mayRun, EBADF);
        row("as a user, locks refused, holding only a number no process here has", "file", "number none here",
            0644, past, false, "", "", true, mayRun, ENOLCK);
        row("as a user, holding only a number, an hour old", "file", "number", 0644, anHourAgo, false, "", "", true,
            held);
        row("as a user, holding only a number, held now", "file", "number", 0644, anHourAgo, true, "", "", true,
            inUse);
        row("as a user, locks refused, its number now another user's process, processes hidden", "file", "sleep",
            0644, 0, false, "", "", true, mayRun, ENOLCK, "hidden");
        row("as a user, its number now another user's process, processes hidden", "file", "sleep", 0644, 0, false,
            "", "", true, held, 0, "hidden");
        // EBADF, as record locks standing in for flock answer, says that no
        // such lock is offered there, not that another run holds one.
        row("as a user, locks refused with EBADF, free", "", "", 0, 0, false, "", "", true, held, EBADF);
        row("as a user, locks refused with EBADF, left by a run that is over", "file", "over", 0644, past, false, "",
            "", true, held, EBADF);
        // Where the machine does not tell whether the owner of a lock this
        // user cannot read runs the program, a run of that owner may be at
        // work (one started with sudo).
        row("as a user, over, mode 000, processes hidden", "file", "over", 0, past, false, "", "", true, unreadable, 0,
            "hidden");
        row("as a user, the superuser's, unreadable, processes hidden", "file", "over", 0600, past, false, "root", "",
            true, unreadable, 0, "hidden");
        row("as a user, over, mode 000, a process that does not tell its user", "file", "over", 0, past, false, "",
            "", true, unreadable, 0, "untold");
        // A lock file that cannot be read may be a live run's: it is never
        // removed on that ground, and the driver is told.
        row("left by a run that is over, its reading failing", "file", "over", 0644, past, false, "", "", false,
            notTaken, 0, "", EIO);
        row("of another machine, its reading failing", "file", "other", 0644, past, false, "", "", false, notTaken,
            0, "", EIO);
        // Where nothing can be written, no lock is taken over and none can be
        // made: only a live run of this machine is told apart.
        row("read-only, free", "", "", 0, 0, false, "", "read-only", true, readOnly);
        row("read-only, held by a live run", "run", "", 0, 0, false, "", "read-only", true, live);
        row("read-only, left by a run that is over", "file", "over", 0644, past, false, "", "read-only", true, readOnly);
        row("read-only, of another machine", "file", "other", 0644, past, false, "", "read-only", true, readOnly);
        row("read-only, naming no run", "file", "none", 0644, past, false, "", "read-only", true, readOnly);
        row("read-only, naming no run, in the future", "file", "none", 0644, ahead, false, "", "read-only", true,
            readOnly);
        row("read-only, a link", "dangling link", "", 0, past, false, "", "read-only", true, readOnly);
    }
    void dataFolderLock()
    {
        QFETCH(QString, entry);
        QFETCH(QString, names);
        QFETCH(int, mode);
        QFETCH(qint64, age);
        QFETCH(bool, heldNow);
        QFETCH(QString, owner);
        QFETCH(QString, folder);
        QFETCH(bool, asUser);
        QFETCH(int, state);
        QFETCH(int, refusal);
        QFETCH(QString, processes);
        QFETCH(int, readError);
        // The locks whose run cannot be checked, that the driver is asked about.
        const bool ask = state == int(DataFolderLock::State::OfAnotherMachine)
            || state == int(DataFolderLock::State::DatedInTheFuture)
            || state == int(DataFolderLock::State::UnreadableOwnerMayRun)
            || state == int(DataFolderLock::State::MayStillRun);
        const int inUse = int(DataFolderLock::State::InUse), notTaken = int(DataFolderLock::State::NotTaken);
        const bool root = ::geteuid() == 0;
        if (!root && (owner == u"root" || folder == u"sticky"))
            QSKIP("only the superuser can leave an entry of another user");
        // The rows not "as a user" run as whoever runs the tests: only the
        // superuser reads a file of mode 000; for anyone else the "as a user"
        // rows are these.
        if (!root && !asUser && mode == 0 && entry == u"file")
            QSKIP("only the superuser reads a file of mode 000: the \"as a user\" rows hold it for a user");
        const uid_t user = root && asUser ? kNobody : ::geteuid();
        // The machine's processes and mounts stay out of it: the test says
        // which processes run and where the folder lies.
        TestSeams seams;
        seams.lockFailure = [refusal](const QString &) { return refusal; };
        seams.networkShare = [&folder](const QString &) { return folder == u"share"; };
        seams.readError = [readError](const QString &) { return readError; };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        QTemporaryDir top;
        QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7755)));
        const QString dir = joinPath(top.path(), "DataBul");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(::chown(QFile::encodeName(dir).constData(), folder == u"sticky" ? 0 : user, user) == 0 || !root);
        if (folder == u"sticky")
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 01777) == 0);
        const QString lockFile = joinPath(dir, dataFolderLockName());
        const QString elsewhere = joinPath(top.path(), "elsewhere");   // what links point to
        const QByteArray otherMachine("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        // A process of this machine that the lock names or that holds it,
        // started as whoever runs the tests.
        std::optional<Process> process;
        if (names == u"sleep") {
            process.emplace(QStringLiteral("sleep"), QStringList{QStringLiteral("600")});
            QVERIFY(process->started());
        } else if (entry == u"child run" || names.startsWith(u"child") || names.startsWith(u"later run")) {
            QString program = QCoreApplication::applicationFilePath();
            if (names == u"child under another name") {
                const QString link = joinPath(top.path(), "bulletin");
                QVERIFY(QFile::link(program, link));
                program = link;
            }
            process.emplace(program, QStringList(),
                            QStringList{QStringLiteral("VOPAL_LOCK_CHILD=") + (entry == u"child run" ? dir : "-")});
            QVERIFY(process->ready());
        }
        // A child killed whose end this test does not collect until the row
        // is over.
        pid_t zombie = -1;
        const auto reap = qScopeGuard([&zombie] {
            if (zombie > 0)
                ::waitpid(zombie, nullptr, 0);
        });
        if (names == u"zombie") {
            zombie = ::fork();
            if (zombie == 0)
                ::_exit(0);
            QVERIFY(zombie > 0);
            QTRY_VERIFY_WITH_TIMEOUT(processEnded(zombie) == true, 30000);
        }
        // Its start, as the machine shows it before any is hidden.
        std::optional<quint64> started;
        if (process) {
            const qint64 pid = process->pid();
            seams.runningPrograms = [pid](uint runBy, const QString &program) {
                return processRunsProgramFor(pid, runBy, program);
            };
            started = processStartTicks(pid);
        }
        if (processes == u"hidden" || processes == u"untold") {
            // The machine's own answer, from processes as a user who runs
            // nothing else is shown them there; or, where the first process
            // shows, one that does not tell who runs it. This process is
            // shown itself, in the machine's first namespace.
            seams.processes = joinPath(top.path(), "proc");
            QVERIFY(QDir().mkpath(*seams.processes));
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), joinPath(*seams.processes, "self")));
            if (processes == u"untold") {
                QVERIFY(QDir().mkpath(joinPath(*seams.processes, "1")));
                QFile stat(joinPath(*seams.processes, "1/stat"));
                QVERIFY(stat.open(QIODevice::WriteOnly));
                stat.write("1 (init) S 0 1 1 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 5 0 0\n");
                stat.close();
            }
            seams.runningPrograms = [](uint runBy, const QString &program) { return userRunsProgram(runBy, program); };
        }
        if (processes == u"its owner's run elsewhere")
            seams.runningPrograms = [](uint, const QString &) { return std::optional(true); };
        if (processes == u"a list without this disk") {
            seams.processes = joinPath(top.path(), "proc");
            QVERIFY(QDir().mkpath(*seams.processes));
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), joinPath(*seams.processes, "self")));
            QFile list(joinPath(*seams.processes, "locks"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write("1: FLOCK  ADVISORY  WRITE 1 00:01:2 0 EOF\n");
        }
        std::optional<DataFolderLock> first;
        QFile holder(lockFile);
        if (entry == u"run") {
            RunAs as(user);
            first.emplace(dir);
            QCOMPARE(first->state(), DataFolderLock::State::Held);
        } else if (entry == u"file" || entry == u"link to file") {
            const QString path = entry == u"file" ? lockFile : elsewhere;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (names == u"over") {
                f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                        + "\nan earlier boot\n");
            } else if (names == u"other") {
                f.write(otherMachine);
            } else if (names == u"self") {
                f.write(lockNaming(QCoreApplication::applicationPid(), std::nullopt));
            } else if (names == u"number") {
                f.write("1\n");
            } else if (names == u"number none here") {
                f.write("2147483647\n");   // beyond the numbers of this machine's processes
            } else if (names == u"zombie") {
                f.write(lockNaming(zombie, processStartTicks(zombie)));
            } else if (names == u"sleep") {
                f.write(lockNaming(process->pid(), std::nullopt));
            } else if (process) {
                // The process's own start, or that of an earlier process of
                // its number.
                QVERIFY(started && *started > 100);
                f.write(lockNaming(process->pid(), names == u"later run, undated" ? std::nullopt
                                                   : names == u"later run"        ? std::optional(*started - 100)
                                                                                  : started));
            }
            f.close();
            if (entry == u"link to file")
                QVERIFY(QFile::link(elsewhere, lockFile));
        } else if (entry == u"huge") {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(1536) << 20));
        } else if (entry == u"dangling link") {
            QVERIFY(QFile::link(elsewhere, lockFile));
        } else if (entry == u"link to folder") {
            QVERIFY(QDir().mkpath(joinPath(elsewhere, "kept")));
            QVERIFY(QFile::link(elsewhere, lockFile));
        } else if (entry.endsWith(u"folder")) {
            QVERIFY(QDir().mkpath(lockFile));
            if (entry == u"folder")
                QVERIFY(QFile(joinPath(lockFile, "kept")).open(QIODevice::WriteOnly));
        }
        const QByteArray path = QFile::encodeName(lockFile);
        const QDateTime written = QDateTime::currentDateTime().addSecs(-age);
        if (!entry.isEmpty() && age != 0) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(written.toSecsSinceEpoch()), 0}};
            QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
        }
        // A live run's lock is as the run made it; given a mode, as an
        // earlier version made it.
        if ((!entry.endsWith(u"run") || mode != 0) && !entry.isEmpty() && !entry.contains(u"link")) {
            QVERIFY(::chmod(path.constData(), mode_t(mode)) == 0);
            if (owner != u"root")
                QVERIFY(::lchown(path.constData(), user, user) == 0 || !root);
        }
        if (heldNow) {
            QVERIFY(holder.open(QIODevice::ReadOnly));
            QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        }
        RunAs as(user);
        const QString before = entryState(lockFile);
        const QString targetBefore = entryState(elsewhere) + entryState(joinPath(elsewhere, "kept"));
        if (folder == u"read-only")
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0555) == 0);
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(dir).constData(), 0755); });

        std::optional<DataFolderLock> second;
        second.emplace(dir);
        QCOMPARE(int(second->state()), state);
        QCOMPARE(second->otherMachine(), names == u"other" && (ask || state == inUse)
                                             && entry == u"file" && !(asUser && mode == 0)
                                             ? QStringLiteral("autre-pc") : QString());
        // A lock that this user cannot read is asked about naming whose it is.
        const QString unreadableOwner = owner == u"root" ? QStringLiteral("root") : userName(user);
        QCOMPARE(second->unreadableOwner(),
                 state == int(DataFolderLock::State::UnreadableOwnerMayRun) ? unreadableOwner : QString());
        // What the questions say: where a lock dated ahead lies, whether the
        // lock names a machine.
        QCOMPARE(second->onNetworkShare(), state == int(DataFolderLock::State::DatedInTheFuture) && folder == u"share");
        if (state == int(DataFolderLock::State::MayStillRun))
            QCOMPARE(second->whyUntold(), names.startsWith(u"number") ? DataFolderLock::Untold::NoMachine
                                                                      : DataFolderLock::Untold::ProcessNotShown);
        if (ask) {
            // The lock found is left as it was until the driver says so, and
            // its date is the one shown.
            QCOMPARE(entryState(lockFile), before);
            QVERIFY2(qAbs(second->written().secsTo(written)) <= 1, qPrintable(second->written().toString()));
            QCOMPARE(second->writtenInTheFuture(), age < 0);
            QCOMPARE(second->takeOver(), DataFolderLock::State::Held);
        }
        if (state == notTaken && readError != 0) {
            QCOMPARE(second->failed(), DataFolderLock::Failed::Looking);
            QCOMPARE(second->reason(), systemErrorText(readError));
        } else if (state == notTaken) {
            QCOMPARE(second->failed(), DataFolderLock::Failed::Removing);
            QCOMPARE(second->reason(), systemErrorText(entry == u"folder" ? ENOTEMPTY : EPERM));
        }
        if (second->state() == DataFolderLock::State::Held) {
            // This run's own lock is there now, and its own file of the file
            // system; nothing was followed.
            QLockFile mine(lockFile);
            qint64 pid = 0;
            QVERIFY(mine.getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, QCoreApplication::applicationPid());
            QVERIFY(QFileInfo(lockFile).isFile() && !QFileInfo(lockFile).isSymLink());
            QCOMPARE(QFileInfo(lockFile).ownerId(), user);
            QCOMPARE(entryState(elsewhere) + entryState(joinPath(elsewhere, "kept")), targetBefore);
            second.reset();
            QVERIFY(!QFileInfo(lockFile).exists() && !QFileInfo(lockFile).isSymLink());
        } else if (!entry.endsWith(u"run")) {
            QCOMPARE(entryState(lockFile), before);
        }
    }

    // Ten starts at the same instant on one data folder: one run takes it,
    // the others find it held by a live run, also where the file system
    // refuses its locks.
    void tenStartsAtOnceGiveOneRun_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("locks offered") << false;
        QTest::newRow("locks refused") << true;
    }
    void tenStartsAtOnceGiveOneRun()
    {
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString go = QDir(dir.path()).filePath(QStringLiteral("go"));
        QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir.path(), QStringLiteral("VOPAL_LOCK_GO=") + go};
        if (refused)
            settings << QStringLiteral("VOPAL_LOCK_REFUSED=1");
        std::vector<std::unique_ptr<Process>> starts;
        for (int i = 0; i < 10; ++i) {
            starts.push_back(std::make_unique<Process>(QCoreApplication::applicationFilePath(), QStringList(), settings));
            QVERIFY(starts.back()->started());
        }
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
        QStringList said;
        for (const auto &start : starts)
            said << QString::fromLatin1(start->ended());
        QCOMPARE(said.count(QStringLiteral("ready")), 1);
        QCOMPARE(said.count(QStringLiteral("state %1").arg(int(DataFolderLock::State::HeldByAnotherRun))), 9);
    }

    // Three starts on a folder whose lock is known by its entry alone (a
    // dangling link; the lock of the superuser's run started with umask 077
    // and killed, which the user cannot read): start B is held between its
    // look and its move aside, as a busy machine or a debugger holds it,
    // while A comes, and C once B goes on. They take their turns: A waits, B
    // takes the folder, A and C find B's live run, and nothing is left under
    // a temporary name.
    void threeStartsAtOnceLeaveOneRun_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("a dangling link") << "dangling link";
        QTest::newRow("the superuser's killed run's lock, unreadable") << "unreadable";
    }
    void threeStartsAtOnceLeaveOneRun()
    {
        QFETCH(QString, entry);
        const bool root = ::geteuid() == 0;
        if (entry == u"unreadable" && !root)
            QSKIP("only the superuser can leave a lock that the user cannot read");
        const QString program = QCoreApplication::applicationFilePath();
        QTemporaryDir top;
        QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7755)));
        const QString dir = joinPath(top.path(), "DataBul");
        QVERIFY(QDir().mkpath(dir));
        const uid_t user = root ? kNobody : ::geteuid();
        QVERIFY(::chown(QFile::encodeName(dir).constData(), user, user) == 0 || !root);
        const QString lockFile = joinPath(dir, dataFolderLockName());
        if (entry == u"dangling link") {
            QVERIFY(QFile::link(joinPath(top.path(), "elsewhere"), lockFile));
        } else {
            // Its lock and the folder's gate, both made under umask 077, stay;
            // its lock its owner's alone, as an earlier version made it.
            Process killed(program, QStringList(), {QStringLiteral("VOPAL_LOCK_CHILD=") + dir});
            QVERIFY(killed.ready());
            killed.kill();
            QCOMPARE(QFileInfo(lockFile).ownerId(), 0u);
            QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        }
        // The starts are the user's.
        QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir};
        if (root)
            settings << QStringLiteral("VOPAL_LOCK_USER=%1").arg(kNobody);

        Process b(program, QStringList(), settings + QStringList{QStringLiteral("VOPAL_LOCK_PAUSE=MovingAside,PuttingBack")});
        QCOMPARE(b.said(), QByteArray("paused MovingAside"));
        Process a(program, QStringList(), settings);
        QByteArray aSaid = a.said();   // B has the turn
        b.goOn();
        QByteArray bSaid = b.said();
        std::optional<Process> c;
        QByteArray cSaid;
        if (bSaid == "paused PuttingBack") {
            // B moved aside a lock made since it looked: C comes while B
            // gives it its name back.
            c.emplace(program, QStringList(), settings);
            cSaid = c->ended();
            b.goOn();
            bSaid = b.ended();
        } else {
            c.emplace(program, QStringList(), settings);
            cSaid = c->ended();
        }
        if (aSaid == "waiting")
            aSaid = a.ended();
        const QByteArray live = "state " + QByteArray::number(int(DataFolderLock::State::HeldByAnotherRun));
        QCOMPARE(QByteArrayList({aSaid, bSaid, cSaid}).join(", "), live + ", ready, " + live);
        // B's lock at the name, and nothing else beside the gate.
        QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(b.pid()) + '\n'));
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{dataFolderGateName(), dataFolderLockName()}));
    }

    // A start whose turn does not come (another start of the folder frozen
    // with the gate locked) waits a bounded time and ends saying so, having
    // touched nothing; where a live run holds the folder by then, it finds it
    // at its next look, before the bound.
    void aStartWaitsItsTurnABoundedTime_data()
    {
        QTest::addColumn<bool>("liveRun");
        QTest::newRow("a free folder") << false;
        QTest::newRow("a live run's lock") << true;
    }
    void aStartWaitsItsTurnABoundedTime()
    {
        QFETCH(bool, liveRun);
        const QString program = QCoreApplication::applicationFilePath();
        QTemporaryDir dir;
        const QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir.path()};
        std::optional<Process> run;
        if (liveRun) {
            run.emplace(program, QStringList(), settings);
            QVERIFY(run->ready());
        }
        QFile gate(QDir(dir.path()).filePath(dataFolderGateName()));
        QVERIFY(gate.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(gate.handle(), LOCK_EX | LOCK_NB), 0);
        const auto folderState = [&dir] {
            QStringList out;
            for (const QString &name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot))
                out << name + u' ' + entryState(QDir(dir.path()).filePath(name));
            return out;
        };
        const QStringList before = folderState();

        Process start(program, QStringList(), settings);
        QCOMPARE(start.said(), QByteArray("waiting"));
        QElapsedTimer waited;
        waited.start();
        const DataFolderLock::State ended =
            liveRun ? DataFolderLock::State::HeldByAnotherRun : DataFolderLock::State::AnotherStartTaking;
        QCOMPARE(start.said(), "state " + QByteArray::number(int(ended)));
        // It looks every 2 s, and gives up at 12 s; a busy machine adds a little.
        constexpr qint64 bound = 12000;
        if (liveRun)
            QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        else
            QVERIFY2(waited.elapsed() >= bound - 1000 && waited.elapsed() < bound + 5000,
                     qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(folderState(), before);
    }

    // The lock of a run of this machine that is over, held for an instant by
    // another start that removes it (one that takes no turn at the gate: an
    // earlier version's), is looked at again once let go: no run this
    // machine cannot see holds it.
    void aStaleLockHeldForAnInstantIsLookedAtAgain()
    {
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                    + "\nan earlier boot\n");
        }
        QFile remover(lockFile);
        QVERIFY(remover.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(remover.handle(), LOCK_EX | LOCK_NB), 0);
        TestSeams seams;
        int looks = 0;
        // Let go once the start has found it held: the other start removed it.
        seams.lockFailure = [&](const QString &path) {
            if (path == lockFile && ++looks == 2) {
                QFile::remove(lockFile);
                remover.close();
            }
            return 0;
        };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        DataFolderLock lock(dir.path());
        QCOMPARE(lock.state(), DataFolderLock::State::Held);
        QVERIFY(looks >= 2);
    }

    // Where the file system refuses its locks, a start held up between the
    // making of its lock and its writing (a busy share) is never seen half
    // made: another start that comes meanwhile finds the folder free and
    // takes it, and the first one finds that start's live run. One run, and
    // nothing left under a temporary name.
    void aLockIsNeverSeenHalfMade_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("a free folder") << "";
        QTest::newRow("a killed run's lock") << "stale";
        QTest::newRow("a dangling link") << "dangling link";
    }
    void aLockIsNeverSeenHalfMade()
    {
        QFETCH(QString, entry);
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        if (entry == u"stale")
            writeStaleLock(lockFile);
        else if (!entry.isEmpty())
            QVERIFY(QFile::link(QDir(dir.path()).filePath(QStringLiteral("elsewhere")), lockFile));
        const QString program = QCoreApplication::applicationFilePath();
        const QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir.path(),
                                   QStringLiteral("VOPAL_LOCK_REFUSED=1")};
        Process a(program, QStringList(), settings + QStringList{QStringLiteral("VOPAL_LOCK_PAUSE=Writing")});
        QCOMPARE(a.said(), QByteArray("paused Writing"));
        Process b(program, QStringList(), settings);
        QCOMPARE(b.ended(), QByteArray("ready"));
        a.goOn();
        QCOMPARE(a.ended(), "state " + QByteArray::number(int(DataFolderLock::State::HeldByAnotherRun)));
        QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(b.pid()) + '\n'));
        QCOMPARE(lockTemporaries(dir.path()), QStringList());
    }

    // The lock is made whole before it has the lock's name: nothing lies
    // there while it is written. Where the drive has no links (FAT), it is
    // named by a rename that never replaces; nothing is left under its
    // temporary name either way.
    // A lock that another start (an earlier version's) names meanwhile is
    // never replaced: this start finds it, as a live run's.
    void aLockIsNamedOnlyOnceWhole_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<bool>("meanwhile");   // a live run's lock named while this one is written
        QTest::newRow("links") << 0 << 0 << false;
        QTest::newRow("links, locks refused") << 0 << ENOLCK << false;
        QTest::newRow("no links") << EPERM << 0 << false;
        QTest::newRow("no links, locks refused") << EPERM << ENOLCK << false;
        QTest::newRow("links, a live run's lock named meanwhile") << 0 << 0 << true;
        QTest::newRow("no links, a live run's lock named meanwhile") << EPERM << 0 << true;
    }
    void aLockIsNamedOnlyOnceWhole()
    {
        QFETCH(int, linkError);
        QFETCH(int, refusal);
        QFETCH(bool, meanwhile);
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        TestSeams seams;
        seams.lockFailure = [refusal](const QString &) { return refusal; };
        seams.linkError = [linkError](const QString &) { return linkError; };
        QStringList whileWritten;
        QFile other(lockFile);
        QString named;
        seams.lockNameStep = [&](const QString &, PlatformSeams::LockNameStep step) {
            if (step != PlatformSeams::LockNameStep::Writing)
                return;
            whileWritten << entryState(lockFile);
            if (meanwhile && !other.isOpen()) {
                // Held, as a run holds its lock, by an open file of its own.
                QVERIFY(other.open(QIODevice::WriteOnly));
                other.write(lockNaming(QCoreApplication::applicationPid(),
                                       processStartTicks(QCoreApplication::applicationPid())));
                QVERIFY(other.flush());
                QCOMPARE(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);
                named = entryState(lockFile);
            }
        };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        std::optional<DataFolderLock> lock(std::in_place, dir.path());
        if (meanwhile) {
            QCOMPARE(lock->state(), DataFolderLock::State::HeldByAnotherRun);
            QCOMPARE(entryState(lockFile), named);
            QCOMPARE(lockTemporaries(dir.path()), QStringList());
            lock.reset();
            QCOMPARE(entryState(lockFile), named);
            return;
        }
        QCOMPARE(lock->state(), DataFolderLock::State::Held);
        QCOMPARE(whileWritten, QStringList{QStringLiteral("none")});
        QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        QCOMPARE(lockTemporaries(dir.path()), QStringList());
        lock.reset();
        QVERIFY(!QFileInfo::exists(lockFile));
    }

    // A lock of this machine whose run is over, held by another program (a
    // back-up tool's flock), is said to be held by that program, at once:
    // no run of this one holds it, and nothing is taken. The superuser's
    // lock that the user cannot read is told the same way; so is a lock
    // that the program takes once the driver has said "Oui" to take it
    // over, and the folder's gate, at the first look of a start waiting its
    // turn. Where the machine's list of locks does not tell (a drive whose
    // locks it does not list, a start in a sandbox), the lock is said to be
    // held by another start or another program after a moment, and so is
    // the gate past a start's wait.
    void aLockHeldByAnotherProgramIsSaidSo_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("held");  // what the program holds: "lock", "gate", "lock after Oui"
        QTest::addColumn<QString>("how");   // shared or exclusive
        QTest::addColumn<bool>("told");     // the machine's list of locks shows this disk's
        QTest::newRow("a killed run's lock, read") << false << "lock" << "-s" << true;
        QTest::newRow("a killed run's lock, held alone") << false << "lock" << "-x" << true;
        QTest::newRow("the superuser's killed run's lock, unreadable") << true << "lock" << "-s" << true;
        QTest::newRow("another machine's lock, held alone once Oui is said") << false << "lock after Oui" << "-x" << true;
        QTest::newRow("the folder's gate") << false << "gate" << "-s" << true;
        QTest::newRow("a killed run's lock, read, no list of locks") << false << "lock" << "-s" << false;
        QTest::newRow("a killed run's lock, held alone, no list of locks") << false << "lock" << "-x" << false;
        QTest::newRow("the folder's gate, no list of locks") << false << "gate" << "-s" << false;
    }
    void aLockHeldByAnotherProgramIsSaidSo()
    {
        QFETCH(bool, unreadable);
        QFETCH(QString, held);
        QFETCH(QString, how);
        QFETCH(bool, told);
        const bool root = ::geteuid() == 0;
        if (unreadable && !root)
            QSKIP("only the superuser can leave a lock that the user cannot read");
        QTemporaryDir top;
        const uid_t user = root && unreadable ? kNobody : ::geteuid();
        const QString dir = userDataFolder(top, user);
        QVERIFY(!dir.isEmpty());
        const QString lockFile = joinPath(dir, dataFolderLockName());
        if (held == u"lock after Oui") {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        } else if (held == u"lock") {
            writeStaleLock(lockFile);
        }
        if (unreadable)
            QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        std::optional<DataFolderLock> asked;
        if (held == u"lock after Oui") {
            asked.emplace(dir);
            QCOMPARE(asked->state(), DataFolderLock::State::OfAnotherMachine);
        }
        const QString heldFile = held == u"gate" ? joinPath(dir, dataFolderGateName()) : lockFile;
        Process tool(QStringLiteral("flock"), {how, heldFile, QStringLiteral("-c"),
                                               QStringLiteral("echo held; exec sleep 600")});
        QVERIFY(tool.started());
        QCOMPARE(tool.said(), QByteArray("held"));
        TestSeams seams;
        if (!told) {
            // This process is shown, not the list of locks.
            seams.processes = joinPath(top.path(), "proc");
            QVERIFY(QDir().mkpath(*seams.processes));
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), joinPath(*seams.processes, "self")));
        }
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        RunAs as(user);
        const QString before = entryState(lockFile);
        QElapsedTimer took;
        took.start();
        const DataFolderLock::State expected =
            told ? DataFolderLock::State::HeldByAnotherProgram : DataFolderLock::State::HeldByUnknown;
        std::optional<DataFolderLock> lock;
        if (asked) {
            QCOMPARE(asked->takeOver(), expected);
        } else {
            lock.emplace(dir);
            QCOMPARE(lock->state(), expected);
        }
        const qint64 elapsed = took.elapsed();
        const DataFolderLock &said = asked ? *asked : *lock;
        QCOMPARE(said.holdingProgram(), told ? QStringLiteral("flock") : QString());
        QCOMPARE(said.gateHeld(), held == u"gate");
        // The gate held by another program is named at the first look of a
        // waiting start; where nothing tells, it is said once the start has
        // waited as long as it waits for another start's turn.
        const qint64 waited = held != u"gate" ? 0 : told ? kTurnSliceMs : DataFolderLock::kTurnWaitSeconds * 1000;
        QVERIFY2(elapsed >= waited && elapsed < waited + 5000, qPrintable(QString::number(elapsed)));
        QCOMPARE(entryState(lockFile), before);
    }

    // A lock this user cannot read, held by a process whose program the
    // machine does not tell (other users' processes hidden), or by a record
    // lock (fcntl's, of a process or of an open file, which the list shows
    // without a process), is not taken: a run of this program may hold it.
    void aLockHeldByAProgramNotToldIsKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("state");
        const int inUse = int(DataFolderLock::State::InUse),
                  other = int(DataFolderLock::State::HeldByAnotherProgram);
        QTest::newRow("its holder hidden") << "hidden" << inUse;
        QTest::newRow("a record lock of an open file") << "ofd" << inUse;
        QTest::newRow("a record lock of a process") << "posix" << other;
    }
    void aLockHeldByAProgramNotToldIsKept()
    {
        QFETCH(QString, how);
        QFETCH(int, state);
        if (::geteuid() != 0)
            QSKIP("only the superuser can leave a lock that the user cannot read");
        QTemporaryDir top;
        const QString dir = userDataFolder(top, kNobody);
        QVERIFY(!dir.isEmpty());
        const QString lockFile = joinPath(dir, dataFolderLockName());
        writeStaleLock(lockFile);
        QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        TestSeams seams;
        if (how == u"hidden") {
            // This process and the machine's list of locks are shown, no
            // other process.
            seams.processes = joinPath(top.path(), "proc");
            QVERIFY(QDir().mkpath(*seams.processes));
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), joinPath(*seams.processes, "self")));
            QVERIFY(QFile::link(QStringLiteral("/proc/locks"), joinPath(*seams.processes, "locks")));
        }
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        std::optional<Process> tool;
        if (how == u"hidden") {
            tool.emplace(QStringLiteral("flock"), QStringList{QStringLiteral("-s"), lockFile, QStringLiteral("-c"),
                                                              QStringLiteral("echo held; exec sleep 600")});
        } else {
            // This test again, under another program's name.
            const QString link = joinPath(top.path(), "verrou");
            QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
            tool.emplace(link, QStringList(),
                         QStringList{QStringLiteral("VOPAL_RECORD_LOCK=") + lockFile,
                                     QStringLiteral("VOPAL_RECORD_KIND=") + how});
        }
        QVERIFY(tool->started());
        QCOMPARE(tool->said(), QByteArray("held"));
        RunAs as(kNobody);
        const QString before = entryState(lockFile);
        DataFolderLock lock(dir);
        QCOMPARE(int(lock.state()), state);
        if (lock.state() == DataFolderLock::State::HeldByAnotherProgram)
            QCOMPARE(lock.holdingProgram(), QStringLiteral("verrou"));
        QCOMPARE(entryState(lockFile), before);
    }

    // What a start killed in its take-over left under the lock's temporary
    // names (the entry it had moved aside, its own lock not yet named) goes
    // once a start holds the folder, where no run holds it; what a live run
    // holds there stays.
    void whatATakeOverLeftGoes_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("refused");   // the file system refuses its locks
        QTest::addColumn<bool>("goes");
        QTest::newRow("a dangling link moved aside") << "link" << false << true;
        QTest::newRow("a killed run's lock moved aside, locks refused") << "stale" << true << true;
        QTest::newRow("a start's lock not yet named") << "unnamed" << false << true;
        QTest::newRow("a start's lock not yet named, locks refused") << "unnamed" << true << true;
        QTest::newRow("a file held by a live run") << "held" << false << false;
        QTest::newRow("a live run's lock, locks refused") << "live" << true << false;
        // The superuser's start, killed, left its lock that the user's start
        // cannot read: it goes where the machine's list of locks shows no one
        // holding it, and stays where nothing tells.
        QTest::newRow("the superuser's start's lock not yet named, unreadable") << "unreadable" << false << true;
        QTest::newRow("the superuser's start's lock not yet named, unreadable, no list of locks")
            << "unreadable, no list" << false << false;
        QTest::newRow("the superuser's start's lock not yet named, unreadable, held by another process")
            << "unreadable, held" << false << false;
    }
    void whatATakeOverLeftGoes()
    {
        QFETCH(QString, left);
        QFETCH(bool, refused);
        QFETCH(bool, goes);
        const bool unreadable = left.startsWith(u"unreadable");
        if (unreadable && ::geteuid() != 0)
            QSKIP("only the superuser can leave a file that the user cannot read");
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        const QString program = QCoreApplication::applicationFilePath();
        QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir.path()};
        if (refused)
            settings << QStringLiteral("VOPAL_LOCK_REFUSED=1");
        // The starts after the killed one are the user's: the folder too.
        QStringList userSettings;
        if (unreadable) {
            QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody) == 0);
            userSettings << QStringLiteral("VOPAL_LOCK_USER=%1").arg(kNobody);
        }
        if (left == u"unreadable, no list") {
            const QString processes = QDir(dir.path()).filePath(QStringLiteral("proc"));
            QVERIFY(QDir().mkpath(processes));
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), joinPath(processes, "self")));
            userSettings << QStringLiteral("VOPAL_LOCK_PROCESSES=") + processes;
        }
        const QString aside = QDir(dir.path()).filePath(temporaryNameFor(dataFolderLockName()));
        QFile holder(aside);
        if (left == u"link" || left == u"stale" || left == u"unnamed" || unreadable) {
            // A start killed where it leaves that behind.
            if (left == u"link")
                QVERIFY(QFile::link(QDir(dir.path()).filePath(QStringLiteral("elsewhere")), lockFile));
            else if (left == u"stale")
                writeStaleLock(lockFile);
            Process killed(program, QStringList(),
                           settings + QStringList{left == u"unnamed" || unreadable
                                                      ? QStringLiteral("VOPAL_LOCK_PAUSE=Writing")
                                                      : QStringLiteral("VOPAL_LOCK_PAUSE=Removing")});
            QVERIFY(killed.said().startsWith("paused"));
            killed.kill();
            QCOMPARE(lockTemporaries(dir.path()).size(), 1);
            const QString name = QDir(dir.path()).filePath(lockTemporaries(dir.path()).first());
            // A start's lock is readable by every user, whatever its umask;
            // an earlier version's superuser's start left it to its owner.
            if (left == u"unnamed")
                QVERIFY(QFileInfo(name).permissions() & QFileDevice::ReadOther);
            if (unreadable)
                QVERIFY(::chmod(QFile::encodeName(name).constData(), 0600) == 0);
            // Past the moment a lock is being written.
            const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(QDateTime::currentSecsSinceEpoch() - 60), 0}};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(name).constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
        } else {
            QVERIFY(holder.open(QIODevice::WriteOnly));
            holder.write(lockNaming(QCoreApplication::applicationPid(), processStartTicks(QCoreApplication::applicationPid())));
            QVERIFY(holder.flush());
            if (left == u"held")
                QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        }
        const QStringList before = lockTemporaries(dir.path());
        QCOMPARE(before.size(), 1);
        // Another process of the superuser's reads it meanwhile.
        std::optional<Process> reader;
        if (left == u"unreadable, held") {
            reader.emplace(QStringLiteral("flock"),
                           QStringList{QStringLiteral("-s"),
                                       QDir(dir.path()).filePath(before.first()), QStringLiteral("-c"),
                                       QStringLiteral("echo held; exec sleep 600")});
            QVERIFY(reader->started());
            QCOMPARE(reader->said(), QByteArray("held"));
        }
        Process start(program, QStringList(), settings + userSettings);
        QVERIFY(start.ready());
        QCOMPARE(lockTemporaries(dir.path()), goes ? QStringList() : before);
        QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(start.pid()) + '\n'));
    }

    // A run and a start that do not number processes alike (one of them in
    // a process namespace of its own: a sandbox, a container sharing the
    // folder) never judge each other by a process of that number. A lock
    // held is a running Vopal's, at once; where the file system refuses its
    // locks the driver is asked, told why; a run killed is over where the
    // file system keeps locks, its lock taken without a word.
    void aRunOfAnotherNumberingIsNeverJudgedByIt_data()
    {
        QTest::addColumn<QString>("sandboxed");   // "start"; "run"; "run, no table": the run's namespace
                                                  // shows it the machine's process table
        QTest::addColumn<bool>("killed");
        QTest::addColumn<bool>("refused");         // the file system refuses its locks to the start
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("untold");
        const int live = int(DataFolderLock::State::HeldByAnotherRun), ask = int(DataFolderLock::State::MayStillRun),
                  held = int(DataFolderLock::State::Held), start = int(DataFolderLock::Untold::StartSandboxed),
                  run = int(DataFolderLock::Untold::RunSandboxed);
        QTest::newRow("a live run, the start in a namespace") << "start" << false << false << live << 0;
        QTest::newRow("a live run, the start in a namespace, locks refused") << "start" << false << true << ask << start;
        QTest::newRow("a live run in a namespace") << "run" << false << false << live << 0;
        QTest::newRow("a live run in a namespace, locks refused") << "run" << false << true << ask << run;
        QTest::newRow("a killed run in a namespace shown the machine's table")
            << "run, no table" << true << false << held << 0;
        QTest::newRow("a killed run in a namespace shown the machine's table, locks refused")
            << "run, no table" << true << true << ask << run;
    }
    void aRunOfAnotherNumberingIsNeverJudgedByIt()
    {
        QFETCH(QString, sandboxed);
        QFETCH(bool, killed);
        QFETCH(bool, refused);
        QFETCH(int, state);
        QFETCH(int, untold);
        if (::geteuid() != 0)
            QSKIP("only the superuser starts a process namespace here");
        if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                                          QStringLiteral("--mount-proc"), QStringLiteral("true")})
            != 0)
            QSKIP("this machine starts no process namespace here (unshare missing or refused)");
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        const QString program = QCoreApplication::applicationFilePath();
        QStringList inNamespace{QStringLiteral("--pid"), QStringLiteral("--fork")};
        if (sandboxed != u"run, no table")
            inNamespace << QStringLiteral("--mount-proc");
        inNamespace << QStringLiteral("--kill-child") << program;
        const QStringList settings{QStringLiteral("VOPAL_LOCK_CHILD=") + dir.path()};
        const bool startInside = sandboxed == u"start";
        Process run(startInside ? program : QStringLiteral("unshare"), startInside ? QStringList() : inNamespace,
                    settings);
        QVERIFY(run.ready());
        // Made with umask 077, it is readable by every user; a run in a
        // namespace says so in it.
        QVERIFY(QFileInfo(lockFile).permissions() & QFileDevice::ReadOther);
        QCOMPARE(fileBytes(lockFile).split('\n').value(6), startInside ? QByteArray() : QByteArray(kOwnNumberingLine));
        if (killed) {
            run.kill();
            // Its lock of the file system goes with its last process.
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTRY_VERIFY_WITH_TIMEOUT(::flock(f.handle(), LOCK_SH | LOCK_NB) == 0, 30000);
        }
        const QString before = entryState(lockFile);
        QByteArray said;
        if (startInside) {
            Process start(QStringLiteral("unshare"), inNamespace,
                          refused ? settings + QStringList{QStringLiteral("VOPAL_LOCK_REFUSED=1")} : settings);
            said = start.ended();
        } else {
            TestSeams seams;
            if (refused)
                seams.lockFailure = [](const QString &) { return ENOLCK; };
            setPlatformSeams(&seams);
            const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
            QElapsedTimer took;
            took.start();
            DataFolderLock lock(dir.path());
            // Said at once, not after looking again and again.
            QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
            said = lock.state() == DataFolderLock::State::Held ? QByteArray("ready") : "state " + QByteArray::number(int(lock.state()));
            if (lock.state() == DataFolderLock::State::MayStillRun)
                said += " untold " + QByteArray::number(int(lock.whyUntold()));
        }
        QByteArray expected = state == int(DataFolderLock::State::Held) ? QByteArray("ready") : "state " + QByteArray::number(state);
        if (state == int(DataFolderLock::State::MayStillRun))
            expected += " untold " + QByteArray::number(untold);
        QCOMPARE(said, expected);
        if (state != int(DataFolderLock::State::Held))
            QCOMPARE(entryState(lockFile), before);
    }

    // "Oui" to a lock whose run this machine cannot check takes it over in
    // this start's turn at the gate: while another start of the folder has
    // the turn, it waits, the lock left as it was.
    void ouiWaitsItsTurn()
    {
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        }
        DataFolderLock lock(dir.path());
        QCOMPARE(lock.state(), DataFolderLock::State::OfAnotherMachine);
        const QString found = entryState(lockFile);
        auto gate = std::make_unique<QFile>(QDir(dir.path()).filePath(dataFolderGateName()));
        QVERIFY(gate->open(QIODevice::ReadWrite));
        QCOMPARE(::flock(gate->handle(), LOCK_EX | LOCK_NB), 0);
        TestSeams seams;
        QString whileWaiting;
        // The other start ends its turn once this one waits.
        seams.lockNameStep = [&](const QString &, PlatformSeams::LockNameStep step) {
            if (step == PlatformSeams::LockNameStep::WaitingForTurn) {
                whileWaiting = entryState(lockFile);
                gate.reset();
            }
        };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        QCOMPARE(lock.takeOver(), DataFolderLock::State::Held);
        QCOMPARE(whileWaiting, found);
    }

    // No more than the first few KB of a lock file is ever read, whatever
    // size it has or takes while it is looked at: what the process reads is
    // counted.
    void lockFileReadNoFurtherThanALockHolds_data()
    {
        QTest::addColumn<bool>("grows");   // it grows to 1.5 GB once looked at
        QTest::newRow("a huge file") << false;
        QTest::newRow("a file that grows while it is read") << true;
    }
    void lockFileReadNoFurtherThanALockHolds()
    {
        QFETCH(bool, grows);
        const std::optional<qint64> before = bytesRead();
        if (!before)
            QSKIP("this system does not count what a process reads");
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        constexpr qint64 kHuge = qint64(1536) << 20;
        {
            // Naming no run, and old enough not to be being written.
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(grows ? f.write("x") == 1 && f.flush() : f.resize(kHuge));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        TestSeams seams;
        // Asked for its lock once its size was taken, just before it is read.
        bool grown = false;
        seams.lockFailure = [&](const QString &path) {
            if (grows && !grown && path == lockFile)
                grown = QFile::resize(lockFile, kHuge);
            return 0;
        };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        const std::optional<qint64> start = bytesRead();
        DataFolderLock lock(dir.path());
        const qint64 read = *bytesRead() - *start;
        QCOMPARE(lock.state(), DataFolderLock::State::Held);
        QCOMPARE(grown, grows);
        // A lock file, and what the lock reads of the system besides.
        QVERIFY2(read < (qint64(1) << 20), qPrintable(QString::number(read)));
    }

    // A run holds only the lock file it made, and removes only that: another
    // start that took it away before it was locked and made its own keeps
    // its own (one that takes no turn at the gate: an earlier version's); a
    // file put in its place while it ran stays when it ends; one put in its
    // place as it failed to write it stays too.
    void dataFolderLockHoldsOnlyItsOwnFile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("taken away before it was locked") << "before the lock";
        QTest::newRow("replaced while the run went on") << "while it runs";
        QTest::newRow("replaced as the disk filled") << "disk full";
    }
    void dataFolderLockHoldsOnlyItsOwnFile()
    {
        QFETCH(QString, meanwhile);
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        TestSeams seams;
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        std::optional<DataFolderLock> other;
        QByteArray replacement;
        bool done = false;
        bool otherStarting = false;
        const QString gate = QDir(dir.path()).filePath(dataFolderGateName());
        // A cleaning that took the lock away, made under its temporary name,
        // before it was locked, and another start that came then, which knows
        // no gate.
        seams.lockFailure = [&](const QString &path) {
            if (otherStarting && path == gate)
                return ENOLCK;
            if (meanwhile == u"before the lock" && !done && path.startsWith(lockFile + QLatin1String(kTemporaryMark))
                && QFileInfo::exists(path)) {
                done = true;
                QFile::remove(path);
                otherStarting = true;
                other.emplace(dir.path());
                otherStarting = false;
            }
            return 0;
        };
        // Something put in its place as its write failed.
        seams.writeFailure = [&](const QString &path) {
            if (meanwhile != u"disk full" || path != lockFile)
                return false;
            QFile::remove(lockFile);
            replacement = "put in its place\n";
            QFile f(lockFile);
            return f.open(QIODevice::WriteOnly) && f.write(replacement) > 0;
        };
        std::optional<DataFolderLock> lock;
        lock.emplace(dir.path());
        if (meanwhile == u"before the lock") {
            QVERIFY(other && other->state() == DataFolderLock::State::Held);
            QCOMPARE(lock->state(), DataFolderLock::State::HeldByAnotherRun);
            lock.reset();
            QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
            other.reset();
            QVERIFY(!QFileInfo::exists(lockFile));
            return;
        }
        if (meanwhile == u"while it runs") {
            QCOMPARE(lock->state(), DataFolderLock::State::Held);
            const QString put = QDir(dir.path()).filePath(QStringLiteral("put"));
            replacement = "put in its place\n";
            QFile f(put);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(replacement) > 0);
            f.close();
            QVERIFY(::rename(QFile::encodeName(put).constData(), QFile::encodeName(lockFile).constData()) == 0);
        } else {
            QCOMPARE(lock->state(), DataFolderLock::State::NotTaken);
            QCOMPARE(lock->reason(), diskFullText());
        }
        lock.reset();
        QCOMPARE(fileBytes(lockFile), replacement);
    }

    // What lies under the lock's name goes only while it is what was looked
    // at: another start that takes the name as it is being cleared keeps
    // its lock, whatever was there (a link, a special file, a file this user
    // cannot read, one whose lock the file system refuses, an empty folder),
    // whether it came before what was looked at was moved aside, between
    // the opening of a lock file and its lock, or as it was about to go; a
    // file held while it goes is left to the run that holds it. The start
    // that comes meanwhile takes no turn at the gate (an earlier version's,
    // or one where the file system refuses the gate's lock): starts that
    // take turns never meet there.
    void onlyWhatWasLookedAtIsRemoved_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("step");     // PlatformSeams::LockNameStep at which the other start comes
        QTest::addColumn<int>("state");    // of the run that clears the name
        QTest::addColumn<int>("other");    // of the start that came meanwhile
        const int held = int(DataFolderLock::State::Held), live = int(DataFolderLock::State::HeldByAnotherRun),
                  taking = int(DataFolderLock::State::AnotherStartTaking);
        const int movingAside = int(PlatformSeams::LockNameStep::MovingAside),
                  opened = int(PlatformSeams::LockNameStep::Opened),
                  removing = int(PlatformSeams::LockNameStep::Removing);
        QTest::newRow("a link") << "link" << removing << live << held;
        QTest::newRow("a special file") << "fifo" << removing << live << held;
        QTest::newRow("a file this user cannot read") << "unreadable" << removing << live << held;
        QTest::newRow("a lock left by a run that is over, locks refused") << "refused" << removing << live << held;
        QTest::newRow("an empty folder") << "folder" << removing << live << held;
        // The start that removes it holds it: a start of this program, shown.
        QTest::newRow("a lock left by a run that is over") << "over" << removing << held << taking;
        QTest::newRow("a link, before it is moved aside") << "link" << movingAside << live << held;
        QTest::newRow("a special file, before it is moved aside") << "fifo" << movingAside << live << held;
        QTest::newRow("a file this user cannot read, before it is moved aside") << "unreadable" << movingAside << live
                                                                                << held;
        QTest::newRow("a lock left by a run that is over, locks refused, before it is moved aside")
            << "refused" << movingAside << live << held;
        QTest::newRow("a lock left by a run that is over, before it is locked") << "over" << opened << live << held;
    }
    void onlyWhatWasLookedAtIsRemoved()
    {
        QFETCH(QString, entry);
        QFETCH(int, step);
        QFETCH(int, state);
        QFETCH(int, other);
        const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();
        QTemporaryDir top;
        QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7755)));
        const QString dir = joinPath(top.path(), "DataBul");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(::chown(QFile::encodeName(dir).constData(), user, user) == 0 || ::geteuid() != 0);
        const QString lockFile = joinPath(dir, dataFolderLockName());
        const QByteArray path = QFile::encodeName(lockFile);
        if (entry == u"link") {
            QVERIFY(QFile::link(joinPath(top.path(), "elsewhere"), lockFile));
        } else if (entry == u"fifo") {
            QVERIFY(::mkfifo(path.constData(), 0644) == 0);
        } else if (entry == u"folder") {
            QVERIFY(QDir().mkpath(lockFile));
        } else {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                    + "\nan earlier boot\n");
            f.close();
            QVERIFY(::chmod(path.constData(), entry == u"unreadable" ? 0 : 0644) == 0);
        }
        QVERIFY(::lchown(path.constData(), user, user) == 0 || ::geteuid() != 0);
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 60, 0}};
        QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) == 0);
        TestSeams seams;
        std::optional<DataFolderLock> meanwhile;
        bool busy = false;
        bool meanwhileStarting = false;
        const QString gate = joinPath(dir, dataFolderGateName());
        seams.lockFailure = [&](const QString &path) {
            return entry == u"refused" || (meanwhileStarting && path == gate) ? ENOLCK : 0;
        };
        seams.lockNameStep = [&](const QString &, PlatformSeams::LockNameStep at) {
            if (int(at) == step && !std::exchange(busy, true)) {
                meanwhileStarting = true;
                meanwhile.emplace(dir);
                meanwhileStarting = false;
            }
        };
        setPlatformSeams(&seams);
        const auto realPlatform = qScopeGuard([] { setPlatformSeams(nullptr); });
        RunAs as(user);

        std::optional<DataFolderLock> lock;
        lock.emplace(dir);
        QVERIFY(meanwhile);
        QCOMPARE(int(meanwhile->state()), other);
        QCOMPARE(int(lock->state()), state);
        // The lock at the name is that of the run that holds the folder.
        QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        (state == int(DataFolderLock::State::Held) ? lock : meanwhile).reset();
        QVERIFY(!QFileInfo::exists(lockFile));
        // Nothing else is left in the folder but its gate.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{dataFolderGateName()});
    }

    // "Oui" takes over the lock the driver was told of, not one that another
    // run wrote in its place meanwhile.
    void dataFolderLockTakenOverOnlyAsFound()
    {
        QTemporaryDir dir;
        const QString lockFile = QDir(dir.path()).filePath(dataFolderLockName());
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        f.close();
        DataFolderLock lock(dir.path());
        QCOMPARE(lock.state(), DataFolderLock::State::OfAnotherMachine);
        // Meanwhile a third machine's run took the folder.
        QVERIFY(QFile::remove(lockFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("77\nvopal\ntroisieme-pc\nfedcba9876543210fedcba9876543210\nits boot\n");
        f.close();
        QCOMPARE(lock.takeOver(), DataFolderLock::State::OfAnotherMachine);
        QCOMPARE(lock.otherMachine(), QStringLiteral("troisieme-pc"));
        QVERIFY(fileBytes(lockFile).startsWith("77\n"));
        QCOMPARE(lock.takeOver(), DataFolderLock::State::Held);
    }

    void plainFileNames()
    {
        QVERIFY(isPlainFileName(QStringLiteral("12 2bis.txt")));
        for (const char *bad : {"", ".", "..", "a/b", "a\\b", "a:b", "x?", "trail."})
            QVERIFY2(!isPlainFileName(QString::fromLatin1(bad)), bad);
    }
};

int main(int argc, char *argv[])
{
    // A start of a user that the superuser's test starts: the superuser's
    // rights given up before anything else.
    if (qEnvironmentVariableIsSet("VOPAL_LOCK_USER") && ::geteuid() == 0) {
        const uid_t user = qEnvironmentVariable("VOPAL_LOCK_USER").toUInt();
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) {
            std::perror("giving up the superuser's rights");
            return 2;
        }
    }
    if (qEnvironmentVariableIsSet("VOPAL_RECORD_LOCK"))
        return holdRecordLock();
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VOPAL_LOCK_CHILD"))
        return childRun();
    TestPlatform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
