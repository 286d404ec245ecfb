// Benchmark of the roster conversion: a year of duty days (365 days of six
// legs) read from its export and written as day files into a new folder,
// the way the wizard's Convertir button runs it.
#include "conversion/dayconversion.h"
#include "conversion/voltaneexport.h"
#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vopal;

namespace {

QByteArray yearExport()
{
    QByteArray out = "[RLT]\r\nROUL=R12\r\nLIEU=PARIS NORD\r\nDDA1=20040101\r\nDFA1=20041231\r\n";
    auto key = [&](const char *k, const QByteArray &v) { out += k + QByteArray("=") + v + "\r\n"; };
    for (int day = 1; day <= 365; ++day) {
        out += "[JOS]\r\n";
        key("NUJS", QByteArray::number(day) + "A");
        key("HDJS", "0530");
        key("HFJS", "1345");
        key("LDJS", "PNO");
        key("LFJS", "PNO");
        const char *kinds = "VTRTTH";
        for (int leg = 0; leg < 6; ++leg) {
            out += "[ETP]\r\n";
            key("NAEP", QByteArray(1, kinds[leg]));
            key("NUMA", kinds[leg] == 'V' ? QByteArray("EVO1") : QByteArray::number(142100 + 10 * day + leg));
            const int dep = 600 + 130 * leg;
            key("HDEP", QByteArray::number(dep).rightJustified(4, '0'));
            key("HFEP", QByteArray::number(dep + 100).rightJustified(4, '0'));
            key("LDEP", "PNO");
            key("LARR", "CRL");
            key("NBKM", "52");
            key("COAC", "DISPO");
        }
        out += "[TTL]\r\nLBUP=0\r\nLBET=0\r\nEQP1=X\r\nPREP=0\r\n";
    }
    return out;
}

ConversionRequest baseRequest()
{
    ConversionRequest r;
    r.period = QStringLiteral("A");
    r.roster = QStringLiteral("R12");
    r.criteria[0] = ConversionCriterion({QStringLiteral("14"), QStringLiteral("BPB"), QStringLiteral("AUTOM"),
                                         QStringLiteral("ST")});
    r.today = QDate(2004, 1, 1);
    return r;
}

// The year's export as a file of the folder; its path.
QString writeYearExport(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("R12.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(yearExport());
    return path;
}

// The whole conversion: the export read from its file, 365 day files written.
void BM_ConvertYear(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString exportPath = writeYearExport(dir);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = dir.filePath(QStringLiteral("R%1").arg(run++));
        QDir().mkdir(folder);
        state.ResumeTiming();
        ConversionRequest r = baseRequest();
        readExportFile(exportPath, &r.exportBytes);
        r.targetFolder = folder;
        const ConversionReport report = OuvreFichier_VOLTANE(r);
        if (report.converted != 365) {
            state.SkipWithError("the year was not converted");
            break;
        }
    }
}
BENCHMARK(BM_ConvertYear)->Unit(benchmark::kMillisecond);

// The same as the Convertir button runs it now: the year written into a
// temporary folder beside the new one, flushed once and renamed.
void BM_ConvertYearIntoNewFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString exportPath = writeYearExport(dir);
    int run = 0;
    for (auto _ : state) {
        ConversionRequest r = baseRequest();
        readExportFile(exportPath, &r.exportBytes);
        WriteResult made;
        const ConversionReport report =
            convertIntoNewFolder(r, dir.filePath(QStringLiteral("N%1").arg(run++)), &made);
        if (!made || report.converted != 365) {
            state.SkipWithError("the year was not converted");
            break;
        }
    }
}
BENCHMARK(BM_ConvertYearIntoNewFolder)->Unit(benchmark::kMillisecond);

// The same without the disk: reading, sorting, classifying and building the
// bytes of every day file.
void BM_ConvertYearInMemory(benchmark::State &state)
{
    const QByteArray bytes = yearExport();
    const ConversionRequest r = baseRequest();
    for (auto _ : state) {
        qsizetype total = 0;
        readDutyDays(bytes, [&](const DutyDay &d) {
            const ConvertedDay c = classifyDay(d, r.criteria);
            const ConvertedDayFiles files = convertedDayFiles(c, c.nujs.chopped(1), r.roster, r.today);
            for (const ConvertedFile &file : files.files)
                total += file.bytes.size();
        });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ConvertYearInMemory)->Unit(benchmark::kMillisecond);

// The floor the disk sets: the same 365 files written one after the other
// through the atomic writer (temporary file, flushed to the disk, renamed),
// with nothing to compute.
void BM_WriteYearFilesOnly(benchmark::State &state)
{
    QList<ConvertedFile> files;
    const ConversionRequest r = baseRequest();
    readDutyDays(yearExport(), [&](const DutyDay &d) {
        const ConvertedDay c = classifyDay(d, r.criteria);
        files += convertedDayFiles(c, c.nujs.chopped(1), r.roster, r.today).files;
    });
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = dir.filePath(QStringLiteral("W%1").arg(run++));
        QDir().mkdir(folder);
        state.ResumeTiming();
        for (const ConvertedFile &f : files)
            writeFileAtomic(folder + u'/' + f.name, f.bytes);
    }
}
BENCHMARK(BM_WriteYearFilesOnly)->Unit(benchmark::kMillisecond);

} // namespace
