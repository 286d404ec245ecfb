#pragma once
// A file replaced in one step. The names things have while they are
// written are tempnames.h's, new folders made whole before they get their
// names stagedfolder.h's, the cleaning of what a killed run left
// leftovers.h's, and writerlock.h holds the rule between writers and
// cleaning.
#include "writeresult.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace vopal {

// Replaces the file with the given bytes in one step: a temporary file beside
// the target is written, flushed and renamed over it. On any failure the old
// file is left exactly as it was. The folder is never created.
WriteResult writeFileAtomic(const QString &path, const QByteArray &bytes);

// The step itself: the bytes are written under a temporary name beside
// `target` and given its name; `flush` puts them on the disk first. `asked`
// is the path the caller gave (the seams' failures go by it); `existing`,
// the file replaced, whose permissions the new one keeps.
WriteResult writeThroughTemporary(const QString &target, const QString &asked, const QByteArray &bytes, bool flush,
                                  const QFileInfo &existing = QFileInfo());

} // namespace vopal
