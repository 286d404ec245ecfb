#pragma once
// A French system for the tests of numbers in files: the C library's locale
// becomes fr_FR.UTF-8, whose decimal separator is ",", and Qt's default
// locale French. Returns "" when the French locale is in force, otherwise why
// it is not (a test then skips with that reason: it would test nothing).
#include <QString>

namespace vopal::test {

QString useFrenchSystem();

} // namespace vopal::test
