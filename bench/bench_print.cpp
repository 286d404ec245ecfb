// Benchmarks of recto printing: one fully filled recto printed to a PDF file
// through the same page set-up and drawing as on the printer, and the plan of
// that recto alone (what every preview redraw will compute).
#include "context/context.h"
#include "printing/positiontable.h"
#include "printing/printsurface.h"
#include "printing/rectoplan.h"
#include "printing/ui/printersurface.h"
#include "printing/ui/rectoprint.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vopal;

namespace {

// Fills the recto's boxes. Boxes 1 to 56 get distinct texts, and there are six train-line groups,
// each starting at box 58 + 36k and running over offsets -1 to 34, so group 0 covers boxes 57 to
// 92 and group 5 covers boxes 237 to 272.
void fillRecto(AppContext &ctx)
{
    ctx.day.editBoxes([](BoxValues &v) {
        for (int b = 1; b <= 56; ++b)
            v[b] = QStringLiteral("AB%1").arg(b);
        // These run after the numbered fill, so boxes 13, 50 to 53 and 56 end up holding "x".
        for (int b : {13, 50, 51, 52, 53, 56})
            v[b] = QStringLiteral("x");
        for (int k = 0; k < 6; ++k) {
            const int t = 58 + 36 * k;
            for (int off = -1; off <= 34; ++off)
                v[t + off] = QStringLiteral("%1%2").arg(k).arg(off + 1, 2, 10, QLatin1Char('0'));
            // The "x" boxes are overwritten after the group's numbered texts, for the same reason
            // as above.
            for (int off : {-1, 21, 22, 33})
                v[t + off] = QStringLiteral("x");
            v[t + 24] = QStringLiteral("B 12345 ABC");
            v[t + 26] = QStringLiteral("B 67890 DEF");
            v[t + 30] = QStringLiteral("Z 2345 GH");
        }
    });
    ctx.day.setDate(QDate(2004, 7, 5));
    ctx.settings.rectoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                 QStringLiteral("False")};
    // Both default routines fill the table before any plan or print reads positions from it.
    DefautParaImp(ctx.table);
    DefautParaImpVerso(ctx.table);
}

void BM_PrintRectoPdf(benchmark::State &state)
{
    AppContext ctx;
    fillRecto(ctx);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recto.pdf"));
    for (auto _ : state) {
        // A fresh surface on the same path for each iteration, so every iteration prints a whole
        // recto to the file again.
        PrinterSurface surface(pdf);
        const PrintOutcome r = printRecto(ctx.printerQuestions, surface, ctx.day, ctx.settings, ctx.table);
        // Any outcome other than Printed stops the run with an error, rather than timing a print
        // that did not happen.
        if (r != PrintOutcome::Printed) {
            state.SkipWithError("the recto could not be printed");
            break;
        }
    }
}
BENCHMARK(BM_PrintRectoPdf)->Unit(benchmark::kMillisecond);

void BM_PlanRecto(benchmark::State &state)
{
    AppContext ctx;
    fillRecto(ctx);
    for (auto _ : state) {
        // Only the plan is timed here, with no surface or file, hence the microsecond unit.
        const QList<PlannedText> plan = planRecto(ctx.day.boxes(), ctx.day.date(), ctx.settings.options, ctx.table);
        benchmark::DoNotOptimize(plan.constData());
    }
}
BENCHMARK(BM_PlanRecto)->Unit(benchmark::kMicrosecond);

} // namespace
