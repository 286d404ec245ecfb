/*
 * A two-step conversion wizard. FrmChoixFichier picks a drive, a folder and an export file; a
 * click on a file runs chooseExport, and the roster it returns, with the dates of the chosen
 * period, goes to the labels and to the second step. m_source collects the file path, the roster,
 * the period letter and the criteria, read from the ini file at start and replaced after OK in the
 * criteria window. Suivant hands m_source to FrmCheminDossier, which is kept in ctx.windows and
 * reused. It takes a drive and a folder name, runs convertToNewFolder and accepts on success,
 * after which the first step clears its choice for another conversion.
 */
#include "wizard.h"
#include "frmreglagepara.h"
#include "managerparts.h"
#include "core/settings.h"
#include "core/ui/windowkit.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vopal {

using namespace managers;

namespace {

// Label text shown while no roster is chosen.
const QString kEst = QStringLiteral("  EST :");

// Characters a folder name cannot hold: dropped as they are typed.
bool refusedInFolderName(const QString &typed)
{
    // Only the first character of the key's text is checked: typing ':' gives ":" and is refused.
    // Keys with no text, such as the arrows, never are.
    return !typed.isEmpty() && QStringLiteral("/:|\\?<>*").contains(typed.at(0));
}

} // namespace

// --- second step ---

