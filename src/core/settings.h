#pragma once
// "Config.ini" of the data folder and what the program keeps of it: the
// options, the printer fonts, the folders and the identity block, read in one
// load with one number rule, then changed only by the dialogs that write them.
// They also hold the run's application folder, under which "Config.ini" and
// every other data file lie.
#include "platform/writeresult.h"
#include "platform/dialogs.h"
#include <QString>
#include <array>
#include <optional>

namespace vopal {

// ---------------------------------------------------------------- the run

// The screen as the run uses it to choose the editor layout: measured at
// start, set to 800 pixels at 96 dpi while the reduced scale is in force.
struct ScreenState {
    int widthPx = 0;
    int heightPx = 0;
    int dpi = 0;
    bool echelle = false;   // the reduced-scale flag
};

// ---------------------------------------------------------------- Config.ini

// Every setting the program reads or writes by name. The printer fonts have
// their own table (fontKeys) as their keys come per side.
enum class Setting {
    GenericFolder,      // the roster folder in use
    ArchiveFolder,      // the folder archive days are opened from and saved to
    ProgramFolder,      // the application folder of the last start
    RosterFolderText,   // what the roster box shows when nothing else applies
    EditorScale,        // "1": the editor opens at the reduced scale
    EvToLoc,            // "1": tasks "EV" are read as "LOC"
    IdentityDone,       // 0 until the identity block was filled in once
    IdentityName,
    IdentityFirstName,
    IdentityEstablishment,
    IdentityResidence,
    IdentityRegistration,
    // Section "Options", in the order of the file.
    OptEnaug,
    OptEneng,
    OptPasImpB1,
    OptPasImpB2,
    OptEnaut,
    OptEmtaut,
    OptNbvhe,
    OptIndCompo,
    OptNbUm,
    OptLettreAutom,
    OptCalendrier,
    OptPrefixTrain,
};

// Where a setting lives in "Config.ini".
struct ConfigKey {
    QString section;
    QString key;
};
const ConfigKey &configKey(Setting setting);

// Section "Options".
struct Options {
    int enaug = 0;          // new stations join their list
    int eneng = 0;          // new engines join their list
    int enaut = 0;          // railcar mode
    int pasImpB1 = 0;       // block B1 not printed
    int pasImpB2 = 0;       // block B2 not printed
    double nbvhe = 0;       // vehicles per railcar unit
    QString emtaut;         // railcar EMT
    QString indCompo;       // railcar composition index
    QString lettreAutom;    // railcar letter
    QString calendrier;     // calendar after opening a day: the key text, or "1"/"0" once the dialog set it
    QString prefixTrain;    // typed ahead of a new train number

    // True when the calendar option reads as the number 1.
    bool calendarOn() const;
};

// A printer font: sections "PoliceImprimante" and "PoliceImprimanteVerso".
struct PrinterFontSettings {
    QString name;           // family
    int size = 0;           // points (0: not set)
    QString bold;           // "True" or "False"
    QString italic;         // "True" or "False"
};

// The rules of a printer font, for printing and the previews alike.
// A bold or italic setting: "True" (in any case) is true, anything else false.
bool readTruth(const QString &setting);
QString truthText(bool value);
// Whether none of the four settings is missing (a name, a size above 0, a
// bold and an italic text).
bool fontComplete(const PrinterFontSettings &font);
// The fixed fall-back of a printer font whose settings cannot be completed
// from the printer.
inline const QString kFallbackFontName = QStringLiteral("MS Sans Serif");
inline constexpr int kFallbackFontSize = 8;
inline const QString kFallbackFontStyle = QStringLiteral("False");   // neither bold nor italic
// Gives the fixed fall-back to each missing setting (an empty text, a size
// of 0), in memory only.
void fillFixedFontDefaults(PrinterFontSettings &font);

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
    QString hdGenerique;            // the roster folder in use
    QString hdArchive;              // the folder archive days are opened from and saved to
    int cartoucheCondition = 0;     // 0 until the identity block was filled in once
    // The engine list in use. A railcar value other than 0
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

    // The application folder, with a separator at its end: the program's
    // folder until the settings name another one that holds a data folder.
    QString baseFolder() const;
    // An empty folder gives the program's folder back.
    void setBaseFolder(const QString &folder);
    // The data folder "DataBul" under the base folder, with a separator at its end.
    QString dataFolder() const;
    // A file of the data folder.
    QString dataFile(const QString &name) const;
    // "Config.ini" of the data folder.
    QString configIni() const;

    // Reads a key of "Config.ini" as text or as a number.
    QString configText(const QString &section, const QString &key) const;
    double configNumber(const QString &section, const QString &key) const;
    // The number rule of every whole-number setting: the key's numeric value
    // rounded half to even (0.6 reads as 1, 2.5 as 2).
    int configWhole(const QString &section, const QString &key) const;
    // Writes a key of "Config.ini" (the file only, never what is kept in
    // memory); returns whether it was written, and why not.
    [[nodiscard]] WriteResult configWrite(const QString &section, const QString &key, const QString &value) const;

    // The same by setting.
    QString configText(Setting setting) const;
    double configNumber(Setting setting) const;
    int configWhole(Setting setting) const;
    [[nodiscard]] WriteResult configWrite(Setting setting, const QString &value) const;

    // Readers of the sections, each with the number rule above.
    void loadOptions();
    void loadFont(FontSide side);
    void loadCartoucheCondition();
    // The identity block "Cartouche": name, first name, establishment,
    // residence, registration number (recto boxes 1 to 5).
    std::array<QString, 5> identity() const;
    // The engine list in use from the railcar option: unchanged for a value
    // that is neither 0 nor 1.
    void chooseEngineListFile();

    // The folders, in memory and in "Config.ini" together. The file may keep
    // another spelling of the same folder (`stored`: with or without its
    // separator, or a lone separator for none). Return whether the file was
    // written, and why not; memory changes either way.
    [[nodiscard]] WriteResult setGenericFolder(const QString &folder);
    [[nodiscard]] WriteResult setGenericFolder(const QString &folder, const QString &stored);
    [[nodiscard]] WriteResult setArchiveFolder(const QString &folder);
    [[nodiscard]] WriteResult setArchiveFolder(const QString &folder, const QString &stored);

private:
    QString m_baseFolder; // empty: the program's folder
};

// True when "Config.ini" and the roster list can hold the text whole: every
// character in Windows-1252 and no line break nor other control character,
// which would change or split the line it is written on.
bool settingsCanHold(const QString &text);

// Tells the driver that a name or a path cannot be kept by the settings
// files: `what` names it ("Le nom X", "Le chemin X"), `outcome` says what
// follows.
void refuseUnstorable(const QString &what, const QString &outcome);

} // namespace vopal
