// Benchmarks of recto printing: one fully filled recto printed to a PDF file
// through the same page set-up and drawing as on the printer, and the plan of
// that recto alone (what every preview redraw will compute).
#include "core/shared.h"
#include "printing/positiontable.h"
#include "printing/printsurface.h"
#include "printing/rectoplan.h"
#include "printing/rectoprint.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vopal;

namespace {

void fillRecto()
{
    for (int b = 1; b <= 56; ++b)
        g_BoxValues[b] = QStringLiteral("AB%1").arg(b);
    for (int b : {13, 50, 51, 52, 53, 56})
        g_BoxValues[b] = QStringLiteral("x");
    for (int k = 0; k < 6; ++k) {
        const int t = 58 + 36 * k;
        for (int off = -1; off <= 34; ++off)
            g_BoxValues[t + off] = QStringLiteral("%1%2").arg(k).arg(off + 1, 2, 10, QLatin1Char('0'));
        for (int off : {-1, 21, 22, 33})
            g_BoxValues[t + off] = QStringLiteral("x");
        g_BoxValues[t + 24] = QStringLiteral("B 12345 ABC");
        g_BoxValues[t + 26] = QStringLiteral("B 67890 DEF");
        g_BoxValues[t + 30] = QStringLiteral("Z 2345 GH");
    }
    g_DayDate = QDate(2004, 7, 5);
    g_PoliceFontName = QStringLiteral("DejaVu Sans");
    g_PoliceFontSize = 8;
    g_PoliceFontBold = QStringLiteral("False");
    g_PoliceFontItalic = QStringLiteral("False");
    printTable().clear();
    DefautParaImp(printTable());
    DefautParaImpVerso(printTable());
}

void BM_PrintRectoPdf(benchmark::State &state)
{
    fillRecto();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recto.pdf"));
    for (auto _ : state) {
        PrinterSurface surface(pdf);
        const PrintOutcome r = printRecto(surface);
        if (r != PrintOutcome::Printed) {
            state.SkipWithError("the recto could not be printed");
            break;
        }
    }
    resetShared();
    printTable().clear();
}
BENCHMARK(BM_PrintRectoPdf)->Unit(benchmark::kMillisecond);

void BM_PlanRecto(benchmark::State &state)
{
    fillRecto();
    const RectoOptions options = rectoOptionsOfSettings();
    for (auto _ : state) {
        const QList<PlannedText> plan = planRecto(g_BoxValues, g_DayDate, options, printTable());
        benchmark::DoNotOptimize(plan.constData());
    }
    resetShared();
    printTable().clear();
}
BENCHMARK(BM_PlanRecto)->Unit(benchmark::kMicrosecond);

} // namespace