FrmCheminDossier::FrmCheminDossier(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheminDossier"));
    setWindowTitle(QStringLiteral("CHOIX DU LECTEUR "));
    setModal(true);

    QLabel *Label1 = label(this,
                              QStringLiteral("VEUILLEZ CHOISIR LE LECTEUR OU SERA CREER LE DOSSIER ROULEMENT VOPAL ET  "
                                             "INSCRIRE LE NOM DU DOSSIER DANS LE CADRE NOM DU  DOSSIER"),
                              QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label11_0 = label(this, QString(), QStringLiteral("Label11_0"));
    Label11_1 = label(this, QString(), QStringLiteral("Label11_1"));
    // The roster's place comes from the export, any length: it never widens
    // the window, whose buttons would leave the screen.
    for (QLabel *l : {Label11_0, Label11_1})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    Unite = new DriveList(this);
    Repertoire = new FolderList(this);
    Etiquette1 = pathLabel(this, QStringLiteral("Etiquette1"));
    Etiquette2 = valueLabel(this, QStringLiteral("Etiquette2"));
    txtNomrlt = new DialogLineEdit(this);
    txtNomrlt->setObjectName(QStringLiteral("txtNomrlt"));
    // The hook accepts and consumes a refused character and returns false for every other key,
    // which the box then handles.
    txtNomrlt->keyDown = [](QKeyEvent *e) {
        if (!refusedInFolderName(e->text()))
            return false;
        e->accept();
        return true;
    };

    QPushButton *cmdConvertir = button(this, QStringLiteral("cmdConvertir"), QStringLiteral("Convertir"));
    QPushButton *cmdAnnuler = button(this, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler "));

    auto *left = new QVBoxLayout;
    left->addWidget(label(this, QStringLiteral("CHOISIR LE LECTEUR")));
    left->addWidget(label(this, QStringLiteral("LECTEUR")));
    left->addWidget(Unite);
    left->addSpacing(12);
    left->addWidget(label(this, QStringLiteral("NOM DU DOSSIER")));
    left->addWidget(label(this, QStringLiteral("INSCRIRE LE NOM DU DOSSIER ")));
    left->addWidget(txtNomrlt);
    left->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addWidget(Repertoire, 1);

    auto *choice = new QGridLayout;
    choice->addWidget(label(this, QStringLiteral("VOTRE CHOIX EST:")), 0, 0);
    choice->addWidget(Etiquette1, 0, 1);
    choice->addWidget(label(this, QStringLiteral("LE DOSSIER A CREER AURA POUR NOM")), 1, 0);
    choice->addWidget(Etiquette2, 1, 1);
    choice->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(label(this, QStringLiteral("SI C'EST BON CLIQUEZ SUR CONVERTIR")));
    buttons->addStretch(1);
    buttons->addWidget(cmdConvertir);
    buttons->addWidget(cmdAnnuler);

    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(Label11_0);
    main->addWidget(Label11_1);
    main->addLayout(lists, 1);
    main->addLayout(choice);
    main->addLayout(buttons);
    resize(620, 440);

    connect(Unite, &DriveList::changed, this, [this] { Unite_Change(); });
    connect(txtNomrlt, &QLineEdit::textChanged, this, [this] { txtNomrlt_Change(); });
    connect(cmdConvertir, &QPushButton::clicked, this, [this] { cmdConvertir_Click(); });
    connect(cmdAnnuler, &QPushButton::clicked, this, [this] { cmdAnnuler_Click(); });

    // Load: on the default drive.
    const QString root = defaultRoot();
    Unite->setDrive(root);
    Repertoire->setPath(root, root);
    Etiquette1->setText(root);
    // Made once and only hidden between uses: it shows again where it stood.
    placeOnScreen(this);
}

void FrmCheminDossier::showEvent(QShowEvent *e)
{
    // Made once and only hidden between uses: the folders of its drive are
    // listed anew at each opening, with those made since (by a conversion).
    Repertoire->refresh();
    QDialog::showEvent(e);
}

void FrmCheminDossier::showRoster(const QString &roster, const QString &place, const QString &first,
                                  const QString &last)
{
    // For a roster "A" of a place "B" this reads " Roulement à convertir : le A de B".
    Label11_0->setText(QStringLiteral(" Roulement à convertir : le ") + roster + QStringLiteral(" de ") + place);
    Label11_1->setText(QStringLiteral(" valable du  ") + first + QStringLiteral("  au  ") + last);
}

void FrmCheminDossier::Unite_Change()
{
    const QString root = Unite->drive();
    // A drive that is not ready is reported, and the list goes back to the default root; when the
    // default root itself was chosen, nothing moves.
    if (!driveReady(root)) {
        showMessage(QString(),
                    QStringLiteral(" le lecteur ") + pathInMessage(root) + QStringLiteral("  n'est pas disponible "),
                    MsgIcon::None);
        const QString home = defaultRoot();
        if (root != home) {
            Unite->setDrive(home);
            Etiquette1->setText(home);
        }
        return;
    }
    // Both the folder list and the "your choice" label start at the root of the new drive.
    Repertoire->setPath(root, root);
    Etiquette1->setText(root);
}

void FrmCheminDossier::txtNomrlt_Change()
{
    // The name follows every edit; cmdConvertir_Click uses it as it stands.
    m_folderName = txtNomrlt->text();
    Etiquette2->setText(m_folderName);
}

void FrmCheminDossier::cmdConvertir_Click()
{
    {
        const BusyCursor busy(this);
        // The busy cursor lasts only for the conversion and is gone before this window acts on the
        // outcome.
        m_outcome = convertToNewFolder(m_source, driveRoot(), m_folderName, QDate::currentDate());
    }
    switch (m_outcome.status) {
    // An existing folder empties the name so that another can be typed. A conversion done empties
    // it too and closes the step as accepted. Any other outcome leaves the window as it is.
    case ConvertOutcome::Status::FolderExists:
        txtNomrlt->clear();
        break;
    case ConvertOutcome::Status::Converted:
        txtNomrlt->clear();
        accept();
        break;
    default:
        break;
    }
}

void FrmCheminDossier::cmdAnnuler_Click()
{
    reject();
}

FrmCheminDossier *cheminDossierWindow(AppContext &ctx)
{
    // Built without a parent the first time it is asked for, then the same window each time.
    return ctx.windows.get<FrmCheminDossier>([] { return new FrmCheminDossier; });
}

void deleteCheminDossierWindow(AppContext &ctx)
{
    ctx.windows.destroy<FrmCheminDossier>();
}

// --- first step ---

FrmChoixFichier::FrmChoixFichier(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmChoixFichier"));
    setWindowTitle(QStringLiteral("CHOIX D'UN FICHIER ROULEMENT VOLTANE A CONVERTIR"));
    setModal(true);

    Unite = new DriveList(this);
    Repertoire = new FolderList(this);
    Fichier = new FileList(this);
    Etiquette1 = pathLabel(this, QStringLiteral("Etiquette1"));
    Etiquette2 = valueLabel(this, QStringLiteral("Etiquette2"));
    // The roster's sentence reads whole on every screen: it goes on to
    // further lines where its room ends (a few at most, for a place of any
    // length in the export).
    Etiquette2->setWordWrap(true);
    // Ignored width keeps a long sentence from widening the window, and height-for-width lets the
    // layout give it the lines that its wrapping needs.
    QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Minimum);
    wraps.setHeightForWidth(true);
    Etiquette2->setSizePolicy(wraps);
    // The cap is four lines of text plus the frame and margin on both sides.
    Etiquette2->setMaximumHeight(4 * Etiquette2->fontMetrics().lineSpacing() + 2 * Etiquette2->frameWidth()
                                 + 2 * Etiquette2->margin());
    Etiquette2->setText(kEst);

    QPushButton *cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("Quitter"));
    QPushButton *cmdReglagePara = button(this, QStringLiteral("cmdReglagePara"),
                                            QStringLiteral("Réglage des paramétres du convertisseur"));
    QPushButton *cmdSuite = button(this, QStringLiteral("cmdSuite"), QStringLiteral("Suivant"));

    auto *lists = new QGridLayout;
    lists->addWidget(label(this, QStringLiteral("CHOISIR LE LECTEUR")), 0, 0);
    lists->addWidget(label(this, QStringLiteral("DOUBLE-CLIQUEZ SUR LE DOSSIER")), 0, 1);
    lists->addWidget(label(this, QStringLiteral("CLIQUEZ SUR LE FICHIER")), 0, 2);
    lists->addWidget(label(this, QStringLiteral("LECTEUR")), 1, 0);
    lists->addWidget(label(this, QStringLiteral("DOSSIER")), 1, 1);
    lists->addWidget(label(this, QStringLiteral("FICHIER")), 1, 2);
    lists->addWidget(Unite, 2, 0, Qt::AlignTop);
    lists->addWidget(Repertoire, 2, 1);
    lists->addWidget(Fichier, 2, 2);
    lists->setColumnStretch(1, 1);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(2, 1);

    auto *choice = new QGridLayout;
    choice->addWidget(label(this, QStringLiteral("VOTRE CHOIX EST:")), 0, 0);
    choice->addWidget(Etiquette1, 0, 1);
    choice->addWidget(label(this, QStringLiteral("LE ROULEMENT DETECTE DANS LE FICHIER VOLTANE")), 1, 0);
    choice->addWidget(Etiquette2, 1, 1);
    choice->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdReglagePara);
    buttons->addStretch(1);
    buttons->addWidget(label(this, QStringLiteral("SI C'EST BON CLIQUEZ SUR SUIVANT")));
    buttons->addWidget(cmdSuite);

    auto *main = new QVBoxLayout(this);
    main->addWidget(label(this, QStringLiteral("VEUILLEZ CHOISIR LE FICHIER ROULEMENT VOLTANE A CONVERTIR "),
                             QStringLiteral("Label1")));
    main->addLayout(lists, 1);
    main->addLayout(choice);
    main->addLayout(buttons);
    resize(760, 480);

    connect(Unite, &DriveList::changed, this, [this] { Unite_Change(); });
    connect(Repertoire, &FolderList::changed, this, [this] { Repertoire_Change(); });
    connect(Fichier, &FileList::pathChanged, this, [this] { Fichier_PathChange(); });
    connect(Fichier, &FileList::fileClicked, this, [this](const QString &name) { Fichier_Click(name); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdReglagePara, &QPushButton::clicked, this, [this] { cmdReglagePara_Click(); });
    connect(cmdSuite, &QPushButton::clicked, this, [this] { cmdSuite_Click(); });

    // Load: the criteria in force, the lists on the default drive.
    m_source.criteria = ChargeParaConvert(m_ctx.settings.dataFile(kParaConvertIni));
    const QString root = defaultRoot();
    Unite->setDrive(root);
    Repertoire->setPath(root, root);
    Fichier->setPath(Repertoire->path());
    // Clears whatever the list changes above wrote into it, so no choice shows at start.
    Etiquette1->clear();
}

