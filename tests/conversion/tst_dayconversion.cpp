// The day conversion: a week export end to end against expected files, the
// order and kinds of legs, the criteria, the files of a day (one or two
// sheets, what does not fit, failed writes, days of one number, refused day
// numbers) and a round trip through the day-file reader.
#include "conversion/conversioncommands.h"
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "core/dayfile.h"
#include "platform/writeresult.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "support/sandbox.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace vopal;
using namespace vopal::test;

namespace {

const QDate kToday(2004, 2, 3);

QString fixture(const QString &name)
{
    return QStringLiteral(VOPAL_TEST_DATA "/conversion/") + name;
}

QByteArray exportOf(const QStringList &lines)
{
    return joinLines(lines);
}

// A day block: the day keys, then one block per leg ("KIND NUMBER DEP ARR FROM TO KM").
QStringList dayBlock(const QString &nujs, const QString &start, const QStringList &legs,
                     const QStringList &afterTtl = {})
{
    QStringList l{"[JOS]", "NUJS=" + nujs, "HDJS=" + start, "HFJS=1800", "LDJS=PNO", "LFJS=PNO"};
    for (const QString &leg : legs) {
        const QStringList f = leg.split(u' ');
        l << "[ETP]" << "NAEP=" + f.value(0) << "NUMA=" + f.value(1) << "HDEP=" + f.value(2)
          << "HFEP=" + f.value(3) << "LDEP=" + f.value(4) << "LARR=" + f.value(5) << "NBKM=" + f.value(6);
        if (f.size() > 7)
            l << "COAC=" + f.value(7);
    }
    l << "[TTL]" << afterTtl;
    return l;
}

QStringList header()
{
    return {"[RLT]", "ROUL=R12", "LIEU=PARIS", "DDA1=20040101", "DFA1=20041231"};
}

ConversionCriteria criteriaOf(const QList<CriterionRow> &rows)
{
    ConversionCriteria c;
    for (int i = 0; i < kCriteriaRows; ++i)
        c[i] = ConversionCriterion(i < rows.size() ? rows[i] : CriterionRow());
    return c;
}

ConversionCriteria weekCriteria()
{
    return criteriaOf({{"1", "XXX", "", ""}, {"14", "BPB", "AUTOM", "ST"}, {"86", "TER", "BB", ""}});
}

ConversionRequest request(const QByteArray &bytes, const QString &folder, const QString &period = "A")
{
    ConversionRequest r;
    r.exportBytes = bytes;
    r.targetFolder = folder;
    r.period = period;
    r.roster = "R12";
    r.criteria = weekCriteria();
    r.today = kToday;
    return r;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList linesOf(const QString &path)
{
    QStringList lines;
    readTextLines(path, &lines);
    return lines;
}

// The day classified from a one-day export.
ConvertedDay classified(const QString &start, const QStringList &legs, const QStringList &afterTtl = {},
                        const ConversionCriteria &criteria = {})
{
    const QList<DutyDay> days = readDutyDays(exportOf(header() + dayBlock("1A", start, legs, afterTtl)));
    if (days.size() != 1)
        return {};
    return classifyDay(days[0], criteria);
}

QString labels(const ConvertedDay &d)
{
    QStringList out;
    for (const ConvTask &t : d.tasks)
        out << t.label + "@" + t.start;
    for (const ConvTrainLine &t : d.trains)
        out << t.number + "@" + t.departure;
    return out.join(u' ');
}

// Loads a day file as the editors do.
bool openDay(Sandbox &sb, const QString &path)
{
    sb.day().clearBoxes(7, kBoxCount - 1);
    sb.day().clearVerso();
    sb.files().dayFilePath = path;
    return OuvreFichier(sb.day(), sb.settings(), path, sb.files().loadError);
}

} // namespace

class TestDayConversion : public QObject {
    Q_OBJECT
private slots:
    void weekExportEndToEnd()
    {
        QTemporaryDir dir;
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(report.converted, 7);
        QVERIFY(report.failed.isEmpty());
        QVERIFY(report.incomplete.isEmpty());
        QVERIFY(report.replaced.isEmpty());

        const QString expected = fixture("week_expected");
        QCOMPARE(filesIn(dir.path()), filesIn(expected));
        for (const QString &name : filesIn(expected)) {
            const QByteArray got = fileBytes(joinPath(dir.path(), name));
            const QByteArray want = fileBytes(joinPath(expected, name));
            if (got != want) {
                const QStringList g = splitLines(got), w = splitLines(want);
                for (int i = 0; i < qMax(g.size(), w.size()); ++i)
                    if (g.value(i, "<none>") != w.value(i, "<none>"))
                        qWarning("%s line %d: got '%s' expected '%s'", qPrintable(name), i + 1,
                                 qPrintable(g.value(i, "<none>")), qPrintable(w.value(i, "<none>")));
            }
            QVERIFY2(got == want, qPrintable(name));
        }
    }

    void convertedDaysOpenWithEveryValueInItsBox()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        const QString folder = box.path("R12");
        QDir().mkpath(folder);
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        OuvreFichier_VOLTANE(request(bytes, folder));

        // A day of one sheet: tasks, trains in time order, criteria, km.
        QVERIFY(openDay(box, joinPath(folder, "101.txt")));
        QCOMPARE(box.files().loadError, false);
        QVERIFY(dialogs.shown.isEmpty());
        const BoxValues &b = box.day().boxes();
        QCOMPARE(box.day().date(), kToday);
        QCOMPARE(b[7], "R12");
        QCOMPARE(b[8], "101");
        QCOMPARE(b[9], "PNO");
        QCOMPARE(b[10], "0530");
        QCOMPARE(b[11], "PNO");
        QCOMPARE(b[12], "1345");
        for (int m : {13, 50, 51, 52, 53, 56})
            QCOMPARE(b[m], QString());
        const QStringList tasks{"EV", "0530", "0600", "COUPURE", "0705", "0750", "DISPO", "0900", "1330"};
        for (int i = 0; i < tasks.size(); ++i)
            QCOMPARE(b[14 + i], tasks[i]);
        for (int box = 14 + int(tasks.size()); box <= 49; ++box)
            QCOMPARE(b[box], QString());
        QCOMPARE(b[58], "142174");
        QCOMPARE(b[59], "PNO");
        QCOMPARE(b[60], "CRL");
        QCOMPARE(b[64], "0610");
        QCOMPARE(b[65], "0705");
        QCOMPARE(b[72], "BPB");
        QCOMPARE(b[73], "AUTOM");
        QCOMPARE(b[74], "ST");
        QCOMPARE(b[92], "52");
        QCOMPARE(b[94], "142191");
        QCOMPARE(b[128], "52");
        for (int k = 2; k < 6; ++k)
            QCOMPARE(b[58 + 36 * k], QString());
        QCOMPARE(b[164], QString());
        QCOMPARE(box.day().verso().txtNumTrainH, QString());
        QCOMPARE(box.day().verso().txtJ, QString());

        // A train without km keeps its place: the later km stay on their trains.
        QVERIFY(openDay(box, joinPath(folder, "105.txt")));
        QCOMPARE(b[58], "142201");
        QCOMPARE(b[92], QString());
        QCOMPARE(b[94], "142202");
        QCOMPARE(b[128], "52");
        QCOMPARE(b[130], "142203");   // 0545 in a day from 0600: after midnight, last
        QCOMPARE(b[164], "3");

        // Two sheets: both marked "2 BS", the second with trains 7 and 8 only.
        QVERIFY(openDay(box, joinPath(folder, "103 1bis.txt")));
        QCOMPARE(b[56], "x");
        QCOMPARE(b[14], "REPAS");
        QCOMPARE(b[58 + 36 * 5], "142106");
        QVERIFY(openDay(box, joinPath(folder, "103 2bis.txt")));
        QCOMPARE(b[56], "x");
        QCOMPARE(b[14], QString());
        QCOMPARE(b[58], "142107");
        QCOMPARE(b[94], "142108");
        QCOMPARE(b[92], "52");
        QCOMPARE(b[130], QString());
        QCOMPARE(box.files().loadError, false);
    }

    void legOrderAndKinds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("legs");
        QTest::addColumn<QString>("expected");   // tasks, then trains, in order

