#pragma once
#include <QByteArray>
#include <QString>

namespace vopal {

// Windows-1252, the single-byte character set of every data file.
// Our own table for 0x80-0x9F over Latin-1, so the result never depends
// on which codecs Qt was built with.
QString fromCp1252(const QByteArray &bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString &text);
// Code of one character in Windows-1252, or -1 when it has none.
int cp1252Code(QChar c);
// True when every character of the text has a code in Windows-1252, so that
// the text is written and read back unchanged.
bool fitsCp1252(const QString &text);

} // namespace vopal
