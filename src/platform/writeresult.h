#pragma once
#include <QString>

namespace vopal {

// Result of a write: ok, or the reason it failed (for the message shown to the driver).
struct WriteResult {
    bool ok = false;
    QString error;
    // The file or folder being written was removed meanwhile, by another
    // program or by hand: neither the disk nor the name is at fault.
    bool removedWhileWritten = false;
    explicit operator bool() const { return ok; }
};

// The reason given when a file or a folder was removed by something else
// while the program wrote it.
QString removedWhileWrittenText(bool folder);
// A write that failed that way.
WriteResult removedWhileWrittenResult(bool folder);

} // namespace vopal
