#pragma once
// The automatism window: the driver lists, shows, changes, saves and deletes
// the saved train lines of "Automatisme.ini". Its 38 boxes hold one
// automatism (the train number and the 37 values of a train line, one box per
// key of its section); typing or picking a saved number fills them from the
// file, which is read again at every change (the window keeps no copy of it).
// Enter and the arrow keys move round the boxes. The file is written only
// through the store's save and delete. Each opening builds the window afresh.
#include "automatisms/store.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace vopal {

class DialogLineEdit;
struct ScreenState;

class FrmAutomatisme : public QDialog {
    Q_OBJECT
public:
    // Builds the window and runs its opening: count, list, focus on the number.
    // Sized for the run's screen; the automatisms are those of the data folder given.
    FrmAutomatisme(const ScreenState &screen, const QString &dataFolder, QWidget *parent = nullptr);

    // The box of one key (AF_NumeroTrain .. AF_Km), in ring order.
    DialogLineEdit *box(int field) const { return m_boxes[size_t(field)]; }
    // Longest text the driver can type into a box (a longer value read from
    // the file shows whole and is saved as read).
    static int maxLength(int field);

    // Handlers.
    void txtNumTrain_Change();
    void lstItems_Click();
    void cmdEffacer_Click();
    void cmdInfo_Click();
    void cmdQuitter_Click();
    void cmdEnregistrer_Click();
    void cmdSupprimer_Click();

    // The entry selected in the list ("" when none).
    QString selectedNumber() const;

    // Placed on the screen before it shows.
    void setVisible(bool visible) override;

    DialogLineEdit *txtNumTrain = nullptr;
    DialogLineEdit *txtEnginTitu = nullptr;
    DialogLineEdit *txtEnginUm1 = nullptr;
    DialogLineEdit *txtEnginUm2 = nullptr;
    DialogLineEdit *txtKm = nullptr;
    QLabel *Label6 = nullptr;   // the count
    QListWidget *lstItems = nullptr;
    QPushButton *cmdSupprimer = nullptr;
    QPushButton *cmdEffacer = nullptr;
    QPushButton *cmdInfo = nullptr;
    QPushButton *cmdEnregistrer = nullptr;
    QPushButton *cmdQuitter = nullptr;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildControls();
    void Form_Load();
    void fillList();
    void showCount(double count);
    void selectEntry(const QString &number);
    void clearSelection();
    void moveInRing(int field, int step);
    void boxLostFocus(int field);
    QColor restColour(int field) const;

    const ScreenState &m_screen;
    std::array<DialogLineEdit *, kAutomatismFields> m_boxes{};
    bool m_selecting = false;   // the program moves the list's selection
    QString m_dataFolder;
};

// Shows a fresh automatism window modally, with no owner, and returns when the
// driver leaves it.
void showAutomatismWindow(const ScreenState &screen, const QString &dataFolder);

// The number part that an engine box keeps once the driver leaves it, by the
// one rule of engine designations (enginNumber): "B67400" gives "67400",
// "BB6740" "B6740", "12AB" "12", "6740/" "6740/", "B" an empty text, and
// "1234567" "234567", as the editor splits it.
QString ExtractEnginLocal(const QString &input);

// The text of the "Info" button's message.
QString automatismInfoText();

} // namespace vopal
