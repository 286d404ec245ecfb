// The About box: its version line, its keys, and the search for the
// system-information tool.
#include "core/settings.h"
#include "core/ui/aboutbox.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/sysinfo.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Writes a two-line shell script body at the given place in the sandbox, then sets owner read and
// write, plus owner execute only when asked. It returns the full path, so one helper gives both a
// runnable and a non-runnable file at a known location.
QString makeFile(const Sandbox &box, const QString &relative, bool executable)
{
    box.write(relative, "#!/bin/sh\n");
    const QString p = box.path(relative);
    // Only owner bits are set, so for these files the execute bit alone decides whether the tool
    // search treats the file as a program.
    QFile::setPermissions(p, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        : QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, so a version set by one
    // row of versionLine never reaches the next row.
    void cleanup()
    {
        QCoreApplication::setApplicationVersion(QString());
    }

    void versionLine_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "1.2.3" << "1.2.3";
        // Leading zeros go and a missing third number shows as 0: "01.02.0003" is expected as
        // "1.2.3", and "2.1" as "2.1.0".
        QTest::newRow("leading zeros") << "01.02.0003" << "1.2.3";
        QTest::newRow("two numbers") << "2.1" << "2.1.0";
    }

    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        Sandbox box;
        QCoreApplication::setApplicationVersion(version);
        const ScreenMetrics screen{1280, 1024, 96};
        // The expected line is "Version ", the formatted version, seven blanks, then width and
        // height from the metrics; the 96 passed as the third value does not appear in the text.
        QCOMPARE(aboutVersionLine(screen),
                 QStringLiteral("Version ") + shown + QStringLiteral("       Résolution écran 1280/1024  pixels"));
        AboutBox about(screen);
        // The label must hold exactly what the free function returns for the same metrics, so the
        // two cannot drift apart.
        QCOMPARE(about.lblVersion->text(), aboutVersionLine(screen));
        QVERIFY(about.lblVersion->text().endsWith(QStringLiteral(" 1280/1024  pixels")));
        QCOMPARE(about.lblTitle->text(), applicationTitle());
        QCOMPARE(about.windowTitle(), QStringLiteral("À propos de Vopal"));
        QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("Infos &système..."));
        // No description and no warning are given: both labels stay, empty,
        // in their colours.
        QCOMPARE(about.lblDescription->text(), QString());
        QCOMPARE(about.lblDisclaimer->text(), QString());
        QCOMPARE(about.lblDescription->palette().color(about.lblDescription->backgroundRole()), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(about.lblDisclaimer->palette().color(about.lblDisclaimer->backgroundRole()), QColor(0xFF, 0xE0, 0xC0));
        // Heights are compared only after show(), because the layout gives the labels their sizes
        // when the box is shown; empty labels taller than the version line show that their room
        // stays reserved.
        about.show();
        QVERIFY(about.lblDescription->height() > about.lblVersion->height());
        QVERIFY(about.lblDisclaimer->height() > about.lblVersion->height());
    }

    void escapeAndEnterClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void escapeAndEnterClose()
    {
        QFETCH(int, key);
        Sandbox box;
        bool pressed = false;
        // A zero-delay timer runs on the first pass of the event loop that showAboutBox spins, so
        // at that point the active modal widget is the box and the key goes to it.
        QTimer::singleShot(0, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                pressed = true;
                QTest::keyClick(w, Qt::Key(key));
            }
        });
        // Should the key not close it, the test still ends (and fails).
        bool forced = false;
        // After three seconds, a box still open is closed and flagged, so a key that fails to
        // close it makes the test fail instead of hang.
        QTimer::singleShot(3000, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                forced = true;
                w->close();
            }
        });
        // Both timers fire while this call is running, so it returns only once the box has closed.
        showAboutBox();
        QVERIFY(pressed);
        QVERIFY(!forced);
    }

    void systemInformationTool_data()
    {
        QTest::addColumn<QString>("firstValue");    // "" missing, "exe", "plain" (not executable)
        QTest::addColumn<QString>("secondValue");   // "" missing, "with" (folder with the tool), "without"
        QTest::addColumn<QString>("started");       // "first", "second" or "" (message)
        QTest::addColumn<bool>("secondAsked");
        QTest::newRow("first value") << "exe" << "with" << "first" << false;
        QTest::newRow("first value names no program") << "plain" << "with" << "" << false;
        QTest::newRow("second value") << "" << "with" << "second" << true;
        QTest::newRow("second folder without the tool") << "" << "without" << "" << true;
        QTest::newRow("neither") << "" << "" << "" << true;
    }

    // The registry seam answers two lookups: the MSINFO "PATH" value, which names the program
    // itself, and the "Shared Tools Location" value, which names a folder expected to hold
    // MSINFO32.EXE.
    void systemInformationTool()
    {
        QFETCH(QString, firstValue);
        QFETCH(QString, secondValue);
        QFETCH(QString, started);
        QFETCH(bool, secondAsked);
        Sandbox box;
        ScriptedDialogs dlg;
        const QString first = firstValue == QStringLiteral("exe") ? makeFile(box, QStringLiteral("tools/info.exe"), true)
                              : firstValue == QStringLiteral("plain") ? makeFile(box, QStringLiteral("tools/info.txt"), false)
                                                                     : QString();
        // The tool file exists in "with" for every row, so the rows differ only in what the
        // registry answers.
        const QString second = makeFile(box, QStringLiteral("with/MSINFO32.EXE"), true);
        QDir().mkpath(box.path(QStringLiteral("without")));
        QStringList asked;
        // Each lookup is logged as "root|key|value", so the test checks both which lookups ran and
        // in what order.
        box.seams.registry = [&](const QString &root, const QString &key, const QString &value, QString *out) {
            asked << root + u'|' + key + u'|' + value;
            if (key == QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO") && value == QStringLiteral("PATH")
                && !first.isEmpty()) {
                *out = first;
                return true;
            }
            if (key == QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location") && value == QStringLiteral("MSINFO")
                && !secondValue.isEmpty()) {
                *out = box.path(secondValue);
                return true;
            }
            return false;
        };
        QStringList runs;
        // The starter logs the program and reports success without running anything.
        box.seams.starter = [&](const QString &program, const QStringList &) {
            runs << program;
            return true;
        };

        AboutBox about(LectureEcran());
        about.cmdSysInfo->click();

        QCOMPARE(asked.first(), QStringLiteral("HKEY_LOCAL_MACHINE|SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH"));
        // The second lookup happens only when the first value is missing. In the "plain" row the
        // first value names a file that is not executable: the search stops there with the
        // message, and the folder lookup never runs.
        QCOMPARE(asked.size(), secondAsked ? 2 : 1);
        if (started.isEmpty()) {
            QVERIFY(runs.isEmpty());
            // The failure message is one box with an empty title, no icon and an OK button only.
            QCOMPARE(dlg.shown.size(), 1);
            QCOMPARE(dlg.shown[0].title, QString());
            QCOMPARE(dlg.shown[0].text, QStringLiteral("Les informations système ne sont pas disponibles pour l'instant"));
            QCOMPARE(dlg.shown[0].icon, MsgIcon::None);
            QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
        } else {
            // Exactly one program is started: the first value when it is runnable, otherwise
            // MSINFO32.EXE from the second folder.
            QCOMPARE(runs, QStringList{started == QStringLiteral("first") ? first : second});
            QVERIFY(dlg.shown.isEmpty());
        }
        // The button does not close the box.
        QCOMPARE(about.result(), int(QDialog::Rejected));
    }

    // Without a registry, the sandbox's list of tools is tried in order. A missing path and a
    // non-executable file are passed over, and the first runnable one is started with its own
    // arguments.
    void knownProgramsWithoutRegistry()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows reads the registry");
