#pragma once
// "Config.ini" of the data folder and what the program keeps of it: the
// options, the printer fonts, the folders and the identity block, read in one
// load with one number rule, then changed only by the dialogs that write them.
#include "platform/dialogs.h"
#include <QString>
#include <array>
#include <optional>

namespace vopal {

// ---------------------------------------------------------------- the run

// The application folder (g_BaseFolder), with a separator at its end. It is
// the program's folder until the settings name another one that holds a data
// folder.
QString baseFolder();
void setBaseFolder(const QString &folder);
// Makes sure the base folder is known (the program's folder when empty).
void ensureBaseFolder();

// The data folder "DataBul" under the base folder, with a separator at its end.
QString dataFolder();
// A file of the data folder.
QString dataFile(const QString &name);
// "Config.ini" of the data folder.
QString configIni();

// The screen as the run uses it to choose the editor layout: measured at
// start, set to 800 pixels at 96 dpi while the reduced scale is in force.
struct ScreenState {
    int widthPx = 0;        // g_ScreenWidthPx
    int heightPx = 0;       // g_ScreenHeightPx
    int dpi = 0;            // g_ScreenDpi
    bool echelle = false;   // g_Echelle: the reduced-scale flag
};
ScreenState &runScreen();

// ---------------------------------------------------------------- Config.ini

// Reads a key of "Config.ini" as text or as a number.
QString configText(const QString &section, const QString &key);
double configNumber(const QString &section, const QString &key);
// The number rule of every whole-number setting: the key's numeric value
// rounded half to even (0.6 reads as 1, 2.5 as 2).
int configWhole(const QString &section, const QString &key);
// Writes a key of "Config.ini"; returns whether it was written.
bool configWrite(const QString &section, const QString &key, const QString &value);

// Section "Options".
struct Options {
    int enaug = 0;          // g_OptEnaug: new stations join their list
    int eneng = 0;          // g_OptEneng: new engines join their list
    int enaut = 0;          // g_OptEnaut: railcar mode
    int pasImpB1 = 0;       // g_OptPasImpB1: block B1 not printed
    int pasImpB2 = 0;       // g_OptPasImpB2: block B2 not printed
    double nbvhe = 0;       // g_OptNbvhe: vehicles per railcar unit
    QString emtaut;         // g_OptEmtaut: railcar EMT
    QString indCompo;       // g_OptIndCompo: railcar composition index
    QString lettreAutom;    // g_OptLettreAutom: railcar letter
    QString calendrier;     // g_OptCalendrier: key text, or "1"/"0" once the dialog set it
    QString prefixTrain;    // g_OptPrefixTrain

    // True when the calendar option reads as the number 1.
    bool calendarOn() const;
};

// A printer font: sections "PoliceImprimante" and "PoliceImprimanteVerso".
struct PrinterFontSettings {
    QString name;           // g_PoliceFontName
    int size = 0;           // g_PoliceFontSize (0: not set)
    QString bold;           // g_PoliceFontBold: "True" or "False"
    QString italic;         // g_PoliceFontItalic
};

enum class FontSide { Recto, Verso };
// The section and the four keys of a side's printer font.
struct FontKeys {
    QString section, name, size, bold, italic;
};
const FontKeys &fontKeys(FontSide side);

inline const QString kListeEnginsFile = QStringLiteral("ListeEngins.txt");
inline const QString kListeEnginsAutFile = QStringLiteral("ListeEnginsAut.txt");

struct Settings {
    Options options;
    PrinterFontSettings rectoFont;
    PrinterFontSettings versoFont;
    QString hdGenerique;            // g_Hdgenerique: the roster folder in use
    QString hdArchive;              // g_HdArchive
    int cartoucheCondition = 0;     // g_CartoucheCondition: 0 on the very first start
    // g_EnginListFile: the engine list in use. A railcar value other than 0
    // or 1 leaves it as it is, so a run starts with that of the normal mode
    // (railcar mode is on for 1 only): never a list without a file.
    QString enginListFile = kListeEnginsFile;
    // The printer and its settings chosen in "Configuration de l'impression",
    // for this run only (never saved); none: the default printer.
    std::optional<PrinterChoice> printerChoice;

    PrinterFontSettings &font(FontSide side) { return side == FontSide::Recto ? rectoFont : versoFont; }
    const PrinterFontSettings &font(FontSide side) const
    {
        return side == FontSide::Recto ? rectoFont : versoFont;
    }

    // Readers of the sections, each with the number rule above.
    void loadOptions();
    void loadFont(FontSide side);
    void loadCartoucheCondition();
    // The identity block "Cartouche": name, first name, establishment,
    // residence, registration number (recto boxes 1 to 5).
    static std::array<QString, 5> identity();
    // g_EnginListFile from the railcar option: unchanged for a value that is
    // neither 0 nor 1.
    void chooseEngineListFile();
};

} // namespace vopal
