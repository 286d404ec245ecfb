#pragma once
// The choice of the editor layout from the screen, and the refusals of
// screens on which no layout works.
#include "platform/screen.h"
#include <QString>

namespace vopal {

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

} // namespace vopal
