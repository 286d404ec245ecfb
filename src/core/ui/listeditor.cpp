/*
 * Lets the user add and remove the entries of a reference list file, or remove folders from the
 * roster folder list, in one modal window kept by SingleWindows and reused on each opening. Each
 * opening loads a file with loadReferenceList or loadFolderList and then runs the window with
 * exec, which returns once Quitter hides it. Every add or remove reads the file again and rewrites
 * it before the shown list changes, so the list follows the file. m_filling keeps the selection
 * handler quiet while the list is refilled. Removing the roster folder in use also clears the
 * generic folder setting and the recto editor's roster text.
 */
#include "listeditor.h"
#include "platform/text.h"
#include "core/reflists.h"
#include "windowkit.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui/qtdialogs.h"

#include <QCollator>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vopal {

namespace {

// Items sorted as a reader expects: letters together whatever their case and
// accents, then the exact text to keep the order stable.
class SortedItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Compares under French collation, ignoring case; only when the collator finds two texts equal
    // does the plain text comparison decide. For example, "a" and "A" collate equal, then
    // QString's comparison puts "A" (code 65) before "a" (code 97), so their order never depends
    // on insertion.
    bool operator<(const QListWidgetItem &other) const override
    {
        // Built once, on the first comparison, and shared by all items, since sorting calls this
        // many times.
        static const QCollator collator = [] {
            QCollator c(QLocale(QLocale::French, QLocale::France));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const int r = collator.compare(text(), other.text());
        if (r != 0)
            return r < 0;
        return text() < other.text();
    }
};

// Gets or creates the single window, loads the named list into it and runs it modally; clearEntry
// decides whether the entry field starts empty.
void openReference(SingleWindows &windows, Settings &settings, EditorViews &editors, const QString &fileName,
                   const QString &caption, bool clearEntry)
{
    ListEditorWindow *w = listEditorWindow(windows, settings, editors);
    w->loadReferenceList(fileName, caption, clearEntry);
    // The window has no owner: its messages open over it, not behind it.
    DialogParentScope messagesOver(w);
    w->exec();
}

} // namespace

