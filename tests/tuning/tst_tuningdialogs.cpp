// The tuning dialogs: what the per-box, single-value, shift/calibration and
// centring dialogs show from the table, what they store (in memory and in
// "ParametresImp.txt") and when, the numbers and captions they go by, the
// limits of their sliders, the cancel that puts back the exact entries, and
// the editors' "Centrage du bulletin".
#include "editor/editorwindow.h"
#include "core/ui/windowkit.h"
#include "layouts/editorlayout.h"
#include "support/editorprobe.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"
#include "support/typing.h"
#include "tuning/titles.h"
#include "tuning/tuning.h"
#include "tuning/ui/tuningdialogs.h"
#include "modaldriver.h"
#include "tablefile.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// A table loaded from its file (the defaults, written).
void loadedTable(Sandbox &sb)
{
    // Tests that start from this helper have a table that the file also holds, so fileEntry checks
    // taken before and after a dialog show exactly what that dialog wrote to disk.
    ChargeParaImp(sb.table(), sb.data());
}

// Replaces the whole content of a line edit as a user would: focus, select all, then type key by
// key. The edit's own per-keystroke handling therefore runs, rather than a single setText.
void type(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    // Typing nothing would leave the selection in place, so an empty text is turned into a delete
    // of the selection. This is how the "B2 pitch, empty" row clears its field.
    if (text.isEmpty())
        e->del();
    typeText(e, text);
}

} // namespace

// Each slot builds its own Sandbox and registers an onModal callback that scripts the dialog while
// it is modal. Only then does it open the dialog and check the table and the file. The callback
// has to come first because the opening call returns only after the scripted dialog has closed.
class TestTuningDialogs : public QObject {
    Q_OBJECT
private slots:
    // ------------------------------------------------------------ numbers and captions

    void numbersOfTheDialogs()
    {
        // entryTextOfTenths turns a count of tenths into entry text. 635 gives "63.5". A whole
        // number drops its decimal part (600 gives "60"). A value under one unit loses its leading
        // zero, negative ones too (-3 gives "-.3").
        QCOMPARE(entryTextOfTenths(635), QStringLiteral("63.5"));
        QCOMPARE(entryTextOfTenths(600), QStringLiteral("60"));
        QCOMPARE(entryTextOfTenths(5), QStringLiteral(".5"));
        QCOMPARE(entryTextOfTenths(0), QStringLiteral("0"));
        QCOMPARE(entryTextOfTenths(-3), QStringLiteral("-.3"));
        QCOMPARE(entryTextOfTenths(-15), QStringLiteral("-1.5"));
        // tenthsText is what the text box beside a slider shows. A leading blank stands where a
        // minus sign would be (627 gives " 627", -3 gives "-3"). A half tenth is kept: 627.5 gives
        // " 627.5".
        QCOMPARE(tenthsText(62.7 * 10), QStringLiteral(" 627"));
        QCOMPARE(tenthsText(62.75 * 10), QStringLiteral(" 627.5"));
        QCOMPARE(tenthsText(-3), QStringLiteral("-3"));
        // 62.75 is 627.5 tenths. Rounded half to even, that gives 628.
        QCOMPARE(sliderValueOfEntry(62.75, 0, 2970), 628);
        // When a typed text is read, a comma ends the number, so "12,5" is 12. "12.5" rounds half
        // to even down to 12, and " 13.5" rounds up to 14.
        QCOMPARE(sliderValueOf(QStringLiteral("12,5"), 0, 2970), 12);
        QCOMPARE(sliderValueOf(QStringLiteral("12.5"), 0, 2970), 12);
        QCOMPARE(sliderValueOf(QStringLiteral(" 13.5"), 0, 2970), 14);
        // A lone minus sign or a non-number reads as 0. Forty nines clamp to the upper bound 2970,
        // and -12 clamps to the lower bound 0.
        QCOMPARE(sliderValueOf(QStringLiteral("-"), -50, 50), 0);
        QCOMPARE(sliderValueOf(QStringLiteral("abc"), -50, 50), 0);
        QCOMPARE(sliderValueOf(QString(40, u'9'), 0, 2970), 2970);
        QCOMPARE(sliderValueOf(QStringLiteral("-12"), 0, 2970), 0);
    }

