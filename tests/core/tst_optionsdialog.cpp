// The options dialog: what it shows from "Config.ini", what OK writes, and
// that the program follows the confirmed options at once.
#include "automatisms/ui/frmautomatisme.h"
#include "core/reflists.h"
#include "core/settings.h"
#include "core/ui/listeditor.h"
#include "core/ui/optionsdialog.h"
#include "core/ui/windowkit.h"
#include "editor/editorwindow.h"
#include "editor/fields.h"
#include "layouts/editorlayout.h"
#include "support/editorprobe.h"
#include "support/raisedframe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "support/xsession.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>
#include <memory>

using namespace vopal;
using namespace vopal::test;

namespace {

OptionsDialog *loadedDialog()
{
    // Each caller here makes a Sandbox first, because the dialog is fetched with the windows,
    // settings and screen of sandbox(); load() then fills the controls from the settings before
    // the test reads them.
    OptionsDialog *d = optionsDialog(sandbox().ctx.windows, sandbox().ctx.settings, sandbox().ctx.screen);
    d->load();
    return d;
}

QList<QWidget *> railcarRows(OptionsDialog *d)
{
    // These are the eight label and text box pairs of the railcar option; the two helpers below
    // check them as one group.
    return {d->lblaut, d->txtEmtaut, d->lblaut2, d->txtNbvhe, d->lblIndCompo, d->txtIndCompo, d->lblLettreAu,
            d->txtLettreAu};
}

bool railcarRowsShown(OptionsDialog *d)
{
    // isHidden is used rather than isVisible, so the check also holds before the dialog is ever
    // shown, when isVisible would be false for every child.
    for (QWidget *w : railcarRows(d))
        if (w->isHidden())
            return false;
    return true;
}

bool railcarRowsHidden(OptionsDialog *d)
{
    // This is not the negation of railcarRowsShown: a mix of shown and hidden rows fails both
    // helpers.
    for (QWidget *w : railcarRows(d))
        if (!w->isHidden())
            return false;
    return true;
}

// Shows the dialog as the active window, so that focus changes are real.
void showActive(OptionsDialog *d)
{
    d->show();
    d->activateWindow();
    // qWaitForWindowActive gives false if the activation does not come in time, and its result
    // goes to VOPAL_VERIFY_ACTIVE together with the dialog.
    VOPAL_VERIFY_ACTIVE(QTest::qWaitForWindowActive(d), d);
}

} // namespace

