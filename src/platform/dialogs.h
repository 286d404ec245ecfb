#pragma once
#include "platform/printsystem.h"
#include <QString>
#include <optional>

namespace vopal {

// Every message box, input box and common dialog of the program goes through
// this one interface: the real one shows Qt dialogs, the scripted one of the
// tests answers from a script and records what was shown.

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };
// How an input box's field opens: its start text selected whole (typing
// replaces it), or the caret after it with nothing selected (typing adds to it).
enum class InputStart { Selected, CaretAtEnd };

struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

// What the driver chose in the printer set-up dialog. The run keeps it and
// prints with it; orientation, paper size and margins stay the program's.
struct PrinterChoice {
    QString printerName;
    int paperSource = -1;   // QPrinter::PaperSource; -1: the printer's own
    int colorMode = -1;     // QPrinter::ColorMode; -1: the printer's own
    // The tray as the print system names it ("Tray2", "Manual"), where it
    // lists the trays of the printer (CUPS); empty: the printer's own.
    QString inputSlot;
    bool operator==(const PrinterChoice &) const = default;
};

struct OpenFileRequest {
    QString title;
    QString folder;       // where the dialog opens
    QString filter;       // e.g. "*.txt"
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal message box; an empty title shows the application title.
    virtual MsgResult message(const QString &title, const QString &text, MsgIcon icon,
                              MsgButtons buttons, MsgResult defaultButton) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString &title, const QString &prompt,
                                            const QString &initial,
                                            InputStart start = InputStart::Selected) = 0;
    // File-open dialog for an existing file; nullopt when cancelled.
    virtual std::optional<QString> openFile(const OpenFileRequest &request) = 0;
    // Folder choice; nullopt when cancelled.
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &start) = 0;
    // Font dialog with a preset; nullopt when cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice &preset) = 0;
    // Printer set-up dialog over the printers listed, showing the current
    // choice (none: the default printer); nullopt when cancelled or when
    // there is no printer.
    virtual std::optional<PrinterChoice> printerSetup(const std::optional<PrinterChoice> &current,
                                                      const PrinterList &printers) = 0;
};

// The dialogs in use: the program installs the Qt ones (platform/ui), tests
// their scripted ones.
Dialogs &dialogs();
void setDialogs(Dialogs *d);

// The application title shown by message boxes that have none of their own.
QString applicationTitle();

// Shorthand for the most common call.
inline MsgResult showMessage(const QString &title, const QString &text, MsgIcon icon,
                             MsgButtons buttons = MsgButtons::Ok,
                             MsgResult defaultButton = MsgResult::Ok)
{
    return dialogs().message(title, text, icon, buttons, defaultButton);
}

} // namespace vopal
