#include "screen.h"
#include "seams.h"

#include <QtGlobal>

namespace vopal {

ScreenMetrics LectureEcran()
{
    return platformSeams().screenMetrics();
}

void keepQtFromScaling()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

} // namespace vopal
