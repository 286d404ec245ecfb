/*
 * Turns text into numbers and numbers into text without the C library or the system locale, so
 * values in files read and write the same everywhere. valNumber takes the richest form (hex and
 * octal, exponents, blanks anywhere), decimalNumberAtStart a plain decimal, and leadingNumber a
 * stricter one with no blanks inside. formatNumber writes what the readers take back, and
 * wholeNumber clamps a read value into an int.
 */
#include "numbers.h"

#include <cmath>
#include <cstdint>

namespace vopal {

namespace {
bool isIgnorable(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
} // namespace

double valNumber(const QString &text)
{
    // Drop the blanks first, as the reading ignores them wherever they stand.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isIgnorable(c))
            s.append(c);

    // "&H" and "&O" are checked only after the blanks are gone, so "& H1F" reads as hex too; any
    // other letter after "&" falls through to the decimal reading, which finds no digit and gives
    // 0.
    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        int base = 0;
        if (kind == u'H')
            base = 16;
        else if (kind == u'O')
            base = 8;
        if (base) {
            uint64_t v = 0;
            int digits = 0;
            for (qsizetype i = 2; i < s.size(); ++i) {
                const int d = QString(s[i]).toInt(nullptr, base);
                const bool ok = (base == 16) ? QStringLiteral("0123456789abcdefABCDEF").contains(s[i])
                                             : (s[i] >= u'0' && s[i] <= u'7');
                if (!ok)
                    break;
                v = v * base + d;
                ++digits;
                // Once the value passes 32 bits the digits stop, so a long hex run cannot overflow
                // the 64-bit sum.
                if (v > 0xFFFFFFFFull)
                    break;
            }
            // Up to 16 bits (or 32) the number is a signed whole number of that size.
            if (v <= 0xFFFF)
                return static_cast<int16_t>(static_cast<uint16_t>(v));
            if (v <= 0xFFFFFFFFull)
                return static_cast<int32_t>(static_cast<uint32_t>(v));
            return static_cast<double>(v);
        }
    }

    qsizetype i = 0;
    const qsizetype n = s.size();
    double sign = 1;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-')
            sign = -1;
        ++i;
    }
    double mantissa = 0;
    bool any = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        mantissa = mantissa * 10 + (s[i].unicode() - '0');
        any = true;
        ++i;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            mantissa += (s[i].unicode() - '0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    // A text with no digit at all, such as "-", "." or "abc", reads 0 here before any exponent is
    // looked at.
    if (!any)
        return 0;
    if (i < n && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        int esign = 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            if (s[j] == u'-')
                esign = -1;
            ++j;
        }
        int exp = 0;
        bool edigits = false;
        while (j < n && s[j].unicode() >= '0' && s[j].unicode() <= '9') {
            // The exponent stops growing at 10000, which is enough for pow to give infinity or 0,
            // and keeps the int from overflowing on a long run of digits.
            if (exp < 10000)
                exp = exp * 10 + (s[j].unicode() - '0');
            edigits = true;
            ++j;
        }
        // An "E" with no digits after it is ignored, so "5E" reads 5.
        if (edigits)
            mantissa *= std::pow(10.0, esign * exp);
    }
    return sign * mantissa;
}

double decimalNumberAtStart(const QString &text)
{
    QString number;
    bool point = false;
    for (QChar c : text) {
        if (isIgnorable(c))
            continue;
        // A sign counts only before the first digit and a second point ends the reading, so
        // "1.2.3" gives "1.2" and "1-2" gives "1".
        if (c.unicode() >= '0' && c.unicode() <= '9')
            number.append(c);
        else if ((c == u'+' || c == u'-') && number.isEmpty())
            number.append(c);
        else if (c == u'.' && !point)
            point = true, number.append(c);
        else
            break;
    }
    // QString::toDouble reads the C form whatever the locale: "." is the point.
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only blanks and tabs at the start are skipped; a blank after the sign or between digits ends
    // the number, so "- 5" is 0 and "1 2" is 1.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    double sign = 1;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            sign = -1;
        ++i;
    }
    double v = 0;
    while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
        v = v * 10 + (text[i].unicode() - '0');
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            v += (text[i].unicode() - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    return sign * v;
}

QString formatNumber(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("0");
    // The test value == 0 also catches -0.0, so it never comes out as "-0".
    if (value == 0)
        return QStringLiteral("0");
    QString s;
    // A whole number below 1e15 is printed through long long, so 3.0 is "3" and not "3.0" or
    // "3E+00"; larger or fractional values take 15 significant digits, with 1e20 written as
    // "1E+20".
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        s = QString::number(static_cast<long long>(value));
    } else {
        s = QString::number(value, 'g', 15);
        s.replace(u'e', u'E');
    }
    // Dropping the leading zero turns "0.5" into ".5" and "-0.5" into "-.5".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString formatNumberSigned(double value)
{
    const QString s = formatNumber(value);
    return s.startsWith(u'-') ? s : QStringLiteral(" ") + s;
}

long long roundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value)); // default rounding mode: to nearest even
}

int wholeNumber(double value)
{
    // Only NaN is unequal to itself, and it reads 0 here.
    if (!(value == value))
        return 0;
    const double lo = -2147483648.0, hi = 2147483647.0;
    // The clamp comes before rounding, so 3e9 gives 2147483647 and -inf gives -2147483648 instead
    // of an undefined cast.
    if (value <= lo)
        return int(lo);
    if (value >= hi)
        return int(hi);
    return int(roundHalfEven(value));
}

} // namespace vopal
