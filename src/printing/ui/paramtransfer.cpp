/*
 * Two modal folder-browsing windows move the print position file "ParametresImp.txt" between the
 * data folder and a folder the driver picks. ParamFolderWindow links a drive list, a folder list
 * and a file list. A drive change goes through driveChanged to setFolder, which moves the folder
 * list and then, through folderChanged, updates m_folder, the file list and the choice label.
 * FrmSavParaImp copies the data folder's file out and can first create a subfolder. FrmImporter
 * checks that the picked folder's file is a position table, keeps a copy of the table in use,
 * copies the new file in and reloads it; both copy through copyWhole, and the two show functions
 * run each window modally.
 */
#include "paramtransfer.h"
#include "conversion/ui/browsers.h"
#include "printing/positiontable.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "platform/atomicfile.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/reasons.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vopal {

namespace {

const QString kParamFileName = QStringLiteral("ParametresImp.txt");

// Copies a file in one step: the target is never left half-written.
// Copies the file whole over the target in one step; false with what went
// wrong, the file named and the system's reason, in why.
bool copyWhole(const QString &source, const QString &target, QString *why = nullptr)
{
    // Each check below ends with one return of this lambda, which returns false; the message is
    // built only when the caller passed a string to receive it.
    const auto fail = [&](const QString &file, const QString &reason) {
        if (why)
            *why = QStringLiteral("Le fichier ") + pathInMessage(QDir::toNativeSeparators(file)) + QStringLiteral(" : ")
                + reason;
        return false;
    };
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return fail(source, fileErrorText(f));
    // The size is checked before readAll, so an oversized source is refused without being loaded
    // into memory.
    if (f.size() > kMaxTextFileBytes)
        return fail(source, QStringLiteral("fichier trop grand"));
    const QByteArray bytes = f.readAll();
    // readAll gives no failure by itself; the device error is checked afterwards so a partly read
    // file is never written out.
    if (f.error() != QFileDevice::NoError)
        return fail(source, fileErrorText(f));
    // A write failure names the target rather than the source, so the message points at the file
    // that could not be written.
    if (const WriteResult w = writeFileAtomic(target, bytes); !w)
        return fail(target, w.error);
    return true;
}

void plainMessage(const QString &text)
{
    // Every message of these windows carries the application title and no icon.
    showMessage(applicationTitle(), text, MsgIcon::None);
}

} // namespace

// --- the shared window ---

