#pragma once
#include <QByteArray>
#include <QString>

namespace vopal {

// Result of a write: ok, or the reason it failed (for the message shown to the driver).
struct WriteResult {
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// Replaces the file with the given bytes in one step: a temporary file beside
// the target is written, flushed and renamed over it. On any failure the old
// file is left exactly as it was. The folder is never created.
WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes);

} // namespace vopal
