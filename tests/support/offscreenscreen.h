#pragma once
// Qt's offscreen platform with one screen of a given size and dpi as its
// only one, set before the application is made. The screen's description is
// a file of dir, which outlives the application.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace vopal::test {

inline bool useOneOffscreenScreen(const QTemporaryDir &dir, int width, int height, int dpi)
{
    if (!dir.isValid())
        return false;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    const QString json = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, )"
                                        R"("height": %2, "logicalDpi": %3, "logicalBaseDpi": 96}]})")
                             .arg(width)
                             .arg(height)
                             .arg(dpi);
    if (!config.open(QIODevice::WriteOnly) || config.write(json.toUtf8()) < 0)
        return false;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}

} // namespace vopal::test
