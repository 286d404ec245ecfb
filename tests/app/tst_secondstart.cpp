// A second start of the program while a first run writes: on the same data
// it says that the program is already running and touches nothing; from
// another installation that shares the roster folder (the home folder of a
// fresh installation) it starts, and its cleaning leaves what the first run
// is writing. A start on data whose lock names a run this machine cannot
// check (or, where the file system keeps no locks, cannot tell alive or over)
// asks the driver, and "Oui" takes only the lock it was asked about; one
// whose lock cannot be taken names it and asks; one on data that cannot be
// written says so and goes on; one whose turn behind another start does not
// come says so and ends. Every run is a real process: this program started again as a child,
// running the program's own start and commands. What proves a writer alive
// lies with what it writes, so that it holds whatever the runs' temporary
// folders are or hold.
#include "app/startwindow.h"
#include "conversion/conversioncommands.h"
#include "conversion/folders.h"
#include "core/daycommands.h"
#include "core/folderlockdialogue.h"
#include "editor/editorwindow.h"
#include "platform/tempnames.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/reasons.h"
#include "platform/runlock.h"
#include "platform/text.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/testseams.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdio>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vopal;
using namespace vopal::test;

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Child side: the platform of a test, with one write held back once its
// bytes are on the disk under their temporary name, until the parent says go.
class HeldWrite : public TestSeams {
public:
    bool writeFails(const QString &path) override
    {
        const QString job = qEnvironmentVariable("VOPAL_JOB");
        bool hold = false;
        if (job == u"convert" && path.contains(QStringLiteral("/.R15.vopal-tmp-")))
            hold = ++m_conversionWrites == 3;   // two days written, the third on its way
        else if (job == u"copy" && path.contains(QStringLiteral("/.CopieR300.vopal-tmp-")))
            hold = ++m_conversionWrites == 3;
        else if (job == u"save")
            hold = QFileInfo(path).fileName() == u"12.txt";
        if (hold) {
            say(QStringLiteral("stopped"));
            const QString go = qEnvironmentVariable("VOPAL_GO");
            while (!QFileInfo::exists(go))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return TestSeams::writeFails(path);
    }

private:
    int m_conversionWrites = 0;
};

// Another machine's run on a share that passes locks on, as this machine
// sees it: a process that holds a lock of the file system on the data
// folder's lock file, until the parent says go.
int holdLockFile()
{
    const int fd = ::open(QFile::encodeName(qEnvironmentVariable("VOPAL_LOCK")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 1;
    say(QStringLiteral("stopped"));
    while (!QFileInfo::exists(qEnvironmentVariable("VOPAL_GO")))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return 0;
}

// Child side: whether the question was asked, and a window of the start
// shown after it.
std::atomic<bool> g_asked{false};
std::atomic<bool> g_shownAfterTheQuestion{false};

// Says each window of the start as it is shown: its name and what its
// labels say.
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow()) {
            QStringList labels;
            for (const QLabel *l : w->findChildren<QLabel *>())
                if (!l->isHidden() && !l->text().isEmpty())
                    labels << l->text();
            say(QStringLiteral("window ") + w->objectName() + u'|' + labels.join(u'|'));
            if (g_asked && w->objectName() == u"frmSplash")
                g_shownAfterTheQuestion = true;
        }
        return false;
    }
};

// Child side: dialogs whose question is a modal window, as the real one
// is; with VOPAL_GATE_ON_QUESTION, another start of the folder takes its
// turn at the gate named there while the driver reads the question, and
// keeps it until the start's window shows again (at most 30 s).
class ModalQuestion : public ScriptedDialogs {
public:
    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        if (buttons == MsgButtons::YesNo && qEnvironmentVariableIsSet("VOPAL_GATE_ON_QUESTION")) {
            QDialog question;
            question.setObjectName(QStringLiteral("question"));
            question.setModal(true);
            QTimer::singleShot(0, &question, &QDialog::accept);
            question.exec();
            const int gate = ::open(qgetenv("VOPAL_GATE_ON_QUESTION").constData(), O_RDWR | O_CLOEXEC);
            g_asked = true;
            if (gate >= 0 && ::flock(gate, LOCK_EX | LOCK_NB) == 0)
                std::thread([gate] {
                    for (int i = 0; i < 1500 && !g_shownAfterTheQuestion; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    ::close(gate);
                }).detach();
        }
        return ScriptedDialogs::message(title, text, icon, buttons, defaultButton);
    }
};

