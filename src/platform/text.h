#pragma once
#include <QString>

namespace vopal {

// The end of a line in the data files and in the messages.
inline const QString kCrLf = QStringLiteral("\r\n");

// The text without the blanks at both ends (only blanks: a tab stays part of it),
// the way values are trimmed everywhere in the data files.
QString trimBlanks(const QString &s);

} // namespace vopal
