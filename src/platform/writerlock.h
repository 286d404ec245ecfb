#pragma once
// The proof that a file or folder the program makes is still being written:
// the writer holds a lock on the file itself (a temporary) or on a file
// inside the folder, for as long as it writes. Every process that sees the
// file sees its lock too, whatever its temporary folder or its machine (on a
// network share the system hands the lock on to the server), and the lock
// goes with its process, however that process ends.
#include <QString>

class QFileDevice;

namespace vopal {

// Takes the lock of an open file without waiting: false when another open
// file (in any process, this one included) holds it. Held until the file is
// closed. Where the system offers no such lock, the open file stands for it
// (it can be neither removed nor renamed while it is open) and this is true.
bool tryLockOpenFile(QFileDevice &file);

// True while the open file is still the one named `path`: neither removed
// nor put in another's place since it was opened.
bool isStillAt(QFileDevice &file, const QString &path);

} // namespace vopal
