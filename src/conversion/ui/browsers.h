#pragma once
// Drive, folder and file lists of the conversion wizard and the folder and
// file managers: synchronous views over the file system. On Windows the
// drives are the drive roots; elsewhere the home folder and the mounted
// volumes stand for them. A folder opens by a double click. The program's
// own temporaries (a file being written, a folder being filled) are not
// listed: they are no day, no export and no folder of the driver's.
#include <QComboBox>
#include <QListWidget>
#include <QStringList>

class QStyleOptionComboBox;

namespace vopal {

// The drive roots offered, each a native path with a separator at its end.
QStringList driveRoots();

// True when the drive root can be listed now (a removed medium cannot).
bool driveReady(const QString &root);

// The drive root a folder lies on: the deepest of the roots offered that
// holds it, otherwise the root of its file system.
QString driveRootOf(const QString &folder);

// Drive list (Unité). A drive's root may be long (a USB key mounted under
// its label): the box keeps a bounded width, so that it never widens its
// window past the screen, and shows such a root shortened at its start with
// "…", its end (the key's label) kept, the whole root as its tooltip; its
// list shows every entry whole, as far as the screen is wide.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // The characters the box is sized for: a root of the home folder's length.
    static constexpr int kShownCharacters = 20;

    explicit DriveList(QWidget *parent = nullptr);
    // The chosen drive root.
    QString drive() const { return currentText(); }
    // Chooses a drive (added when not listed); changed() follows when it differs.
    void setDrive(const QString &root);
    // Lists the drives again, keeping the chosen one.
    void refresh();
    void showPopup() override;
    // The chosen root as the closed box shows it: whole where it fits,
    // otherwise its end after "…".
    QString shownText() const;

signals:
    void changed(const QString &root);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // The style's description of the closed box, with the shown text.
    void initShownOption(QStyleOptionComboBox *option) const;
    // The list as wide as its longest entry, within the screen's width.
    void fitListToEntries();

    bool m_quiet = false;
};

// Folder list (Répertoire): the folders from the drive root down to the open
// folder, then the folders inside it. Return or Enter on a folder opens it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    // The open folder, as a native path.
    QString path() const { return m_path; }
    // Opens a folder below the drive root; changed() follows when it differs.
    void setPath(const QString &folder, const QString &driveRoot = QString());
    // Lists the folders again.
    void refresh();
    // Opens the folder of a row, as a double click does.
    void openRow(int row);

signals:
    void changed(const QString &folder);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_path;
    QString m_root;
};

// File list (Fichier): the files of a folder, every one or those that match
// the name patterns. Return, Enter or Space on the file framed (reached by
// Tab or the arrow keys) is a click on it.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    QString path() const { return m_path; }
    // Only names matching these patterns (such as "*.txt") are listed.
    void setNameFilters(const QStringList &patterns);
    // Shows the files of a folder; pathChanged() follows when it differs.
    void setPath(const QString &folder);
    void refresh();
    // Clicks the file of that name, as the driver does.
    void clickFile(const QString &name);
    QStringList names() const;
    // The selected names, in the order of the list.
    QStringList selectedNames() const;

signals:
    void pathChanged(const QString &folder);
    void fileClicked(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_path;
    QStringList m_patterns;
};

// A folder as the lists show it: native separators, no separator at its end
// except for a root.
QString shownFolder(const QString &folder);

} // namespace vopal
