#include "text.h"

#include <QStringView>

namespace vopal {

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

namespace {

// Where a path in a message begins and ends.
constexpr char16_t kPathBegins = 0xFDD0;
constexpr char16_t kPathEnds = 0xFDD1;

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Two characters of a name between which no line ends anyway: letters and
// digits of the alphabets that end lines only at blanks and marks. Lines
// may end between two characters of other scripts (Chinese, Thai).
bool heldTogether(QChar a, QChar b)
{
    const auto alphabetic = [](QChar c) {
        if (!c.isLetterOrNumber())
            return false;
        switch (c.script()) {
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Common:
            return true;
        default:
            return false;
        }
    };
    return alphabetic(a) && alphabetic(b);
}

// The length of the root of a path: its separators at the start ("/", the
// two of a share), or its drive and the separator after it ("C:" and one).
qsizetype rootLength(QStringView path)
{
    qsizetype at = 0;
    if (path.size() >= 2 && path[0].isLetter() && path[1] == u':')
        at = 2;
    while (at < path.size() && isSeparator(path[at]))
        ++at;
    return at;
}

// One path as a box lays it out.
void layOutPath(QStringView path, QString &out)
{
    const QChar joiner(0x2060);   // word joiner: no line ends here
    const QChar mayEnd(0x200B);   // zero width space: a line may end here
    const qsizetype root = rootLength(path);
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        const bool last = i + 1 == path.size();
        if (isSeparator(c)) {
            out += c;
            if (last || isSeparator(path[i + 1]))
                continue;
            // The root stays with the first folder; a folder ends a line.
            out += i < root ? joiner : mayEnd;
            continue;
        }
        // A blank of a name is one no line ends at.
        out += c == u' ' ? QChar(QChar::Nbsp) : c;
        if (i < root || last)
            continue;
        const QChar next = path[i + 1];
        // Nothing between a letter and its accent, nor inside a pair of
        // surrogates.
        if (isSeparator(next) || next.isMark() || (c.isHighSurrogate() && next.isLowSurrogate()))
            continue;
        if (!heldTogether(c, next))
            out += joiner;
    }
}

} // namespace

QString pathInMessage(const QString &path)
{
    return QChar(kPathBegins) + path + QChar(kPathEnds);
}

QString withoutPathMarks(const QString &text)
{
    QString out = text;
    out.remove(QChar(kPathBegins));
    out.remove(QChar(kPathEnds));
    return out;
}

QString pathLineEnds(const QString &text)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != QChar(kPathBegins)) {
            if (text[i] != QChar(kPathEnds))
                out += text[i];
            ++i;
            continue;
        }
        qsizetype end = text.indexOf(QChar(kPathEnds), i + 1);
        if (end < 0)
            end = text.size();
        layOutPath(QStringView(text).sliced(i + 1, end - i - 1), out);
        i = end + 1;
    }
    return out;
}

} // namespace vopal
