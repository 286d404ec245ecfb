#include "tempnames.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace vopal {

namespace {

const QLatin1String kTemporaryMark(".vopal-tmp-");
constexpr int kTemporaryDigits = 8;
static_assert(kTemporarySuffixBytes == int(sizeof(".vopal-tmp-")) - 1 + kTemporaryDigits);

} // namespace

QString temporaryNameFor(const QString &name)
{
    // Drawn at random, so that two runs writing beside one target, or one
    // run writing there many times, rarely meet; the writers make their
    // temporaries only new and draw another name when one is taken.
    const quint32 tag = QRandomGenerator::global()->generate();
    return name + kTemporaryMark + QStringLiteral("%1").arg(tag, kTemporaryDigits, 16, QLatin1Char('0'));
}

bool isTemporaryName(const QString &name)
{
    static const QRegularExpression made(QStringLiteral("^.+\\.vopal-tmp-[0-9a-f]{8}$"));
    return made.match(name).hasMatch();
}

QString stagedFolderLockName()
{
    return QStringLiteral(".verrou") + kTemporaryMark + QString(kTemporaryDigits, u'0');
}

qsizetype nameBytes(const QString &name)
{
    return QFile::encodeName(name).size();
}

bool fitsWhileWritten(const QString &fileName)
{
    return nameBytes(fileName) + kTemporarySuffixBytes <= kMaxNameBytes;
}

int maxStagedFolderNameBytes()
{
    // StagedFolder shortens its hidden name where the folder's own is long.
    return kMaxNameBytes;
}

} // namespace vopal
