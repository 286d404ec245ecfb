// The conversion criteria: their records built from "ParaConvert.ini" and
// the window that edits them.
#include "conversion/criteria.h"
#include "conversion/ui/frmreglagepara.h"
#include "core/ui/windowkit.h"
#include "platform/ini.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Path relative to the sandbox root; tests pass it through box.path() to get the real file.
const QString kIni = QStringLiteral("DataBul/ParaConvert.ini");
// One empty criteria record: the four fields are 7, 3, 5 and 2 characters wide, as in
// "1234567BPBAB   ST", so 17 blanks.
const QString kBlank17 = QString(17, u' ');

// Runs the window modally; `act` runs once it is shown, then it closes with OK
// (or by its close box when ok is false).
bool runWindow(const std::function<void(FrmReglagePara *)> &act, bool ok = true)
{
    // A zero-delay timer runs the script only once the modal loop inside showReglagePara is
    // spinning; called directly, it would run before the window is shown.
    QTimer::singleShot(0, [act, ok] {
        // The window is fetched from the context, so it is the same instance that showReglagePara
        // is displaying.
        FrmReglagePara *w = reglageParaWindow(sandbox().ctx);
        act(w);
        if (ok)
            w->findChild<QPushButton *>("cmdOk")->click();
        // Reached when ok is false, or when OK did not hide the window (a failed save). Closing it
        // ends the modal loop so the test can go on.
        if (w->isVisible())
            w->close();
    });
    // The tests expect true after a successful OK, and false after the close box or a failed save.
    return showReglagePara(sandbox().ctx);
}

} // namespace

class TestCriteria : public QObject {
    Q_OBJECT
private slots:

    // Qt Test pairs this with records() by the _data suffix and runs records() once per row below.
    void records_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("record");