ParamFolderWindow::ParamFolderWindow(const QString &caption, const QString &instructions, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto *Label1 = new QLabel(instructions, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    m_drive = new DriveList(this);
    m_folders = new FolderList(this);

    auto *Label6 = new QLabel(QStringLiteral("CONTENU DU DOSSIER"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    m_files = new FileList(this);

    auto *Label2 = new QLabel(QStringLiteral("VOTRE CHOIX EST:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // A long path never widens the window: it shows its end.
    Etiquette1 = new PathLabel(this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));

    m_buttons = new QWidget(this);
    auto *buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);

    auto *grid = new QGridLayout;
    grid->addWidget(m_drive, 0, 0);
    grid->addWidget(Label6, 0, 1);
    grid->addWidget(m_folders, 1, 0);
    grid->addWidget(m_files, 1, 1);
    auto *choice = new QHBoxLayout;
    choice->addWidget(Label2);
    choice->addWidget(Etiquette1, 1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(grid, 1);
    main->addLayout(choice);
    main->addWidget(m_buttons);
    resize(640, 460);

    connect(m_drive, &DriveList::changed, this, [this](const QString &root) { driveChanged(root); });
    connect(m_folders, &FolderList::changed, this, [this](const QString &folder) { folderChanged(folder); });
    connect(m_files, &FileList::fileClicked, this, [this](const QString &name) { fileClicked(name); });
}

QPushButton *ParamFolderWindow::addButton(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, m_buttons);
    b->setObjectName(name);
    m_buttons->layout()->addWidget(b);
    return b;
}

void ParamFolderWindow::setFolder(const QString &folder)
{
    const QString f = shownFolder(folder);
    const QString drive = driveRootOf(f);
    {
        // The drive list's signals are blocked while it is set here. Otherwise its change signal
        // would reach driveChanged, which calls setFolder with the drive root and would replace
        // the folder asked for.
        const QSignalBlocker quiet(m_drive);
        m_drive->setDrive(drive);
    }
    m_folders->setPath(f, drive);
    // Also when the folder list stood there already: the files are read again.
    if (m_folder != m_folders->path())
        folderChanged(m_folders->path());
    else
        m_files->refresh();
}

// When the drive is already the selected one, driveChanged is called directly rather than
// depending on the list to report a change.
void ParamFolderWindow::chooseDrive(const QString &drive)
{
    if (m_drive->drive() == drive)
        driveChanged(drive);
    else
        m_drive->setDrive(drive);
}

void ParamFolderWindow::driveChanged(const QString &root)
{
    // A drive that is not ready is not shown. The driver is told, and the lists go back to the
    // default root.
    if (driveReady(root)) {
        setFolder(root);
        return;
    }
    plainMessage(QStringLiteral("Il serait préférable de mettre une disquette !"));
    resetToDefaultRoot();
}

void ParamFolderWindow::resetToDefaultRoot()
{
    setFolder(defaultRoot());
}

void ParamFolderWindow::folderChanged(const QString &folder)
{
    // m_folder is what folder() returns and what setFolder compares with the folder list's path,
    // so it is set first.
    m_folder = folder;
    m_files->setPath(folder);
    // The label always ends in a separator; for example, folder "D:\Sauve" shows "D:\Sauve\".
    Etiquette1->setText(withTrailingSep(m_folder));
}

QString ParamFolderWindow::choiceText() const
{
    return Etiquette1->text();
}

QStringList ParamFolderWindow::listedFiles() const
{
    return m_files->names();
}

// --- export ---

FrmSavParaImp::FrmSavParaImp(const QString &dataFolder, QWidget *parent)
    : ParamFolderWindow(QStringLiteral("SAUVEGARDE DES PARAMETRES DE L'IMPRIMANTE"),
        QStringLiteral("VEUILLEZ CHOISIR LE CHEMIN POUR SAUVEGARDER LES PARAMETRES DE VOTRE "
                       "IMPRIMANTES CLIQUEZ SUR LE DOSSIER DE VOTRE CHOIX ET SAUVEGARDER"),
        parent),
      m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("frmSavParaImp"));
    connect(addButton(QStringLiteral("cmdCreeDossier"), QStringLiteral("Créer un dossier de sauvegarde")),
            &QPushButton::clicked, this, [this] { cmdCreeDossier_Click(); });
    connect(addButton(QStringLiteral("Sauvegarder"), QStringLiteral("Sauvegarder les paramétres de l'imprimantes")),
            &QPushButton::clicked, this, [this] { Sauvegarder_Click(); });
    connect(addButton(QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler ")), &QPushButton::clicked, this,
            &QDialog::reject);
    // The buttons exist before the lists are first filled; each window opens on the default root.
    resetToDefaultRoot();
}

void FrmSavParaImp::cmdCreeDossier_Click()
{
    const std::optional<QString> name =
        dialogs().inputBox(QStringLiteral("CRER UN NOUVEAU DOSSIER"),
                           QStringLiteral("ENTRER UN NOM POUR CE DOSSIER ET REFAIRE LE CHEMIN POUR CHOISIR CE DOSSIER "),
                           QString());
    // Cancel and an empty name both leave everything as it was.
    if (!name || name->isEmpty())
        return;
    // The name is one folder inside the folder shown, never a path elsewhere.
    const QString path = joinPath(folder(), *name);
    // The "already exists" message is only given for a plain name. A name with path parts falls
    // through to the refusal below, where the default reason is kept.
    if (isPlainFileName(*name) && QFileInfo(path).isDir()) {
        plainMessage(QStringLiteral("Le dossier avec ce nom existe déjà !"));
        return;
    }
    // Any other refusal is told with its reason, the system's word where it has one.
    QString why = QStringLiteral("ce nom ne peut pas être donné à un dossier");
    // makeFolder runs only for a plain name, because of the short-circuit; it may replace the
    // default reason with the system's.
    if (!isPlainFileName(*name) || !makeFolder(path, &why)) {
        plainMessage(QStringLiteral("Le dossier ") + *name + QStringLiteral(" n'a pas pu être créé.")
                     + QStringLiteral("\r\nRaison : ") + why);
        return;
    }
    plainMessage(QStringLiteral("Le dossier ") + *name + QStringLiteral(" a été créé !"));
    // The folder list shows the new folder; the folder shown stays the same.
    setFolder(folder());
}

void FrmSavParaImp::Sauvegarder_Click()
{
    const QString target = joinPath(folder(), kParamFileName);
    // The overwrite question defaults to No, so pressing Enter keeps the existing file.
    if (QFileInfo::exists(target)) {
        const MsgResult r = showMessage(
            QStringLiteral("ATTENTION !!"),
            QStringLiteral("Attention il existe déja un fichier nommé ParametresImp.txt\r\n"
                           "Désirez-vous vraiment réecrire ce fichier ?\r\n\r\n"
                           "Sinon créez un nouveau dossier qui contiendra cette nouvelle sauvegarde."),
            MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (r != MsgResult::Yes)
            return;
    }
    // A failed copy closes the window with reject, so the driver must reopen it to try another
    // folder.
    if (QString why; !copyWhole(paramFilePath(m_dataFolder), target, &why)) {
        // What went wrong is named after the usual guesses.
        plainMessage(QStringLiteral(" IMPOSSIBILITE D'IMPORTER LES PARAMETRES. LE FICHIER DE SAUVEGARDE EST "
                                    "INTROUVABLE OU DIFFERRENT  OU IL N'Y A PAS DE DISQUETTE DANS LE LECTEUR. "
                                    "PROCESSUS INTERROMPU !! ")
                     + QStringLiteral("\r\n\r\n") + why);
        reject();
        return;
    }
    plainMessage(QStringLiteral("Fichier ") + kParamFileName + QStringLiteral(" sauvegardé dans le dossier ")
                 + pathInMessage(folder()));
    // accept is reached only after the copy succeeded and the driver was told where the file went.
    accept();
}

// --- import ---

FrmImporter::FrmImporter(PrintPositionTable &table, const QString &dataFolder, QWidget *parent)
    : ParamFolderWindow(QStringLiteral("IMPORTATION DES PARAMETRES DE L'IMPRIMANTE"),
        QStringLiteral("VEUILLEZ CHOISIR LE CHEMIN POUR IMPORTER LES PARAMETRES DE VOTRE IMPRIMANTES "
                       "CLIQUEZ SUR LE DOSSIER DE VOTRE CHOIX ET ENSUITE CLIQUEZ SUR LE FICHIER A "
                       "IMPORTER"),
        parent),
      m_table(table), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("frmImporter"));
    connect(addButton(QStringLiteral("cmdImporter"), QStringLiteral("Importer les paramétres sauvegardés")),
            &QPushButton::clicked, this, [this] { cmdImporter_Click(); });
    connect(addButton(QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler ")), &QPushButton::clicked, this,
            &QDialog::reject);
    resetToDefaultRoot();
    // This replaces the separator-ended text that folderChanged put in the label, so the window
    // opens showing the bare default root.
    Etiquette1->setText(defaultRoot());
}

void FrmImporter::fileClicked(const QString &name)
{
    // Clicking a file changes only the label; for example, folder "E:\" and file "a.txt" show
    // "E:\a.txt". The file actually imported is unaffected.
    Etiquette1->setText(withTrailingSep(folder()) + name);
}

void FrmImporter::cmdImporter_Click()
{
    // Whatever file is selected, "ParametresImp.txt" of the folder is taken.
    const QString source = joinPath(folder(), kParamFileName);
    // Only a position table replaces the one in use: a file of other text, or
    // one re-saved with decimal commas (which would read as whole
    // millimetres), would put every text of the bulletin in the wrong place.
    QStringList lines;
    // Any read status other than Ok, such as a missing file, gets only the general message, with
    // no reason added.
    if (readTextLines(source, &lines) != ReadStatus::Ok) {
        refuseImport();
        return;
    }
    // The file is there: the disk is not to blame, the driver is told why.
    if (const QString defect = positionTableDefect(lines); !defect.isEmpty()) {
        // The defect text from positionTableDefect is added after the general message, so the
        // driver sees both.
        refuseImport(QStringLiteral("Le fichier ") + pathInMessage(source)
                     + QStringLiteral(" n'est pas une table de positions d'impression : ") + defect
                     + QStringLiteral("."));
        return;
    }
    // The table in use, tuned over the years perhaps, is kept beside the new one.
    const QString target = paramFilePath(m_dataFolder);
    // Whether a table existed is noted before it is overwritten. The final message mentions the
    // backup only when there was one.
    const bool keepOld = QFileInfo::exists(target);
    // The backup comes first: if it cannot be made, the window closes and the table in use is
    // neither replaced nor reloaded.
    if (keepOld && !copyWhole(target, paramImportBackupPath(m_dataFolder))) {
        plainMessage(QStringLiteral("Le fichier ") + pathInMessage(target) + QStringLiteral(" n'a pas pu être copié dans ")
            + pathInMessage(paramImportBackupPath(m_dataFolder))
            + QStringLiteral(".\r\nLes paramètres en service sont conservés."));
        reject();
        return;
    }
    // The new file replaces the one in use only after any backup exists. A failure here closes the
    // window through refuseImport with the copy's reason.
    if (QString why; !copyWhole(source, target, &why)) {
        refuseImport(why);
        return;
    }
    // The table in memory is reloaded only after the new file is in place, so the table in use and
    // the file on disk stay the same.
    ChargeParaImp(m_table, m_dataFolder);
    QString done = QStringLiteral("Fichier ") + kParamFileName + QStringLiteral(" importé dans le dossier ")
        + pathInMessage(withoutTrailingSep(m_dataFolder));
    if (keepOld)
        done += QStringLiteral("\r\nLes paramètres remplacés sont conservés dans le fichier ")
            + QFileInfo(paramImportBackupPath(m_dataFolder)).fileName() + QStringLiteral(".");
    plainMessage(done);
    accept();
}

void FrmImporter::refuseImport(const QString &why)
{
    QString text = QStringLiteral("IMPOSSIBILITE D'IMPORTER LES PARAMETRES. LE FICHIER DE SAUVEGARDE EST "
                                  "INTROUVABLE OU DIFFERRENT  OU IL N'Y A PAS DE DISQUETTE DANS LE LECTEUR. "
                                  "PROCESSUS INTERROMPU !! ");
    // With no reason given, only the general text is shown.
    if (!why.isEmpty())
        text += QStringLiteral("\r\n\r\n") + why;
    plainMessage(text);
    // Every refusal closes the window; nothing in the data folder has changed by then, apart from
    // a backup that may already have been written.
    reject();
}

// --- entry points ---

void showExportDialog(const QString &dataFolder, QWidget *parent)
{
    // The window lives on the stack, and exec blocks until one of the buttons accepts or rejects
    // it.
    FrmSavParaImp w(dataFolder, parent);
    placeOnScreen(&w);
    w.exec();
}

void showImportDialog(PrintPositionTable &table, const QString &dataFolder, QWidget *parent)
{
    FrmImporter w(table, dataFolder, parent);
    placeOnScreen(&w);
    w.exec();
}

} // namespace vopal
