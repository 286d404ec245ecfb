#pragma once
// The printer fonts: the recto font chosen by the driver (section
// "PoliceImprimante" of "Config.ini"), the repair of missing recto and verso
// font settings, and what the program asks of the printer about fonts.
#include "core/settings.h"
#include "platform/dialogs.h"
#include <QFont>
#include <functional>
#include <QString>
#include <optional>

namespace vopal {

class PrinterQuestions;

// Tallest accepted height, in mm, of a line of "W" in the recto font.
inline constexpr double kMaxRectoFontHeightMm = 4.3;

// Whether a default printer is installed. A print system that does not
// answer has none, and is not waited for (platform/ui/printerlist.h).
bool printerInstalled(PrinterQuestions &questions);
// Whether there is a printer to print on: the one chosen in "Configuration
// de l'impression" while it is there, else the default printer.
bool printerAvailable(PrinterQuestions &questions, const Settings &settings);
// Starts asking the print system in the background; the next question about
// printers takes that answer instead of asking again.
void startPrinterProbe(PrinterQuestions &questions);
// The font the default printer starts with; nullopt when it cannot be read.
std::optional<FontChoice> printerCurrentFont(PrinterQuestions &questions);
// Height of one line of the text in the font on a printer (empty: the
// default printer), in mm.
double printerTextHeightMm(const QFont &font, const QString &text, const QString &printerName = QString());

// A printer font of the settings (readTruth, fontComplete: core/settings.h).
QFont printerFont(const PrinterFontSettings &font);
QFont rectoPrinterFont(const Settings &settings);
bool rectoFontComplete(const Settings &settings);

// What a choice of printer font came to.
enum class FontChoiceOutcome {
    Unchanged,      // the dialog was cancelled, or confirmed on the font in force:
                    // that font stays, nothing is measured or written
    Saved,          // a font was chosen, accepted and written
    NotSaved        // chosen without a printer to measure it, or "Config.ini"
                    // could not keep it: in force for this run only (the
                    // driver was told)
};

// The font dialog preset with a side's printer font; a font whose "W" would
// stand taller than maxHeightMm is refused with a message and the dialog shown
// again preset with it; Cancel keeps the font that was there before, and so
// does OK on it unchanged. `chosen` runs once a font has come back from the
// dialog.
FontChoiceOutcome choosePrinterFont(PrinterQuestions &questions, Settings &settings, FontSide side,
                                    double maxHeightMm, const std::function<void()> &chosen = nullptr);

// The font choice of the Police menus, for the recto: a missing setting is
// completed from the printer first.
void Police_Recto(PrinterQuestions &questions, Settings &settings);

// Fills every missing recto (verso) font setting from the printer's current
// font, or from "MS Sans Serif", 8, "False", "False" when the printer cannot
// be asked, and writes each filled key to "Config.ini". No message.
void ErreurPolice_Recto(PrinterQuestions &questions, Settings &settings);
void ErreurPolice_Verso(PrinterQuestions &questions, Settings &settings);

// Writes the four keys of a side's printer font. Returns whether all were
// written, and why not.
WriteResult saveFontSettings(const Settings &settings, FontSide side);
// The recto's: section "PoliceImprimante".
WriteResult SauvePolicesImprimante(const Settings &settings);

} // namespace vopal
