#pragma once
// A fresh application folder for one test: a temporary base folder with its
// "DataBul", a fresh application context (day, settings on that base folder,
// day files, print table), the run's screen and windows back to their start
// state, and the platform's answers its own: its seams are installed while it
// lives, and the real platform is given back when it ends, whatever the test
// set in them.
#include "context/context.h"
#include "testseams.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QByteArray>

namespace vopal::test {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    TestSeams seams;
    AppContext ctx;
    DayModel &day() { return ctx.day; }
    Settings &settings() { return ctx.settings; }
    DayFiles &files() { return ctx.files; }
    PrintPositionTable &table() { return ctx.table; }

    QString base() const;          // base folder, separator at its end
    QString data() const;          // its DataBul folder, separator at its end
    QString path(const QString &relative) const;   // a path under the base folder
    // Writes raw bytes to a file under the base folder (folders created).
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    // Writes Windows-1252 lines with CR LF.
    void writeLines(const QString &relative, const QStringList &lines) const;
    QStringList readLines(const QString &relative) const;
    // "Config.ini" with the first start already done (no identity dialog).
    void configured() const;

private:
    QTemporaryDir m_dir;
};

// Bytes of a file at a full path ("" when missing).
QByteArray fileBytes(const QString &path);

// The sandbox of the test that runs (the last one made); fails when none.
Sandbox &sandbox();
// Its print position table.
PrintPositionTable &printTable();

} // namespace vopal::test
