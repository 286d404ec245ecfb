#include "daycommands.h"
#include "dayfile.h"
#include "editorhost.h"
#include "reflists.h"
#include "services.h"
#include "settings.h"
#include "shared.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>

namespace vopal {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFolders = QStringLiteral("CheminDossiers");
const QString kKeyGeneric = QStringLiteral("Hdgenerique");
const QString kKeyArchive = QStringLiteral("HdArchive");
constexpr int kMentionMax = 5;

bool isLoneSeparator(const QString &v)
{
    return v == u"\\" || v == u"/" || v == sep();
}

void emptyDay()
{
    for (int box = 7; box < kBoxCount; ++box)
        g_BoxValues[box].clear();
}

void showMention(EditorHost *ed, const QString &mention)
{
    if (ed) {
        ed->setMentionVisible(true);
        ed->setMentionCaption(mention.left(kMentionMax));
    }
    g_Mention = mention;
    g_BoxValues[56] = QStringLiteral("x");
}

QString mentionCaption(EditorHost *ed)
{
    return ed ? ed->mentionCaption().trimmed() : QString();
}

// "12", "12 2bis": the day number and, when there is one, the mention.
QString dayAndMention(const QString &day, const QString &mention)
{
    return mention.isEmpty() ? day : day + u' ' + mention;
}

// A part of a day file's name must be one plain file-name component, so that
// the file lands in the chosen folder and nowhere else.
bool namePartAccepted(const QString &kind, const QString &what, const QString &value, bool mention)
{
    if (mention && value.isEmpty())
        return true;
    if (isPlainFileName(value) && (!mention || value.size() <= kMentionMax))
        return true;
    QString text = QStringLiteral("SAUVEGARDE DE LA JOURNEE ") + kind + QStringLiteral(" IMPOSSIBLE !! ") + kCrLf
        + what + QStringLiteral(" \"") + value + QStringLiteral("\" NE PEUT PAS SERVIR DE NOM DE FICHIER.")
        + kCrLf + kCrLf
        + QStringLiteral("IL NE DOIT CONTENIR AUCUN DES CARACTERES \\ / : * ? \" < > |, ")
        + QStringLiteral("NI ETRE \".\" OU \"..\", NI FINIR PAR UN POINT OU UN ESPACE.");
    if (mention)
        text += kCrLf + QStringLiteral("LA MENTION COMPTE 5 LETTRES AU PLUS, ESPACES COMPRIS.");
    showMessage(QStringLiteral("NOM DE FICHIER INCORRECT !!"), text, MsgIcon::Exclamation);
    return false;
}

void reportFailedSave(const QString &path, const QString &reason)
{
    showMessage(QStringLiteral("ECHEC DE LA SAUVEGARDE !!"),
                QStringLiteral("LA JOURNEE N'A PAS ETE SAUVEGARDEE !!") + kCrLf + kCrLf
                    + QStringLiteral("Fichier : ") + path + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + kCrLf
                    + QStringLiteral("Aucun fichier existant n'a été modifié."),
                MsgIcon::Exclamation);
}

void reportListFailure(const QString &folder, const QString &reason)
{
    g_LoadError = 1;
    showMessage(QStringLiteral("Erreur !!"),
                QStringLiteral("La liste des dossiers ne peut pas être lue ou écrite.") + kCrLf
                    + QStringLiteral("Fichier : ") + listPath(kListeDossier) + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + kCrLf
                    + QStringLiteral("Le dossier ") + folder
                    + QStringLiteral(" n'est pas retenu comme dossier roulement."),
                MsgIcon::Exclamation);
}

// The folder without its separator at the end; a root keeps it.
QString withoutTrailingSep(const QString &folder)
{
    if (QDir(folder).isRoot())
        return folder;
    QString f = folder;
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(QDir::separator())))
        f.chop(1);
    return f;
}

} // namespace

QString folderSetting(const QString &key)
{
    const QString v = configText(kFolders, key);
    if (v.isEmpty() || isLoneSeparator(v))
        return defaultRoot();
    return withTrailingSep(v);
}

QString archiveDatePart(const QDate &date)
{
    return dayDateLine(date) + u' ';
}

QString archiveMentionFromName(const QString &fileName, const QString &dayNumber)
{
    QString rest = fileName.mid(dayNumber.size());
    if (rest.size() < 4)
        return QString();
    rest.chop(4);                 // ".txt"
    if (rest.size() <= 12)
        return QString();
    rest.chop(12);                // " dd mm yyyy "
    return rest.trimmed();
}

