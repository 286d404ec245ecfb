// Printing the verso: where each value lands on the recording surface, the
// wrapping of box H in the verso printer font on the printer's metrics, the
// font settled once before the page, the box-H lines the form cannot hold,
// the missing printer, the print command and its question, and one page
// printed to PDF and read back.
#include "core/settings.h"
#include "printing/ui/printerfont.h"
#include "printing/ui/rectoprint.h"
#include "printing/ui/printersurface.h"
#include "support/pdfwords.h"
#include "support/recordingsurface.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/versotexts.h"
#include "support/xsession.h"
#include "verso/boxhwrap.h"
#include "verso/ui/frmverso.h"
#include "verso/ui/versoprint.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

// Registers MsgResult with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH in linesTheFormCannotHold.
Q_DECLARE_METATYPE(vopal::MsgResult)

namespace {


// The verso font every test starts with: DejaVu Sans at 8 points, with the bold flag (the third
// field, as fontSettledOnceBeforeThePage shows) and the fourth flag both "False".
const PrinterFontSettings kVersoFont{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                     QStringLiteral("False")};

// Finds the first recorded draw whose text matches exactly, or returns null when nothing matched.
// The pointer points into s.texts, so it is only good until that list changes.
const RecordingSurface::Text *drawn(const RecordingSurface &s, const QString &text)
{
    for (const RecordingSurface::Text &t : s.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

// Each test gets a fresh sandbox, scripted dialogs and recording surface. The simulated printer
// draws every page into rec, so a test reads what was printed from rec.
class TestVersoPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<Sandbox> sb;
    std::unique_ptr<ScriptedDialogs> dlg;
    RecordingSurface rec;

private slots:
    // Builds a fresh configured sandbox. The verso font is set to kVersoFont and both
    // print-parameter tables get their defaults, so each test starts from the same positions and
    // font.
    void init()
    {
        sb = std::make_unique<Sandbox>();
        sb->configured();
        dlg = std::make_unique<ScriptedDialogs>();
        sb->settings().versoFont = kVersoFont;
        DefautParaImp(sb->table());
        DefautParaImpVerso(sb->table());
        // Clearing rec resets its begin and end counters, its texts, its readiness and its canEnd
        // flag before the printer factory below borrows it.
        rec = RecordingSurface();
        // A printer that is present and offers DejaVu Serif 10 bold. A verso font with missing
        // settings takes its values from this choice. Each print gets a BorrowedSurface over rec,
        // so every page lands in the one recorder.
        sb->seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("DejaVu Serif"), 10, true, false},
                                              [this] { return std::make_unique<BorrowedSurface>(rec); }};
    }
    // The verso editor is removed while sb->ctx still exists. The dialogs go before the sandbox.
    void cleanup()
    {
        uninstallVersoEditor(sb->ctx);
        dlg.reset();
        sb.reset();
    }

