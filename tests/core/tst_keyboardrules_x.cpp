// The keyboard's rules on a real X server with a window manager, with
// windows of their own: a window the program brings forward (showInFront)
// keeps the keyboard from a modal window closed just before, although that
// window's closing hands the keyboard back to the window under it.
#include "core/ui/keyboardrules.h"
#include "core/ui/windowkit.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Waits until the window manager has handled every request the program
// made so far: it handles them in order, and a window of ours it puts away
// to its icon (waited for) comes after them.
bool windowManagerCaughtUp()
{
    QCoreApplication::processEvents();
    QWidget scratch;
    scratch.setAttribute(Qt::WA_ShowWithoutActivating);
    scratch.setGeometry(0, 0, 50, 50);
    scratch.show();
    if (!QTest::qWaitForWindowExposed(&scratch))
        return false;
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"),
                                                         QString::number(scratch.winId())})
        == 0;
}

} // namespace

class TestKeyboardRulesX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        installKeyboardRules();
    }

    // A window already on screen, behind the one a modal window stands
    // over: the handler that closes the modal window brings it forward.
    void aWindowBroughtForwardKeepsTheKeyboard()
    {
        QWidget under, other;
        under.setObjectName(QStringLiteral("under"));
        other.setObjectName(QStringLiteral("other"));
        other.setGeometry(50, 50, 300, 200);
        other.show();
        under.setGeometry(400, 50, 300, 200);
        under.show();
        under.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&under), &under);

        QDialog modal(&under);
        modal.setObjectName(QStringLiteral("modal"));
        modal.resize(200, 100);
        bool closed = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            if (closed || activeModalForBoth() != &modal)
                return;
            closed = true;
            modal.accept();
            showInFront(&other);
        });
        driver.start(20);
        modal.exec();
        driver.stop();
        QVERIFY(closed);
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&other), &other);
        QVERIFY(windowManagerCaughtUp());
        VOPAL_VERIFY_ACTIVE(staysActive(&other), &other);
        QCOMPARE(xInputFocusWindow(), other.winId());
    }
};

VOPAL_X_TEST_MAIN(TestKeyboardRulesX)
#include "tst_keyboardrules_x.moc"
