#pragma once
#include <QString>

namespace vopal {

// Opens a help file of the data folder at a context number (0: its contents).
// The help files come from outside the program: the file is looked for under
// its name with the usual help extensions; when none exists nothing happens.
// Returns whether a file was opened.
bool openHelpFile(const QString &dataFolder, const QString &baseName, int context);

} // namespace vopal
