#include "ini.h"
#include "text.h"
#include "cp1252.h"
#include "numbers.h"
#include "textfile.h"

#include <QFile>
#include <optional>

namespace vopal {

namespace {

// The lines are read through views of themselves: a lookup walks every line
// of a section and copies only the value it finds.
QStringView stripBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.sliced(b, e - b);
}

// The section named by a line "[name]", or nothing when the line is no header.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView t = stripBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype end = t.indexOf(u']');
    return stripBlanks(end < 0 ? t.sliced(1) : t.sliced(1, end - 1));
}

bool isComment(QStringView line)
{
    return stripBlanks(line).startsWith(u';');
}

// Key name of a "key=value" line, or nothing.
std::optional<QStringView> keyOf(QStringView line, QStringView *value = nullptr)
{
    if (isComment(line))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    if (value)
        *value = line.sliced(eq + 1);
    return stripBlanks(line.first(eq));
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class Load { Ok, Missing, Refused };

Load loadLines(const QString &file, QStringList *lines)
{
    const ReadStatus st = readTextLines(file, lines, kMaxIniBytes);
    if (st == ReadStatus::Ok)
        return Load::Ok;
    if (st == ReadStatus::TooLarge)
        reportTooLargeOnce(file, kMaxIniBytes);
    lines->clear();
    return st == ReadStatus::Missing ? Load::Missing : Load::Refused;
}

} // namespace

IniRead LectureINI(const QString &file, const QString &section, const QString &key)
{
    QStringList lines;
    if (loadLines(file, &lines) != Load::Ok)
        return IniRead();
    return iniRead(lines, section, key);
}

IniDocument IniDocument::fromFile(const QString &file)
{
    QStringList lines;
    loadLines(file, &lines);
    return IniDocument(std::move(lines));
}

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    return IniDocument(splitLines(bytes));
}

namespace {

// What a key's value reads as.
IniRead valueRead(QStringView value)
{
    IniRead r;
    value = stripBlanks(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    r.text = value.left(254).toString();
    r.length = int(r.text.size());
    r.number = valNumber(r.text);
    return r;
}

// The value of key among the lines of one section.
IniRead keyIn(const QStringList &lines, qsizetype first, qsizetype end, const QString &key)
{
    const QStringView k = stripBlanks(key);
    for (qsizetype i = first; i < end; ++i) {
        QStringView value;
        const auto found = keyOf(lines[i], &value);
        if (found && sameName(*found, k))
            return valueRead(value);
    }
    return IniRead();
}

} // namespace

IniDocument::IniDocument(QStringList lines) : m_lines(std::move(lines))
{
    // Each line is taken apart once: a reading only compares names.
    m_keys.reserve(m_lines.size());
    qsizetype open = -1;   // the section whose lines are being walked, when it is a first one
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line = m_lines[i];
        const auto sec = sectionOf(line);
        if (!sec) {
            QStringView value;
            if (const auto key = keyOf(line, &value))
                m_keys.append({i, key->data() - line.data(), key->size(), value.data() - line.data()});
            continue;
        }
        if (open >= 0)
            m_sections[open].endKey = m_keys.size();
        open = -1;
        bool seen = false;
        for (const Section &s : m_sections)
            seen = seen || sameName(s.name, *sec);
        if (!seen) {
            m_sections.append({sec->toString(), m_keys.size(), -1});
            open = m_sections.size() - 1;
        }
    }
    if (open >= 0)
        m_sections[open].endKey = m_keys.size();
}

IniRead IniDocument::read(const QString &section, const QString &key) const
{
    const QStringView name = stripBlanks(section);
    const QStringView k = stripBlanks(key);
    for (const Section &s : m_sections) {
        if (!sameName(s.name, name))
            continue;
        for (qsizetype i = s.firstKey; i < s.endKey; ++i) {
            const KeyLine &at = m_keys[i];
            const QStringView line = m_lines[at.line];
            if (sameName(line.sliced(at.keyFrom, at.keySize), k))
                return valueRead(line.sliced(at.valueFrom));
        }
        break;
    }
    return IniRead();
}