    void positionsOnPaper_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // D0 is the first cell of box D. In pdfEndToEnd, "123456" typed in D at index 0 is
        // expected at this same spot.
        QTest::newRow("D 0") << "D0" << 65.1 << 20.5;
        QTest::newRow("D 60") << "D60" << 22.5 << 90.5;
        QTest::newRow("D 67") << "D67" << 52.0 << 95.0;
        QTest::newRow("D 79") << "D79" << 132.4 << 99.5;
        QTest::newRow("E 15") << "E15" << 24.5 << 144.6;
        QTest::newRow("train line 1") << "T1" << 151.6 << 12.2;
        QTest::newRow("train line 26") << "T26" << 151.6 << 105.2;
        QTest::newRow("train line 27") << "T27" << 151.6 << 109.72;
        QTest::newRow("train line 29") << "T29" << 151.6 << 117.72;
        QTest::newRow("train line 31") << "T31" << 151.6 << 126.72;
        // The observation line sits 0.1 mm above the train line of the same number.
        QTest::newRow("observation line 27") << "O27" << 179.0 << 109.62;
        QTest::newRow("residence") << "UP" << 276.0 << 3.0;
        QTest::newRow("I 4") << "I4" << 156.0 << 193.2;
        QTest::newRow("I 5") << "I5" << 178.0 << 193.3;
        QTest::newRow("J") << "J" << 172.0 << 205.0;
        QTest::newRow("L 29") << "L29" << 231.0 << 169.7;
    }
    void positionsOnPaper()
    {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        // A full verso plus 31 train and 31 observation lines, exactly what the form holds.
        // printVerso is then called without the print question, so no dialog answer is queued.
        sb->day().setVerso(fullVerso());
        sb->day().setLinesH(numbered(QStringLiteral("T"), 31), numbered(QStringLiteral("O"), 31));
        QCOMPARE(printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        QCOMPARE(rec.begins, 1);
        QCOMPARE(rec.ends, 1);
        const RecordingSurface::Text *t = drawn(rec, text);
        QVERIFY(t);
        // Positions must match to 1e-9 mm. On failure, the message shows where the text actually
        // landed, to four decimals.
        QVERIFY2(qAbs(t->x - x) < 1e-9 && qAbs(t->y - y) < 1e-9,
                 qPrintable(QStringLiteral("at (%1, %2)").arg(t->x, 0, 'f', 4).arg(t->y, 0, 'f', 4)));
        // Every value is drawn in the verso font from the settings, not in the printer's default
        // DejaVu Serif.
        QCOMPARE(t->font.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(t->font.pointSize(), 8);
    }

    // Worked shift: H94 = 5 and H96 = -2 add up to +3 mm across. V94 = 1.5 moves the page 1.5 mm
    // down. Setting H95 to 9 leaves D0's x at 65.1 + 3.
    void shiftAndCentringMoveThePage()
    {
        sb->day().setVerso(fullVerso());
        sb->table().setH(94, QStringLiteral("5"));
        sb->table().setH(96, QStringLiteral("-2"));
        sb->table().setV(94, QStringLiteral("1.5"));
        sb->table().setH(95, QStringLiteral("9"));
        QCOMPARE(printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        QCOMPARE(drawn(rec, QStringLiteral("D0"))->x, 65.1 + 3);
        QCOMPARE(drawn(rec, QStringLiteral("D0"))->y, 20.5 + 1.5);
    }

    // The wrapping has to measure in the verso font even when the printer still holds another
    // font.
    void wrappedInTheVersoFontOnThePrinter()
    {
        DayModel &day = sb->day();
        // Train numbers with a space and a CRLF. The expected first line "123456" shows the wrap
        // breaks at the space.
        day.setVersoText(VersoField::NumTrainH, 0, QStringLiteral("123456 847512 6543\r\n12"));
        const QString obs = QStringLiteral("Arret imprevu en gare de Creil pour panne de signalisation, "
                                           "redemarrage apres accord du regulateur, controle de la composition "
                                           "effectue en gare d'Amiens avant le depart du train suivant.");
        day.setVersoText(VersoField::ObsMec, 0, obs);
        sb->table().setObsLineLength(40);
        // The printer holds the recto font of a print before.
        rec.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
        // Both wrapping handlers return true when a printer is ready. They store the lines in day,
        // where trainLinesH and obsLinesH read them.
        QVERIFY(txtNumTrainHA_Change(sb->ctx.printerQuestions, day, sb->settings(), rec));
        QVERIFY(txtObsMec_AChange(sb->ctx.printerQuestions, day, sb->settings(), sb->table(), rec));

        // An independent surface set to the verso font gives the reference widths the stored lines
        // must match.
        RecordingSurface verso;
        verso.setFont(printerFont(kVersoFont));
        const MeasureMm measure = [&](const QString &s) { return verso.textWidth(s); };
        QCOMPARE(day.trainLinesH(), wrapBoxH(day.verso().txtNumTrainH, trainNumberLimit(measure), measure));
        // The reference wraps the observations at a limit of 35, while the table's line length was
        // set to 40 above.
        QCOMPARE(day.obsLinesH(), wrapBoxH(obs, 35, measure));
        QCOMPARE(day.trainLinesH().first(), QStringLiteral("123456"));
        // In the recto font the lines would be others.
        RecordingSurface recto;
        recto.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
        const MeasureMm wide = [&](const QString &s) { return recto.textWidth(s); };
        // Wrapping in the 14-point bold recto font gives different lines, which proves the
        // printer's current font was not used for measuring.
        QVERIFY(day.obsLinesH() != wrapBoxH(obs, 35, wide));
    }

    // Stored lines keep their trailing \r, and empty lines are kept as "\r". The drawn texts carry
    // neither CR nor LF, and empty lines draw nothing.
    void lineBreaksAreNeverPrinted()
    {
        sb->day().setVersoText(VersoField::NumTrainH, 0, QStringLiteral("123456\r\n\r\n847512\r\n"));
        sb->day().setVersoText(VersoField::ObsMec, 0, QStringLiteral("RAS\r\n  retard"));
        // This Ok answers the print question that versoPrintCommand asks before it rewraps and
        // prints.
        dlg->answerMessage(MsgResult::Ok);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        // "123456\r\n\r\n847512\r\n" gives four stored lines, including a "\r" for the empty line
        // in the middle and one after the final break.
        QCOMPARE(sb->day().trainLinesH(), (QStringList{"123456\r", "\r", "847512\r", "\r"}));
        QStringList texts;
        for (const RecordingSurface::Text &t : rec.texts) {
            QVERIFY2(!t.text.contains(u'\r') && !t.text.contains(u'\n'), qPrintable(t.text));
            texts << t.text;
        }
        // Leading spaces survive: "  retard" is drawn as typed, just without the line break.
        QCOMPARE(texts, (QStringList{"123456", "847512", "RAS", "  retard"}));
    }

    // Size 0 and an empty bold setting count as missing. They are filled once from the printer's
    // choice (10, bold) and written back to the settings and the configuration before the page
    // begins.
    void fontSettledOnceBeforeThePage()
    {
        sb->settings().versoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 0, QString(), QStringLiteral("False")};
        sb->day().setVerso(fullVerso());
        QCOMPARE(printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        // The missing settings came from the printer and were stored.
        QCOMPARE(sb->settings().versoFont.size, 10);
        QCOMPARE(sb->settings().versoFont.bold, QStringLiteral("True"));
        QCOMPARE(
            sb->settings().configText(QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontSizeVerso")),
            QStringLiteral("10"));
        // One page, each value once, all in the repaired font.
        QCOMPARE(rec.begins, 1);
        QCOMPARE(rec.ends, 1);
        // 136 draws, one per value of the full verso. This checks that no value is drawn twice
        // when the font is repaired.
        QCOMPARE(rec.texts.size(), 80 + 16 + 8 + 30 + 2);
        for (const RecordingSurface::Text &t : rec.texts) {
            QCOMPARE(t.font.pointSize(), 10);
            QVERIFY(t.font.bold());
        }
    }

    void linesTheFormCannotHold_data()
    {
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("OK prints the rest") << MsgResult::Ok;
        QTest::newRow("Cancel prints nothing") << MsgResult::Cancel;
    }
    void linesTheFormCannotHold()
    {
        QFETCH(MsgResult, answer);
        sb->day().setVerso(fullVerso());
        QStringList obs = numbered(QStringLiteral("O"), 30);
        obs << QStringLiteral("\r") << QStringLiteral("\r") << QStringLiteral("encore des observations\r");
        sb->day().setLinesH(numbered(QStringLiteral("T"), 35), obs);
        // One answer for the single warning. printVerso asks no print question, which is why
        // exactly one dialog is expected.
        dlg->answerMessage(answer);
        const VersoPrintOutcome r = printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table());
        QCOMPARE(dlg->shown.size(), 1);
        const Shown &told = dlg->shown.first();
        QCOMPARE(told.buttons, MsgButtons::OkCancel);
        QCOMPARE(told.icon, MsgIcon::Exclamation);
        // The message names the range of dropped lines and quotes the first of them without its
        // \r.
        QVERIFY2(told.text.contains(QStringLiteral("N° DU TRAIN : les lignes 32 à 35 (« T32 »)")), qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("OBSERVATIONS DU MECANICIEN : la ligne 33 (« encore des observations »)")),
                 qPrintable(told.text));
        // Ok prints what fits, up to T31. Cancel leaves the surface untouched, with no page begun.
        if (answer == MsgResult::Ok) {
            QCOMPARE(r, VersoPrintOutcome::Printed);
            QVERIFY(drawn(rec, QStringLiteral("T31")));
            QVERIFY(!drawn(rec, QStringLiteral("T32")));
        } else {
            QCOMPARE(r, VersoPrintOutcome::Cancelled);
            QCOMPARE(rec.begins, 0);
            QVERIFY(rec.texts.isEmpty());
        }
        // Within what the form holds, nothing is asked.
        dlg->clear();
        sb->day().setLinesH(numbered(QStringLiteral("T"), 31), {QStringLiteral("RAS\r")});
        QCOMPARE(printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        QVERIFY(dlg->shown.isEmpty());
    }

    // Lines that the wrapping itself dropped after its 42nd are named too:
    // the message says which lines of the text will not be printed.
    void linesDroppedByTheWrappingAreNamed_data()
    {
        QTest::addColumn<bool>("trains");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        // The message expected from printVerso alone, built from the stored lines. Those stop at
        // slot 42, so a 45-line text names only 32 to 42.
        QTest::addColumn<QString>("storedTold");   // of the stored lines alone ("": nothing to tell)
        auto lines = [](const QString &prefix, int from, int to) {
            QStringList l;
            for (int k = from; k <= to; ++k)
                l << prefix + QString::number(k);
            return l;
        };
        QTest::newRow("45 lines of observations")
            << false << lines(QStringLiteral("O"), 1, 45).join(QStringLiteral("\r\n"))
            << "OBSERVATIONS DU MECANICIEN : les lignes 32 à 45 (« O32 »)"
            << "OBSERVATIONS DU MECANICIEN : les lignes 32 à 42 (« O32 »)";
        QTest::newRow("observations resumed after empty lines")
            << false
            << (lines(QStringLiteral("O"), 1, 31) + QStringList(11, QString()) + lines(QStringLiteral("O"), 43, 44))
                   .join(QStringLiteral("\r\n"))
            << "OBSERVATIONS DU MECANICIEN : les lignes 43 à 44 (« O43 »)" << "";
        QTest::newRow("50 train numbers")
            << true << lines(QStringLiteral("8"), 1001, 1050).join(QStringLiteral("\r\n"))
            << "N° DU TRAIN : les lignes 32 à 50 (« 81032 »)" << "N° DU TRAIN : les lignes 32 à 42 (« 81032 »)";
    }
    void linesDroppedByTheWrappingAreNamed()
    {
        QFETCH(bool, trains);
        QFETCH(QString, text);
        QFETCH(QString, told);
        QFETCH(QString, storedTold);
        DayModel &day = sb->day();
        day.setVersoText(trains ? VersoField::NumTrainH : VersoField::ObsMec, 0, text);
        // The answers are used in order: Ok for the print question, then Cancel for the warning
        // about dropped lines. Together they give Cancelled with two dialogs shown and no page
        // begun.
        dlg->answerMessage(MsgResult::Ok);
        dlg->answerMessage(MsgResult::Cancel);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, day, sb->settings(), sb->table()),
                 VersoPrintOutcome::Cancelled);
        // Whatever the length of the text, the wrapping stores exactly kVersoLineSlots lines.
        QCOMPARE((trains ? day.trainLinesH() : day.obsLinesH()).size(), kVersoLineSlots);
        QCOMPARE(dlg->shown.size(), 2);
        QVERIFY2(dlg->lastMessage()->text.contains(told), qPrintable(dlg->lastMessage()->text));
        QCOMPARE(rec.begins, 0);
        // A text typed since the last wrapping: the lines stored are what
        // prints, and what is named.
        day.setVersoText(trains ? VersoField::NumTrainH : VersoField::ObsMec, 0, QStringLiteral("RAS"));
        dlg->clear();
        dlg->answerMessage(MsgResult::Cancel);
        const VersoPrintOutcome r = printVerso(sb->ctx.printerQuestions, rec, day, sb->settings(), sb->table());
        if (storedTold.isEmpty()) {
            QCOMPARE(r, VersoPrintOutcome::Printed);
            QVERIFY(dlg->shown.isEmpty());
        } else {
            QCOMPARE(r, VersoPrintOutcome::Cancelled);
            QVERIFY2(dlg->lastMessage()->text.contains(storedTold), qPrintable(dlg->lastMessage()->text));
        }
    }

    // The page is drawn, but ending it fails. printVerso reports Failed and shows a single failure
    // message, with no print question before it.
    void aVersoNotPrintedAfterOkIsReported()
    {
        sb->day().setVerso(fullVerso());
        rec.canEnd = false;
        QCOMPARE(printVerso(sb->ctx.printerQuestions, rec, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::Failed);
        QCOMPARE(dlg->messageTitles(), QStringList{"ECHEC DE L'IMPRESSION !!"});
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
        QVERIFY(dlg->lastMessage()->text.contains(QStringLiteral("L'imprimante a refusé le document.")));
    }

    void noPrinter()
    {
        // With the printer not ready, the command still asks its question first (titled with the
        // application title). Then it warns that no printer is installed and stops before
        // wrapping.
        rec.isReady = false;
        sb->day().setVersoText(VersoField::NumTrainH, 0, QStringLiteral("123456"));
        sb->day().setLinesH({QStringLiteral("before\r")}, {QStringLiteral("kept\r")});
        dlg->answerMessage(MsgResult::Ok);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, sb->day(), sb->settings(), sb->table()),
                 VersoPrintOutcome::NoPrinter);
        QCOMPARE(dlg->messageTitles(), (QStringList{applicationTitle(), "Attention n'y a acune imprimante installée!!"}));
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::Exclamation);
        QVERIFY(dlg->lastMessage()->text.endsWith(QStringLiteral("Vopal ne peut donc pas imprimer vos bulletins.")));
        // Both stored line lists are unchanged, which shows no wrapping ran.
        QCOMPARE(sb->day().trainLinesH(), QStringList{"before\r"});
        QCOMPARE(sb->day().obsLinesH(), QStringList{"kept\r"});
        QCOMPARE(rec.begins, 0);
        // The wrapping alone says it in its own words; the observations say nothing.
        dlg->clear();
        // Each handler returns false without a printer. Only the train-number handler shows a
        // message, and its title has a space before "!!" that the command's title lacks.
        QVERIFY(!txtNumTrainHA_Change(sb->ctx.printerQuestions, sb->day(), sb->settings(), rec));
        QVERIFY(!txtObsMec_AChange(sb->ctx.printerQuestions, sb->day(), sb->settings(), sb->table(), rec));
        QCOMPARE(dlg->messageTitles(), QStringList{"Attention n'y a acune imprimante installée !!"});
        QVERIFY(dlg->lastMessage()->text.endsWith(
            QStringLiteral("Vous ne pourrez pas voir les inscriptions sur le bulletin côté verso.")));
        QCOMPARE(sb->day().trainLinesH(), QStringList{"before\r"});
    }

    // Cancel at the " IMPRIMER ?" question leaves the old stored lines in place. Ok rewraps the
    // current text before printing, so "old\r" becomes "123456\r".
    void printCommandWrapsAgain()
    {
        DayModel &day = sb->day();
        day.setVersoText(VersoField::NumTrainH, 0, QStringLiteral("123456"));
        day.setLinesH({QStringLiteral("old\r")}, {});
        dlg->answerMessage(MsgResult::Cancel);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, day, sb->settings(), sb->table()),
                 VersoPrintOutcome::Cancelled);
        QCOMPARE(dlg->lastMessage()->text, QStringLiteral(" IMPRIMER ?"));
        QCOMPARE(dlg->lastMessage()->icon, MsgIcon::None);
        QCOMPARE(dlg->lastMessage()->title, applicationTitle());
        QCOMPARE(day.trainLinesH(), QStringList{"old\r"});
        QCOMPARE(rec.begins, 0);
        dlg->answerMessage(MsgResult::Ok);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, day, sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        QCOMPARE(day.trainLinesH(), QStringList{"123456\r"});
        QVERIFY(drawn(rec, QStringLiteral("123456")));
    }

    void printButtonGivesTheFocusBack()
    {
        // A 1280×1024 screen at 96 dpi. The button is looked up by name and index 1.
        sb->ctx.screen = ScreenState{1280, 1024, 96, false};
        installVersoEditor(sb->ctx);
        sb->ctx.editors.versoEditor().showVerso();
        auto *w = static_cast<FrmVerso *>(sb->ctx.editors.versoEditor().widget());
        VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(w), w);
        QVERIFY(w->button(QStringLiteral("cmdImprimer"), 1)->isEnabled());
        // After a cell of box E the focus is back in it; after box L it stays on the button.
        w->cell(VersoField::E, 3)->setFocus();
        QTest::keyClicks(w->cell(VersoField::E, 3), QStringLiteral("RAS"));
        // Ok prints the page. Afterwards focus must return to the box E cell that had it before
        // the click.
        dlg->answerMessage(MsgResult::Ok);
        QTest::mouseClick(w->button(QStringLiteral("cmdImprimer"), 1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->cell(VersoField::E, 3));
        QVERIFY(drawn(rec, QStringLiteral("RAS")));
        w->cell(VersoField::L, 3)->setFocus();
        // With focus in box L and Cancel chosen, focus stays on the button. rec.begins remains 1
        // from the first print, since nothing new was printed.
        dlg->answerMessage(MsgResult::Cancel);
        QTest::mouseClick(w->button(QStringLiteral("cmdImprimer"), 1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->button(QStringLiteral("cmdImprimer"), 1)));
        QCOMPARE(rec.begins, 1);
    }

    void pdfEndToEnd()
    {
        DayModel &day = sb->day();
        day.setVersoText(VersoField::D, 0, QStringLiteral("123456"));
        day.setVersoText(VersoField::E, 15, QStringLiteral("Composition"));
        day.setVersoText(VersoField::ObsMecUP, 0, QStringLiteral("PLM"));
        day.setVersoText(VersoField::NumTrainH, 0, QStringLiteral("847512\r\n6543"));
        day.setVersoText(VersoField::ObsMec, 0, QStringLiteral("RAS"));
        day.setVersoText(VersoField::J, 0, QStringLiteral("Pluie"));
        day.setVersoText(VersoField::L, 29, QStringLiteral("Correspondance"));
        // H94 = 2 and H96 = -3.5 shift the page -1.5 mm across. V96 = 1.5 shifts it down, matching
        // sx and sy below.
        sb->table().setH(94, QStringLiteral("2"));
        sb->table().setH(96, QStringLiteral("-3.5"));
        sb->table().setV(96, QStringLiteral("1.5"));
        const QString pdf = sb->path(QStringLiteral("verso.pdf"));
        // Here the printer writes a real PDF file instead of drawing into rec.
        sb->seams.printer->surface = [pdf] { return std::make_unique<PrinterSurface>(pdf); };
        dlg->answerMessage(MsgResult::Ok);
        QCOMPARE(versoPrintCommand(sb->ctx.printerQuestions, day, sb->settings(), sb->table()),
                 VersoPrintOutcome::Printed);
        const PdfText read = readPdfWords(pdf);
        // A missing pdftotext tool skips the test. Any other read error fails it.
        if (!read.ok && read.error.contains(QStringLiteral("not installed")))
            QSKIP("pdftotext is not installed");
        QVERIFY2(read.ok, qPrintable(read.error));
        // One landscape A4 page.
        QVERIFY(qAbs(read.pageSize.width() - 297) < 0.5);
        QVERIFY(qAbs(read.pageSize.height() - 210) < 0.5);
        const double sx = 2 - 3.5, sy = 1.5;
        auto landsAt = [&](const QString &text, double x, double y) {
            QString seen;
            for (const PdfWord &w : read.words) {
                if (w.text != text)
                    continue;
                // Each word's top-left corner must sit within 0.1 mm of the recorded layout
                // position plus the shift. Positions that did not match are collected for the
                // warning.
                if (qAbs(w.xMin - (x + sx)) <= 0.1 && qAbs(w.yMin - (y + sy)) <= 0.1)
                    return true;
                seen += QStringLiteral(" (%1, %2)").arg(w.xMin).arg(w.yMin);
            }
            qWarning("%s not at (%f, %f); found at:%s", qPrintable(text), x + sx, y + sy, qPrintable(seen));
            return false;
        };
        QVERIFY(landsAt(QStringLiteral("123456"), 65.1, 20.5));
        QVERIFY(landsAt(QStringLiteral("Composition"), 24.5, 144.6));
        QVERIFY(landsAt(QStringLiteral("PLM"), 276.0, 3.0));
        QVERIFY(landsAt(QStringLiteral("847512"), 151.6, 12.2));
        // The second line of the wrapped train numbers sits one 3.72 mm pitch below the first.
        QVERIFY(landsAt(QStringLiteral("6543"), 151.6, 12.2 + 3.72));
        QVERIFY(landsAt(QStringLiteral("RAS"), 179.0, 12.2));
        QVERIFY(landsAt(QStringLiteral("Pluie"), 172.0, 205.0));
        QVERIFY(landsAt(QStringLiteral("Correspondance"), 231.0, 169.7));
        // Exactly the eight values typed, so nothing else is printed on the page.
        QCOMPARE(read.words.size(), 8);
    }
};

QTEST_MAIN(TestVersoPrint)
#include "tst_versoprint.moc"
