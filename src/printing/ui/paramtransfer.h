#pragma once
// Export of the print position file to a folder of the driver's choice
// (typically a removable disk) and import of such a file back into the data
// folder, where it becomes the table in use at once.
#include "printing/positiontable.h"
#include <QDialog>

class QPushButton;

namespace vopal {

class DriveList;
class FileList;
class FolderList;
class PathLabel;

// What both windows share: a drive list, a folder list, the files of the
// folder (the browsers of the folder managers, over the same drives) and the
// label that shows the choice.
class ParamFolderWindow : public QDialog {
    Q_OBJECT
public:
    // The folder shown in the folder list (Répertoire), as a native path.
    QString folder() const { return m_folder; }
    // Shows that folder (its drive in the drive list); files and label follow.
    void setFolder(const QString &folder);
    // Chooses a drive in the drive list, as the driver does.
    void chooseDrive(const QString &drive);
    QString choiceText() const;
    QStringList listedFiles() const;

protected:
    ParamFolderWindow(const QString &caption, const QString &instructions, QWidget *parent);
    // A button of the row at the bottom of the window.
    QPushButton *addButton(const QString &name, const QString &caption);
    virtual void fileClicked(const QString &) {}
    // Puts the lists back on the default root, as each opening does.
    void resetToDefaultRoot();

    PathLabel *Etiquette1 = nullptr;

private:
    void folderChanged(const QString &folder);
    void driveChanged(const QString &root);

    DriveList *m_drive = nullptr;      // Unité
    FolderList *m_folders = nullptr;   // Répertoire
    FileList *m_files = nullptr;       // Fichier
    QWidget *m_buttons = nullptr;
    QString m_folder;
};

// frmSavParaImp: copies "ParametresImp.txt" of the data folder into the folder shown.
class FrmSavParaImp : public ParamFolderWindow {
    Q_OBJECT
public:
    explicit FrmSavParaImp(const QString &dataFolder, QWidget *parent = nullptr);
    void cmdCreeDossier_Click();
    void Sauvegarder_Click();

private:
    QString m_dataFolder;
};

// frmImporter: copies "ParametresImp.txt" of the folder shown into the data
// folder and loads it, when it is a position table; the table it replaces is
// kept as "ParametresImpAvantImport.txt" beside it.
class FrmImporter : public ParamFolderWindow {
    Q_OBJECT
public:
    FrmImporter(PrintPositionTable &table, const QString &dataFolder, QWidget *parent = nullptr);
    void cmdImporter_Click();

protected:
    void fileClicked(const QString &name) override;

private:
    // The import's failure message, with what is wrong with a file that
    // was found; the window closes.
    void refuseImport(const QString &why = QString());

    PrintPositionTable &m_table;
    QString m_dataFolder;
};

// The editors' ExportPara and ImportPara menus: the window on the default
// root, shown modally.
void showExportDialog(const QString &dataFolder, QWidget *parent);
void showImportDialog(PrintPositionTable &table, const QString &dataFolder, QWidget *parent);

} // namespace vopal
