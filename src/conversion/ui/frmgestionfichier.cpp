/*
 * The day file manager: a source and a target browser, each a drive list, a folder list and a list
 * of "*.txt" files, where only the source files can be selected. A drive change goes through
 * readyDriveChosen, which puts a drive that is not ready back to the one recorded in m_drive1 or
 * m_drive2, and a folder change refills its file list. Copy hands the selected source names to
 * copyDayFiles, and Supprimer hands them to deleteDayFiles; both then read the lists again.
 * m_filling is set while the source list is refilled from code, so that Fichier1_SelectionChange
 * leaves the selection count alone until the list is whole.
 */
#include "frmgestionfichier.h"
#include "managerparts.h"
#include "conversion/folders.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vopal {

using namespace managers;

namespace {

// Both file lists show only the names this filter matches.
const QStringList kDayFiles = {QStringLiteral("*.txt")};

// Text of a count label: a space, then the number, so count(3) gives " 3"; the resets below write
// a bare "0".
QString count(int n)
{
    return QStringLiteral(" ") + QString::number(n);
}

} // namespace

FrmGestionFichier::FrmGestionFichier(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGestionFichier"));
    setWindowTitle(QStringLiteral("GESTION DES FICHIERS"));
    setModal(true);

    Lecteur1 = new DriveList(this);
    Lecteur1->setObjectName(QStringLiteral("Lecteur1"));
    Repertoire1 = new FolderList(this);
    Repertoire1->setObjectName(QStringLiteral("Repertoire1"));
    Fichier1 = new FileList(this);
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    Fichier1->setNameFilters(kDayFiles);
    // A click selects one file; Ctrl and Shift with a click add to the selection.
    Fichier1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lecteur2 = new DriveList(this);
    Lecteur2->setObjectName(QStringLiteral("Lecteur2"));
    Repertoire2 = new FolderList(this);
    Repertoire2->setObjectName(QStringLiteral("Repertoire2"));
    Fichier2 = new FileList(this);
    Fichier2->setObjectName(QStringLiteral("Fichier2"));
    Fichier2->setNameFilters(kDayFiles);
    // The target list only shows what is there; nothing in it can be selected.
    Fichier2->setSelectionMode(QAbstractItemView::NoSelection);
    etiSelection = valueLabel(this, QStringLiteral("etiSelection"));
    etiCopies = valueLabel(this, QStringLiteral("etiCopies"));

    QGroupBox *Cadre1 = browserFrame(this, QStringLiteral("Cadre1"), QStringLiteral("Source :"),
                                     {{QStringLiteral("Lecteur source :"), Lecteur1},
                                      {QStringLiteral("Répertoire source :"), Repertoire1},
                                      {QStringLiteral("Fichiers source :"), Fichier1}});
    QGroupBox *Cadre2 = browserFrame(this, QStringLiteral("Cadre2"), QStringLiteral("Cible :"),
                                     {{QStringLiteral("Lecteur cible :"), Lecteur2},
                                      {QStringLiteral("Répertoire cible :"), Repertoire2},
                                      {QStringLiteral("Fichiers cible :"), Fichier2}});

    QPushButton *btcCopy = button(this, QStringLiteral("btcCopy"), QStringLiteral("&Copier"));
    QPushButton *cmdSupprimer = button(this, QStringLiteral("cmdSupprimer"), QStringLiteral("S&upprimer"));
    QPushButton *cmdTousFichiers =
        button(this, QStringLiteral("cmdTousFichiers"), QStringLiteral("&Selection de  tous les fichiers"));
    QPushButton *btcInfo = button(this, QStringLiteral("btcInfo"), QStringLiteral("&Info"));
    QPushButton *btcCancel = button(this, QStringLiteral("btcCancel"), QStringLiteral("&Quitter"));

    auto *browsers = new QHBoxLayout;
    browsers->addWidget(Cadre1, 1);
    browsers->addWidget(Cadre2, 1);

    auto *counts = new QHBoxLayout;
    counts->addWidget(label(this, QStringLiteral("Sélection :")));
    counts->addWidget(etiSelection, 1);
    counts->addSpacing(24);
    counts->addWidget(label(this, QStringLiteral("Copié(s) :")));
    counts->addWidget(etiCopies, 1);
    counts->addStretch(2);

    QLabel *Label9 = label(this, QStringLiteral("POUR SELECTIONNER UN DOSSIER DOUBLE-CLIQUEZ SON ICONE"),
                           QStringLiteral("Label9"));
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setFont(bold);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btcCopy);
    buttons->addWidget(cmdSupprimer);
    buttons->addWidget(cmdTousFichiers);
    buttons->addStretch(1);
    buttons->addWidget(btcInfo);
    buttons->addWidget(btcCancel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(browsers, 1);
    main->addLayout(counts);
    main->addWidget(Label9);
    main->addLayout(buttons);
    resize(760, 560);

    connect(Lecteur1, &DriveList::changed, this, [this] { Lecteur1_Change(); });
    connect(Lecteur2, &DriveList::changed, this, [this] { Lecteur2_Change(); });
    connect(Repertoire1, &FolderList::changed, this, [this] { Repertoire1_Change(); });
    connect(Repertoire2, &FolderList::changed, this, [this] { Repertoire2_Change(); });
    // Fed by clicks, by Ctrl or Shift clicks and by selectAll; skipped while m_filling is set.
    connect(Fichier1, &QListWidget::itemSelectionChanged, this, [this] { Fichier1_SelectionChange(); });
    connect(cmdTousFichiers, &QPushButton::clicked, this, [this] { cmdTousFichiers_Click(); });
    connect(btcCopy, &QPushButton::clicked, this, [this] { btcCopy_Click(); });
    connect(cmdSupprimer, &QPushButton::clicked, this, [this] { cmdSupprimer_Click(); });
    connect(btcInfo, &QPushButton::clicked, this, [this] { btcInfo_Click(); });
    connect(btcCancel, &QPushButton::clicked, this, [this] { btcCancel_Click(); });

    resetBrowsers();
    etiSelection->setText(QStringLiteral("0"));
    etiCopies->setText(QStringLiteral("0"));
}

