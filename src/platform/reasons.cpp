#include "reasons.h"

#include <QCoreApplication>

#include <system_error>

namespace vopal {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::generic_category().message(error)).trimmed();
}

QString diskFullText()
{
    return QCoreApplication::translate("QIODevice", "No space left on device");
}

QString fileNotWritableText(const QString &path)
{
    return QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(path);
}

QString nameIsFolderText()
{
    return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
}

} // namespace vopal
