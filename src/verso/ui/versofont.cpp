#include "versofont.h"
#include "printing/ui/printerfont.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "verso/versocells.h"

namespace vopal {

VersoFontOutcome Police_Verso(Settings &settings, const std::function<void()> &chosen)
{
    PrinterFontSettings &font = settings.versoFont;
    const PrinterFontSettings before = font;
    for (;;) {
        const FontChoice preset{font.name, double(font.size), readTruth(font.bold), readTruth(font.italic)};
        const std::optional<FontChoice> choice = dialogs().chooseFont(preset);
        if (!choice) {
            // A font refused as too large is not kept: the one of before is.
            font = before;
            return VersoFontOutcome::Unchanged;
        }
        if (chosen)
            chosen();
        font.name = choice->name;
        font.size = wholeNumber(choice->size);
        font.bold = truthText(choice->bold);
        font.italic = truthText(choice->italic);
        // Without a printer the font cannot be measured: it serves this run
        // only and is not saved.
        if (!printerInstalled())
            return VersoFontOutcome::NotSaved;
        if (printerTextHeightMm(printerFont(font), QStringLiteral("W")) > kObsFieldHeightMm) {
            showMessage(QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "),
                        QStringLiteral("ATTENTION LA TAILLE DE CETTE POLICE EST SUPERIEURE A LA TAILLE DES BOITES DE TEXTE")
                            + QStringLiteral(" VEUILLEZ CHOISIR UN POLICE AVEC UNE TAILLE INFERIEURE S.V.P."),
                        MsgIcon::Exclamation);
            continue;
        }
        SauvePolicesImprimanteVerso(settings);
        return VersoFontOutcome::Saved;
    }
}

bool SauvePolicesImprimanteVerso(const Settings &settings)
{
    // The size as the whole number in force, which every start reads back
    // the same whatever the regional settings.
    return saveFontSettings(settings, FontSide::Verso);
}

} // namespace vopal
