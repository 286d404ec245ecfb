#pragma once
// A fresh application folder for one test: a temporary base folder with its
// "DataBul", and every shared value back to its start state.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QByteArray>

namespace vopal::test {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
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

} // namespace vopal::test
