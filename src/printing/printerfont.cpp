/*
 * Keeps the recto and verso printer-font settings filled and saved. These settings are a name, a
 * size, and bold and italic held as "True"/"False" text. Missing values are filled first from the
 * default printer's font and then from fixed fall-backs, and each filled value is written to its
 * configuration section at once. Police_Recto lets the user pick a recto font, rejects one whose
 * line height on the printer exceeds kMaxRectoFontHeightMm, and saves only a font that was
 * measured. A process-wide PrinterSimulation, when set, replaces the printer queries.
 */
#include "printerfont.h"
#include "core/settings.h"
#include "core/shared.h"
#include "platform/numbers.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace vopal {

namespace {

std::optional<PrinterSimulation> &simulation()
{
    // Function-local static, created on first use; while empty, the real print system is asked.
    static std::optional<PrinterSimulation> sim;
    return sim;
}

const QString kRectoSection = QStringLiteral("PoliceImprimante");
const QString kVersoSection = QStringLiteral("PoliceImprimanteVerso");

// References to one side's globals, so repairFont fills them in place; suffix is appended to every
// key name written.
struct FontSettings {
    QString &name;
    int &size;
    QString &bold;
    QString &italic;
    const QString &section;
    QString suffix;   // "" for the recto keys, "Verso" for the verso ones
};

void repairFont(const FontSettings &s)
{
    ensureBaseFolder();
    auto write = [&](const char *key, const QString &value) {
        configWrite(s.section, QLatin1String(key) + s.suffix, value);
    };
    std::optional<FontChoice> current;
    if (printerInstalled())
        current = printerCurrentFont();
    // A printer font with no family counts as no printer font at all, so every missing field goes
    // to the fixed fall-backs below.
    if (current && current->name.isEmpty())
        current.reset();
    if (current) {
        if (s.name.isEmpty()) {
            s.name = current->name;
            write("PoliceFontName", s.name);
        }
        if (s.size == 0) {
            // Rounded half to even: 8.5 gives 8 and 9.5 gives 10. A result of 0 is not written and
            // is replaced by the fall-back size 8 further down.
            s.size = static_cast<int>(roundHalfEven(current->size));
            if (s.size != 0)
                write("PoliceFontSize", QString::number(s.size));
        }
        if (s.bold.isEmpty()) {
            s.bold = truthText(current->bold);
            write("PoliceFontBold", s.bold);
        }
        if (s.italic.isEmpty()) {
            s.italic = truthText(current->italic);
            write("PoliceFontItalic", s.italic);
        }
    }
    // No printer, or a value it could not give: the fixed fall-backs.
    if (s.name.isEmpty()) {
        s.name = QStringLiteral("MS Sans Serif");
        write("PoliceFontName", s.name);
    }
    if (s.size == 0) {
        s.size = 8;
        write("PoliceFontSize", QStringLiteral("8"));
    }
    if (s.bold.isEmpty()) {
        s.bold = QStringLiteral("False");
        write("PoliceFontBold", s.bold);
    }
    if (s.italic.isEmpty()) {
        s.italic = QStringLiteral("False");
        write("PoliceFontItalic", s.italic);
    }
}

} // namespace

void setPrinterSimulation(std::optional<PrinterSimulation> sim)
{
    simulation() = std::move(sim);
}

bool printerInstalled()
{
    // A set simulation decides alone, even when a real default printer exists.
    if (simulation())
        return simulation()->installed;
    return !QPrinterInfo::defaultPrinter().isNull();
}

std::optional<FontChoice> printerCurrentFont()
{
    if (simulation())
        return simulation()->installed ? simulation()->currentFont : std::nullopt;
    if (!printerInstalled())
        return std::nullopt;
    QPrinter printer(QPrinter::HighResolution);
    // A default QFont resolved for the printer device; QFontInfo reports the family and size
    // actually matched, not those requested.
    const QFontInfo info(QFont(QFont(), &printer));
    return FontChoice{info.family(), info.pointSizeF(), info.bold(), info.italic()};
}

double printerTextHeightMm(const QFont &font, const QString &)
{
    QPrinter printer(QPrinter::HighResolution);
    // Line height in device pixels turned into millimetres: pixels divided by dpi gives inches,
    // times 25.4. For example, 100 px at 1200 dpi is about 2.12 mm.
    return QFontMetricsF(font, &printer).height() * 25.4 / printer.logicalDpiY();
}