// Each slot builds its own Sandbox, so the settings and Config.ini start fresh for every test;
// each slot ending in _data supplies the rows for the slot of the same name.
class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:

    // No Config.ini is written here, so every value comes from load() reading an absent file.
    void missingSettingsShowDefaults()
    {
        Sandbox sb;
        OptionsDialog *d = loadedDialog();
        for (QCheckBox *c : {d->checEnaug, d->checEneg, d->checEnaut, d->checPasB1, d->checPasB2, d->checCalendrier,
                             d->checkLOC})
            QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        QCOMPARE(d->txtPrefixTrain->text(), QString());
        QCOMPARE(d->txtEmtaut->text(), QString());
        QCOMPARE(d->txtIndCompo->text(), QString());
        QCOMPARE(d->txtLettreAu->text(), QString());
        // The vehicle count shows "0" where the other text boxes stay empty, so an absent count is
        // shown as the number zero.
        QCOMPARE(d->txtNbvhe->text(), QStringLiteral("0"));
        QVERIFY(railcarRowsHidden(d));
        // Even with no setting, load picks the ordinary engine list file, as it does for Enaut=0
        // in engineListFileFollowsRailcarValue.
        QCOMPARE(sb.settings().enginListFile, kListeEngins);
        QCOMPARE(d->windowTitle(), QStringLiteral("OPTIONS DE L'EDITEUR"));
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        // The LOC caption is pinned by its length of 130 characters; captionsFitTheirPlaces checks
        // that this long text wraps inside its box.
        QCOMPARE(d->checkLOC->text().size(), 130);
    }

    void storedSettingsAreShown()
    {
        Sandbox sb;
        sb.writeLines(QStringLiteral("DataBul/Config.ini"), {
            QStringLiteral("[Options]"), QStringLiteral("Enaug=1"), QStringLiteral("Eneng=0"),
            QStringLiteral("PasImpB1=1"), QStringLiteral("PasImpB2=1x"), QStringLiteral("Enaut=1"),
            QStringLiteral("Emtaut=ab1"), QStringLiteral("Nbvhe=3"), QStringLiteral("IndCompo=I12"),
            QStringLiteral("LettreAutom=Z"), QStringLiteral("Calendrier=1"), QStringLiteral("PrefixTrain=88"),
            QStringLiteral("[EV en LOC]"), QStringLiteral("LOC=1")});
        // This is set in the settings before load, so the final check can show that load puts
        // IndCompo only into its text box and leaves this value alone.
        sb.settings().options.indCompo = QStringLiteral("FROMSTART");
        OptionsDialog *d = loadedDialog();
        QVERIFY(d->checEnaug->isChecked());
        QVERIFY(!d->checEneg->isChecked());
        QVERIFY(d->checPasB1->isChecked());
        QVERIFY(d->checPasB2->isChecked());   // "1x" reads as the number 1
        QVERIFY(d->checEnaut->isChecked());
        QVERIFY(d->checCalendrier->isChecked());
        QVERIFY(d->checkLOC->isChecked());
        // Enaut=1 checks its box, and that shows the railcar rows.
        QVERIFY(railcarRowsShown(d));
        QCOMPARE(d->txtEmtaut->text(), QStringLiteral("ab1"));   // text set by the program is not changed
        QCOMPARE(d->txtNbvhe->text(), QStringLiteral("3"));
        QCOMPARE(d->txtIndCompo->text(), QStringLiteral("I12"));
        QCOMPARE(d->txtLettreAu->text(), QStringLiteral("Z"));
        QCOMPARE(d->txtPrefixTrain->text(), QStringLiteral("88"));
        // Enaut=1 also switches the engine list file to the railcar list.
        QCOMPARE(sb.settings().enginListFile, kListeEnginsAut);
        QCOMPARE(sb.settings().options.calendrier, QStringLiteral("1"));
        // Calendrier and Nbvhe are copied into the settings by load; Nbvhe is held as a number, so
        // "3" becomes 3.0.
        QCOMPARE(sb.settings().options.nbvhe, 3.0);
        // The composition index goes to its box only.
        QCOMPARE(sb.settings().options.indCompo, QStringLiteral("FROMSTART"));
    }

    void locCheckBox_data()
    {
        // Only an exact "1" checks the LOC box: unlike PasImpB2, where "1x" reads as 1, "LOC=1x"
        // leaves it unchecked.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << "LOC=1" << true;
        QTest::newRow("0") << "LOC=0" << false;
        QTest::newRow("empty") << "LOC=" << false;
        // The written line is empty, so the section exists but holds no LOC key.
        QTest::newRow("missing") << "" << false;
        QTest::newRow("1 with text") << "LOC=1x" << false;
    }

    void locCheckBox()
    {
        QFETCH(QString, line);
        QFETCH(bool, checked);
        Sandbox sb;
        sb.writeLines(QStringLiteral("DataBul/Config.ini"), {QStringLiteral("[EV en LOC]"), line});
        QCOMPARE(loadedDialog()->checkLOC->isChecked(), checked);
    }

    void engineListFileFollowsRailcarValue_data()
    {
        // Enaut 0 gives the ordinary list and 1 gives the railcar list; any other value keeps
        // whatever file the settings held before.
        QTest::addColumn<QString>("enaut");
        QTest::addColumn<QString>("file");
        QTest::newRow("0") << "0" << kListeEngins;
        QTest::newRow("1") << "1" << kListeEnginsAut;
        QTest::newRow("2 leaves it") << "2" << QStringLiteral("unchanged");
    }

    void engineListFileFollowsRailcarValue()
    {
        QFETCH(QString, enaut);
        QFETCH(QString, file);
        Sandbox sb;
        sb.writeLines(QStringLiteral("DataBul/Config.ini"), {QStringLiteral("[Options]"), QStringLiteral("Enaut=") + enaut});
        // This marker value lets the row "2" prove that load left the file untouched.
        sb.settings().enginListFile = QStringLiteral("unchanged");
        OptionsDialog *d = loadedDialog();
        QCOMPARE(sb.settings().enginListFile, file);
        // The box is checked only for "1": the value "2" leaves it unchecked even though it is not
        // zero.
        QCOMPARE(d->checEnaut->isChecked(), enaut == QStringLiteral("1"));
    }

    void okWritesExactlyTheKeys()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        // The file starts with another section and a key that the dialog does not own, so the
        // expected bytes show that OK keeps both in place and adds its keys after them.
        sb.write(QStringLiteral("DataBul/Config.ini"), "[Cartouche]\r\ncondition=1\r\n[Options]\r\nPrefixEngin=Q\r\n");
        OptionsDialog *d = loadedDialog();
        d->checEnaug->setChecked(true);
        d->checPasB1->setChecked(true);
        d->checEnaut->setChecked(true);
        d->checCalendrier->setChecked(true);
        d->checkLOC->setChecked(true);
        d->txtEmtaut->setText(QStringLiteral("E12"));
        // "2X" is written to the file just as typed, but the settings take its leading number,
        // 2.0.
        d->txtNbvhe->setText(QStringLiteral("2X"));
        d->txtIndCompo->setText(QStringLiteral("IC5"));
        d->txtLettreAu->setText(QStringLiteral("B"));
        // The PrefixTrain box was loaded empty and is never typed into, so "PrefixTrain=17" in the
        // file shows that OK writes this key from the settings rather than from the box.
        sb.settings().options.prefixTrain = QStringLiteral("17");
        d->cmdOk->click();

        // The keys come in a fixed order with CRLF line ends; the unchecked boxes write 0, and
        // NbUm is written empty although no control sets it.
        QCOMPARE(sb.read(QStringLiteral("DataBul/Config.ini")),
                 QByteArray("[Cartouche]\r\ncondition=1\r\n[Options]\r\nPrefixEngin=Q\r\n"
                            "Enaug=1\r\nEneng=0\r\nPasImpB1=1\r\nPasImpB2=0\r\nEnaut=1\r\nEmtaut=E12\r\n"
                            "Nbvhe=2X\r\nIndCompo=IC5\r\nNbUm=\r\nLettreAutom=B\r\nCalendrier=1\r\n"
                            "PrefixTrain=17\r\n[EV en LOC]\r\nLOC=1\r\n"));
        QCOMPARE(sb.settings().options.enaug, 1);
        QCOMPARE(sb.settings().options.eneng, 0);
        QCOMPARE(sb.settings().options.pasImpB1, 1);
        QCOMPARE(sb.settings().options.pasImpB2, 0);
        QCOMPARE(sb.settings().options.enaut, 1);
        QCOMPARE(sb.settings().options.emtaut, QStringLiteral("E12"));
        QCOMPARE(sb.settings().options.nbvhe, 2.0);
        QCOMPARE(sb.settings().options.lettreAutom, QStringLiteral("B"));
        QCOMPARE(sb.settings().enginListFile, kListeEnginsAut);
        // OK hides the dialog and shows no message box on a successful write.
        QVERIFY(!d->isVisible());
        QVERIFY(dlg.shown.isEmpty());
    }

    void optionsCommandReloadsTheListField()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        EditorWindow editor(sb.ctx, standardLayout());
        // The list field holds the engine list it loaded before the change.
        EditorProbe(editor).listField()->addItems({QStringLiteral("BB 7200"), QStringLiteral("CC 6500")});
        // A value the editor's redraw would bring into its final form (upper
        // case, blanks cut): it stays as it is when nothing redraws.
        sb.day().setBox(59, QStringLiteral(" paris "));
        // The spy counts DayModel::changed, so the test can prove that confirming the options does
        // not refresh the day.
        QSignalSpy dayChanges(&sb.day(), &DayModel::changed);
        // The O_ptions command shows the dialog modally and does not return until it closes, so
        // the clicks must be queued before trigger and run from inside the dialog's event loop.
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget())) {
                d->checEnaut->setChecked(true);
                d->cmdOk->click();
            }
        });
        EditorProbe(editor).action(QStringLiteral("O_ptions"))->trigger();
        // After the command returns, the dialog is hidden because the queued OK click closed it.
        QVERIFY(!optionsDialog(sb.ctx.windows, sb.ctx.settings, sb.ctx.screen)->isVisible());
        // Checking the railcar box and pressing OK switched the engine list file to the railcar
        // list.
        QCOMPARE(sb.settings().enginListFile, kListeEnginsAut);
        // The list field reloads the (new) engine list at its next opening.
        QCOMPARE(EditorProbe(editor).listField()->count(), 0);
        // The command does not redraw the editor.
        QCOMPARE(sb.day().box(59), QStringLiteral(" paris "));
        // No change signal from the day, together with the untouched " paris " value, shows that
        // nothing redrew the editor.
        QCOMPARE(dayChanges.count(), 0);
        QVERIFY(dlg.shown.isEmpty());
    }

    void theProgramFollowsTheConfirmedOptions()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        // The run starts on the ordinary list, so any switch to the railcar list must come from
        // the queued OK.
        sb.settings().options.enaut = 0;
        sb.settings().enginListFile = kListeEngins;
        // The railcar list already holds one entry, so the expected bytes show that a new entry is
        // appended after it.
        sb.write(QStringLiteral("DataBul/ListeEnginsAut.txt"), "Z 2N\r\n");

        // The dialog is shown by the editors' command and left by OK.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->checEnaut->setChecked(true);
            d->checEneg->setChecked(true);
            d->cmdOk->click();
        });
        // showOptionsDialog returns only after the queued OK has closed the modal dialog.
        showOptionsDialog(sb.ctx.windows, sb.ctx.settings, sb.ctx.screen);
        QVERIFY(!optionsDialog(sb.ctx.windows, sb.ctx.settings, sb.ctx.screen)->isVisible());

        // A new traction unit goes into the railcar list...
        QVERIFY(SavListeEngins(sb.data(), QStringLiteral(" z 2n 500 "), sb.settings().enginListFile));
        QCOMPARE(sb.read(QStringLiteral("DataBul/ListeEnginsAut.txt")), QByteArray("Z 2N\r\nZ 2N 500\r\n"));
        // Only the railcar list is written; the ordinary list file is never created.
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/ListeEngins.txt"))));
        // ... and the list editor's engine list is that file.
        QString file;
        // The list editor is modal too, so its file name is read and Quitter is clicked from a
        // queued call before Liste_Engins is entered.
        QTimer::singleShot(0, [&] {
            if (auto *w = qobject_cast<ListEditorWindow *>(QApplication::activeModalWidget())) {
                file = w->listFile();
                w->cmdQuitter->click();
            }
        });
        Liste_Engins(sb.ctx.windows, sb.ctx.settings, sb.ctx.editors);
        QCOMPARE(file, kListeEnginsAut);
        // This removes the list editor window that Liste_Engins created, so it does not outlive
        // the test.
        deleteListEditorWindow(sb.ctx.windows);
    }

    void secondShowingKeepsConfirmedState()
    {
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        QTimer::singleShot(0, [] {
            if (auto *d = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget())) {
                d->checPasB2->setChecked(true);
                d->txtPrefixTrain->setText(QStringLiteral("45"));
                d->cmdOk->click();
            }
        });
        showOptionsDialog(sb.ctx.windows, sb.ctx.settings, sb.ctx.screen);
        // Edited by hand meanwhile: the dialog does not read the file again.
        sb.writeLines(QStringLiteral("DataBul/Config.ini"), {QStringLiteral("[Options]"), QStringLiteral("PasImpB2=0"),
                                                               QStringLiteral("Enaug=1")});
        // Both flags start opposite to the expected result, so a queued call that never ran would
        // fail the checks below.
        bool pasB2 = false, enaug = true;
        QString prefix;
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget())) {
                pasB2 = d->checPasB2->isChecked();
                enaug = d->checEnaug->isChecked();
                prefix = d->txtPrefixTrain->text();
                d->cmdOk->click();
            }
        });
        showOptionsDialog(sb.ctx.windows, sb.ctx.settings, sb.ctx.screen);
        QVERIFY(pasB2);
        // The hand edit set Enaug=1, but the box stays unchecked because the second showing keeps
        // the state from the first OK.
        QVERIFY(!enaug);
        QCOMPARE(prefix, QStringLiteral("45"));
    }

    void onlyOkLeaves()
    {
        Sandbox sb;
        OptionsDialog *d = loadedDialog();
        showActive(d);
        // Escape, close() and Return on a check box are all tried in turn, and after each one the
        // dialog must still be visible.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        d->close();
        QVERIFY(d->isVisible());
        QTest::keyClick(d->checEnaug, Qt::Key_Return);
        QVERIFY(d->isVisible());
        d->cmdOk->click();
        QVERIFY(!d->isVisible());
    }

    void railcarRowsFollowTheirCheckBox()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        OptionsDialog *d = loadedDialog();
        // Checking the railcar box shows its rows at once, with no OK in between.
        d->checEnaut->setChecked(true);
        QVERIFY(railcarRowsShown(d));
        d->txtEmtaut->setText(QStringLiteral("E9"));
        d->txtLettreAu->setText(QStringLiteral("K"));
        d->checEnaut->setChecked(false);
        QVERIFY(railcarRowsHidden(d));
        // Hiding the rows keeps their text.
        QCOMPARE(d->txtEmtaut->text(), QStringLiteral("E9"));
        d->cmdOk->click();
        // OK writes the text of the hidden rows all the same, together with Enaut=0 from the
        // unchecked box.
        QCOMPARE(sb.settings().configText(QStringLiteral("Options"), QStringLiteral("Emtaut")), QStringLiteral("E9"));
        QCOMPARE(
            sb.settings().configText(QStringLiteral("Options"), QStringLiteral("LettreAutom")), QStringLiteral("K"));
        QCOMPARE(sb.settings().configText(QStringLiteral("Options"), QStringLiteral("Enaut")), QStringLiteral("0"));
    }

    // Every caption reads whole in the place the window gives it: the text
    // of each label, and of each check box beside its square, is no wider
    // than its control; the long caption of "EV en LOC" wraps inside its box.
    void captionsFitTheirPlaces()
    {
        Sandbox sb;
        OptionsDialog *d = loadedDialog();
        d->checEnaut->setChecked(true);   // the railcar rows too
        QStringList cut;
        const QList<QLabel *> labels = d->findChildren<QLabel *>();
        // Fixing the number of labels at six and of check boxes at seven means that an added
        // control makes this test fail until its count is updated here.
        QCOMPARE(labels.size(), 6);
        for (QLabel *l : labels) {
            QVERIFY(!l->isHidden());
            // The room left for the text is the contents width less the margin on both sides.
            const int room = l->contentsRect().width() - 2 * l->margin();
            if (l->fontMetrics().horizontalAdvance(l->text()) > room)
                cut << l->objectName();
        }
        const QList<QCheckBox *> boxes = d->findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), 7);
        for (QCheckBox *c : boxes) {
            // The part taken by the square is the indicator width plus the gap before the text;
            // only the remaining width holds the caption.
            const int square = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c)
                               + c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            const QFontMetrics m = c->fontMetrics();
            if (c == d->checkLOC) {
                // The LOC text is wrapped in a rectangle 4 pixels narrower than its room: for a
                // box 300 wide with a 20-pixel square, it wraps in 276 pixels and must not be
                // taller than the box.
                const QRect text(0, 0, c->width() - square - 4, c->height());
                if (m.boundingRect(text, Qt::TextWordWrap, c->text()).height() > c->height())
                    cut << c->objectName();
            } else if (m.horizontalAdvance(c->text()) > c->width() - square) {
                cut << c->objectName();
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // The two windows without a border draw the same raised frame round
    // themselves, each line ending one pixel short of its end point.
    void raisedFrameOfTheBorderlessWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("options") << QStringLiteral("options");
        QTest::newRow("automatisms") << QStringLiteral("automatisms");
    }

    void raisedFrameOfTheBorderlessWindows()
    {
        QFETCH(QString, window);
        Sandbox sb;
        // Only the automatisms window is owned here; the options dialog comes from loadedDialog
        // and is not deleted by this test.
        std::unique_ptr<QWidget> automatisms;
        QWidget *w = nullptr;
        if (window == QStringLiteral("options")) {
            w = loadedDialog();
        } else {
            automatisms = std::make_unique<FrmAutomatisme>(sb.ctx.screen, sb.data());
            w = automatisms.get();
        }
        // raisedFrameFaults gives one line for each fault it finds, so an empty list passes and
        // the joined list explains any failure.
        const QStringList faults = raisedFrameFaults(*w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void calendarOptionChangesAtOnce()
    {
        Sandbox sb;
        // "x" is neither 0 nor 1, and load copies it into the settings unchanged.
        sb.writeLines(QStringLiteral("DataBul/Config.ini"), {QStringLiteral("[Options]"), QStringLiteral("Calendrier=x")});
        OptionsDialog *d = loadedDialog();
        QCOMPARE(sb.settings().options.calendrier, QStringLiteral("x"));
        // Toggling the box writes "1" or "0" into the settings at once, without any OK.
        d->checCalendrier->setChecked(true);
        QCOMPARE(sb.settings().options.calendrier, QStringLiteral("1"));
        d->checCalendrier->setChecked(false);
        QCOMPARE(sb.settings().options.calendrier, QStringLiteral("0"));
    }

    void textBoxesTakeCapitalsUpToTheirLength()
    {
        Sandbox sb;
        OptionsDialog *d = loadedDialog();
        // The railcar rows are shown before anything is typed into their boxes.
        d->checEnaut->setChecked(true);
        // Typing turns letters to capitals and stops at each box's length: 7 characters for
        // PrefixTrain, 3 for Emtaut, 1 for LettreAu and 5 for IndCompo.
        typeText(d->txtPrefixTrain, QStringLiteral("ab12345678"));
        QCOMPARE(d->txtPrefixTrain->text(), QStringLiteral("AB12345"));
        // Accented letters are raised too, so "é" becomes "É".
        typeText(d->txtEmtaut, QStringLiteral("é2xy"));
        QCOMPARE(d->txtEmtaut->text(), QStringLiteral("É2X"));
        typeText(d->txtLettreAu, QStringLiteral("ab"));
        QCOMPARE(d->txtLettreAu->text(), QStringLiteral("A"));
        typeText(d->txtIndCompo, QStringLiteral("abcdefg"));
        QCOMPARE(d->txtIndCompo->text(), QStringLiteral("ABCDE"));
        // A paste that does not fit is refused; one that fits goes in.
        d->txtNbvhe->clear();
        // The vehicle box holds 2 characters; a 3-character insert is refused whole rather than
        // cut down.
        d->txtNbvhe->insert(QStringLiteral("123"));
        QCOMPARE(d->txtNbvhe->text(), QString());
        d->txtNbvhe->insert(QStringLiteral("12"));
        QCOMPARE(d->txtNbvhe->text(), QStringLiteral("12"));
        // Text set by the program is never cut, and no more can be typed.
        d->txtEmtaut->setText(QStringLiteral("LONGER"));
        QCOMPARE(d->txtEmtaut->text(), QStringLiteral("LONGER"));
        // With the cursor at the end of the over-long text, the typed "x" is refused.
        d->txtEmtaut->end(false);
        typeText(d->txtEmtaut, QStringLiteral("x"));
        QCOMPARE(d->txtEmtaut->text(), QStringLiteral("LONGER"));
    }

    void leavingTextBoxesSetsTheirOptions()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        OptionsDialog *d = loadedDialog();
        d->checEnaut->setChecked(true);
        showActive(d);
        d->txtPrefixTrain->setFocus();
        typeText(d->txtPrefixTrain, QStringLiteral("12"));
        // The box with the focus takes the dialog's focus colour as its base, and loses it once
        // the focus leaves.
        QCOMPARE(d->txtPrefixTrain->palette().color(QPalette::Base), dialogFocusColour());
        d->txtIndCompo->setFocus();
        // Leaving the box copies its text into the settings, with no OK.
        QCOMPARE(sb.settings().options.prefixTrain, QStringLiteral("12"));
        QVERIFY(d->txtPrefixTrain->palette().color(QPalette::Base) != dialogFocusColour());
        typeText(d->txtIndCompo, QStringLiteral("x1"));
        d->txtEmtaut->setFocus();
        // The typed "x1" was raised to capitals, so the setting becomes "X1".
        QCOMPARE(sb.settings().options.indCompo, QStringLiteral("X1"));
        typeText(d->txtEmtaut, QStringLiteral("m"));
        d->checEnaug->setFocus();
        QCOMPARE(sb.settings().options.emtaut, QStringLiteral("M"));
        d->hide();
    }

    void vehiclesBoxCheck_data()
    {
        // Letters and a lone blank are refused and the box is cleared; an empty box becomes "0"; a
        // leading number such as "2X" and runs of zeros are kept as they are.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("after");
        QTest::newRow("letters") << "AB" << true << "";
        QTest::newRow("empty") << "" << false << "0";
        QTest::newRow("leading number") << "2X" << false << "2X";
        QTest::newRow("number") << "12" << false << "12";
        QTest::newRow("zero") << "0" << false << "0";
        QTest::newRow("zeros") << "00" << false << "00";
        QTest::newRow("blank") << " " << true << "";
    }

    void vehiclesBoxCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, after);
        Sandbox sb;
        ScriptedDialogs dlg;
        OptionsDialog *d = loadedDialog();
        d->checEnaut->setChecked(true);
        showActive(d);
        d->txtNbvhe->setFocus();
        // setText is used rather than typing, so characters that typing would refuse still reach
        // the check.
        d->txtNbvhe->setText(typed);
        d->txtLettreAu->setFocus();
        // The focus change queues events, so they are run here before the box text and the message
        // list are read.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(d->txtNbvhe->text(), after);
        if (refused) {
            QCOMPARE(dlg.shown.size(), 1);
            QCOMPARE(dlg.shown[0].title, QStringLiteral("Erreur dans le nombre de vehicules!!"));
            QCOMPARE(dlg.shown[0].text, QStringLiteral("Veuillez entrez des chiffres et pas de lettres s.v.p."));
            QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
            QCOMPARE(dlg.shown[0].buttons, MsgButtons::Ok);
            // After a refusal, the focus returns to the vehicle box, which keeps the focus colour.
            QCOMPARE(QApplication::focusWidget(), d->txtNbvhe);
            QCOMPARE(d->txtNbvhe->palette().color(QPalette::Base), dialogFocusColour());
        } else {
            QVERIFY(dlg.shown.isEmpty());
            QCOMPARE(QApplication::focusWidget(), d->txtLettreAu);
            QVERIFY(d->txtNbvhe->palette().color(QPalette::Base) != dialogFocusColour());
        }
        d->hide();
    }

    void refusedVehiclesBoxSwallowsTheOkClick()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        OptionsDialog *d = loadedDialog();
        d->checEnaut->setChecked(true);
        showActive(d);
        d->txtNbvhe->setFocus();
        d->txtNbvhe->setText(QStringLiteral("AB"));
        // The click on OK takes the focus from the box: refused, OK does not run.
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(dlg.shown.size(), 1);
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->txtNbvhe);
        // Config.ini was never written, since no Config.ini existed before the click.
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
        // Corrected, the next click confirms.
        typeText(d->txtNbvhe, QStringLiteral("4"));
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(sb.settings().configText(QStringLiteral("Options"), QStringLiteral("Nbvhe")), QStringLiteral("4"));
        QCOMPARE(sb.settings().options.nbvhe, 4.0);
    }

    void failedWriteIsReported()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        OptionsDialog *d = loadedDialog();
        d->checEnaug->setChecked(true);
        // The seam makes every write fail; it is reset at once so the sandbox's later writes are
        // not affected.
        sb.seams.writeFailure = [](const QString &) { return true; };
        d->cmdOk->click();
        sb.seams.writeFailure = nullptr;
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(dlg.shown[0].text.startsWith(
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier Config.ini.")));
        // With the reason the write gave.
        QVERIFY2(dlg.shown[0].text.contains(QStringLiteral("\r\nRaison : No space left on device\r\n")),
                 qPrintable(dlg.shown[0].text));
        // In force for the run all the same.
        QCOMPARE(sb.settings().options.enaug, 1);
        // The dialog closes even though the write failed.
        QVERIFY(!d->isVisible());
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