// Ajouter and Supprimer start disabled: the first is enabled by typing, the second by a selection.
ListEditorWindow::ListEditorWindow(Settings &settings, EditorViews &editors, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_editors(editors)
{
    setObjectName(QStringLiteral("frmGestListe"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Elément :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("à créer ou à suppprimer"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    setLabelBackground(Label1, bgrColour(0xC0E0FF));
    setLabelBackground(Label2, bgrColour(0xC0E0FF));

    txtItem = new DialogLineEdit(this);
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtItem->setUpperCase(true);

    lstItems = new QListWidget(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setSortingEnabled(true);
    lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    tintOnFocus(lstItems);

    cmdAjouter = new QPushButton(QStringLiteral("Ajouter"), this);
    cmdAjouter->setObjectName(QStringLiteral("cmdAjouter"));
    cmdSupprimer = new QPushButton(QStringLiteral("Supprimer"), this);
    cmdSupprimer->setObjectName(QStringLiteral("cmdSupprimer"));
    cmdToutSupprimer = new QPushButton(QStringLiteral("  Tout   Supprimer"), this);
    cmdToutSupprimer->setObjectName(QStringLiteral("cmdToutSupprimer"));
    cmdQuitter = new QPushButton(QStringLiteral("Quitter"), this);
    cmdQuitter->setObjectName(QStringLiteral("cmdQuitter"));
    setButtonColour(cmdAjouter, bgrColour(0x0080C0FF));
    setButtonColour(cmdSupprimer, bgrColour(0x008080FF));
    setButtonColour(cmdToutSupprimer, bgrColour(0x008080FF));
    setButtonColour(cmdQuitter, bgrColour(0x00FFC0C0));
    // As the window's default button, Ajouter is what Enter presses away from a button, so Enter
    // in the entry field adds the item.
    cmdAjouter->setDefault(true);
    cmdAjouter->setEnabled(false);
    cmdSupprimer->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtItem, 0, 1);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(lstItems, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdAjouter);
    buttons->addWidget(cmdSupprimer);
    buttons->addWidget(cmdToutSupprimer);
    buttons->addStretch(1);
    buttons->addWidget(cmdQuitter);
    grid->addLayout(buttons, 0, 2, 3, 1);
    resize(460, 340);

    // Tab goes from the entry field to the list, then Ajouter, Quitter, Tout Supprimer and
    // Supprimer, and back to the entry field.
    setTabOrder(cmdSupprimer, txtItem);
    setTabOrder(txtItem, lstItems);
    setTabOrder(lstItems, cmdAjouter);
    setTabOrder(cmdAjouter, cmdQuitter);
    setTabOrder(cmdQuitter, cmdToutSupprimer);

    // Text of only blanks still enables Ajouter; cmdAjouter_Click then trims it and adds nothing.
    connect(txtItem, &QLineEdit::textChanged, this,
            [this](const QString &t) { cmdAjouter->setEnabled(!t.isEmpty()); });
    // A click, also on the item already selected, or a move of the selection by the keys.
    connect(lstItems, &QListWidget::itemSelectionChanged, this, [this] { lstItems_Click(); });
    connect(lstItems, &QListWidget::itemClicked, this, [this] { lstItems_Click(); });
    connect(cmdAjouter, &QPushButton::clicked, this, [this] { cmdAjouter_Click(); });
    connect(cmdSupprimer, &QPushButton::clicked, this, [this] { cmdSupprimer_Click(); });
    connect(cmdToutSupprimer, &QPushButton::clicked, this, [this] { cmdToutSupprimer_Click(); });
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { cmdQuitter_Click(); });
}

bool ListEditorWindow::folderMode() const
{
    return m_listFile == kListeDossier;
}

// Hidden for the folder list, where entries can only be removed, never typed in.
void ListEditorWindow::setReferenceControlsVisible(bool visible)
{
    Label1->setVisible(visible);
    Label2->setVisible(visible);
    txtItem->setVisible(visible);
    cmdAjouter->setVisible(visible);
}

// clear() itself emits itemSelectionChanged; with m_filling set, lstItems_Click neither copies
// text nor enables Supprimer during the refill. skipEmpty drops blank lines.
void ListEditorWindow::fillList(const QStringList &lines, bool skipEmpty)
{
    m_filling = true;
    lstItems->clear();
    for (const QString &line : lines) {
        if (skipEmpty && line.isEmpty())
            continue;
        lstItems->addItem(new SortedItem(line));
    }
    m_filling = false;
}

void ListEditorWindow::loadReferenceList(const QString &fileName, const QString &caption, bool clearEntry)
{
    m_listFile = fileName;
    setWindowTitle(caption);
    setReferenceControlsVisible(true);
    if (clearEntry)
        txtItem->clear();
    // The window comes back with the control that had the focus when it was
    // left (often "Quitter"): each opening starts in the entry field, as the
    // first one does.
    txtItem->setFocus(Qt::OtherFocusReason);
    // Emptied before reading, so a file that cannot be read shows an empty list rather than the
    // list of the previous opening.
    fillList({}, false);

    QStringList lines;
    const ReadStatus st = readTextLines(listPath(m_settings.dataFolder(), m_listFile), &lines);
    // An empty file name, such as an unset enginListFile, creates nothing.
    if (st == ReadStatus::Missing && !m_listFile.isEmpty()) {
        // A missing list starts empty; the file is created for the next time.
        writeList(m_settings.dataFolder(), m_listFile, {});
    }
    // A file that exists but cannot be read is shown empty and left as it is.
    if (st == ReadStatus::Ok)
        fillList(lines, false);
}

// False means the window should not open: a missing or unreadable file gives no message, an empty
// one gives a warning.
bool ListEditorWindow::loadFolderList()
{
    m_listFile = kListeDossier;
    setWindowTitle(QStringLiteral("ENLEVER UN DOSSIER SUR LA LISTE DOSSIER "));
    setReferenceControlsVisible(false);
    fillList({}, false);

    QStringList lines;
    const ReadStatus st = readTextLines(listPath(m_settings.dataFolder(), kListeDossier), &lines);
    if (st != ReadStatus::Ok)
        return false;
    if (lines.isEmpty()) {
        showMessage(QStringLiteral("ATTENTION LA LISTE DES DOSSIERS DE L'EDITEUR EST VIDE"),
                    QStringLiteral("La liste des dossiers de l'éditeur est vide .")
                        + QStringLiteral(" Vous devez ajouter un dossier"),
                    MsgIcon::Exclamation);
        return false;
    }
    fillList(lines, true);
    return true;
}

void ListEditorWindow::lstItems_Click()
{
    // Ignores the signals that fillList causes by clearing and refilling.
    if (m_filling)
        return;
    const QList<QListWidgetItem *> selected = lstItems->selectedItems();
    cmdSupprimer->setEnabled(!selected.isEmpty());
    // Supprimer removes by the entry's text, so editing the entry after a selection changes what
    // it removes.
    if (!selected.isEmpty())
        txtItem->setText(selected.first()->text());
}

void ListEditorWindow::reportWriteFailure(const QString &error)
{
    showMessage(QString(),
                QStringLiteral("Le fichier ") + m_listFile + QStringLiteral(" n'a pas pu être modifié.")
                    + kCrLf + error,
                MsgIcon::Exclamation);
}

// The entry is upper-cased and trimmed, so " gare " is stored as "GARE". The file, not the shown
// list, is checked for duplicates: if it already holds "GARE", the message shows and the entry is
// cleared.
void ListEditorWindow::cmdAjouter_Click()
{
    const QString item = trimBlanks(upperChars(txtItem->text()));

    QStringList lines;
    const ReadStatus st = readTextLines(listPath(m_settings.dataFolder(), m_listFile), &lines);
    if (st != ReadStatus::Ok && st != ReadStatus::Missing) {
        reportWriteFailure(QStringLiteral("Le fichier ne peut pas être lu."));
        return;
    }
    if (lines.contains(item)) {
        showMessage(QString(), QStringLiteral("Ce nom existe déjà dans la collection"), MsgIcon::None);
        txtItem->clear();
        return;
    }
    // Nothing but blanks is no item.
    if (item.isEmpty())
        return;
    // Appended to the file first; the item is shown only once the write has succeeded.
    const WriteResult w = appendListItem(m_settings.dataFolder(), m_listFile, item);
    if (!w.ok) {
        reportWriteFailure(w.error);
        return;
    }
    lstItems->addItem(new SortedItem(item));
    txtItem->clear();
}

// Disabled at once, so each removal needs a fresh selection. Every line equal to the entry's text
// is removed, duplicates included; the recto editor is only needed in folder mode.
void ListEditorWindow::cmdSupprimer_Click()
{
    cmdSupprimer->setEnabled(false);
    const QString item = txtItem->text();
    const bool folders = folderMode();
    RectoEditorView *editor = folders ? &m_editors.rectoEditor() : nullptr;

    QStringList lines;
    if (readTextLines(listPath(m_settings.dataFolder(), m_listFile), &lines) != ReadStatus::Ok) {
        // A roster folder that stays on the list must not leave the screen
        // without a word; a reference list just keeps its item.
        if (folders)
            reportWriteFailure(QStringLiteral("Le fichier ne peut pas être lu."));
        txtItem->clear();
        return;
    }
    QStringList remaining;
    for (const QString &line : lines)
        if (line != item)
            remaining << line;
    // The new list replaces the old one in one step; the roster in use is
    // forgotten only once the list no longer names it, so that a failed
    // write leaves the screen showing what the files hold.
    const WriteResult w = writeList(m_settings.dataFolder(), m_listFile, remaining);
    if (!w.ok) {
        if (folders)
            reportWriteFailure(w.error);
        txtItem->clear();
        return;
    }
    // Blank lines are dropped only in folder mode, as loadFolderList does; a reference list keeps
    // them as loaded.
    fillList(remaining, !folders);
    txtItem->clear();

    if (folders && editor) {
        const QString shown = editor->rosterText();
        QString kept = shown;
        if (shown == item) {
            // Kept so that a failed write of the setting can put the value in memory back.
            const QString previous = m_settings.hdGenerique;
            if (const WriteResult w = m_settings.setGenericFolder(QString()); w) {
                kept.clear();
            } else {
                // "Config.ini" still names the folder: it stays the roster in use.
                m_settings.hdGenerique = previous;
                showMessage(QString(),
                            QStringLiteral("Le dossier ") + pathInMessage(item)
                                + QStringLiteral(" a été enlevé de la liste roulement, mais le fichier Config.ini ")
                                + QStringLiteral("n'a pas pu être modifié.") + kCrLf + QStringLiteral("Raison : ")
                                + w.error + kCrLf + QStringLiteral("Il reste le dossier générique."),
                            MsgIcon::Exclamation);
            }
        }
        // The roster text becomes empty only when the removed folder was the one in use and the
        // setting was cleared; otherwise it is shown unchanged.
        editor->clearRosterList();
        editor->setRosterText(kept);
    }
}

void ListEditorWindow::cmdToutSupprimer_Click()
{
    // No is the default answer, so Enter alone does not empty the list.
    const MsgResult answer = showMessage(
        QStringLiteral("CONFIRMATION DE LA SUPPRESSION"),
        QStringLiteral("Désirez-vous vraiment supprimer tous les élements ") + QStringLiteral("?"),
        MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes)
        return;
    // The file is emptied before the view; if the write fails, both stay as they were.
    const WriteResult w = writeList(m_settings.dataFolder(), m_listFile, {});
    if (!w.ok) {
        reportWriteFailure(w.error);
        return;
    }
    fillList({}, false);
    if (VerificationDosDem(m_settings))
        m_editors.rectoEditor().setRosterText(QString());
    if (RectoEditorView *editor = m_editors.rectoEditorIfAny())
        editor->clearRosterList();
    // With the folder list emptied, the roster falls back to defaultRoot, both on screen and as
    // the generic folder setting.
    if (folderMode()) {
        const QString root = defaultRoot();
        m_editors.rectoEditor().setRosterText(root);
        // The list was emptied and said so; the setting's write is not told.
        static_cast<void>(m_settings.setGenericFolder(root));
    }
}

void ListEditorWindow::cmdQuitter_Click()
{
    hide();
}

// Esc with a modifier is left to QDialog.
void ListEditorWindow::keyPressEvent(QKeyEvent *e)
{
    // The window has no cancel button: Esc does nothing.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

ListEditorWindow *listEditorWindow(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    // Created on the first call and reused afterwards, with its state and last focus, until
    // deleteListEditorWindow destroys it.
    return windows.get<ListEditorWindow>([&] { return new ListEditorWindow(settings, editors); });
}

void deleteListEditorWindow(SingleWindows &windows)
{
    windows.destroy<ListEditorWindow>();
}

void Liste_Agentseul(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    openReference(windows, settings, editors, kAgentSeul, QStringLiteral("GESTION DES LISTES AGENT SEUL"), true);
}

void Liste_Categories(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    openReference(windows, settings, editors, kListeCateg, QStringLiteral("GESTION DES LISTES CATEGORIES"), true);
}

// The file comes from the settings, not a fixed name, so the engine list can be a different file.
void Liste_Engins(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    // The entry field keeps what it held when the window was last left.
    openReference(windows, settings, editors, settings.enginListFile, QStringLiteral("GESTION DES LISTES ENGINS"),
                  false);
}

void Liste_Gares(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    openReference(windows, settings, editors, kListeGares, QStringLiteral("GESTION DES LISTES GARES"), true);
}

void Liste_IndCompo(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    openReference(windows, settings, editors, kInCompo, QStringLiteral("GESTION DES LISTES INDICES DE COMPOSITION"),
                  true);
}

void Liste_Taches(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    openReference(windows, settings, editors, kListeTaches, QStringLiteral("GESTION DES LISTES TACHES"), true);
}

// Unlike the reference lists, the folder list window does not open when there is nothing to remove
// or the file cannot be read.
void openRosterFolderRemoval(SingleWindows &windows, Settings &settings, EditorViews &editors)
{
    ListEditorWindow *w = listEditorWindow(windows, settings, editors);
    if (!w->loadFolderList())
        return;
    DialogParentScope messagesOver(w);
    w->exec();
}

} // namespace vopal
