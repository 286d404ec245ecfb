#pragma once
// The two tuning mock-ups as data: a schematic of one side of the form (frame
// lines and letters) with one button per tuned box and a few buttons for the
// rest. Geometry in twips of the client area; captions verbatim, blanks
// included; per-box buttons name their table entry, whose title (titles.h)
// the position dialog gets as its caption.
#include <QColor>
#include <QString>
#include <span>

namespace vopal {

enum class MockupAction {
    PerBox,        // the position dialog on the entry
    SingleValue,   // the single-value dialog, caption dialogCaption
    LineLength,    // the single-value dialog on the observation line length, then the verso follows it
    Shift,         // the shift and calibration dialog, caption dialogCaption
    Defaults,      // the side's built-in positions back in memory
    Help,          // the help file
    Quit,          // leave: save and reload the table
};

struct MockupButton {
    const char *name;                  // object name
    const char16_t *caption;
    int left, top, width, height;      // twips
    MockupAction action;
    int entry = -1;                    // PerBox: the table entry
    const char16_t *dialogCaption = nullptr;
};

struct MockupLine {
    int x1, y1, x2, y2;
};

struct MockupLetter {
    const char16_t *text;
    int left, top, width, height;
};

struct MockupSpec {
    const char *windowName;
    const char16_t *caption;
    int clientWidth, clientHeight;     // twips
    QColor background;                 // invalid: the system's button face
    QColor letterBackground;           // invalid: transparent
    std::span<const MockupLine> lines;
    std::span<const MockupLetter> letters;
    int instructionLeft, instructionTop, instructionWidth, instructionHeight;
    std::span<const MockupButton> buttons;
    QString defaultsTitle;             // message of the defaults button
    QString defaultsText;
};

// frmReglageChaqueCadre1: 70 boxes of the recto and 8 other buttons.
const MockupSpec &rectoMockup();
// frmReglageChaqueCadre5: 23 boxes of the verso and 6 other buttons.
const MockupSpec &versoMockup();

// "CLIQUEZ SUR LE CADRE QUE VOUS", twenty blanks, "VOULEZ MODIFIER".
QString mockupInstruction();

// Colours of the buttons (red, green, blue).
inline const QColor kMockupBoxColour(192, 192, 255);
inline const QColor kMockupDefaultsColour(192, 255, 192);
inline const QColor kMockupLeaveColour(255, 192, 128);
QColor mockupButtonColour(MockupAction action);

} // namespace vopal