        // With no file at all, every row is blank.
        QTest::newRow("no file") << QStringList() << 0 << kBlank17;
        QTest::newRow("prefix of exactly 7, BPB, ST")
            << QStringList{"[Train 3]", "NumeroTrain=1234567", "Categ=BPB", "IndCompo=AB", "AgentSeul=ST"} << 3
            << "1234567BPBAB   ST";
        // A missing NumeroTrain still takes its 7 blanks, so Categ starts at column 7.
        QTest::newRow("empty prefix kept") << QStringList{"[Train 14]", "Categ=TER"} << 14
                                           << "       TER       ";
        // Values are not cut to width: "12" pads to 7, the 4-letter "TERX" is kept, and 7 blanks
        // follow, giving 18 characters.
        QTest::newRow("long value moves the rest") << QStringList{"[Train 0]", "NumeroTrain=12", "Categ=TERX"} << 0
                                                   << "12     TERX       ";
        // The section name needs its space; "[Train0]" is not row 0.
        QTest::newRow("section without its blank") << QStringList{"[Train0]", "NumeroTrain=12"} << 0 << kBlank17;
    }

    void records()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, row);
        QFETCH(QString, record);
        Sandbox box;
        if (!lines.isEmpty())
            box.writeLines(kIni, lines);
        const ConversionCriteria c = ChargeParaConvert(box.path(kIni));
        QCOMPARE(c[row], record);
        // Rows other than the tested one must stay blank.
        for (int i = 0; i < kCriteriaRows; ++i)
            if (i != row)
                QCOMPARE(c[i], kBlank17);
    }

    void emptyWindowConfirmedLeavesEmptyRows()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QVERIFY(runWindow([](FrmReglagePara *w) {
            for (int i = 0; i < kCriteriaRows; ++i)
                for (DialogLineEdit *b : {w->txtNumTrain(i), w->txtCateg(i), w->txtIndCompo(i), w->txtAgentSeul(i)})
                    QVERIFY(b->text().isEmpty());
        }));
        // After OK on an untouched window, every record is blank.
        for (const QString &r : reglageParaWindow(box.ctx)->criteria())
            QCOMPARE(r, kBlank17);
        QCOMPARE(LectureINI(box.path(kIni), "Train 14", "AgentSeul").text, QString());
        // OK writes one section for each row, even when all its fields are empty.
        QCOMPARE(iniSections(box.path(kIni)).size(), kCriteriaRows);
        // No message box appears on a successful save.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void typedValuesInCapitalsAndWithinTheirWidths()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QVERIFY(runWindow([](FrmReglagePara *w) {
            // Typing checks the input limits: upper case, and at most 7 characters for the train
            // number and 3 for the category.
            QTest::keyClicks(w->txtNumTrain(1), "14abcdefg");
            QTest::keyClicks(w->txtCateg(1), "bpbx");
            QTest::keyClicks(w->txtIndCompo(1), "autom");
            QTest::keyClicks(w->txtAgentSeul(1), "st");
            QCOMPARE(w->txtNumTrain(1)->text(), "14ABCDE");
            QCOMPARE(w->txtCateg(1)->text(), "BPB");
        }));
        // "14ABCDE" + "BPB" + "AUTOM" + "ST" fills the 17 columns exactly.
        QCOMPARE(reglageParaWindow(box.ctx)->criteria()[1], "14ABCDEBPBAUTOMST");
        QCOMPARE(LectureINI(box.path(kIni), "Train 1", "IndCompo").text, "AUTOM");
    }

    void valueTooLongFromTheFileStaysWhole()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        // The "[Train0]" line is ignored, so row 0 opens empty.
        box.writeLines(kIni, {"[Train 2]", "NumeroTrain=123456789", "[Train0]", "NumeroTrain=77"});
        QVERIFY(runWindow([](FrmReglagePara *w) {
            QCOMPARE(w->txtNumTrain(2)->text(), "123456789");
            QCOMPARE(w->txtNumTrain(0)->text(), QString());
            w->txtNumTrain(0)->setText("88");
        }));
        QCOMPARE(LectureINI(box.path(kIni), "Train 2", "NumeroTrain").text, "123456789");
        // The 9-character train number is kept whole, so the record is 9 + 3 + 5 + 2 = 19
        // characters.
        QCOMPARE(reglageParaWindow(box.ctx)->criteria()[2].size(), 19);
        // The save writes row 0 under "Train 0", with the space.
        QCOMPARE(LectureINI(box.path(kIni), "Train 0", "NumeroTrain").text, "88");
    }

    void okKeepsTheBoxesCloseForgetsThem()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QVERIFY(runWindow([](FrmReglagePara *w) { w->txtCateg(4)->setText("TER"); }));
        // Hidden by OK: the next opening shows the boxes as left, the file is not read again.
        box.writeLines(kIni, {"[Train 4]", "Categ=XXX"});
        runWindow([](FrmReglagePara *w) {
            QCOMPARE(w->txtCateg(4)->text(), "TER");
            w->txtCateg(4)->setText("NOT");
        }, false);
        // Closed without OK: nothing written, and the next opening reads the file.
        QCOMPARE(LectureINI(box.path(kIni), "Train 4", "Categ").text, "XXX");
        // After a close without OK, the reopened window shows the file's current value.
        runWindow([](FrmReglagePara *w) { QCOMPARE(w->txtCateg(4)->text(), "XXX"); }, false);
    }

    void aWriteThatFailsIsTold()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        box.writeLines(kIni, {"[Train 0]", "NumeroTrain=12"});
        // Every write is made to fail, whatever the path.
        box.seams.writeFailure = [](const QString &) { return true; };
        const bool ok = runWindow([](FrmReglagePara *w) {
            w->txtNumTrain(0)->setText("99");
            // OK is clicked here so the window's state can be checked afterwards; with ok false,
            // runWindow only closes the window.
            w->findChild<QPushButton *>("cmdOk")->click();
            QVERIFY(w->isVisible());
        }, false);
        // The seam is cleared before any check, so a failing check cannot leave writes broken.
        box.seams.writeFailure = nullptr;
        QVERIFY(!ok);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.startsWith(
            "Les critères n'ont pas pu être enregistrés dans le fichier ParaConvert.ini."));
        // The records keep the file's "12", not the typed "99".
        QCOMPARE(reglageParaWindow(box.ctx)->criteria()[0], "12" + QString(15, u' '));
    }

    void info()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        runWindow([](FrmReglagePara *w) { w->findChild<QPushButton *>("cmdInfo")->click(); }, false);
        QCOMPARE(dialogs.shown.size(), 1);
        const Shown &s = dialogs.shown[0];
        QCOMPARE(s.title, "Information");
        QCOMPARE(s.icon, MsgIcon::Information);
        // The text uses CRLF line breaks, so splitting on them gives the 20 message lines.
        const QStringList lines = s.text.split("\r\n");
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines[0], "Les fichiers voltanes ne permettent pas de récupérer les informations ");
        QCOMPARE(lines[5], QString());
        QCOMPARE(lines[8], "les cases \"Gatég =\",\"Ind Compo =\" et \"Ag Seul =\".");
        QVERIFY(lines[11].startsWith("Pour un train de banlieue N°142174 fait avec une automotrice "));
        QCOMPARE(lines[15], "\"BPB\" sur la case \"Gatég =\" , \"AUTOM\" sur la case \"Ind Compo =\".");
        QCOMPARE(lines[18], "Il est possible de paramètrer (15 x 4) critères ce qui devrait être suffisant pour ");
        QCOMPARE(lines[19], "un seul roulement.");
    }

    void tabOrderRowByRow()
    {
        Sandbox box;
        FrmReglagePara *w = reglageParaWindow(sandbox().ctx);
        // This follows the focus chain, skipping widgets that do not take Tab focus. It returns
        // `from` itself if no other widget does.
        auto nextTab = [](QWidget *from) {
            QWidget *n = from->nextInFocusChain();
            while (n != from && !(n->focusPolicy() & Qt::TabFocus))
                n = n->nextInFocusChain();
            return n;
        };
        QCOMPARE(nextTab(w->txtNumTrain(0)), w->txtCateg(0));
        // Tab moves across a row's four boxes, then to the first box of the next row.
        QCOMPARE(nextTab(w->txtAgentSeul(0)), w->txtNumTrain(1));
        // Row 14 is the last row, and its order holds to the end.
        QCOMPARE(nextTab(w->txtIndCompo(14)), w->txtAgentSeul(14));
        QCOMPARE(w->windowTitle(), "REGLAGE DES PARAMETRES DU CONVERTISSEUR DE FICHIER VOLTANE");
    }
};

// Creates the application object that the window and the timers need, then runs each private slot
// as a test.
QTEST_MAIN(TestCriteria)
#include "tst_criteria.moc"
