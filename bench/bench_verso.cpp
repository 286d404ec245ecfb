// Benchmarks of verso printing: the verso of a full day (every cell filled,
// box H long enough to fill the form) wrapped on the surface and printed to
// a PDF file through the same page set-up and drawing as on the printer;
// and the verso plan alone (what every verso preview redraw computes).
#include "context/context.h"
#include "printing/positiontable.h"
#include "printing/ui/printersurface.h"
#include "verso/ui/versoprint.h"
#include "verso/versoplan.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vopal;

namespace {

// Fills every verso text. In txtD every sixth entry (i = 0, 6, … 78) is a number such as "847506"
// for i = 6, and the others are "CREIL i". Odd txtE entries hold a long sentence and even ones
// "123456".
void fillVerso(AppContext &ctx)
{
    VersoTexts v;
    for (int i = 0; i < 80; ++i)
        v.txtD[size_t(i)] = i % 6 == 0 ? QStringLiteral("8475%1").arg(i, 2, 10, QLatin1Char('0'))
                                       : QStringLiteral("CREIL %1").arg(i);
    for (int i = 0; i < 16; ++i)
        v.txtE[size_t(i)] = i % 2 ? QStringLiteral("Composition non conforme, deux voitures en plus") : QStringLiteral("123456");
    for (int i = 0; i < 8; ++i)
        v.txtI[size_t(i)] = QStringLiteral("AGENT %1").arg(i);
    for (int i = 0; i < 30; ++i)
        v.textL[size_t(i)] = QStringLiteral("GARE %1").arg(i);
    v.txtJ = QStringLiteral("Pluie et vent fort en fin de journee");
    v.txtObsMecUP = QStringLiteral("PLM");
    QStringList trains;
    // 31 numbers, "847500" to "847530", joined with CR LF into the single text of box H.
    for (int k = 0; k < 31; ++k)
        trains << QStringLiteral("8475%1").arg(k, 2, 10, QLatin1Char('0'));
    v.txtNumTrainH = trains.join(QStringLiteral("\r\n"));
    // The sentence is repeated 14 times so the observation text is long enough to wrap over the
    // form.
    v.txtObsMec = QStringLiteral("Arret imprevu en gare pour panne de signalisation, redemarrage apres accord "
                                 "du regulateur. ")
                      .repeated(14);
    ctx.day.setVerso(v);
    ctx.settings.versoFont = PrinterFontSettings{QStringLiteral("DejaVu Sans"), 8, QStringLiteral("False"),
                                                 QStringLiteral("False")};
    DefautParaImp(ctx.table);
    DefautParaImpVerso(ctx.table);
}

void BM_PrintVersoPdf(benchmark::State &state)
{
    AppContext ctx;
    fillVerso(ctx);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("verso.pdf"));
    for (auto _ : state) {
        PrinterSurface surface(pdf);
        // Both handlers run inside the timed loop before printVerso, on the same surface it prints
        // to. They are the same calls BM_PlanVerso makes before it reads trainLinesH and
        // obsLinesH.
        txtNumTrainHA_Change(ctx.printerQuestions, ctx.day, ctx.settings, surface);
        txtObsMec_AChange(ctx.printerQuestions, ctx.day, ctx.settings, ctx.table, surface);
        const VersoPrintOutcome r = printVerso(ctx.printerQuestions, surface, ctx.day, ctx.settings, ctx.table);
        // Any outcome other than Printed stops the run with an error.
        if (r != VersoPrintOutcome::Printed) {
            state.SkipWithError("the verso could not be printed");
            break;
        }
    }
    // Reports how many observation lines the day held after the last iteration.
    state.counters["obs lines"] = double(ctx.day.obsLinesH().size());
}
BENCHMARK(BM_PrintVersoPdf)->Unit(benchmark::kMillisecond);

void BM_PlanVerso(benchmark::State &state)
{
    AppContext ctx;
    fillVerso(ctx);
    // This surface only serves the two handler calls below, made once before the loop and left out
    // of the timing.
    PrinterSurface surface(QStringLiteral("/dev/null"));
    txtNumTrainHA_Change(ctx.printerQuestions, ctx.day, ctx.settings, surface);
    txtObsMec_AChange(ctx.printerQuestions, ctx.day, ctx.settings, ctx.table, surface);
    for (auto _ : state) {
        // Each iteration times planVerso alone, over the lines the handlers left in the day.
        const QList<PlannedVersoText> plan =
            planVerso(ctx.day.verso(), ctx.day.trainLinesH(), ctx.day.obsLinesH(), ctx.table);
        benchmark::DoNotOptimize(plan.constData());
    }
}
BENCHMARK(BM_PlanVerso)->Unit(benchmark::kMicrosecond);

} // namespace
