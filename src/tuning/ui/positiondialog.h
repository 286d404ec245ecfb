#pragma once
// The dialogs that move something on the sheet with two sliders and two text
// boxes in tenths of a millimetre: the per-box position dialog, the general
// shift and calibration dialog and the two centring dialogs. They share their
// controls, their texts and the coupling of each slider with its box; what
// they do with the values is their own.
#include "slidercoupling.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QSlider;

namespace vopal {

class DialogLineEdit;
struct ScreenState;

struct PositionDialogSpec {
    SliderRange x;                  // Marge_Gauche
    SliderRange y;                  // Marge_Haut
    QList<int> xMarks;              // graduation labels along each slider
    QList<int> yMarks;
    QString label1;                 // under txtY
    QString label3;                 // under txtX
    QString label4;                 // the note
    bool closeBox = false;          // the centring dialogs have one
    bool minMaxBoxes = false;
    bool infoButton = false;        // btcInfo
};

class PositionDialog : public QDialog {
    Q_OBJECT
public:
    QSlider *Marge_Gauche = nullptr;
    QSlider *Marge_Haut = nullptr;
    DialogLineEdit *txtX = nullptr;
    DialogLineEdit *txtY = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAnnuler = nullptr;
    QPushButton *cmdRazHauteur = nullptr;
    QPushButton *cmdRazLargeur = nullptr;
    QPushButton *btcInfo = nullptr;
    QLabel *lblHauteur = nullptr;
    QLabel *lblMm = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblLargeur = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;

    // Centred on the screen before it shows.
    void setVisible(bool visible) override;

protected:
    PositionDialog(const PositionDialogSpec &spec, const ScreenState &screen, QWidget *parent);
    CoupledSlider *xCoupling() const { return m_x; }
    CoupledSlider *yCoupling() const { return m_y; }

private:
    CoupledSlider *m_x = nullptr;
    CoupledSlider *m_y = nullptr;
};

// The two sentences of the note of the shift and centring dialogs.
QString shiftNoteText();

} // namespace vopal
