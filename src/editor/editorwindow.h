#pragma once
// The recto editor window: the picture of the paper recto with every box value
// drawn on it, one floating text field (Text1) or list (Combo1) over the box
// being edited, the roster box, the date picker, the mention label, the menus
// and the buttons. One class serves every layout; the layout is data. The
// window shows the day of the application context and repaints on its
// signals; the editing state is its own.
#include "context/context.h"
#include "core/blockcommands.h"
#include "core/trainline.h"
#include "core/ui/editorviews.h"
#include "editor/commandtable.h"
#include "layouts/editorlayout.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vopal {

class FloatingListField;
class FloatingTextField;
class FormSurface;
class RosterBox;

// What Tab and the next and previous keys walk through: every box by the skip
// rules, or the ring of the train lines' engine boxes ("Tab E").
enum class TabMode { Normal, Engine };

// Where the editing starts, and where engine tab mode starts.
inline constexpr int kFirstTrainNumberBox = lineBox(0, TrainField::Numero);
inline constexpr int kFirstMainEngineBox = lineBox(0, TrainField::EnginTitu);

// What the editor is doing: the box being edited and the keyboard state.
struct EditState {
    int currentBox = kFirstTrainNumberBox;
    TabMode tabMode = TabMode::Normal;
    int keyCode = 0;        // the last key pressed down in a floating field (Windows key code)
    LineBuffer lineBuffer;  // the train line copied by F5, pasted by F8
    // The engine designations of the day as its file gave them, by box: moving
    // onto or off such a box leaves the designation as read, until the driver
    // enters another one.
    QHash<int, QString> enginesAsRead;
};

// The floating field a key came from.
enum class KeyField { Text, List };

class EditorWindow : public QMainWindow, public RectoEditorView {
    Q_OBJECT
public:
    EditorWindow(AppContext &context, const EditorLayout &layout, QWidget *parent = nullptr);
    ~EditorWindow() override;

    // Load step of the window: the editor becomes the recto editor of the
    // run and starts (start).
    void load();

    // --- RectoEditorView ---
    QWidget *widget() override { return this; }
    // The renderer of the layout: the boxes brought into their final form,
    // then the surface repainted.
    void redraw() override;
    QString rosterText() const override;
    void setRosterText(const QString &text) override;
    void clearRosterList() override;
    void clearComboList() override;
    void showEditor() override;

    // The entry of the menus or of the pop-up menu (a menu's own entry for a
    // menu); nullptr when this layout has none. The start turns the scale
    // switch off through it on a screen the reduced editor cannot leave.
    QAction *action(Command command) const { return m_entries[size_t(command)]; }

private:
    // Other windows use only the members above; tests reach the editing
    // state, the controls and the commands below through their probe.
    friend class EditorProbe;

    DayModel &day() { return m_ctx.day; }
    EditState &state() { return m_edit; }
    const EditState &state() const { return m_edit; }
    const EditorLayout &layout() const { return m_layout; }
    BlockCopies &blockCopies() { return m_copies; }

    // The editor's start-up: the settings and the day as the start procedure
    // leaves them, the field over the train number of line 1, the roster
    // folder in the roster box, the first drawing.
    void start();

    // --- placement (TabulationSouris of the layout) ---
    // The floating field over the current box: the text field or the list by
    // the box's kind, at the layout's place; the value is not loaded.
    void TabulationSouris();

    // --- the floating fields as the procedures use them ---
    QString text1() const;
    // Sets the text as the program does; the change handling runs when it differs.
    void setText1(const QString &text);
    bool text1Visible() const;
    QString comboText() const;
    void setComboText(const QString &text);
    bool comboIsVisible() const;

    // Help context number of the window (F1).
    int helpContext() const { return m_helpContext; }

    // Runs the click handling again at the stored mouse-down point (a replay
    // never toggles a mark).
    void replayClick() { clickHandling(true); }
    void setClickPoint(double x, double y) { m_clickX = x; m_clickY = y; }
    double clickX() const { return m_clickX; }
    double clickY() const { return m_clickY; }

