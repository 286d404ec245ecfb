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

// The screens the editor layouts are made for. The reduced layout wants 800
// pixels, the standard and the large-font ones 1024; up to 100 dpi is normal
// fonts, large fonts go up to 120 dpi.
inline constexpr int kReducedScreenWidth = 800;
inline constexpr int kStandardScreenWidth = 1024;
inline constexpr int kNormalFontMaxDpi = 100;
inline constexpr int kLargeFontMaxDpi = 120;

// Large fonts: above 100 dpi.
constexpr bool isLargeFont(int dpi)
{
    return dpi > kNormalFontMaxDpi;
}

// A screen wide enough for the standard layout, in normal fonts.
constexpr bool isStandardScreen(int width, int dpi)
{
    return width >= kStandardScreenWidth && !isLargeFont(dpi);
}

// A screen wide enough for the large-font layout, in large fonts.
constexpr bool isLargeFontScreen(int width, int dpi)
{
    return width >= kStandardScreenWidth && isLargeFont(dpi);
}

// The width of the reduced layout, as the run keeps it for a screen of 800 to
// 1023 pixels and for the reduced scale chosen on a larger one.
constexpr bool isReducedScreen(int width)
{
    return width == kReducedScreenWidth;
}

} // namespace vopal
