#include "helpviewer.h"
#include "paths.h"

#include <QDesktopServices>
#include <QUrl>

namespace vopal {

namespace {
bool (*g_hook)(const QString &, int) = nullptr;
}

void setHelpViewerHook(bool (*hook)(const QString &, int))
{
    g_hook = hook;
}

bool openHelpFile(const QString &dataFolder, const QString &baseName, int context)
{
    static const char *const kExtensions[] = {"", ".chm", ".hlp", ".html", ".htm", ".pdf"};
    for (const char *ext : kExtensions) {
        const QString path = joinPath(dataFolder, baseName + QLatin1String(ext));
        if (!fileExists(path))
            continue;
        if (g_hook)
            return g_hook(path, context);
        QUrl url = QUrl::fromLocalFile(path);
        if (context > 0 && (path.endsWith(QLatin1String(".html")) || path.endsWith(QLatin1String(".htm"))))
            url.setFragment(QString::number(context));
        return QDesktopServices::openUrl(url);
    }
    return false;
}

} // namespace vopal