    // Activation: the window became the active window of the program.
    void activation();

    // Menu entries by name (for tests), and the caption of the tab button.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }
    QString tabCaption() const;

    FloatingTextField *textField() const { return m_text1; }
    FloatingListField *listField() const { return m_combo1; }
    RosterBox *rosterBox() const { return m_cmbRlt; }
    QDateEdit *datePicker() const { return m_dtPicker; }
    QLabel *mentionLabel() const { return m_labelbis; }
    FormSurface *surface() const { return m_surface; }

    // The commands of the menus and buttons.
    void CharGene();
    void ChargeAr();
    void SaveJourge();
    void SaveArchi();
    void cmdPrinterSetup();
    void cmdPrint();
    // Shows the verso editor (made on first use).
    void cmdVerso();

    // --- the recto preview ---
    // Where the recto preview opens from this editor ("Vue BS", "Aperçu BS",
    // "B S"): the preview window of the layout, its container and its size,
    // from the screen as measured now, whether the scale switch is available
    // and the stored screen width. The command of the preview windows opens
    // the preview with it.
    PreviewPlacement previewPlacement() const;

    // --- switching between layouts ---
    // Shows the editor of another layout in place of this one: the day stays
    // whole, the editing goes on at the current box. The editors made by
    // switches are kept (hidden) and shown again as they were left. Returns
    // the editor now running.
    EditorWindow *switchLayout(const EditorLayout &to);
    // The editor of a layout among this one and those made by switches from
    // it (nullptr when none was made).
    EditorWindow *editorOfLayout(LayoutKind kind);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    // The key procedures of the floating fields, in files of their own, act
    // on the editor as its handlers do.
    friend void Text1_ToucheFonction(EditorWindow &editor);
    friend void Combo1_ToucheFonction(EditorWindow &editor);
    friend bool lineFunctionKey(EditorWindow &editor, int keyCode, KeyField field);
    friend void keyPrepareReturnRun(EditorWindow &editor);
    friend void keyEngineCarryOver(EditorWindow &editor);
    friend void keyCopyLine(EditorWindow &editor);
    friend void keyCopyEnginesAbove(EditorWindow &editor);
    friend void keyPasteLine(EditorWindow &editor, KeyField field);
    friend void keySaveLineAutomatism(EditorWindow &editor);
    friend void keyEraseLine(EditorWindow &editor);
    friend void commitBeforeMove(EditorWindow &editor);
    friend void Efface_Ligne(EditorWindow &editor);

    AppContext &context() { return m_ctx; }
    Settings &settings() { return m_ctx.settings; }
    // Shows the text field (hides the list), or the list, with the focus.
    void TexteVisible();
    void ComboVisible();
    // The visible field shows the current box's value, all of it selected.
    void loadFieldFromBox();
    void setText1MaxLength(int length);
    // Position and size in twips; a height of nullopt keeps the height.
    void setText1Geometry(int left, int top, int width, std::optional<int> height);
    void selectAllCombo();
    // The engine box being edited brought into its normal form; the editor
    // redraws when it changed.
    void tidyEngine();
    // The same when the field moves onto or off the box, unless the box still
    // holds the designation its day file gave.
    void tidyEngineUnlessAsRead();
    // Whether the engine box still holds the designation its day file gave.
    bool engineAsRead(int box) const;
    // Keeps the engine designations of a day just read from its file.
    void noteEnginesAsRead();

