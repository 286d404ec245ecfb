/*
 * The folder manager window: a source and a target browser, each a drive list over a folder list,
 * with labels that echo the two open folders and a column of command buttons. Each command hands
 * the source folder (and, for a copy, the target folder) to a folder command, and apply() then
 * carries out the FolderOutcome it returns on the recto editor and on both browsers. A drive
 * change reopens its folder list at that drive's root; a folder change only updates its label. The
 * window runs modally through exec() and is built anew for each display.
 */
#include "frmgestiondossier.h"
#include "managerparts.h"
#include "core/ui/listeditor.h"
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

// Builds the widgets and layouts, wires the signals, and only then resets the browsers, so the
// labels and lists are filled through the handlers already connected.
FrmGestionDossier::FrmGestionDossier(AppContext &ctx, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_settings(ctx.settings), m_files(ctx.files)
{
    setObjectName(QStringLiteral("frmGestionDossier"));
    setWindowTitle(QStringLiteral("GESTION DES DOSSIERS "));
    setModal(true);

    Lecteur1 = new DriveList(this);
    Lecteur1->setObjectName(QStringLiteral("Lecteur1"));
    Repertoire1 = new FolderList(this);
    Repertoire1->setObjectName(QStringLiteral("Repertoire1"));
    Lecteur2 = new DriveList(this);
    Lecteur2->setObjectName(QStringLiteral("Lecteur2"));
    Repertoire2 = new FolderList(this);
    Repertoire2->setObjectName(QStringLiteral("Repertoire2"));
    etiSelection = pathLabel(this, QStringLiteral("etiSelection"));
    etiSaves = pathLabel(this, QStringLiteral("etiSaves"));

    QGroupBox *Cadre1 = browserFrame(this, QStringLiteral("Cadre1"), QStringLiteral("Source :"),
                                     {{QStringLiteral("Lecteur source :"), Lecteur1},
                                      {QStringLiteral("Répertoire source :"), Repertoire1}});
    QGroupBox *Cadre2 = browserFrame(this, QStringLiteral("Cadre2"), QStringLiteral("Cible :"),
                                     {{QStringLiteral("Lecteur cible :"), Lecteur2},
                                      {QStringLiteral("Répertoire cible :"), Repertoire2}});

    QPushButton *cmdChoixDosArchive = button(this, QStringLiteral("cmdChoixDosArchive"),
                                             QStringLiteral("Choisir ce dossier comme dossier Archive"));
    // The caption comes from chooseGenericCaption() so that the creation command's question names
    // this button by the very text it shows.
    QPushButton *cmdChoixDosGenerique = button(this, QStringLiteral("cmdChoixDosGenerique"), chooseGenericCaption());
    QPushButton *cmdCreerDossier = button(this, QStringLiteral("cmdCréerDossier"), QStringLiteral("Créer un  dossier "));
    QPushButton *cmdEnlever = button(this, QStringLiteral("cmdEnlever"),
                                     QStringLiteral("Enlever un dossier dans la liste roulement"));
    QPushButton *cmdRename = button(this, QStringLiteral("cmdRename"), QStringLiteral("Renommer un  dossier"));
    QPushButton *cmdSauvegarder = button(this, QStringLiteral("cmdSauvegarder"), QStringLiteral("Sauvegarder un  dossier"));
    QPushButton *btcInfo = button(this, QStringLiteral("btcInfo"), QStringLiteral("&Info"));
    QPushButton *cmdQuitter = button(this, QStringLiteral("cmdQuitter"), QStringLiteral("Quitter"));

    auto *browsers = new QHBoxLayout;
    browsers->addWidget(Cadre1, 1);
    browsers->addWidget(Cadre2, 1);

    auto *paths = new QGridLayout;
    paths->addWidget(label(this, QStringLiteral("Chemin Source:")), 0, 0);
    paths->addWidget(etiSelection, 0, 1);
    paths->addWidget(label(this, QStringLiteral("Chemin Cible:")), 1, 0);
    paths->addWidget(etiSaves, 1, 1);
    paths->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addLayout(browsers, 1);
    left->addLayout(paths);
    QLabel *Label9 = label(this, QStringLiteral("POUR SELECTIONNER UN DOSSIER DOUBLE-CLIQUEZ SON ICONE"),
                           QStringLiteral("Label9"));
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setFont(bold);
    left->addWidget(Label9);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdChoixDosArchive, cmdChoixDosGenerique, cmdCreerDossier, cmdEnlever, cmdRename,
                           cmdSauvegarder})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btcInfo);
    buttons->addWidget(cmdQuitter);

    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);
    // As large as its contents like, as far as the screen holds it with its
    // frame (an 800 x 600 screen is narrower than the window would like).
    resize(QSize(820, 480).boundedTo(roomOnScreen(this)).expandedTo(minimumSizeHint()));

    // DriveList::changed and FolderList::changed fire only when the choice really differs, so
    // setting the same drive or folder again runs none of these handlers.
    connect(Lecteur1, &DriveList::changed, this, [this] { Lecteur1_Change(); });
    connect(Lecteur2, &DriveList::changed, this, [this] { Lecteur2_Change(); });
    connect(Repertoire1, &FolderList::changed, this, [this] { Repertoire1_Change(); });
    connect(Repertoire2, &FolderList::changed, this, [this] { Repertoire2_Change(); });
    connect(cmdChoixDosArchive, &QPushButton::clicked, this, [this] { cmdChoixDosArchive_Click(); });
    connect(cmdChoixDosGenerique, &QPushButton::clicked, this, [this] { cmdChoixDosGenerique_Click(); });
    connect(cmdCreerDossier, &QPushButton::clicked, this, [this] { cmdCreerDossier_Click(); });
    connect(cmdEnlever, &QPushButton::clicked, this, [this] { cmdEnlever_Click(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    connect(cmdSauvegarder, &QPushButton::clicked, this, [this] { cmdSauvegarder_Click(); });
    connect(btcInfo, &QPushButton::clicked, this, [this] { btcInfo_Click(); });
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { cmdQuitter_Click(); });

    resetBrowsers();
}

void FrmGestionDossier::resetBrowsers()
{
    // Both browsers go back to the default root, as at every activation of the window.
    const QString root = defaultRoot();
    for (DriveList *d : {Lecteur1, Lecteur2}) {
        // The blocker keeps refresh() and setDrive() from firing Lecteur1_Change or
        // Lecteur2_Change, which would reopen the folder lists a second time; m_drive1 and
        // m_drive2 are set directly instead.
        const QSignalBlocker quiet(d);
        d->refresh();
        d->setDrive(root);
    }
    m_drive1 = m_drive2 = root;
    Repertoire1->setPath(root, root);
    Repertoire2->setPath(root, root);
    // Set here as well, because setPath() signals nothing when the list already shows that folder.
    etiSelection->setText(Repertoire1->path());
    etiSaves->setText(Repertoire2->path());
}

void FrmGestionDossier::Lecteur1_Change()
{
    // Only when readyDriveChosen returns true does the folder list open m_drive1, as both the
    // folder and the root its chain of parents stops at.
    if (readyDriveChosen(Lecteur1, m_drive1))
        Repertoire1->setPath(m_drive1, m_drive1);
}

void FrmGestionDossier::Lecteur2_Change()
{
    if (readyDriveChosen(Lecteur2, m_drive2))
        Repertoire2->setPath(m_drive2, m_drive2);
}

void FrmGestionDossier::Repertoire1_Change()
{
    etiSelection->setText(Repertoire1->path());
}

void FrmGestionDossier::Repertoire2_Change()
{
    etiSaves->setText(Repertoire2->path());
}

void FrmGestionDossier::apply(const FolderOutcome &outcome)
{
    // The recto editor is fetched only when one of its three flags asks for it.
    if (outcome.rosterListStale || outcome.rosterText || outcome.redraw) {
        RectoEditorView &editor = m_ctx.editors.rectoEditor();
        if (outcome.rosterListStale)
            editor.clearRosterList();
        if (outcome.rosterText)
            editor.setRosterText(*outcome.rosterText);
        if (outcome.redraw)
            editor.redraw();
    }
    // No drive root is passed, so the list keeps the root it already climbs to.
    if (outcome.sourceFolder)
        Repertoire1->setPath(*outcome.sourceFolder);
    if (outcome.refreshLists) {
        Repertoire1->refresh();
        Repertoire2->refresh();
    }
    // The reset comes after the other browser steps, so when an outcome asks for both, the
    // browsers end on the default root.
    if (outcome.resetBrowsers)
        resetBrowsers();
    // Closing comes last, so every other effect is in place before exec() returns.
    if (outcome.closeWindow)
        accept();
}

void FrmGestionDossier::cmdChoixDosArchive_Click()
{
    apply(chooseArchiveFolder(m_settings, Repertoire1->path(), driveRoots()));
}

void FrmGestionDossier::cmdChoixDosGenerique_Click()
{
    apply(chooseGenericFolder(m_settings, Repertoire1->path(), driveRoots()));
}

void FrmGestionDossier::cmdCreerDossier_Click()
{
    // The callback refreshes both lists as soon as the folder exists, before its message, so the
    // new folder is listed while the driver reads it.
    apply(createRosterFolder(m_settings, Repertoire1->path(), [this] {
        Repertoire1->refresh();
        Repertoire2->refresh();
    }));
}

void FrmGestionDossier::cmdEnlever_Click()
{
    // The list editor may change the roster list and the editors; the browsers are then reset
    // whatever it did.
    openRosterFolderRemoval(m_ctx.windows, m_ctx.settings, m_ctx.editors);
    // Back from the list editor, as at every activation.
    resetBrowsers();
}

void FrmGestionDossier::cmdRename_Click()
{
    apply(renameRosterFolder(m_settings, m_files, Repertoire1->path(), driveRoots()));
}

void FrmGestionDossier::cmdSauvegarder_Click()
{
    // The copy runs synchronously, and the busy cursor stays until this method returns, once the
    // outcome has been applied.
    const BusyCursor busy(this);
    apply(saveFolderCopy(Repertoire1->path(), Repertoire2->path(), driveRoots()));
}

void FrmGestionDossier::btcInfo_Click()
{
    showMessage(QStringLiteral("Information"), folderManagerHelp(), MsgIcon::Information);
}

void FrmGestionDossier::cmdQuitter_Click()
{
    // Quitter ends the modal display without accepting; nothing is saved here, since each command
    // already wrote its own changes.
    reject();
}

void showGestionDossier(AppContext &ctx, QWidget *parent)
{
    // A new window each time, on the stack: its constructor resets the browsers, and exec() blocks
    // until accept() or reject() ends it.
    FrmGestionDossier w(ctx, parent);
    placeOnScreen(&w);
    w.exec();
}

} // namespace vopal
