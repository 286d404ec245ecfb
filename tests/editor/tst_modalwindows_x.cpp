// The editor on a real X server with a window manager: a modal window opened
// from it and closed by the keyboard gives the keyboard back to the editor,
// for the window manager and the X server as for the program, so that the
// keys typed next reach the editor's field. Keys are typed through the X
// server (xdotool).
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "editor/formsurface.h"
#include "platform/ui/qtdialogs.h"
#include "printing/ui/paramtransfer.h"
#include "support/editorfixture.h"
#include "support/xsession.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Keys typed on the X server's keyboard (xdotool key names: Return, Escape, 5).
bool typeOnX(const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys.split(u' ')) == 0;
}

} // namespace

class TestModalWindowsX : public QObject, public EditorFixture {
    Q_OBJECT

    bool editorActive() override { return waitUntilActiveForBoth(w.get()); }
    void settle() override
    {
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
    }
    void init()
    {
        openSandbox();
        openEditor();
    }
    void cleanup()
    {
        setDialogs(nullptr);
        closeEditor();
    }

    // The window, and how the driver leaves it by the keyboard once it is
    // active: the import done by Return on its button and its message
    // answered by Return (the message and the import window close at once);
    // the import window left by Escape; the About box left by Return on its
    // "OK". The window manager is held still while the last key closes them,
    // as a busy machine holds it: it finds the windows gone all at once.
    // Then the X server's keyboard is on the editor's window, and a digit
    // typed lands in the field of the train number of line 1.
    void theKeyboardComesBackToTheEditor_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");   // "button name:key" on the window
        QTest::addColumn<bool>("message");   // a message follows, answered by Return
        QTest::newRow("import, its message answered") << "ImportPara" << "cmdImporter:Return" << true;
        QTest::newRow("import window left by Escape") << "ImportPara" << ":Escape" << false;
        QTest::newRow("About box") << "A_propos" << "cmdOK:Return" << false;
    }
    void theKeyboardComesBackToTheEditor()
    {
        QFETCH(QString, command);
        QFETCH(QString, keys);
        QFETCH(bool, message);
        // A print table in the folder the import window opens on.
        const QString table = QDir::home().filePath(QStringLiteral("ParametresImp.txt"));
        QVERIFY(QFile::copy(QStringLiteral(VOPAL_TEST_DATA "/printing/ParametresImp.defaults.txt"), table));
        const auto removeTable = qScopeGuard([table] { QFile::remove(table); });
        clickBox(58);
        QCOMPARE(current(), 58);

        installQtDialogs();
        const QString button = keys.section(u':', 0, 0);
        const QString key = keys.section(u':', 1);
        QList<QPointer<QWidget>> answered;
        QStringList seen;
        bool held = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget *m = activeModalForBoth();
            if (!m || answered.contains(m))
                return;
            answered << m;
            seen << m->objectName() + u' ' + QLatin1String(m->metaObject()->className());
            const bool box = qobject_cast<QMessageBox *>(m);
            if (!box && !button.isEmpty())
                m->findChild<QPushButton *>(button)->setFocus(Qt::TabFocusReason);
            if (box || !message)
                held = XSession::current().holdWindowManager(true);
            typeOnX(box ? QStringLiteral("Return") : key);
        });
        driver.start(20);
        probe().action(command)->trigger();
        driver.stop();
        if (held)
            QVERIFY(XSession::current().holdWindowManager(false));
        setDialogs(dlg.get());
        QVERIFY(held);
        QCOMPARE(seen.size(), message ? 2 : 1);

        const WId editor = w->winId();
        QVERIFY2(QTest::qWaitFor([&] { return xInputFocusWindow() == editor; }, 30000),
                 qPrintable(QStringLiteral("the X keyboard is on %1, the editor is %2; windows: %3; %4")
                                .arg(xInputFocusWindow()).arg(editor).arg(seen.join(u", "), whoIsActive(w.get()))));
        QVERIFY(typeOnX(QStringLiteral("5")));
        QTRY_COMPARE_WITH_TIMEOUT(day().box(58), QStringLiteral("5"), 30000);
    }
};

VOPAL_X_TEST_MAIN(TestModalWindowsX)
#include "tst_modalwindows_x.moc"
