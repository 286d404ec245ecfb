#pragma once

#include <QByteArray>
#include <QList>

namespace vopal {

// What the program knows of the screen: its width and height in pixels and
// the logical dots per inch the desktop gives, as the windowing system reports
// them (Qt's own scaling kept off: keepQtFromScaling).
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    int dpi = 0;
};

// Measures the primary screen.
ScreenMetrics LectureEcran();

// The environment variables that keepQtFromScaling changed, as the session
// gave them.
class ScalingEnvironment {
public:
    // Puts them back as they were: the programs Vopal starts (the help
    // viewer, the system-information tool) scale as the desktop wants them
    // to. Call it once the application object exists (Qt has read them
    // then), from the main thread, when no other thread reads the
    // environment.
    void restore() const;

private:
    friend ScalingEnvironment keepQtFromScaling();
    struct Variable {
        const char *name = nullptr;
        bool set = false;
        QByteArray value;
    };
    QList<Variable> m_saved;
};

// Qt scales every window by the desktop's dpi on its own (by 1.25 at 120 dpi,
// 1.5 at 144): the program would be told of a screen of 819 x 614 pixels at
// 96 dpi on a 1024 x 768 one at 120 dpi, pick its layout from that, and see
// its pictures resampled. The editor layouts are the program's own answer to
// the dpi (the large-font one is drawn for 120 dpi fonts), so Qt must not scale
// on top of them: with its scaling off, the program sees the screen's own
// pixels and the desktop's dpi (Xft.dpi of the X resources), and Qt draws the
// fonts at that dpi. A scale factor the session sets for all Qt programs is
// dropped for the same reason (Qt applies it even with its scaling off).
// Qt reads these settings from the environment when the application object is
// made: call this before, while the program has no other thread (changing
// the environment races with any thread that reads it), and give the
// environment back afterwards with the result's restore().
[[nodiscard]] ScalingEnvironment keepQtFromScaling();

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