#endif
        Sandbox box;
        ScriptedDialogs dlg;
        const QString plain = makeFile(box, QStringLiteral("bin/notrunnable"), false);
        const QString tool = makeFile(box, QStringLiteral("bin/sysinfo-tool"), true);
        QStringList runs;
        box.seams.starter = [&](const QString &program, const QStringList &args) {
            runs << program << args;
            return true;
        };
        box.seams.sysInfoTools = QList<SysInfoTool>{{box.path(QStringLiteral("bin/missing")), {}},
                                                    {plain, {}},
                                                    {tool, {QStringLiteral("--summary")}}};
        AboutBox about(LectureEcran());
        about.StartSysInfo();
        QCOMPARE(runs, (QStringList{tool, QStringLiteral("--summary")}));
        QVERIFY(dlg.shown.isEmpty());

        // Nothing installed, or the start fails: the message.
        box.seams.sysInfoTools = QList<SysInfoTool>{{plain, {}}};
        about.StartSysInfo();
        box.seams.sysInfoTools = QList<SysInfoTool>{{tool, {}}};
        box.seams.starter = [](const QString &, const QStringList &) { return false; };
        about.StartSysInfo();
        QCOMPARE(dlg.messageTitles().size(), 2);
        QCOMPARE(dlg.shown[1].text, QStringLiteral("Les informations système ne sont pas disponibles pour l'instant"));
    }

    void onlyExecutableFilesByFullPath()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows tells programs by their .exe suffix");
#endif
        Sandbox box;
        // Only an existing, executable regular file named by its full path passes. A folder, a
        // missing file, a bare name, an empty string and a real path with text appended are all
        // refused.
        QVERIFY(isExecutableFile(makeFile(box, QStringLiteral("a/run"), true)));
        QVERIFY(!isExecutableFile(makeFile(box, QStringLiteral("a/text"), false)));
        QVERIFY(!isExecutableFile(box.path(QStringLiteral("a"))));          // a folder
        QVERIFY(!isExecutableFile(box.path(QStringLiteral("a/none"))));
        QVERIFY(!isExecutableFile(QStringLiteral("run")));                   // not a full path
        QVERIFY(!isExecutableFile(QString()));
        QVERIFY(!isExecutableFile(box.path(QStringLiteral("a/run")) + QStringLiteral(" ; rm -rf x")));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