QString genericMentionFromName(const QString &fileName, const QString &dayNumber)
{
    QString rest = fileName.mid(dayNumber.size());
    // 16 characters: an archive day's date part and ".txt", without mention.
    if (rest.size() == 16 || rest.size() < 4)
        return QString();
    rest.chop(4);
    return rest.trimmed();
}

// ------------------------------------------------------------ opening

void Ouvre_Archive()
{
    EditorHost *ed = activeEditor();
    if (!folderExists(g_HdArchive)) {
        g_HdArchive.clear();
        configWrite(kFolders, kKeyArchive, sep());   // reads back as no folder
    }
    g_HdArchive = folderSetting(kKeyArchive);

    const std::optional<QString> chosen = dialogs().openFile(
        {QStringLiteral("SELECTION ET OUVERTURE D'UNE JOURNEE ARCHIVE"), g_HdArchive, QStringLiteral("*.txt")});
    if (!chosen)
        return;

    g_DayFilePath = *chosen;
    if (ed)
        ed->setMentionCaption(QString());
    g_Mention.clear();
    emptyDay();
    unloadVerso();

    if (!OuvreFichier() || g_LoadError == 1)
        return;

    g_HdArchive = folderOf(*chosen);
    g_FolderText = g_HdArchive;
    configWrite(kFolders, kKeyArchive, g_HdArchive);

    if (ed)
        ed->setMentionVisible(false);
    const QString mention = archiveMentionFromName(fileNameOf(*chosen), g_BoxValues[8]);
    if (!mention.isEmpty())
        showMention(ed, mention);
}

void Ouvre_Gene()
{
    EditorHost *ed = activeEditor();
    g_Hdgenerique = folderSetting(kKeyGeneric);

    const std::optional<QString> chosen = dialogs().openFile(
        {QStringLiteral("SELECTION ET OUVERTURE D'UNE JOURNEE GENERIQUE"), g_Hdgenerique, QStringLiteral("*.txt")});
    if (!chosen) {
        g_LoadError = 1;
        return;
    }

    VerificationDosDem();
    if (ed)
        ed->setRosterText(g_Hdgenerique);
    g_DayFilePath = *chosen;

    emptyDay();
    if (ed) {
        ed->clearRosterList();
        ed->setRosterText(QString());
    }
    unloadVerso();

    if (!OuvreFichier() || g_LoadError == 1)
        return;

    const QString folder = withoutTrailingSep(folderOf(*chosen));
    const QString f = withTrailingSep(folder);

    bool readable = true;
    const QStringList entries = readList(kListeDossier, &readable);
    if (!readable) {
        reportListFailure(f, QStringLiteral("fichier illisible"));
        return;
    }
    const bool listed = entries.contains(f);
    if (!listed) {
        const WriteResult w = appendListItem(kListeDossier, f.trimmed());
        if (!w.ok) {
            reportListFailure(f, w.error);
            return;
        }
    }

    g_Hdgenerique = folder;
    g_FolderText = f;
    if (listed) {
        configWrite(kFolders, kKeyGeneric, g_Hdgenerique);
        g_BoxValues[0] = f;
    } else {
        if (ed) {
            ed->clearRosterList();
            ed->setRosterText(QString());
        }
        configWrite(kFolders, kKeyGeneric, f);
        if (ed)
            ed->setRosterText(f);
    }

    // A generic day stands for any date.
    if (ed) {
        ed->setDayDate(QDate::currentDate());
        ed->setMentionVisible(false);
    } else {
        g_DayDate = QDate::currentDate();
    }
    const QString mention = genericMentionFromName(fileNameOf(*chosen), g_BoxValues[8]);
    if (!mention.isEmpty())
        showMention(ed, mention);

    if (ed && ed->rosterText().isEmpty())
        ed->setRosterText(configText(kFolders, QStringLiteral("DossierRlt")));
}

// ------------------------------------------------------------ saving

