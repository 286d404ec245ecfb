#pragma once
#include <QString>

namespace vopal {

// Locale-free number reading and writing for file values. Never use strtod,
// printf or streams for these: the C locale follows the system on Linux.

// The value of the longest number at the start of the text, 0 when there is
// none: blanks, tabs and line feeds are ignored wherever they stand ("1 2" is
// 12), "." is the decimal point, a sign and an exponent (E or D) are accepted,
// "&H" and "&O" start a hexadecimal or octal number.
double valNumber(const QString &text);

// The decimal number at the start of the text, 0 when there is none: blanks,
// tabs and line feeds are ignored wherever they stand ("1 200" is 1200), an
// optional sign, digits, "." and digits; reading stops at any other character,
// so that "12,5" is 12, "1e3" is 1 and "&H10" is 0.
double decimalNumberAtStart(const QString &text);

// The simpler leading-number rule of the print position table: leading blanks
// skipped, an optional sign, digits, an optional "." and digits; reading stops
// at the first other character. An empty text or no number gives 0.
double leadingNumber(const QString &text);

// A number written the way the settings and data files expect: "." as the
// decimal point, no leading blank, no zero before the point between -1 and 1
// (".5", "-.5"), at most 15 significant digits.
QString formatNumber(double value);

// The same with a leading blank for a number that is not negative
// (" 5", "-5"): the form used in some messages.
QString formatNumberSigned(double value);

// Rounds to the nearest whole number, halves to the even neighbour.
long long roundHalfEven(double value);

// A whole-number setting: the value rounded half to even, held within the
// range of an int (a huge or non-finite value cannot overflow).
int wholeNumber(double value);

} // namespace vopal
