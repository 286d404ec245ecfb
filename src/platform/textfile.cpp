#include "textfile.h"
#include "atomicfile.h"
#include "cp1252.h"
#include "dialogs.h"
#include "reasons.h"
#include "text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace vopal {

QStringList splitLines(const QByteArray &bytes)
{
    // Room for every line at once, and each line converted where it lies:
    // no copy of the bytes, no list grown by steps.
    qsizetype breaks = bytes.count('\n');
    for (qsizetype r = bytes.indexOf('\r'); r >= 0; r = bytes.indexOf('\r', r + 1))
        if (r + 1 == bytes.size() || bytes[r + 1] != '\n')
            ++breaks;
    QStringList lines;
    lines.reserve(breaks + 1);
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(fromCp1252(QByteArrayView(bytes).sliced(start, i - start)));
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(fromCp1252(QByteArrayView(bytes).sliced(start)));
    return lines;
}

ReadStatus readTextLines(const QString &path, QStringList *lines, qint64 maxBytes)
{
    lines->clear();
    QFile f(path);
    if (!f.exists())
        return ReadStatus::Missing;
    if (!f.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;
    if (f.size() > maxBytes)
        return ReadStatus::TooLarge;
    // Read what the file holds; a file that grew meanwhile is still cut at the limit.
    QByteArray bytes = f.read(qMin(f.size(), maxBytes) + 1);
    if (bytes.size() > maxBytes)
        return ReadStatus::TooLarge;
    if (f.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    *lines = splitLines(bytes);
    return ReadStatus::Ok;
}

QByteArray joinLines(const QStringList &lines)
{
    // One byte a character in Windows-1252: the size is known before, and
    // the text is encoded in place (a year's conversion joins 200,000 lines).
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char *p = out.data();
    for (const QString &l : lines) {
        for (const QChar c : l) {
            const int code = cp1252Code(c);
            *p++ = static_cast<char>(code < 0 ? '?' : code);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    return out;
}

WriteResult writeTextLines(const QString &path, const QStringList &lines)
{
    return writeFileAtomic(path, joinLines(lines));
}

WriteResult appendTextLine(const QString &path, const QString &line)
{
    QByteArray bytes;
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxTextFileBytes) {
            WriteResult r;
            r.error = f.errorString().isEmpty() ? QStringLiteral("fichier illisible") : fileErrorText(f);
            return r;
        }
        bytes = f.readAll();
        f.close();
        // A file that does not end with a line end gets one before the new line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    bytes += toCp1252(line);
    bytes += "\r\n";
    return writeFileAtomic(path, bytes);
}

void reportTooLargeOnce(const QString &path, qint64 maxBytes)
{
    // The settings files are read again at every setting: one word is enough.
    static QSet<QString> told;
    const QString file = QFileInfo(path).absoluteFilePath();
    if (told.contains(file))
        return;
    told.insert(file);
    constexpr qint64 kMega = 1024 * 1024;
    showMessage(QStringLiteral("Erreur !!"),
                QStringLiteral("Le fichier ") + pathInMessage(path) + QStringLiteral(" dépasse la taille maximale de ")
                    + QString::number(maxBytes / kMega) + QStringLiteral(" Mo : il n'est pas lu.") + kCrLf
                    + QStringLiteral("Ce qu'il contient n'est pas pris en compte et il n'est pas modifié."),
                MsgIcon::Exclamation);
}

} // namespace vopal
