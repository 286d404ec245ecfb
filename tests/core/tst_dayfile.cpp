// The day file: the exact bytes written, the load rules, converted and older
// files, and the files that are no day file.
#include "core/boxmap.h"
#include "core/dayfile.h"
#include "core/settings.h"
#include "platform/writeresult.h"
#include "platform/textfile.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(VOPAL_TEST_DATA "/dayfile/") + name;
}

QStringList fixtureLines(const QString &name)
{
    QStringList lines;
    readTextLines(fixture(name), &lines);
    return lines;
}

// The day of the fixture "small_day.txt".
void fillSmallDay(DayModel &day)
{
    BoxValues b = day.boxes();
    day.setDate(QDate(2004, 5, 12));
    b[7] = "105"; b[8] = "12"; b[9] = "PARIS"; b[10] = "0530"; b[11] = "LYON"; b[12] = "1345";
    b[13] = "x"; b[52] = "x"; b[50] = "X"; b[56] = "x"; b[54] = "A"; b[55] = "B";
    b[14] = "EV"; b[15] = "0600"; b[16] = "0700"; b[38] = "PLM"; b[39] = "BB 15001"; b[40] = "ABC";
    b[57] = "x"; b[58] = "12345"; b[59] = "PARIS"; b[60] = "LYON"; b[61] = "DIJ"; b[64] = "0600";
    b[65] = "0800"; b[72] = "TER"; b[73] = "AB12"; b[74] = "AS"; b[75] = "8"; b[80] = "x";
    b[81] = "BB"; b[82] = "B 15001 ABC"; b[92] = "512"; b[68] = "MAC"; b[94] = "54321";
    day.setBoxes(b);
    VersoTexts v = day.verso();
    v.txtD[0] = QStringLiteral("Retard à Mâcon é");
    v.txtE[2] = "E3";
    v.txtNumTrainH = "12345";
    v.txtObsMecUP = QStringLiteral("Résidence PLM");
    v.txtObsMec = "RAS";
    v.txtI[0] = "I1";
    v.txtJ = "Beau temps";
    v.textL[0] = "5 min";
    day.setVerso(v);
}

void emptyDay(DayModel &day)
{
    day.clearBoxes(7, kBoxCount - 1);
    day.clearVerso();
}

bool load(Sandbox &sb, const QString &path)
{
    sb.files().dayFilePath = path;
    return OuvreFichier(sb.day(), sb.settings(), sb.files().dayFilePath, sb.files().loadError);
}

// Saves the day of the sandbox to a file under its base folder.
WriteResult save(Sandbox &sb, const QString &relative)
{
    sb.files().dayFilePath = sb.path(relative);
    return SauveFichier(sb.day(), sb.files().dayFilePath);
}

} // namespace

class TestDayFile : public QObject {
    Q_OBJECT
private slots:
    // Saving a filled day must give exactly the bytes of small_day.txt. Each of the kDayFileLines
    // lines ends in CR LF, the last one included. The regularity markers hold é as the single byte
    // 0xE9, not as UTF-8.
    void writesTheExpectedBytes()
    {
        Sandbox box;
        fillSmallDay(box.day());
        QVERIFY(save(box, "12.txt").ok);
        const QByteArray bytes = box.read("12.txt");
        QCOMPARE(bytes, fileBytes(fixture("small_day.txt")));
        QCOMPARE(bytes.count("\r\n"), kDayFileLines);
        QVERIFY(bytes.contains("@@Regularit\xe9@@\r\n"));
        QVERIFY(bytes.endsWith("@@FinRegularit\xe9@@\r\n"));
    }

