// The print position table: its file of 203 lines, the defaults, load rule,
// damaged files, odd entries and saving.
#include "printing/positiontable.h"
#include "platform/textfile.h"
#include "platform/numbers.h"
#include "support/frenchsystem.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Reads the reference file of defaults from the test data folder as raw bytes; every check of what
// the table writes to disk compares against these exact bytes, line ends included.
QByteArray expectedDefaults()
{
    return fileBytes(QStringLiteral(VOPAL_TEST_DATA "/printing/ParametresImp.defaults.txt"));
}

// The same defaults split into lines; initTestCase checks that their count is kParamFileLines, so
// the fixed indexes used below (89, 105, 192) land on the entries the tests name.
QStringList defaultLines()
{
    return splitLines(expectedDefaults());
}

// Both paths are relative to the sandbox data folder; kBak is where a refused table file is kept
// beside the new one.
const QString kFile = QStringLiteral("DataBul/ParametresImp.txt");
const QString kBak = QStringLiteral("DataBul/ParametresImp.bak");

} // namespace

// Slots run in declaration order against the one table returned by printTable();
// defaultsWrittenOnFirstUse expects it unloaded right after a new Sandbox, although the slot
// before it loaded it.
class TestPositionTable : public QObject {
    Q_OBJECT
    QString m_noFrench;   // why there is no French system here
private slots:
    void initTestCase()
    {
        // Every test runs on a French system where there is one: numbers in
        // the table file keep their ".".
        m_noFrench = useFrenchSystem();
        QCOMPARE(defaultLines().size(), kParamFileLines);
    }

