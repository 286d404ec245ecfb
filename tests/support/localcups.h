#pragma once
// A print system of the test's own: a cupsd started from a temporary folder
// with its own configuration, listening only on a local socket in that
// folder, with cups-pdf queues whose PDF files land in that folder too.
//
// Nothing of the machine's own print system is touched: this process (and
// what it starts) reaches the private cupsd through CUPS_SERVER, and cups-pdf,
// which always reads the one configuration file "/etc/cups/cups-pdf.conf",
// is shown a private copy of it through a bind mount that exists only in the
// mount namespace of the private cupsd. The cupsd is stopped by its process
// id, and dies with the test process should the test be killed.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vopal::test {

class LocalCups {
public:
    LocalCups() = default;
    ~LocalCups();
    LocalCups(const LocalCups &) = delete;
    LocalCups &operator=(const LocalCups &) = delete;

    // Starts the cupsd and points this process at it. False when no print
    // system can be started here; whyNot() then says why.
    bool start();
    // Stops the cupsd started by start(), if it runs.
    void stop();
    // The local socket the cupsd listens on.
    QString socket() const;
    // The list of queues the cupsd keeps for the programs that read a
    // printcap file: in its own folder, as everything else it writes.
    QString printcap() const;
    // Points this process at another print server, as CUPS_SERVER does: a
    // local socket ("/…/cups.sock") or "host:port".
    static void pointAt(const QString &server);
    QString whyNot() const { return m_error; }

    // Adds an enabled cups-pdf queue, from a copy of the cups-pdf description.
    // imageableArea, when given, replaces the printable area of A4 in it:
    // "llx lly urx ury" in points from the bottom-left corner of the sheet.
    // fixedSizesOnly takes out its custom page sizes, as most printers have none.
    bool addQueue(const QString &name, const QString &imageableArea = QString(), bool fixedSizesOnly = false,
                  const QByteArray &extraPpd = QByteArray());
    bool setDefault(const QString &name);
    // Makes a queue refuse new jobs (cupsreject) or take them again (cupsaccept).
    bool setAccepting(const QString &name, bool accepting);
    // Deletes a queue, as when a printer is taken away.
    bool removeQueue(const QString &name);
    // The jobs a queue has been given so far, completed ones included.
    int jobCount(const QString &name);

    // The PDF files that cups-pdf has written so far.
    QStringList outputs() const;
    // Waits until a PDF that is not among before is there and no job is
    // left in the queues; its path, or "" after the time-out (whyNot() then
    // tells what the print system says).
    QString waitForNewOutput(const QStringList &before, int timeoutMs);

    // An option the last job of a queue was given, as the print system keeps
    // it with the job ("" when it has none, or cannot be asked).
    QString lastJobOption(const QString &queue, const QString &option);

    // The queue that the last completed job went through ("" when none).
    QString lastCompletedQueue();

    // The end of the cupsd's error log, for failure messages.
    QString logTail() const;

private:
    bool run(const QString &program, const QStringList &args, QString *output = nullptr);
    QString path(const QString &relative) const;

    // Under /tmp: the path of the socket must stay short (108 bytes at most).
    QTemporaryDir m_dir{QStringLiteral("/tmp/vopal-cups-XXXXXX")};
    QProcess m_cupsd;
    qint64 m_pid = 0;
    QString m_error;
};

} // namespace vopal::test