// An empty path means no file is chosen; Suivant and the wizard's checks test exactly that.
void FrmChoixFichier::forgetFile()
{
    m_source.path.clear();
}

void FrmChoixFichier::Unite_Change()
{
    const QString root = Unite->drive();
    if (!driveReady(root)) {
        showMessage(QStringLiteral("Erreur de lecteur !!"),
                    QStringLiteral(" le lecteur ") + pathInMessage(root) + QStringLiteral("  n'est pas disponible "),
                    MsgIcon::None);
        const QString home = defaultRoot();
        if (root != home)
            Unite->setDrive(home);   // its change puts the folder and file lists there
        return;
    }
    Repertoire->setPath(root, root);
}

void FrmChoixFichier::Repertoire_Change()
{
    // A file of the new folder is no longer the one clicked, so Suivant will run the choice for
    // whatever is highlighted.
    m_clicked.clear();
    Fichier->setPath(Repertoire->path());
    Etiquette1->setText(Repertoire->path());
    forgetFile();
}

void FrmChoixFichier::Fichier_PathChange()
{
    Etiquette1->setText(Fichier->path());
}

void FrmChoixFichier::Fichier_Click(const QString &name)
{
    // Stored in native separators; cmdSuite_Click compares the highlighted file in the same form.
    const QString path = QDir::toNativeSeparators(joinPath(Fichier->path(), name));
    m_clicked = path;
    Etiquette1->setText(path);
    m_source.path = path;
    Etiquette2->setText(kEst);

    const ExportChoice choice = chooseExport(path);
    // A refused or unreadable file clears the choice and rereads the list. A cancelled choice also
    // forgets the roster and place. In both cases m_clicked keeps this path, so Suivant on the
    // same highlighted file asks for a file instead of choosing again.
    switch (choice.status) {
    case ExportChoice::Status::Refused:
    case ExportChoice::Status::Unreadable:
        forgetFile();
        Fichier->refresh();
        Etiquette1->clear();
        Etiquette2->setText(kEst);
        return;
    case ExportChoice::Status::Cancelled:
        Etiquette1->clear();
        m_source.roster.clear();
        m_place.clear();
        forgetFile();
        return;
    case ExportChoice::Status::Chosen:
        break;
    }
    const RosterHeader &h = choice.header;
    // The period is counted from 1 and the header's date arrays from 0, so period 2 reads first[1]
    // and last[1].
    const int p = choice.period - 1;
    m_source.roster = h.roster;
    m_place = h.place;
    m_source.period = choice.letter;
    Etiquette2->setText(QStringLiteral("  EST : le ") + h.roster + QStringLiteral(" de ") + h.place
                        + QStringLiteral(" période du  ") + h.first[p] + QStringLiteral("  au  ") + h.last[p]);
    // This creates the second step if it does not exist yet, so its labels are filled before
    // Suivant shows it.
    cheminDossierWindow(m_ctx)->showRoster(h.roster, h.place, h.first[p], h.last[p]);
}

