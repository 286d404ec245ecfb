/*
 * Reads the screen through whichever seams are installed, and turns Qt's scaling off through the
 * environment while recording, for each variable touched, whether it was set and its value, so
 * that restore() can give it back.
 */
#include "screen.h"
#include "seams.h"

#include <QtGlobal>

namespace vopal {

ScreenMetrics LectureEcran()
{
    return platformSeams().screenMetrics();
}

ScalingEnvironment keepQtFromScaling()
{
    ScalingEnvironment saved;
    for (const char *name : {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        saved.m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return saved;
}

void ScalingEnvironment::restore() const
{
    for (const Variable &v : m_saved) {
        // A variable that was unset before is unset again rather than left empty.
        if (v.set)
            qputenv(v.name, v.value);
        else
            qunsetenv(v.name);
    }
}

} // namespace vopal
