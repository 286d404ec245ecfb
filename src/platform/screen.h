#pragma once

namespace vopal {

// What the program knows of the screen: width and height in device-independent
// pixels and the logical dots per inch, as the windowing system reports them.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int dpi = 0;
};

// Measures the primary screen.
ScreenMetrics LectureEcran();

} // namespace vopal
