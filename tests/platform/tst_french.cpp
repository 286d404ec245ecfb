// Qt's own buttons and dialogs speak French, as the rest of the program.
#include "platform/dialogs.h"
#include "platform/ui/french.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vopal;

namespace {

// The captions of the buttons of the modal dialog that opens next, which is
// then closed.
class ButtonReader {
public:
    ButtonReader()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_timer.stop();
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                if (!b->text().isEmpty())
                    captions << b->text().remove(u'&');
            modal->close();
        });
        m_timer.start(10);
    }
    QStringList captions;

private:
    QTimer m_timer;
};

} // namespace

class TestFrench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(loadFrenchTranslations(*qApp),
                 "Qt's French translations (qtbase_fr) were not found: scripts/install-deps.sh installs them");
        installQtDialogs();
    }

    void localeIsFrench()
    {
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().monthName(5), QStringLiteral("mai"));
    }

    void messageBoxButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Yes, No") << int(MsgButtons::YesNo) << QStringList{"Oui", "Non"};
        QTest::newRow("OK, Cancel") << int(MsgButtons::OkCancel) << QStringList{"OK", "Annuler"};
    }
    void messageBoxButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        ButtonReader reader;
        showMessage(QString(), QStringLiteral(" IMPRIMER ?"), MsgIcon::None, MsgButtons(buttons));
        QStringList shown = reader.captions;
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
    }

    void inputBoxCancelReadsAnnuler()
    {
        ButtonReader reader;
        dialogs().inputBox(QStringLiteral("ATTENTION !!! "), QStringLiteral("Mention"), QString());
        QVERIFY2(reader.captions.contains(QStringLiteral("Annuler")), qPrintable(reader.captions.join(u',')));
        QVERIFY(!reader.captions.contains(QStringLiteral("Cancel")));
    }

    void standardButtonBox()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        QCOMPARE(box.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Fermer"));
    }
};

QTEST_MAIN(TestFrench)
#include "tst_french.moc"
