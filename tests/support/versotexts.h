#pragma once
// Verso fixtures: a verso whose every cell holds its own name, and numbered
// box-H lines as the wrapping gives them (each ends with its CR).
#include "core/daymodel.h"

#include <QString>
#include <QStringList>

namespace vopal::test {

inline VersoTexts fullVerso()
{
    VersoTexts v;
    for (int i = 0; i < 80; ++i)
        v.txtD[size_t(i)] = QStringLiteral("D%1").arg(i);
    for (int i = 0; i < 16; ++i)
        v.txtE[size_t(i)] = QStringLiteral("E%1").arg(i);
    for (int i = 0; i < 8; ++i)
        v.txtI[size_t(i)] = QStringLiteral("I%1").arg(i);
    for (int i = 0; i < 30; ++i)
        v.textL[size_t(i)] = QStringLiteral("L%1").arg(i);
    v.txtJ = QStringLiteral("J");
    v.txtObsMecUP = QStringLiteral("UP");
    return v;
}

inline QStringList numbered(const QString &prefix, int n)
{
    QStringList l;
    for (int k = 1; k <= n; ++k)
        l << prefix + QString::number(k) + QStringLiteral("\r");
    return l;
}

} // namespace vopal::test
