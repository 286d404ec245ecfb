#pragma once
// The state of the run that every part of the program shares: the day being
// edited, the settings read at start-up and the few values that commands hand
// to one another. It lives for the whole run; windows only show it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vopal {

inline constexpr int kBoxCount = 327;
using BoxValues = std::array<QString, kBoxCount>;

// Texts of the back of the bulletin (boxes D, E, H, I, J, L and the residence
// line of box H). The day file carries them; the verso editor shows them.
struct VersoTexts {
    std::array<QString, 80> txtD;
    std::array<QString, 16> txtE;
    QString txtNumTrainH;   // several lines, CR LF between them
    QString txtObsMecUP;    // one line
    QString txtObsMec;      // several lines
    std::array<QString, 8> txtI;
    QString txtJ;
    std::array<QString, 30> textL;
    void clear() { *this = VersoTexts(); }
};

// --- the day ---
inline BoxValues g_BoxValues;          // recto boxes 0..326
inline QDate g_DayDate;                // the date of the day (shown by the date picker)
inline VersoTexts g_Verso;             // the verso texts
inline QStringList g_TrainLinesH;      // wrapped box-H train numbers (up to 42 lines)
inline QStringList g_ObsLinesH;        // wrapped box-H observations (up to 42 lines)
inline QString g_Mention;              // mention of the day file name, during a save

// --- editing ---
inline int g_CurrentBoxNumber = 58;
inline int g_TabMode = 0;              // 0 normal, 1 engine tab mode
inline int g_KeyCode = 0;
inline std::array<QString, 36> g_LineBuffer;
inline QString g_NewStation;
inline QString g_NewEngine;
inline QString g_SavedRoulement;
inline QString g_SavedJournee;
inline QString g_ListFile;             // list file of the list editor, e.g. "ListeGares.txt"
inline QString g_EnginListFile;        // "ListeEngins.txt" or "ListeEnginsAut.txt"

// --- day files ---
inline int g_LoadError = 0;
inline QString g_FolderText;
inline QString g_DayFilePath;
inline QString g_ArchiveDatePart;

// --- settings ---
inline QString g_BaseFolder;           // application folder, separator at its end
inline QString g_Hdgenerique;          // roster folder in use (generic days)
inline QString g_HdArchive;            // archive folder
inline int g_CartoucheCondition = 0;

inline int g_OptEnaug = 0;
inline int g_OptEneng = 0;
inline int g_OptEnaut = 0;
inline int g_OptPasImpB1 = 0;
inline int g_OptPasImpB2 = 0;
inline double g_OptNbvhe = 0;
inline QString g_OptEmtaut;
inline QString g_OptIndCompo;
inline QString g_OptLettreAutom;
inline QString g_OptCalendrier;        // key text, or "1"/"0" once the options dialog set it
inline QString g_OptPrefixTrain;

inline QString g_PoliceFontName;
inline int g_PoliceFontSize = 0;
inline QString g_PoliceFontBold;
inline QString g_PoliceFontItalic;
inline QString g_PoliceFontNameVerso;
inline int g_PoliceFontSizeVerso = 0;
inline QString g_PoliceFontBoldVerso;
inline QString g_PoliceFontItalicVerso;

// --- screen ---
inline int g_ScreenWidthPx = 0;
inline int g_ScreenHeightPx = 0;
inline int g_ScreenDpi = 0;
inline bool g_Echelle = false;

inline bool g_PreviewOpen = false;

// Puts every shared value back to its state at program start (for tests).
void resetShared();

// True when the calendar option is on (its value reads as the number 1).
bool calendarOptionOn();

} // namespace vopal
