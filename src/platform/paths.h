#pragma once
#include <QString>

namespace vopal {

// Paths are always built with the platform's separator; never with a
// hard-coded backslash.

// The separator of this platform as a one-character text.
QString sep();

// The folder with exactly one separator at its end (an empty text stays empty).
QString withTrailingSep(const QString &folder);
// The folder without separators at its end; a root keeps its own.
QString withoutTrailingSep(const QString &folder);

// Folder and file name joined with exactly one separator between them.
QString joinPath(const QString &folder, const QString &name);

// The folder of a full file path, with a separator at its end.
QString folderOf(const QString &filePath);

// The name part of a full file path.
QString fileNameOf(const QString &filePath);

// The folder of the program file (the application folder).
QString applicationFolder();

// The place a missing folder setting falls back to: the system drive root on
// Windows ("C:\"), the user's home folder elsewhere; with a separator at its end.
QString defaultRoot();

// True when the text names an existing folder.
bool folderExists(const QString &folder);

// True when the text names an existing file.
bool fileExists(const QString &path);

// True when the text can be used as one plain file-name component: not empty,
// no separator of any platform, not "." or "..", no character that a common
// file system refuses (< > : " | ? * and control characters), no trailing dot
// or blank.
bool isPlainFileName(const QString &name);

// Creates one folder (never the folders above it). False when the system
// refuses, with its reason in why (a name already taken, a full disk, a
// folder that cannot be written, a name too long).
bool makeFolder(const QString &path, QString *why = nullptr);

// Copies a file to a name that is not taken yet (never replaced), with its
// permissions. False when the system refuses, with its reason in why; a
// copy that fails part way is taken away again.
bool copyToNewFile(const QString &from, const QString &to, QString *why = nullptr);

} // namespace vopal