        QTest::newRow("evening legs before those after midnight")
            << "2130" << QStringList{"T 3 0015 0100 A B 1", "T 1 2200 2300 A B 1", "T 2 2350 0010 A B 1"}
            << "1@2200 2@2350 3@0015";
        QTest::newRow("a leg before the start goes last")
            << "0600" << QStringList{"T 9 0545 0600 A B 1", "T 1 0610 0700 A B 1"} << "1@0610 9@0545";
        QTest::newRow("same time: by kind") << "0600"
            << QStringList{"V V1 0700 0710 A B", "T 1 0700 0800 A B 1", "R R1 0700 0710 A B 0 DISPO",
                           "A A1 0700 0705 A B", "H 2 0700 0800 A B 1"}
            << "EV@0700 DISPO@0700 EV@0700 2@0700 1@0700";
        QTest::newRow("unknown kind dropped") << "0600" << QStringList{"X 1 0700 0800 A B 1", "T 2 0800 0900 A B 1"}
                                              << "2@0800";
        QTest::newRow("EVO number makes a task") << "0600" << QStringList{"T EVO12 0700 0710 A B"} << "EV@0700";
        QTest::newRow("TAX anywhere in the leg") << "0600" << QStringList{"A 12 0700 0710 TAX B"} << "TAX@0700";
        // The leg after an EVO leg is what its own kind says.
        QTest::newRow("EVO does not pass to the next leg")
            << "0600" << QStringList{"V EVO1 0700 0710 A B", "T 12345 0720 0800 A B 1"} << "EV@0700 12345@0720";
    }

    void legOrderAndKinds()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, legs);
        QFETCH(QString, expected);
        QCOMPARE(labels(classified(start, legs)), expected);
    }

    void eachActivityCodeStaysWithItsLeg()
    {
        const ConvertedDay d = classified(
            "0600", {"R P1 0700 0710 A B 0 COUPURE", "T 1 0720 0800 A B 1", "R P2 0900 0910 A B 0 DISPO"});
        QCOMPARE(labels(d), "COUPURE@0700 DISPO@0900 1@0720");
        // A leg whose block has no code takes the day's last one.
        const ConvertedDay late = classified("0600", {"R P1 0700 0710 A B"}, {"COAC=RESERVE"});
        QCOMPARE(labels(late), "RESERVE@0700");
    }

    void aLegWithoutAKeyHasNoValueForIt_data()
    {
        QTest::addColumn<QString>("key");   // left out of the second leg
        for (const char *key : {"NAEP", "NUMA", "HDEP", "HFEP", "LDEP", "LARR", "NBKM", "COAC"})
            QTest::newRow(key) << QString(key);
    }

    void aLegWithoutAKeyHasNoValueForIt()
    {
        QFETCH(QString, key);
        const QStringList first{"NAEP=T", "NUMA=11", "HDEP=0700", "HFEP=0800", "LDEP=PNO", "LARR=CRL",
                                "NBKM=52", "COAC=X1"};
        QStringList second{"NAEP=T", "NUMA=12", "HDEP=0900", "HFEP=1000", "LDEP=CRL", "LARR=AMS",
                           "NBKM=61", "COAC=X2"};
        second.removeIf([&](const QString &l) { return l.startsWith(key); });
        const QStringList lines = header() + QStringList{"[JOS]", "NUJS=1A", "HDJS=0600", "[ETP]"} + first
            + QStringList{"[ETP]"} + second + QStringList{"[TTL]"};
        const QList<DutyDay> days = readDutyDays(exportOf(lines));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].legs.size(), 2);
        const DutyLeg &leg = days[0].legs[1];
        const QMap<QString, QString> read{{"NAEP", leg.kind},      {"NUMA", leg.number}, {"HDEP", leg.departure},
                                          {"HFEP", leg.arrival},   {"LDEP", leg.from},   {"LARR", leg.to},
                                          {"NBKM", leg.km},        {"COAC", leg.activity}};
        for (const QString &l : second)
            QCOMPARE(read.value(l.left(4)), l.mid(5));
        QCOMPARE(read.value(key), QString());

        // What the day file gets: the train of the second leg has no km of
        // its own and shows none, so the day's km total counts the first once.
        const ConvertedDay d = classifyDay(days[0], {});
        // A leg that lost its kind, or a train its number, is noted: the
        // day would lack it.
        QCOMPARE(d.legNotConvertedAt, key == "NAEP" || key == "NUMA" ? qsizetype(18) : qsizetype(0));
        if (key == "NAEP") {
            QCOMPARE(labels(d), "11@0700");   // a leg of no kind is dropped
        } else if (key == "NUMA") {
            // A train line without a number is never written.
            QCOMPARE(d.trains.size(), 2);
            QCOMPARE(d.trains[1].number, QString());
        } else {
            // (A leg without departure sorts first.)
            QCOMPARE(d.trains.size(), 2);
            for (const ConvTrainLine &t : d.trains)
                QCOMPARE(t.km, t.number == "11" ? QString("52") : key == "NBKM" ? QString() : QString("61"));
        }
    }

    void aTrainWithoutKmShowsNoneWhenOpened()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        const QString folder = box.path("R12");
        QVERIFY(QDir().mkpath(folder));
        const QStringList lines = header() + QStringList{
            "[JOS]", "NUJS=1A", "HDJS=0600", "[ETP]", "NAEP=T", "NUMA=11", "HDEP=0700", "HFEP=0800",
            "LDEP=PNO", "LARR=CRL", "NBKM=52", "[ETP]", "NAEP=T", "NUMA=12", "HDEP=0900", "HFEP=1000",
            "LDEP=CRL", "LARR=PNO", "[TTL]"};
        QCOMPARE(OuvreFichier_VOLTANE(request(exportOf(lines), folder)).converted, 1);
        QVERIFY(openDay(box, joinPath(folder, "1.txt")));
        QCOMPARE(box.day().box(58), "11");
        QCOMPARE(box.day().box(92), "52");
        QCOMPARE(box.day().box(94), "12");
        QCOMPARE(box.day().box(128), QString());
    }

    void valuesLandOnTheirOwnFields()
    {
        // NUMA last in its block, a short departure and a 4-digit km: each
        // field keeps its value and its neighbours theirs.
        const QStringList lines = header() + QStringList{
            "[JOS]", "NUJS=1A", "HDJS=0600", "[ETP]", "NAEP=T", "HDEP=0700", "HFEP=0800", "LDEP=PNO",
            "LARR=CRL", "NBKM=1234", "NUMA=12", "[ETP]", "NAEP=T", "NUMA=LONGNUMBER9", "HDEP=930", "HFEP=1000",
            "LDEP=AB", "LARR=LYONS", "NBKM=7", "[TTL]"};
        const QList<DutyDay> days = readDutyDays(exportOf(lines));
        QCOMPARE(days.size(), 1);
        const ConvertedDay d = classifyDay(days[0], {});
        QCOMPARE(d.trains.size(), 2);
        const ConvTrainLine &a = d.trains[0];
        QCOMPARE(a.number, "12");
        QCOMPARE(a.departure, "0700");
        QCOMPARE(a.arrival, "0800");
        QCOMPARE(a.from, "PNO");
        QCOMPARE(a.to, "CRL");
        QCOMPARE(a.km, "1234");
        const ConvTrainLine &b = d.trains[1];
        QCOMPARE(b.number, "LONGNUMBER9");
        QCOMPARE(b.departure, "930");
        QCOMPARE(b.arrival, "1000");
        QCOMPARE(b.from, "AB");
        QCOMPARE(b.to, "LYONS");
        QCOMPARE(b.km, "7");
    }

    void criteria_data()
    {
        QTest::addColumn<QList<CriterionRow>>("rows");
        QTest::addColumn<QString>("train");
        QTest::addColumn<QString>("expected");   // categ/indcompo/agentseul

        const QList<CriterionRow> twelve{{"12", "TER", "AB", "ST"}};
        QTest::newRow("prefix starts the number") << twelve << "12345" << "TER/AB/ST";
        QTest::newRow("prefix on a shorter number") << twelve << "1200" << "TER/AB/ST";
        QTest::newRow("prefix elsewhere") << twelve << "3124" << "//";
        QTest::newRow("case ignored") << QList<CriterionRow>{{"ab", "TER", "", ""}} << "AB123" << "TER//";
        QTest::newRow("empty prefix never matches") << QList<CriterionRow>{{"", "TER", "X", "Y"}} << "12" << "//";
        QTest::newRow("later row wins, empty values too")
            << QList<CriterionRow>{{"1", "TER", "AB", "ST"}, {"12", "", "", ""}} << "12345" << "//";
        QTest::newRow("earlier row when the later does not match")
            << QList<CriterionRow>{{"1", "TER", "AB", "ST"}, {"13", "", "", ""}} << "12345" << "TER/AB/ST";
        QTest::newRow("row longer than its widths is not applied")
            << QList<CriterionRow>{{"12", "TERX", "", ""}} << "12345" << "//";
        QTest::newRow("prefix of exactly 7") << QList<CriterionRow>{{"1234567", "A", "", ""}} << "12345678"
                                             << "A//";
    }

    void criteria()
    {
        QFETCH(QList<CriterionRow>, rows);
        QFETCH(QString, train);
        QFETCH(QString, expected);
        const ConvertedDay d = classified("0600", {"T " + train + " 0700 0800 A B 1"}, {}, criteriaOf(rows));
        QCOMPARE(d.trains.size(), 1);
        const ConvTrainLine &t = d.trains[0];
        QCOMPARE(t.categ + "/" + t.indCompo + "/" + t.agentSeul, expected);
    }

    void aDayThatDoesNotFitIsWrittenWithWhatFits()
    {
        QTemporaryDir dir;
        QStringList legs;
        for (int i = 1; i <= 14; ++i)
            legs << QStringLiteral("T %1 %2 0000 A B %3").arg(100 + i).arg(600 + 50 * i, 4, 10, QLatin1Char('0')).arg(i);
        for (int i = 1; i <= 10; ++i)
            legs << QStringLiteral("R P%1 %2 0000 A B 0 T%1").arg(i).arg(1400 + i, 4, 10, QLatin1Char('0'));
        const ConversionReport report =
            OuvreFichier_VOLTANE(request(exportOf(header() + dayBlock("7A", "0600", legs)), dir.path()));
        QCOMPARE(report.converted, 1);
        QCOMPARE(report.incomplete, QStringList{"7"});
        QCOMPARE(filesIn(dir.path()), (QStringList{"7 1bis.txt", "7 2bis.txt"}));
        const QStringList first = linesOf(dir.filePath("7 1bis.txt"));
        const QStringList second = linesOf(dir.filePath("7 2bis.txt"));
        // Eight task rows on the first sheet, the ninth and tenth are left out.
        QCOMPARE(first[15], "T1");
        QCOMPARE(first[15 + 3 * 7], "T8");
        QCOMPARE(first.mid(39, 12), QStringList(12, QString()));
        // Trains 7 to 12 on the second sheet; 13 and 14 are left out.
        QCOMPARE(second[52], "107");
        QCOMPARE(second[52 + 32 * 5], "112");
        QCOMPARE(second.mid(452, 7), (QStringList{"7", "8", "9", "10", "11", "12", "@@FinKmTrain@@"}));
        QCOMPARE(second.size(), 459);
        QVERIFY(finalReportText(report, "D").contains(
            "Journées écrites en partie (plus de 12 trains ou de 8 tâches, le reste manque) : 7"));
    }

    void aDayFileThatCannotBeWrittenIsNamedAsFailed()
    {
        Sandbox box;
        QTemporaryDir dir;
        const QByteArray bytes = exportOf(header() + dayBlock("1A", "0600", {"T 11 0700 0800 A B 1"})
                                          + dayBlock("2A", "0600", {"T 21 0700 0800 A B 1"})
                                          + dayBlock("3A", "0600", {"T 31 0700 0800 A B 1"}));
        box.seams.writeFailure = [](const QString &path) { return path.endsWith("2.txt"); };
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        // A disk that refuses a day refuses the next ones: the run stops there.
        QCOMPARE(report.converted, 1);
        QCOMPARE(report.failed, QStringList{"2"});
        QCOMPARE(report.stoppedAt, "2");
        QCOMPARE(filesIn(dir.path()), QStringList{"1.txt"});
        // The folder as a path of the message (laid out by the box).
        QCOMPARE(finalReportText(report, "/media/R12"),
                 "Attention : des journées n'ont pas été converties (voir ci-dessous) !\r\n\r\n"
                 "C'est fait  1 journees converties avec succés\r\n dans " + pathInMessage("/media/R12") + "\r\n\r\n"
                 " 1 journees non converties (numéro impossible comme nom de fichier, ou fichier impossible "
                 "à écrire) : 2\r\nRaison : No space left on device");
    }

    // A new folder is written aside and takes its name at the end: whole, with
    // the same files as a folder written in place, or not at all; never a
    // temporary folder left beside it.
    void aNewFolderAppearsWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("made");
        QTest::addColumn<QStringList>("failed");
        QTest::newRow("every day written") << "" << true << QStringList();
        QTest::newRow("a day that cannot be written") << "2.txt" << false << QStringList{"2"};
        QTest::newRow("the folder cannot be made") << "/R12" << false << QStringList();
    }

    void aNewFolderAppearsWholeOrNotAtAll()
    {
        QFETCH(QString, failing);
        QFETCH(bool, made);
        QFETCH(QStringList, failed);
        QTemporaryDir parent, inPlace;
        const QByteArray bytes = exportOf(header() + dayBlock("1A", "0600", {"T 11 0700 0800 A B 1"})
                                          + dayBlock("2A", "0600", {"T 21 0700 0800 A B 1"})
                                          + dayBlock("3A", "0600", {"T 31 0700 0800 A B 1"}));
        const QString target = parent.filePath("R12");
        Sandbox box;
        if (!failing.isEmpty())
            box.seams.writeFailure = [failing](const QString &path) { return path.endsWith(failing); };
        WriteResult folder;
        const ConversionReport report = convertIntoNewFolder(request(bytes, QString()), target, &folder);
        QCOMPARE(folder.ok, made);
        QCOMPARE(report.failed, failed);
        const QStringList beside =
            QDir(parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(beside, made ? QStringList{"R12"} : QStringList());
        if (!made)
            return;
        OuvreFichier_VOLTANE(request(bytes, inPlace.path()));
        QCOMPARE(filesIn(target), filesIn(inPlace.path()));
        for (const QString &name : filesIn(target))
            QCOMPARE(fileBytes(joinPath(target, name)), fileBytes(joinPath(inPlace.path(), name)));
    }

    void twoDaysOfOneNumber()
    {
        QTemporaryDir dir;
        QStringList eight;
        for (int i = 1; i <= 8; ++i)
            eight << QStringLiteral("T %1 %2 0000 A B 1").arg(i).arg(700 + i, 4, 10, QLatin1Char('0'));
        const QByteArray bytes = exportOf(header() + dayBlock("12A", "0600", {"T 11 0700 0800 A B 1"})
                                          + dayBlock("12A", "0600", eight));
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(report.replaced, QStringList{"12"});
        // The folder holds the later day only: one day converted.
        QCOMPARE(filesIn(dir.path()), (QStringList{"12 1bis.txt", "12 2bis.txt"}));
        QCOMPARE(report.converted, 1);
        QVERIFY(finalReportText(report, "D").startsWith("Attention : des journées sont à vérifier (voir ci-dessous) !"
                                                        "\r\n\r\nC'est fait  1 journees converties avec succés"));
        QVERIFY(finalReportText(report, "D").endsWith(
            "Journées en double dans le fichier Voltane (la dernière remplace la précédente) : 12"));
        // A first copy without its start time, replaced by a whole one: the
        // day is named replaced, no longer as without its start.
        QStringList first = dayBlock("12A", "0600", {"T 11 0700 0800 A B 1"});
        QCOMPARE(first.removeAll(QStringLiteral("HDJS=0600")), 1);
        QTemporaryDir dir2;
        const ConversionReport whole =
            OuvreFichier_VOLTANE(request(exportOf(header() + first + dayBlock("12A", "0600", eight)), dir2.path()));
        QCOMPARE(whole.replaced, QStringList{"12"});
        QCOMPARE(whole.withoutKeys, QStringList());
        QVERIFY(finalReportText(whole, "D").endsWith(
            "Journées en double dans le fichier Voltane (la dernière remplace la précédente) : 12"));
    }

    // The final message opens with what went wrong, before the count: days
    // with no file, days written but to be checked, or both.
    void theFinalMessageSaysFirstWhatWentWrong_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("second");     // a second list, or ""
        QTest::addColumn<QString>("headline");   // "" for a plain success
        const QString none = QStringLiteral("Attention : des journées n'ont pas été converties (voir ci-dessous) !");
        const QString check = QStringLiteral("Attention : des journées sont à vérifier (voir ci-dessous) !");
        QTest::newRow("every day") << "" << "" << "";
        for (const char *l : {"failed", "merged", "unnumbered", "noPeriod", "controlCharacters", "notUnderstood",
                              "legsNotConverted", "otherRoster"})
            QTest::newRow(l) << l << "" << none;
        for (const char *l : {"incomplete", "replaced", "unclosed"})
            QTest::newRow(l) << l << "" << check;
        QTest::newRow("both") << "controlCharacters" << "unclosed"
                              << "Attention : des journées n'ont pas été converties, d'autres sont à vérifier "
                                 "(voir ci-dessous) !";
    }

    void theFinalMessageSaysFirstWhatWentWrong()
    {
        QFETCH(QString, list);
        QFETCH(QString, second);
        QFETCH(QString, headline);
        ConversionReport report;
        report.converted = 3;
        const QHash<QString, QStringList *> lists{
            {"failed", &report.failed},         {"merged", &report.merged},
            {"unnumbered", &report.unnumbered}, {"noPeriod", &report.noPeriod},
            {"controlCharacters", &report.daysWithControlCharacters},
            {"notUnderstood", &report.daysWithLinesNotUnderstood},
            {"legsNotConverted", &report.daysWithLegsNotConverted},
            {"otherRoster", &report.otherRoster},
            {"incomplete", &report.incomplete}, {"replaced", &report.replaced},
            {"unclosed", &report.unclosed}};
        for (const QString &l : {list, second})
            if (!l.isEmpty())
                lists.value(l)->append("9");
        const QString count =
            QStringLiteral("C'est fait  3 journees converties avec succés\r\n dans ") + pathInMessage("D");
        const QString text = finalReportText(report, "D");
        QVERIFY2(text.startsWith(headline.isEmpty() ? count : headline + "\r\n\r\n" + count), qPrintable(text));
        QCOMPARE(finalReportIcon(report), headline.isEmpty() ? MsgIcon::None : MsgIcon::Exclamation);
    }

    void dayNumbersNameOnlyFilesOfTheFolder_data()
    {
        QTest::addColumn<QString>("nujs");
        QTest::addColumn<QString>("named");
        QTest::newRow("parent folder") << "..A" << "..";
        QTest::newRow("path up") << "../../evilA" << "../../evil";
        QTest::newRow("sub folder") << "sub/12A" << "sub/12";
        QTest::newRow("backslash") << "a\\bA" << "a\\b";
        QTest::newRow("only the letter") << "A" << "A";
        // Written under a longer temporary name first, which the disk refuses.
        QTest::newRow("too long for the disk") << QString(240, u'1') + "A" << QString(240, u'1');
    }

    void dayNumbersNameOnlyFilesOfTheFolder()
    {
        QFETCH(QString, nujs);
        QFETCH(QString, named);
        QTemporaryDir outer;
        const QString folder = outer.filePath("deep/R12");
        QVERIFY(QDir().mkpath(folder));
        QDir(outer.path()).mkpath("deep/sub");
        const QByteArray bytes =
            exportOf(header() + dayBlock(nujs, "0600", {"T 11 0700 0800 A B 1"}) + dayBlock("5A", "0600", {}));
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, folder));
        QCOMPARE(report.failed, QStringList{named});
        QCOMPARE(report.converted, 1);
        QCOMPARE(filesIn(folder), QStringList{"5.txt"});
        QCOMPARE(filesIn(outer.path()), QStringList());
        QCOMPARE(filesIn(outer.filePath("deep")), QStringList());
        QCOMPARE(filesIn(outer.filePath("deep/sub")), QStringList());
    }

    void daysOfAnotherPeriodLeaveNothing()
    {
        QTemporaryDir dir;
        const QByteArray bytes = exportOf(header() + dayBlock("1B", "0600", {"T 1 0700 0800 A B 1"})
                                          + dayBlock("2b", "0600", {"T 2 0700 0800 A B 1"})
                                          + dayBlock("3B", "0600", {}));
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path(), "B"));
        QCOMPARE(report.converted, 2);
        QCOMPARE(filesIn(dir.path()), (QStringList{"1.txt", "3.txt"}));
    }

    // The header declares period A only: a day lettered otherwise, or mixed
    // with such a day, belongs to no period that could be chosen.
    void daysOfNoDeclaredPeriodAreNamed()
    {
        QTemporaryDir dir;
        const QByteArray bytes = exportOf(header() + dayBlock("1A", "0600", {"T 1 0700 0800 A B 1"})
                                          + dayBlock("2B", "0600", {}) + dayBlock("3", "0600", {})
                                          + dayBlock("4", "0600", {}).mid(1) + dayBlock("5a", "0600", {}));
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(report.converted, 1);
        QCOMPARE(report.noPeriod, (QStringList{"2B", "5a"}));
        QCOMPARE(report.merged, QStringList{"3 et 4"});
        QCOMPARE(filesIn(dir.path()), QStringList{"1.txt"});
    }

    // The week with the "[TTL]" of day 104 missing: every day is converted
    // as in the whole export, and day 104 is named as damaged.
    void aDayWithoutItsEndIsConvertedAndNamed()
    {
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        const qsizetype at = bytes.indexOf("[TTL]\r\n[JOS]\r\nNUJS=105A");
        QVERIFY(at > 0);
        bytes.remove(at, 7);
        QTemporaryDir dir;
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(report.converted, 7);
        QCOMPARE(report.unclosed, QStringList{"104"});
        QVERIFY(report.replaced.isEmpty());
        QVERIFY(report.failed.isEmpty());
        const QString expected = fixture("week_expected");
        QCOMPARE(filesIn(dir.path()), filesIn(expected));
        for (const QString &name : filesIn(expected))
            QVERIFY2(fileBytes(joinPath(dir.path(), name)) == fileBytes(joinPath(expected, name)), qPrintable(name));
        // A later whole day of that number takes its place, and the damage with it.
        const QByteArray again =
            bytes + joinLines(dayBlock("104A", "0600", {"T 11 0700 0800 A B 1"}));
        QTemporaryDir dir2;
        const ConversionReport replaced = OuvreFichier_VOLTANE(request(again, dir2.path()));
        QCOMPARE(replaced.replaced, QStringList{"104"});
        QVERIFY(replaced.unclosed.isEmpty());
    }

    // The week export damaged in one place: the rest converts as the whole
    // export does, the damaged day is named in the report, and no folder is
    // made where no day could be, or where a day could not be written.
    void aDamagedExportChangesOnlyTheDamagedDay_data()
    {
        QTest::addColumn<QByteArray>("find");
        QTest::addColumn<QByteArray>("replace");
        QTest::addColumn<bool>("toEnd");              // replace from `find` to the end of the file
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("failing");         // the day file whose write fails as a full disk
        QTest::addColumn<QStringList>("missing");     // files of the whole week not written (all: no folder)
        QTest::addColumn<QStringList>("trains105");   // train numbers of 105.txt where it differs
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");            // %1: the folder
        QTest::addColumn<bool>("warned");             // the box bears the warning icon

        const QStringList all{"101.txt", "102.txt", "103 1bis.txt", "103 2bis.txt",
                              "104.txt", "105.txt", "106.txt", "107.txt"};
        const QString done = QStringLiteral("C'EST FAIT");
        const QString error = QStringLiteral("Erreur !!");
        const QString notConverted =
            QStringLiteral("Attention : des journées n'ont pas été converties (voir ci-dessous) !\r\n\r\n");
        const QString toCheck = QStringLiteral("Attention : des journées sont à vérifier (voir ci-dessous) !\r\n\r\n");
        const QString noLetter = QStringLiteral(
            "\r\n\r\nJournées sans lettre de période du roulement (ligne NUJS sans lettre, ou avec la lettre "
            "d'aucune période) dans le fichier Voltane (fichier endommagé ; non converties) : ");
        const QString controls = QStringLiteral(
            "\r\n\r\nJournées contenant des caractères de contrôle (caractère nul ou autre) dans le fichier "
            "Voltane (fichier endommagé ; non converties) : ");
        const QString notUnderstood = QStringLiteral(
            "\r\n\r\nJournées contenant des lignes incomprises (ligne mal formée, clé d'étape hors des étapes, ou "
            "clé lue deux fois dans une même étape ou hors des étapes) dans le fichier Voltane (fichier endommagé ; "
            "non converties) : ");
        const QStringList day103{"103 1bis.txt", "103 2bis.txt"};
        QTest::newRow("whole") << QByteArray() << QByteArray() << false << "A" << "" << QStringList()
                               << QStringList() << done
                               << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        // A section line gone, or an empty line in its place: the keys
        // around it tell.
        for (const auto &[name, lost] : {std::pair{"[JOS] missing before day 102", "\r\n"},
                                         std::pair{"[JOS] wiped out before day 102", "\r\n\r\n"}})
            QTest::newRow(name) << QByteArray("PREP=0\r\n[JOS]\r\nNUJS=102A") << "PREP=0" + QByteArray(lost) + "NUJS=102A"
                                << false << "A" << "" << QStringList{"101.txt", "102.txt"} << QStringList() << done
                                << notConverted + "C'est fait  5 journees converties avec succés\r\n dans %1\r\n\r\n"
                                   "Journées mêlées (ligne [JOS] manquante entre elles) dans le fichier Voltane "
                                   "(fichier endommagé ; non converties) : 101 et 102"
                                << true;
        // Day 104 without its end: written up to day 105, and named.
        for (const auto &[name, lost] : {std::pair{"day 104's [TTL] missing", "\r\n"},
                                         std::pair{"day 104's [TTL] wiped out", "\r\n\r\n"}})
            QTest::newRow(name) << QByteArray("NBKM=131\r\n[TTL]\r\n[JOS]\r\nNUJS=105A")
                                << "NBKM=131" + QByteArray(lost) + "[JOS]\r\nNUJS=105A" << false << "A" << ""
                                << QStringList() << QStringList() << done
                                << toCheck + "C'est fait  7 journees converties avec succés\r\n dans %1\r\n\r\n"
                                   "Journées sans ligne de fin [TTL] dans le fichier Voltane (fichier endommagé ; "
                                   "converties jusqu'à la journée suivante ou la fin du fichier, à vérifier) : 104"
                                << true;
        QTest::newRow("day 102 without its NUJS")
            << QByteArray("[JOS]\r\nNUJS=102A\r\n") << QByteArray("[JOS]\r\n") << false << "A" << ""
            << QStringList{"102.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées sans numéro (ligne NUJS manquante) dans le fichier Voltane "
               "(fichier endommagé ; non converties), débutant aux lignes : 55" << true;
        QTest::newRow("cut inside its last day")
            << QByteArray("[ETP]\r\nNAEP=T\r\nNUMA=142202") << QByteArray() << true << "A" << ""
            << QStringList{"106.txt", "107.txt"} << QStringList{"142201", "", "", "", "", ""} << done
            << toCheck + "C'est fait  5 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées sans ligne de fin [TTL] dans le fichier Voltane (fichier endommagé ; "
               "converties jusqu'à la journée suivante ou la fin du fichier, à vérifier) : 105" << true;
        // The header declares periods A and B: a day of neither belongs to no
        // period that could be chosen.
        QTest::newRow("day 103 without its period letter")
            << QByteArray("NUJS=103A") << QByteArray("NUJS=103") << false << "A" << "" << day103 << QStringList()
            << done << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + noLetter + "103"
            << true;
        QTest::newRow("day 103 numbered with letters only")
            << QByteArray("NUJS=103A") << QByteArray("NUJS=ABC") << false << "A" << "" << day103 << QStringList()
            << done << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + noLetter + "ABC"
            << true;
        QTest::newRow("day 103 of an undeclared period")
            << QByteArray("NUJS=103A") << QByteArray("NUJS=103C") << false << "A" << "" << day103 << QStringList()
            << done << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + noLetter + "103C"
            << true;
        QTest::newRow("day 103 with a lower-case letter")
            << QByteArray("NUJS=103A") << QByteArray("NUJS=103a") << false << "A" << "" << day103 << QStringList()
            << done << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + noLetter + "103a"
            << true;
        // Another roster's header between days 101B and 104: the days after
        // it are that roster's, never written under roster R12.
        QTest::newRow("a second [RLT] before day 104")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=104A")
            << QByteArray("[TTL]\r\n[RLT]\r\nROUL=126\r\nLIEU=CREIL\r\nDDA1=20040101\r\nDFA1=20041231\r\n"
                          "[JOS]\r\nNUJS=104A")
            << false << "A" << "" << QStringList{"104.txt", "105.txt", "106.txt", "107.txt"} << QStringList() << done
            << notConverted + "C'est fait  3 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées placées après une seconde ligne [RLT] (en-tête du roulement 126) dans le fichier Voltane "
               "(fichier endommagé ; non converties) : 104A, 105A, 106A, 107A" << true;
        // Another roster's header after day 104: whether its [RLT] line is
        // there, wiped out or gone, the days after it are never written
        // under roster R12; without that line, day 104, in which the
        // header's keys then stand, is named too.
        const QByteArray secondHeader("ROUL=126\r\nLIEU=CREIL\r\nDDA1=20040101\r\nDFA1=20041231\r\n[JOS]\r\nNUJS=105A");
        const QString laterDays = QStringLiteral(
            "\r\n\r\nJournées placées après une seconde ligne [RLT] (en-tête du roulement 126) dans le fichier Voltane "
            "(fichier endommagé ; non converties) : 105A, 106A, 107A");
        QTest::newRow("a second [RLT] before day 105")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=105A") << "[TTL]\r\n[RLT]\r\n" + secondHeader << false << "A" << ""
            << QStringList{"105.txt", "106.txt", "107.txt"} << QStringList() << done
            << notConverted + "C'est fait  4 journees converties avec succés\r\n dans %1" + laterDays << true;
        QTest::newRow("a second [RLT] before day 105 wiped out")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=105A") << "[TTL]\r\n\r\n" + secondHeader << false << "A" << ""
            << QStringList{"104.txt", "105.txt", "106.txt", "107.txt"} << QStringList() << done
            << notConverted + "C'est fait  3 journees converties avec succés\r\n dans %1" + notUnderstood
               + "104 (ligne 229)" + laterDays << true;
        QTest::newRow("a second [RLT] before day 105 missing")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=105A") << "[TTL]\r\n" + secondHeader << false << "A" << ""
            << QStringList{"104.txt", "105.txt", "106.txt", "107.txt"} << QStringList() << done
            << notConverted + "C'est fait  3 journees converties avec succés\r\n dans %1" + notUnderstood
               + "104 (ligne 228)" + laterDays << true;
        // Any key of a roster's header tells one whose "[RLT]" was lost, not
        // only its number: with the rest of that header gone too, day 104
        // and the days after it are named.
        for (const char *key : {"LIEU=CREIL", "DDA3=20040101", "DFA6=20041231"})
            QTest::newRow(qPrintable(QStringLiteral("a lone %1 before day 105").arg(QLatin1String(key))))
                << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=105A") << "[TTL]\r\n" + QByteArray(key) + "\r\n[JOS]\r\nNUJS=105A"
                << false << "A" << "" << QStringList{"104.txt", "105.txt", "106.txt", "107.txt"} << QStringList()
                << done
                << notConverted + "C'est fait  3 journees converties avec succés\r\n dans %1" + notUnderstood
                   + "104 (ligne 228)\r\n\r\nJournées placées après une seconde ligne [RLT] dans le fichier Voltane "
                     "(fichier endommagé ; non converties) : 105A, 106A, 107A"
                << true;
        QTest::newRow("NUL in day 104's start time")
            << QByteArray("NUJS=104A\r\nHDJS=0700") << QByteArrayLiteral("NUJS=104A\r\nHDJS=0700\0\0") << false
            << "A" << "" << QStringList{"104.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + controls + "104" << true;
        QTest::newRow("escape in a train number of day 105")
            << QByteArray("NUMA=142201") << QByteArray("NUMA=14\x1b" "2201") << false << "A" << ""
            << QStringList{"105.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + controls + "105" << true;
        QTest::newRow("tab in a station of day 102")
            << QByteArray("LARR=CRL\r\nNBKM=52\r\n[ETP]\r\nNAEP=T\r\nNUMA=847000")
            << QByteArray("LARR=C\tL\r\nNBKM=52\r\n[ETP]\r\nNAEP=T\r\nNUMA=847000") << false << "A" << ""
            << QStringList{"102.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + controls + "102" << true;
        QTest::newRow("NUL in day 104's number")
            << QByteArray("NUJS=104A") << QByteArrayLiteral("NUJS=10\0" "4A") << false << "A" << ""
            << QStringList{"104.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + controls + "104" << true;
        // One day of period A damaged: the six others are written, and it is
        // named in `paragraph`.
        auto oneDayLeftOut = [&](const char *name, const QByteArray &find, const QByteArray &replace,
                                 const QString &file, const QString &paragraph, const QString &named) {
            QTest::newRow(name) << find << replace << false << "A" << "" << QStringList{file} << QStringList() << done
                                << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1"
                                       + paragraph + named
                                << true;
        };
        // A day is written only when the reader understood every line of it:
        // read on, each of these loses a train or a value of the day.
        oneDayLeftOut("a blank after an [ETP] of day 105", "[ETP]\r\nNAEP=T\r\nNUMA=142202",
                      "[ETP] \r\nNAEP=T\r\nNUMA=142202", "105.txt", notUnderstood, "105 (ligne 242)");
        oneDayLeftOut("an [ETP] of day 105 missing: keys twice in one leg", "NBKM=\r\n[ETP]\r\nNAEP=T\r\nNUMA=142202",
                      "NBKM=\r\nNAEP=T\r\nNUMA=142202", "105.txt", notUnderstood, "105 (ligne 242)");
        // An empty line is no line of the format: where it took a section
        // line's place, the keys around it tell, as where that line is gone.
        oneDayLeftOut("an [ETP] of day 105 wiped out: keys twice in one leg",
                      "NBKM=\r\n[ETP]\r\nNAEP=T\r\nNUMA=142202", "NBKM=\r\n\r\nNAEP=T\r\nNUMA=142202", "105.txt",
                      notUnderstood, "105 (ligne 243)");
        oneDayLeftOut("a key without its = in day 107", "HDJS=0900", "HDJS0900", "107.txt", notUnderstood,
                      "107 (ligne 268)");
        // A line of blanks and tabs is ignored, a key line after a tab is not.
        oneDayLeftOut("a tab before a key of day 105", "NUMA=142202", "\tNUMA=142202", "105.txt", controls, "105");
        oneDayLeftOut("an activity code twice outside the legs of day 106", "LFJS=PNO\r\n[TTL]",
                      "LFJS=PNO\r\nCOAC=REPAS\r\n[TTL]\r\nCOAC=DISPO", "106.txt", notUnderstood, "106 (ligne 267)");
        // Every leg of a day is written, or dropped as a kind the converter
        // does not know (day 104's X), or its day is named: a train without
        // its number, or a leg without its kind, would be lost without it.
        const QString legs = QStringLiteral(
            "\r\n\r\nJournées contenant des étapes impossibles à convertir (train sans numéro ou étape sans "
            "nature : ligne NUMA ou NAEP manquante ou vide ; étape après la ligne de fin [TTL]) dans le fichier "
            "Voltane (fichier endommagé ; non converties) : ");
        oneDayLeftOut("day 107's train without its NUMA line", "NUMA=142301\r\n", "", "107.txt", legs,
                      "107 (ligne 272)");
        oneDayLeftOut("day 107's train with an empty NUMA", "NUMA=142301", "NUMA=", "107.txt", legs,
                      "107 (ligne 272)");
        oneDayLeftOut("day 107's train with a NUMA of blanks", "NUMA=142301", "NUMA=   ", "107.txt", legs,
                      "107 (ligne 272)");
        oneDayLeftOut("day 105's second train without its NUMA line", "NUMA=142202\r\n", "", "105.txt", legs,
                      "105 (ligne 242)");
        oneDayLeftOut("day 107's train without its NAEP line", "[ETP]\r\nNAEP=T\r\nNUMA=142301",
                      "[ETP]\r\nNUMA=142301", "107.txt", legs, "107 (ligne 272)");
        oneDayLeftOut("day 107's train with an empty NAEP", "[ETP]\r\nNAEP=T\r\nNUMA=142301",
                      "[ETP]\r\nNAEP=\r\nNUMA=142301", "107.txt", legs, "107 (ligne 272)");
        QTest::newRow("a leg after day 107's [TTL]")
            << QByteArray("NUMA=142301")
            << QByteArray("NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\nLARR=CRL\r\nNBKM=52\r\n[TTL]\r\n"
                          "[ETP]\r\nNAEP=T\r\nNUMA=142302\r\n")
            << true << "A" << "" << QStringList{"107.txt"} << QStringList() << done
            << notConverted + "C'est fait  6 journees converties avec succés\r\n dans %1" + legs + "107 (ligne 281)"
            << true;
        // A leg's keys outside a leg are a leg whose [ETP] was lost: its
        // train would be dropped from a day written as whole.
        oneDayLeftOut("the [ETP] before day 102's first leg lost", "LFJS=PNO\r\n[ETP]\r\nNAEP=T\r\nNUMA=847001",
                      "LFJS=PNO\r\nNAEP=T\r\nNUMA=847001", "102.txt", notUnderstood, "102 (ligne 61)");
        oneDayLeftOut("a train's keys after day 106's [TTL]", "LFJS=PNO\r\n[TTL]\r\n[JOS]\r\nNUJS=107A",
                      "LFJS=PNO\r\n[TTL]\r\nNAEP=T\r\nNUMA=142250\r\n[JOS]\r\nNUJS=107A", "106.txt", notUnderstood,
                      "106 (ligne 266)");
        QTest::newRow("a train's keys before the first [JOS]")
            << QByteArray("DFA2=20041231\r\n[JOS]") << QByteArray("DFA2=20041231\r\nNAEP=T\r\nNUMA=142999\r\n[JOS]")
            << false << "A" << "" << QStringList() << QStringList() << done
            << notConverted + "C'est fait  7 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées sans numéro (ligne NUJS manquante) dans le fichier Voltane "
               "(fichier endommagé ; non converties), débutant aux lignes : 8" << true;
        QTest::newRow("a train between a second [RLT] and its first [JOS]")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=104A")
            << QByteArray("[TTL]\r\n[RLT]\r\nROUL=126\r\n[ETP]\r\nNAEP=T\r\nNUMA=142999\r\n[JOS]\r\nNUJS=104A")
            << false << "A" << "" << QStringList{"104.txt", "105.txt", "106.txt", "107.txt"} << QStringList() << done
            << notConverted + "C'est fait  3 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées placées après une seconde ligne [RLT] (en-tête du roulement 126) dans le fichier Voltane "
               "(fichier endommagé ; non converties) : ligne 191, 104A, 105A, 106A, 107A" << true;
        // Damage that loses nothing says nothing: a line written twice, a
        // day's opening line written twice with empty lines between, and
        // the end-of-file mark of old DOS and Windows text files.
        QTest::newRow("[JOS] twice before day 102")
            << QByteArray("PREP=0\r\n[JOS]\r\nNUJS=102A") << QByteArray("PREP=0\r\n[JOS]\r\n[JOS]\r\nNUJS=102A")
            << false << "A" << "" << QStringList() << QStringList() << done
            << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        QTest::newRow("[JOS], an empty line and [JOS] again before day 102")
            << QByteArray("PREP=0\r\n[JOS]\r\nNUJS=102A")
            << QByteArray("PREP=0\r\n[JOS]\r\n\r\n\r\n[JOS]\r\nNUJS=102A") << false << "A" << "" << QStringList()
            << QStringList() << done << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        QTest::newRow("an end-of-file mark after the last line")
            << QByteArray("NUMA=142301")
            << QByteArray("NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\nLARR=CRL\r\nNBKM=52\r\n[TTL]\r\n\x1a")
            << true << "A" << "" << QStringList() << QStringList() << done
            << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        QTest::newRow("an end-of-file mark ending the last line")
            << QByteArray("NUMA=142301")
            << QByteArray("NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\nLARR=CRL\r\nNBKM=52\r\n[TTL]\x1a")
            << true << "A" << "" << QStringList() << QStringList() << done
            << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        QTest::newRow("empty lines after the last day")
            << QByteArray("NUMA=142301") << QByteArray("NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\n"
                                                       "LARR=CRL\r\nNBKM=52\r\n[TTL]\r\n\r\n\r\n")
            << true << "A" << "" << QStringList() << QStringList() << done
            << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        // The header is no day: a line of it that is no key line harms none.
        QTest::newRow("a header line that is no key line")
            << QByteArray("LIEU=PARIS NORD") << QByteArray("LIEU=PARIS NORD\r\nVersion 2\r\n") << false << "A"
            << "" << QStringList() << QStringList() << done
            << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        // Legs before the first [JOS] are a day whose [JOS] and NUJS were
        // lost: named by its first line, never given to day 101.
        QTest::newRow("a leg before the first [JOS]")
            << QByteArray("DFA2=20041231\r\n[JOS]")
            << QByteArray("DFA2=20041231\r\n[ETP]\r\nNAEP=T\r\nNUMA=142999\r\n[JOS]") << false << "A" << ""
            << QStringList() << QStringList() << done
            << notConverted + "C'est fait  7 journees converties avec succés\r\n dans %1\r\n\r\n"
               "Journées sans numéro (ligne NUJS manquante) dans le fichier Voltane "
               "(fichier endommagé ; non converties), débutant aux lignes : 8" << true;
        // Its [JOS] lost, a day cannot be told from the header: named, never
        // written, even when closed (its legs after a [TTL] would be lost).
        QTest::newRow("a day before the first [JOS]")
            << QByteArray("DFA2=20041231\r\n[JOS]")
            << QByteArray("DFA2=20041231\r\nNUJS=108A\r\nHDJS=0600\r\n[ETP]\r\nNAEP=T\r\nNUMA=142999\r\n"
                          "[TTL]\r\n[JOS]")
            << false << "A" << "" << QStringList() << QStringList() << done
            << notConverted + "C'est fait  7 journees converties avec succés\r\n dans %1" + notUnderstood
               + "108 (ligne 8)" << true;
        QTest::newRow("a day before the first [JOS], after a [TTL]")
            << QByteArray("DFA2=20041231\r\n[JOS]")
            << QByteArray("DFA2=20041231\r\n[TTL]\r\nNUJS=108A\r\n[ETP]\r\nNAEP=T\r\nNUMA=142999\r\n[JOS]")
            << false << "A" << "" << QStringList() << QStringList() << done
            << notConverted + "C'est fait  7 journees converties avec succés\r\n dans %1" + notUnderstood
               + "108 (ligne 9)" << true;
        // A control character in a line not understood names the day for it.
        oneDayLeftOut("a NUL inside an [ETP] of day 105", "[ETP]\r\nNAEP=T\r\nNUMA=142202",
                      QByteArrayLiteral("[E\0TP]\r\nNAEP=T\r\nNUMA=142202"), "105.txt", controls, "105");
        oneDayLeftOut("a NUL after an [ETP] of day 102", "[ETP]\r\nNAEP=T\r\nNUMA=847000",
                      QByteArrayLiteral("[ETP]\0\r\nNAEP=T\r\nNUMA=847000"), "102.txt", controls, "102");
        // Bytes with no character in Windows-1252 read as C1 controls; the
        // one after the period letter hides it, but not the day.
        oneDayLeftOut("byte 0x81 after day 106's number", "NUJS=106A", "NUJS=106A\x81", "106.txt", controls, "106");
        oneDayLeftOut("byte 0x9D in a station of day 107",
                      "NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\nLARR=CRL",
                      "NUMA=142301\r\nHDEP=0910\r\nHFEP=1000\r\nLDEP=PNO\r\nLARR=C\x9dRL", "107.txt", controls, "107");
        oneDayLeftOut("DEL in a train number of day 105", "NUMA=142202", "NUMA=1422\x7f" "02", "105.txt", controls,
                      "105");
        // Every day would carry the roster number.
        QTest::newRow("NUL in the roster number")
            << QByteArray("ROUL=R12") << QByteArrayLiteral("ROUL=R1\0" "2") << false << "A" << "" << all
            << QStringList() << error
            << "Aucune journée n'a pu être convertie ! \r\nLe dossier %1 n'a pas été créé.\r\n\r\n"
               "Numéro de roulement (ligne ROUL) contenant des caractères de contrôle dans le fichier Voltane "
               "(fichier endommagé ; aucune journée convertie)." << true;
        // A day of the other period is left out without a word, damaged or not.
        QTest::newRow("DEL in day 101B")
            << QByteArray("NUMA=142999") << QByteArray("NUMA=142\x7f" "999") << false << "A" << "" << QStringList()
            << QStringList() << done << "C'est fait  7 journees converties avec succés\r\n dans %1" << false;
        QTest::newRow("[RLT] and nothing readable")
            << QByteArray("\r\nROUL") << QByteArray("\r\n\x01\xff\xfe\x1a\r\n\x7f") << true << "A" << ""
            << all << QStringList() << error
            << "Aucune journée n'a été trouvée dans le fichier Voltane ! \r\nLe dossier %1 n'a pas été créé." << true;
        QTest::newRow("no day of the period") << QByteArray() << QByteArray() << false << "C" << "" << all
                                              << QStringList() << error
                                              << "Aucune journée de la période choisie n'a été trouvée dans le "
                                                 "fichier Voltane ! \r\nLe dossier %1 n'a pas été créé." << true;
        // Day 101B, the only one of period 2, runs into day 104A.
        QTest::newRow("only a damaged day")
            << QByteArray("[TTL]\r\n[JOS]\r\nNUJS=104A") << QByteArray("[TTL]\r\nNUJS=104A") << false << "B"
            << "" << all << QStringList() << error
            << "Aucune journée n'a pu être convertie ! \r\nLe dossier %1 n'a pas été créé.\r\n\r\n"
               "Journées mêlées (ligne [JOS] manquante entre elles) dans le fichier Voltane "
               "(fichier endommagé ; non converties) : 101 et 104A" << true;
        QTest::newRow("a disk that fills") << QByteArray() << QByteArray() << false << "A" << "104.txt" << all
                                           << QStringList() << error
                                           << "La journée 104 n'a pas pu être écrite ! \r\n"
                                              "Raison : No space left on device\r\n"
                                              "La conversion est arrêtée : le dossier %1 n'a pas été créé, "
                                              "aucune journée n'a été convertie.\r\n"
                                              "Veuillez vérifier le lecteur ou en choisir un autre s.v.p." << true;
    }

    void aDamagedExportChangesOnlyTheDamagedDay()
    {
        QFETCH(QByteArray, find);
        QFETCH(QByteArray, replace);
        QFETCH(bool, toEnd);
        QFETCH(QString, period);
        QFETCH(QString, failing);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, trains105);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, warned);

        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        if (!find.isEmpty()) {
            const qsizetype at = bytes.indexOf(find);
            QVERIFY(at > 0);
            QCOMPARE(bytes.indexOf(find, at + 1), -1);
            bytes.replace(at, toEnd ? bytes.size() - at : find.size(), replace);
        }
        Sandbox box;
        ScriptedDialogs dialogs;
        box.write("damaged.txt", bytes);
        if (!failing.isEmpty())
            box.seams.writeFailure = [failing](const QString &path) { return path.endsWith(u'/' + failing); };
        QTemporaryDir drive;
        ConversionSource source;
        source.path = box.path("damaged.txt");
        RosterHeader header;
        QVERIFY(readRosterHeader(bytes, &header));
        source.roster = header.roster;
        source.period = period;
        source.criteria = weekCriteria();
        const ConvertOutcome out = convertToNewFolder(source, drive.path(), "R12", kToday);
        box.seams.writeFailure = nullptr;

        QCOMPARE(dialogs.messageTitles(), QStringList{title});
        QCOMPARE(dialogs.lastMessage()->text, text.arg(out.target));
        QCOMPARE(dialogs.lastMessage()->icon, warned ? MsgIcon::Exclamation : MsgIcon::None);
        const QString expected = fixture("week_expected");
        QStringList written = filesIn(expected);
        for (const QString &name : missing)
            written.removeAll(name);
        // Nothing half-made beside it: the folder whole, or nothing at all.
        const QStringList beside = QDir(drive.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(beside, written.isEmpty() ? QStringList() : QStringList{"R12"});
        if (written.isEmpty())
            return;
        QCOMPARE(filesIn(out.target), written);
        for (const QString &name : written) {
            if (name == u"105.txt" && !trains105.isEmpty()) {
                const QStringList lines = linesOf(joinPath(out.target, name));
                QStringList trains;
                for (int k = 0; k < 6; ++k)
                    trains << lines.value(52 + 32 * k);
                QCOMPARE(trains, trains105);
                continue;
            }
            QVERIFY2(fileBytes(joinPath(out.target, name)) == fileBytes(joinPath(expected, name)), qPrintable(name));
        }
    }

    // Empty lines and lines of blanks are no lines of the format: wherever
    // an export lays them out, every day converts as without them.
    void emptyLinesTheFormatIgnores_data()
    {
        QTest::addColumn<QByteArrayList>("before");   // the lines before each of which
        QTest::addColumn<QByteArray>("put");          // these lines are put ("": every line)
        QTest::newRow("an empty line before each [JOS], [ETP] and [TTL]")
            << QByteArrayList{"[JOS]", "[ETP]", "[TTL]"} << QByteArray("\r\n");
        QTest::newRow("two empty lines before each [JOS]") << QByteArrayList{"[JOS]"} << QByteArray("\r\n\r\n");
        QTest::newRow("an empty line before each [ETP]") << QByteArrayList{"[ETP]"} << QByteArray("\r\n");
        QTest::newRow("a line of blanks before each [TTL]") << QByteArrayList{"[TTL]"} << QByteArray("   \r\n");
        QTest::newRow("a tab before each [JOS]") << QByteArrayList{"[JOS]"} << QByteArray("\t\r\n");
        QTest::newRow("blanks and tabs before each [ETP] and [TTL]")
            << QByteArrayList{"[ETP]", "[TTL]"} << QByteArray(" \t \t\r\n");
        QTest::newRow("an empty line after every line") << QByteArrayList{""} << QByteArray("\r\n");
    }
    void emptyLinesTheFormatIgnores()
    {
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArray, put);
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        for (const QByteArray &line : before) {
            QVERIFY(bytes.contains("\r\n" + line));
            bytes.replace("\r\n" + line, "\r\n" + put + line);
        }
        QTemporaryDir dir;
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(finalReportText(report, "D"),
                 "C'est fait  7 journees converties avec succés\r\n dans " + pathInMessage("D"));
        const QString expected = fixture("week_expected");
        QCOMPARE(filesIn(dir.path()), filesIn(expected));
        for (const QString &name : filesIn(expected))
            QVERIFY2(fileBytes(joinPath(dir.path(), name)) == fileBytes(joinPath(expected, name)), qPrintable(name));
    }

    // A day whose export lacks one of its keys has it empty, never the day
    // before's (103 follows the night day 102, 105 follows 104 at CRL), and
    // is named: written as the export holds it, to be checked.
    void aDayHasOnlyItsOwnValues_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("box");   // where the day file holds its value
        QTest::newRow("day 103 without HDJS") << "103" << QByteArray("HDJS") << 10;
        QTest::newRow("day 103 without HFJS") << "103" << QByteArray("HFJS") << 12;
        QTest::newRow("day 105 without LDJS") << "105" << QByteArray("LDJS") << 9;
        QTest::newRow("day 105 without LFJS") << "105" << QByteArray("LFJS") << 11;
    }
    void aDayHasOnlyItsOwnValues()
    {
        QFETCH(QString, day);
        QFETCH(QByteArray, key);
        QFETCH(int, box);
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        const qsizetype opens = bytes.indexOf("NUJS=" + day.toLatin1() + "A\r\n");
        const qsizetype at = bytes.indexOf("\r\n" + key + '=', opens);
        QVERIFY(opens > 0 && at > opens && at < bytes.indexOf("[ETP]", opens));
        bytes.remove(at, bytes.indexOf("\r\n", at + 2) - at);
        QTemporaryDir dir;
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(finalReportText(report, "D"),
                 "Attention : des journées sont à vérifier (voir ci-dessous) !\r\n\r\n"
                 "C'est fait  7 journees converties avec succés\r\n dans " + pathInMessage("D")
                     + "\r\n\r\nJournées sans heure ou lieu de début ou de fin (ligne HDJS, HFJS, LDJS ou LFJS "
                       "manquante) dans le fichier Voltane (fichier endommagé ; converties sans cette valeur, à "
                       "vérifier) : " + day + " (" + QString::fromLatin1(key) + ")");
        const QString expected = fixture("week_expected");
        QCOMPARE(filesIn(dir.path()), filesIn(expected));
        for (const QString &name : filesIn(expected)) {
            QStringList want = linesOf(joinPath(expected, name));
            if (name.startsWith(day))
                want[box - 6] = QString();   // the date first, then box 7 on
            QCOMPARE(linesOf(joinPath(dir.path(), name)), want);
        }
    }

    // Without a start time of its own, no leg of a day is known to run after
    // midnight: the night day before it orders none of its legs.
    void aDayWithoutItsStartTimeTakesNoneForItsLegs()
    {
        QStringList second = dayBlock("2A", "", {"T 20 2200 2300 A B 1", "T 21 0015 0100 B A 1"});
        second.removeAll(QStringLiteral("HDJS="));
        const QList<DutyDay> days =
            readDutyDays(exportOf(header() + dayBlock("1A", "2130", {"T 10 2200 2300 A B 1"}) + second));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[1].hdjs, QString());
        QCOMPARE(days[1].missingKeys, QStringList{"HDJS"});
        QCOMPARE(labels(classifyDay(days[1], {})), QStringLiteral("21@0015 20@2200"));
        QCOMPARE(labels(classifyDay(days[0], {})), QStringLiteral("10@2200"));
    }

    // Day 103's activity code holds the name of a day key: it is the code's
    // text, and day 103 is converted with it, no day named as mixed.
    void aKeyNameInsideAValueIsPartOfTheValue()
    {
        QByteArray bytes;
        QCOMPARE(readExportFile(fixture("week.txt"), &bytes), ExportRead::Ok);
        QCOMPARE(bytes.count("COAC=REPAS\r\n"), 1);
        bytes.replace("COAC=REPAS\r\n", "COAC=REPAS LDJS\r\n");
        QTemporaryDir dir;
        const ConversionReport report = OuvreFichier_VOLTANE(request(bytes, dir.path()));
        QCOMPARE(finalReportText(report, "D"),
                 "C'est fait  7 journees converties avec succés\r\n dans " + pathInMessage("D"));
        const QString expected = fixture("week_expected");
        QCOMPARE(filesIn(dir.path()), filesIn(expected));
        for (const QString &name : filesIn(expected)) {
            QByteArray want = fileBytes(joinPath(expected, name));
            if (name == u"103 1bis.txt")
                want.replace("\r\nREPAS\r\n", "\r\nREPAS LDJS\r\n");
            QVERIFY2(fileBytes(joinPath(dir.path(), name)) == want, qPrintable(name));
        }
    }

    // A drive gone between its choice and the conversion: the system's
    // reason is told, and nothing is made.
    void aFolderThatCannotBeMadeSaysWhy()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        box.write("week.txt", fileBytes(fixture("week.txt")));
        QTemporaryDir drives;
        const QString gone = drives.filePath("E");
        ConversionSource source;
        source.path = box.path("week.txt");
        source.roster = "R12";
        source.period = "A";
        const ConvertOutcome out = convertToNewFolder(source, gone, "R12", kToday);
        QCOMPARE(out.status, ConvertOutcome::Status::FolderRefused);
        QCOMPARE(dialogs.messageTitles(), QStringList{"Erreur !!"});
        QCOMPARE(dialogs.lastMessage()->text,
                 "Le dossier " + out.target + " ne peut pas être créé ! \r\nLa conversion est impossible.\r\n"
                 "Raison : Aucun fichier ou dossier de ce type\r\n"
                 "Veuillez inscrire un autre nom de dossier,\r\nou choisir un autre lecteur s.v.p.");
        QCOMPARE(QDir(drives.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void dayBoundaries()
    {
        // A day without its "[TTL]" still ends where the next one begins:
        // each keeps its number and its legs, and the damaged one is marked.
        const QStringList noTtl{"[JOS]", "NUJS=1A", "HDJS=0600", "[ETP]", "NAEP=T", "NUMA=11", "HDEP=0700",
                                "[JOS]", "NUJS=2A", "HDJS=0600", "[ETP]", "NAEP=T", "NUMA=21", "HDEP=0800",
                                "[TTL]"};
        QList<DutyDay> days = readDutyDays(exportOf(header() + noTtl));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].nujs, "1A");
        QCOMPARE(days[0].legs.size(), 1);
        QCOMPARE(days[0].legs[0].number, "11");
        QVERIFY(days[0].unclosed);
        QCOMPARE(days[1].nujs, "2A");
        QCOMPARE(days[1].legs.size(), 1);
        QCOMPARE(days[1].legs[0].number, "21");
        QVERIFY(!days[1].unclosed);
        // A day of its keys alone, with no leg and no "[TTL]", ends at the
        // next "[JOS]" all the same: only a "[JOS]" that nothing but empty
        // lines follow opens the same day again.
        days = readDutyDays(exportOf(header() + QStringList{"[JOS]", "", "[JOS]", "NUJS=1A", "HDJS=0600", "[JOS]"}
                                     + noTtl.sliced(8)));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].nujs, "1A");
        QCOMPARE(days[0].legs.size(), 0);
        QVERIFY(days[0].unclosed);
        QVERIFY(!days[1].merged);
        QCOMPARE(days[1].nujs, "2A");
        QCOMPARE(days[1].legs.size(), 1);
        QVERIFY(!days[1].unclosed);
        // The last day of the file ends with it, and without its "[TTL]" the
        // export was cut inside it: it is marked too.
        days = readDutyDays(exportOf(header() + noTtl.first(7)));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].legs.size(), 1);
        QVERIFY(days[0].unclosed);
        // A header without days still ends with one empty day, which is no day of any period.
        days = readDutyDays(exportOf(header()));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].nujs, QString());
        QTemporaryDir dir;
        QCOMPARE(OuvreFichier_VOLTANE(request(exportOf(header()), dir.path())).converted, 0);
        QCOMPARE(filesIn(dir.path()), QStringList());
        // Lines after "[TTL]" change nothing of the day's legs, nor of the
        // next day's: a leg takes nothing from the legs before it, a day
        // nothing from the day before.
        days = readDutyDays(exportOf(header() + dayBlock("1A", "0600", {"T 11 0700 0800 A B 1"},
                                                         {"NUMA=99", "LDEP=ZZZ", "HDEP=0900"})
                                     + QStringList{"[JOS]", "NUJS=2A", "[ETP]", "NAEP=T", "[TTL]"}));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].legs[0].departure, "0700");
        QCOMPARE(days[0].legs[0].number, "11");
        QCOMPARE(days[1].legs[0].kind, "T");
        QCOMPARE(days[1].legs[0].number, QString());
        QCOMPARE(days[1].legs[0].from, QString());
        QCOMPARE(days[1].legs[0].departure, QString());
        QCOMPARE(days[1].hdjs, QString());
        QCOMPARE(days[1].ldjs, QString());
        QCOMPARE(days[1].missingKeys, (QStringList{"HDJS", "HFJS", "LDJS", "LFJS"}));
        QVERIFY(days[0].missingKeys.isEmpty());
        // A further "[RLT]" ends the day being read, even before its "[TTL]";
        // its header gives no day (not even at the end of the file), and the
        // days after it carry that header's roster.
        days = readDutyDays(exportOf(header() + noTtl.first(7)
                                     + QStringList{"[RLT]", "ROUL=126 ", "NUJS=9A", "[JOS]", "NUJS=2A", "[TTL]",
                                                   "[RLT]", "ROUL=127"}));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].nujs, "1A");
        QCOMPARE(days[0].legs.size(), 1);
        QVERIFY(days[0].unclosed);
        QCOMPARE(days[0].laterRosterHeaders, 0);
        QCOMPARE(days[1].nujs, "2A");
        QCOMPARE(days[1].numbers, QStringList{"2A"});
        QCOMPARE(days[1].laterRosterHeaders, 1);
        QCOMPARE(days[1].headerRoster, "126 ");
    }

    void keysOfTheDayReader()
    {
        const QStringList lines = header() + QStringList{
            "[JOS]", "NUJS=1A", "HDJS=0600", "LDJS=PNO", "[ETP]", "NAEP=R", "NUMA=   12345   ", "numa=999",
            "HDEP=0700", "COAC=REPAS LDJS", "x NBKM=42", "[TTL]"};
        const QList<DutyDay> days = readDutyDays(exportOf(lines));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days[0].legs[0].number, "12345");
        // A key line carries the key of its first four characters: a key's
        // name further on is part of the value, never a second key.
        QCOMPARE(days[0].legs[0].activity, "REPAS LDJS");
        QCOMPARE(days[0].ldjs, "PNO");
        QVERIFY(!days[0].merged);
        // A line that is no key line gives no value, wherever a key stands
        // in it, and is not understood.
        QCOMPARE(days[0].legs[0].km, QString());
        QCOMPARE(days[0].notUnderstoodAt, qsizetype(13));
    }
};

QTEST_MAIN(TestDayConversion)
#include "tst_dayconversion.moc"