    // A day with only a date set still writes all kDayFileLines lines. They are the date line, the
    // block markers and a "0" for each clear mark, and every other line is empty.
    void emptyDayWritesOnlyMarksAndMarkers()
    {
        Sandbox box;
        box.day().setDate(QDate(2010, 1, 2));
        QVERIFY(save(box, "d.txt").ok);
        const QStringList lines = box.readLines("d.txt");
        QCOMPARE(lines.size(), kDayFileLines);
        QSet<int> zero;   // 1-based lines that read "0"
        for (int l = 8; l <= 13; ++l)
            zero << l;
        for (int k = 0; k < 6; ++k)
            for (int i : {0, 14, 15, 16})
                zero << 52 + 32 * k + i;
        // With 6 + 6 × 4 = 30, this shows that no two mark lines coincide.
        QCOMPARE(zero.size(), 30);
        // The date is written as " dd mm yyyy" with a leading blank.
        const QMap<int, QString> fixed{{1, " 02 01 2010"}, {358, "@@debutNumTrain@@"}, {360, "@@finNumTrain@@"},
                                       {362, "@@debutObsMec@@"}, {364, "@@finObsMec@@"}, {374, "@@DebutKmTrain@@"},
                                       {381, "@@FinKmTrain@@"}, {382, QStringLiteral("@@Regularité@@")},
                                       {413, QStringLiteral("@@FinRegularité@@")}};
        for (int l = 1; l <= kDayFileLines; ++l) {
            // A line that is neither fixed nor a mark must be empty.
            const QString expected = fixed.contains(l) ? fixed[l] : zero.contains(l) ? "0" : "";
            QVERIFY2(lines[l - 1] == expected, qPrintable(QString("line %1: %2").arg(l).arg(lines[l - 1])));
        }
    }

    // Every written box, the date and all verso texts must survive a save followed by a load into
    // an emptied day. The load must not show a dialog and must emit a single date signal.
    void roundTripGivesTheDayBack()
    {
        Sandbox box;
        DayModel &day = box.day();
        ScriptedDialogs dialogs;
        // Every box its own value, short enough for every load cut; marks set and clear.
        BoxValues written;
        // Mark boxes alternate between "x" for odd boxes and empty for even ones. Every other box
        // gets its number in base 36, at most two characters: box 100 gives "2S" and box 272 gives
        // "7K". Two characters fit even the shortest cut, the single driver's 2.
        for (int b = 7; b <= 272; ++b)
            written[b] = isMarkBox(b) ? (b % 2 ? "x" : "") : QString::number(b, 36).toUpper();
        day.setBoxes(written);
        // The date is a leap day, so parsing must accept February 29.
        day.setDate(QDate(2004, 2, 29));
        VersoTexts verso;
        for (int i = 0; i < 80; ++i) verso.txtD[i] = QStringLiteral("D%1 é").arg(i);
        for (int i = 0; i < 16; ++i) verso.txtE[i] = QStringLiteral("E%1").arg(i);
        for (int i = 0; i < 8; ++i) verso.txtI[i] = QStringLiteral("I%1").arg(i);
        // Blanks at both ends check that verso lines are not trimmed.
        for (int i = 0; i < 30; ++i) verso.textL[i] = QStringLiteral(" L%1 ").arg(i);
        verso.txtNumTrainH = "12345\r\n\r\n6789\r\n";   // four lines, the last one empty
        verso.txtObsMec = QStringLiteral("Rien à signaler");
        verso.txtObsMecUP = "PLM";
        verso.txtJ = "J";
        day.setVerso(verso);
        QVERIFY(save(box, "rt.txt").ok);
        // The train-number text takes four lines instead of one, so the file grows by three lines.
        QCOMPARE(box.readLines("rt.txt").size(), kDayFileLines + 3);

        // A different date is set before loading, so the load has to change it and the spy sees
        // exactly that change.
        emptyDay(day);
        day.setDate(QDate(2000, 1, 1));
        // The date picker shows the day's date: it follows the model's signal.
        QSignalSpy dateShown(&day, &DayModel::dateChanged);
        QVERIFY(load(box, box.path("rt.txt")));
        QCOMPARE(box.files().loadError, false);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(day.date(), QDate(2004, 2, 29));
        QCOMPARE(dateShown.size(), 1);
        QCOMPARE(dateShown.first().first().toDate(), QDate(2004, 2, 29));
        for (int b = 7; b <= 272; ++b)
            QVERIFY2(day.box(b) == written[b], qPrintable(QString("box %1").arg(b)));
        // Boxes from 273 up are neither written nor read back, so they stay empty.
        for (int b = 273; b < kBoxCount; ++b)
            QVERIFY(day.box(b).isEmpty());
        const VersoTexts &back = day.verso();
        QCOMPARE(back.txtD, verso.txtD);
        QCOMPARE(back.txtE, verso.txtE);
        QCOMPARE(back.txtI, verso.txtI);
        QCOMPARE(back.textL, verso.textL);
        QCOMPARE(back.txtNumTrainH, verso.txtNumTrainH);
        QCOMPARE(back.txtObsMec, verso.txtObsMec);
        QCOMPARE(back.txtObsMecUP, verso.txtObsMecUP);
        QCOMPARE(back.txtJ, verso.txtJ);
    }

