// The identity block dialog: the first-start flow, a later change, and the
// behaviour of its boxes.
#include "core/identitydialog.h"
#include "core/settings.h"
#include "core/shared.h"
#include "core/windowkit.h"
#include "platform/cp1252.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

class TestIdentityDialog : public QObject {
    Q_OBJECT
private slots:
    void firstStartFlow()
    {
        Sandbox box;
        ScriptedDialogs dlg;
        QVERIFY(!QFile::exists(box.path(QStringLiteral("DataBul/Config.ini"))));
        g_CartoucheCondition = 0;

        QString caption, instruction;
        QString focused;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            caption = d->windowTitle();
            instruction = d->lblPrincipal->text();
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            typeText(d->txtNom, QStringLiteral(" dupré "));
            typeText(d->txtPrenom, QStringLiteral("jean"));
            typeText(d->txtEtablissement, QStringLiteral("abcd"));
            typeText(d->txtImmatriculation, QStringLiteral("123456789"));
            d->cmdOk->click();
        });
        QVERIFY(showIdentityDialog(true));

        QCOMPARE(caption, QStringLiteral("PREMIER DEMARRAGE DU LOGICIEL"));
        QCOMPARE(instruction,
                 QStringLiteral("BONJOUR,C'EST VOTRE PREMIER DEMARRAGE DU LOGICIEL VEUILLEZ REMPLIR LE CARTOUCHE A "));
        QCOMPARE(focused, QStringLiteral("txtNom"));
        // Stored exactly as typed, the empty residence too; boxes 1 to 5 follow.
        QCOMPARE(box.read(QStringLiteral("DataBul/Config.ini")),
                 QByteArray("[CheminDossiers]\r\nOuestVopal=") + toCp1252(g_BaseFolder)
                     + QByteArray("\r\n[Cartouche]\r\ncondition=1\r\nNom= dupr\xE9 \r\nPrenom=jean\r\n"
                                  "Etablissement=ABC\r\nResidence=\r\nImmatriculation=12345678\r\n"));
        QCOMPARE(g_BoxValues[1], QStringLiteral(" dupré "));
        QCOMPARE(g_BoxValues[2], QStringLiteral("jean"));
        QCOMPARE(g_BoxValues[3], QStringLiteral("ABC"));
        QCOMPARE(g_BoxValues[4], QString());
        QCOMPARE(g_BoxValues[5], QStringLiteral("12345678"));
        QVERIFY(dlg.shown.isEmpty());
    }

    void laterChangeKeepsTheCondition()
    {
        Sandbox box;
        box.write(QStringLiteral("DataBul/Config.ini"),
                  "[Cartouche]\r\ncondition=1\r\nNom=MARTIN\r\nPrenom=Paul\r\nEtablissement=PSE\r\n"
                  "Residence=PLY\r\nImmatriculation=7012345A\r\n");
        g_CartoucheCondition = 1;
        g_BoxValues[4] = QStringLiteral("OLD");

        QString caption, residence;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<IdentityDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            caption = d->windowTitle();
            residence = d->txtResidence->text();
            d->txtResidence->clear();
            typeText(d->txtResidence, QStringLiteral("vsg"));
            d->cmdOk->click();
        });
        QVERIFY(showIdentityDialog(false));

        QCOMPARE(caption, QStringLiteral("MODIFICATION DU CARTOUCHE A"));
        QCOMPARE(residence, QStringLiteral("PLY"));   // from the file, not from box 4
        QCOMPARE(box.read(QStringLiteral("DataBul/Config.ini")),
                 QByteArray("[Cartouche]\r\ncondition=1\r\nNom=MARTIN\r\nPrenom=Paul\r\nEtablissement=PSE\r\n"
                            "Residence=VSG\r\nImmatriculation=7012345A\r\n[CheminDossiers]\r\nOuestVopal=")
                     + toCp1252(g_BaseFolder) + "\r\n");
        QCOMPARE(g_BoxValues[1], QStringLiteral("MARTIN"));
        QCOMPARE(g_BoxValues[4], QStringLiteral("VSG"));
    }

    void enterGoesRoundTheBoxes()
    {
        Sandbox box;
        IdentityDialog d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.txtNom);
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
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(box.path(QStringLiteral("DataBul/Config.ini"))));
        // Tab reaches OK after the last box.
        d.txtImmatriculation->setFocus();
        QTest::keyClick(d.txtImmatriculation, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.cmdOk);
    }

    void gettingTheFocusSelectsTheText()
    {
        Sandbox box;
        box.write(QStringLiteral("DataBul/Config.ini"), "[Cartouche]\r\nPrenom=Paul\r\n");
        IdentityDialog d;
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.txtNom, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.txtPrenom);
        QCOMPARE(d.txtPrenom->selectedText(), QStringLiteral("Paul"));
        QCOMPARE(d.txtPrenom->cursorPosition(), 0);
        typeText(d.txtPrenom, QStringLiteral("L"));
        QCOMPARE(d.txtPrenom->text(), QStringLiteral("L"));
        // Lower case stays in the name boxes.
        typeText(d.txtPrenom, QStringLiteral("éa"));
        QCOMPARE(d.txtPrenom->text(), QStringLiteral("Léa"));
    }
};

QTEST_MAIN(TestIdentityDialog)
#include "tst_identitydialog.moc"