IniRead iniRead(const QStringList &lines, const QString &section, const QString &key)
{
    // The first section of that name only; it ends at the next section line.
    const QStringView name = stripBlanks(section);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto sec = sectionOf(lines[i]);
        if (!sec || !sameName(*sec, name))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return keyIn(lines, i + 1, end, key);
    }
    return IniRead();
}

void iniApplyWrite(QStringList &lines, const QString &section, const QString &key,
                   const QString &value)
{
    // A value cannot span lines: a line break would corrupt the file.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString sec = stripBlanks(section).toString();
    const QString k = stripBlanks(key).toString();
    const QString newLine = k + u'=' + v;

    qsizetype secStart = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i]);
        if (s && sameName(*s, sec)) {
            secStart = i;
            break;
        }
    }
    if (secStart < 0) {
        lines.append(u'[' + sec + u']');
        lines.append(newLine);
        return;
    }
    qsizetype lastEntry = secStart; // last non-empty line of the section
    qsizetype i = secStart + 1;
    for (; i < lines.size(); ++i) {
        if (sectionOf(lines[i]))
            break;
        const auto kk = keyOf(lines[i]);
        if (kk && sameName(*kk, k)) {
            lines[i] = newLine;
            return;
        }
        if (!stripBlanks(lines[i]).isEmpty())
            lastEntry = i;
    }
    lines.insert(lastEntry + 1, newLine);
}

WriteResult EcritureINI(const QString &file, const QString &section, const QString &key,
                        const QString &value)
{
    return EcritureINIMany(file, {IniWrite{section, key, value}});
}

namespace {

// True when the text can stand in one line of an INI file and be read back
// as it was written: no line break, every character in Windows-1252.
bool fitsOneIniLine(const QString &text)
{
    return !text.contains(u'\r') && !text.contains(u'\n') && fitsCp1252(text);
}

} // namespace

WriteResult EcritureINIMany(const QString &file, const QList<IniWrite> &writes)
{
    // A value the file cannot hold whole is refused, not stored changed: the
    // caller would otherwise announce a setting that the next reading no
    // longer finds.
    for (const IniWrite &w : writes) {
        if (fitsOneIniLine(w.section) && fitsOneIniLine(w.key) && fitsOneIniLine(w.value))
            continue;
        WriteResult r;
        r.error = QStringLiteral("la valeur de %1 (section %2) ne peut pas être écrite telle quelle dans %3 : "
                                 "elle contient un retour à la ligne ou un caractère hors du jeu Windows-1252")
                      .arg(w.key, w.section, pathInMessage(file));
        return r;
    }
    QStringList lines;
    const Load ld = loadLines(file, &lines);
    if (ld == Load::Refused) {
        WriteResult r;
        r.error = QStringLiteral("fichier de réglages illisible : %1").arg(pathInMessage(file));
        return r;
    }
    const QStringList before = lines;
    for (const IniWrite &w : writes)
        iniApplyWrite(lines, w.section, w.key, w.value);
    // Writing what the file already holds would change nothing but cost a
    // synced write (the application folder is written at every start).
    if (ld == Load::Ok && lines == before) {
        WriteResult same;
        same.ok = true;
        return same;
    }
    return writeTextLines(file, lines);
}

QStringList iniSections(const QString &file)
{
    QStringList lines, out;
    if (loadLines(file, &lines) != Load::Ok)
        return out;
    for (const QString &line : lines) {
        const auto s = sectionOf(line);
        if (!s)
            continue;
        bool dup = false;
        for (const QString &o : out)
            dup = dup || sameName(o, *s);
        if (!dup)
            out.append(s->toString());
    }
    return out;
}

} // namespace vopal