    void loadRules_data()
    {
        QTest::addColumn<int>("line");        // 1-based line of small_day.txt replaced
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loc");     // "EV en LOC" setting, "-" for none
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("expected");

        // Marks load as "x" for "1" even with blanks around it. "X" is kept as it is, and "0"
        // gives an empty box.
        QTest::newRow("mark 1 between blanks") << 8 << " 1 " << "-" << 13 << "x";
        QTest::newRow("mark X stays X") << 8 << "X" << "-" << 13 << "X";
        QTest::newRow("mark 0 is empty") << 52 << "0" << "-" << 57 << "";
        QTest::newRow("train mark with blanks") << 66 << " 1 " << "-" << 79 << "x";
        QTest::newRow("EV becomes LOC in box 17") << 19 << "EV" << "1" << 17 << "LOC";
        QTest::newRow("EV stays with LOC 0") << 16 << "EV" << "0" << 14 << "EV";
        QTest::newRow("EV stays without LOC") << 16 << "EV" << "-" << 14 << "EV";
        QTest::newRow("ev in lower case stays") << 16 << "ev" << "1" << 14 << "ev";
        QTest::newRow("EV of the second column stays") << 28 << "EV" << "1" << 26 << "EV";
        QTest::newRow("EV with a blank stays") << 16 << "EV " << "1" << 14 << "EV ";
        // Some fields are cut to a fixed length without trimming. For example, " PARIS" cut to 5
        // keeps its blank and gives " PARI".
        QTest::newRow("task cut to 7") << 16 << "ABCDEFGHI" << "-" << 14 << "ABCDEFG";
        QTest::newRow("second task cut to 7") << 28 << "ABCDEFGHI" << "-" << 26 << "ABCDEFG";
        QTest::newRow("shunting place cut to 3") << 40 << "ABCDE" << "-" << 38 << "ABC";
        QTest::newRow("shunting engine cut to 7") << 41 << "123456789" << "-" << 39 << "1234567";
        QTest::newRow("shunting EMT cut to 3") << 42 << "ABCDE" << "-" << 40 << "ABC";
        QTest::newRow("task time as read") << 17 << " 0600 " << "-" << 15 << " 0600 ";
        QTest::newRow("roster number as read") << 2 << " 105 " << "-" << 7 << " 105 ";
        QTest::newRow("train number trimmed") << 53 << "  123 " << "-" << 58 << "123";
        QTest::newRow("from station keeps its blank") << 54 << " PARIS" << "-" << 59 << " PARI";
        QTest::newRow("via cut to 3") << 64 << "DIJON" << "-" << 61 << "DIJ";
        // The editor keeps five letters of "Gare": they come back whole.
        QTest::newRow("intermediate station cut to 5") << 73 << "BEAUNES" << "-" << 68 << "BEAUN";
        QTest::newRow("intermediate station of 5") << 73 << "MACON" << "-" << 68 << "MACON";
        QTest::newRow("single driver cut to 2") << 62 << "ASX" << "-" << 74 << "AS";
        QTest::newRow("category cut to 3") << 63 << "TERX" << "-" << 72 << "TER";
        QTest::newRow("composition index cut to 5") << 72 << "AB12345" << "-" << 73 << "AB123";
        QTest::newRow("train line 2 number") << 85 << " 777" << "-" << 94 << "777";
        QTest::newRow("engine as read") << 244 << "  B 1 " << "-" << 82 << "  B 1 ";
        QTest::newRow("km as read") << 375 << " 12.5" << "-" << 92 << " 12.5";
    }

