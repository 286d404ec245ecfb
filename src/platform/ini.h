#pragma once
#include "writeresult.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace vopal {

// INI files with the Windows profile-string rules, the same on every system,
// so that settings files copied from an existing installation read the same:
// - section and key names compare without regard to case;
// - the first of duplicate sections or keys wins;
// - blanks around names and values are stripped and one outer pair of matching
//   quotes is removed from a value;
// - a line starting with ";" is a comment;
// - a value reads at most 254 characters;
// - a write keeps every other line in place, replaces the key's line, appends a
//   new key at the end of its section and a new section at the end of the file,
//   creates the file (never its folder), and writes "key=value" with CR LF.
// Files are Windows-1252.

struct IniRead {
    QString text;       // the value read ("" when missing)
    double number = 0;  // its numeric value (0 when missing or not a number)
    int length = 0;     // number of characters read
};

// Reads key of section in file (the file is read again at every call).
IniRead LectureINI(const QString &file, const QString &section, const QString &key);

// Reads key of section in the lines of an INI file held in memory.
IniRead iniRead(const QStringList &lines, const QString &section, const QString &key);

// An INI file read once, for a reader that looks up many keys: the same rules
// as LectureINI, without reading the file again for each key.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(QStringList lines);
    // A missing or unreadable file gives an empty document.
    static IniDocument fromFile(const QString &file);
    static IniDocument fromBytes(const QByteArray &bytes);

    IniRead read(const QString &section, const QString &key) const;
    const QStringList &lines() const { return m_lines; }

private:
    // A line "key=value" (not a comment): where its name and its value lie.
    struct KeyLine {
        qsizetype line;
        qsizetype keyFrom, keySize;   // blanks stripped
        qsizetype valueFrom;          // just after the "="
    };
    struct Section {
        QString name;            // as written, blanks stripped
        qsizetype firstKey = 0;  // its key lines in m_keys, up to the next header
        qsizetype endKey = 0;
    };
    QStringList m_lines;
    QList<KeyLine> m_keys;       // every key line, in file order
    QList<Section> m_sections;   // the first of each name, in file order
};

// Writes value as key of section in file. Returns whether the file was written.
// A section, key or value holding a line break or a character outside
// Windows-1252 is refused (the file is left as it was): it could not be read
// back as written.
WriteResult EcritureINI(const QString &file, const QString &section, const QString &key,
                        const QString &value);

// One key to write.
struct IniWrite {
    QString section;
    QString key;
    QString value;
};

// Writes several keys, one after the other by the rules of EcritureINI, in one
// rewrite of the file: either every key is written or the file is left as it was.
WriteResult EcritureINIMany(const QString &file, const QList<IniWrite> &writes);

// Applies one write of EcritureINI to the lines of an INI file held in memory.
void iniApplyWrite(QStringList &lines, const QString &section, const QString &key,
                   const QString &value);

// The names of all sections, in file order (first spelling of duplicates).
QStringList iniSections(const QString &file);

// Largest INI file accepted; a larger one reads as missing and is never rewritten.
inline constexpr qint64 kMaxIniBytes = 4 * 1024 * 1024;

} // namespace vopal
