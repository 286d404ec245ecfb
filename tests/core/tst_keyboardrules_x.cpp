// The keyboard's rules on a real X server with a window manager, with
// windows of their own: a window the program brings forward (showInFront)
// keeps the keyboard from a modal window closed just before, although that
// window's closing hands the keyboard back to the window under it; a key
// held down through the X server, whose first press opened a window, runs
// no shortcut of that window with its repeats.
#include "core/ui/keyboardrules.h"
#include "core/ui/windowkit.h"
#include "support/xinput.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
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

    // Alt+E held on a window whose button "&Encore" opens a window with a
    // button "&Encore" of its own: the first press presses the first
    // button; the repeats leave the second one alone, and the second window
    // waits for the driver.
    void aHeldKeyRunsNoShortcutOfTheWindowItOpened()
    {
        QWidget first;
        first.setObjectName(QStringLiteral("first"));
        first.setGeometry(50, 50, 300, 200);
        auto *openIt = new QPushButton(QStringLiteral("&Encore"), &first);
        QDialog second(&first);
        second.setObjectName(QStringLiteral("second"));
        second.resize(200, 100);
        auto *pressIt = new QPushButton(QStringLiteral("&Encore"), &second);
        int opened = 0, pressed = 0;
        connect(pressIt, &QPushButton::clicked, [&pressed] { ++pressed; });
        bool stayed = false;
        KeyHold hold(QStringLiteral("alt+e"));
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (!hold.over() || !second.isVisible())
                return;
            stayed = true;
            second.reject();
        });
        connect(openIt, &QPushButton::clicked, [&] {
            ++opened;
            answer.start(20);
            second.exec();
        });
        first.show();
        first.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&first), &first);
        hold.start();
        QVERIFY(QTest::qWaitFor([&] { return hold.over(); }, 60000));
        QVERIFY(!hold.failed());
        QVERIFY2(hold.presses() > 1, "the X server sent no repeat");
        QCOMPARE(opened, 1);
        QVERIFY(stayed);
        QCOMPARE(pressed, 0);
    }
};

VOPAL_X_TEST_MAIN(TestKeyboardRulesX)
#include "tst_keyboardrules_x.moc"
