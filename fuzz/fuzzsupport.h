#pragma once
// What the fuzz targets that read files share: a scratch application folder,
// the file the input is written to, and scripted dialogs so that no window
// ever opens. Targets whose reader takes bytes need none of it.
#include "core/settings.h"
#include "platform/paths.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace vopal::fuzz {

struct Scratch {
    // In memory when possible: every write of the program is synced to disk.
    QTemporaryDir dir{QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vopal-fuzz-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/vopal-fuzz-XXXXXX")};
    test::ScriptedDialogs dialogs;
    Scratch() { QDir(dir.path()).mkpath(QStringLiteral("DataBul")); }
    QString base() const { return withTrailingSep(QDir::toNativeSeparators(dir.path())); }
    QString data(const QString &name) const { return joinPath(joinPath(base(), QStringLiteral("DataBul")), name); }
    void put(const QString &path, const uint8_t *bytes, size_t size) const
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<const char *>(bytes), qint64(size));
    }
};

inline Scratch &scratch()
{
    static int argc = 1;
    static char arg0[] = "fuzz";
    static char *argv[] = {arg0, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;
    static Scratch s;
    setBaseFolder(s.base());
    s.dialogs.clear();
    return s;
}

} // namespace vopal::fuzz
