// The keyboard's rules on a real X server with a window manager, with
// windows of their own: a window the program shows or brings forward
// (showInFront) just after a message closed keeps the keyboard, although the
// message's closing hands the keyboard back to the window under it; a key
// held down through the X server, whose first press opened a window, runs
// no shortcut of that window with its repeats.
#include "core/ui/keyboardrules.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/ui/qtdialogs.h"
#include "support/xinput.h"
#include "support/xsession.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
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
        installQtDialogs();
    }

    // A message answered with Return through the X server, then the code
    // after it gives the keyboard to another window: a window already on
    // screen beside the one the message stood over, brought forward
    // (showInFront); or a new window shown as any window shows. That window
    // keeps the keyboard and the keys typed next, although the message's
    // closing hands the keyboard back to the window under it. The window manager is held still from the key until
    // the program has done with the close, as a busy machine holds it: it
    // then acts on the program's requests only afterwards, in their order,
    // and a give-back left standing would come last.
    void aWindowShownAfterAMessageKeepsTheKeyboard_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("on screen, brought forward") << true;
        QTest::newRow("new, shown") << false;
    }
    void aWindowShownAfterAMessageKeepsTheKeyboard()
    {
        QFETCH(bool, onScreen);
        QWidget under, other;
        under.setObjectName(QStringLiteral("under"));
        other.setObjectName(QStringLiteral("other"));
        auto *underLine = new QLineEdit(&under);
        auto *otherLine = new QLineEdit(&other);
        other.setGeometry(50, 50, 300, 200);
        under.setGeometry(400, 50, 300, 200);
        otherLine->setFocus();
        underLine->setFocus();
        if (onScreen)
            other.show();
        under.show();
        under.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&under), &under);

        bool held = false;
        const auto letGo = qScopeGuard([&held] {
            if (held)
                XSession::current().holdWindowManager(false);
        });
        QTimer driver;
        bool keySent = false;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget *box = activeModalForBoth();
            if (keySent || !box || !box->inherits("QMessageBox"))
                return;
            held = XSession::current().holdWindowManager(true);
            keySent = held && XInput().key(QStringLiteral("Return")).send();
            if (!keySent)
                qobject_cast<QDialog *>(box)->reject();
        });
        driver.start(20);
        {
            const DialogParentScope scope(&under);
            showMessage(QStringLiteral("Message"), QStringLiteral("Le dossier est sauvegardé."), MsgIcon::Information);
        }
        driver.stop();
        QVERIFY(keySent);
        if (onScreen)
            showInFront(&other);
        else
            other.show();
        // The close is done with once the events it posted have run.
        bool turned = false;
        QMetaObject::invokeMethod(qApp, [&turned] { turned = true; }, Qt::QueuedConnection);
        QVERIFY(QTest::qWaitFor([&turned] { return turned; }, 30000));
        QVERIFY(XSession::current().holdWindowManager(false));
        held = false;

        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&other), &other);
        QVERIFY(windowManagerCaughtUp());
        VOPAL_VERIFY_ACTIVE(staysActive(&other), &other);
        QCOMPARE(xInputFocusWindow(), other.winId());
        QVERIFY(XInput().type(QStringLiteral("abc")).send());
        QVERIFY(QTest::qWaitFor([&] { return otherLine->text().size() + underLine->text().size() >= 3; }, 30000));
        QCOMPARE(otherLine->text(), QStringLiteral("abc"));
        QCOMPARE(underLine->text(), QString());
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
