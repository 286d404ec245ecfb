#include "daycommands.h"
#include "boxmap.h"
#include "dayfile.h"
#include "reflists.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>

namespace vopal {

namespace {

constexpr int kMentionMax = 5;

bool isLoneSeparator(const QString &v)
{
    return v == u"\\" || v == u"/" || v == sep();
}

// An opened day starts empty from box 7 on, and without its verso: the
// verso editor of the day before is unloaded.
void emptyDay(DayModel &day)
{
    day.clearBoxes(7, kBoxCount - 1);
    day.clearVerso();
}

// The mention of an opened day's name is shown beside the day number and
// ticks the mark "2 BS".
void showMention(DayModel &day, const QString &mention)
{
    day.setMention(mention.left(kMentionMax));
    day.setBox(56, QStringLiteral("x"));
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
                    + QStringLiteral("Fichier : ") + pathInMessage(path) + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + kCrLf
                    + QStringLiteral("Aucun fichier existant n'a été modifié."),
                MsgIcon::Exclamation);
}

void reportListFailure(const Settings &settings, DayFiles &files, const QString &folder, const QString &reason)
{
    files.loadError = true;
    const QString list = listPath(settings.dataFolder(), kListeDossier);
    showMessage(QStringLiteral("Erreur !!"),
                QStringLiteral("La liste des dossiers ne peut pas être lue ou écrite.") + kCrLf
                    + QStringLiteral("Fichier : ") + pathInMessage(list) + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + kCrLf
                    + QStringLiteral("Le dossier ") + pathInMessage(folder)
                    + QStringLiteral(" n'est pas retenu comme dossier roulement."),
                MsgIcon::Exclamation);
}

// The day number and the roster number must be there before any save.
bool checkDayAndRoster(const BoxValues &b, const QString &kind)
{
    const QString refusal = QStringLiteral("SAUVEGARDE DE LA JOURNEE ") + kind + QStringLiteral(" IMPOSSIBLE !! ") + kCrLf;
    if (b[8].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE JOURNEE!!"),
                    refusal + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE JOURNEE DANS LE CADRE JOURNEE SVP."),
                    MsgIcon::Exclamation);
        return false;
    }
    if (b[7].isEmpty()) {
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE ROULEMENT!!"),
                    refusal + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE ROULEMENT DANS LE CADRE ROULEMENT SVP."),
                    MsgIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace

QString folderSetting(const Settings &settings, Setting setting)
{
    const QString v = settings.configText(setting);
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

OpenOutcome Ouvre_Archive(DayModel &day, Settings &settings, DayFiles &files)
{
    OpenOutcome out;
    if (!folderExists(settings.hdArchive)) {
        // A lone separator reads back as no folder. The dialog opens where
        // the file says; a failed write is not told.
        static_cast<void>(settings.setArchiveFolder(QString(), sep()));
    }
    settings.hdArchive = folderSetting(settings, Setting::ArchiveFolder);

    const std::optional<QString> chosen = dialogs().openFile(
        {QStringLiteral("SELECTION ET OUVERTURE D'UNE JOURNEE ARCHIVE"), settings.hdArchive, QStringLiteral("*.txt")});
    if (!chosen)
        return out;
    out.chosen = true;

    files.dayFilePath = *chosen;
    day.setMention(QString());
    emptyDay(day);

    if (!OuvreFichier(day, settings, files.dayFilePath, files.loadError) || files.loadError)
        return out;
    out.read = true;

    // The day is open and its folder the archive folder for this run, even
    // when "Config.ini" cannot keep it for the next one; that is said.
    const QString folder = folderOf(*chosen);
    const QString forThisRun = QStringLiteral("Le dossier ") + pathInMessage(folder)
        + QStringLiteral(" reste le dossier archive jusqu'à la fermeture du logiciel.");
    if (!settingsCanHold(folder)) {
        // Written, it would name another folder, one that does not exist.
        settings.hdArchive = folder;
        refuseUnstorable(QStringLiteral("Le chemin ") + pathInMessage(folder), forThisRun);
    } else if (const WriteResult w = settings.setArchiveFolder(folder); !w) {
        showMessage(QString(),
                    QStringLiteral("Le fichier Config.ini n'a pas pu être modifié.") + kCrLf
                        + QStringLiteral("Raison : ") + w.error + kCrLf + forThisRun,
                    MsgIcon::Exclamation);
    }
    files.folderText = settings.hdArchive;
    files.archiveDay = true;

    const QString mention = archiveMentionFromName(fileNameOf(*chosen), day.box(kDayNumberBox));
    if (!mention.isEmpty())
        showMention(day, mention);
    return out;
}

DayNumberOpening openGenericByDayNumber(DayModel &day, Settings &settings, DayFiles &files, const QString &typed)
{
    DayNumberOpening out;
    QString folder = settings.configText(Setting::GenericFolder);
    if (folder.endsWith(sep() + sep()))
        folder.chop(1);
    const bool noFolder = folder.isEmpty() || isLoneSeparator(folder);
    settings.hdGenerique = noFolder ? defaultRoot() : withTrailingSep(folder);
    if (noFolder) {
        out.redraw = false;
        return out;
    }
    // The number as typed names the file; anything but a plain name finds none.
    const QString name = typed + QStringLiteral(".txt");
    if (!isPlainFileName(name))
        return out;
    const QString path = joinPath(settings.hdGenerique, name);
    if (!fileExists(path))
        return out;
    files.dayFilePath = path;
    files.archiveDay = false;
    // The day shown before leaves nothing behind, its verso included: a day
    // file that gives no verso (a converted day) opens with an empty one, as
    // from the menu, and is saved back without another day's texts.
    emptyDay(day);
    OuvreFichier(day, settings, path, files.loadError);
    // The message has been shown; the next opening starts afresh.
    files.loadError = false;
    out.opened = true;
    return out;
}

OpenOutcome Ouvre_Gene(DayModel &day, Settings &settings, DayFiles &files)
{
    OpenOutcome out;
    settings.hdGenerique = folderSetting(settings, Setting::GenericFolder);

    const std::optional<QString> chosen = dialogs().openFile(
        {QStringLiteral("SELECTION ET OUVERTURE D'UNE JOURNEE GENERIQUE"), settings.hdGenerique,
         QStringLiteral("*.txt")});
    if (!chosen) {
        files.loadError = true;
        return out;
    }
    out.chosen = true;

    const QString folder = withoutTrailingSep(folderOf(*chosen));
    const QString f = withTrailingSep(folder);
    // The roster-folder list is checked before anything of the day changes:
    // a list that cannot be read leaves the day in memory as it was.
    bool readable = true;
    readList(settings.dataFolder(), kListeDossier, &readable);
    if (!readable) {
        reportListFailure(settings, files, f, QStringLiteral("fichier illisible"));
        return out;
    }

    QString pruning;
    VerificationDosDem(settings, &pruning);
    if (!pruning.isEmpty())
        showMessage(QString(),
                    pruning + kCrLf + QStringLiteral("Les dossiers qui n'existent plus restent nommés dans les fichiers."),
                    MsgIcon::Exclamation);
    // The roster box is emptied, with its list, while the day loads.
    out.rosterText = QString();
    out.rosterListStale = true;
    files.dayFilePath = *chosen;

    day.setMention(QString());
    emptyDay(day);

    if (!OuvreFichier(day, settings, files.dayFilePath, files.loadError) || files.loadError)
        return out;
    files.archiveDay = false;

    // A generic day stands for any date.
    day.setDate(QDate::currentDate());
    const QString mention = genericMentionFromName(fileNameOf(*chosen), day.box(kDayNumberBox));
    if (!mention.isEmpty())
        showMention(day, mention);

    // The folder goes on a line of the roster list and into "Config.ini":
    // one they cannot hold whole would be kept as another, missing folder.
    if (!settingsCanHold(f)) {
        files.loadError = true;
        refuseUnstorable(QStringLiteral("Le chemin ") + pathInMessage(f),
                         QStringLiteral("Le dossier ") + pathInMessage(f)
                             + QStringLiteral(" n'est pas retenu comme dossier roulement."));
        return out;
    }
    const QStringList entries = readList(settings.dataFolder(), kListeDossier, &readable);
    if (!readable) {
        reportListFailure(settings, files, f, QStringLiteral("fichier illisible"));
        return out;
    }
    const bool listed = entries.contains(f);
    if (!listed) {
        const WriteResult w = appendListItem(settings.dataFolder(), kListeDossier, f.trimmed());
        if (!w.ok) {
            // The day is open; only its folder is not taken as the roster in use.
            reportListFailure(settings, files, f, w.error);
            return out;
        }
    }
    out.read = true;

    // The day is open and its folder in use for this run, even when
    // "Config.ini" cannot keep it for the next one.
    if (const WriteResult w = settings.setGenericFolder(folder, listed ? folder : f); !w)
        showMessage(QString(),
                    QStringLiteral("Le fichier Config.ini n'a pas pu être modifié.") + kCrLf
                        + QStringLiteral("Raison : ") + w.error + kCrLf + QStringLiteral("Le dossier ")
                        + pathInMessage(f)
                        + QStringLiteral(" reste le dossier roulement jusqu'à la fermeture du logiciel."),
                    MsgIcon::Exclamation);
    files.folderText = f;
    if (listed)
        day.setBox(0, f);
    else
        out.rosterText = f;

    if (out.rosterText->isEmpty())
        out.rosterText = settings.configText(Setting::RosterFolderText);
    return out;
}

// ------------------------------------------------------------ saving

bool Sauve_Jourgene(DayModel &dayModel, Settings &settings, DayFiles &files)
{
    const QString kind = QStringLiteral("GENERIQUE");
    const BoxValues &b = dayModel.boxes();

    if (settings.hdGenerique.isEmpty()) {
        showMessage(QStringLiteral("CHEMIN DU DOSSIER GENERIQUE INCONNU !!"),
                    QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER GENERIQUE.") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER GENERIQUE:") + kCrLf + kCrLf
                        + QStringLiteral("SOIT PAR LE GESTIONNAIRE DE DOSSIER ET CLIQUER") + kCrLf
                        + QStringLiteral("SUR LE BOUTON \"Choisir ce dossier comme dossier Générique\"") + kCrLf + kCrLf
                        + QStringLiteral("SOIT SUR LE BOUTON LISTE \" DOSSIER ROULEMENT\"") + kCrLf
                        + QStringLiteral("SI LA LISTE DES DOSSIER ROULEMENT N'EST PAS VIDE."),
                    MsgIcon::Exclamation);
        return false;
    }
    if (!checkDayAndRoster(b, kind))
        return false;

    const QString savedPath = files.dayFilePath;
    settings.hdGenerique = withTrailingSep(settings.hdGenerique);
    const QString &folder = settings.hdGenerique;
    const QString day = b[8].trimmed();
    QString mention = dayModel.mention().trimmed();
    if (!namePartAccepted(kind, QStringLiteral("LE NUMERO DE JOURNEE"), day, false)
        || !namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true))
        return false;
    QString path = joinPath(folder, dayAndMention(day, mention) + QStringLiteral(".txt"));

    if (files.archiveDay) {
        const MsgResult r = showMessage(
            QStringLiteral("Sauvegarder un fichier archive comme un fichier générique ?"),
            QStringLiteral("Le fichier actuellement dans l'éditeur est un fichier archive. ") + kCrLf
                + QStringLiteral("Désirez-vous réellement le sauvegarder comme fichier générique ? "),
            MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        if (r != MsgResult::Yes)
            return false;
    }

    if (fileExists(path)) {
        const QString prompt = QStringLiteral("Attention le fichier  ") + b[8] + u' ' + mention
            + QStringLiteral("  ") + kCrLf + QStringLiteral("situé dans  ") + pathInMessage(folder)
            + QStringLiteral("  existe déja !!") + kCrLf + kCrLf
            + QStringLiteral("S'il s'agit de sauvegarder cette journée comme un BS 2 veuillez ajouter une mention (Ex : 2Bis)")
            + QStringLiteral(" au nom du fichier à sauvegarder ")
            + QStringLiteral("pour eviter d'écraser le fichier existant.") + kCrLf + kCrLf
            + QStringLiteral("(Maximum 5 lettres espaces compris sinon la mention sera tronquée)");
        // The field opens with the caret after the day number and the mention,
        // so that what the driver types is added to them.
        const std::optional<QString> answer = dialogs().inputBox(
            QStringLiteral("ATTENTION !!! "), prompt, day + u' ' + mention, InputStart::CaretAtEnd);
        // Cancel, or an answer with nothing in it, ends the command.
        const QString given = answer ? answer->trimmed() : QString();
        if (given.isEmpty())
            return false;
        // What follows the day number is the mention; an answer typed without
        // the day number is the mention itself. Only the day number alone
        // names the existing file again.
        mention = (given.startsWith(day) ? given.mid(day.size()) : given).trimmed().left(kMentionMax);
        if (!namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true))
            return false;
        path = joinPath(folder, dayAndMention(day, mention) + QStringLiteral(".txt"));
    }

    files.dayFilePath = path;
    const WriteResult written = SauveFichier(dayModel, path);
    if (!written.ok) {
        reportFailedSave(path, written.error);
        files.dayFilePath = savedPath;
        return false;
    }

    showMessage(QStringLiteral("SAUVEGARDE REUSSIE"),
                QStringLiteral(" FICHIER DE LA JOURNEE : ") + day + u' ' + mention
                    + QStringLiteral("  SAUVEGARDE DANS ") + pathInMessage(folder),
                MsgIcon::Information);
    files.folderText = folder;
    files.archiveDay = false;
    return true;
}

bool Sauve_Archive(DayModel &dayModel, Settings &settings, DayFiles &files)
{
    const QString kind = QStringLiteral("ARCHIVE");
    const BoxValues &b = dayModel.boxes();
    QString &folder = settings.hdArchive;

    // Until an archive folder is chosen, archive days go to the home folder,
    // as generic days do; "Config.ini" keeps no folder for it meanwhile. The
    // folder is the one in use for this run, also when "Config.ini" could not
    // keep it (the driver has been told it stays in use until the end).
    if (folder.isEmpty() || isLoneSeparator(folder))
        folder = defaultRoot();
    folder = withTrailingSep(folder);
    if (!folderExists(folder)) {
        // The folder chosen is gone (deleted, or on a volume no longer
        // mounted): the day is not put elsewhere without a word. The folder
        // is forgotten, so the next save goes to the home folder; a failed
        // write of that is not told.
        static_cast<void>(settings.setArchiveFolder(QString()));
        showMessage(QStringLiteral("CHEMIN DU DOSSIER ARCHIVE INCONNU !!"),
                    QStringLiteral("JE NE CONNAIS PAS LE CHEMIN DU DOSSIER ARCHIVE.") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ CHOISIR UN DOSSIER ARCHIVE DANS LE") + kCrLf
                        + QStringLiteral("GESTIONNAIRE DE DOSSIER ET CLIQUER SUR LE BOUTON") + kCrLf
                        + QStringLiteral("\"Choisir ce dossier comme dossier Archive\""),
                    MsgIcon::Exclamation);
        return false;
    }
    if (!checkDayAndRoster(b, kind))
        return false;

    const QString day = b[8].trimmed();
    const QString mention = dayModel.mention().trimmed();
    if (!namePartAccepted(kind, QStringLiteral("LE NUMERO DE JOURNEE"), day, false)
        || !namePartAccepted(kind, QStringLiteral("LA MENTION"), mention, true))
        return false;

    auto finish = [&] {
        files.dayFilePath.clear();
        files.archiveDatePart.clear();
    };
    files.archiveDatePart =
        archiveDatePart(dayModel.date().isValid() ? dayModel.date() : QDate::currentDate());
    const QString path =
        joinPath(folder, dayAndMention(day, mention) + files.archiveDatePart + QStringLiteral(".txt"));

    if (fileExists(path)) {
        const MsgResult r = showMessage(
            QStringLiteral("ATTENTION !!"),
            QStringLiteral("Il existe déja un fichier nommé ") + day + u' ' + mention
                + QStringLiteral(" sauvegardé le ") + files.archiveDatePart + kCrLf
                + QStringLiteral("dans ") + pathInMessage(folder) + kCrLf
                + QStringLiteral("Désirez-vous vraiment réecrire ce fichier d'archive?"),
            MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (r != MsgResult::Yes) {
            finish();
            return false;
        }
    }

    files.dayFilePath = path;
    const WriteResult written = SauveFichier(dayModel, path);
    if (!written.ok) {
        reportFailedSave(path, written.error);
        finish();
        return false;
    }

    showMessage(QStringLiteral("SAUVEGARDE REUSSIE"),
                QStringLiteral(" FICHIER DE LA JOURNEE : ") + day + u' ' + mention
                    + QStringLiteral("  DATEE DU ") + files.archiveDatePart
                    + QStringLiteral("  SAUVEGARDE DANS ") + pathInMessage(folder),
                MsgIcon::Information);
    files.folderText = folder;
    files.archiveDay = true;
    finish();
    return true;
}

} // namespace vopal
