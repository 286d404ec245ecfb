#pragma once
// The choice of the editor layout from the screen, and the refusals of
// screens on which no layout works.
#include "platform/runlock.h"
#include "platform/screen.h"
#include <QString>

#include <memory>

class QDateTime;

namespace vopal {

struct Settings;

enum class LayoutKind { Standard, Reduced, LargeFonts };

struct StartDecision {
    enum class Action { Refuse, Open, Nothing };
    Action action = Action::Nothing;
    // Refuse: the critical message.
    QString title;
    QString text;
    // Open: the layout, the values stored for the rest of the run.
    LayoutKind layout = LayoutKind::Standard;
    int storedWidth = 0;
    int storedDpi = 0;
    bool echelle = false;             // the reduced-scale flag in memory afterwards
    bool scaleMenuOff = false;        // reduced editor on a screen narrower than 1024 pixels
};

// The height, in pixels, of the area each layout is designed in: the
// editor's window below its menu bar.
struct DesignedHeights {
    int standard = 0;
    int reduced = 0;
    int largeFonts = 0;
};

// The height of an editor window on a screen of the given dpi: its designed
// area, its menu bar and the window manager's frame (title bar and border).
int editorWindowHeight(int designedHeight, int dpi);

// From the measured screen and the scale flag read from "Config.ini": a
// refusal with its message, or the layout that fits the screen best and the
// metrics kept for the run (every screen gets one or the other). A layout
// fits a screen wide enough for it whose height holds its window.
StartDecision chooseLayout(const ScreenMetrics &screen, bool echelle, const DesignedHeights &designed);

// The layout the stored screen metrics select, if any: the metrics that
// chooseLayout keeps select the layout it opened.
bool activeLayoutKind(int widthPx, int dpi, LayoutKind *kind);

// Takes away what a program killed while writing left in the folders this
// one writes into: the data folder, the roster folder in use and the archive
// folder, each without its sub-folders (see removeLeftovers: what a live run
// is writing stays). Other roster folders are cleaned when they are in use at
// a start.
void removeLeftoversAtStart(const Settings &settings);

// The message of a second start on data a live run of this machine works on:
// it names the data folder.
QString alreadyRunningTitle();
QString alreadyRunningText(const QString &dataFolder);

// The question asked where the data folder's lock names a run this machine
// cannot check (of another machine, or dated in the future): it names the
// machine (where the lock names one), when the lock was written and the
// folder, and asks whether to start all the same.
QString lockedElsewhereTitle();
QString lockedElsewhereText(const QString &dataFolder, const QString &otherMachine, const QDateTime &written,
                            bool inTheFuture);

// The message of a start on a data folder that cannot be written: the
// program goes on, but the driver's settings cannot be kept.
QString dataFolderReadOnlyTitle();
QString dataFolderReadOnlyText(const QString &dataFolder);

// The message of a start on data whose lock file a run that this machine
// cannot see holds this very moment (another machine's, on a share that
// passes locks on): it names the folder, the machine where the lock names
// one, and the file; the start ends.
QString lockInUseTitle();
QString lockInUseText(const QString &dataFolder, const QString &otherMachine, const QString &lockFile);

// The question asked where the data folder can be written but its lock
// cannot be taken: it names the file, the system's reason and what the
// driver can do, says what a start without the lock risks and asks whether
// to start all the same.
QString lockNotTakenTitle();
QString lockNotTakenText(const QString &dataFolder, const QString &lockFile, const QString &reason, bool removing);

// Takes the data folder for a run, asking the driver where the lock found
// cannot be judged from here and telling what each other state means; the
// lock to keep for the run (which may hold nothing: a folder that cannot be
// written, or a start without the lock that the driver chose), or none when
// the program must end.
std::unique_ptr<DataFolderLock> takeDataFolder(const QString &dataFolder);

// "Version 1.0.0": the program's version for the start window and the About box.
QString versionText();

// The catch-all message of a failed start.
QString saturatedTitle();
QString saturatedText();

// Shows the catch-all message (critical icon, OK); does not end the program.
void MessageRessourcesSaturees();

} // namespace vopal
