#pragma once
// The tuning dialogs and their openers.
//   frmReglageChaqueCadre2  one box's position (the per-box dialog)
//   frmReglageChaqueCadre3  one value in millimetres (pitches, verso line
//                           spacing, observation line length)
//   frmReglageChaqueCadre4  general shift and screen-printer calibration of
//                           each side, written into the table as the sliders move
//   frmCentrageBul, frmCentrageBulVerso  the centring offset of each side
// A dialog knows which entry it works on by its caption, as the mock-ups'
// buttons give it.
#include "context/context.h"
#include "positiondialog.h"
#include "tuning/tuning.h"

class QLabel;
class QPushButton;

namespace vopal {

class PerBoxDialog : public PositionDialog {
    Q_OBJECT
public:
    PerBoxDialog(PrintPositionTable &table, const ScreenState &screen, QWidget *parent = nullptr);

    // "&OK": the sliders' values into the entry the caption names, then closed.
    void cmdOkClick();
    // "Annuler": closed, nothing stored.
    void cmdAnnulerClick();

protected:
    void reject() override { cmdAnnulerClick(); }

private:
    PrintPositionTable &m_table;
};

class SingleValueDialog : public QDialog {
    Q_OBJECT
public:
    SingleValueDialog(PrintPositionTable &table, const ScreenState &screen, QWidget *parent = nullptr);

    DialogLineEdit *txtY = nullptr;
    QLabel *lblHauteur = nullptr;
    QLabel *lblMm = nullptr;
    QPushButton *cmdOk = nullptr;

    // "&OK": the typed value into the caption's entry; an observation line
    // length outside 20..110 is refused with a message and the dialog stays.
    void cmdOkClick();
    // Centred on the screen before it shows.
    void setVisible(bool visible) override;

protected:
    // "&OK" is the only way out.
    void reject() override {}
    void showEvent(QShowEvent *e) override;

private:
    PrintPositionTable &m_table;
};

// A dialog that writes both values of one entry into the table as its
// sliders move, saves and reloads the table on "&OK", and on "Annuler" puts
// back the entry's two texts exactly as they were before the dialog touched
// anything, then saves and reloads likewise (the table's file of the data
// folder it is given).
class LiveEntryDialog : public PositionDialog {
    Q_OBJECT
public:
    // The entry worked on now (nullopt: the caption names none).
    std::optional<int> entry() const { return m_entry; }
    const EntrySnapshot &snapshot() const { return m_snapshot; }
    // Whether the last "&OK" or "Annuler" wrote the table file.
    bool saved() const { return m_saved; }

    virtual void cmdOkClick();
    void cmdAnnulerClick();
    void cmdRazHauteurClick();
    void cmdRazLargeurClick();

protected:
    LiveEntryDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder,
        const PositionDialogSpec &spec, QWidget *parent);
    // The entry this dialog edits now.
    virtual std::optional<int> currentEntry() const = 0;
    // Snapshot, then the text boxes and the sliders from the entry.
    void setUp();
    void showEvent(QShowEvent *e) override;
    void reject() override { cmdAnnulerClick(); }
    void storeAndReload();

    PrintPositionTable &m_table;

private:
    std::optional<int> m_entry;
    EntrySnapshot m_snapshot;
    bool m_saved = false;
    bool m_settingUp = false;
    QString m_dataFolder;
};

// frmReglageChaqueCadre4: general shift of each side (entries 0, 94) and
// screen-printer calibration of each side (92, 93), by its caption.
class ShiftDialog : public LiveEntryDialog {
    Q_OBJECT
public:
    ShiftDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder, QWidget *parent = nullptr);
    void cmdOkClick() override;

protected:
    std::optional<int> currentEntry() const override { return shiftEntryOf(windowTitle()); }
};

enum class Side { Recto, Verso };

// frmCentrageBul (entry 95) and frmCentrageBulVerso (entry 96). The close
// box acts as "Annuler" (the dialog's reject).
class CentringDialog : public LiveEntryDialog {
    Q_OBJECT
public:
    CentringDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder, Side side,
        QWidget *parent = nullptr);
    void btcInfoClick();

protected:
    std::optional<int> currentEntry() const override { return m_entryIndex; }

private:
    int m_entryIndex;
};

// ---------------------------------------------------------------- openers

// The position dialog on one box's entry: sliders, then text boxes from the
// entry (the hourglass on `busy` meanwhile), its title as caption, shown
// modally. Returns whether "&OK" stored.
bool openPerBoxDialog(PrintPositionTable &table, const ScreenState &screen, int entry, QWidget *parent,
                      QWidget *busy = nullptr);
// The single-value dialog on the entry its caption names, shown modally.
void openSingleValueDialog(PrintPositionTable &table, const ScreenState &screen, const QString &caption,
                           QWidget *parent);
// The shift and calibration dialog in the mode of its caption, shown modally.
void openShiftDialog(PrintPositionTable &table, const ScreenState &screen, const QString &dataFolder,
    const QString &caption, QWidget *parent);

// "Centrage du bulletin" of the editors and of the recto previews: the table
// loaded when it was not, the hourglass on the opener while the dialog is up,
// and the table read back from its file afterwards.
void showRectoCentring(AppContext &ctx, QWidget *opener);
// The verso centring, as the verso editor and its previews open it.
void showVersoCentring(AppContext &ctx, QWidget *parent);


} // namespace vopal
