#pragma once
#include "writeresult.h"
#include <QStringList>

namespace vopal {

// Text files of the program: Windows-1252, one value per line, CR LF.

// Largest file a reader accepts; a longer file is treated as unreadable, so a
// wrong file (a film, a 1 GB log) never fills the memory.
inline constexpr qint64 kMaxTextFileBytes = 16 * 1024 * 1024;

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

// Reads every line whole. A line ends at CR LF, CR or LF; a last line without
// an end still counts; an empty file has no line.
ReadStatus readTextLines(const QString &path, QStringList *lines,
                         qint64 maxBytes = kMaxTextFileBytes);

// Tells the driver, once a run for each file, that a file over the size
// limit of its kind is not read: what it holds is not taken into account.
void reportTooLargeOnce(const QString &path, qint64 maxBytes);

// Splits already-read bytes the same way.
QStringList splitLines(const QByteArray &bytes);

// Joins the lines with CR LF after each one, Windows-1252 encoded.
QByteArray joinLines(const QStringList &lines);

// Writes the lines (CR LF after each, the last one too) atomically.
WriteResult writeTextLines(const QString &path, const QStringList &lines);

// Adds one line at the end: the whole file is rewritten atomically with the
// line appended, so an interrupted append never leaves a damaged list.
// A missing file counts as empty and is created.
WriteResult appendTextLine(const QString &path, const QString &line);

} // namespace vopal
