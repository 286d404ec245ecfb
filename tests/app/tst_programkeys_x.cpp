// The program itself, started as the driver starts it, on a real X server
// with a window manager; its clicks and keys go through the server, as the
// driver's do. Return held a moment too long on "Nouvelle Journée" of the
// pop-up menu opens the question, which waits for the driver: the key's
// repeats do not answer it (Ctrl+C then copies its text), nor do they run
// anything else (the menu's "Aide" stays shut), and a fresh Return answers
// it. The program runs from a folder of the test's own (the data folder lies
// beside the program), with a home of its own, a print system that never
// answers and a document viewer of the test's own, whatever this machine
// has.
#include "support/xsession.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <signal.h>
#include <unistd.h>

using namespace vopal::test;

namespace {

const QString kEditor = QStringLiteral("EDITEUR DE BULLETIN DE SERVICE VO 2004");
const QString kNoPrintSystem = QStringLiteral("Attention le système d'impression ne répond pas !!");
// The title of the program's messages and questions.
const QString kQuestion = QStringLiteral("Vopal");

// What xdotool prints for the arguments; empty when it fails.
QString xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool send(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The installation the test runs: the program, and beside it the data folder
// as shipped, with the identity block already given (no first-start window)
// and a help file, which "Aide" would show; and, in a folder of its own, the
// document viewer the program finds first (xdg-open), which notes each
// document it is asked to show in "shown.txt".
bool install(const QString &folder)
{
    const QString viewer = QDir(folder).filePath(QStringLiteral("bin/xdg-open"));
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin"))))
        return false;
    QFile script(viewer);
    const QByteArray noted = QFile::encodeName(QDir(folder).filePath(QStringLiteral("shown.txt")));
    const QByteArray notes = "#!/bin/sh\necho \"$@\" >> '" + noted + "'\n";
    if (!script.open(QIODevice::WriteOnly) || script.write(notes) != notes.size() || !script.flush()
        || !script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    script.close();
    const QString program = QDir(folder).filePath(QStringLiteral("vopal"));
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("DataBul"))) || !QDir().mkpath(QDir(folder).filePath(QStringLiteral("home"))))
        return false;
    // The same file under a second name where the file system allows it.
    if (::link(QFile::encodeName(QStringLiteral(VOPAL_PROGRAM)).constData(), QFile::encodeName(program).constData()) != 0
        && !QFile::copy(QStringLiteral(VOPAL_PROGRAM), program))
        return false;
    QDirIterator shipped(QStringLiteral(VOPAL_SOURCE_DIR "/DataBul"), QDir::Files);
    while (shipped.hasNext()) {
        const QString from = shipped.next();
        if (!QFile::copy(from, QDir(folder).filePath(QStringLiteral("DataBul/") + shipped.fileName())))
            return false;
    }
    QFile help(QDir(folder).filePath(QStringLiteral("DataBul/AideVopal1.html")));
    if (!help.open(QIODevice::WriteOnly) || help.write("<html></html>") != 13 || !help.flush())
        return false;
    QFile config(QDir(folder).filePath(QStringLiteral("DataBul/Config.ini")));
    const QByteArray lines = "[Cartouche]\r\ncondition=1\r\n";
    return config.open(QIODevice::WriteOnly) && config.write(lines) == lines.size() && config.flush();
}

} // namespace

class TestProgramKeysX : public QObject {
    Q_OBJECT

    QString m_folder;
    QProcess m_program;

