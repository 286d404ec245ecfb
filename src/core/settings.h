#pragma once
#include <QString>

namespace vopal {

// The data folder "DataBul" under the base folder, with a separator at its end.
QString dataFolder();
// A file of the data folder.
QString dataFile(const QString &name);
// "Config.ini" of the data folder.
QString configIni();

// Reads a key of "Config.ini" as text or as a number.
QString configText(const QString &section, const QString &key);
double configNumber(const QString &section, const QString &key);
// Writes a key of "Config.ini"; returns whether it was written.
bool configWrite(const QString &section, const QString &key, const QString &value);

// Makes sure the base folder is known (the program's folder when empty).
void ensureBaseFolder();

} // namespace vopal
