#include "paramtransfer.h"
#include "printing/positiontable.h"
#include "core/settings.h"
#include "platform/atomicfile.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace vopal {

namespace {

const QString kParamFileName = QStringLiteral("ParametresImp.txt");

// The folder as the lists show it: native separators, no separator at its end
// except for a drive root.
QString cleanFolder(const QString &folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

// The drive (root) that holds a folder: "C:\" on Windows, "/" elsewhere.
QString driveOf(const QString &folder)
{
    const QString p = QDir::fromNativeSeparators(QFileInfo(folder).absoluteFilePath());
    if (p.size() >= 2 && p[1] == u':')
        return QDir::toNativeSeparators(p.left(2) + u'/');
    if (p.startsWith(QLatin1String("//"))) {
        // A network share: //server/share is its root.
        const qsizetype third = p.indexOf(u'/', p.indexOf(u'/', 2) + 1);
        return QDir::toNativeSeparators(third < 0 ? p + u'/' : p.left(third + 1));
    }
    return QDir::toNativeSeparators(QStringLiteral("/"));
}

// Copies a file in one step: the target is never left half-written.
bool copyWhole(const QString &source, const QString &target)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxTextFileBytes)
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    return writeFileAtomic(target, bytes).ok;
}

void plainMessage(const QString &text)
{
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

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Unité"));
    for (const QFileInfo &d : QDir::drives())
        m_drive->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QString());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("Répertoire"));
    m_folders->setModel(m_model);
    m_folders->setHeaderHidden(true);
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_folders->hideColumn(c);

    auto *Label6 = new QLabel(QStringLiteral("CONTENU DU DOSSIER"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("Fichier"));

    auto *Label2 = new QLabel(QStringLiteral("VOTRE CHOIX EST:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Etiquette1 = new QLabel(this);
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

    connect(m_drive, &QComboBox::currentIndexChanged, this, [this](int i) { driveChanged(i); });
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    folderChanged(m_model->filePath(current));
            });
    // Folders are read and sorted in the background: keep the folder shown in
    // view until the driver moves around the list himself.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] { revealCurrent(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { revealCurrent(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { revealCurrent(); });
    connect(m_folders, &QTreeView::pressed, this, [this] { m_reveal = false; });
    connect(m_folders->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_reveal = false; });
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { fileClicked(item->text()); });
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
    const QString f = cleanFolder(folder);
    const QString drive = driveOf(f);
    if (m_drive->currentText() != drive) {
        m_settingDrive = true;
        int i = m_drive->findText(drive);
        if (i < 0) {
            m_drive->addItem(drive);
            i = m_drive->count() - 1;
        }
        m_drive->setCurrentIndex(i);
        m_settingDrive = false;
    }
    m_folders->setRootIndex(m_model->index(QDir::fromNativeSeparators(drive)));
    const QModelIndex idx = m_model->index(QDir::fromNativeSeparators(f));
    if (idx.isValid()) {
        m_folders->setCurrentIndex(idx);
        m_reveal = true;
        revealCurrent();
    }
    if (m_folder != f)
        folderChanged(f);
}

void ParamFolderWindow::revealCurrent()
{
    const QModelIndex idx = m_folders->currentIndex();
    if (!m_reveal || !idx.isValid())
        return;
    for (QModelIndex up = idx.parent(); up.isValid(); up = up.parent())
        m_folders->expand(up);
    // The view lays newly expanded rows out later: scroll once it has.
    QTimer::singleShot(0, this, [this] {
        if (m_reveal && m_folders->currentIndex().isValid())
            m_folders->scrollTo(m_folders->currentIndex());
    });
}

void ParamFolderWindow::chooseDrive(const QString &drive)
{
    int i = m_drive->findText(drive);
    if (i < 0) {
        m_drive->addItem(drive);
        i = m_drive->count() - 1;
    }
    if (i == m_drive->currentIndex())
        driveChanged(i);
    else
        m_drive->setCurrentIndex(i);
}