    void titles()
    {
        // 95 distinct entries and 95 distinct captions, each caption leading back to its own
        // entry, mean no caption is shared between entries.
        QSet<int> entries;
        QSet<QString> texts;
        for (const EntryTitle &t : boxTitles()) {
            entries.insert(t.entry);
            texts.insert(QString::fromUtf16(t.title));
            QCOMPARE(entryOfTitle(QString::fromUtf16(t.title)), std::optional<int>(t.entry));
        }
        QCOMPARE(entries.size(), 95);
        QCOMPARE(texts.size(), 95);
        // Of these uncaptioned entries, 0, 94, 95 and 96 are the ones the shift and centring
        // dialogs below work on.
        for (int e : {0, 53, 54, 55, 90, 94, 95, 96})
            QVERIFY(!entries.contains(e));
        // Captions are matched exactly, slips and blanks included. Entry 43's caption has no
        // "CADRE". Entry 74's caption has two blanks before TXTE, so the one-blank spelling finds
        // nothing.
        QCOMPARE(entryOfTitle(QStringLiteral("REGLAGE PRECIS DU AUTRE AGENT")), std::optional<int>(43));
        // One blank less is another caption.
        QCOMPARE(entryOfTitle(QStringLiteral("REGLAGE PRECIS EN D DU CADRE TXTE (2)et (3)")), std::nullopt);
        QCOMPARE(titleOfEntry(74), QStringLiteral("REGLAGE PRECIS EN D DU CADRE  TXTE (2)et (3)"));
        // A few titles as the forms write them, blanks, slips and all: the
        // table is checked against them, not against itself.
        const QList<QPair<int, QString>> written = {
            {1, QStringLiteral("REGLAGE PRECIS DU CADRE NOM")},
            {20, QStringLiteral("REGLAGE PRECIS DU CADRE INSTRUCTEUR CRLEL")},
            {24, QStringLiteral("REGLAGE PRECIS DU CADRE TICKET DE METRO")},
            {25, QStringLiteral("REGLAGE PRECIS DU CADRE UNITES TELE")},
            {50, QStringLiteral("REGLAGE PRECIS DU CADRE DE L'ENGIN MOTEUR UM1")},
            {61, QStringLiteral("REGLAGE PRECIS DU CADRE GARE")},
            {62, QStringLiteral("REGLAGE PRECIS DU CADRE HEURE ARR (2)")},
            {72, QStringLiteral("REGLAGE PRECIS DU CADRE DE ENGIN MOTEUR UM2")},
            {75, QStringLiteral("REGLAGE PRECIS EN D DU CADRE  N° DU TRAIN")},
            {91, QStringLiteral("REGLAGE PRECIS EN H DU CADRE UP,RESIDENCE")},
            {101, QStringLiteral("REGLAGE PRECIS EN L DU CADRE TEPMS PERDU")},
        };
        // Each written title must come out of titleOfEntry unchanged and also lead back to its
        // entry.
        for (const auto &[entry, title] : written) {
            QCOMPARE(titleOfEntry(entry), title);
            QCOMPARE(entryOfTitle(title), std::optional<int>(entry));
        }
    }

    // ------------------------------------------------------------ per box

