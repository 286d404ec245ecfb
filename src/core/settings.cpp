#include "settings.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace vopal {

namespace {

QString &baseFolderSlot()
{
    static QString folder;
    return folder;
}

const QString kOptions = QStringLiteral("Options");

} // namespace

QString baseFolder()
{
    ensureBaseFolder();
    return baseFolderSlot();
}

void setBaseFolder(const QString &folder)
{
    baseFolderSlot() = folder.isEmpty() ? QString() : withTrailingSep(folder);
}

void ensureBaseFolder()
{
    if (baseFolderSlot().isEmpty())
        baseFolderSlot() = withTrailingSep(applicationFolder());
}

QString dataFolder()
{
    return withTrailingSep(joinPath(baseFolder(), QStringLiteral("DataBul")));
}

QString dataFile(const QString &name)
{
    return joinPath(dataFolder(), name);
}

QString configIni()
{
    return dataFile(QStringLiteral("Config.ini"));
}

ScreenState &runScreen()
{
    static ScreenState screen;
    return screen;
}

QString configText(const QString &section, const QString &key)
{
    return LectureINI(configIni(), section, key).text;
}

double configNumber(const QString &section, const QString &key)
{
    return LectureINI(configIni(), section, key).number;
}

int configWhole(const QString &section, const QString &key)
{
    return wholeNumber(configNumber(section, key));
}

bool configWrite(const QString &section, const QString &key, const QString &value)
{
    return EcritureINI(configIni(), section, key, value).ok;
}

bool Options::calendarOn() const
{
    const QString t = calendrier.trimmed();
    return !t.isEmpty() && valNumber(t) == 1 && (t[0].isDigit() || t[0] == u'+' || t[0] == u'.');
}

const FontKeys &fontKeys(FontSide side)
{
    static const FontKeys recto{QStringLiteral("PoliceImprimante"), QStringLiteral("PoliceFontName"),
                                QStringLiteral("PoliceFontSize"), QStringLiteral("PoliceFontBold"),
                                QStringLiteral("PoliceFontItalic")};
    static const FontKeys verso{QStringLiteral("PoliceImprimanteVerso"), QStringLiteral("PoliceFontNameVerso"),
                                QStringLiteral("PoliceFontSizeVerso"), QStringLiteral("PoliceFontBoldVerso"),
                                QStringLiteral("PoliceFontItalicVerso")};
    return side == FontSide::Recto ? recto : verso;
}

void Settings::loadOptions()
{
    // In the order of the file; "NbUm" and "PrefixEngin" are used by nothing.
    options.enaug = configWhole(kOptions, QStringLiteral("Enaug"));
    options.eneng = configWhole(kOptions, QStringLiteral("Eneng"));
    options.pasImpB1 = configWhole(kOptions, QStringLiteral("PasImpB1"));
    options.pasImpB2 = configWhole(kOptions, QStringLiteral("PasImpB2"));
    options.enaut = configWhole(kOptions, QStringLiteral("Enaut"));
    options.emtaut = configText(kOptions, QStringLiteral("Emtaut"));
    options.nbvhe = configNumber(kOptions, QStringLiteral("Nbvhe"));
    options.indCompo = configText(kOptions, QStringLiteral("IndCompo"));
    options.lettreAutom = configText(kOptions, QStringLiteral("LettreAutom"));
    options.calendrier = configText(kOptions, QStringLiteral("Calendrier"));
    options.prefixTrain = configText(kOptions, QStringLiteral("PrefixTrain"));
}

void Settings::loadFont(FontSide side)
{
    const FontKeys &k = fontKeys(side);
    PrinterFontSettings &f = font(side);
    f.name = configText(k.section, k.name);
    f.size = configWhole(k.section, k.size);
    f.bold = configText(k.section, k.bold);
    f.italic = configText(k.section, k.italic);
}

void Settings::loadCartoucheCondition()
{
    cartoucheCondition = configWhole(QStringLiteral("Cartouche"), QStringLiteral("condition"));
}

std::array<QString, 5> Settings::identity()
{
    const QString ca = QStringLiteral("Cartouche");
    return {configText(ca, QStringLiteral("Nom")), configText(ca, QStringLiteral("Prenom")),
            configText(ca, QStringLiteral("Etablissement")), configText(ca, QStringLiteral("Residence")),
            configText(ca, QStringLiteral("Immatriculation"))};
}

void Settings::chooseEngineListFile()
{
    if (options.enaut == 0)
        enginListFile = kListeEnginsFile;
    else if (options.enaut == 1)
        enginListFile = kListeEnginsAutFile;
}

} // namespace vopal
