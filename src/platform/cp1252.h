#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vopal {

// Windows-1252, the single-byte character set of every data file.
// Our own table for 0x80-0x9F over Latin-1, so the result never depends
// on which codecs Qt was built with.
QString fromCp1252(QByteArrayView bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString &text);
// Code of one character in Windows-1252, or -1 when it has none.
int cp1252Code(QChar c);
// True when every character of the text has a code in Windows-1252, so that
// the text is written and read back unchanged.
bool fitsCp1252(const QString &text);
// How many characters of the text have no code in Windows-1252.
qsizetype countOutsideCp1252(const QString &text);
// The capital of a character, or the character itself when its capital has
// no code in Windows-1252 (the capital of "µ" is a Greek letter), so that
// upper-casing never makes a text that the files cannot hold.
QChar upperCp1252(QChar c);
// The same for a text, character by character ("ß" gives "SS").
QString upperCp1252(const QString &text);

} // namespace vopal
