// The recto printer font: the choice with its size test, Cancel, rounding,
// and the repair of missing recto and verso settings from the printer.
#include "printing/ui/printerfont.h"
#include "platform/ini.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Both texts, trailing space and all, must match the size-refusal message character for character.
const QString kTooLargeTitle = QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE ");
const QString kTooLargeText = QStringLiteral(
    "ATTENTION LA TAILLE DE CETTE POLICE EST SUPERIEURE A LA TAILLE DES BOITES DE TEXTE VEUILLEZ CHOISIR UN "
    "POLICE AVEC UNE TAILLE INFERIEURE S.V.P.");

// Reads one key of the sandbox Config.ini; the tests expect an empty text for a key that was never
// written.
QString key(const Sandbox &sb, const QString &section, const QString &k)
{
    return LectureINI(sb.path(QStringLiteral("DataBul/Config.ini")), section, k).text;
}

// Returns name, size, bold and italic in that order; the verso keys carry the suffix "Verso", e.g.
// "PoliceFontSizeVerso".
QStringList keys(const Sandbox &sb, const QString &section, const QString &suffix = QString())
{
    QStringList out;
    for (const char *k : {"PoliceFontName", "PoliceFontSize", "PoliceFontBold", "PoliceFontItalic"})
        out << key(sb, section, QLatin1String(k) + suffix);
    return out;
}

void setRecto(Settings &settings, const QString &name, int size, const QString &bold, const QString &italic)
{
    settings.rectoFont = PrinterFontSettings{name, size, bold, italic};
}

// Puts the recto font in the same four-text form as keys(), so memory and file can be compared
// directly.
QStringList recto(const Settings &settings)
{
    const PrinterFontSettings &f = settings.rectoFont;
    return {f.name, QString::number(f.size), f.bold, f.italic};
}

FontChoice dejaVu(double size, bool bold = false)
{
    // A DejaVu Sans answer for the font dialog, never italic.
    return FontChoice{QStringLiteral("DejaVu Sans"), size, bold, false};
}

// A sandbox whose default printer is installed and starts in Courier 10.5 bold.
struct PrinterSandbox : Sandbox {
    // The printer font has size 10.5, so the repair must round it: half to even gives 10.
    PrinterSandbox() { seams.printer = PrinterSimulation{true, FontChoice{QStringLiteral("Courier"), 10.5, true, false}}; }
};

} // namespace

class TestPrinterFont : public QObject {
    Q_OBJECT
private slots:

    void sizeTest()
    {
        // A line of DejaVu Sans is 1.164 em: 10 pt gives 4.11 mm, 11 pt 4.52 mm.
        QVERIFY(printerTextHeightMm(QFont(QStringLiteral("DejaVu Sans"), 10), QStringLiteral("W")) <= kMaxRectoFontHeightMm);
        // kMaxRectoFontHeightMm lies between these two heights, so sizes up to 10 pt pass and 11
        // pt is refused.
        QVERIFY(printerTextHeightMm(QFont(QStringLiteral("DejaVu Sans"), 11), QStringLiteral("W")) > kMaxRectoFontHeightMm);
    }