bool readTruth(const QString &setting)
{
    // Case and surrounding blanks are ignored, so " true " reads as true; anything else, the empty
    // string included, reads as false.
    return setting.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QFont rectoPrinterFont()
{
    QFont f(g_PoliceFontName);
    // A size of 0 or less keeps QFont's default point size.
    if (g_PoliceFontSize > 0)
        f.setPointSizeF(g_PoliceFontSize);
    f.setBold(readTruth(g_PoliceFontBold));
    f.setItalic(readTruth(g_PoliceFontItalic));
    return f;
}

bool rectoFontComplete()
{
    // Complete means every value is set; ErreurPolice_Recto fills whatever this finds missing.
    return !g_PoliceFontName.isEmpty() && g_PoliceFontSize > 0 && !g_PoliceFontBold.isEmpty()
        && !g_PoliceFontItalic.isEmpty();
}

void Police_Recto()
{
    // Copies taken once, before the loop, so a final cancel undoes every pick made in it.
    const QString oldName = g_PoliceFontName, oldBold = g_PoliceFontBold, oldItalic = g_PoliceFontItalic;
    const int oldSize = g_PoliceFontSize;
    for (;;) {
        // The dialog opens on the current values, which after a rejection are those of the font
        // just refused.
        const FontChoice preset{g_PoliceFontName, double(g_PoliceFontSize), readTruth(g_PoliceFontBold),
                                readTruth(g_PoliceFontItalic)};
        const std::optional<FontChoice> chosen = dialogs().chooseFont(preset);
        if (!chosen) {
            // A font refused as too large is not kept.
            g_PoliceFontName = oldName;
            g_PoliceFontSize = oldSize;
            g_PoliceFontBold = oldBold;
            g_PoliceFontItalic = oldItalic;
            return;
        }
        g_PoliceFontName = chosen->name;
        g_PoliceFontSize = static_cast<int>(roundHalfEven(chosen->size));
        g_PoliceFontBold = truthText(chosen->bold);
        g_PoliceFontItalic = truthText(chosen->italic);
        // Without a printer the font cannot be measured: it serves this run
        // only and is not saved.
        if (!printerInstalled())
            return;
        // Measured with the letter W. A too-tall font stays in the globals while the dialog is
        // shown again.
        if (printerTextHeightMm(rectoPrinterFont(), QStringLiteral("W")) > kMaxRectoFontHeightMm) {
            showMessage(QStringLiteral("ERREUR : TAILLE DES POLICES SUPERIEURES AU MAXIMUM DES BOITES DE TEXTE "),
                        QStringLiteral("ATTENTION LA TAILLE DE CETTE POLICE EST SUPERIEURE A LA TAILLE DES BOITES DE TEXTE")
                            + QStringLiteral(" VEUILLEZ CHOISIR UN POLICE AVEC UNE TAILLE INFERIEURE S.V.P."),
                        MsgIcon::Exclamation);
            continue;
        }
        // Only the recto keys are written here.
        SauvePolicesImprimante();
        return;
    }
}

void ErreurPolice_Recto()
{
    // An empty suffix gives the bare key names, e.g. PoliceFontName in section PoliceImprimante.
    repairFont(FontSettings{g_PoliceFontName, g_PoliceFontSize, g_PoliceFontBold, g_PoliceFontItalic,
                            kRectoSection, QString()});
}

void ErreurPolice_Verso()
{
    // Verso keys carry the suffix, e.g. PoliceFontNameVerso in section PoliceImprimanteVerso.
    repairFont(FontSettings{g_PoliceFontNameVerso, g_PoliceFontSizeVerso, g_PoliceFontBoldVerso,
                            g_PoliceFontItalicVerso, kVersoSection, QStringLiteral("Verso")});
}

bool SauvePolicesImprimante()
{
    bool ok = configWrite(kRectoSection, QStringLiteral("PoliceFontName"), g_PoliceFontName);
    // Each write is attempted even after an earlier one failed; ok ends false if any one of them
    // failed.
    ok = configWrite(kRectoSection, QStringLiteral("PoliceFontSize"), QString::number(g_PoliceFontSize)) && ok;
    ok = configWrite(kRectoSection, QStringLiteral("PoliceFontBold"), g_PoliceFontBold) && ok;
    ok = configWrite(kRectoSection, QStringLiteral("PoliceFontItalic"), g_PoliceFontItalic) && ok;
    return ok;
}

} // namespace vopal
