// A message's text taken out of it on a real X server with a window manager,
// as the driver does it with the mouse and the keyboard: a part of the text
// selected with the mouse is offered, for the middle button to paste, as the
// message says it, and Ctrl+C copies it so, without the marks that lay out
// its paths. Ctrl+C held down since before the message opened copies
// nothing there until it is pressed again.
#include "core/ui/keyboardrules.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/ui/qtdialogs.h"
#include "support/heldkey.h"
#include "support/xinput.h"
#include "support/xsession.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

const QString kFolder = QStringLiteral("/media/CLE USB DU CONDUCTEUR/ROULEMENT 105 SEMAINE PAIRE HIVER 2026-2027");

// A message that names a folder, as the program words one.
QString folderMessage()
{
    return QStringLiteral("Le dossier ") + pathInMessage(kFolder) + QStringLiteral(" n'existe plus ! ") + kCrLf
           + QStringLiteral("Il est retiré de la liste des dossiers roulement.");
}

// The label that shows a message's text.
QLabel *shownText(const QMessageBox *box)
{
    for (QLabel *l : box->findChildren<QLabel *>())
        if (l->isVisible() && l->text().startsWith(u"Le dossier"))
            return l;
    return nullptr;
}

} // namespace

class TestMessageCopyX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VOPAL_REQUIRE_X_SESSION(true);
        installKeyboardRules();
        installQtDialogs();
    }
    void init()
    {
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    // The whole text swept with the mouse, from before its first letter to
    // beyond its last, then Ctrl+C.
    void aTextSelectedWithTheMouseIsTakenAsTheMessageSaysIt()
    {
        QWidget owner;
        owner.setObjectName(QStringLiteral("owner"));
        owner.setGeometry(100, 100, 400, 300);
        owner.show();
        owner.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&owner), &owner);
        QString offered, copied, selected;
        bool reached = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(activeModalForBoth());
            if (reached || !box)
                return;
            reached = true;
            QLabel *text = shownText(box);
            if (text) {
                const QRect inside = text->contentsRect();
                const bool swept = XInput()
                                       .drag(onXScreen(text, inside.topLeft() + QPoint(1, 1)),
                                             onXScreen(text, inside.bottomRight() - QPoint(1, 1)))
                                       .send();
                if (swept && QTest::qWaitFor([text] { return text->hasSelectedText(); }, 30000)) {
                    selected = text->selectedText();
                    offered = QGuiApplication::clipboard()->text(QClipboard::Selection);
                    if (XInput().key(QStringLiteral("ctrl+c")).send())
                        static_cast<void>(QTest::qWaitFor([&copied] {
                            copied = QGuiApplication::clipboard()->text();
                            return !copied.isEmpty();
                        }, 30000));
                }
            }
            box->accept();
        });
        driver.start(20);
        {
            const DialogParentScope scope(&owner);
            showMessage(QStringLiteral("Dossier"), folderMessage(), MsgIcon::Exclamation);
        }
        QVERIFY(reached);
        QVERIFY2(!selected.isEmpty(), "the mouse selected nothing");
        const QString said = withoutPathMarks(folderMessage());
        QCOMPARE(offered, said);
        QCOMPARE(copied, said);
    }

    // Ctrl+C on a window opens the message; held down, its repeats reach
    // the message: they copy nothing. Pressed again, it copies the text.
    void aCopyHeldIntoAMessageCopiesNothing()
    {
        QWidget owner;
        owner.setObjectName(QStringLiteral("owner"));
        owner.setGeometry(100, 100, 400, 300);
        int opened = 0;
        QShortcut copy(QKeySequence::Copy, &owner);
        KeyHold hold(QStringLiteral("ctrl+c"));
        QString duringHold, afterwards;
        int reachedBox = 0;
        bool answered = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(activeModalForBoth());
            if (answered || !box || !hold.over())
                return;
            answered = true;
            reachedBox = hold.pressesOn(box->winId());
            duringHold = QGuiApplication::clipboard()->text();
            if (XInput().key(QStringLiteral("ctrl+c")).send())
                static_cast<void>(QTest::qWaitFor([&afterwards] {
                    afterwards = QGuiApplication::clipboard()->text();
                    return !afterwards.isEmpty();
                }, 30000));
            box->accept();
        });
        connect(&copy, &QShortcut::activated, [&] {
            ++opened;
            driver.start(20);
            const DialogParentScope scope(&owner);
            showMessage(QStringLiteral("Dossier"), folderMessage(), MsgIcon::Exclamation);
        });
        owner.show();
        owner.activateWindow();
        VOPAL_VERIFY_ACTIVE(waitUntilActiveForBoth(&owner), &owner);
        hold.start();
        QVERIFY(QTest::qWaitFor([&] { return hold.over() && answered; }, 60000));
        QVERIFY(!hold.failed());
        QVERIFY2(hold.presses() > 1, "the X server sent no repeat");
        QCOMPARE(opened, 1);
        QVERIFY2(reachedBox > 0, "no repeat reached the message");
        QCOMPARE(duringHold, QString());
        QCOMPARE(afterwards, withoutPathMarks(folderMessage()));
    }
};

VOPAL_X_TEST_MAIN(TestMessageCopyX)
#include "tst_messagecopy_x.moc"
