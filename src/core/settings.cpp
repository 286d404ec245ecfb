/*
 * Maps each Setting to its section and key in "Config.ini", and builds the data folder's paths
 * from the base folder. Every read and write goes through configIni(), so a change of base folder
 * moves all of them together. The Setting overloads only look up configKey and call the section
 * and key versions. The load methods copy sections into the Options, font and identity fields, and
 * the folder setters change memory before they write the file. The file also holds the text rules
 * for font settings, the check that a text can be stored, and the message shown when it cannot.
 */
#include "settings.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace vopal {

// Returns a reference into a static table indexed by the enum's value, so the entries must follow
// Setting's order exactly; the static_assert checks only how many there are, not their order.
const ConfigKey &configKey(Setting setting)
{
    static const QString folders = QStringLiteral("CheminDossiers");
    static const QString identity = QStringLiteral("Cartouche");
    static const QString options = QStringLiteral("Options");
    // In the order of the enum.
    static const ConfigKey table[] = {
        {folders, QStringLiteral("Hdgenerique")},
        {folders, QStringLiteral("HdArchive")},
        {folders, QStringLiteral("OuestVopal")},
        {folders, QStringLiteral("DossierRlt")},
        {QStringLiteral("Echelle Editeur"), QStringLiteral("Echelle")},
        {QStringLiteral("EV en LOC"), QStringLiteral("LOC")},
        {identity, QStringLiteral("condition")},
        {identity, QStringLiteral("Nom")},
        {identity, QStringLiteral("Prenom")},
        {identity, QStringLiteral("Etablissement")},
        {identity, QStringLiteral("Residence")},
        {identity, QStringLiteral("Immatriculation")},
        {options, QStringLiteral("Enaug")},
        {options, QStringLiteral("Eneng")},
        {options, QStringLiteral("PasImpB1")},
        {options, QStringLiteral("PasImpB2")},
        {options, QStringLiteral("Enaut")},
        {options, QStringLiteral("Emtaut")},
        {options, QStringLiteral("Nbvhe")},
        {options, QStringLiteral("IndCompo")},
        {options, QStringLiteral("NbUm")},
        {options, QStringLiteral("LettreAutom")},
        {options, QStringLiteral("Calendrier")},
        {options, QStringLiteral("PrefixTrain")},
    };
    static_assert(std::size(table) == size_t(Setting::OptPrefixTrain) + 1, "one entry per setting");
    return table[size_t(setting)];
}

bool Options::calendarOn() const
{
    const QString t = calendrier.trimmed();
    // Only a value whose number is 1 and that starts with a digit, "+" or "." counts as on. A
    // value starting with a letter or "-" is off whatever valNumber makes of it, and an empty or
    // blank value is off.
    return !t.isEmpty() && valNumber(t) == 1 && (t[0].isDigit() || t[0] == u'+' || t[0] == u'.');
}

