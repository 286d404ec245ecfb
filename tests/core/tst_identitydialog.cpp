// The identity block dialog: the first-start flow, a later change, and the
// behaviour of its boxes.
#include "core/settings.h"
#include "core/ui/identitydialog.h"
#include "core/ui/windowkit.h"
#include "platform/cp1252.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "support/xsession.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestIdentityDialog : public QObject {
    Q_OBJECT
private slots:
    // There is no Config.ini and the condition is 0: the state of a first start.
    void firstStartFlow()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
        sb.settings().cartoucheCondition = 0;

        QString caption, instruction;
        QString focused;
        // A zero-delay timer fires once the modal loop of showIdentityDialog is running, so the
        // active modal widget is the dialog.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            caption = d->windowTitle();
            instruction = d->lblPrincipal->text();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            // The text goes through simulated keys, so the box rules apply: the name keeps its
            // blanks and case, the establishment is upper-cased and cut to three characters, and
            // the registration number is cut to eight.
            typeText(d->txtNom, QStringLiteral(" dupré "));
            typeText(d->txtPrenom, QStringLiteral("jean"));
            typeText(d->txtEtablissement, QStringLiteral("abcd"));
            typeText(d->txtImmatriculation, QStringLiteral("123456789"));
            d->cmdOk->click();
        });
        // The third argument true selects the first-start form; the call returns true when OK
        // accepted the dialog.
        QVERIFY(showIdentityDialog(sb.day(), sb.settings(), true));

        QCOMPARE(caption, QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL"));
        QCOMPARE(instruction,
                 QStringLiteral("BONJOUR,C'EST VOTRE PREMIER DEMARRAGE DU LOGICIEL VEUILLEZ REMPLIR LE CARTOUCHE A "));
        // The focus starts in the name box.
        QCOMPARE(focused, QStringLiteral("txtNom"));
        // Stored exactly as typed, the empty residence too; boxes 1 to 5 follow.
        QCOMPARE(sb.read(QStringLiteral("DataBul/Config.ini")),
            QByteArray("[CheminDossiers]\r\nOuestVopal=") + toCp1252(sb.settings().baseFolder())
                + QByteArray("\r\n[Cartouche]\r\ncondition=1\r\nNom= dupr\xE9 \r\nPrenom=jean\r\n"
                             "Etablissement=ABC\r\nResidence=\r\nImmatriculation=12345678\r\n"));
        // The typed values also reach boxes 1 to 5 of the day; the box left untouched, residence,
        // stays empty.
        QCOMPARE(sb.day().box(1), QStringLiteral(" dupré "));
        QCOMPARE(sb.day().box(2), QStringLiteral("jean"));
        QCOMPARE(sb.day().box(3), QStringLiteral("ABC"));
        QCOMPARE(sb.day().box(4), QString());
        QCOMPARE(sb.day().box(5), QStringLiteral("12345678"));
        // A successful save shows no message.
        QVERIFY(dlg.shown.isEmpty());
    }

    // The file already holds every key, and the condition is 1.
    void laterChangeKeepsTheCondition()
    {
        Sandbox sb;
        sb.write(QStringLiteral("DataBul/Config.ini"),
                  "[Cartouche]\r\ncondition=1\r\nNom=MARTIN\r\nPrenom=Paul\r\nEtablissement=PSE\r\n"
                  "Residence=PLY\r\nImmatriculation=7012345A\r\n");
        sb.settings().cartoucheCondition = 1;
        // Box 4 is given a different value to show that the dialog fills its boxes from the file,
        // not from the day.
        sb.day().setBox(4, QStringLiteral("OLD"));

        QString caption, residence;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            caption = d->windowTitle();
            residence = d->txtResidence->text();
            d->txtResidence->clear();
            // The residence box upper-cases what is typed, so "vsg" is stored as "VSG".
            typeText(d->txtResidence, QStringLiteral("vsg"));
            d->cmdOk->click();
        });
        QVERIFY(showIdentityDialog(sb.day(), sb.settings(), false));

        QCOMPARE(caption, QStringLiteral("MODIFICATION DU CARTOUCHE A"));
        QCOMPARE(residence, QStringLiteral("PLY"));   // from the file, not from box 4
        // The existing section keeps its order with the changed key updated in place; the folder
        // section missing from the file is added at the end.
        QCOMPARE(sb.read(QStringLiteral("DataBul/Config.ini")),
            QByteArray("[Cartouche]\r\ncondition=1\r\nNom=MARTIN\r\nPrenom=Paul\r\nEtablissement=PSE\r\n"
                       "Residence=VSG\r\nImmatriculation=7012345A\r\n[CheminDossiers]\r\nOuestVopal=")
                + toCp1252(sb.settings().baseFolder()) + "\r\n");
        QCOMPARE(sb.day().box(1), QStringLiteral("MARTIN"));
        QCOMPARE(sb.day().box(4), QStringLiteral("VSG"));
    }

    // A "Config.ini" that cannot be written: the identity is in force for
    // this run, and the driver is told with the reason the write gave.
    void failedWriteSaysWhy()
    {
        // The sandbox has no Config.ini, and the condition is 1, so the later-change form is
        // shown.
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.settings().cartoucheCondition = 1;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            typeText(d->txtNom, QStringLiteral("martin"));
            d->cmdOk->click();
        });
        // The seam makes every write to a path ending in "Config.ini" fail; it is removed again
        // right after the dialog returns.
        sb.seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("Config.ini")); };
        showIdentityDialog(sb.day(), sb.settings(), false);
        sb.seams.writeFailure = nullptr;
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
        // The day's box still takes the new name, even though nothing reached the file.
        QCOMPARE(sb.day().box(1), QStringLiteral("martin"));
        // Exactly one message is shown: the exclamation message that quotes the write's reason.
        QCOMPARE(dlg.messageTitles().size(), 1);
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.lastMessage()->text,
                 QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier Config.ini.\r\n"
                                "Raison : No space left on device\r\n"
                                "Ils restent en vigueur jusqu'à la fermeture du logiciel."));
    }

    // Return moves the focus box by box; the focused box has the dialog focus colour as its
    // background, and the box just left must lose it.
    void enterGoesRoundTheBoxes()
    {
        Sandbox sb;
        IdentityDialog d(sb.day(), sb.settings());
        d.show();
        d.activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&d), &d);
        QCOMPARE(QApplication::focusWidget(), d.txtNom);
        // The list ends with the name box again, so the last step checks the wrap from the
        // registration box back to the first box.
        const QList<QWidget *> ring = {d.txtNom, d.txtPrenom, d.txtEtablissement, d.txtResidence,
                                       d.txtImmatriculation, d.txtNom};
        for (int i = 0; i + 1 < ring.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), ring[i]);
            QCOMPARE(ring[i]->palette().color(QPalette::Base), dialogFocusColour());
            QTest::keyClick(ring[i], Qt::Key_Return);
            QVERIFY(ring[i] == ring[i + 1] || ring[i]->palette().color(QPalette::Base) != dialogFocusColour());
        }
        // Enter and Esc never close the dialog; nothing was written.
        QTest::keyClick(d.txtNom, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        // The dialog was never accepted, so its result is still the initial Rejected.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
        // Tab reaches OK after the last box.
        d.txtImmatriculation->setFocus();
        QTest::keyClick(d.txtImmatriculation, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.cmdOk);
    }

    // Enter on the focused Ok presses it, in the first start's form and in a
    // later change; the button shows that it has the focus, also where a
    // click gave it (no key moved the focus yet).
    void enterPressesTheFocusedOk_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first start") << true << QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL");
        QTest::newRow("later change") << false << QStringLiteral("MODIFICATION DU CARTOUCHE A");
    }
    // Snapshots of OK taken before and after it gets the focus must differ, which shows that a
    // visible focus mark is drawn.
    void enterPressesTheFocusedOk()
    {
        QFETCH(bool, firstStart);
        QFETCH(QString, caption);
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.settings().cartoucheCondition = firstStart ? 0 : 1;
        QString shownCaption;
        bool focused = false, marked = false, stillOpen = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            shownCaption = d->windowTitle();
            // If the window never becomes active, rejecting lets showIdentityDialog return so the
            // test can fail instead of hanging.
            if (!QTest::qWaitForWindowActive(d)) {
                d->reject();
                return;
            }
            typeText(d->txtNom, QStringLiteral("MARTIN"));
            const QImage unfocused = d->cmdOk->grab().toImage();
            // Mouse focus reason imitates a click giving the focus, with no key having moved it.
            d->cmdOk->setFocus(Qt::MouseFocusReason);
            focused = QApplication::focusWidget() == d->cmdOk;
            marked = d->cmdOk->grab().toImage() != unfocused;
            QTest::keyClick(d->cmdOk, Qt::Key_Return);
            stillOpen = d->isVisible();
            // A dialog left open is rejected so that the modal call returns.
            if (stillOpen)
                d->reject();
        });
        const bool accepted = showIdentityDialog(sb.day(), sb.settings(), firstStart);
        QCOMPARE(shownCaption, caption);
        QVERIFY2(focused, "Ok did not take the focus");
        QVERIFY2(marked, "the focused Ok looks as it does without the focus");
        QVERIFY2(!stillOpen, "Enter on the focused Ok left the dialog open");
        QVERIFY(accepted);
        // The name is both saved in the settings and put into box 1.
        QCOMPARE(sb.settings().configText(Setting::IdentityName), QStringLiteral("MARTIN"));
        QCOMPARE(sb.day().box(1), QStringLiteral("MARTIN"));
    }

    // The file holds only the first name, so the first-name box opens with "Paul".
    void gettingTheFocusSelectsTheText()
    {
        Sandbox sb;
        sb.write(QStringLiteral("DataBul/Config.ini"), "[Cartouche]\r\nPrenom=Paul\r\n");
        IdentityDialog d(sb.day(), sb.settings());
        d.show();
        d.activateWindow();
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(&d), &d);
        // Return from the name box moves the focus to the first-name box, which selects its whole
        // text with the cursor at 0.
        QTest::keyClick(d.txtNom, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.txtPrenom);
        QCOMPARE(d.txtPrenom->selectedText(), QStringLiteral("Paul"));
        QCOMPARE(d.txtPrenom->cursorPosition(), 0);
        // The first key replaces the selected text.
        typeText(d.txtPrenom, QStringLiteral("L"));
        QCOMPARE(d.txtPrenom->text(), QStringLiteral("L"));
        // Lower case stays in the name boxes.
        typeText(d.txtPrenom, QStringLiteral("éa"));
        QCOMPARE(d.txtPrenom->text(), QStringLiteral("Léa"));
    }
};

// A full application object is created, because the test shows widgets.
QTEST_MAIN(TestIdentityDialog)
#include "tst_identitydialog.moc"
