// Qt's own scaling kept off as the program starts, and the session's
// environment given back once the application object exists: Qt does not
// scale the program's windows, while the programs it starts (help viewer,
// system-information tool) inherit the environment the session gave it. The
// main below starts as the program's does, in a session that sets Qt's
// scaling variables as a desktop may: one on, one a scale factor, one unset.
#include "platform/screen.h"

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace vopal;

namespace {

QStringList environmentNow()
{
    QStringList e = QProcessEnvironment::systemEnvironment().toStringList();
    e.sort();
    return e;
}

} // namespace

class TestQtScaling : public QObject {
    Q_OBJECT
    const QStringList m_session;   // before the start
    const QStringList m_forQt;     // while the application object was made
    const QStringList m_afterwards;   // once it was made (before the tests ran)

public:
    TestQtScaling(QStringList session, QStringList forQt, QStringList afterwards)
        : m_session(std::move(session)), m_forQt(std::move(forQt)), m_afterwards(std::move(afterwards))
    {
    }

private slots:
    // Qt was made without its scaling and without the session's factor,
    // which it applies even with its scaling off.
    void qtDoesNotScale()
    {
        QVERIFY(m_forQt.contains(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")));
        for (const QString &v : m_forQt)
            QVERIFY2(!v.startsWith(QStringLiteral("QT_SCALE_FACTOR=")) && !v.startsWith(QStringLiteral("QT_SCREEN_SCALE_FACTORS=")),
                     qPrintable(v));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    }

    // Afterwards the environment is the session's again, every variable as
    // it was (set, changed back or given back), and a program started
    // inherits it.
    void startedProgramsGetTheSessionsEnvironment()
    {
        QCOMPARE(m_afterwards, m_session);
        const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
        if (env.isEmpty())
            QSKIP("no env program here");
        QProcess p;
        p.start(env, {});
        QVERIFY(p.waitForFinished(30000));
        QStringList seen = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(seen.contains(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=1")));
        QVERIFY(seen.contains(QStringLiteral("QT_SCALE_FACTOR=1.5")));
        for (const QString &v : seen)
            QVERIFY2(!v.startsWith(QStringLiteral("QT_SCREEN_SCALE_FACTORS=")), qPrintable(v));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qputenv("QT_SCALE_FACTOR", "1.5");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    const QStringList session = environmentNow();
    const ScalingEnvironment outside = keepQtFromScaling();
    const QStringList forQt = environmentNow();
    QGuiApplication app(argc, argv);
    outside.restore();
    TestQtScaling test(session, forQt, environmentNow());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtscaling.moc"