    void loadRules()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, loc);
        QFETCH(int, box);
        QFETCH(QString, expected);
        Sandbox sandbox;
        ScriptedDialogs dialogs;
        // With "-", the setting is never written, so the load runs without any "EV en LOC" entry.
        if (loc != "-")
            QVERIFY(sandbox.settings().configWrite("EV en LOC", "LOC", loc));
        QStringList lines = fixtureLines("small_day.txt");
        // This guards the fixture: readTextLines is not checked in fixtureLines, so a missing file
        // would show up here.
        QCOMPARE(lines.size(), kDayFileLines);
        lines[line - 1] = text;
        sandbox.writeLines("d.txt", lines);
        QVERIFY(load(sandbox, sandbox.path("d.txt")));
        QCOMPARE(sandbox.day().box(box), expected);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Line breaks inside one-line values are written as blanks. The file therefore keeps its
    // kDayFileLines lines, and the loaded values read "A B" instead of "A\r\nB".
    void lineBreaksInOneLineValuesBecomeBlanks()
    {
        Sandbox box;
        DayModel &day = box.day();
        fillSmallDay(day);
        day.setBox(9, "A\r\nB");
        day.setBox(59, "P\nQ");
        day.setBox(92, "1\n2");
        day.setVersoText(VersoField::D, 5, "1\r\n2");
        day.setVersoText(VersoField::J, 0, "x\ry");
        // A trailing CR LF becomes a single trailing blank, "up ", and does not push the following
        // lines down.
        day.setVersoText(VersoField::ObsMecUP, 0, "up\r\n");
        day.setVersoText(VersoField::L, 29, "end\r\n");
        QVERIFY(save(box, "d.txt").ok);
        QCOMPARE(box.readLines("d.txt").size(), kDayFileLines);
        emptyDay(day);
        QVERIFY(load(box, box.path("d.txt")));
        QCOMPARE(day.box(9), "A B");
        QCOMPARE(day.box(59), "P Q");
        QCOMPARE(day.box(92), "1 2");
        QCOMPARE(day.verso().txtD[5], "1 2");
        QCOMPARE(day.verso().txtJ, "x y");
        QCOMPARE(day.verso().txtObsMecUP, "up ");
        QCOMPARE(day.verso().textL[29], "end ");
        // The break in the last L text must not spill over: textL[0] keeps the value from
        // fillSmallDay.
        QCOMPARE(day.verso().textL[0], "5 min");
    }

    // The fixture converted_day.txt loads with the setting at "1" and shows no dialog. Trains
    // beyond the third are empty: box 166 is the fourth train's number (58 + 36 × 3), and boxes
    // 200, 236 and 272 are the km of trains four to six. The verso texts stay empty.
    void convertedDayLoads()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QVERIFY(box.settings().configWrite("EV en LOC", "LOC", "1"));
        const DayModel &day = box.day();
        QVERIFY(load(box, fixture("converted_day.txt")));
        QCOMPARE(box.files().loadError, false);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(day.date(), QDate(2023, 2, 3));
        QCOMPARE(day.box(7), "R12");
        QCOMPARE(day.box(14), "DISPO");
        QCOMPARE(day.box(17), "LOC");
        QCOMPARE(day.box(130), "12347");
        QCOMPARE(day.box(92), "315");
        QCOMPARE(day.box(128), "197");
        QCOMPARE(day.box(164), "66");
        for (int b : {200, 236, 272, 166})
            QCOMPARE(day.box(b), QString());
        QCOMPARE(day.verso().txtNumTrainH, QString());
        QCOMPARE(day.verso().txtObsMec, QString());
        QCOMPARE(day.verso().txtJ, QString());
        QCOMPARE(day.verso().textL, VersoTexts().textL);
    }

    void olderFileEndingAfterBoxJLoads()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        const QStringList lines = fixtureLines("small_day.txt").mid(0, 373);
        QCOMPARE(lines.last(), "Beau temps");
        box.writeLines("old.txt", lines);
        QVERIFY(load(box, box.path("old.txt")));
        QCOMPARE(box.files().loadError, false);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(box.day().verso().txtJ, "Beau temps");
        QCOMPARE(box.day().box(92), QString());
        QCOMPARE(box.day().verso().textL[0], QString());
        QCOMPARE(box.day().box(82), "B 15001 ABC");
    }

    void kmAndRegularityBlocksInEitherOrder_data()
    {
        QTest::addColumn<int>("regularityLines");   // lines kept in the regularity block
        QTest::addColumn<bool>("regularityFirst");
        QTest::newRow("km first, as the program writes it") << 30 << false;
        QTest::newRow("regularity first, full") << 30 << true;
        QTest::newRow("regularity first, two lines") << 2 << true;
        QTest::newRow("regularity first, empty") << 0 << true;
    }

    // Six trains get numbers in boxes 58 + 36k and km in boxes 92 + 36k. For k = 2 that is box 130
    // = "1003" and box 164 = "33". The file is then rewritten with the regularity block kept in
    // whole or in part, and with the km block before or after it.
    void kmAndRegularityBlocksInEitherOrder()
    {
        QFETCH(int, regularityLines);
        QFETCH(bool, regularityFirst);
        Sandbox box;
        ScriptedDialogs dialogs;
        DayModel &day = box.day();
        fillSmallDay(day);
        for (int k = 0; k < 6; ++k) {
            day.setBox(58 + 36 * k, QString::number(1001 + k));   // train numbers
            day.setBox(92 + 36 * k, QString::number(11 * (k + 1)));   // km
        }
        for (int i = 0; i < 30; ++i)
            day.setVersoText(VersoField::L, i, QStringLiteral("L%1").arg(i));
        QVERIFY(save(box, "d.txt").ok);
        // What the file gives back in the order the program writes it.
        emptyDay(day);
        QVERIFY(load(box, box.path("d.txt")));
        // The boxes loaded from the unchanged file are the baseline that the reordered file must
        // match box for box.
        const BoxValues usual = day.boxes();

        // The two blocks as a hand-edited file may hold them.
        QStringList lines = box.readLines("d.txt");
        const qsizetype km = lines.indexOf("@@DebutKmTrain@@");
        const qsizetype reg = lines.indexOf(QStringLiteral("@@Regularité@@"));
        // The km block is 8 lines long: its start marker, six km lines and its end marker. The
        // regularity marker follows right after it.
        QCOMPARE(reg, km + 8);
        const QStringList kmBlock = lines.mid(km, 8);
        // The regularity block keeps its marker, the first regularityLines lines and the end
        // marker, which is the file's last line. With 0 lines kept, only the two markers remain.
        const QStringList regBlock = QStringList{lines[reg]} + lines.mid(reg + 1, regularityLines)
            + QStringList{lines.last()};
        lines = lines.mid(0, km) + (regularityFirst ? regBlock + kmBlock : kmBlock + regBlock);
        box.writeLines("d.txt", lines);

        emptyDay(day);
        QVERIFY(load(box, box.path("d.txt")));
        QCOMPARE(box.files().loadError, false);
        QVERIFY(dialogs.shown.isEmpty());
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(day.box(58 + 36 * k), QString::number(1001 + k));
            QCOMPARE(day.box(92 + 36 * k), QString::number(11 * (k + 1)));
        }
        // No km value lands anywhere else.
        for (int b = 7; b < kBoxCount; ++b)
            QVERIFY2(day.box(b) == usual[b], qPrintable(QString("box %1: %2").arg(b).arg(day.box(b))));
        // L texts beyond the lines kept in the regularity block load as empty.
        for (int i = 0; i < 30; ++i)
            QCOMPARE(day.verso().textL[i], i < regularityLines ? QStringLiteral("L%1").arg(i) : QString());
    }

    void filesThatAreNoDayFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("box");          // a box to look at afterwards
        QTest::addColumn<QString>("expected");

        // Indexes here are 0-based. Inserting at finKm puts extra km lines just before
        // "@@FinKmTrain@@".
        const QStringList day = fixtureLines("small_day.txt");
        const int finKm = day.indexOf("@@FinKmTrain@@");
        const int finReg = day.indexOf(QStringLiteral("@@FinRegularité@@"));
        QStringList km7 = day, km8 = day, reg31 = day, notDate = day;
        km7.insert(finKm, "7");
        km8.insert(finKm, "7");
        km8.insert(finKm + 1, "8");
        reg31.insert(finReg, "31");
        notDate[0] = "12/05/2004";
        // Dates outside the range the editor holds (before 1601 or with a five-digit year) make
        // the load fail just as text that is no date does.
        QStringList before1601 = day, year10000 = day;
        before1601[0] = " 31 12 1600";
        year10000[0] = " 01 01 10000";

        QTest::newRow("200 lines: read up to the end") << day.mid(0, 200) << true << 94 << "54321";
        QTest::newRow("200 lines: nothing after") << day.mid(0, 200) << true << 82 << "";
        QTest::newRow("first line not a date") << notDate << true << 7 << "";
        QTest::newRow("date before any the editor holds") << before1601 << true << 7 << "";
        QTest::newRow("five-digit year") << year10000 << true << 7 << "";
        QTest::newRow("empty file") << QStringList() << true << 7 << "";
        // An eighth km line or a thirty-first regularity line makes the load fail. Boxes read
        // before that point, such as box 92 and box 82, keep their values.
        QTest::newRow("eighth km line") << km8 << true << 92 << "512";
        QTest::newRow("thirty-first regularity line") << reg31 << true << 82 << "B 15001 ABC";
        // A seventh km line is accepted without error and goes nowhere: box 308, which would be a
        // seventh train's km (92 + 36 × 6), stays empty.
        QTest::newRow("seventh km line is ignored") << km7 << false << 308 << "";
    }

    void filesThatAreNoDayFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, fails);
        QFETCH(int, box);
        QFETCH(QString, expected);
        Sandbox sandbox;
        ScriptedDialogs dialogs;
        sandbox.writeLines("d.txt", lines);
        // The return value and loadError must always agree, in opposite sense.
        QCOMPARE(load(sandbox, sandbox.path("d.txt")), !fails);
        QCOMPARE(sandbox.files().loadError, fails);
        QCOMPARE(sandbox.day().box(box), expected);
        if (!fails) {
            QVERIFY(dialogs.shown.isEmpty());
            return;
        }
        // A failure shows exactly one message, and a successful load shows none.
        QCOMPARE(dialogs.shown.size(), 1);
        const Shown &m = dialogs.shown.first();
        QCOMPARE(m.title, "Erreur !!");
        QCOMPARE(m.text, QStringLiteral("Ce fichier n'est pas un fichier de journée  ! \r\nLe chargement est impossible."
                                        "\r\n\r\nChoisir un autre fichier s.v.p.."));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.buttons, MsgButtons::Ok);
    }

    void unreadableFileIsReported_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing file") << "none.txt";
        QTest::newRow("a folder") << "DataBul";
    }

    // A missing file, or a path that is a folder, makes the load return false, set loadError and
    // show one "Erreur !!" message. The day in memory keeps its date and texts, so nothing is
    // cleared before the file is read.
    void unreadableFileIsReported()
    {
        QFETCH(QString, relative);
        Sandbox box;
        ScriptedDialogs dialogs;
        box.day().setDate(QDate(2001, 1, 1));
        box.day().setVersoText(VersoField::J, 0, "kept");
        QVERIFY(!load(box, box.path(relative)));
        QCOMPARE(box.files().loadError, true);
        QCOMPARE(dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(box.day().date(), QDate(2001, 1, 1));
        QCOMPARE(box.day().verso().txtJ, "kept");
    }

    // A failed write must leave the previous file's bytes in place and no other file in the base
    // folder.
    void failedWriteKeepsThePreviousFile()
    {
        Sandbox box;
        box.write("12.txt", "previous day\r\n");
        fillSmallDay(box.day());
        // The seam makes every write fail whatever the path.
        box.seams.writeFailure = [](const QString &) { return true; };   // a full disk
        const WriteResult r = save(box, "12.txt");
        // The seam is cleared again, so that the second save below fails only because its folder
        // is missing.
        box.seams.writeFailure = nullptr;
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(box.read("12.txt"), QByteArray("previous day\r\n"));
        QCOMPARE(QDir(box.base()).entryList(QDir::Files), QStringList{"12.txt"});

        // Saving into a folder that does not exist fails, and the folder is not created.
        QVERIFY(!save(box, "gone/12.txt").ok);
        QVERIFY(!QFileInfo::exists(box.path("gone")));
    }

};

// The dialogs are scripted, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestDayFile)
#include "tst_dayfile.moc"