// A run of the program in the child: the start, then the job of a first run.
int runChild()
{
    if (qEnvironmentVariable("VOPAL_JOB") == u"hold")
        return holdLockFile();
    HeldWrite seams;
    // The processes of this machine that run the program: the one the
    // parent names, if any, or as the machine tells ("machine").
    if (qEnvironmentVariable("VOPAL_RUNNING") == u"machine") {
        seams.runningPrograms = [](uint user, const QString &program) { return userRunsProgram(user, program); };
    } else if (qEnvironmentVariableIsSet("VOPAL_RUNNING")) {
        const qint64 running = qEnvironmentVariable("VOPAL_RUNNING").toLongLong();
        seams.runningPrograms = [running](uint user, const QString &program) {
            return processRunsProgramFor(running, user, program);
        };
    }
    // A folder on a network share; a file system that refuses its locks.
    if (qEnvironmentVariableIsSet("VOPAL_SHARE"))
        seams.networkShare = [](const QString &) { return true; };
    if (qEnvironmentVariableIsSet("VOPAL_LOCK_REFUSED"))
        seams.lockFailure = [](const QString &) { return ENOLCK; };
    seams.screen = ScreenMetrics{1280, 1024, 96};
    seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("Arial"), 10, false, false}};
    setPlatformSeams(&seams);
    ModalQuestion dlg;
    if (qEnvironmentVariable("VOPAL_ANSWER") == u"yes")
        dlg.answerMessage(MsgResult::Yes);
    ShownWindows shown;
    qApp->installEventFilter(&shown);
    {
        AppContext ctx;
        ctx.settings.setBaseFolder(qEnvironmentVariable("VOPAL_BASE"));
        EditorWindow *editor = nullptr;
        const int rc = startProgram(ctx, &editor);
        say(QStringLiteral("start %1").arg(rc));
        if (ctx.dataFolderLock)
            say(QStringLiteral("lock %1").arg(int(ctx.dataFolderLock->state())));
        const QString job = qEnvironmentVariable("VOPAL_JOB");
        if (rc == -1 && job == u"convert") {
            const ConversionSource source{QStringLiteral(VOPAL_TEST_DATA "/conversion/week.txt"),
                                          QStringLiteral("R12"), QStringLiteral("A"), {}};
            convertToNewFolder(source, defaultRoot(), QStringLiteral("R15"), QDate(2004, 2, 3));
        } else if (rc == -1 && job == u"save") {
            ctx.day.setBox(7, QStringLiteral("R12"));
            ctx.day.setBox(8, QStringLiteral("12"));
            Sauve_Jourgene(ctx.day, ctx.settings, ctx.files);
        } else if (rc == -1 && job == u"copy") {
            saveFolderCopy(qEnvironmentVariable("VOPAL_SOURCE"), qEnvironmentVariable("HOME"), {});
        } else if (rc == -1 && job == u"stay") {
            // A run that goes on, holding its data folder, until the parent says go.
            say(QStringLiteral("stopped"));
            while (!QFileInfo::exists(qEnvironmentVariable("VOPAL_GO")))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        delete editor;
    }
    for (const Shown &s : dlg.shown) {
        say(QStringLiteral("message ") + s.title + u'|' + QString(s.text).replace(QStringLiteral("\r\n"), QStringLiteral("/")));
        if (s.buttons == MsgButtons::YesNo)
            say(QStringLiteral("question, default %1").arg(s.defaultButton == MsgResult::No ? "Non" : "Oui"));
    }
    setPlatformSeams(nullptr);
    return 0;
}

// One run of the program as a child process.
class Run {
public:
    // `more`: settings of the run's environment ("NAME=value"), TMPDIR for a
    // temporary folder other than the test's own. `command`: how it is
    // started, where not as this program itself (the program last).
    Run(const QString &folder, const QString &base, const QString &job, const QStringList &more = {},
        const QStringList &command = {})
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("VOPAL_SOURCE"), joinPath(folder, "ROUL/R300"));
        e.insert(QStringLiteral("VOPAL_SECOND_START_CHILD"), QStringLiteral("1"));
        e.insert(QStringLiteral("VOPAL_BASE"), base);
        e.insert(QStringLiteral("VOPAL_JOB"), job);
        e.insert(QStringLiteral("VOPAL_GO"), joinPath(folder, "go"));
        // A fresh installation: the roster and archive folders are the home
        // folder. What the system keeps of its own for the user lies apart.
        e.insert(QStringLiteral("HOME"), joinPath(folder, "home"));
        e.insert(QStringLiteral("XDG_CACHE_HOME"), joinPath(folder, "system/cache"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), joinPath(folder, "system/config"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), joinPath(folder, "system/data"));
        for (const QString &setting : more)
            e.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        m_process.setProcessEnvironment(e);
        if (command.isEmpty()) {
            m_process.setProgram(QCoreApplication::applicationFilePath());
        } else {
            m_process.setProgram(command.first());
            m_process.setArguments(command.mid(1));
        }
        m_process.start();
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(60000);
        }
    }
    // Waits until the run's write is held back.
    bool stopped()
    {
        while (!m_out.contains("stopped\n")) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(120000))
                return false;
            m_out += m_process.readAllStandardOutput();
        }
        return true;
    }
    // Waits until the run says a line that begins so; false where it ends first.
    bool says(const QString &begin)
    {
        for (;;) {
            for (const QString &line : QString::fromUtf8(m_out).split(u'\n'))
                if (line.startsWith(begin))
                    return true;
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(120000))
                return false;
            m_out += m_process.readAllStandardOutput();
        }
    }
    // Waits for the run to end; its lines.
    QStringList finished()
    {
        m_process.waitForFinished(180000);
        m_out += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_out).split(u'\n', Qt::SkipEmptyParts);
    }
    qint64 pid() const { return m_process.processId(); }
    bool kill()
    {
        m_process.kill();
        m_process.waitForFinished(60000);
        return m_process.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess m_process;
    QByteArray m_out;
};

// Dialogs whose next question lets the test change the data folder while it
// is shown, before the answer: what another run does meanwhile.
class ChangedWhileAsked : public ScriptedDialogs {
public:
    std::function<void()> meanwhile;
    MsgResult message(const QString &title, const QString &text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override
    {
        if (buttons == MsgButtons::YesNo && meanwhile)
            std::exchange(meanwhile, nullptr)();
        return ScriptedDialogs::message(title, text, icon, buttons, defaultButton);
    }
};

void writeLock(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList messages(const QStringList &lines)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.startsWith(u"message "))
            out << l.mid(8);
    return out;
}

// The data folder's gate as snapshot() shows it: a start makes it where it
// is missing, for every later start, and it holds nothing.
QString gateLine()
{
    return dataFolderGateName() + QStringLiteral(" gate");
}

// Every entry under a folder with what it holds and when it was last
// written: a file written again, even with the same bytes, shows. The data
// folder's gate shows as long as it holds nothing.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e(it.next());
        QString line = QDir(folder).relativeFilePath(e.filePath());
        if (line == dataFolderGateName() && e.isFile() && !e.isSymLink() && e.size() == 0)
            line = gateLine();
        else if (e.isFile())
            line += u' ' + QString::number(e.lastModified().toMSecsSinceEpoch()) + u' '
                + QString::fromLatin1(fileBytes(e.filePath()).toHex());
        out << line;
    }
    out.sort();
    return out;
}

// A data folder as it was, but for the gate that a start made there.
QStringList withGate(QStringList before)
{
    if (!before.contains(gateLine())) {
        before << gateLine();
        before.sort();
    }
    return before;
}