    // The window the window manager holds active, where it is the program's.
    WId activeOfProgram()
    {
        const WId w = windowManagerActiveWindow();
        if (w == 0 || xdotool({QStringLiteral("getwindowpid"), QString::number(w)}) != QString::number(m_program.processId()))
            return 0;
        return w;
    }
    QString activeTitle()
    {
        const WId w = activeOfProgram();
        return w ? xdotool({QStringLiteral("getwindowname"), QString::number(w)}) : QString();
    }
    // Waits until the program's window of that title is active; its window.
    WId waitForActive(const QString &title)
    {
        WId found = 0;
        static_cast<void>(QTest::qWaitFor([&] {
            if (m_program.state() != QProcess::Running)
                return true;
            const WId w = activeOfProgram();
            if (w && xdotool({QStringLiteral("getwindowname"), QString::number(w)}) == title)
                found = w;
            return found != 0;
        }, 60000));
        return found;
    }
    QString whatIsActive() { return QStringLiteral("active: \"%1\"").arg(activeTitle()); }
    // How many windows of the program are on the screen.
    int programWindowsShown()
    {
        const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(m_program.processId())});
        return found.isEmpty() ? 0 : int(found.split(u'\n').size());
    }
    // Stops the program or lets it go on, as a machine too busy to run it
    // does.
    bool holdProgram(bool hold)
    {
        const qint64 pid = m_program.processId();
        return pid > 0 && ::kill(pid_t(pid), hold ? SIGSTOP : SIGCONT) == 0;
    }
    QString shown()
    {
        QFile notes(QDir(m_folder).filePath(QStringLiteral("shown.txt")));
        return notes.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(notes.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        m_folder = QDir::home().filePath(QStringLiteral("installation"));
        QVERIFY(install(m_folder));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QDir(m_folder).filePath(QStringLiteral("home")));
        // A print system that never answers: nothing listens there.
        env.insert(QStringLiteral("CUPS_SERVER"), QDir(m_folder).filePath(QStringLiteral("cups.sock")));
        // The document viewer of the test's own comes first.
        env.insert(QStringLiteral("PATH"),
                   QDir(m_folder).filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(m_folder);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(QDir(m_folder).filePath(QStringLiteral("vopal")), QStringList());
        QVERIFY2(m_program.waitForStarted(30000), qPrintable(m_program.errorString()));
        // The start says the print system does not answer: a fresh Return
        // answers, and the editor comes.
        QVERIFY2(waitForActive(kNoPrintSystem), qPrintable(whatIsActive()));
        QVERIFY(send({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY2(waitForActive(kEditor), qPrintable(whatIsActive()));
    }
    void cleanupTestCase()
    {
        stopProcess(m_program);
    }

    // The program takes the key as the server sends it; or late, held
    // still from before the key goes down until it is up again: it then
    // finds the press, its repeats and its release waiting together, the
    // repeats sent to the menu, which had the keyboard while the program
    // stood still.
    void returnHeldOnNewDayLeavesTheQuestionWaiting_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("program on time") << false;
        QTest::newRow("program late") << true;
    }
    void returnHeldOnNewDayLeavesTheQuestionWaiting()
    {
        QFETCH(bool, late);
        QFile::remove(QDir(m_folder).filePath(QStringLiteral("shown.txt")));
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        const WId editor = waitForActive(kEditor);
        QVERIFY2(editor, qPrintable(whatIsActive()));
        const QString id = QString::number(editor);
        // The pop-up menu on the form, the mouse then away from it, and its
        // second entry framed: "Nouvelle Journée".
        QVERIFY(send({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("500"), QStringLiteral("400"),
                      QStringLiteral("click"), QStringLiteral("3"), QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                      QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("key"), QStringLiteral("Down"),
                      QStringLiteral("Down")}));
        if (late) {
            // The menu on the screen, holding the keyboard, before the
            // program stops.
            QVERIFY(QTest::qWaitFor([this] { return programWindowsShown() >= 2; }, 60000));
            QVERIFY(holdProgram(true));
            auto goOn = qScopeGuard([this] { holdProgram(false); });
            QVERIFY(send({QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                          QStringLiteral("1.5"), QStringLiteral("keyup"), QStringLiteral("Return")}));
            goOn.dismiss();
            QVERIFY(holdProgram(false));
            QVERIFY2(waitForActive(kQuestion), qPrintable(whatIsActive()));
        } else {
            // Return held: the question comes up while the key is down; the
            // key stays down a while longer, the server repeating it to the
            // question.
            QVERIFY(send({QStringLiteral("keydown"), QStringLiteral("Return")}));
            auto letGo = qScopeGuard([] { send({QStringLiteral("keyup"), QStringLiteral("Return")}); });
            QVERIFY2(waitForActive(kQuestion), qPrintable(whatIsActive()));
            QVERIFY(send({QStringLiteral("sleep"), QStringLiteral("1"), QStringLiteral("keyup"),
                          QStringLiteral("Return")}));
            letGo.dismiss();
        }
        // Pressed afresh, Ctrl+C copies the text of the question still up;
        // answered by the repeats, it would have left the editor active.
        QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
        QString copied;
        QVERIFY(QTest::qWaitFor([&] {
            copied = clipboard->text();
            return copied == u" NOUVELLE JOURNEE ?" || activeTitle() == kEditor;
        }, 60000));
        QCOMPARE(copied, QStringLiteral(" NOUVELLE JOURNEE ?"));
        // A fresh Return answers it: the editor has the keyboard again, which
        // no window of the program has while a question is up.
        QVERIFY(send({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY2(waitForActive(kEditor), qPrintable(whatIsActive()));
        // Nor did the repeats run the menu's first entry, "Aide": F1 now
        // shows the help, the first document the viewer is asked to show.
        QVERIFY(send({QStringLiteral("key"), QStringLiteral("F1")}));
        QStringList asked;
        QVERIFY(QTest::qWaitFor([&] {
            asked = shown().split(u'\n', Qt::SkipEmptyParts);
            return !asked.isEmpty();
        }, 60000));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(m_program.state(), QProcess::Running);
    }
};

VOPAL_X_TEST_MAIN(TestProgramKeysX)
#include "tst_programkeys_x.moc"
