#pragma once
// The program's writes: a file replaced in one step, and, through the
// headers below, the names things have while they are written, new folders
// made whole before they get their names, and the cleaning of what a killed
// run left (writerlock.h holds the rule between writers and cleaning).
#include "leftovers.h"
#include "stagedfolder.h"
#include "tempnames.h"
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
