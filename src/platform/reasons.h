#pragma once
// The reasons a failed file or system operation gives the driver, shown in
// French messages. The system words its errors in the session's language
// (English where none is set) and Qt passes many of them on as they come: the
// program says them in French itself, whatever the session's language. Qt's
// own sentences come through its catalogue (loaded in French); the reasons
// the program gives itself are taken from that catalogue too, under the
// words Qt uses, so that they read as Qt's do.
#include <QString>

class QFileDevice;

namespace vopal {

// The reason for an error number (errno), in French.
QString systemErrorText(int error);
// The reason for a failed name lookup (getaddrinfo's EAI_ values), in French.
QString lookupErrorText(int failure);
// The reason a file or another device of Qt gives, with the system's words
// in it said in French.
QString fileErrorText(const QFileDevice &file);
// A reason in Qt's or the system's words, said in French where the system's
// words were those of the session's language.
QString inFrench(const QString &reason);
// The reason of a write refused for a full disk.
QString diskFullText();
// The reason for an error number of a write, or of making or removing a
// file: a full disk or a spent quota said as a write refused for a full disk
// is, anything else as systemErrorText says it.
QString writeErrorText(int error);
// Qt's words for a file that cannot be replaced: an existing file that may
// not be written (then whose it is or that it is read-only, and how to make
// it writable again), a name that is a folder.
QString fileNotWritableText(const QString &path);
QString nameIsFolderText();

} // namespace vopal
