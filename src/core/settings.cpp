#include "settings.h"
#include "shared.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace vopal {

void ensureBaseFolder()
{
    if (g_BaseFolder.isEmpty())
        g_BaseFolder = applicationFolder();
}

QString dataFolder()
{
    ensureBaseFolder();
    return withTrailingSep(joinPath(g_BaseFolder, QStringLiteral("DataBul")));
}

QString dataFile(const QString &name)
{
    return joinPath(dataFolder(), name);
}

QString configIni()
{
    return dataFile(QStringLiteral("Config.ini"));
}

QString configText(const QString &section, const QString &key)
{
    return LectureINI(configIni(), section, key).text;
}

double configNumber(const QString &section, const QString &key)
{
    return LectureINI(configIni(), section, key).number;
}

bool configWrite(const QString &section, const QString &key, const QString &value)
{
    return EcritureINI(configIni(), section, key, value).ok;
}

} // namespace vopal