void ParamFolderWindow::driveChanged(int index)
{
    if (m_settingDrive || index < 0)
        return;
    const QString drive = m_drive->itemText(index);
    const QFileInfo fi(drive);
    if (fi.exists() && fi.isDir() && fi.isReadable()) {
        setFolder(drive);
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
    m_folder = cleanFolder(folder);
    m_files->clear();
    m_files->addItems(QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    Etiquette1->setText(withTrailingSep(m_folder));
}

QString ParamFolderWindow::choiceText() const
{
    return Etiquette1->text();
}

QStringList ParamFolderWindow::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        names << m_files->item(i)->text();
    return names;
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
    resetToDefaultRoot();
}

void FrmSavParaImp::cmdCreeDossier_Click()
{
    const std::optional<QString> name =
        dialogs().inputBox(QStringLiteral("CRER UN NOUVEAU DOSSIER"),
                           QStringLiteral("ENTRER UN NOM POUR CE DOSSIER ET REFAIRE LE CHEMIN POUR CHOISIR CE DOSSIER "),
                           QString());
    if (!name || name->isEmpty())
        return;
    // The name is one folder inside the folder shown, never a path elsewhere.
    if (!isPlainFileName(*name) || !QDir(folder()).mkdir(*name)) {
        plainMessage(QStringLiteral("Le dossier avec ce nom existe déjà !"));
        return;
    }
    plainMessage(QStringLiteral("Le dossier ") + *name + QStringLiteral(" a été créé !"));
    // The folder list shows the new folder; the folder shown stays the same.
    setFolder(folder());
}

void FrmSavParaImp::Sauvegarder_Click()
{
    const QString target = joinPath(folder(), kParamFileName);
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
    if (!copyWhole(paramFilePath(m_dataFolder), target)) {
        plainMessage(QStringLiteral(" IMPOSSIBILITE D'IMPORTER LES PARAMETRES. LE FICHIER DE SAUVEGARDE EST "
                                    "INTROUVABLE OU DIFFERRENT  OU IL N'Y A PAS DE DISQUETTE DANS LE LECTEUR. "
                                    "PROCESSUS INTERROMPU !! "));
        reject();
        return;
    }
    plainMessage(QStringLiteral("Fichier ") + kParamFileName + QStringLiteral(" sauvegardé dans le dossier ")
                 + folder());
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
    Etiquette1->setText(defaultRoot());
}

void FrmImporter::fileClicked(const QString &name)
{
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
    if (readTextLines(source, &lines) != ReadStatus::Ok || !isPositionTableFile(lines)) {
        refuseImport();
        return;
    }
    // The table in use, tuned over the years perhaps, is kept beside the new one.
    const QString target = paramFilePath(m_dataFolder);
    const bool keepOld = QFileInfo::exists(target);
    if (keepOld && !copyWhole(target, paramImportBackupPath(m_dataFolder))) {
        plainMessage(QStringLiteral("Le fichier ") + target + QStringLiteral(" n'a pas pu être copié dans ")
            + paramImportBackupPath(m_dataFolder) + QStringLiteral(".\r\nLes paramètres en service sont conservés."));
        reject();
        return;
    }
    if (!copyWhole(source, target)) {
        refuseImport();
        return;
    }
    ChargeParaImp(m_table, m_dataFolder);
    QString done = QStringLiteral("Fichier ") + kParamFileName + QStringLiteral(" importé dans le dossier ")
        + withoutTrailingSep(m_dataFolder);
    if (keepOld)
        done += QStringLiteral("\r\nLes paramètres remplacés sont conservés dans le fichier ")
            + QFileInfo(paramImportBackupPath(m_dataFolder)).fileName() + QStringLiteral(".");
    plainMessage(done);
    accept();
}

void FrmImporter::refuseImport()
{
    plainMessage(QStringLiteral("IMPOSSIBILITE D'IMPORTER LES PARAMETRES. LE FICHIER DE SAUVEGARDE EST "
                                "INTROUVABLE OU DIFFERRENT  OU IL N'Y A PAS DE DISQUETTE DANS LE LECTEUR. "
                                "PROCESSUS INTERROMPU !! "));
    reject();
}

// --- entry points ---

void showExportDialog(const QString &dataFolder, QWidget *parent)
{
    FrmSavParaImp w(dataFolder, parent);
    w.exec();
}

void showImportDialog(PrintPositionTable &table, const QString &dataFolder, QWidget *parent)
{
    FrmImporter w(table, dataFolder, parent);
    w.exec();
}

} // namespace vopal