// Both folder lists go to the default root first, and each file list then follows its folder
// list's path.
void FrmGestionFichier::resetBrowsers()
{
    const QString root = defaultRoot();
    Repertoire1->setPath(root, root);
    Repertoire2->setPath(root, root);
    Fichier1->setPath(Repertoire1->path());
    Fichier2->setPath(Repertoire2->path());
    for (DriveList *d : {Lecteur1, Lecteur2}) {
        // With the list's signals blocked, neither refresh nor setDrive runs Lecteur1_Change or
        // Lecteur2_Change, which would set the folder lists a second time.
        const QSignalBlocker quiet(d);
        d->refresh();
        d->setDrive(root);
    }
    // The drives now shown, to which readyDriveChosen sends a list back when a drive that is not
    // ready is chosen later.
    m_drive1 = m_drive2 = root;
}

void FrmGestionFichier::Lecteur1_Change()
{
    // For a drive that is not ready, the list is already back on m_drive1, so the count and the
    // folders stay as they were.
    if (!readyDriveChosen(Lecteur1, m_drive1))
        return;
    etiSelection->setText(count(0));
    Repertoire1->setPath(m_drive1, m_drive1);
}

void FrmGestionFichier::Lecteur2_Change()
{
    if (readyDriveChosen(Lecteur2, m_drive2))
        Repertoire2->setPath(m_drive2, m_drive2);
}

void FrmGestionFichier::Repertoire1_Change()
{
    // Refilling the list can emit selection changes one at a time; the flag keeps the label from
    // following them.
    m_filling = true;
    Fichier1->setPath(Repertoire1->path());
    m_filling = false;
    // No file of the new folder is selected.
    etiSelection->setText(count(0));
}

void FrmGestionFichier::Repertoire2_Change()
{
    Fichier2->setPath(Repertoire2->path());
}

void FrmGestionFichier::Fichier1_SelectionChange()
{
    if (m_filling)
        return;
    // The label counts the selected items, so three highlighted files give " 3".
    etiSelection->setText(count(int(Fichier1->selectedItems().size())));
}

void FrmGestionFichier::cmdTousFichiers_Click()
{
    // The selection signal that follows updates the count through Fichier1_SelectionChange.
    Fichier1->selectAll();
}

void FrmGestionFichier::rereadSourceKeepingSelection()
{
    // The names are saved before refresh replaces the items; a name that no longer exists is
    // dropped from the selection, and the count label is left as it was.
    const QStringList kept = Fichier1->selectedNames();
    m_filling = true;
    Fichier1->refresh();
    for (int i = 0; i < Fichier1->count(); ++i)
        Fichier1->item(i)->setSelected(kept.contains(Fichier1->item(i)->text()));
    m_filling = false;
}

void FrmGestionFichier::btcCopy_Click()
{
    // The files actually selected, whatever a label says.
    const QStringList names = Fichier1->selectedNames();
    // The callback gets the number copied so far. repaint draws the label at once, since the copy
    // runs inside this click and the window is not redrawn until it returns.
    const DayFileCopy r = copyDayFiles(Fichier1->path(), Repertoire2->path(), names, [this](int copied) {
        etiCopies->setText(count(copied));
        etiCopies->repaint();
        Fichier2->refresh();
    });
    // Copied and Failed set the copy count back to "0"; any other status leaves the last count
    // shown.
    switch (r.status) {
    case DayFileCopy::Status::Copied:
    case DayFileCopy::Status::Failed:
        etiCopies->setText(QStringLiteral("0"));
        break;
    default:
        // A refusal leaves the number copied so far.
        break;
    }
    // The target list is read again whatever the outcome.
    Fichier2->refresh();
}

void FrmGestionFichier::cmdSupprimer_Click()
{
    const QStringList names = Fichier1->selectedNames();
    const DayFileDelete r = deleteDayFiles(Fichier1->path(), names);
    // Nothing selected changes nothing. A declined deletion only rereads the source, keeping its
    // selection. A failed deletion is handled like a completed one, because part of the files may
    // already be gone.
    switch (r.status) {
    case DayFileDelete::Status::NothingSelected:
        return;
    case DayFileDelete::Status::Declined:
        rereadSourceKeepingSelection();
        return;
    case DayFileDelete::Status::Failed:
    case DayFileDelete::Status::Deleted:
        break;
    }
    etiCopies->setText(QStringLiteral("0"));
    m_filling = true;
    Fichier1->refresh();
    m_filling = false;
    Fichier2->refresh();
    etiSelection->setText(QStringLiteral("0"));
}

void FrmGestionFichier::btcInfo_Click()
{
    showMessage(QStringLiteral("Information"), dayFileManagerHelp(), MsgIcon::Information);
}

void FrmGestionFichier::btcCancel_Click()
{
    reject();
}

void showGestionFichier(QWidget *parent)
{
    // The window lives on the stack: exec blocks until it closes, and it is destroyed on return.
    FrmGestionFichier w(parent);
    placeOnScreen(&w);
    w.exec();
}

} // namespace vopal
