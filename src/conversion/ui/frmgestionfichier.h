#pragma once
// The day file manager frmGestionFichier: a source and a target browser of
// drives, folders and day files; the selected source files are copied to the
// target folder without ever replacing a file, or deleted.
#include "browsers.h"

#include <QDialog>

class QLabel;

namespace vopal {

class FrmGestionFichier : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestionFichier(QWidget *parent = nullptr);

    // Load: both browsers on the first drive.
    void resetBrowsers();

    void Lecteur1_Change();
    void Lecteur2_Change();
    void Repertoire1_Change();
    void Repertoire2_Change();
    void Fichier1_SelectionChange();
    void cmdTousFichiers_Click();
    void btcCopy_Click();
    void cmdSupprimer_Click();
    void btcInfo_Click();
    void btcCancel_Click();

    DriveList *Lecteur1 = nullptr;
    FolderList *Repertoire1 = nullptr;
    FileList *Fichier1 = nullptr;
    DriveList *Lecteur2 = nullptr;
    FolderList *Repertoire2 = nullptr;
    FileList *Fichier2 = nullptr;
    QLabel *etiSelection = nullptr;
    QLabel *etiCopies = nullptr;

private:
    // Reads the source files again, keeping the selection of those still there.
    void rereadSourceKeepingSelection();

    QString m_drive1;   // the drive the source list stands on
    QString m_drive2;
    bool m_filling = false;
};

// The editors' G_estionFchiers menu: the window, shown modally.
void showGestionFichier(QWidget *parent);

} // namespace vopal