// A start asked whether to take the folder over, "Non" the default: with
// "Oui" it started, and its own lock went with it when it ended; with "Non"
// it ended with nothing touched, in its data folder or its home.
void answeredAsAsked(const QStringList &out, bool yes, const QString &data, const QStringList &dataBefore,
                     const QString &home, const QStringList &homeBefore)
{
    QVERIFY2(out.contains(QStringLiteral("question, default Non")), qPrintable(out.join(u'\n')));
    if (yes) {
        QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
        QVERIFY2(out.contains(QStringLiteral("lock %1").arg(int(DataFolderLock::State::Held))),
                 qPrintable(out.join(u'\n')));
        QVERIFY(snapshot(data) != withGate(dataBefore));
        QVERIFY(!QFileInfo::exists(joinPath(data, dataFolderLockName())));
    } else {
        QVERIFY2(out.contains(QStringLiteral("start 0")), qPrintable(out.join(u'\n')));
        QCOMPARE(snapshot(data), withGate(dataBefore));
        QCOMPARE(snapshot(home), homeBefore);
    }
}

QStringList temporaries(const QString &folder)
{
    QStringList out;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (isTemporaryName(name))
            out << name;
    return out;
}

// The roster folder the back-up copies.
void rosterToCopy(const QString &folder)
{
    const QString source = joinPath(folder, "ROUL/R300");
    QVERIFY(QDir().mkpath(joinPath(source, "SEM")));
    for (int day = 1; day <= 30; ++day) {
        QFile f(joinPath(source, QStringLiteral("%1.txt").arg(day)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(day));
    }
}

void configured(const QString &base)
{
    QDir().mkpath(joinPath(base, "DataBul"));
    QFile f(joinPath(base, "DataBul/Config.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Cartouche]\r\ncondition=1\r\n");
}

// Whether this machine starts a process namespace for this process (the
// superuser's, where unshare is there and allowed).
bool namespacesStart()
{
    return QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                                         QStringLiteral("--mount-proc"), QStringLiteral("true")})
        == 0;
}

} // namespace