    void perBoxOpensAndStores_data()
    {
        // h and v are the texts placed in entry 67. shownX and shownY are what the text boxes
        // show, and sliderX and sliderY are the slider values in tenths.
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("shownX");
        QTest::addColumn<QString>("shownY");
        QTest::addColumn<int>("sliderX");
        QTest::addColumn<int>("sliderY");
        QTest::addColumn<QString>("storedH");   // after OK without a change
        QTest::addColumn<QString>("storedV");
        QTest::newRow("62.5 / 100") << "62.5" << "100" << " 625" << " 1000" << 625 << 1000 << "62.5" << "100";
        QTest::newRow("60 / 140.5") << "60" << "140.5" << " 600" << " 1405" << 600 << 1405 << "60" << "140.5";
        // 62.75 is shown with its half as " 627.5". The slider rounds it half to even to 628, so
        // OK stores "62.8".
        QTest::newRow("half to even") << "62.75" << "0" << " 627.5" << " 0" << 628 << 0 << "62.8" << "0";
        // Empty and non-numeric texts read as 0 tenths and are stored back as "0".
        QTest::newRow("empty entry") << "" << "abc" << " 0" << " 0" << 0 << 0 << "0" << "0";
        // Out of the sliders' range (a hand-edited file): held at the bound.
        QTest::newRow("beyond the sheet") << "310" << "-4" << " 2970" << " 0" << 2970 << 0 << "297" << "0";
    }
    void perBoxOpensAndStores()
    {
        QFETCH(QString, h);
        QFETCH(QString, v);
        QFETCH(QString, shownX);
        QFETCH(QString, shownY);
        QFETCH(int, sliderX);
        QFETCH(int, sliderY);
        QFETCH(QString, storedH);
        QFETCH(QString, storedV);
        Sandbox sb;
        sb.table().setH(67, h);
        sb.table().setV(67, v);
        // The caption is entry 67's title, the same one titleOfEntry(67) gives.
        onModal<PerBoxDialog>([&](PerBoxDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("REGLAGE PRECIS DU CADRE COEF"));
            QCOMPARE(d->txtX->text(), shownX);
            QCOMPARE(d->txtY->text(), shownY);
            QCOMPARE(d->Marge_Gauche->value(), sliderX);
            QCOMPARE(d->Marge_Haut->value(), sliderY);
            // Nothing is written before OK.
            QCOMPARE(sb.table().hText(67), h);
            d->cmdOk->click();
        });
        // OK makes openPerBoxDialog return true. The table then holds the slider values converted
        // back into entry text.
        QVERIFY(openPerBoxDialog(sb.table(), sb.ctx.screen, 67, nullptr));
        QCOMPARE(sb.table().hText(67), storedH);
        QCOMPARE(sb.table().vText(67), storedV);
        // No table was loaded here, so no file exists, and the per-box dialog does not create one.
        // Its changes stay in memory.
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/ParametresImp.txt"))));
    }

    void perBoxEditing_data()
    {
        QTest::addColumn<QString>("typedX");
        QTest::addColumn<int>("sliderX");
        QTest::addColumn<QString>("storedH");
        // The comma cuts "12,5" to 12 tenths, stored as "1.2". 13.5 tenths rounds up to 14 and is
        // stored as "1.4".
        QTest::newRow("comma ends the number") << "12,5" << 12 << "1.2";
        QTest::newRow("half to even, down") << "12.5" << 12 << "1.2";
        QTest::newRow("half to even, up") << "13.5" << 14 << "1.4";
        // Thirty nines clamp to 2970 tenths, stored as "297". -25 clamps to 0.
        QTest::newRow("far beyond the range") << QString(30, u'9') << 2970 << "297";
        QTest::newRow("negative") << "-25" << 0 << "0";
    }
    void perBoxEditing()
    {
        QFETCH(QString, typedX);
        QFETCH(int, sliderX);
        QFETCH(QString, storedH);
        Sandbox sb;
        loadedTable(sb);
        onModal<PerBoxDialog>([&](PerBoxDialog *d) {
            // setText delivers the whole text in one change, unlike the keystrokes of type().
            d->txtX->setText(typedX);   // as pasted
            QCOMPARE(d->Marge_Gauche->value(), sliderX);
            // Moving a slider rewrites its text box through tenthsText. OK then stores 5 tenths as
            // ".5" in entry 99's vertical value.
            d->Marge_Haut->setValue(5);   // dragged to 5 tenths
            QCOMPARE(d->txtY->text(), QStringLiteral(" 5"));
            d->cmdOk->click();
        });
        openPerBoxDialog(sb.table(), sb.ctx.screen, 99, nullptr);
        QCOMPARE(sb.table().hText(99), storedH);
        QCOMPARE(sb.table().vText(99), QStringLiteral(".5"));
    }

    void perBoxResetAndCancel()
    {
        Sandbox sb;
        loadedTable(sb);
        const PrintPositionTable before = sb.table();
        onModal<PerBoxDialog>([&](PerBoxDialog *d) {
            // The width reset zeroes only the horizontal slider. Entry 28's vertical "63" is the
            // loaded default and stays as it was.
            d->cmdRazLargeur->click();
            QCOMPARE(d->Marge_Gauche->value(), 0);
            d->cmdOk->click();
        });
        openPerBoxDialog(sb.table(), sb.ctx.screen, 28, nullptr);
        QCOMPARE(sb.table().hText(28), QStringLiteral("0"));
        QCOMPARE(sb.table().vText(28), QStringLiteral("63"));

        // Restores the copy taken before, so the cancel case starts from the loaded defaults
        // again.
        sb.table() = before;
        onModal<PerBoxDialog>([&](PerBoxDialog *d) {
            d->cmdRazHauteur->click();
            // A reset and a typed value together still leave nothing behind. Annuler makes the
            // opening call return false, and the table equals the copy.
            type(d->txtX, QStringLiteral("1234"));
            d->cmdAnnuler->click();
        });
        QVERIFY(!openPerBoxDialog(sb.table(), sb.ctx.screen, 28, nullptr));
        QVERIFY(sb.table() == before);

        // A caption that names no entry stores nothing.
        onModal<PerBoxDialog>([&](PerBoxDialog *d) {
            // With two blanks before COEF the caption matches no entry. The moved slider is
            // therefore not stored, which shows that OK resolves the entry from the window title.
            d->setWindowTitle(QStringLiteral("REGLAGE PRECIS DU CADRE  COEF"));
            d->Marge_Haut->setValue(1);
            d->cmdOk->click();
        });
        openPerBoxDialog(sb.table(), sb.ctx.screen, 67, nullptr);
        QVERIFY(sb.table() == before);
    }

    // ------------------------------------------------------------ single value

    void singleValue_data()
    {
        // caption selects the dialog's mode. stored is the table text after the first OK, and
        // message is the warning expected when the value is refused.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");   // empty: closes on the first OK
        QTest::newRow("char pitch, comma") << kCharPitchTitle << "4,5" << "4.5" << "";
        // The text is stored as typed, not parsed. Empty stays empty and "abc" stays "abc"; only a
        // comma becomes a point ("4,5" gives "4.5").
        QTest::newRow("B2 pitch, empty") << kB2PitchTitle << "" << "" << "";
        QTest::newRow("line pitch, not a number") << kLinePitchTitle << "abc" << "abc" << "";
        QTest::newRow("verso spacing") << kVersoSpacingTitle << "4.2" << "4.2" << "";
        QTest::newRow("length 110") << kObsLengthTitle << "110" << "110" << "";
        QTest::newRow("length 20") << kObsLengthTitle << "20" << "20" << "";
        // Only the observation line length is checked against 20 to 110, both bounds accepted. 115
        // and 19.5 are refused, and "90mm" is reported as below 20.
        QTest::newRow("length 115") << kObsLengthTitle << "115" << "115" << "VALEUR SUPERIEURE A 110 RECOMMANCEZ SVP";
        QTest::newRow("length 19,5") << kObsLengthTitle << "19,5" << "19.5" << "VALEUR INFERIEURE A 20 RECOMMANCEZ SVP";
        QTest::newRow("length not a number") << kObsLengthTitle << "90mm" << "90mm" << "VALEUR INFERIEURE A 20 RECOMMANCEZ SVP";
    }
    void singleValue()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Sandbox sb;
        ScriptedDialogs dlg;
        loadedTable(sb);
        // The mode gives the entry and the side (horizontal or vertical) the dialog edits, and
        // entryText reads that side.
        const SingleValueMode *mode = singleValueModeOf(caption);
        QVERIFY(mode);
        auto entryText = [&] { return mode->horizontal ? sb.table().hText(mode->entry) : sb.table().vText(mode->entry); };
        const QString before = entryText();
        bool closedAtOnce = true;
        onModal<SingleValueDialog>([&](SingleValueDialog *d) {
            QCOMPARE(d->windowTitle(), caption);
            // The stored text is shown raw, unlike the per-box dialogs, which show tenths.
            QCOMPARE(d->txtY->text(), before);   // the stored text as it is
            QCOMPARE(d->lblHauteur->text(), caption == kObsLengthTitle ? kObsLengthLabel
                                                                        : QStringLiteral("ENTREZ ICI LA NOUVELLE VALEUR DE L'ESPACE"));
            type(d->txtY, typed);
            d->cmdOk->click();
            // A dialog still visible after OK means the length was refused. The script then types
            // an accepted 100 so the dialog can close.
            if (d->isVisible()) {
                closedAtOnce = false;
                // Stored all the same; the dialog stays until a length fits.
                QCOMPARE(entryText(), stored);
                QCOMPARE(dlg.lastMessage()->text, message);
                QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
                QCOMPARE(dlg.lastMessage()->title, QString());
                type(d->txtY, QStringLiteral("100"));
                d->cmdOk->click();
                QVERIFY(!d->isVisible());
            }
        });
        openSingleValueDialog(sb.table(), sb.ctx.screen, caption, nullptr);
        // The dialog closes at once exactly for the rows that expect no message.
        QCOMPARE(closedAtOnce, message.isEmpty());
        QCOMPARE(entryText(), message.isEmpty() ? stored : QStringLiteral("100"));
        // Whatever the mode, the table's line length and the horizontal value of
        // kParamVersoSpacing stay the same number.
        QCOMPARE(sb.table().obsLineLength(), sb.table().h(kParamVersoSpacing));
        // The file is not written by the dialog.
        QCOMPARE(fileEntry(sb, mode->entry, mode->horizontal), before);
    }

    void spacingClosesWhateverTheLineLength()
    {
        // A table file from elsewhere holds a line length out of 20..110: a
        // spacing dialog still closes on OK (it has no other way out).
        Sandbox sb;
        ScriptedDialogs dlg;
        loadedTable(sb);
        // 150 lies outside 20 to 110. If the pitch dialog applied the length check to the stored
        // value, it would refuse every OK.
        sb.table().setH(kParamVersoSpacing, QStringLiteral("150"));
        onModal<SingleValueDialog>([&](SingleValueDialog *d) {
            type(d->txtY, QStringLiteral("4.4"));
            d->cmdOk->click();
            // If the dialog did stay open, done(Rejected) ends it so the test cannot hang; the
            // checks below then fail.
            if (d->isVisible())
                d->done(QDialog::Rejected);   // the test's own way out
        });
        openSingleValueDialog(sb.table(), sb.ctx.screen, kCharPitchTitle, nullptr);
        // The character pitch is the vertical value of kParamCharPitch. No message at all means no
        // length check ran.
        QCOMPARE(sb.table().vText(kParamCharPitch), QStringLiteral("4.4"));
        QCOMPARE(dlg.messageTitles(), QStringList());
    }

    // ------------------------------------------------------------ shift and calibration

    void shiftOpensLiveAndSaves()
    {
        Sandbox sb;
        loadedTable(sb);
        // "1.5" and "-0.3" are 15 and -3 tenths. The boxes show " 15" and "-3", so the checks trim
        // the blank.
        sb.table().setH(kParamRectoShift, QStringLiteral("1.5"));
        sb.table().setV(kParamRectoShift, QStringLiteral("-0.3"));
        onModal<ShiftDialog>([&](ShiftDialog *d) {
            QCOMPARE(d->txtX->text().trimmed(), QStringLiteral("15"));
            QCOMPARE(d->txtY->text().trimmed(), QStringLiteral("-3"));
            QCOMPARE(d->Marge_Gauche->value(), 15);
            QCOMPARE(d->Marge_Haut->value(), -3);
            // While the dialog is open the file still holds the default "0".
            QCOMPARE(fileEntry(sb, 0, true), QStringLiteral("0"));
            d->cmdOk->click();
        });
        // The shift dialog gets the data folder because OK writes the file. The vertical value is
        // rewritten from tenths, so "-0.3" becomes "-.3" in memory and on disk.
        openShiftDialog(sb.table(), sb.ctx.screen, sb.data(), kShiftRectoTitle, nullptr);
        QCOMPARE(fileEntry(sb, 0, true), QStringLiteral("1.5"));
        QCOMPARE(fileEntry(sb, 0, false), QStringLiteral("-.3"));
        QCOMPARE(sb.table().vText(0), QStringLiteral("-.3"));
    }

    void shiftModesWriteTheirEntryAtOnce_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("entry");
        // One ShiftDialog serves four captions, each with its own entry: shifts on 0 and 94,
        // calibrations on 92 and 93.
        QTest::newRow("recto shift") << kShiftRectoTitle << 0;
        QTest::newRow("verso shift") << kShiftVersoTitle << 94;
        QTest::newRow("recto calibration") << kCalibrationRectoTitle << 92;
        QTest::newRow("verso calibration") << kCalibrationVersoTitle << 93;
    }
    void shiftModesWriteTheirEntryAtOnce()
    {
        QFETCH(QString, caption);
        QFETCH(int, entry);
        Sandbox sb;
        loadedTable(sb);
        const QStringList fileBefore = sb.readLines(QStringLiteral("DataBul/ParametresImp.txt"));
        // The spy counts the live notifications that views showing the table receive.
        QSignalSpy changes(&sb.table(), &PrintPositionTable::positionsChanged);
        onModal<ShiftDialog>([&](ShiftDialog *d) {
            QCOMPARE(d->entry(), std::optional<int>(entry));
            // Each slider move and each typed character writes the table at once, converted from
            // tenths: 25 gives "2.5" and typed 12 gives "1.2".
            d->Marge_Haut->setValue(25);
            QCOMPARE(sb.table().vText(entry), QStringLiteral("2.5"));
            QCOMPARE(d->txtY->text(), QStringLiteral(" 25"));
            type(d->txtX, QStringLiteral("12"));
            QCOMPARE(sb.table().hText(entry), QStringLiteral("1.2"));
            QCOMPARE(d->txtX->text(), QStringLiteral(" 12"));
            // A minus sign alone reads as 0.
            type(d->txtY, QStringLiteral("-"));
            QCOMPARE(d->Marge_Haut->value(), 0);
            QCOMPARE(sb.table().vText(entry), QStringLiteral("0"));
            QCOMPARE(d->txtY->text(), QStringLiteral(" 0"));
            // Views that show the table follow each move.
            QVERIFY(changes.size() >= 3);
            // Live edits touch memory only; the file is unchanged until OK.
            QCOMPARE(sb.readLines(QStringLiteral("DataBul/ParametresImp.txt")), fileBefore);
            // -7 tenths is written as "-.7".
            d->Marge_Haut->setValue(-7);
            d->cmdOk->click();
        });
        openShiftDialog(sb.table(), sb.ctx.screen, sb.data(), caption, nullptr);
        QCOMPARE(fileEntry(sb, entry, true), QStringLiteral("1.2"));
        QCOMPARE(fileEntry(sb, entry, false), QStringLiteral("-.7"));
        // No other entry of the file moved.
        QStringList after = sb.readLines(QStringLiteral("DataBul/ParametresImp.txt"));
        // Puts back this entry's two file lines (horizontal and vertical, placed by fileLine) so
        // the rest of the file can be compared whole.
        after[fileLine(entry, true)] = fileBefore[fileLine(entry, true)];
        after[fileLine(entry, false)] = fileBefore[fileLine(entry, false)];
        QCOMPARE(after, fileBefore);
    }

    void shiftCancelPutsBackTheExactEntries()
    {
        // Two decimals: setting the dialog up rounds them to tenths in the
        // table as the sliders take their place; "Annuler" gives back what
        // was there, and writes the table with every tuning made before.
        Sandbox sb;
        loadedTable(sb);
        sb.table().setH(kParamRectoShift, QStringLiteral("1.55"));
        sb.table().setV(kParamRectoShift, QStringLiteral("-.25"));
        // Entry 28 is changed in memory only. Because Annuler still writes the table, this value
        // reaches the file as well.
        sb.table().setH(28, QStringLiteral("9.9"));   // tuned box, not saved yet
        onModal<ShiftDialog>([&](ShiftDialog *d) {
            // "1.55" is 15.5 tenths, which rounds half to even to 16. That is written back as
            // "1.6" as soon as the dialog is set up.
            QCOMPARE(d->Marge_Gauche->value(), 16);
            QCOMPARE(sb.table().hText(kParamRectoShift), QStringLiteral("1.6"));
            d->cmdRazHauteur->click();
            QCOMPARE(sb.table().vText(kParamRectoShift), QStringLiteral("0"));
            d->cmdAnnuler->click();
        });
        // After Annuler both exact texts are back, two decimals included, and the rewritten file
        // holds them too.
        openShiftDialog(sb.table(), sb.ctx.screen, sb.data(), kShiftRectoTitle, nullptr);
        QCOMPARE(sb.table().hText(kParamRectoShift), QStringLiteral("1.55"));
        QCOMPARE(sb.table().vText(kParamRectoShift), QStringLiteral("-.25"));
        QCOMPARE(fileEntry(sb, 0, true), QStringLiteral("1.55"));
        QCOMPARE(fileEntry(sb, 0, false), QStringLiteral("-.25"));
        QCOMPARE(fileEntry(sb, 28, true), QStringLiteral("9.9"));
    }

    void calibrationResetLeavesTheShift()
    {
        Sandbox sb;
        loadedTable(sb);
        sb.table().setV(kParamRectoShift, QStringLiteral("1"));
        sb.table().setV(kParamRectoCalibration, QStringLiteral("2"));
        onModal<ShiftDialog>([&](ShiftDialog *d) {
            // In calibration mode the height reset zeroes the calibration entry only. The recto
            // shift keeps its "1".
            d->cmdRazHauteur->click();
            d->cmdOk->click();
        });
        openShiftDialog(sb.table(), sb.ctx.screen, sb.data(), kCalibrationRectoTitle, nullptr);
        QCOMPARE(sb.table().vText(kParamRectoCalibration), QStringLiteral("0"));
        QCOMPARE(sb.table().vText(kParamRectoShift), QStringLiteral("1"));
    }

    void failedSaveIsReported()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        loadedTable(sb);
        // Every file write now fails. saved() read right after OK tells whether the write
        // succeeded.
        sb.seams.writeFailure = [](const QString &) { return true; };
        bool saved = true;
        onModal<ShiftDialog>([&](ShiftDialog *d) {
            d->Marge_Haut->setValue(10);
            d->cmdOk->click();
            saved = d->saved();
        });
        openShiftDialog(sb.table(), sb.ctx.screen, sb.data(), kShiftVersoTitle, nullptr);
        // Clears the seam so later file access in the test works again.
        sb.seams.writeFailure = nullptr;
        QVERIFY(!saved);
        // The failure is reported by exactly one message, titled "ATTENTION !!". The 10 tenths are
        // still kept as "1".
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("ATTENTION !!")});
        // The tuning stays in memory.
        QCOMPARE(sb.table().vText(kParamVersoShift), QStringLiteral("1"));
    }

    // ------------------------------------------------------------ centring

    void centringLive_data()
    {
        QTest::addColumn<int>("side");
        // Side goes through an int column; the test casts it back.
        QTest::newRow("recto") << int(Side::Recto);
        QTest::newRow("verso") << int(Side::Verso);
    }
    void centringLive()
    {
        QFETCH(int, side);
        Sandbox sb;
        loadedTable(sb);
        // Recto centring is entry 95 and verso centring is 96. other is the opposite side's entry,
        // which must not move.
        const int e = side == int(Side::Recto) ? 95 : 96;
        const int other = side == int(Side::Recto) ? 96 : 95;
        sb.table().setV(e, QStringLiteral("1.5"));
        sb.table().setH(other, QStringLiteral("3"));
        const QString fileV = fileEntry(sb, e, false);
        // The dialog is built and exec'd here rather than through an opening function, so saved()
        // can be read afterwards.
        CentringDialog d(sb.table(), sb.ctx.screen, sb.data(), Side(side));
        onModal<CentringDialog>([&](CentringDialog *c) {
            QCOMPARE(c->windowTitle(), side == int(Side::Recto) ? QStringLiteral("CENTRAGE DU BULLETIN RECTO")
                                                                 : QStringLiteral("CENTRAGE DU BULLETIN VERSO"));
            QCOMPARE(c->txtY->text().trimmed(), QStringLiteral("15"));
            QCOMPARE(c->Marge_Haut->value(), 15);
            // Typed "12" means 12 tenths, so the table gets "1.2". "2.5" rounds half to even to 2
            // (".2") and "3.5" rounds to 4 (".4").
            type(c->txtX, QStringLiteral("12"));
            QCOMPARE(c->Marge_Gauche->value(), 12);
            QCOMPARE(sb.table().hText(e), QStringLiteral("1.2"));
            QCOMPARE(c->txtX->text(), QStringLiteral(" 12"));
            type(c->txtX, QStringLiteral("2.5"));
            QCOMPARE(sb.table().hText(e), QStringLiteral(".2"));
            type(c->txtX, QStringLiteral("3.5"));
            QCOMPARE(sb.table().hText(e), QStringLiteral(".4"));
            c->Marge_Haut->setValue(-7);
            QCOMPARE(sb.table().vText(e), QStringLiteral("-.7"));
            QCOMPARE(c->txtY->text(), QStringLiteral("-7"));
            // Beyond ±5 mm: held at the bound.
            type(c->txtY, QStringLiteral("80"));
            // 80 clamps to 50 tenths, stored as "5", so the centring sliders span -50 to 50.
            QCOMPARE(c->Marge_Haut->value(), 50);
            QCOMPARE(sb.table().vText(e), QStringLiteral("5"));
            // The file still holds its earlier value; only OK writes.
            QCOMPARE(fileEntry(sb, e, false), fileV);
            // The width reset stores "0" horizontally. OK then writes "0" and "5" for this entry.
            c->cmdRazLargeur->click();
            c->cmdOk->click();
        });
        d.exec();
        QVERIFY(d.saved());
        QCOMPARE(fileEntry(sb, e, true), QStringLiteral("0"));
        QCOMPARE(fileEntry(sb, e, false), QStringLiteral("5"));
        QCOMPARE(sb.table().hText(other), QStringLiteral("3"));
    }

    void centringCancelAndCloseBox_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Annuler") << false;
        QTest::newRow("close box") << true;
    }
    void centringCancelAndCloseBox()
    {
        QFETCH(bool, closeBox);
        Sandbox sb;
        loadedTable(sb);
        // "1.25" has two decimals. The reset writes "0" live, and both Annuler and the close box
        // must restore "1.25" exactly.
        sb.table().setV(kParamRectoCentring, QStringLiteral("1.25"));
        // The file is rewritten even with nothing changed.
        QFile::remove(sb.path(QStringLiteral("DataBul/ParametresImp.txt")));
        CentringDialog d(sb.table(), sb.ctx.screen, sb.data(), Side::Recto);
        onModal<CentringDialog>([&](CentringDialog *c) {
            c->cmdRazHauteur->click();
            QCOMPARE(sb.table().vText(kParamRectoCentring), QStringLiteral("0"));
            if (closeBox)
                c->close();
            else
                c->cmdAnnuler->click();
        });
        // Leaving without OK still rewrites the removed file, with the restored "1.25".
        d.exec();
        QVERIFY(!d.isVisible());
        QCOMPARE(sb.table().vText(kParamRectoCentring), QStringLiteral("1.25"));
        QCOMPARE(fileEntry(sb, kParamRectoCentring, false), QStringLiteral("1.25"));
    }

    void centringInfo()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        loadedTable(sb);
        CentringDialog d(sb.table(), sb.ctx.screen, sb.data(), Side::Verso);
        // The info handler is called directly and shows a message without a parent dialog.
        d.btcInfoClick();
        const Shown *m = dlg.lastMessage();
        QVERIFY(m);
        QCOMPARE(m->title, QStringLiteral("Information"));
        QCOMPARE(m->icon, MsgIcon::Information);
        const QStringList lines = m->text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QStringLiteral("Des défauts de cadrage des bulletins provenant de l'imprimerie "));
        QCOMPARE(lines[3], QString());
        QCOMPARE(lines[10], QString());
        QCOMPARE(lines[12], QStringLiteral("ne seront constatées que sur un bulletin imprimé."));
    }

    void editorCentringLoadsAndReloads()
    {
        // From the editor, before anything read the table: the dialog shows
        // the stored offset, and memory is the file afterwards.
        Sandbox sb;
        sb.configured();
        ScriptedDialogs dlg;
        PrintPositionTable stored;
        // Defaults for both sides plus one horizontal centring value are saved before any window
        // exists, so the shared table is still unloaded.
        DefautParaImp(stored);
        DefautParaImpVerso(stored);
        stored.setH(kParamRectoCentring, QStringLiteral("-1.5"));
        SauveParametresImp(stored, sb.data());
        EditorWindow editor(sb.ctx, standardLayout());
        QVERIFY(!sb.table().loaded());
        QAction *entry = EditorProbe(editor).action(QStringLiteral("Centrage_bulletin"));
        QVERIFY(entry && entry->isEnabled());
        onModal<CentringDialog>([&](CentringDialog *c) {
            QCOMPARE(c->objectName(), QStringLiteral("frmCentrageBul"));
            // The file's -1.5 is shown as -15 tenths, so the dialog loaded the table when it
            // opened.
            QCOMPARE(c->Marge_Gauche->value(), -15);
            // The editor shows the wait cursor while the dialog is up and the arrow again once it
            // closes.
            QCOMPARE(editor.cursor().shape(), Qt::WaitCursor);
            c->Marge_Haut->setValue(4);
            c->cmdOk->click();
        });
        entry->trigger();
        QCOMPARE(editor.cursor().shape(), Qt::ArrowCursor);
        // The horizontal "-1.5" kept beside the new ".4" shows that the table written on OK is the
        // one read from the file, not an empty one.
        QCOMPARE(sb.table().vText(kParamRectoCentring), QStringLiteral(".4"));
        QCOMPARE(fileEntry(sb, kParamRectoCentring, false), QStringLiteral(".4"));
        QCOMPARE(sb.table().hText(kParamRectoCentring), QStringLiteral("-1.5"));
    }
};

// QTEST_MAIN supplies main and an application object, which the dialogs and onModal need.
QTEST_MAIN(TestTuningDialogs)
#include "tst_tuningdialogs.moc"
