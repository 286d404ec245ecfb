/*
 * Builds each test's folder and context in the constructor and tears them down in the destructor,
 * with the test's seams installed between the two. The most recently built sandbox is the one that
 * sandbox() and printTable() reach. Paths are built on the temporary folder in native form, and
 * files are written and read either as raw bytes or as lines.
 */
#include "sandbox.h"
#include "core/settings.h"
#include "core/ui/keyboardrules.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vopal::test {

namespace {
// Static pointer to the current sandbox, nullptr while none lives.
Sandbox *&current()
{
    static Sandbox *s = nullptr;
    return s;
}

void resetRun()
{
    setPlatformSeams(nullptr);
}
} // namespace

Sandbox::Sandbox()
{
    // Clears whatever seams an earlier sandbox left before installing this one's.
    resetRun();
    setPlatformSeams(&seams);
    // DataBul is made at once, so data() names a folder that exists before the test writes there.
    QDir(m_dir.path()).mkpath(QStringLiteral("DataBul"));
    ctx.settings.setBaseFolder(base());
    current() = this;
    // The keyboard's rules of the program's windows, as its start installs them.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        installKeyboardRules();
}

Sandbox::~Sandbox()
{
    // Only the current sandbox clears the pointer, so destroying an older one leaves a newer one
    // current.
    if (current() == this)
        current() = nullptr;
    // A run's lock on the data folder goes before the folder does, as at the
    // end of a real run.
    ctx.dataFolderLock.reset();
    resetRun();
}

Sandbox &sandbox()
{
    // qFatal stops the run, so callers never get a null reference.
    if (!current())
        qFatal("no sandbox");
    return *current();
}

PrintPositionTable &printTable()
{
    return sandbox().table();
}

QString Sandbox::base() const
{
    return withTrailingSep(QDir::toNativeSeparators(m_dir.path()));
}

QString Sandbox::data() const
{
    return withTrailingSep(joinPath(base(), QStringLiteral("DataBul")));
}

QString Sandbox::path(const QString &relative) const
{
    return joinPath(base(), relative);
}

void Sandbox::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

QByteArray Sandbox::read(const QString &relative) const
{
    return fileBytes(path(relative));
}

void Sandbox::writeLines(const QString &relative, const QStringList &lines) const
{
    write(relative, joinLines(lines));
}

QStringList Sandbox::readLines(const QString &relative) const
{
    QStringList lines;
    readTextLines(path(relative), &lines);
    return lines;
}

void Sandbox::configured() const
{
    writeLines(QStringLiteral("DataBul/Config.ini"),
               {QStringLiteral("[Cartouche]"), QStringLiteral("condition=1")});
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace vopal::test