class TestSecondStart : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartWhileTheFirstRunWrites_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("sameData");
        QTest::newRow("during a conversion, same data") << "convert" << true;
        QTest::newRow("during a conversion, another installation") << "convert" << false;
        QTest::newRow("during a save, same data") << "save" << true;
        QTest::newRow("during a save, another installation") << "save" << false;
    }
    void aSecondStartWhileTheFirstRunWrites()
    {
        QFETCH(QString, job);
        QFETCH(bool, sameData);
        QTemporaryDir dir;
        const QString home = joinPath(dir.path(), "home");
        QVERIFY(QDir().mkpath(home));
        const QString first = joinPath(dir.path(), "first");
        const QString second = sameData ? first : joinPath(dir.path(), "second");
        configured(first);
        configured(second);

        Run a(dir.path(), first, job);
        QVERIFY(a.stopped());
        const QStringList writing = temporaries(home);
        QCOMPARE(writing.size(), 1);
        const QStringList homeBefore = snapshot(home);
        const QStringList dataBefore = snapshot(joinPath(second, "DataBul"));

        Run b(dir.path(), second, QString());
        const QStringList out = b.finished();
        if (sameData) {
            QVERIFY2(out.contains(QStringLiteral("start 0")), qPrintable(out.join(u'\n')));
            const QString dataFolder = withTrailingSep(QDir::toNativeSeparators(joinPath(first, "DataBul")));
            QCOMPARE(messages(out), QStringList{alreadyRunningTitle() + u'|'
                                                + withoutPathMarks(alreadyRunningText(dataFolder)).replace("\r\n", "/")});
            // Nothing touched: no cleaning, no settings written.
            QCOMPARE(snapshot(joinPath(second, "DataBul")), dataBefore);
            QCOMPARE(snapshot(home), homeBefore);
        } else {
            QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
            QVERIFY2(messages(out).filter(alreadyRunningTitle()).isEmpty(), qPrintable(out.join(u'\n')));
            QVERIFY(snapshot(joinPath(second, "DataBul")) != dataBefore);   // it did start
            QCOMPARE(snapshot(home), homeBefore);   // but what the first run writes is all there
        }

        // The first run goes on and finishes whole.
        QFile go(joinPath(dir.path(), "go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        const QStringList said = messages(a.finished());
        QCOMPARE(temporaries(home), QStringList());
        if (job == u"convert") {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(QStringLiteral("C'EST FAIT|C'est fait  7 journees converties avec succés")),
                     qPrintable(said[0]));
            // Seven days, one of them on two sheets.
            QCOMPARE(QDir(joinPath(home, "R15")).entryList(QDir::Files).size(), 8);
        } else {
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(QStringLiteral("SAUVEGARDE REUSSIE|")), qPrintable(said[0]));
            QVERIFY(!fileBytes(joinPath(home, "12.txt")).isEmpty());
        }
    }

    // A second installation cleans the shared home folder while a first run
    // writes there, the two runs seeing different temporary folders, or the
    // first run's temporary folder emptied by a cleaner of old files, or so
    // full or missing that the first run could make nothing there: what the
    // first run writes stays, and it finishes whole.
    void whatARunWritesOutlivesItsTemporaryFolder_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("firstRunTemporaries");
        for (const char *job : {"convert", "copy", "save"}) {
            QTest::addRow("%s, another temporary folder", job) << job << "another";
            QTest::addRow("%s, the first run's temporary folder emptied", job) << job << "emptied";
            QTest::addRow("%s, the first run's temporary folder unusable", job) << job << "unusable";
        }
    }
    void whatARunWritesOutlivesItsTemporaryFolder()
    {
        QFETCH(QString, job);
        QFETCH(QString, firstRunTemporaries);
        QTemporaryDir dir;
        const QString home = joinPath(dir.path(), "home");
        QVERIFY(QDir().mkpath(home));
        const QString first = joinPath(dir.path(), "first");
        const QString second = joinPath(dir.path(), "second");
        configured(first);
        configured(second);
        rosterToCopy(dir.path());
        const QString firstTemporaries = joinPath(dir.path(), "tmp-first");
        // Missing, the first run's temporary folder holds nothing of it.
        if (firstRunTemporaries != u"unusable")
            QVERIFY(QDir().mkpath(joinPath(firstTemporaries, "other-program")));

        Run a(dir.path(), first, job, {QStringLiteral("TMPDIR=") + firstTemporaries});
        QVERIFY(a.stopped());
        QCOMPARE(temporaries(home).size(), 1);
        const QStringList homeBefore = snapshot(home);
        const QStringList dataBefore = snapshot(joinPath(second, "DataBul"));

        QString secondTemporaries = firstTemporaries;
        if (firstRunTemporaries == u"another") {
            secondTemporaries = joinPath(dir.path(), "tmp-second");
            QVERIFY(QDir().mkpath(secondTemporaries));
        } else if (firstRunTemporaries == u"emptied") {
            QVERIFY(QDir(firstTemporaries).removeRecursively());
            QVERIFY(QDir().mkpath(firstTemporaries));
        } else {
            QVERIFY(QDir().mkpath(firstTemporaries));
        }
        Run b(dir.path(), second, QString(), {QStringLiteral("TMPDIR=") + secondTemporaries});
        const QStringList out = b.finished();
        QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
        QVERIFY(snapshot(joinPath(second, "DataBul")) != dataBefore);   // it did start
        QCOMPARE(snapshot(home), homeBefore);

        QFile go(joinPath(dir.path(), "go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        const QStringList said = messages(a.finished());
        QCOMPARE(said.size(), 1);
        QCOMPARE(temporaries(home), QStringList());
        if (job == u"convert") {
            QVERIFY2(said[0].startsWith(QStringLiteral("C'EST FAIT|C'est fait  7 journees converties avec succés")),
                     qPrintable(said[0]));
            QCOMPARE(QDir(joinPath(home, "R15")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                     8);
        } else if (job == u"copy") {
            QVERIFY2(said[0].startsWith(QStringLiteral("|LE DOSSIER ")), qPrintable(said[0]));
            QCOMPARE(snapshot(joinPath(home, "CopieR300")).size(), 31);   // 30 days and SEM
            QCOMPARE(fileBytes(joinPath(home, "CopieR300/30.txt")), QByteArray("30"));
        } else {
            QVERIFY2(said[0].startsWith(QStringLiteral("SAUVEGARDE REUSSIE|")), qPrintable(said[0]));
            QVERIFY(!fileBytes(joinPath(home, "12.txt")).isEmpty());
        }
    }

    // A run killed in the middle of a save held the data folder: its lock is
    // taken over by the next start, which cleans what that run left.
    void aStartAfterAKilledRunTakesItsPlace()
    {
        QTemporaryDir dir;
        const QString home = joinPath(dir.path(), "home");
        QVERIFY(QDir().mkpath(home));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        {
            Run a(dir.path(), base, QStringLiteral("save"));
            QVERIFY(a.stopped());
            QCOMPARE(temporaries(home).size(), 1);
            QVERIFY(a.kill());
        }
        QCOMPARE(temporaries(home).size(), 1);
        Run b(dir.path(), base, QString());
        const QStringList out = b.finished();
        QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
        QVERIFY2(messages(out).filter(alreadyRunningTitle()).isEmpty(), qPrintable(out.join(u'\n')));
        QCOMPARE(temporaries(home), QStringList());
        QVERIFY(!QFileInfo::exists(joinPath(home, "12.txt")));
    }

    // A lock that names a run of another machine (the data of a back-up
    // restored on a new computer, or a crash there), or one that names no run
    // and is dated in the future (a clock that is wrong; on a share, a run of
    // another computer whose clock is ahead may be writing it), cannot be
    // checked from here: the driver is asked, told what may be so. "Non"
    // (the default) ends with nothing touched; "Oui" takes the folder over
    // and starts.
    void aLockThatCannotBeCheckedIsAskedAbout_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("yes");
        QTest::newRow("another machine, Non") << "other" << false << false;
        QTest::newRow("another machine, Oui") << "other" << false << true;
        QTest::newRow("dated in the future, Non") << "future" << false << false;
        QTest::newRow("dated in the future, Oui") << "future" << false << true;
        QTest::newRow("dated in the future, on a share, Non") << "future" << true << false;
        QTest::newRow("dated in the future, on a share, Oui") << "future" << true << true;
    }
    void aLockThatCannotBeCheckedIsAskedAbout()
    {
        QFETCH(QString, lock);
        QFETCH(bool, share);
        QFETCH(bool, yes);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(joinPath(dir.path(), "home")));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        const QString lockFile = joinPath(data, dataFolderLockName());
        const bool other = lock == u"other";
        const QDateTime written = other ? QDateTime::currentDateTime().addDays(-3)
                                        : QDateTime::currentDateTime().addSecs(7200);
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (other)
                f.write("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const QStringList dataBefore = snapshot(data);
        const QStringList homeBefore = snapshot(joinPath(dir.path(), "home"));

        QStringList more;
        if (yes)
            more << QStringLiteral("VOPAL_ANSWER=yes");
        if (share)
            more << QStringLiteral("VOPAL_SHARE=1");
        Run run(dir.path(), base, QString(), more);
        const QStringList out = run.finished();
        const QStringList said = messages(out);
        QCOMPARE(said.size(), 1);
        // Only a lock of another machine, or one on a share, says that a
        // Vopal may run elsewhere.
        const QString title = other ? lockedElsewhereTitle() : lockDatedAheadTitle(share);
        QVERIFY2(said[0].startsWith(title + u'|'), qPrintable(said[0]));
        QCOMPARE(said[0].startsWith(lockedElsewhereTitle() + u'|'), other || share);
        QCOMPARE(said[0].contains(QStringLiteral("un autre ordinateur")), share);
        // It names the machine or the file, when the lock was written and the
        // folder.
        const QString dataFolder = withTrailingSep(QDir::toNativeSeparators(data));
        for (const QString &part : {other ? QStringLiteral("l'ordinateur autre-pc") : QDir::toNativeSeparators(lockFile),
                                    written.toString(QStringLiteral("dd/MM/yyyy à HH:mm")), dataFolder,
                                    QStringLiteral("peuvent l'abîmer"),
                                    QStringLiteral("Voulez-vous démarrer Vopal quand même ?")})
            QVERIFY2(said[0].contains(part), qPrintable(part + u'\n' + said[0]));
        QCOMPARE(said[0].contains(QStringLiteral("pas encore passée")), !other);
        QCOMPARE(said[0].contains(QStringLiteral("partage réseau")), share);
        answeredAsAsked(out, yes, data, dataBefore, joinPath(dir.path(), "home"), homeBefore);
    }

    // Where the folder's file system keeps no locks, a lock that names a
    // process and no machine (a file holding "1", a process that runs for
    // good) cannot be shown free, nor its run alive: the driver is asked,
    // told why, and no run is said to be open where none is. "Non" (the
    // default) ends with nothing touched; "Oui" takes the folder.
    void aLockWhoseRunCannotBeToldIsAskedAbout_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Non") << false;
        QTest::newRow("Oui") << true;
    }
    void aLockWhoseRunCannotBeToldIsAskedAbout()
    {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(joinPath(dir.path(), "home")));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        const QString lockFile = joinPath(data, dataFolderLockName());
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1\n");
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        const QStringList dataBefore = snapshot(data);
        const QStringList homeBefore = snapshot(joinPath(dir.path(), "home"));

        QStringList more{QStringLiteral("VOPAL_LOCK_REFUSED=1")};
        if (yes)
            more << QStringLiteral("VOPAL_ANSWER=yes");
        Run run(dir.path(), base, QString(), more);
        const QStringList out = run.finished();
        const QStringList said = messages(out);
        QVERIFY2(said.size() == 1, qPrintable(out.join(u'\n')));
        const QString dataFolder = withTrailingSep(QDir::toNativeSeparators(data));
        QCOMPARE(said[0], QStringLiteral("Vopal est peut-être déjà en marche !!") + u'|'
                              + withoutPathMarks(lockMayStillRunText(dataFolder, QDir::toNativeSeparators(lockFile),
                                                                     written, DataFolderLock::Untold::NoMachine))
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("/")));
        for (const QString &part : {QDir::toNativeSeparators(lockFile),
                                    written.toString(QStringLiteral("dd/MM/yyyy à HH:mm")),
                                    QStringLiteral("ne dit pas sur quel ordinateur"),
                                    QStringLiteral("Voulez-vous démarrer Vopal quand même ?")})
            QVERIFY2(said[0].contains(part), qPrintable(part + u'\n' + said[0]));
        answeredAsAsked(out, yes, data, dataBefore, joinPath(dir.path(), "home"), homeBefore);
    }

    // A start that waits its turn behind another start of the same folder,
    // frozen with the gate locked, ends after a bounded wait saying so and
    // what to do, with nothing touched. Where another program holds the
    // gate (a back-up tool), that program is named; where the start is not
    // shown who holds it (in a process namespace of its own), it says what
    // is known: another start or another program.
    void aStartWhoseTurnDoesNotComeSaysSo_data()
    {
        QTest::addColumn<bool>("otherProgram");
        QTest::addColumn<bool>("sandboxed");
        QTest::newRow("another start") << false << false;
        QTest::newRow("another program") << true << false;
        QTest::newRow("another program, the start in a process namespace of its own") << true << true;
    }
    void aStartWhoseTurnDoesNotComeSaysSo()
    {
        QFETCH(bool, otherProgram);
        QFETCH(bool, sandboxed);
        if (sandboxed && (::geteuid() != 0 || !namespacesStart()))
            QSKIP("this machine starts no process namespace here (as a user, unshare missing or refused)");
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(joinPath(dir.path(), "home")));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        const QString gateFile = joinPath(data, dataFolderGateName());
        QFile gate(gateFile);
        // The tool, and the shell and the sleep it starts, in a group of
        // their own that ends with the test.
        QProcess tool;
        tool.setChildProcessModifier([] { ::setpgid(0, 0); });
        if (otherProgram) {
            tool.start(QStringLiteral("flock"), {QStringLiteral("-s"), gateFile, QStringLiteral("-c"),
                                                 QStringLiteral("echo held; exec sleep 600")});
            QVERIFY(tool.waitForReadyRead(30000));
            QCOMPARE(tool.readAllStandardOutput(), QByteArray("held\n"));
        } else {
            QVERIFY(gate.open(QIODevice::ReadWrite));
            QCOMPARE(::flock(gate.handle(), LOCK_EX | LOCK_NB), 0);
        }
        const auto endTool = qScopeGuard([&tool] {
            if (tool.processId() > 0)
                ::kill(-pid_t(tool.processId()), SIGKILL);
            tool.waitForFinished(30000);
        });
        const QStringList dataBefore = snapshot(data);
        const QStringList homeBefore = snapshot(joinPath(dir.path(), "home"));

        Run run(dir.path(), base, QString(), {},
                sandboxed ? QStringList{QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                                        QStringLiteral("--mount-proc"), QStringLiteral("--kill-child"),
                                        QCoreApplication::applicationFilePath()}
                          : QStringList());
        const QStringList out = run.finished();
        QVERIFY2(out.contains(QStringLiteral("start 0")), qPrintable(out.join(u'\n')));
        const QString dataFolder = withTrailingSep(QDir::toNativeSeparators(data));
        const QString gateShown = QDir::toNativeSeparators(gateFile);
        QString said = sandboxed ? gateHeldTitle() + u'|' + withoutPathMarks(gateHeldText(dataFolder, gateShown))
            : otherProgram
            ? gateHeldTitle() + u'|'
                + withoutPathMarks(gateHeldByAnotherProgramText(dataFolder, gateShown, QStringLiteral("flock")))
            : anotherStartTakingTitle() + u'|' + withoutPathMarks(anotherStartTakingText(dataFolder));
        QCOMPARE(messages(out), QStringList{said.replace(QStringLiteral("\r\n"), QStringLiteral("/"))});
        // The program named as the machine names it; where nothing tells,
        // both who may hold it.
        const QString part = sandboxed ? QStringLiteral("par un autre démarrage de Vopal ou par un autre programme")
            : otherProgram             ? QStringLiteral("par un autre programme que Vopal (« flock »)")
                                       : QStringLiteral("Un autre démarrage de Vopal");
        QVERIFY2(messages(out).value(0).contains(part), qPrintable(messages(out).value(0)));
        QCOMPARE(snapshot(data), dataBefore);
        QCOMPARE(snapshot(joinPath(dir.path(), "home")), homeBefore);
    }

    // A start that waits for another start's turn shows, after a moment, a
    // window of its own saying so; once the turn comes, it takes the folder
    // and opens as any start does.
    void aStartThatWaitsSaysSo()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(joinPath(dir.path(), "home")));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        auto gate = std::make_unique<QFile>(joinPath(data, dataFolderGateName()));
        QVERIFY(gate->open(QIODevice::ReadWrite));
        QCOMPARE(::flock(gate->handle(), LOCK_EX | LOCK_NB), 0);

        QElapsedTimer waited;
        waited.start();
        Run run(dir.path(), base, QString());
        QVERIFY(run.says(QStringLiteral("window frmSplash|Vopal|")));
        QVERIFY2(waited.elapsed() < DataFolderLock::kTurnWaitSeconds * 1000,
                 qPrintable(QString::number(waited.elapsed())));
        gate.reset();   // the other start's turn ends
        const QStringList out = run.finished();
        QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
        QVERIFY2(out.contains(QStringLiteral("lock %1").arg(int(DataFolderLock::State::Held))),
                 qPrintable(out.join(u'\n')));
        const QStringList windows = out.filter(QRegularExpression(QStringLiteral("^window frmSplash\\|")));
        QVERIFY2(windows.size() >= 2 && windows.first().endsWith(u'|' + waitingForAnotherStartText())
                     && !windows.last().contains(waitingForAnotherStartText()),
                 qPrintable(out.join(u'\n')));
        QVERIFY(messages(out).isEmpty());
    }

    // A start that waited its turn, then asked about a lock and answered
    // "Oui", waits its turn again to take the lock over (another start took
    // it meanwhile): its window says so again, though the question hid it.
    void aStartThatWaitsAgainAfterOuiSaysSo()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(joinPath(dir.path(), "home")));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        writeLock(joinPath(data, dataFolderLockName()),
                  "4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        const QString gateFile = joinPath(data, dataFolderGateName());
        auto gate = std::make_unique<QFile>(gateFile);
        QVERIFY(gate->open(QIODevice::ReadWrite));
        QCOMPARE(::flock(gate->handle(), LOCK_EX | LOCK_NB), 0);

        Run run(dir.path(), base, QString(),
                {QStringLiteral("VOPAL_ANSWER=yes"), QStringLiteral("VOPAL_GATE_ON_QUESTION=") + gateFile});
        QVERIFY(run.says(QStringLiteral("window frmSplash|Vopal|")));
        gate.reset();   // the first wait ends
        const QStringList out = run.finished();
        QVERIFY2(out.contains(QStringLiteral("lock %1").arg(int(DataFolderLock::State::Held))),
                 qPrintable(out.join(u'\n')));
        QCOMPARE(messages(out).size(), 1);
        QVERIFY2(messages(out).first().startsWith(lockedElsewhereTitle() + u'|'), qPrintable(out.join(u'\n')));
        // Shown before the question, and again after it.
        const QStringList waiting = out.filter(QRegularExpression(QStringLiteral("^window frmSplash\\|.*")
                                                                  + QRegularExpression::escape(
                                                                      waitingForAnotherStartText())));
        QVERIFY2(waiting.size() == 2, qPrintable(out.join(u'\n')));
        const qsizetype asked = out.indexOf(QStringLiteral("window question|"));
        QVERIFY2(asked > 0 && out.indexOf(waiting.first()) < asked && out.lastIndexOf(waiting.last()) > asked,
                 qPrintable(out.join(u'\n')));
    }

    // "Oui" takes over only the lock the driver was asked about. One that a
    // live run holds by then (another machine's, on a share that passes locks
    // on) is left, and the start ends saying so; one written anew meanwhile
    // (the other machine's run started again) is asked about afresh.
    void ouiAfterTheLockChanged_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("yes");   // answers "Oui" before the default "Non"
        QTest::newRow("held by a live run") << "held" << 1;
        QTest::newRow("written anew, Non") << "another" << 1;
        QTest::newRow("written anew, Oui") << "another" << 2;
        QTest::newRow("renewed with the same words") << "renewed" << 1;
    }
    void ouiAfterTheLockChanged()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, yes);
        QTemporaryDir dir;
        const QString data = joinPath(dir.path(), "DataBul");
        QVERIFY(QDir().mkpath(data));
        const QString lockFile = joinPath(data, dataFolderLockName());
        const QByteArray otherMachine("4242\nvopal\nautre-pc\n0123456789abcdef0123456789abcdef\nsome boot\n");
        writeLock(lockFile, otherMachine);
        std::optional<Run> holder;
        ChangedWhileAsked dlg;
        for (int i = 0; i < yes; ++i)
            dlg.answerMessage(MsgResult::Yes);
        dlg.meanwhile = [&] {
            if (meanwhile == u"held") {
                holder.emplace(dir.path(), dir.path(), QStringLiteral("hold"),
                               QStringList{QStringLiteral("VOPAL_LOCK=") + lockFile});
                QVERIFY(holder->stopped());
            } else {
                QVERIFY(QFile::remove(lockFile));
                writeLock(lockFile, meanwhile == u"another"
                                        ? QByteArray("77\nvopal\ntroisieme-pc\nfedcba9876543210fedcba9876543210\nits boot\n")
                                        : otherMachine);
            }
        };
        const QByteArray found = fileBytes(lockFile);

        const std::unique_ptr<DataFolderLock> lock = takeDataFolder(data);
        const QStringList titles = dlg.messageTitles();
        const QString folder = QDir::toNativeSeparators(data);
        if (meanwhile == u"held") {
            QCOMPARE(titles, (QStringList{lockedElsewhereTitle(), lockInUseTitle()}));
            QCOMPARE(dlg.shown.last().text,
                     withoutPathMarks(
                         lockInUseText(folder, QStringLiteral("autre-pc"), QDir::toNativeSeparators(lockFile))));
            QVERIFY(!lock);
            QCOMPARE(fileBytes(lockFile), found);
        } else {
            // Asked again, naming what is there now.
            QCOMPARE(titles, (QStringList{lockedElsewhereTitle(), lockedElsewhereTitle()}));
            QCOMPARE(dlg.shown.last().text.contains(u"troisieme-pc"), meanwhile == u"another");
            if (yes == 2) {
                QVERIFY(lock && lock->state() == DataFolderLock::State::Held);
                QVERIFY(fileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
            } else {
                QVERIFY(!lock);
                QVERIFY(fileBytes(lockFile).endsWith(meanwhile == u"another" ? "its boot\n" : "some boot\n"));
            }
        }
        if (holder) {
            QFile go(joinPath(dir.path(), "go"));
            QVERIFY(go.open(QIODevice::WriteOnly));
        }
    }

    // What lies under the lock's name and cannot be removed (here a folder
    // holding a file) is named with the system's reason and what to do: "Non"
    // (the default) ends with nothing touched, "Oui" starts without the lock,
    // the driver told of what that risks.
    void aLockThatCannotBeTakenIsNamed_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Non") << false;
        QTest::newRow("Oui") << true;
    }
    void aLockThatCannotBeTakenIsNamed()
    {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        const QString data = joinPath(dir.path(), "DataBul");
        const QString lockFile = joinPath(data, dataFolderLockName());
        QVERIFY(QDir().mkpath(lockFile));
        writeLock(joinPath(lockFile, "kept"), "x");
        const QStringList before = snapshot(data);
        ScriptedDialogs dlg;
        dlg.answerMessage(yes ? MsgResult::Yes : MsgResult::No);

        const std::unique_ptr<DataFolderLock> lock = takeDataFolder(data);
        QCOMPARE(dlg.shown.size(), 1);
        const Shown &asked = dlg.shown[0];
        QCOMPARE(asked.title, lockNotTakenTitle());
        QCOMPARE(asked.buttons, MsgButtons::YesNo);
        QCOMPARE(asked.defaultButton, MsgResult::No);
        QCOMPARE(asked.text, withoutPathMarks(lockNotTakenText(QDir::toNativeSeparators(data),
                                                               QDir::toNativeSeparators(lockFile),
                                                               systemErrorText(ENOTEMPTY),
                                                               DataFolderLock::Failed::Removing)));
        QVERIFY(asked.text.contains(QStringLiteral("Raison : ") + systemErrorText(ENOTEMPTY)));
        QCOMPARE(bool(lock), yes);
        if (lock)
            QCOMPARE(lock->state(), DataFolderLock::State::NotTaken);
        QCOMPARE(snapshot(data), withGate(before));
    }

    // A run of the superuser started with umask 077 leaves a lock file that
    // the user cannot read. The machine's list of locks tells: where that
    // run lives and holds it, the user's start says that Vopal is already
    // running and touches nothing, whatever name the run was started under;
    // where it was killed, its lock is held by no one and the user's start
    // takes it over without a question, though another run of the superuser
    // works on another folder meanwhile. A start in a process namespace of
    // its own (a sandbox) is shown neither the machine's processes nor their
    // locks: it cannot tell, and asks.
    void aLockThatCannotBeReadIsToldByTheLocksHeld_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QString>("how");   // "link": the run started through a link of another name;
                                            // "namespace": the user's start in a process namespace
        QTest::newRow("the superuser's live run") << false << "";
        QTest::newRow("the superuser's killed run, another of its runs at work") << true << "";
        QTest::newRow("the superuser's live run, started through a link of another name") << false << "link";
        QTest::newRow("the superuser's live run, the user's start in a process namespace of its own")
            << false << "namespace";
    }
    void aLockThatCannotBeReadIsToldByTheLocksHeld()
    {
        QFETCH(bool, killed);
        QFETCH(QString, how);
        if (::geteuid() != 0)
            QSKIP("only the superuser can start a run of another user beside the user's");
        if (how == u"namespace" && !namespacesStart())
            QSKIP("this machine starts no process namespace here (unshare missing or refused)");
        QTemporaryDir dir;
        const QString home = joinPath(dir.path(), "home");
        QVERIFY(QDir().mkpath(home));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        // The user's folders; the run's temporary folder its own.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
        constexpr unsigned kNobody = 65534;
        for (const QString &f : {base, data, joinPath(data, "Config.ini")})
            QVERIFY(::chown(QFile::encodeName(f).constData(), kNobody, kNobody) == 0);
        const QString temp = joinPath(dir.path(), "tmp");
        QVERIFY(QDir().mkpath(temp));
        QVERIFY(QFile::setPermissions(temp, QFileDevice::Permissions(0x7777)));

        QStringList firstCommand;
        if (how == u"link") {
            firstCommand << joinPath(dir.path(), "bulletin");
            QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), firstCommand.first()));
        }
        std::optional<Run> first(std::in_place, dir.path(), base, QStringLiteral("stay"),
                                 QStringList{QStringLiteral("VOPAL_UMASK=077")}, firstCommand);
        QVERIFY(first->stopped());
        const QString lockFile = joinPath(data, dataFolderLockName());
        // Readable by every user whatever the umask; as an earlier version
        // left it, its owner's alone.
        QVERIFY(QFileInfo(lockFile).permissions() & QFileDevice::ReadOther);
        QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), 0600) == 0);
        std::optional<Run> elsewhere;
        const QString otherBase = joinPath(dir.path(), "other");
        if (killed) {
            QVERIFY(first->kill());
            first.reset();
            QVERIFY(QFileInfo::exists(lockFile));
            configured(otherBase);
            elsewhere.emplace(dir.path(), otherBase, QStringLiteral("stay"), QStringList{QStringLiteral("VOPAL_UMASK=077")});
            QVERIFY(elsewhere->stopped());
        }
        const QStringList dataBefore = snapshot(data);

        // In a namespace of its own the start is shown the machine's processes
        // as the machine shows them there.
        const bool sandboxed = how == u"namespace";
        Run second(dir.path(), base, QString(),
                   {QStringLiteral("VOPAL_UNPRIVILEGED=1"), QStringLiteral("TMPDIR=") + temp,
                    sandboxed ? QStringLiteral("VOPAL_RUNNING=machine")
                              : QStringLiteral("VOPAL_RUNNING=%1").arg(killed ? elsewhere->pid() : first->pid())},
                   sandboxed ? QStringList{QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                                           QStringLiteral("--mount-proc"), QStringLiteral("--kill-child"),
                                           QCoreApplication::applicationFilePath()}
                             : QStringList());
        const QStringList out = second.finished();
        const QStringList said = messages(out);
        if (sandboxed) {
            const QString dataFolder = withTrailingSep(QDir::toNativeSeparators(data));
            QCOMPARE(said, QStringList{lockMayStillRunTitle() + u'|'
                                       + withoutPathMarks(lockUnreadableText(
                                                              dataFolder, QDir::toNativeSeparators(lockFile),
                                                              QStringLiteral("root"),
                                                              QFileInfo(lockFile).lastModified()))
                                             .replace(QStringLiteral("\r\n"), QStringLiteral("/"))});
            QVERIFY2(out.contains(QStringLiteral("start 0")), qPrintable(out.join(u'\n')));
            QCOMPARE(snapshot(data), dataBefore);
        } else if (killed) {
            QVERIFY2(said.isEmpty(), qPrintable(out.join(u'\n')));
            QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
            QVERIFY2(out.contains(QStringLiteral("lock %1").arg(int(DataFolderLock::State::Held))),
                     qPrintable(out.join(u'\n')));
            QVERIFY(!QFileInfo::exists(lockFile));
        } else {
            QCOMPARE(said, QStringList{QStringLiteral("Vopal est déjà en marche !!|")
                                       + withoutPathMarks(alreadyRunningText(withTrailingSep(
                                                              QDir::toNativeSeparators(data))))
                                             .replace(QStringLiteral("\r\n"), QStringLiteral("/"))});
            QVERIFY2(out.contains(QStringLiteral("start 0")), qPrintable(out.join(u'\n')));
            QCOMPARE(snapshot(data), dataBefore);
        }
        QFile go(joinPath(dir.path(), "go"));
        QVERIFY(go.open(QIODevice::WriteOnly));
        const QStringList firstOut = killed ? elsewhere->finished() : first->finished();
        QVERIFY2(firstOut.contains(QStringLiteral("start -1")), qPrintable(firstOut.join(u'\n')));
    }

    // A data folder that cannot be written: no lock can be made there, and a
    // lock left by a run that is over cannot be removed. The start says that
    // the folder cannot be written and goes on, touching nothing there. As
    // the superuser writes into read-only folders, the run gives up its
    // rights first.
    void aDataFolderThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("leftLock");
        QTest::newRow("no lock") << false;
        QTest::newRow("lock of a run that is over") << true;
    }
    void aDataFolderThatCannotBeWritten()
    {
        QFETCH(bool, leftLock);
        QTemporaryDir dir;
        const QString home = joinPath(dir.path(), "home");
        QVERIFY(QDir().mkpath(home));
        const QString base = joinPath(dir.path(), "first");
        configured(base);
        const QString data = joinPath(base, "DataBul");
        if (leftLock) {
            QFile f(joinPath(data, dataFolderLockName()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This machine, before its last start.
            f.write("4242\nvopal\n" + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId()
                    + "\nan earlier boot\n");
        }
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        QStringList more;
        if (::geteuid() == 0) {
            // The run's folders open to the user it becomes; its temporary
            // folder is its own, inside the test's.
            QVERIFY(QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner));
            const QString temp = joinPath(dir.path(), "tmp");
            QVERIFY(QDir().mkpath(temp));
            QVERIFY(QFile::setPermissions(temp, QFileDevice::Permissions(0x7777)));
            more << QStringLiteral("VOPAL_UNPRIVILEGED=1") << QStringLiteral("TMPDIR=") + temp;
        }
        QVERIFY(QFile::setPermissions(data, readOnly));
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(data, readOnly | QFileDevice::WriteOwner);
        });
        const QStringList dataBefore = snapshot(data);

        Run run(dir.path(), base, QString(), more);
        const QStringList out = run.finished();
        QVERIFY2(out.contains(QStringLiteral("start -1")), qPrintable(out.join(u'\n')));
        QCOMPARE(messages(out), QStringList{dataFolderReadOnlyTitle() + u'|'
                                            + withoutPathMarks(dataFolderReadOnlyText(
                                                                   withTrailingSep(QDir::toNativeSeparators(data))))
                                                  .replace("\r\n", "/")});
        QCOMPARE(snapshot(data), dataBefore);
    }
};

int main(int argc, char *argv[])
{
    // A run as a user without the superuser's rights, who cannot write into
    // a read-only folder: given up before anything else.
    if (qEnvironmentVariableIsSet("VOPAL_UNPRIVILEGED") && ::geteuid() == 0) {
        constexpr unsigned kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            std::perror("giving up the superuser's rights");
            return 2;
        }
    }
    // A run started with the rights on new files given (umask 077: for its
    // user alone).
    if (qEnvironmentVariableIsSet("VOPAL_UMASK"))
        ::umask(mode_t(qEnvironmentVariable("VOPAL_UMASK").toUInt(nullptr, 8)));
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VOPAL_SECOND_START_CHILD")) {
        QApplication::setApplicationName(QStringLiteral("Vopal"));
        QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        QApplication::setQuitOnLastWindowClosed(false);
        return runChild();
    }
    TestSecondStart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secondstart.moc"
