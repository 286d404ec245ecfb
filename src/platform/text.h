#pragma once
#include <QString>

namespace vopal {

// The end of a line in the data files and in the messages.
inline const QString kCrLf = QStringLiteral("\r\n");

// The text without the blanks at both ends (only blanks: a tab stays part of it),
// the way values are trimmed everywhere in the data files.
QString trimBlanks(const QString &s);

// A path in the text of a message or an input box: the box shows the path so
// that a line ends inside it only after one of its folders, never after its
// root (its first "/", a drive) nor inside a name ("CLE USB DU CONDUCTEUR",
// "2026-2027"), where the driver would no longer read the name whole. The
// path comes between two characters that are no text's (Unicode's
// non-characters kept for a program's own use), which the box takes away;
// the rest of the message is laid out as any text. A message holds as many
// paths as it names.
QString pathInMessage(const QString &path);
// The text as the message says it, without the marks of its paths: what
// the box gives as its text, and what is copied from it.
QString withoutPathMarks(const QString &text);
// The text as a box lays it out, without the marks of its paths: in each
// path, a character of no width after each separator but the root's tells
// where a line may end, and the blanks and characters of its names are
// joined by others that no line ends at.
QString pathLineEnds(const QString &text);

} // namespace vopal
