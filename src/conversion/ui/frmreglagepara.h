#pragma once
// The window of the conversion criteria: 15 rows of four boxes (train-number
// prefix, category, composition index, single-driver code) kept in
// "ParaConvert.ini". OK writes them and hides the window, which then keeps
// its boxes; closing it otherwise forgets them, and the next opening reads
// the file again.
#include "conversion/criteria.h"
#include "context/context.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace vopal {

class DialogLineEdit;

class FrmReglagePara : public QDialog {
    Q_OBJECT
public:
    // The criteria file is that of the data folder given.
    explicit FrmReglagePara(const QString &dataFolder, QWidget *parent = nullptr);

    // Fills the 60 boxes from the file (the window's Load).
    void load();
    bool loaded() const { return m_loaded; }

    // Writes the boxes, rebuilds the records and hides the window.
    void cmdOk_Click();
    void cmdInfo_Click();

    // The records built at the last OK.
    const ConversionCriteria &criteria() const { return m_criteria; }

    DialogLineEdit *txtNumTrain(int row) const { return m_boxes[row][0]; }
    DialogLineEdit *txtCateg(int row) const { return m_boxes[row][1]; }
    DialogLineEdit *txtIndCompo(int row) const { return m_boxes[row][2]; }
    DialogLineEdit *txtAgentSeul(int row) const { return m_boxes[row][3]; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    std::array<std::array<DialogLineEdit *, 4>, kCriteriaRows> m_boxes{};
    ConversionCriteria m_criteria;
    bool m_loaded = false;
    QString m_iniPath; // "ParaConvert.ini" of the data folder
};

// The window of the run, created on first use.
FrmReglagePara *reglageParaWindow(AppContext &ctx);
void deleteReglageParaWindow(AppContext &ctx);

// Shows the window modally (reading the file when it is not loaded); true
// when the driver confirmed with OK.
bool showReglagePara(AppContext &ctx);

// The help text of the Info button.
QString criteriaHelpText();

} // namespace vopal
