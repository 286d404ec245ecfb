#pragma once
// The list editor: one small modal window that edits one list file of the
// data folder. In reference mode it edits a reference list (stations, traction
// units, tasks, categories, composition indices, single-driver codes): add,
// delete one, delete all. In folder mode it edits the roster-folder list
// "ListeDossier.txt", where only deletions are offered. The file it works on
// is kept in m_listFile. The window lives for the whole run: leaving it only hides it.
// Deleting roster folders also sets the recto editor's roster-folder box.
#include "core/settings.h"
#include "core/singlewindows.h"
#include "core/ui/editorviews.h"
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace vopal {

class DialogLineEdit;

class ListEditorWindow : public QDialog {
    Q_OBJECT
public:
    ListEditorWindow(Settings &settings, EditorViews &editors, QWidget *parent = nullptr);

    // Prepares the window on a reference list (it works on fileName from then on):
    // caption, reference mode, entry field emptied when asked, items read
    // from the file. A missing file is created empty.
    void loadReferenceList(const QString &fileName, const QString &caption, bool clearEntry);

    // Prepares the window on the roster-folder list. Returns false when the
    // window must not be shown: the list is empty (a message says so) or the
    // file cannot be read.
    bool loadFolderList();

    // Folder mode is told by the file in use, as the delete commands do.
    bool folderMode() const;
    QString listFile() const { return m_listFile; }

    // Button handlers.
    void cmdAjouter_Click();
    void cmdSupprimer_Click();
    void cmdToutSupprimer_Click();
    void cmdQuitter_Click();

    QListWidget *lstItems = nullptr;
    DialogLineEdit *txtItem = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdAjouter = nullptr;
    QPushButton *cmdSupprimer = nullptr;
    QPushButton *cmdToutSupprimer = nullptr;
    QPushButton *cmdQuitter = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setReferenceControlsVisible(bool visible);
    void fillList(const QStringList &lines, bool skipEmpty);
    void lstItems_Click();
    void reportWriteFailure(const QString &error);
    Settings &m_settings;
    EditorViews &m_editors;
    QString m_listFile;   // the list file under the data folder that the window edits
    bool m_filling = false;
};

// The window of the run, kept among its single windows (created on first use).
ListEditorWindow *listEditorWindow(SingleWindows &windows, Settings &settings, EditorViews &editors);
// Destroys it (the next use creates a fresh one).
void deleteListEditorWindow(SingleWindows &windows);

// The six loaders of the editors' list menus: each opens the list editor on
// its reference list and returns when the driver leaves it.
void Liste_Agentseul(SingleWindows &windows, Settings &settings, EditorViews &editors);
void Liste_Categories(SingleWindows &windows, Settings &settings, EditorViews &editors);
void Liste_Engins(SingleWindows &windows, Settings &settings, EditorViews &editors);
void Liste_Gares(SingleWindows &windows, Settings &settings, EditorViews &editors);
void Liste_IndCompo(SingleWindows &windows, Settings &settings, EditorViews &editors);
void Liste_Taches(SingleWindows &windows, Settings &settings, EditorViews &editors);

// The folder manager's removal command: the list editor on the roster-folder
// list, deletions only. An empty list is announced and the window not shown.
void openRosterFolderRemoval(SingleWindows &windows, Settings &settings, EditorViews &editors);

} // namespace vopal
