#pragma once
// What the procedures of the program need of the editor window that runs:
// its floating fields, roster box, date picker, mention label, pointer,
// help context and its own renderer and placement. The editor window
// implements it; tests use a small fake.
#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace vopal {

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Renderer of the layout: brings the boxes into their final form and draws them.
    virtual void redraw() = 0;
    // Placement of the layout: the floating field over g_CurrentBoxNumber.
    virtual void placeField() = 0;
    // Show the text field (hide the list), or the list (hide the text field), with the focus.
    virtual void texteVisible() = 0;
    virtual void comboVisible() = 0;

    // The floating text field Text1. Setting its text runs its change handling.
    virtual QString text1() const = 0;
    virtual void setText1(const QString &text) = 0;
    virtual bool text1Visible() const = 0;
    virtual void setText1MaxLength(int length) = 0;
    // Position and size in twips of the layout; a height of nullopt keeps the height.
    virtual void setText1Geometry(int left, int top, int width, std::optional<int> height) = 0;
    virtual void selectAllText1() = 0;

    // The floating list Combo1.
    virtual QString comboText() const = 0;
    virtual void setComboText(const QString &text) = 0;
    virtual bool comboIsVisible() const = 0;
    virtual void clearComboList() = 0;
    // Selects the whole text of Combo1 (a layout without that does nothing).
    virtual void selectAllCombo() {}

    // The roster-folder box cmbRlt.
    virtual QString rosterText() const = 0;
    virtual void setRosterText(const QString &text) = 0;
    virtual void clearRosterList() = 0;

    // The date picker: sets the date of the day and shows it.
    virtual void setDayDate(const QDate &date) = 0;

    // The mention label Labelbis.
    virtual QString mentionCaption() const = 0;
    virtual void setMentionCaption(const QString &caption) = 0;
    virtual void setMentionVisible(bool visible) = 0;

    // Hourglass pointer on or off.
    virtual void setBusy(bool busy) = 0;
    // Help context number of the window (F1).
    virtual void setHelpContext(int context) = 0;
    virtual int helpContext() const = 0;

    // The window itself (parent of dialogs).
    virtual QWidget *widget() = 0;

    // Runs the window's click handling again at the last mouse-down point
    // (it never toggles a mark when run by a command).
    virtual void replayClick() = 0;
    // Sets the stored mouse-down point (twips) and runs the click handling.
    virtual void clickAt(double x, double y) = 0;
    // The tab-mode switch of the window's button.
    virtual void tabSwitch() = 0;
    // Shows the calendar window modally (a clicked date becomes the day's date).
    virtual void showCalendar() = 0;
};

// The editor that runs (the one the stored screen metrics select), or nullptr.
EditorHost *activeEditor();
void setActiveEditor(EditorHost *editor);

} // namespace vopal