    // Hourglass pointer on or off.
    void setBusy(bool busy);
    void setHelpContext(int context) { m_helpContext = context; }
    // Opens the help file at the window's context (F1 anywhere in the editor).
    void openHelp();
    // Click handling at the stored mouse-down point. A replay (run by a
    // command rather than by a click) never toggles a mark.
    void clickHandling(bool replay);
    // Sets the stored mouse-down point (twips) and runs the click handling.
    void clickAt(double x, double y)
    {
        setClickPoint(x, y);
        clickHandling(true);
    }
    void setTabCaption(const QString &caption);
    // The commands of the menus and buttons no other window runs.
    void Creer();
    void cmdQuitter();
    void cmdHelp();
    void cmdTabSwitch();
    void showCalendar();
    // The scale switch ("Réduire l'échelle de l'éditeur", "Augmenter ..."):
    // the screen the run uses and the scale flag change, and the editor of
    // the other layout takes over.
    void Echelle();
    // The command table's handlers act on the window they run in.
    friend std::span<const CommandRow> commandTable();

    // Handlers of the floating fields and of the roster box.
    void wireFields();
    void text1Change();
    bool text1KeyPress(QChar &ch);
    void keyDown(KeyField field, int vk, Qt::KeyboardModifiers mods);
    void text1Click(bool moveCaret);
    void text1GotFocus();
    void text1LostFocus();
    // driverEntry: the text was typed or chosen by the driver (or carried in
    // by a key), not the box's own value loaded into the field.
    void combo1Change(bool driverEntry);
    void combo1ItemChosen();
    void combo1DropDown();
    bool combo1KeyPress(QChar &ch);
    void combo1GotFocus();
    void combo1LostFocus();
    void rosterDropDown();
    void rosterItemChosen();
    void rosterKey(int vk);
    void rosterLostFocus();

    // After an erase or a restore of a block: the field over a box of that
    // block shows what the box now holds; nothing is stored. Block B3 leaves
    // the list field alone (listFollows false).
    void blockChanged(int first, int last, bool listFollows = true);
    // The roster box after an opening: its text and whether its list reloads.
    void showOpenOutcome(const OpenOutcome &outcome);

    // The menus, the pop-up menu and the buttons, from the command table.
    void buildMenus();
    void addPopupEntry(const CommandRow &row, const QString &name, const QString &caption);
    void wireButtons();
    // The layout's names, captions and order of the menu entries.
    void applyLayoutMenus();
    // The entry a layout names; one this editor lacks is a programming error.
    QAction *layoutEntry(Command command) const;
    void buildControls();
    // Takes the editing over from the editor a switch leaves.
    void takeOverFrom(EditorWindow &from);
    // Opens the generic day whose number the driver typed into box 8.
    void openTypedDayNumber();
    // The steps of the activation (a failure is the activation's to handle).
    void activationSteps();
    void connectDay();
    void placeWidget(QWidget *w, const QRect &twips);
    void placeWidget(QWidget *w, int left, int top, int width, std::optional<int> height);

    AppContext &m_ctx;
    const EditorLayout &m_layout;
    EditState m_edit;
    BlockCopies m_copies;   // what the erase commands keep
    FormSurface *m_surface = nullptr;
    FloatingTextField *m_text1 = nullptr;
    FloatingListField *m_combo1 = nullptr;
    RosterBox *m_cmbRlt = nullptr;
    QDateEdit *m_dtPicker = nullptr;
    QLabel *m_labelbis = nullptr;
    QMenu *m_popup = nullptr;
    QHash<QString, QAction *> m_actions;   // by object name, the standard one and the layout's
    std::array<QAction *, kCommandCount> m_entries{};
    QHash<QString, QPushButton *> m_buttons;
    int m_helpContext = 0;
    double m_clickX = 0;
    double m_clickY = 0;
    bool m_quitting = false;
    bool m_switchingLayout = false;   // a switch of layout is replacing this editor
    bool m_activatedOnce = false;
    // The editor that owns the editors made by switches, and those editors.
    EditorWindow *m_home = nullptr;
    std::vector<std::unique_ptr<EditorWindow>> m_switched;
    bool m_calendarWatched = false;   // the date picker's calendar has been made
    QLineEdit *m_dtPickerText = nullptr;   // the text part of the date picker
};

} // namespace vopal
