// Benchmark of the recto previews: one full redraw of a preview window with
// every box of the day filled (the plan under the preview's correction, the
// picture of the form and every text), to an image of the picture's size.
// Compare with BM_SurfaceRedraw, the editor's own redraw.
#include "core/boxmap.h"
#include "preview/rectopreview.h"
#include "printing/positiontable.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace vopal;

namespace {

void fillDay(BoxValues &boxes)
{
    for (int b = 0; b <= 272; ++b)
        boxes[b] = isMarkBox(b) ? QStringLiteral("x") : QStringLiteral("W%1").arg(b);
    for (int k = 0; k < 6; ++k) {
        boxes[82 + 36 * k] = QStringLiteral("B 12345 ABC");
        boxes[84 + 36 * k] = QStringLiteral("B 67890 DEF");
        boxes[88 + 36 * k] = QStringLiteral("Z 2345 GH");
    }
}

void previewRedraw(benchmark::State &state, const RectoPreviewLayout &layout)
{
    PrintPositionTable table;
    DefautParaImp(table);
    DefautParaImpVerso(table);
    BoxValues boxes;
    fillDay(boxes);
    const QFont font = rectoPreviewFont(
        PrinterFontSettings{QStringLiteral("MS Sans Serif"), 8, QStringLiteral("False"), QStringLiteral("False")}, layout);
    rectoPreviewPicture(layout); // drawn once, then kept
    QImage img(layout.pictureSize, QImage::Format_RGB32);
    qsizetype texts = 0;
    for (auto _ : state) {
        const QList<PlannedText> plan = rectoPreviewPlan(boxes, QDate(2004, 7, 5), Options(), table, layout);
        QPainter p(&img);
        paintRectoPreview(p, layout, plan, font);
        p.end();
        texts = plan.size();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["texts"] = double(texts);
}

void BM_RectoPreviewRedraw(benchmark::State &state)
{
    previewRedraw(state, standardRectoPreview());
}
BENCHMARK(BM_RectoPreviewRedraw)->Unit(benchmark::kMillisecond);

void BM_RectoPreviewRedrawLargeFonts(benchmark::State &state)
{
    previewRedraw(state, largeFontRectoPreview());
}
BENCHMARK(BM_RectoPreviewRedrawLargeFonts)->Unit(benchmark::kMillisecond);

} // namespace