void Sauve_Jourgene()
{
    EditorHost *ed = activeEditor();
    const QString kind = QStringLiteral("GENERIQUE");

    if (g_Hdgenerique.isEmpty()) {
        showMessage(QStringLiteral("CHEMIN DU DOSSIER GENERIQUE INCONNU !!"),
                    QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER GENERIQUE.") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER GENERIQUE:") + kCrLf + kCrLf
                        + QStringLiteral("SOIT PAR LE GESTIONNAIRE DE DOSSIER ET CLIQUER") + kCrLf
                        + QStringLiteral("SUR LE BOUTON \"Choisir ce dossier comme dossier Générique\"") + kCrLf + kCrLf
                        + QStringLiteral("SOIT SUR LE BOUTON LISTE \" DOSSIER ROULEMENT\"") + kCrLf
                        + QStringLiteral("SI LA LISTE DES DOSSIER ROULEMENT N'EST PAS VIDE."),
                    MsgIcon::Exclamation);
        return;
    }
    if (g_BoxValues[8].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!"),
                    QStringLiteral("SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ") + kCrLf
                        + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."),
                    MsgIcon::Exclamation);
        return;
    }
    if (g_BoxValues[7].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE ROULEMENT!!"),
                    QStringLiteral("SAUVEGARDE DE LA JOURNEE GENERIQUE IMPOSSIBLE !! ") + kCrLf
                        + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."),
                    MsgIcon::Exclamation);
        return;
    }

    const QString savedMention = g_Mention;
    const QString savedPath = g_DayFilePath;
    auto giveUp = [&] {
        g_Mention = savedMention;
        g_DayFilePath = savedPath;
    };

    g_Hdgenerique = withTrailingSep(g_Hdgenerique);
    const QString day = g_BoxValues[8].trimmed();
    QString mention = mentionCaption(ed);
    if (!namePartAccepted(kind, QStringLiteral("LE NUMERO DE JOURNEE"), day, false)
        || !namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true))
        return;
    g_Mention = mention;
    QString path = joinPath(g_Hdgenerique, dayAndMention(day, mention) + QStringLiteral(".txt"));
    g_DayFilePath = path;

    if (!g_FolderText.isEmpty() && g_FolderText == g_HdArchive) {
        const MsgResult r = showMessage(
            QStringLiteral("Sauvegarder un fichier archive comme un fichier générique ?"),
            QStringLiteral("Le fichier actuellement dans l'éditeur est un fichier archive. ") + kCrLf
                + QStringLiteral("Désirez-vous réellement le sauvegarder comme fichier générique ? "),
            MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        if (r != MsgResult::Yes) {
            giveUp();
            return;
        }
    }

    if (fileExists(path)) {
        const QString prompt = QStringLiteral("Attention le fichier  ") + g_BoxValues[8] + u' ' + mention
            + QStringLiteral("  ") + kCrLf + QStringLiteral("situé dans  ") + g_Hdgenerique
            + QStringLiteral("  existe déja !!") + kCrLf + kCrLf
            + QStringLiteral("S'il s'agit de sauvegarder cette journée comme un BS 2 veuillez ajouter une mention (Ex : 2Bis)")
            + QStringLiteral(" au nom du fichier à sauvegarder ")
            + QStringLiteral("pour eviter d'écraser le fichier existant.") + kCrLf + kCrLf
            + QStringLiteral("(Maximum 5 lettres espaces compris sinon la mention sera tronquée)");
        const std::optional<QString> answer =
            dialogs().inputBox(QStringLiteral("ATTENTION !!! "), prompt, day + u' ' + mention);
        // Only an empty answer or Cancel ends the command.
        if (!answer || answer->isEmpty()) {
            giveUp();
            return;
        }
        mention = answer->mid(g_BoxValues[8].size()).trimmed().left(kMentionMax);
        if (!namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true)) {
            giveUp();
            return;
        }
        g_Mention = mention;
        path = joinPath(g_Hdgenerique, dayAndMention(day, mention) + QStringLiteral(".txt"));
        g_DayFilePath = path;
    }

    const WriteResult written = SauveFichier();
    if (!written.ok) {
        reportFailedSave(path, written.error);
        giveUp();
        return;
    }

    showMessage(QStringLiteral("SAUVEGARDE REUSSIE"),
                QStringLiteral(" FICHIER DE LA JOURNEE : ") + day + u' ' + mention
                    + QStringLiteral("  SAUVEGARDE DANS ") + g_Hdgenerique,
                MsgIcon::Information);
    g_Mention.clear();
    g_FolderText = g_Hdgenerique;
    if (ed)
        ed->redraw();
}