    void frenchSystemKeepsThePoint()
    {
        // useFrenchSystem returned a reason instead of an empty string, so the point-versus-comma
        // check cannot be made here.
        if (!m_noFrench.isEmpty())
            QSKIP(qPrintable(m_noFrench));
        Sandbox sb;
        ensureParamsLoaded(printTable(), sb.data());
        QCOMPARE(sb.read(kFile), expectedDefaults());   // "4.3", "25.6", ...
        QCOMPARE(printTable().v(kParamLinePitch), 25.6);
        // Moves horizontal entry 3 by a quarter millimetre, so the saved line needs a decimal
        // separator, which must stay "." even under French number settings.
        printTable().setH(3, formatNumber(printTable().h(3) + 0.25));
        QVERIFY(SauveParametresImp(printTable(), sb.data()).ok);
        printTable().clear();
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Loaded);
        QCOMPARE(sb.readLines(kFile)[3], formatNumber(printTable().h(3)));
        QVERIFY(!sb.readLines(kFile)[3].contains(u','));
        // Vertical entry 53 is in the file and loads its default, unlike horizontal entry 53.
        QCOMPARE(printTable().v(53), 4.3);
    }

    void defaultsWrittenOnFirstUse()
    {
        Sandbox sb;
        // Nothing has loaded the table yet, so the first ensureParamsLoaded finds no file and has
        // to create it.
        QVERIFY(!printTable().loaded());
        ensureParamsLoaded(printTable(), sb.data()); // the load rule that every user calls
        QVERIFY(printTable().loaded());
        QCOMPARE(sb.read(kFile), expectedDefaults());
        // Creating a missing file is not a damaged-file case, so no backup is made.
        QVERIFY(!QFile::exists(sb.path(kBak)));
        QCOMPARE(printTable().obsLineLength(), 110.0);
        QCOMPARE(printTable().vText(27), QStringLiteral("63"));
        QCOMPARE(printTable().vText(28), QStringLiteral("63"));
        // Horizontal entries 53 to 55 get a default in memory but have no line in the file.
        QCOMPARE(printTable().hText(53), QStringLiteral("0"));   // in memory only
        QCOMPARE(printTable().v(kParamLinePitch), 25.6);
        // Loaded once: a second use reads nothing again.
        sb.write(kFile, "broken");
        ensureParamsLoaded(printTable(), sb.data());
        QCOMPARE(printTable().hText(1), QStringLiteral("60"));
        QCOMPARE(sb.read(kFile), QByteArray("broken"));
    }

    void shortFileGivesDefaultsAndIsKept()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QStringList lines;
        // Writes 202 lines, one short of a whole table, each line with its own recognisable value
        // "7.<index>".
        for (int i = 0; i < 202; ++i)
            lines << QStringLiteral("7.%1").arg(i);
        sb.writeLines(kFile, lines);
        const QByteArray old = sb.read(kFile);
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::DamagedReplaced);
        // Every entry but 92 has its default; 92 keeps what lines 90 and 193 held.
        QCOMPARE(printTable().hText(92), QStringLiteral("7.89"));
        QCOMPARE(printTable().vText(92), QStringLiteral("7.192"));
        QCOMPARE(printTable().hText(1), QStringLiteral("60"));
        QCOMPARE(printTable().vText(102), QStringLiteral("129.7"));
        QStringList expected = defaultLines();
        // Zero-based indexes 89 and 192 are the file lines of horizontal and vertical entry 92.
        expected[89] = QStringLiteral("7.89");
        expected[192] = QStringLiteral("7.192");
        QCOMPARE(sb.readLines(kFile), expected);
        // Counting CR LF pairs equal to the line count shows that every line, the last one
        // included, ends with CR LF.
        QCOMPARE(sb.read(kFile).count("\r\n"), kParamFileLines);
        // The driver's old file is kept beside the new one, and he is told.
        QCOMPARE(sb.read(kBak), old);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("ATTENTION !!")});
    }

    // A table file that is not a whole table, as the import would refuse it,
    // is never loaded: one line too many shifts every position after it. It
    // is kept beside, the defaults take its place, and the driver is told
    // once, whoever used the table first.
    void damagedFileIsKeptAndTold_data()
    {
        QTest::addColumn<QStringList>("lines");
        QStringList extra = defaultLines();
        // Inserting at index 60 gives 204 lines, and every entry after that point would be read
        // one line late.
        extra.insert(60, QStringLiteral("12.5"));
        QTest::newRow("one line too many in the middle") << extra;
        QStringList tooLong = defaultLines();
        // 203 default lines plus 47 more gives the 250 lines the row is named for.
        for (int i = 0; i < 47; ++i)
            tooLong << QString::number(i + 1);
        QTest::newRow("250 lines") << tooLong;
        QStringList word = defaultLines();
        word[10] = QStringLiteral("abc");
        QTest::newRow("a line that is not a number") << word;
        QStringList comma = defaultLines();
        // Only "." is accepted as the decimal separator in the file, so the French form is
        // refused.
        comma[3] = QStringLiteral("107,9");
        QTest::newRow("a decimal comma") << comma;
        QStringList empty = defaultLines();
        empty[1] = QString();
        QTest::newRow("the second line empty") << empty;
    }
    void damagedFileIsKeptAndTold()
    {
        QFETCH(QStringList, lines);
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.writeLines(kFile, lines);
        const QByteArray old = sb.read(kFile);
        ensureParamsLoaded(printTable(), sb.data());
        // The refused file contributes no entry at all; memory holds exactly the default lines.
        QCOMPARE(printTable().fileLines(), defaultLines());
        QCOMPARE(sb.read(kFile), expectedDefaults());
        QCOMPARE(sb.read(kBak), old);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("ATTENTION !!")});
        const Shown *told = dlg.lastMessage();
        QCOMPARE(told->icon, MsgIcon::Exclamation);
        // The message names the backup file so the driver can find his old settings.
        QVERIFY2(told->text.contains(QStringLiteral("ParametresImp.bak")), qPrintable(told->text));
        // Later users find the table loaded, a reload the file of defaults:
        // nothing more is said.
        ensureParamsLoaded(printTable(), sb.data());
        // The reload reads the defaults file just written, which is a whole table, so it loads
        // without a second message.
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Loaded);
        QCOMPARE(dlg.shown.size(), 1);
    }

    // The forms of a number of millimetres a table line may take, blanks
    // around it allowed, and forms close to them that it may not.
    void numberForms_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("number");
        // Accepted forms are an optional leading minus, ASCII digits, and a point that must be
        // followed by at least one digit; spaces, but not tabs, may surround them.
        QTest::newRow("whole") << "62" << true;
        QTest::newRow("with a point") << "62.75" << true;
        QTest::newRow("negative") << "-4" << true;
        QTest::newRow("negative with a point") << "-4.5" << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("minus, point first") << "-.5" << true;
        QTest::newRow("blanks around") << "  12.5 " << true;
        QTest::newRow("tab after") << "12.5\t" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("point last") << "5." << false;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("minus alone") << "-" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("plus") << "+3" << false;
        QTest::newRow("two minus") << "--3" << false;
        QTest::newRow("minus after") << "3-" << false;
        // Scientific notation is refused even though it parses as a number elsewhere.
        QTest::newRow("exponent") << "1e3" << false;
        QTest::newRow("blank inside") << "1 2" << false;
        // Only ASCII digits count; Arabic-Indic and full-width digits are refused though Unicode
        // classes them as digits.
        QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false;
    }
    void numberForms()
    {
        QFETCH(QString, entry);
        QFETCH(bool, number);
        QStringList lines = defaultLines();
        // Index 10 is horizontal entry 10; every other line stays a valid default, so the result
        // depends on this one entry alone.
        lines[10] = entry;
        QCOMPARE(isPositionTableFile(lines), number);
    }

    // A damaged file that cannot be replaced is read again by every reload:
    // the driver is still told only once.
    void damagedFileNotReplacedIsToldOnce()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        QStringList lines = defaultLines();
        lines.insert(60, QStringLiteral("12.5"));
        sb.writeLines(kFile, lines);
        const QByteArray old = sb.read(kFile);
        // Every write through the sandbox now fails, so neither the defaults nor the backup can be
        // written.
        sb.seams.writeFailure = [](const QString &) { return true; };
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::DefaultsNotWritten);
        // The damaged file is still on disk and is refused again, yet no second message is shown,
        // as the single expected title proves.
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::DefaultsNotWritten);
        sb.seams.writeFailure = nullptr;
        QCOMPARE(printTable().fileLines(), defaultLines());
        // No write succeeded, so the damaged file is left byte for byte as it was.
        QCOMPARE(sb.read(kFile), old);
        QCOMPARE(dlg.messageTitles(), QStringList{QStringLiteral("ATTENTION !!")});
        QVERIFY(dlg.lastMessage()->text.contains(QStringLiteral("n'a pas pu être remplacé")));
    }

    // What the table writes, it loads back: an entry typed as something else
    // than a number is written as the number it reads as.
    void enteredTextSavesAsItsNumber()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ensureParamsLoaded(printTable(), sb.data());
        // Text with a unit after the number saves as the number it reads as, "4.5".
        printTable().setV(kParamCharPitch, QStringLiteral("4.5 mm"));
        // Empty text and text that is no number both save as "0", so the saved file still passes
        // isPositionTableFile.
        printTable().setV(kParamB2RowPitch, QString());
        printTable().setV(kParamLinePitch, QStringLiteral("abc"));
        QVERIFY(SauveParametresImp(printTable(), sb.data()).ok);
        QVERIFY(isPositionTableFile(sb.readLines(kFile)));
        printTable().clear();
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Loaded);
        QCOMPARE(printTable().vText(kParamCharPitch), QStringLiteral("4.5"));
        QCOMPARE(printTable().vText(kParamB2RowPitch), QStringLiteral("0"));
        QCOMPARE(printTable().vText(kParamLinePitch), QStringLiteral("0"));
        // Saving entries that are not numbers raises no dialog.
        QCOMPARE(dlg.shown.size(), 0);
    }

    void emptyFileGivesDefaults()
    {
        Sandbox sb;
        sb.write(kFile, QByteArray());
        // An empty file gives the Defaults outcome, not DamagedReplaced, and is simply overwritten
        // with the defaults.
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Defaults);
        QCOMPARE(sb.read(kFile), expectedDefaults());
    }

    void unwritableFolderKeepsDefaultsInMemory()
    {
        Sandbox sb;
        // Without the data folder the defaults cannot be written, yet the table is in memory and
        // counts as loaded.
        QVERIFY(QDir(sb.data()).removeRecursively());
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::DefaultsNotWritten);
        QCOMPARE(printTable().hText(1), QStringLiteral("60"));
        QVERIFY(printTable().loaded());
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("separator");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR only") << QByteArray("\r");
        QTest::newRow("LF only") << QByteArray("\n");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, separator);
        Sandbox sb;
        QByteArray bytes;
        // Each line holds its own 1-based line number, so every assertion below shows which file
        // line an entry came from.
        for (int i = 0; i < kParamFileLines; ++i)
            bytes += QByteArray::number(i + 1) + separator;
        sb.write(kFile, bytes);
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Loaded);
        QCOMPARE(printTable().hText(0), QStringLiteral("1"));
        QCOMPARE(printTable().hText(52), QStringLiteral("53"));
        QCOMPARE(printTable().hText(56), QStringLiteral("54"));
        QCOMPARE(printTable().hText(102), QStringLiteral("100"));
        QCOMPARE(printTable().vText(0), QStringLiteral("101"));
        QCOMPARE(printTable().vText(102), QStringLiteral("203"));
        QVERIFY(printTable().hText(53).isEmpty());
        // A whole, valid file is taken as it is: neither normalised to CR LF nor backed up.
        QCOMPARE(sb.read(kFile), bytes);   // a good file is not rewritten
        QVERIFY(!QFile::exists(sb.path(kBak)));
    }

    void oddEntriesRoundTrip()
    {
        Sandbox sb;
        ChargeParaImp(printTable(), sb.data());
        // ".5" and "-3" are valid forms and are written as typed.
        printTable().setH(3, QStringLiteral(".5"));
        printTable().setH(4, QStringLiteral("-3"));
        // Spaces around the number are valid in memory; the save writes the bare number, as
        // lines[105] (vertical 5) shows.
        printTable().setV(5, QStringLiteral("  7 "));
        // Text that is no number loads back as 0.0.
        printTable().setV(6, QStringLiteral("abc"));
        printTable().setH(60, QStringLiteral("-.25"));
        QCOMPARE(printTable().v(5), 7.0);
        QVERIFY(SauveParametresImp(printTable(), sb.data()).ok);
        const QStringList lines = sb.readLines(kFile);
        QCOMPARE(lines[3], QStringLiteral(".5"));
        QCOMPARE(lines[4], QStringLiteral("-3"));
        QCOMPARE(lines[105], QStringLiteral("7"));
        // Horizontal entry 92 is left alone by the defaults, so after the clear it is still empty
        // and saves as an empty line.
        QCOMPARE(lines[89], QString());   // entry 92 never set
        printTable().clear();
        QCOMPARE(ChargeParaImp(printTable(), sb.data()), LoadOutcome::Loaded);
        QCOMPARE(printTable().hText(3), QStringLiteral(".5"));
        QCOMPARE(printTable().h(3), 0.5);
        QCOMPARE(printTable().h(4), -3.0);
        QCOMPARE(printTable().vText(5), QStringLiteral("7"));
        QCOMPARE(printTable().v(6), 0.0);
        QCOMPARE(printTable().h(60), -0.25);
        QCOMPARE(printTable().h(92), 0.0);
        // Horizontal entries 53 to 55 are not in the file.
        QVERIFY(printTable().hText(53).isEmpty() && printTable().hText(55).isEmpty());
        // A line with blanks is loaded as it is and read as its number.
        QStringList withBlanks = lines;
        // A file line with spaces around its number is valid and keeps its spaces in the text,
        // while h() reads it as 12.5.
        withBlanks[0] = QStringLiteral(" 12.5 ");
        sb.writeLines(kFile, withBlanks);
        ChargeParaImp(printTable(), sb.data());
        QCOMPARE(printTable().hText(0), QStringLiteral(" 12.5 "));
        QCOMPARE(printTable().h(0), 12.5);
    }

    void defaultsTouchOnlyTheirEntries()
    {
        Sandbox sb;
        // Fills every entry of both columns with "z", so any entry a defaults routine leaves alone
        // shows up as "z".
        for (int i = 0; i < kParamCount; ++i) {
            printTable().setH(i, QStringLiteral("z"));
            printTable().setV(i, QStringLiteral("z"));
        }
        DefautParaImp(printTable());
        // The recto defaults leave entries 74 to 94 of both columns untouched.
        for (int i = 74; i <= 94; ++i)
            QVERIFY(printTable().hText(i) == u"z" && printTable().vText(i) == u"z");
        QCOMPARE(printTable().hText(95), QStringLiteral("0"));
        // Horizontal 96 is not set by the recto defaults although 95 and 54 are.
        QCOMPARE(printTable().hText(96), QStringLiteral("z"));
        QCOMPARE(printTable().hText(54), QStringLiteral("0"));
        for (int i = 0; i < kParamCount; ++i) {
            printTable().setH(i, QStringLiteral("z"));
            printTable().setV(i, QStringLiteral("z"));
        }
        int heard = 0;
        // Counts versoDefaultsInstalled emissions; the connection is dropped right after, so later
        // slots do not touch the local counter.
        const QMetaObject::Connection listener = connect(
            &printTable(), &PrintPositionTable::versoDefaultsInstalled, this, [&] { ++heard; });
        DefautParaImpVerso(printTable());
        disconnect(listener);
        QCOMPARE(heard, 1);
        QCOMPARE(printTable().obsLineLength(), 110.0);
        // The verso defaults leave entries 0 to 73 untouched and set only vertical 95 of entry 95.
        for (int i = 0; i <= 73; ++i)
            QVERIFY(printTable().hText(i) == u"z" && printTable().vText(i) == u"z");
        QCOMPARE(printTable().hText(95), QStringLiteral("z"));
        QCOMPARE(printTable().vText(95), QStringLiteral("0"));
        // Entry 92 is set by neither defaults routine.
        QCOMPARE(printTable().hText(92), QStringLiteral("z"));
        QCOMPARE(printTable().vText(92), QStringLiteral("z"));
    }

    void failedSaveIsReportedAndTuningKept()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        ChargeParaImp(printTable(), sb.data());
        const QByteArray before = sb.read(kFile);
        printTable().setH(7, QStringLiteral("300"));   // tuned in memory
        sb.seams.writeFailure = [](const QString &) { return true; };
        // A failed write makes saveAndReloadParams return false without reloading, so the entry
        // tuned only in memory survives.
        QVERIFY(!saveAndReloadParams(printTable(), sb.data()));
        sb.seams.writeFailure = nullptr;
        QCOMPARE(printTable().hText(7), QStringLiteral("300"));   // no reload threw it away
        // The failed save leaves the previous file unchanged.
        QCOMPARE(sb.read(kFile), before);
        QVERIFY(dlg.lastMessage());
        QCOMPARE(dlg.lastMessage()->title, QStringLiteral("ATTENTION !!"));
        QCOMPARE(dlg.lastMessage()->icon, MsgIcon::Exclamation);
        // A save that works is followed by the reload: memory equals the file.
        printTable().setV(8, QStringLiteral("  9.5 "));
        QVERIFY(saveAndReloadParams(printTable(), sb.data()));
        QCOMPARE(printTable().vText(8), QStringLiteral("9.5"));
        QCOMPARE(sb.readLines(kFile)[7], QStringLiteral("300"));
    }
};

QTEST_MAIN(TestPositionTable)
#include "tst_positiontable.moc"
