#include "atomicfile.h"
#include "seams.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vopal {

WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    WriteResult r;
    if (path.isEmpty()) {
        r.error = QStringLiteral("nom de fichier vide");
        return r;
    }
    const QFileInfo dir(QFileInfo(path).absolutePath());
    if (!dir.exists() || !dir.isDir()) {
        r.error = QStringLiteral("le dossier %1 n'existe pas").arg(dir.filePath());
        return r;
    }
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        r.error = f.errorString();
        return r;
    }
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        r.error = f.errorString();
        f.cancelWriting();
        return r;
    }
    if (platformSeams().writeFails(path)) {
        r.error = QStringLiteral("No space left on device");
        f.cancelWriting();
        return r;
    }
    if (!f.commit()) {
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace vopal