    void acceptedFontIsSaved()
    {
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("False"), QStringLiteral("True"));
        dlg.answerFont(dejaVu(10, true));
        Police_Recto(sb.ctx.printerQuestions, sb.settings());
        // Bold and italic are stored as the texts "True" and "False", and the size as a whole
        // number.
        QCOMPARE(recto(sb.settings()), (QStringList{"DejaVu Sans", "10", "True", "False"}));
        QCOMPARE(keys(sb, QStringLiteral("PoliceImprimante")), recto(sb.settings()));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].kind, Shown::Font);
        // The dialog opens on the current recto font, Courier, not on the printer's font.
        QCOMPARE(dlg.shown[0].title, QStringLiteral("Courier"));   // preset with the current font
    }

    void refusedThenCancelledKeepsThePreviousFont()
    {
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("False"), QStringLiteral("False"));
        dlg.answerFont(dejaVu(14));
        // The second answer cancels, after the first was refused for its size.
        dlg.answerFont(std::nullopt);
        Police_Recto(sb.ctx.printerQuestions, sb.settings());
        QCOMPARE(dlg.shown.size(), 3);
        QCOMPARE(dlg.shown[1].kind, Shown::Message);
        QCOMPARE(dlg.shown[1].title, kTooLargeTitle);
        QCOMPARE(dlg.shown[1].text, kTooLargeText);
        QCOMPARE(dlg.shown[1].icon, MsgIcon::Exclamation);
        QCOMPARE(dlg.shown[1].buttons, MsgButtons::Ok);
        // After a refusal the dialog opens again on the refused font, not on the kept one.
        QCOMPARE(dlg.shown[2].title, QStringLiteral("DejaVu Sans"));   // shown again on the refused font
        QCOMPARE(recto(sb.settings()), (QStringList{"Courier", "8", "False", "False"}));
        // Neither a refusal nor Cancel writes anything to Config.ini.
        QCOMPARE(keys(sb, QStringLiteral("PoliceImprimante")), (QStringList{"", "", "", ""}));
    }

    void refusedThenSmallerAccepted()
    {
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("False"), QStringLiteral("False"));
        dlg.answerFont(dejaVu(11));
        // 11 pt is over the limit (see sizeTest); 9.5 passes and is stored rounded half to even,
        // as 10.
        dlg.answerFont(dejaVu(9.5));
        Police_Recto(sb.ctx.printerQuestions, sb.settings());
        QCOMPARE(dlg.messageTitles(), QStringList{kTooLargeTitle});
        QCOMPARE(recto(sb.settings()), (QStringList{"DejaVu Sans", "10", "False", "False"}));
        QCOMPARE(keys(sb, QStringLiteral("PoliceImprimante")), recto(sb.settings()));
    }

    void cancelChangesNothing()
    {
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        // No answer is queued, so the dialog is cancelled; an unreadable bold value still opens it
        // and survives unchanged.
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("Maybe"), QStringLiteral("False"));
        Police_Recto(sb.ctx.printerQuestions, sb.settings());   // an unreadable bold setting still opens the dialog
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(recto(sb.settings()), (QStringList{"Courier", "8", "Maybe", "False"}));
        // Cancel does not even create Config.ini.
        QVERIFY(!QFile::exists(sb.path(QStringLiteral("DataBul/Config.ini"))));
    }

    void sizesRoundHalfToEven_data()
    {
        QTest::addColumn<double>("chosen");
        QTest::addColumn<int>("kept");
        // 10.5 and 11.5 both round to the even neighbour; 8.4 shows ordinary rounding.
        QTest::newRow("10.5") << 10.5 << 10;
        QTest::newRow("11.5") << 11.5 << 12;
        QTest::newRow("8.4") << 8.4 << 8;
    }
    void sizesRoundHalfToEven()
    {
        QFETCH(double, chosen);
        QFETCH(int, kept);
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        // Without a printer the font cannot be measured: it serves this run, unsaved.
        sb.seams.printer = PrinterSimulation{false, std::nullopt};
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("False"), QStringLiteral("False"));
        dlg.answerFont(dejaVu(chosen));
        Police_Recto(sb.ctx.printerQuestions, sb.settings());
        QCOMPARE(sb.settings().rectoFont.size, kept);
        QCOMPARE(key(sb, QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName")), QString());
        // Not stored, and said so.
        QCOMPARE(dlg.messageTitles().size(), 1);
        QCOMPARE(dlg.lastMessage()->text,
                 QStringLiteral("La police d'impression du recto n'a pas pu être enregistrée dans le fichier Config.ini."
                                "\r\nAucune imprimante n'est installée pour en mesurer la taille."
                                "\r\nElle reste en vigueur jusqu'à la fermeture du logiciel."));
    }

    // A font accepted that "Config.ini" cannot keep (a read-only or full data
    // folder): in force for this run, and the driver is told why it is not
    // stored; the file keeps the font of before.
    void fontThatConfigIniCannotKeepIsSaid()
    {
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        // Writing a key first makes Config.ini exist, so its bytes can be checked unchanged after
        // the failed write.
        QVERIFY(sb.settings().configWrite(QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName"),
                                          QStringLiteral("Courier")));
        const QByteArray config = fileBytes(sb.settings().configIni());
        setRecto(sb.settings(), QStringLiteral("Courier"), 8, QStringLiteral("False"), QStringLiteral("False"));
        // Only writes to Config.ini fail; any other file can still be written.
        sb.seams.writeFailure = [](const QString &path) { return path.endsWith(QStringLiteral("Config.ini")); };
        dlg.answerFont(dejaVu(9));
        Police_Recto(sb.ctx.printerQuestions, sb.settings());
        sb.seams.writeFailure = nullptr;
        // The accepted font is in force in memory even though it could not be stored.
        QCOMPARE(recto(sb.settings()), (QStringList{"DejaVu Sans", "9", "False", "False"}));
        QCOMPARE(fileBytes(sb.settings().configIni()), config);
        QCOMPARE(dlg.messageTitles().size(), 1);
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
        // The expected message gives the write error as its reason.
        QCOMPARE(dlg.lastMessage()->text,
                 QStringLiteral("La police d'impression du recto n'a pas pu être enregistrée dans le fichier Config.ini."
                                "\r\nRaison : No space left on device"
                                "\r\nElle reste en vigueur jusqu'à la fermeture du logiciel."));
    }

    void truthSettings()
    {
        // Only "true" in any letter case reads as true; "1", "Vrai" and empty text read as false.
        QVERIFY(readTruth(QStringLiteral("True")));
        QVERIFY(readTruth(QStringLiteral("TRUE")));
        QVERIFY(!readTruth(QStringLiteral("False")));
        QVERIFY(!readTruth(QStringLiteral("1")));
        QVERIFY(!readTruth(QStringLiteral("Vrai")));
        QVERIFY(!readTruth(QString()));
    }

    void repair_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<bool>("verso");
        QTest::addColumn<QStringList>("before");   // name, size, bold, italic
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("written");
        // A missing font: empty name, bold and italic, and size 0.
        const QStringList none{"", "0", "", ""};
        QTest::newRow("all from the printer") << true << false << none
                                              << QStringList{"Courier", "10", "True", "False"}
                                              << QStringList{"Courier", "10", "True", "False"};
        // Without a printer every missing field takes a fall-back: MS Sans Serif, 8, not bold, not
        // italic.
        QTest::newRow("no printer: fall-backs") << false << false << none
                                                << QStringList{"MS Sans Serif", "8", "False", "False"}
                                                << QStringList{"MS Sans Serif", "8", "False", "False"};
        // Only the missing size is repaired and written; the other keys stay absent from the file.
        QTest::newRow("only the size missing") << true << false << QStringList{"Arial", "0", "False", "True"}
                                               << QStringList{"Arial", "10", "False", "True"}
                                               << QStringList{"", "10", "", ""};
        // "Maybe" is not empty, so it does not count as missing: nothing is changed or written.
        QTest::newRow("nothing missing") << true << false << QStringList{"Arial", "9", "Maybe", "True"}
                                         << QStringList{"Arial", "9", "Maybe", "True"}
                                         << QStringList{"", "", "", ""};
        QTest::newRow("verso, no printer") << false << true << none
                                           << QStringList{"MS Sans Serif", "8", "False", "False"}
                                           << QStringList{"MS Sans Serif", "8", "False", "False"};
        // Size and italic are present and kept; only name and bold come from the printer and are
        // written.
        QTest::newRow("verso, from the printer") << true << true << QStringList{"", "12", "", "False"}
                                                 << QStringList{"Courier", "12", "True", "False"}
                                                 << QStringList{"Courier", "", "True", ""};
    }
    void repair()
    {
        QFETCH(bool, printer);
        QFETCH(bool, verso);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, written);
        PrinterSandbox sb;
        ScriptedDialogs dlg;
        if (!printer)
            sb.seams.printer = PrinterSimulation{false, std::nullopt};
        // The references point into the settings, so the repair's changes are read back through
        // them afterwards.
        PrinterFontSettings &font = sb.settings().font(verso ? FontSide::Verso : FontSide::Recto);
        QString &name = font.name;
        int &size = font.size;
        QString &bold = font.bold;
        QString &italic = font.italic;
        name = before[0];
        size = before[1].toInt();
        bold = before[2];
        italic = before[3];
        verso ? ErreurPolice_Verso(sb.ctx.printerQuestions, sb.settings())
              : ErreurPolice_Recto(sb.ctx.printerQuestions, sb.settings());
        QCOMPARE((QStringList{name, QString::number(size), bold, italic}), after);
        if (verso) {
            QCOMPARE(keys(sb, QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("Verso")), written);
            // Repairing the verso font writes nothing to the recto section.
            QCOMPARE(keys(sb, QStringLiteral("PoliceImprimante")), (QStringList{"", "", "", ""}));
        } else {
            QCOMPARE(keys(sb, QStringLiteral("PoliceImprimante")), written);
        }
        // Repairs are silent: no dialog of any kind is shown.
        QVERIFY(dlg.shown.isEmpty());
    }

    void unreadablePrinterFontFallsBack()
    {
        PrinterSandbox sb;
        // A printer that is installed but reports no font.
        sb.seams.printer = PrinterSimulation{true, std::nullopt};
        setRecto(sb.settings(), QString(), 0, QStringLiteral("True"), QString());
        ErreurPolice_Recto(sb.ctx.printerQuestions, sb.settings());
        // Name and size fall back, bold "True" is kept, and the empty italic falls back to
        // "False".
        QCOMPARE(recto(sb.settings()), (QStringList{"MS Sans Serif", "8", "True", "False"}));
    }
};

QTEST_MAIN(TestPrinterFont)
#include "tst_printerfont.moc"
