#pragma once
// Where the print position table keeps an entry in "ParametresImp.txt", read
// back from the sandbox's file: the horizontal values first (entries 0 to 52,
// then 56 on, one line each), the vertical ones from line 100 on.
#include "support/sandbox.h"
#include <QString>
#include <QStringList>

namespace vopal::test {

// Line of an entry in "ParametresImp.txt".
inline int fileLine(int entry, bool horizontal)
{
    if (!horizontal)
        return 100 + entry;
    return entry <= 52 ? entry : 53 + entry - 56;
}

// The entry as the file holds it ("<none>" past its end).
inline QString fileEntry(const Sandbox &sb, int entry, bool horizontal)
{
    const QStringList lines = sb.readLines(QStringLiteral("DataBul/ParametresImp.txt"));
    return lines.value(fileLine(entry, horizontal), QStringLiteral("<none>"));
}

} // namespace vopal::test