bool readTruth(const QString &setting)
{
    // Surrounding blanks are ignored, so " true " is true, while "1" or "Yes" read as false.
    return setting.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool fontComplete(const PrinterFontSettings &font)
{
    // A size of 0 or less counts as missing.
    return !font.name.isEmpty() && font.size > 0 && !font.bold.isEmpty() && !font.italic.isEmpty();
}

void fillFixedFontDefaults(PrinterFontSettings &font)
{
    // Only empty texts and a size of exactly 0 are replaced. A negative size stays, so
    // fontComplete still reports such a font as incomplete afterwards.
    if (font.name.isEmpty())
        font.name = kFallbackFontName;
    if (font.size == 0)
        font.size = kFallbackFontSize;
    if (font.bold.isEmpty())
        font.bold = kFallbackFontStyle;
    if (font.italic.isEmpty())
        font.italic = kFallbackFontStyle;
}

const FontKeys &fontKeys(FontSide side)
{
    static const FontKeys recto {QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName"),
        QStringLiteral("PoliceFontSize"), QStringLiteral("PoliceFontBold"), QStringLiteral("PoliceFontItalic")};
    static const FontKeys verso {QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontNameVerso"),
        QStringLiteral("PoliceFontSizeVerso"), QStringLiteral("PoliceFontBoldVerso"),
        QStringLiteral("PoliceFontItalicVerso")};
    // Any side other than Recto gets the verso keys.
    return side == FontSide::Recto ? recto : verso;
}

QString Settings::baseFolder() const
{
    // An empty stored folder means the application folder, worked out again on each call.
    return m_baseFolder.isEmpty() ? withTrailingSep(applicationFolder()) : m_baseFolder;
}

void Settings::setBaseFolder(const QString &folder)
{
    // An empty folder is stored as an empty text so that baseFolder falls back to the application
    // folder; any other folder gets its separator here.
    m_baseFolder = folder.isEmpty() ? QString() : withTrailingSep(folder);
}

QString Settings::dataFolder() const
{
    // Each path from here on is rebuilt from baseFolder on every call, so a later setBaseFolder
    // changes where every read and write goes.
    return withTrailingSep(joinPath(baseFolder(), QStringLiteral("DataBul")));
}

QString Settings::dataFile(const QString &name) const
{
    return joinPath(dataFolder(), name);
}

QString Settings::configIni() const
{
    return dataFile(QStringLiteral("Config.ini"));
}

QString Settings::configText(const QString &section, const QString &key) const
{
    // Each read goes to the file again through LectureINI; nothing is cached between calls.
    return LectureINI(configIni(), section, key).text;
}

double Settings::configNumber(const QString &section, const QString &key) const
{
    return LectureINI(configIni(), section, key).number;
}

int Settings::configWhole(const QString &section, const QString &key) const
{
    return wholeNumber(configNumber(section, key));
}

WriteResult Settings::configWrite(const QString &section, const QString &key, const QString &value) const
{
    return EcritureINI(configIni(), section, key, value);
}

QString Settings::configText(Setting setting) const
{
    const ConfigKey &k = configKey(setting);
    return configText(k.section, k.key);
}

double Settings::configNumber(Setting setting) const
{
    const ConfigKey &k = configKey(setting);
    return configNumber(k.section, k.key);
}

int Settings::configWhole(Setting setting) const
{
    const ConfigKey &k = configKey(setting);
    return configWhole(k.section, k.key);
}

WriteResult Settings::configWrite(Setting setting, const QString &value) const
{
    const ConfigKey &k = configKey(setting);
    return configWrite(k.section, k.key, value);
}

void Settings::loadOptions()
{
    // In the order of the file; "NbUm" and "PrefixEngin" are used by nothing.
    options.enaug = configWhole(Setting::OptEnaug);
    options.eneng = configWhole(Setting::OptEneng);
    options.pasImpB1 = configWhole(Setting::OptPasImpB1);
    options.pasImpB2 = configWhole(Setting::OptPasImpB2);
    options.enaut = configWhole(Setting::OptEnaut);
    // These four stay as the texts read from the file; they are not turned into numbers.
    options.emtaut = configText(Setting::OptEmtaut);
    // Read as a plain number, not through the whole-number rule, so a fraction is kept.
    options.nbvhe = configNumber(Setting::OptNbvhe);
    options.indCompo = configText(Setting::OptIndCompo);
    options.lettreAutom = configText(Setting::OptLettreAutom);
    options.calendrier = configText(Setting::OptCalendrier);
    options.prefixTrain = configText(Setting::OptPrefixTrain);
}

void Settings::loadFont(FontSide side)
{
    // Writes through font(side), so every field of the chosen side is overwritten, even with the
    // empty text or 0 of a missing key.
    const FontKeys &k = fontKeys(side);
    PrinterFontSettings &f = font(side);
    f.name = configText(k.section, k.name);
    f.size = configWhole(k.section, k.size);
    f.bold = configText(k.section, k.bold);
    f.italic = configText(k.section, k.italic);
}

void Settings::loadCartoucheCondition()
{
    cartoucheCondition = configWhole(Setting::IdentityDone);
}

std::array<QString, 5> Settings::identity() const
{
    // Each of the five boxes is a separate read of the file, made on every call.
    return {configText(Setting::IdentityName), configText(Setting::IdentityFirstName),
            configText(Setting::IdentityEstablishment), configText(Setting::IdentityResidence),
            configText(Setting::IdentityRegistration)};
}

void Settings::chooseEngineListFile()
{
    // Uses options.enaut as last loaded, so loadOptions must run first for the choice to follow
    // the file.
    if (options.enaut == 0)
        enginListFile = kListeEnginsFile;
    else if (options.enaut == 1)
        enginListFile = kListeEnginsAutFile;
}

WriteResult Settings::setGenericFolder(const QString &folder)
{
    // The file gets the same spelling as memory.
    return setGenericFolder(folder, folder);
}

WriteResult Settings::setGenericFolder(const QString &folder, const QString &stored)
{
    // Memory is set before the write is tried, so it holds the new folder even when the result
    // reports a failure.
    hdGenerique = folder;
    return configWrite(Setting::GenericFolder, stored);
}

WriteResult Settings::setArchiveFolder(const QString &folder)
{
    return setArchiveFolder(folder, folder);
}

WriteResult Settings::setArchiveFolder(const QString &folder, const QString &stored)
{
    hdArchive = folder;
    return configWrite(Setting::ArchiveFolder, stored);
}

bool settingsCanHold(const QString &text)
{
    // The code page is checked first. Then any control character, a tab or a line break for
    // instance, refuses the text. An empty text passes.
    if (!fitsCp1252(text))
        return false;
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

void refuseUnstorable(const QString &what, const QString &outcome)
{
    // Only shows the message; `outcome` follows on its own line after CR LF, and the caller
    // decides what actually happens.
    showMessage(QStringLiteral("Erreur"),
                what + QStringLiteral(" contient un caractère que les fichiers de réglages ne peuvent pas garder ")
                    + QStringLiteral("tel quel") + kCrLf
                    + QStringLiteral("(lettre hors de l'alphabet occidental, retour à la ligne ou autre caractère ")
                    + QStringLiteral("de contrôle).") + kCrLf + outcome,
                MsgIcon::Exclamation);
}

} // namespace vopal
