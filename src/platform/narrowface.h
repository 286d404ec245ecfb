#pragma once
// The narrow sans face: "Arial Narrow" where it is installed (Windows with
// Office, many others), and its two metric twins of the free systems, so
// that a text takes the same width on every system that has one of them.
#include <QStringList>

namespace vopal {

inline QStringList narrowSansFamilies()
{
    return {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Nimbus Sans Narrow")};
}

} // namespace vopal
