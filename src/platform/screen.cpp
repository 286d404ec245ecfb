#include "screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vopal {

namespace {
std::optional<ScreenMetrics> &overrideMetrics()
{
    static std::optional<ScreenMetrics> m;
    return m;
}
} // namespace

void setScreenMetricsOverride(std::optional<ScreenMetrics> metrics)
{
    overrideMetrics() = metrics;
}

ScreenMetrics LectureEcran()
{
    if (overrideMetrics())
        return *overrideMetrics();
    ScreenMetrics m;
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        m.height = s->geometry().height();
        m.width = s->geometry().width();
        m.dpi = static_cast<int>(std::lround(s->logicalDotsPerInchX()));
    }
    return m;
}

} // namespace vopal
