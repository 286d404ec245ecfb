// The automatism file: its shape as both writers leave it, the delete and the
// list, and the lookup that fills a train line while its number is typed.
#include "automatisms/lookup.h"
#include "automatisms/store.h"
#include "core/boxmap.h"
#include "core/daymodel.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

// Path of the automatism file relative to the sandbox, used with sb.write, sb.read and sb.path so
// the store and the test touch the same file.
const QString kFile = QStringLiteral("DataBul/Automatisme.ini");

// The keys of one automatism in file order, as existing files hold them.
const QStringList kKeys = {
    "NumeroTrain", "De", "A", "Via", "EvoDép", "MvDép", "HeureDép", "HeureArr", "MvArr",
    "EvoArr", "Gare", "HeureArr2", "Mv", "HeureDép2", "Gateg", "IndCompo", "AgSeul", "Nbvéh",
    "Long", "Masse", "Coef", "Nat1", "Let1", "EnginTitu", "EmtTitu", "Nat2", "Let2", "EnginUm1",
    "EmtUm1", "De2Um1", "A2Um1", "Nat3", "Let3", "EnginUm2", "EmtUm2", "De2Um2", "A2Um2", "Km",
};

// Raw bytes of the shared fixture. Tests compare the file to them byte for byte to prove an
// operation wrote nothing. The assertions below show it holds the numbers "123", " 12345 ", "88"
// and "7A" in that order, with a stored count of 4.
QByteArray fixture()
{
    // VOPAL_TEST_DATA is a string literal joined with the relative path at compile time.
    QFile f(QStringLiteral(VOPAL_TEST_DATA "/automatisms/Automatisme.ini"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The 36 boxes of train line k joined with "|".
QString lineText(const DayModel &day, int k)
{
    // Offsets come out in order, so splitting the result on "|" gives back the box at each offset.
    // That makes it comparable to lineOf below.
    QStringList parts;
    for (int o = 0; o < kLineBoxes; ++o)
        parts << day.box(lineBox(k, o));
    return parts.join(u'|');
}

// A line text from (offset, value) pairs, every other box empty.
QString lineOf(std::initializer_list<std::pair<int, const char *>> values)
{
    // Starts with kLineBoxes empty strings, so the joined text always has kLineBoxes-1 separators,
    // and every offset not given stays empty.
    QStringList parts(kLineBoxes);
    for (const auto &[o, v] : values)
        parts[o] = QString::fromUtf8(v);
    return parts.join(u'|');
}

// Line k filled by the driver: every box holds a value of its own ("L2o5"),
// the four marks "x".
void fillLine(DayModel &day, int k)
{
    // Each box gets a value naming its line and offset (k=2, o=5 gives "L2o5"). A test can then
    // see which boxes a lookup overwrote and which it kept.
    for (int o = 0; o < kLineBoxes; ++o)
        day.setBox(lineBox(k, o), QStringLiteral("L%1o%2").arg(k).arg(o));
    // Offsets 0, 22, 23 and 34 get "x". The lookup rows below expect "x" there after a match.
    for (int o : {0, 22, 23, 34})
        day.setBox(lineBox(k, o), QStringLiteral("x"));
}

// The section of one automatism as the writers leave it.
QStringList section(const QString &typed, const QStringList &values)
{
    // The header and end marker use the trimmed number, but the NumeroTrain value keeps the number
    // as typed. For example, " 123 " gives "[Train123]", "NumeroTrain= 123 " and "Fin123=Fin123".
    const QString n = typed.trimmed();
    QStringList lines{"[Train" + n + "]"};
    // Key 0 takes the typed number and key i takes values[i-1]. QStringList::value returns an
    // empty string past the end, so {"NICE"} fills only De and leaves every later key empty.
    for (int i = 0; i < kKeys.size(); ++i)
        lines << kKeys[i] + "=" + (i == 0 ? typed : values.value(i - 1));
    lines << "Fin" + n + "=Fin" + n;
    return lines;
}

// Builds the field array the writer takes, in the same layout as section(): slot 0 is the number,
// slot i is rest[i-1], and missing slots are empty. A test can then save with values() and compare
// against section() with the same arguments.
AutomatismValues values(const QString &typed, const QStringList &rest)
{
    AutomatismValues a;
    a[0] = typed;
    for (int i = 1; i < kAutomatismFields; ++i)
        a[i] = rest.value(i - 1);
    return a;
}

} // namespace

// Drives the store functions and the typed-number lookup directly against files and a day model
// held by a Sandbox, without any window.
class TestAutomatisms : public QObject {
    Q_OBJECT
private slots:
    // --- the store ---

    void aStoreOverTheLimitIsSaidOnce()
    {
        Sandbox sb;
        ScriptedDialogs dlg;
        // A small valid header followed by kMaxIniBytes filler bytes. The whole file is one
        // header's length over the limit.
        QByteArray big("[NombreTrain]\r\nNombreTrain=1\r\n[Train 12]\r\nNumeroTrain=12\r\n");
        big += QByteArray(kMaxIniBytes, ';');
        sb.write(kFile, big);
        // Two separate reads go through the same oversized file, yet only one message is expected.
        // The file bytes must also stay as written, so a refused read never rewrites it.
        QVERIFY(automatismNumbers(sb.data()).isEmpty());
        QVERIFY(!automatismHasSection(sb.data(), "12"));
        QCOMPARE(dlg.shown.size(), 1);
        QVERIFY2(dlg.shown[0].text.contains(" dépasse la taille maximale de 4 Mo : il n'est pas lu."),
                 qPrintable(dlg.shown[0].text));
        QCOMPARE(sb.read(kFile), big);
    }

    void saveWritesTheWholeShape()
    {
        Sandbox sb;
        // A number with a blank on each side, empty boxes, accents in keys and values.
        const QStringList rest{"PARIS", "GENÈVE", "", "12"};
        // The rest list fills De, A, Via and EvoDép in that order. Via gets an empty string and
        // EvoDép gets "12".
        const AutomatismSave s = saveAutomatism(sb.data(), values(" 123 ", rest));
        QVERIFY(s.write.ok);
        QVERIFY(s.isNew);
        // Counts come back as doubles, hence the 1.0 comparisons.
        QCOMPARE(s.count, 1.0);
        QStringList expected{"[NombreTrain]", "NombreTrain=1"};
        expected << section(" 123 ", rest);
        // The whole file is expected in CP1252 with CRLF after every line, including the last, and
        // with the count section first.
        QCOMPARE(sb.read(kFile), toCp1252(expected.join("\r\n") + "\r\n"));
        // In CP1252 the accented key is one byte, \xe9. A UTF-8 write would fail this check.
        QVERIFY(sb.read(kFile).contains("EvoD\xe9p=12\r\n"));
        QVERIFY(sb.read(kFile).contains("NumeroTrain= 123 \r\nDe=PARIS\r\nA=GEN\xc8VE\r\nVia=\r\n"));

        // The same number again: values replaced in place, the count stays.
        const AutomatismSave again = saveAutomatism(sb.data(), values("123", {"NICE"}));
        QVERIFY(again.write.ok);
        QVERIFY(!again.isNew);
        QCOMPARE(again.count, 1.0);
        expected = QStringList{"[NombreTrain]", "NombreTrain=1"} + section("123", {"NICE"});
        QCOMPARE(sb.read(kFile), toCp1252(expected.join("\r\n") + "\r\n"));

        // Another number: a new section at the end, the count raised.
        QVERIFY(saveAutomatism(sb.data(), values("456", {})).write.ok);
        QCOMPARE(automatismCount(sb.data()), 2.0);
        QCOMPARE(automatismNumbers(sb.data()), (QStringList {"123", "456"}));
    }

    void saveCountsFromWhatIsStored_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QString>("written");
        // Count cases: a numeric count of 4 is raised to 5; with no count key, or a count that is
        // not a number, the first save writes 1.
        QTest::newRow("numeric") << QByteArray("[NombreTrain]\r\nNombreTrain=4\r\n") << "5";
        QTest::newRow("no count key") << QByteArray("[Other]\r\nx=1\r\n") << "1";
        QTest::newRow("not a number") << QByteArray("[NombreTrain]\r\nNombreTrain=abc\r\n") << "1";
    }
    void saveCountsFromWhatIsStored()
    {
        QFETCH(QByteArray, count);
        QFETCH(QString, written);
        Sandbox sb;
        sb.write(kFile, count);
        QVERIFY(saveAutomatism(sb.data(), values("9", {})).write.ok);
        // Reads the count back through the INI reader so the check covers what is on disk, not
        // what saveAutomatism returned.
        QCOMPARE(LectureINI(automatismFile(sb.data()), "NombreTrain", "NombreTrain").text, written);
    }

    void refusedNumbersWriteNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // acceptTrainNumber inserts the label passed as its second argument into this message,
        // here "Numéro de train". An empty number and one of blanks only get this message.
        const QString missing = QStringLiteral(
            "ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
            "VEUILLEZ INSCRIRE UN NUMERO DE TRAIN DANS LE CADRE  \"Numéro de train\".");
        // Brackets, "=" and line breaks are refused because section() puts the number into a
        // "[Train…]" header and a "NumeroTrain=" line. Such characters would end the header, split
        // the key line or start a new line.
        const QString breaks = QStringLiteral(
            "ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! \r\n\r\n"
            "UN NUMERO DE TRAIN NE PEUT CONTENIR NI CROCHET [ ], NI SIGNE =, NI RETOUR A LA LIGNE.");
        const QString t1 = QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE TRAIN !!");
        const QString t2 = QStringLiteral("ATTENTION NUMERO DE TRAIN INCORRECT !!");
        QTest::newRow("empty") << "" << t1 << missing;
        QTest::newRow("blanks only") << "   " << t1 << missing;
        QTest::newRow("closing bracket") << "12]3" << t2 << breaks;
        QTest::newRow("opening bracket") << "[12" << t2 << breaks;
        QTest::newRow("equals sign") << "1=2" << t2 << breaks;
        QTest::newRow("line break") << "12\r\n[X]" << t2 << breaks;
    }
    void refusedNumbersWriteNothing()
    {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Sandbox sb;
        ScriptedDialogs dlg;
        sb.write(kFile, fixture());
        // The check shows exactly one Exclamation dialog with the row's title and text, and
        // returns false.
        QVERIFY(!acceptTrainNumber(number, QStringLiteral("Numéro de train")));
        QCOMPARE(dlg.shown.size(), 1);
        QCOMPARE(dlg.shown[0].title, title);
        QCOMPARE(dlg.shown[0].text, text);
        QCOMPARE(dlg.shown[0].icon, MsgIcon::Exclamation);
        // The writer itself refuses it too.
        QVERIFY(!saveAutomatism(sb.data(), values(number, {"X"})).write.ok);
        QCOMPARE(sb.read(kFile), fixture());
    }

    void failedWriteLeavesTheFile()
    {
        Sandbox sb;
        sb.write(kFile, fixture());
        // The seam fails every write whatever the path.
        sb.seams.writeFailure = [](const QString &) { return true; };
        const AutomatismSave s = saveAutomatism(sb.data(), values("555", {"X"}));
        QVERIFY(!s.write.ok);
        QVERIFY(!s.write.error.isEmpty());
        // The count reported is the stored 4, not 5: a failed write does not raise it.
        QCOMPARE(s.count, 4.0);
        QCOMPARE(sb.read(kFile), fixture());
    }

    void deleteDropsOneSection()
    {
        Sandbox sb;
        QStringList lines{"[NombreTrain]", "NombreTrain=3"};
        // The numbers are prefixes of one another (1234, 123, 12), with empty lines between
        // sections. This proves the delete matches the whole trimmed number, not a prefix.
        lines << section("1234", {"A1"}) << "" << section("123", {"B1"}) << "" << section("12", {"C1"});
        sb.writeLines(kFile, lines);
        const AutomatismDelete d = deleteAutomatism(sb.data(), " 123 ");
        QVERIFY(d.write.ok);
        QVERIFY(d.removed);
        QCOMPARE(d.count, 2.0);
        QStringList expected{"[NombreTrain]", "NombreTrain=2"};
        // Only the section's own lines go. The empty line before it stays, so two empty lines now
        // sit between the remaining sections.
        expected << section("1234", {"A1"}) << "" << "" << section("12", {"C1"});
        QCOMPARE(sb.readLines(kFile), expected);
        // No file of that name may remain in DataBul after the delete.
        QVERIFY(!QFile::exists(sb.path("DataBul/Automatisme2.ini")));

        // A number that is not saved changes nothing.
        const QByteArray before = sb.read(kFile);
        // A number with no section still reports write.ok, but removed is false and the bytes are
        // unchanged.
        const AutomatismDelete none = deleteAutomatism(sb.data(), "999");
        QVERIFY(none.write.ok);
        QVERIFY(!none.removed);
        QCOMPARE(sb.read(kFile), before);
    }

    void deleteWithoutEndMarkerKeepsTheNextSections()
    {
        Sandbox sb;
        QStringList broken = section("12", {"A"});
        broken.removeLast();   // the end marker is missing
        QStringList lines{"[NombreTrain]", "NombreTrain=2"};
        lines << broken << section("34", {"B"});
        sb.writeLines(kFile, lines);
        QVERIFY(deleteAutomatism(sb.data(), "12").removed);
        // Without its end marker, the removed section ends at the next header, so "[Train34]"
        // survives whole and the count drops from 2 to 1.
        QCOMPARE(sb.readLines(kFile),
                 QStringList({"[NombreTrain]", "NombreTrain=1"}) + section("34", {"B"}));
    }

    void listCountAndSectionLookup()
    {
        Sandbox sb;
        sb.write(kFile, fixture());
        // The list keeps NumeroTrain values exactly as written, blanks included (" 12345 "), in
        // file order.
        QCOMPARE(automatismNumbers(sb.data()), (QStringList {"123", " 12345 ", "88", "7A"}));
        QCOMPARE(automatismCountCaption(automatismCount(sb.data())), QStringLiteral(" 4 automatismes enregistrés"));
        // The caption keeps its leading blank and the plural even for 0.
        QCOMPARE(automatismCountCaption(0), QStringLiteral(" 0 automatismes enregistrés"));
        // The asked number is trimmed before it is compared with the trimmed header, so " 12345"
        // finds "[Train12345]". "1" finds nothing because a prefix is not enough.
        QVERIFY(automatismHasSection(sb.data(), " 12345"));
        QVERIFY(!automatismHasSection(sb.data(), "7a")); // the header line compares exactly
        QVERIFY(!automatismHasSection(sb.data(), "1"));
        const AutomatismValues a = readAutomatism(sb.data(), "123");
        QCOMPARE(a[AF_EvoDep], QStringLiteral("12"));
        QCOMPARE(a[AF_Gare], QStringLiteral("MÂCON"));
        QCOMPARE(a[AF_Km], QStringLiteral("465"));
        // A key the section lacks reads as an empty QString.
        QCOMPARE(readAutomatism(sb.data(), "88")[AF_Masse], QString());
    }

    void lineBecomesAutomatism()
    {
        Sandbox sb;
        fillLine(sb.day(), 2);
        // t is the number box (offset 1). The offsets t+24, t+26 and t+30 below are read as
        // offsets 25, 27 and 31 of the same line.
        const int t = lineBox(2, 1);
        sb.day().setBox(t, " 77 ");
        // A full unit designation is split into letter, engine and EMT parts: "B 12345 ABC"
        // becomes B, 12345 and ABC.
        sb.day().setBox(t + 24, "B 12345 ABC");
        sb.day().setBox(t + 26, {});
        // Seven digits with no blank split as letter "1" and engine "234567", with an empty EMT.
        sb.day().setBox(t + 30, "1234567");
        const AutomatismValues a = automatismFromLine(sb.day().boxes(), 2, sb.settings().options);
        QCOMPARE(a[AF_NumeroTrain], QStringLiteral(" 77 "));
        // Plain fields copy their box directly: De from offset 2 and Coef from offset 21, as the
        // fillLine values show.
        QCOMPARE(a[AF_De], QStringLiteral("L2o2"));
        QCOMPARE(a[AF_Coef], QStringLiteral("L2o21"));
        QCOMPARE(a[AF_Nat1], QStringLiteral("L2o24"));
        QCOMPARE((QStringList{a[AF_Let1], a[AF_EnginTitu], a[AF_EmtTitu]}), (QStringList{"B", "12345", "ABC"}));
        QCOMPARE((QStringList{a[AF_Let2], a[AF_EnginUm1], a[AF_EmtUm1]}), (QStringList{"", "", ""}));
        QCOMPARE((QStringList{a[AF_Let3], a[AF_EnginUm2], a[AF_EmtUm2]}), (QStringList{"1", "234567", ""}));
        QCOMPARE(a[AF_De2Um1], QStringLiteral("L2o28"));
        QCOMPARE(a[AF_A2Um2], QStringLiteral("L2o33"));
        QCOMPARE(a[AF_Km], QStringLiteral("L2o35"));
    }

    // --- the lookup ---

    void lookupFillsTheLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("after");
        QTest::newRow("line 1, first unit completed") << 0 << "123" << lineOf({
            {0, "x"}, {1, "123"}, {2, "PARIS"}, {3, "LYON"}, {4, "DIJ"}, {5, "12"}, {6, "M1"},
            {7, "0800"}, {8, "1000"}, {9, "M2"}, {10, "34"}, {11, "MÂCON"}, {12, "0900"},
            {13, "M3"}, {14, "0905"}, {15, "TGV"}, {16, "IC1"}, {17, "AS"}, {18, "10"},
            {19, "200"}, {20, "400"}, {21, "1.2"}, {22, "x"}, {23, "x"}, {24, "T"},
            {25, "B 345 ABC"}, {26, "UM"}, {27, " 346 "}, {28, "PARIS"}, {29, "LYON"},
            {31, "  "}, {34, "x"}, {35, "465"}});
        // The typed "12345" matches the section saved as " 12345 ", and box 1 shows the typed
        // text, not the stored blanks.
        QTest::newRow("line 6, saved nature kept, blanks around the number") << 5 << "12345" << lineOf({
            {0, "x"}, {1, "12345"}, {2, "NICE"}, {3, "GENÈVE"}, {22, "x"}, {23, "x"},
            {24, "T"}, {25, "C 7001 "}, {26, "RS"}, {27, "D 7002 XY"}, {28, "ANTIB"},
            {29, "GENÈVE"}, {31, "  "}, {34, "x"}, {35, "99"}});
        // A section with missing keys empties those boxes instead of leaving the "L2o…" values.
        // The unit boxes become two blanks.
        QTest::newRow("missing keys empty the boxes") << 2 << "88" << lineOf({
            {0, "x"}, {1, "88"}, {22, "x"}, {23, "x"}, {25, "  "}, {27, "  "}, {31, "  "},
            {34, "x"}, {35, "5"}});
    }
    // Six lines are filled so that every box outside the tested line has a distinct value. The
    // loop at the end can then catch a write that lands on the wrong line.
    void lookupFillsTheLine()
    {
        QFETCH(int, line);
        QFETCH(QString, number);
        QFETCH(QString, after);
        Sandbox sb;
        sb.write(kFile, fixture());
        for (int k = 0; k < 6; ++k)
            fillLine(sb.day(), k);
        const BoxValues before = sb.day().boxes();
        const int t = lineBox(line, 1);
        sb.day().setBox(t, number);
        // DayModel::changed is how the editor learns to redraw. A match must emit it at least
        // once.
        QSignalSpy changes(&sb.day(), &DayModel::changed);
        // A match tells the editor to redraw.
        QVERIFY(Automatisme(sb.data(), sb.day(), t));
        QVERIFY(changes.count() > 0);
        QCOMPARE(lineText(sb.day(), line), after);
        for (int b = 0; b < kBoxCount; ++b)
            if (::vopal::lineOf(b) != line)
                QCOMPARE(sb.day().box(b), before[b]);
    }

    void typingRefillsAtEachSavedPrefix()
    {
        Sandbox sb;
        sb.write(kFile, fixture());
        fillLine(sb.day(), 1);
        const int t = lineBox(1, 1);
        // What the "from" box holds after each text of the field, and whether
        // the text matched a saved number (the editor then redraws).
        struct Step {
            QString text, from;
            bool matched;
        };
        // The lookup matches the whole trimmed number, not a prefix. "1234" and "12" fill nothing.
        // A miss also leaves earlier values alone: after "123" set PARIS, "1234" keeps PARIS.
        // Going back to "123" fills again, and the empty text clears nothing.
        const QList<Step> steps = {
            {"1", "L1o2", false},    {"12", "L1o2", false},  {"123", "PARIS", true}, {"1234", "PARIS", false},
            {"12345", "NICE", true}, {"1234", "NICE", false}, {"123", "PARIS", true}, {"", "PARIS", false},
        };
        for (const Step &step : steps) {
            sb.day().setBox(t, step.text);
            QCOMPARE(Automatisme(sb.data(), sb.day(), t), step.matched);
            QCOMPARE(sb.day().box(t + 1), step.from);
        }
    }

    void numbersThatFillNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("case differs") << "7a";
        // "7a" differs in case from "7A", and "1239" only starts with a saved "123". Neither
        // matches.
        QTest::newRow("longer than saved") << "1239";
    }
    void numbersThatFillNothing()
    {
        QFETCH(QString, number);
        Sandbox sb;
        // A section named "Train" alone, as a blank number would once have been
        // saved: a blank box must not take it for its own.
        QByteArray file = fixture();
        // The appended section is named "Train" with no number. If the typed text were trimmed to
        // empty and compared as it stands, it would match this header.
        file += "[Train]\r\nNumeroTrain=\r\nDe=\r\nFin=Fin\r\n";
        sb.write(kFile, file);
        fillLine(sb.day(), 0);
        sb.day().setBox(58, number);
        const QString before = lineText(sb.day(), 0);
        QSignalSpy changes(&sb.day(), &DayModel::changed);
        // A miss returns false, leaves the line as it was and emits no change signal.
        QVERIFY(!Automatisme(sb.data(), sb.day(), 58));
        QCOMPARE(lineText(sb.day(), 0), before);
        QCOMPARE(changes.count(), 0);
    }

    void missingFileFillsNothing()
    {
        Sandbox sb;
        fillLine(sb.day(), 0);
        sb.day().setBox(58, "123");
        const QString before = lineText(sb.day(), 0);
        QSignalSpy changes(&sb.day(), &DayModel::changed);
        // With no file at all, the lookup behaves like a miss: false, no change, no signal.
        QVERIFY(!Automatisme(sb.data(), sb.day(), 58));
        QCOMPARE(lineText(sb.day(), 0), before);
        QCOMPARE(changes.count(), 0);
    }

    void savedLineComesBackThroughTheLookup()
    {
        Sandbox sb;
        fillLine(sb.day(), 0);
        sb.day().setBox(58, "4711");
        sb.day().setBox(82, "B 345 ABC");
        sb.day().setBox(84, "C 346");
        sb.day().setBox(88, {});
        // The line is saved through the same conversion that lineBecomesAutomatism checks, then
        // looked up into another line.
        QVERIFY(saveAutomatism(sb.data(), automatismFromLine(sb.day().boxes(), 0, sb.settings().options)).write.ok);
        const QString saved = lineText(sb.day(), 0);
        fillLine(sb.day(), 3);
        const int t = lineBox(3, 1);
        sb.day().setBox(t, "4711");
        QVERIFY(Automatisme(sb.data(), sb.day(), t));
        // Every box comes back as saved; traction units are joined from their
        // three parts, so an absent unit comes back as two blanks.
        QStringList expected = saved.split(u'|');
        // "C 346" is saved as letter C, number 346 and an empty EMT. Joined back with blanks it
        // becomes "C 346 ".
        expected[27] = "C 346 ";
        expected[31] = "  ";
        QCOMPARE(lineText(sb.day(), 3), expected.join(u'|'));
    }
};

QTEST_MAIN(TestAutomatisms)
#include "tst_automatisms.moc"
