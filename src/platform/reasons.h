#pragma once
// The reasons a failed file or system operation gives the driver, shown in
// French messages. Qt's own file errors come through its catalogue (loaded in
// French), the system's in the system's language; the reasons the program
// gives itself are taken from Qt's catalogue too, under the words Qt uses,
// so that they read as Qt's do.
#include <QString>

namespace vopal {

// The system's message for an error number (errno).
QString systemErrorText(int error);
// The reason of a write refused for a full disk.
QString diskFullText();
// Qt's words for a file that cannot be replaced: an existing file that may
// not be written, a name that is a folder.
QString fileNotWritableText(const QString &path);
QString nameIsFolderText();

} // namespace vopal
