#include "tempnames.h"

#include <QFile>
#include <QRandomGenerator>

namespace vopal {

QString temporaryNameFor(const QString &name)
{
    // Drawn at random, so that two runs writing beside one target, or one
    // run writing there many times, rarely meet; the writers make their
    // temporaries only new and draw another name when one is taken.
    const quint32 tag = QRandomGenerator::global()->generate();
    const QString hidden = name.startsWith(u'.') ? name : u'.' + name;
    return hidden + QLatin1String(kTemporaryMark) + QStringLiteral("%1").arg(tag, kTemporaryDigits, 16, QLatin1Char('0'));
}

bool isTemporaryName(const QString &name)
{
    // Something, the mark, then the digits in the small letters drawn.
    const QLatin1String mark(kTemporaryMark);
    const qsizetype at = name.size() - kTemporaryDigits - mark.size();
    if (at < 1 || !QStringView(name).sliced(at).startsWith(mark))
        return false;
    for (const QChar c : QStringView(name).last(kTemporaryDigits)) {
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f'))
            return false;
    }
    return true;
}

QString stagedFolderLockName()
{
    return QStringLiteral(".verrou") + QLatin1String(kTemporaryMark) + QString(kTemporaryDigits, u'0');
}

qsizetype nameBytes(const QString &name)
{
    return QFile::encodeName(name).size();
}

bool fitsWhileWritten(const QString &fileName)
{
    const qsizetype dot = fileName.startsWith(u'.') ? 0 : 1;
    return nameBytes(fileName) + dot + kTemporarySuffixBytes <= kMaxNameBytes;
}

} // namespace vopal
