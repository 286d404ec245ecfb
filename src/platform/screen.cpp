#include "screen.h"
#include "seams.h"

namespace vopal {

ScreenMetrics LectureEcran()
{
    return platformSeams().screenMetrics();
}

} // namespace vopal
