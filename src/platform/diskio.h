#pragma once
// What the writers ask of the disk beyond reading and writing: flushes, and
// the paths the standard library's file calls take.
#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>

class QFile;

namespace vopal {

std::filesystem::path fsPath(const QString &p);

// Flushes a written file to the disk before it takes its name.
bool syncToDisk(QFile &f);
// Flushes what was written into the folder, and the folder's entries, to the
// disk at once (Unix); elsewhere each file was flushed as it was written.
bool flushFolderToDisk(const QString &folder);
// Makes the entries of the folder (a rename in it) last on the disk.
void flushFolderEntries(const QString &folder);

#if defined(Q_OS_UNIX)
// What an open file holds, read to its end but never more than `most` bytes,
// whatever size it said it had (files of /proc say none, a file may grow
// while it is read); nullopt where reading fails.
std::optional<QByteArray> readAtMost(int fd, qsizetype most);
#endif

} // namespace vopal
