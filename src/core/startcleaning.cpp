#include "startcleaning.h"
#include "settings.h"
#include "platform/leftovers.h"
#include "platform/paths.h"

#include <QStringList>

namespace vopal {

void removeLeftoversAtStart(const Settings &settings)
{
    QStringList done;
    for (const QString &folder : {settings.dataFolder(), settings.hdGenerique, settings.hdArchive}) {
        const QString f = withTrailingSep(folder);
        if (folder.isEmpty() || done.contains(f) || !folderExists(f))
            continue;
        done << f;
        removeLeftovers(f);
    }
}

} // namespace vopal
