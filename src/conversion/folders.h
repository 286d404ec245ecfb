#pragma once
// Roster folders and day files, apart from the windows that manage them: the
// folder manager's choices of the archive and generic folders, creation, new
// name and copy of a folder, and the day file manager's copy and deletion.
// Each command asks its questions and shows its messages through the dialogs
// interface and returns what the window has to do afterwards.
//
// Names typed by the driver are one plain name component: a folder is never
// created or renamed anywhere but beside the one it comes from. A copy never
// replaces anything that exists and never follows a symbolic link.
#include "core/daycommands.h"
#include "core/settings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vopal {

// ------------------------------------------------------------ paths

// The path with a separator at its end when it has none.
QString CheckPath(const QString &path);

// True when a normal file of that path exists.
bool FileExists(const QString &path);

// True when both paths name the same folder or file (symbolic links
// resolved; letters compared as the file system does).
bool samePath(const QString &a, const QString &b);

// True when `path` is `folder` itself or lies somewhere below it, after
// resolving symbolic links.
bool isSameOrInside(const QString &path, const QString &folder);

// Where `path` stands once the folder `from` has been given the path `to`:
// nullopt when the path is neither `from` nor below it. The rest of the path,
// a separator at its end included, is kept as it was.
std::optional<QString> movedPath(const QString &path, const QString &from, const QString &to);

// True when the folder is the root of a drive: a root of the file system
// ("/", "C:\") or one of the drive roots offered by the browsers.
bool isDriveRoot(const QString &folder, const QStringList &driveRoots);

// The drive a path lies on, as a message names it: its letter on Windows,
// elsewhere the drive root (of those offered) that holds it.
QString driveOf(const QString &path, const QStringList &driveRoots);

// ------------------------------------------------------------ recursive copy

enum class TreeCopy {
    Copied,
    SourceMissing,       // the source folder does not exist (any more); nothing was made
    IntoItself,          // the destination lies inside the source
    DestinationExists,   // something of that name is already there
    Failed               // a folder or file could not be made; what the copy made is gone again
};

// Copies the folder with all its files and sub-folders (hidden ones too) to
// `destination`, which must not exist yet. Symbolic links are copied as links
// to the same target, never followed. Nothing that exists is overwritten, and
// a copy that fails takes away what it made, so that no half copy stays;
// `error` then says what stopped it: the file or folder and the system's reason.
TreeCopy copyFolderTree(const QString &source, const QString &destination, QString *error = nullptr);

// ------------------------------------------------------------ folder manager

// The caption of the folder manager's button that makes a folder the roster
// in use, putting it on the roster list; the creation's question sends the
// driver to it by this caption.
QString chooseGenericCaption();

// What the folder manager window does once a command has run.
struct FolderOutcome {
    bool done = false;                      // the operation went through
    std::optional<QString> rosterText;      // the editor's roster box shows this text
    bool rosterListStale = false;           // its list is read again at its next drop-down
    bool redraw = false;                    // the editor redraws its surface
    bool resetBrowsers = false;             // both browsers back on the first drive
    bool refreshLists = false;              // both folder lists read again
    std::optional<QString> sourceFolder;    // the source list opens this folder
    bool closeWindow = false;               // the window leaves its modal display
};

// The choices below refuse a folder that is gone (the source list then goes
// to the nearest folder that exists) and a path that "Config.ini" or the
// roster list cannot hold whole (a character outside Windows-1252, a line
// break or another control character).

// The archive folder becomes `source` (in memory without a separator at its
// end, in "Config.ini" with one).
FolderOutcome chooseArchiveFolder(Settings &settings, const QString &source, const QStringList &driveRoots);

// The generic folder (the roster in use) becomes `source`, which joins the
// roster list when it is not on it yet.
FolderOutcome chooseGenericFolder(Settings &settings, const QString &source, const QStringList &driveRoots);

// Asks for a name and creates that folder inside `source`; on request it
// joins the roster list, and becomes the roster in use when there is none.
// `foldersChanged` is called as soon as the folder exists, before its
// message, so that the window lists it while the driver reads the message.
// A name the settings files cannot hold whole is refused.
FolderOutcome createRosterFolder(Settings &settings, const QString &source,
                                 const std::function<void()> &foldersChanged = {});

// Asks for a new name and renames `source` in its parent folder. The generic
// and archive folders, the roster list and the folder the day came from
// follow the folder when they lie in it; the driver is told so. Once a file
// cannot be written nothing more is written, and the message says what the
// files still name.
FolderOutcome renameRosterFolder(Settings &settings, DayFiles &files, const QString &source,
                                 const QStringList &driveRoots);

// Copies `source` into `target` under the name "Copie" + its name.
FolderOutcome saveFolderCopy(const QString &source, const QString &target, const QStringList &driveRoots);

// ------------------------------------------------------------ day file manager

// True for a name the day file manager works on: one plain name ending in ".txt".
bool isDayFileName(const QString &name);

struct DayFileCopy {
    enum class Status {
        NothingSelected,   // no file chosen (the driver was asked to choose)
        SameFolder,        // the target folder is the source folder
        TargetExists,      // a file of that name is in the target folder
        Failed,            // a file could not be copied
        Copied
    };
    Status status = Status::NothingSelected;
    int copied = 0;        // files copied before the copy ended
};

// Copies the named files of `sourceFolder` into `targetFolder`, in order,
// and stops at the first one that exists there already: no file is ever
// replaced. `progress` is told the number copied after each file.
DayFileCopy copyDayFiles(const QString &sourceFolder, const QString &targetFolder, const QStringList &names,
                         const std::function<void(int copied)> &progress = {});

struct DayFileDelete {
    enum class Status { NothingSelected, Declined, Failed, Deleted };
    Status status = Status::NothingSelected;
    int deleted = 0;
};

// Asks, then deletes the named files of `folder`.
DayFileDelete deleteDayFiles(const QString &folder, const QStringList &names);

// The help texts of the two windows.
QString folderManagerHelp();
QString dayFileManagerHelp();

} // namespace vopal