void FrmChoixFichier::cmdReglagePara_Click()
{
    // The criteria change only after an OK; closing the window otherwise keeps those already in
    // m_source.
    if (showReglagePara(m_ctx))
        m_source.criteria = reglageParaWindow(m_ctx)->criteria();
}

void FrmChoixFichier::cmdSuite_Click()
{
    // The file the list highlights is the one the driver goes on with: one
    // reached with the arrow keys since the last click is taken now, as a
    // click takes it (its period asked, a refusal told). The file last
    // clicked keeps what its click made of it.
    if (const QListWidgetItem *it = Fichier->currentItem(); it && it->isSelected()) {
        const QString name = it->text();
        if (QDir::toNativeSeparators(joinPath(Fichier->path(), name)) != m_clicked) {
            Fichier_Click(name);
            // The choice failed or was cancelled, and chooseExport has already dealt with it, so
            // no second message is shown.
            if (m_source.path.isEmpty())
                return;
        }
    }
    if (m_source.path.isEmpty()) {
        showMessage(QStringLiteral("Erreur !!"), QStringLiteral("Veuillez selectionner un fichier s.v.p."),
                    MsgIcon::Exclamation);
        return;
    }
    FrmCheminDossier *next = cheminDossierWindow(m_ctx);
    next->setSource(m_source);
    // The second step has no owner: its messages (the folder name, the
    // folder that exists, the end of the conversion) open over it.
    DialogParentScope messagesOver(next);
    // Only a finished conversion resets the first step; Annuler leaves the chosen file so that the
    // driver can go on.
    if (next->exec() == QDialog::Accepted)
        resetForAnotherConversion();
}

void FrmChoixFichier::resetForAnotherConversion()
{
    // The drive list is read again before going back to the default root, so it can reach a drive
    // that appeared since.
    Unite->refresh();
    Unite->setDrive(defaultRoot());
    Repertoire->refresh();
    Fichier->refresh();
    // The export converted goes with its labels, whatever the drive: the
    // next "Suivant" asks for a file, never converts that one again unseen.
    forgetFile();
    m_clicked.clear();
    Etiquette1->clear();
    Etiquette2->setText(kEst);
}

void FrmChoixFichier::cmdExit_Click()
{
    // find does not create the second step; when it exists, its folder name is forgotten before
    // the wizard closes.
    if (FrmCheminDossier *next = m_ctx.windows.find<FrmCheminDossier>())
        next->forgetFolderName();
    const BusyCursor busy(this);
    accept();
}

void showConversionWizard(AppContext &ctx, QWidget *parent)
{
    // The first step lives on the stack for the duration of exec, and its messages open over it
    // while it runs.
    FrmChoixFichier w(ctx, parent);
    DialogParentScope messagesOver(&w);
    placeOnScreen(&w);
    w.exec();
}

} // namespace vopal