void Sauve_Archive()
{
    EditorHost *ed = activeEditor();
    const QString kind = QStringLiteral("ARCHIVE");

    g_HdArchive = withTrailingSep(g_HdArchive);
    if (ed)
        ed->redraw();   // the renderer's cuts, as the surface shows the day
    if (!folderExists(g_HdArchive)) {
        g_HdArchive.clear();
        configWrite(kFolders, kKeyArchive, QString());
    }
    g_HdArchive = configText(kFolders, kKeyArchive);
    if (isLoneSeparator(g_HdArchive))
        g_HdArchive = defaultRoot();   // the root a lone separator stands for

    if (g_HdArchive.isEmpty()) {
        showMessage(QStringLiteral("CHEMIN DU DOSSIER ARCHIVE INCONNU !!"),
                    QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER ARCHIVE.") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER ARCHIVE DANS LE") + kCrLf
                        + QStringLiteral("GESTIONNAIRE DE DOSSIER ET CLIQUER SUR LE BOUTON") + kCrLf
                        + QStringLiteral("\"Choisir ce dossier comme dossier Archive\""),
                    MsgIcon::Exclamation);
        return;
    }
    if (g_BoxValues[8].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!"),
                    QStringLiteral("SAUVEGARDE DE LA JOURNEE ARCHIVE IMPOSSIBLE !! ") + kCrLf
                        + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."),
                    MsgIcon::Exclamation);
        return;
    }
    if (g_BoxValues[7].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE ROULEMENT!!"),
                    QStringLiteral("SAUVEGARDE DE LA JOURNEE ARCHIVE IMPOSSIBLE !! ") + kCrLf
                        + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."),
                    MsgIcon::Exclamation);
        return;
    }

    const QString day = g_BoxValues[8].trimmed();
    const QString mention = mentionCaption(ed);
    if (!namePartAccepted(kind, QStringLiteral("LE NUMERO DE JOURNEE"), day, false)
        || !namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true))
        return;

    const QString savedMention = g_Mention;
    auto finish = [&] {
        g_DayFilePath.clear();
        g_ArchiveDatePart.clear();
    };
    g_ArchiveDatePart = archiveDatePart(g_DayDate.isValid() ? g_DayDate : QDate::currentDate());
    g_Mention = mention;
    const QString path =
        joinPath(g_HdArchive, dayAndMention(day, mention) + g_ArchiveDatePart + QStringLiteral(".txt"));

    if (fileExists(path)) {
        const MsgResult r = showMessage(
            QStringLiteral("ATTENTION !!"),
            QStringLiteral("Il existe déja un fichier nommé ") + day + u' ' + mention
                + QStringLiteral(" sauvegardé le ") + g_ArchiveDatePart + kCrLf
                + QStringLiteral("dans ") + g_HdArchive + kCrLf
                + QStringLiteral("Désirez-vous vraiment réecrire ce fichier d'archive?"),
            MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (r != MsgResult::Yes) {
            g_Mention = savedMention;
            finish();
            return;
        }
    }

    g_DayFilePath = path;
    const WriteResult written = SauveFichier();
    if (!written.ok) {
        reportFailedSave(path, written.error);
        g_Mention = savedMention;
        finish();
        return;
    }

    showMessage(QStringLiteral("SAUVEGARDE REUSSIE"),
                QStringLiteral(" FICHIER DE LA JOURNEE : ") + day + u' ' + mention
                    + QStringLiteral("  DATEE DU ") + g_ArchiveDatePart
                    + QStringLiteral("  SAUVEGARDE DANS ") + g_HdArchive,
                MsgIcon::Information);
    g_FolderText = g_HdArchive;
    g_Mention.clear();
    finish();
}

// ------------------------------------------------------------ menu commands

void CharGene()
{
    EditorHost *ed = activeEditor();
    const QString previous = g_Hdgenerique;
    if (ed)
        ed->setBusy(true);

    Ouvre_Gene();

    if (ed) {
        // Inside box 82: the main engine of line 1 becomes current, engine tab mode.
        ed->clickAt(12000, 3000);
        // The roster box shows the roster folder in use: the opened day's
        // folder, or the one in use before when nothing was opened.
        ed->setRosterText(g_LoadError == 1 ? previous : g_FolderText);
        if (calendarOptionOn() && g_LoadError == 0)
            ed->showCalendar();
    }
    if (g_LoadError == 1) {
        g_LoadError = 0;
        g_Hdgenerique = previous;
    }
    if (ed)
        ed->setBusy(false);
}

void ChargeAr()
{
    EditorHost *ed = activeEditor();
    if (ed)
        ed->setBusy(true);
    const QString previous = g_HdArchive;

    Ouvre_Archive();

    g_TabMode = 0;
    if (ed)
        ed->tabSwitch();
    if (g_LoadError == 1) {
        g_LoadError = 0;
        g_HdArchive = previous;
        if (ed) {
            ed->replayClick();
            if (g_CurrentBoxNumber == 0)
                ed->selectAllCombo();
        }
    }
    if (ed)
        ed->setBusy(false);
}

void SaveJourge()
{
    Sauve_Jourgene();
    if (EditorHost *ed = activeEditor())
        ed->replayClick();
}

void SaveArchi()
{
    Sauve_Archive();
    if (EditorHost *ed = activeEditor())
        ed->replayClick();
}

} // namespace vopal
