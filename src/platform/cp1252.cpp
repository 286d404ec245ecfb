/*
 * Converts between Windows-1252 bytes and Qt text with one table for 0x80–0x9F, every other byte
 * standing for the Latin-1 character of the same value. cp1252Code is the one reverse lookup that
 * the fit checks, the upper-casing and toCp1252 all go through, so a change to it changes each of
 * them.
 */
#include "cp1252.h"

namespace vopal {

namespace {
// 0x80..0x9F; 0 marks the five codes that Windows-1252 leaves undefined
// (they map to the C1 control of the same value, as Windows does).
const char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

QString fromCp1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // An undefined code falls back to the character of its own value: 0x81 gives U+0081.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            d[i] = QChar(kHigh[b - 0x80]);
        else
            d[i] = QChar(b);
    }
    return out;
}

int cp1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // A linear scan, for example U+20AC is found at i = 0 and gives 0x80; U+0081 meets the empty
    // slot at i = 1 and gives 0x81, so undefined bytes read back unchanged.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
        if (kHigh[i] == 0 && u == 0x80 + i)
            return u;
    }
    return -1;
}

bool fitsCp1252(const QString &text)
{
    for (QChar c : text)
        if (cp1252Code(c) < 0)
            return false;
    return true;
}

qsizetype countOutsideCp1252(const QString &text)
{
    qsizetype n = 0;
    for (QChar c : text)
        if (cp1252Code(c) < 0)
            ++n;
    return n;
}

QChar upperCp1252(QChar c)
{
    const QChar up = c.toUpper();
    return cp1252Code(up) >= 0 ? up : c;
}

QString upperCp1252(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // A capital may be several characters ("ß" gives "SS"), so the whole string is checked
        // rather than one QChar.
        const QString up = QString(c).toUpper();
        out += fitsCp1252(up) ? up : QString(c);
    }
    return out;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = cp1252Code(text[i]);
        out[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

} // namespace vopal
