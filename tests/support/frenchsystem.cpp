/*
 * Switches Qt's default locale and the C library's locale to French; the text returned is empty
 * only when the C locale was set and uses a comma as decimal point.
 */
#include "frenchsystem.h"

#include <QLocale>
#include <clocale>
#include <cstring>

namespace vopal::test {

QString useFrenchSystem()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        return QStringLiteral("the locale fr_FR.UTF-8 is not installed here "
                              "(scripts/install-deps.sh generates it)");
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        return QStringLiteral("the locale fr_FR.UTF-8 does not use \",\" as its decimal separator here");
    return QString();
}

} // namespace vopal::test
