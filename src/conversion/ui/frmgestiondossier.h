#pragma once
// The roster folder manager frmGestionDossier: a source and a target browser
// of drives and folders; the archive and generic folder choices, creation,
// new name and copy of the source folder, and the roster list's removals.
#include "browsers.h"
#include "conversion/folders.h"
#include "context/context.h"

#include <QDialog>

class QPushButton;

namespace vopal {

class PathLabel;

class FrmGestionDossier : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestionDossier(AppContext &ctx, QWidget *parent = nullptr);

    // Load and the return from the list editor: both browsers on the first drive.
    void resetBrowsers();

    void Lecteur1_Change();
    void Lecteur2_Change();
    void Repertoire1_Change();
    void Repertoire2_Change();
    void cmdChoixDosArchive_Click();
    void cmdChoixDosGenerique_Click();
    void cmdCreerDossier_Click();
    void cmdEnlever_Click();
    void cmdRename_Click();
    void cmdSauvegarder_Click();
    void btcInfo_Click();
    void cmdQuitter_Click();

    DriveList *Lecteur1 = nullptr;
    FolderList *Repertoire1 = nullptr;
    DriveList *Lecteur2 = nullptr;
    FolderList *Repertoire2 = nullptr;
    PathLabel *etiSelection = nullptr;
    PathLabel *etiSaves = nullptr;

private:
    // Does what a command's outcome asks of the window and of the editor.
    void apply(const FolderOutcome &outcome);

    AppContext &m_ctx;
    Settings &m_settings;
    DayFiles &m_files;
    QString m_drive1;   // the drive the source list stands on
    QString m_drive2;
};

// The editors' Gestion_Dossiers menu: the window, shown modally.
void showGestionDossier(AppContext &ctx, QWidget *parent);

} // namespace vopal
