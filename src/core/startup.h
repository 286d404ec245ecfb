#pragma once
// The choice of the editor layout from the screen, and the refusals of
// screens on which no layout works.
#include "platform/screen.h"
#include <QString>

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

// From the measured screen and the scale flag read from "Config.ini": a
// refusal with its message, or the layout that fits the screen best and the
// metrics kept for the run (every screen gets one or the other).
StartDecision chooseLayout(const ScreenMetrics &screen, bool echelle);

// The layout the stored screen metrics select, if any: the metrics that
// chooseLayout keeps select the layout it opened.
bool activeLayoutKind(int widthPx, int dpi, LayoutKind *kind);

// Takes away what a program killed while writing left in the folders this
// one writes into: the data folder, the roster folder in use and the archive
// folder, each without its sub-folders (see removeLeftovers). Other roster
// folders are cleaned when they are in use at a start.
void removeLeftoversAtStart(const Settings &settings);

// "Version 1.0.0": the program's version for the start window and the About box.
QString versionText();

// The catch-all message of a failed start.
QString saturatedTitle();
QString saturatedText();

// Shows the catch-all message (critical icon, OK); does not end the program.
void MessageRessourcesSaturees();

} // namespace vopal
