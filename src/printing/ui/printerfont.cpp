#include "printerfont.h"
#include "core/settings.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/seams.h"
#include "platform/ui/printerlist.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>

namespace vopal {

namespace {

void repairFont(PrinterQuestions &questions, Settings &settings, FontSide side)
{
    const OnePrinterAnswer oneRepair(questions);
    PrinterFontSettings &s = settings.font(side);
    const FontKeys &keys = fontKeys(side);
    // The repaired font is used for this run whatever the file keeps; the
    // next start repairs it again, so a failed write is not told.
    auto write = [&](const QString &key, const QString &value) {
        static_cast<void>(settings.configWrite(keys.section, key, value));
    };
    std::optional<FontChoice> current;
    if (printerInstalled(questions))
        current = printerCurrentFont(questions);
    if (current && current->name.isEmpty())
        current.reset();
    if (current) {
        if (s.name.isEmpty()) {
            s.name = current->name;
            write(keys.name, s.name);
        }
        // A size of 0 or less is no size at all.
        if (s.size <= 0) {
            s.size = wholeNumber(current->size);
            if (s.size > 0)
                write(keys.size, QString::number(s.size));
        }
        if (s.bold.isEmpty()) {
            s.bold = truthText(current->bold);
            write(keys.bold, s.bold);
        }
        if (s.italic.isEmpty()) {
            s.italic = truthText(current->italic);
            write(keys.italic, s.italic);
        }
    }
    // No printer, or a value it could not give: the fixed fall-backs.
    if (s.name.isEmpty()) {
        s.name = kFallbackFontName;
        write(keys.name, s.name);
    }
    if (s.size <= 0) {
        s.size = kFallbackFontSize;
        write(keys.size, QString::number(s.size));
    }
    if (s.bold.isEmpty()) {
        s.bold = kFallbackFontStyle;
        write(keys.bold, s.bold);
    }
    if (s.italic.isEmpty()) {
        s.italic = kFallbackFontStyle;
        write(keys.italic, s.italic);
    }
}

// The printer chosen in the set-up while the print system still has it;
// empty: the default printer.
QString chosenPrinter(PrinterQuestions &questions, const Settings &settings)
{
    if (settings.printerChoice && questions.printerList().has(settings.printerChoice->printerName))
        return settings.printerChoice->printerName;
    return QString();
}

// A font chosen that "Config.ini" does not hold: the driver is told, since
// the next start would print in the one it holds.
void fontNotSaved(FontSide side, const QString &why)
{
    showMessage(QString(),
                (side == FontSide::Recto ? QStringLiteral("La police d'impression du recto")
                                         : QStringLiteral("La police d'impression du verso"))
                    + QStringLiteral(" n'a pas pu être enregistrée dans le fichier Config.ini.") + kCrLf + why + kCrLf
                    + QStringLiteral("Elle reste en vigueur jusqu'à la fermeture du logiciel."),
                MsgIcon::Exclamation);
}

} // namespace

void startPrinterProbe(PrinterQuestions &questions)
{
    // Asking the print system takes a while, and the start does other work
    // meanwhile.
    if (!platformSeams().simulatedPrinter())
        questions.startReading();
}

bool printerInstalled(PrinterQuestions &questions)
{
    if (const std::optional<PrinterSimulation> sim = platformSeams().simulatedPrinter())
        return sim->installed;
    // Asked again each time, outside one task, as a printer may have been
    // installed since.
    return !questions.printerList().defaultName.isEmpty();
}

bool printerAvailable(PrinterQuestions &questions, const Settings &settings)
{
    return !chosenPrinter(questions, settings).isEmpty() || printerInstalled(questions);
}

std::optional<FontChoice> printerCurrentFont(PrinterQuestions &questions)
{
    if (const std::optional<PrinterSimulation> sim = platformSeams().simulatedPrinter())
        return sim->installed ? sim->currentFont : std::nullopt;
    if (!printerInstalled(questions))
        return std::nullopt;
    QPrinter printer(QPrinter::HighResolution);
    const QFontInfo info(QFont(QFont(), &printer));
    return FontChoice{info.family(), info.pointSizeF(), info.bold(), info.italic()};
}

double printerTextHeightMm(const QFont &font, const QString &, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    return QFontMetricsF(font, &printer).height() * 25.4 / printer.logicalDpiY();
}

QFont printerFont(const PrinterFontSettings &s)
{
    QFont f(s.name);
    if (s.size > 0)
        f.setPointSizeF(s.size);
    f.setBold(readTruth(s.bold));
    f.setItalic(readTruth(s.italic));
    return f;
}

QFont rectoPrinterFont(const Settings &settings)
{
    return printerFont(settings.rectoFont);
}

bool rectoFontComplete(const Settings &settings)
{
    return fontComplete(settings.rectoFont);
}

FontChoiceOutcome choosePrinterFont(PrinterQuestions &questions, Settings &settings, FontSide side,
                                    double maxHeightMm, const std::function<void()> &chosen)
{
    const OnePrinterAnswer oneChoice(questions);
    PrinterFontSettings &font = settings.font(side);
    const PrinterFontSettings before = font;
    const auto presetOf = [](const PrinterFontSettings &f) {
        return FontChoice{f.name, double(f.size), readTruth(f.bold), readTruth(f.italic)};
    };
    for (;;) {
        const std::optional<FontChoice> choice = dialogs().chooseFont(presetOf(font));
        if (!choice) {
            // A font refused as too large is not kept: the one of before is.
            font = before;
            return FontChoiceOutcome::Unchanged;
        }
        if (chosen)
            chosen();
        // The font in force confirmed as it is: it has printed so far, and
        // its keys keep their text (a size written "10,5" on another machine,
        // a face this system lacks and could only measure in another one).
        const FontChoice stored = presetOf(before);
        if (choice->name == stored.name && wholeNumber(choice->size) == before.size && choice->bold == stored.bold
            && choice->italic == stored.italic) {
            font = before;
            return FontChoiceOutcome::Unchanged;
        }
        font.name = choice->name;
        font.size = wholeNumber(choice->size);
        font.bold = truthText(choice->bold);
        font.italic = truthText(choice->italic);
        // Without a printer the font cannot be measured: it serves this run
        // only and is not saved. The printer chosen in the set-up is the one
        // the bulletins go to, default printer or not.
        if (!printerAvailable(questions, settings)) {
            fontNotSaved(side, QStringLiteral("Aucune imprimante n'est installée pour en mesurer la taille."));
            return FontChoiceOutcome::NotSaved;
        }
        if (printerTextHeightMm(printerFont(font), QStringLiteral("W"), chosenPrinter(questions, settings))
            > maxHeightMm) {
            showMessage(QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "),
                        QStringLiteral("ATTENTION LA TAILLE DE CETTE POLICE EST SUPERIEURE A LA TAILLE DES BOITES DE TEXTE")
                            + QStringLiteral(" VEUILLEZ CHOISIR UN POLICE AVEC UNE TAILLE INFERIEURE S.V.P."),
                        MsgIcon::Exclamation);
            continue;
        }
        // The size is written as the whole number in force, which every start
        // reads back the same whatever the regional settings.
        if (const WriteResult w = saveFontSettings(settings, side); !w) {
            fontNotSaved(side, QStringLiteral("Raison : ") + w.error);
            return FontChoiceOutcome::NotSaved;
        }
        return FontChoiceOutcome::Saved;
    }
}

void Police_Recto(PrinterQuestions &questions, Settings &settings)
{
    const OnePrinterAnswer oneChoice(questions);
    // Missing settings come from the printer first, and are written.
    if (!rectoFontComplete(settings) && printerInstalled(questions))
        ErreurPolice_Recto(questions, settings);
    choosePrinterFont(questions, settings, FontSide::Recto, kMaxRectoFontHeightMm);
}

void ErreurPolice_Recto(PrinterQuestions &questions, Settings &settings)
{
    repairFont(questions, settings, FontSide::Recto);
}

void ErreurPolice_Verso(PrinterQuestions &questions, Settings &settings)
{
    repairFont(questions, settings, FontSide::Verso);
}

WriteResult saveFontSettings(const Settings &settings, FontSide side)
{
    const PrinterFontSettings &s = settings.font(side);
    const FontKeys &k = fontKeys(side);
    // The four keys in one rewrite: the file never holds half a font.
    return EcritureINIMany(settings.configIni(), {{k.section, k.name, s.name},
                                                  {k.section, k.size, QString::number(s.size)},
                                                  {k.section, k.bold, s.bold},
                                                  {k.section, k.italic, s.italic}});
}

WriteResult SauvePolicesImprimante(const Settings &settings)
{
    return saveFontSettings(settings, FontSide::Recto);
}

} // namespace vopal
