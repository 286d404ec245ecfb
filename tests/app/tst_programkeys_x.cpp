// The program itself, started as the driver starts it, on a real X server
// with a window manager; its clicks and keys go through the server, as the
// driver's do. Return held a moment too long on "Nouvelle Journée" of the
// pop-up menu opens the question, which waits for the driver: the key's
// repeats do not answer it (Ctrl+C then copies its text), a fresh Return
// does. The program runs from a folder of the test's own (the data folder
// lies beside the program), with a home of its own and a print system that
// never answers, whatever this machine has.
#include "support/xsession.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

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
// as shipped, with the identity block already given (no first-start window).
bool install(const QString &folder)
{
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

    void returnHeldOnNewDayLeavesTheQuestionWaiting()
    {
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
        // Return held: the question comes up while the key is down; the key
        // stays down a while longer, the server repeating it to the question.
        QVERIFY(send({QStringLiteral("keydown"), QStringLiteral("Return")}));
        auto letGo = qScopeGuard([] { send({QStringLiteral("keyup"), QStringLiteral("Return")}); });
        QVERIFY2(waitForActive(kQuestion), qPrintable(whatIsActive()));
        QVERIFY(send({QStringLiteral("sleep"), QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("Return")}));
        letGo.dismiss();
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
        QCOMPARE(m_program.state(), QProcess::Running);
    }
};

VOPAL_X_TEST_MAIN(TestProgramKeysX)
#include "tst_programkeys_x.moc"
