#include "folders.h"
#include "core/reflists.h"
#include "platform/leftovers.h"
#include "platform/stagedfolder.h"
#include "platform/tempnames.h"
#include "platform/writeresult.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/reasons.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace vopal {

namespace {

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// A path with "/" separators, clean, absolute.
QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// The path with its symbolic links resolved when it exists, clean otherwise.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(QDir::fromNativeSeparators(path)).canonicalFilePath();
    return canonical.isEmpty() ? cleanAbsolute(path) : canonical;
}

bool equalPaths(const QString &a, const QString &b)
{
    return a.compare(b, kPathCase) == 0;
}

// True when the clean path `p` is the clean folder `f` or lies below it.
bool cleanInside(const QString &p, const QString &f)
{
    if (equalPaths(p, f))
        return true;
    const QString prefix = f.endsWith(u'/') ? f : f + u'/';
    return p.startsWith(prefix, kPathCase);
}

// The last name of a folder path.
QString lastComponent(const QString &folder)
{
    return QFileInfo(withoutTrailingSep(QDir::fromNativeSeparators(folder))).fileName();
}

void refuseDriveRoot(const QString &what)
{
    showMessage(QStringLiteral("Attention !"), what, MsgIcon::Critical);
}

void reportRosterListFailure(const Settings &settings, const QString &folder, const QString &reason)
{
    const QString list = listPath(settings.dataFolder(), kListeDossier);
    showMessage(QStringLiteral("Erreur !!"),
                QStringLiteral("La liste des dossiers ne peut pas être lue ou écrite.") + kCrLf
                    + QStringLiteral("Fichier : ") + pathInMessage(list) + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + kCrLf + QStringLiteral("Le dossier ")
                    + pathInMessage(folder) + QStringLiteral(" n'a pas été ajouté à la liste roulement."),
                MsgIcon::Exclamation);
}

// A copy that the system stopped: what stopped it, in its words.
void copyStoppedMessage(const QString &error)
{
    showMessage(QStringLiteral("Erreur"),
                QStringLiteral("Suite a une erreur ce dossier n'a pas pu être ") + QStringLiteral("sauvegardé correctement !")
                    + kCrLf + QStringLiteral("La copie s'est arrêtée sur ") + error + kCrLf
                    + QStringLiteral("Rien n'a été laissé dans le dossier cible."),
                MsgIcon::Critical);
}

void copyFailureMessage()
{
    showMessage(QStringLiteral("Erreur"),
                QStringLiteral("Suite a une erreur ce dossier n'a pas pu être ") + QStringLiteral("sauvegardé correctement !")
                    + kCrLf
                    + QStringLiteral("Attention un dossier ne doit pas être sauvegarder sur lui même ou dans un ")
                    + kCrLf + QStringLiteral("de ses sous-dossiers !") + kCrLf
                    + QStringLiteral("Dans ce cas choisir un autre dossier ou dans le répertoire cible cliquez")
                    + kCrLf
                    + QStringLiteral("sur le répertoire racine si la sauvegarde ne doit pas se faire dans un dossier. "),
                MsgIcon::Critical);
}

// Why a name of the program's temporary folders is refused to a folder of
// the driver's: the next start would take it for a leftover and delete it.
QString temporaryNameRefusal()
{
    return QStringLiteral("ce nom a la forme des noms de dossiers temporaires du programme, ")
        + QStringLiteral("que le démarrage suivant efface avec leur contenu");
}

void reportGoneFolder(const QString &folder, const QString &outcome)
{
    showMessage(QStringLiteral("Erreur"),
                QStringLiteral("Le dossier ") + pathInMessage(folder) + QStringLiteral(" n'existe plus ! ") + kCrLf
                    + QStringLiteral("Il a été supprimé, renommé ou déplacé en dehors du programme.") + kCrLf
                    + outcome,
                MsgIcon::Exclamation);
}

// The folder itself when it exists, otherwise the nearest folder above it
// that still does: where the source list goes when its folder is gone.
QString nearestExistingFolder(const QString &folder)
{
    QString p = cleanAbsolute(folder);
    while (!QFileInfo(p).isDir()) {
        const QString up = QFileInfo(p).path();
        if (up == p)
            break;
        p = up;
    }
    return QDir::toNativeSeparators(p);
}

// What stopped a copy: the file or folder, and the system's reason.
QString copyError(const QString &path, const QString &reason)
{
    return pathInMessage(QDir::toNativeSeparators(path)) + QStringLiteral(" : ") + reason;
}

// Copies what the folder `src` holds into the existing folder `dst`; `made`
// receives every path it made, so that the copy is checked to be all there
// before it takes its name.
bool copyInto(const QString &src, const QString &dst, QStringList &made, QString *error)
{
    const QDir dir(src);
    // A folder that cannot be listed would otherwise be copied empty.
    if (!dir.isReadable()) {
        if (error && error->isEmpty())
            *error = copyError(src, QStringLiteral("ce dossier ne peut pas être lu"));
        return false;
    }
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : entries) {
        const QString target = QDir(dst).filePath(e.fileName());
        bool ok = true;
        QString why;
        if (e.isSymLink()) {
            // The link itself, never what it points to: a link to a folder
            // above would otherwise copy without end.
            const QString to = e.symLinkTarget();
            QFile link(to);
            ok = !to.isEmpty() && link.link(target);
            if (ok)
                made.append(target);
            else
                why = fileErrorText(link);
        } else if (e.isDir()) {
            ok = makeFolder(target, &why);
            if (ok) {
                made.append(target);
                // The reason is the deeper copy's own.
                if (!copyInto(e.filePath(), target, made, error))
                    return false;
            }
        } else if (e.isFile()) {
            // Never replaces an existing file.
            ok = copyToNewFile(e.filePath(), target, &why);
            if (ok)
                made.append(target);
        }
        // Pipes, sockets and devices are no part of a roster folder: left out.
        if (!ok) {
            if (error && error->isEmpty())
                *error = copyError(e.filePath(), why);
            return false;
        }
    }
    return true;
}

} // namespace

// ------------------------------------------------------------ paths

QString CheckPath(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(QDir::separator()))
        return path;
    return path + sep();
}

bool FileExists(const QString &path)
{
    return fileExists(path);
}

bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return equalPaths(resolved(a), resolved(b));
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    return cleanInside(resolved(path), resolved(folder));
}

std::optional<QString> movedPath(const QString &path, const QString &from, const QString &to)
{
    if (path.isEmpty() || from.isEmpty())
        return std::nullopt;
    const QString p = QDir::fromNativeSeparators(path);
    const QString clean = QDir::cleanPath(p);
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(from));
    if (!cleanInside(clean, f))
        return std::nullopt;
    QString moved = QDir::cleanPath(QDir::fromNativeSeparators(to)) + clean.mid(f.size());
    if (p.endsWith(u'/') && !moved.endsWith(u'/'))
        moved += u'/';
    return QDir::toNativeSeparators(moved);
}

bool isDriveRoot(const QString &folder, const QStringList &driveRoots)
{
    if (QDir(cleanAbsolute(folder)).isRoot() || QDir(resolved(folder)).isRoot())
        return true;
    for (const QString &root : driveRoots)
        if (samePath(folder, root))
            return true;
    return false;
}

QString driveOf(const QString &path, const QStringList &driveRoots)
{
#ifdef Q_OS_WIN
    Q_UNUSED(driveRoots);
    return path.left(1);
#else
    QString best;
    for (const QString &root : driveRoots) {
        const QString r = resolved(root);
        if (isSameOrInside(path, root) && r.size() > best.size())
            best = r;
    }
    if (best.isEmpty())
        best = QStorageInfo(path).rootPath();
    return QDir::toNativeSeparators(best);
#endif
}

// ------------------------------------------------------------ recursive copy

TreeCopy copyFolderTree(const QString &source, const QString &destination, QString *error)
{
    if (error)
        error->clear();
    // Nothing is made for a source that is gone.
    if (!folderExists(source))
        return TreeCopy::SourceMissing;
    const QFileInfo dest(QDir::fromNativeSeparators(destination));
    // The place of the copy is judged by the folder it goes into, since the
    // copy itself does not exist yet.
    if (isSameOrInside(dest.absolutePath(), source) || isSameOrInside(destination, source))
        return TreeCopy::IntoItself;
    if (dest.exists() || dest.isSymLink())
        return TreeCopy::DestinationExists;
    // A half copy would pass for a saved folder and stop the next copy: the
    // copy is made under a hidden name beside its destination and takes its
    // name only once whole. A copy cut short (a killed program) left such a
    // folder: it goes first, unless a live run is still making it.
    removeLeftovers(dest.absolutePath());
    StagedFolder staged(dest.absoluteFilePath());
    if (!staged.ok()) {
        if (error)
            *error = copyError(dest.absoluteFilePath(), staged.error());
        return TreeCopy::Failed;
    }
    QStringList made;
    // What the copy made, when it fails, goes with the hidden folder.
    if (!copyInto(resolved(source), staged.path(), made, error)) {
        // Taken away meanwhile: no fault of the file the copy stopped on.
        if (staged.removedWhileFilled() && error)
            *error = copyError(dest.absoluteFilePath(), removedWhileWrittenText(true));
        return TreeCopy::Failed;
    }
    QStringList written;
    written.reserve(made.size());
    for (const QString &path : std::as_const(made))
        written << QDir(staged.path()).relativeFilePath(path);
    if (const WriteResult published = staged.publish(written); !published) {
        if (dest.exists() || QFileInfo(dest.absoluteFilePath()).isSymLink())
            return TreeCopy::DestinationExists;
        if (error)
            *error = copyError(dest.absoluteFilePath(), published.error);
        return TreeCopy::Failed;
    }
    return TreeCopy::Copied;
}

// ------------------------------------------------------------ folder manager

namespace {

// The source folder was removed behind the program's back: the driver is
// told, and the source list goes to the nearest folder that still exists.
void folderGone(FolderOutcome &out, const QString &source, const QString &outcome)
{
    reportGoneFolder(source, outcome);
    out.sourceFolder = nearestExistingFolder(source);
    out.refreshLists = true;
}

// A choice that "Config.ini" could not keep: said in place of the message
// of success, which would tell the driver the choice is kept.
void choiceNotSaved(const QString &title, const QString &folder, const QString &kind, const QString &reason)
{
    showMessage(title,
                QStringLiteral("Le choix du dossier ") + pathInMessage(folder)
                    + QStringLiteral(" n'a pas pu être enregistré dans le fichier Config.ini.") + kCrLf
                    + QStringLiteral("Raison : ") + reason + kCrLf + QStringLiteral("Il reste le dossier ") + kind
                    + QStringLiteral(" jusqu'à la fermeture du logiciel."),
                MsgIcon::Exclamation);
}

// Whether the source folder may become the folder of that kind ("archive",
// "générique"), where the driver keeps `what`: not a drive's root, still
// there, and a path that "Config.ini" (and, for the generic folder, a line
// of the roster list) can hold. Otherwise the driver is told why, and out
// says what the window does next.
bool mayBeChosen(FolderOutcome &out, const QString &source, const QStringList &driveRoots, const QString &kind,
                 const QString &what)
{
    if (isDriveRoot(source, driveRoots)) {
        refuseDriveRoot(QStringLiteral("Vous vous trouvez dans le répertoire racine !! ") + kCrLf
                        + QStringLiteral("Ce répertoire ne peut pas ")
                        + QStringLiteral("être choisit comme dossier ") + kind + QStringLiteral(" ") + kCrLf
                        + QStringLiteral("car vous auriez des difficultées à retrouver ") + what
                        + QStringLiteral(". "));
        return false;
    }
    if (!folderExists(source)) {
        folderGone(out, source, QStringLiteral("Choisir un autre dossier s.v.p."));
        return false;
    }
    if (!settingsCanHold(CheckPath(source))) {
        refuseUnstorable(QStringLiteral("Le chemin ") + pathInMessage(source),
                         QStringLiteral("Ce dossier ne peut pas être choisi comme dossier ") + kind
                             + QStringLiteral("."));
        return false;
    }
    return true;
}

} // namespace

FolderOutcome chooseArchiveFolder(Settings &settings, const QString &source, const QStringList &driveRoots)
{
    FolderOutcome out;
    if (!mayBeChosen(out, source, driveRoots, QStringLiteral("archive"), QStringLiteral("vos archives")))
        return out;
    const QString archive = withoutTrailingSep(source);
    if (const WriteResult w = settings.setArchiveFolder(archive, CheckPath(archive)); w)
        showMessage(QStringLiteral("CHOIX DU DOSSIER ARCHIVE"),
                    QStringLiteral("Le dossier situé dans ") + pathInMessage(source)
                        + QStringLiteral(" sera le dossier ou seront sauvegardées vos fichiers archives ."),
                    MsgIcon::Information);
    else
        choiceNotSaved(QStringLiteral("CHOIX DU DOSSIER ARCHIVE"), source, QStringLiteral("archive"), w.error);
    out.done = true;
    out.resetBrowsers = true;
    return out;
}

FolderOutcome chooseGenericFolder(Settings &settings, const QString &source, const QStringList &driveRoots)
{
    FolderOutcome out;
    if (!mayBeChosen(out, source, driveRoots, QStringLiteral("générique"), QStringLiteral("vos fichiers")))
        return out;
    const WriteResult saved = settings.setGenericFolder(CheckPath(source));
    out.rosterText = settings.hdGenerique;
    out.redraw = true;
    if (saved)
        showMessage(QStringLiteral("CHOIX DU DOSSIER GENERIQUE COURANT"),
                    QStringLiteral("Le dossier situé dans ") + pathInMessage(settings.hdGenerique)
                        + QStringLiteral(" sera le dossier courant ou seront sauvegardées vos fichiers génériques ."),
                    MsgIcon::Information);
    else
        choiceNotSaved(QStringLiteral("CHOIX DU DOSSIER GENERIQUE COURANT"), settings.hdGenerique,
                       QStringLiteral("générique"), saved.error);

    // The roster list is read as whole lines: a folder name may hold a comma.
    bool readable = true;
    const QStringList lines = readList(settings.dataFolder(), kListeDossier, &readable);
    if (!readable) {
        reportRosterListFailure(settings, settings.hdGenerique, QStringLiteral("fichier illisible"));
    } else if (!lines.contains(settings.hdGenerique)) {
        const WriteResult w = appendListItem(settings.dataFolder(), kListeDossier, settings.hdGenerique);
        if (w.ok)
            out.rosterListStale = true;
        else
            reportRosterListFailure(settings, settings.hdGenerique, w.error);
    }
    out.done = true;
    out.resetBrowsers = true;
    return out;
}

QString chooseGenericCaption()
{
    return QStringLiteral("Choisir ce dossier comme dossier Générique");
}

FolderOutcome createRosterFolder(Settings &settings, const QString &source,
                                 const std::function<void()> &foldersChanged)
{
    FolderOutcome out;
    const std::optional<QString> answer = dialogs().inputBox(
        QStringLiteral("Création d'un dossier roulement"),
        QStringLiteral("Veuillez donner le nom du nouveau dossier") + QStringLiteral(" qui sera crée ")
            + QStringLiteral("dans : ") + pathInMessage(source),
        QString());
    if (!answer || answer->isEmpty())
        return out;
    // Removed behind the program's back, maybe while the name was typed.
    if (!folderExists(source)) {
        folderGone(out, source, QStringLiteral("La création est impossible."));
        return out;
    }
    const QString name = trimBlanks(*answer);
    const QString folder = CheckPath(source) + name;

    if (folderExists(folder)) {
        // Also a name of blanks only: the path is then the source folder itself.
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Un dossier avec ce nom existe déja sur ce disque ! ")
                        + QStringLiteral(" La création est impossible."),
                    MsgIcon::Question);
        return out;
    }
    // The new folder goes on a line of the roster list and may go into
    // "Config.ini": a name, or a path above it, that they cannot hold whole
    // is refused before anything is made.
    if (!settingsCanHold(name)) {
        refuseUnstorable(QStringLiteral("Le nom ") + name, QStringLiteral("La création est impossible."));
        return out;
    }
    if (!settingsCanHold(CheckPath(folder))) {
        refuseUnstorable(QStringLiteral("Le chemin ") + pathInMessage(folder),
                         QStringLiteral("La création est impossible."));
        return out;
    }
    // One plain name: the folder is made inside the source folder, nowhere else.
    QString why;
    if (!isPlainFileName(name))
        why = QStringLiteral("ce nom ne peut pas être donné à un dossier");
    else if (isTemporaryName(name))
        why = temporaryNameRefusal();
    if (!why.isEmpty() || !makeFolder(folder, &why)) {
        showMessage(QStringLiteral("ERREUR DANS LA CREATION DU DOSSIER"),
                    QStringLiteral("La création du dossier ") + pathInMessage(folder) + QStringLiteral(" a échoué. ")
                        + QStringLiteral("Désolé !") + kCrLf + QStringLiteral("Raison : ") + why,
                    MsgIcon::Critical);
        return out;
    }
    out.done = true;
    out.refreshLists = true;
    // The new folder shows in the browsers while its message is read.
    if (foldersChanged)
        foldersChanged();
    showMessage(QStringLiteral("CREATION DU DOSSIER"),
                QStringLiteral("La création du dossier ") + name + QStringLiteral(" dans ") + pathInMessage(source)
                    + QStringLiteral(" a réussie ."),
                MsgIcon::Information);

    // The window has no button that only adds a folder to the list: choosing
    // the folder as the generic folder is what adds it later, and makes it the
    // roster in use as well, which the driver is told.
    const MsgResult add = showMessage(
        QStringLiteral("Ajouter ce dossier dans la liste roulement "),
        QStringLiteral("Désirez-vous ajouter ce dossier dans la liste roulement ? ")
            + QStringLiteral("Si vous répondez non vous pouvez le faire ")
            + QStringLiteral("ultérieurement  en cliquant sur le bouton ")
            + u'"' + chooseGenericCaption() + u'"'
            + QStringLiteral(", qui en fait aussi le dossier générique courant."),
        MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes);
    if (add != MsgResult::Yes)
        return out;

    const QString entry = CheckPath(folder);
    bool readable = true;
    const QStringList lines = readList(settings.dataFolder(), kListeDossier, &readable);
    if (!readable) {
        reportRosterListFailure(settings, entry, QStringLiteral("fichier illisible"));
        return out;
    }
    if (lines.contains(entry)) {
        showMessage(QStringLiteral("Attention !Ce dossier roulement est deja sur la liste des roulements  "),
                    QStringLiteral("Ce dossier roulement est deja sur la liste des roulements ")
                        + QStringLiteral("l'ajout sur la liste roulement est donc impossible !! "),
                    MsgIcon::Exclamation);
        return out;
    }
    const WriteResult w = appendListItem(settings.dataFolder(), kListeDossier, entry);
    if (!w.ok) {
        reportRosterListFailure(settings, entry, w.error);
        return out;
    }
    out.rosterListStale = true;
    showMessage(QStringLiteral("AJOUT D'UN DOSSIER SUR LA LISTE DOSSIER"),
                QStringLiteral("Le dossier ") + name + QStringLiteral(" a été ajouter dans la liste roulement ."),
                MsgIcon::Information);

    // No roster in use (it was renamed away or taken off the list): this one becomes it.
    if (settings.hdGenerique.isEmpty()) {
        const WriteResult saved = settings.setGenericFolder(entry);
        out.rosterText = entry;
        if (saved)
            showMessage(QStringLiteral("CHOIX DU DOSSIER GENERIQUE"),
                        QStringLiteral("Le dossier situé dans ") + pathInMessage(entry)
                            + QStringLiteral(" sera le dossier courant choisit ou seront sauvegardées vos fichiers génériques ."),
                        MsgIcon::Information);
        else
            choiceNotSaved(QStringLiteral("CHOIX DU DOSSIER GENERIQUE"), entry, QStringLiteral("générique"),
                           saved.error);
    }
    out.closeWindow = true;
    return out;
}

FolderOutcome renameRosterFolder(Settings &settings, DayFiles &files, const QString &source,
                                 const QStringList &driveRoots)
{
    FolderOutcome out;
    if (isDriveRoot(source, driveRoots)) {
        refuseDriveRoot(QStringLiteral("Vous vous trouvez dans le répertoire racine !! ")
                        + QStringLiteral(" Ce répertoire ne peut pas ") + QStringLiteral("être renommé. "));
        return out;
    }
    const QString from = withoutTrailingSep(source);
    const QString oldName = lastComponent(from);
    const QString parent = CheckPath(QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(from)).path()));

    const std::optional<QString> answer = dialogs().inputBox(
        QStringLiteral("Renommer un dossier roulement"), QStringLiteral("Veuillez donner le nouveau nom du dossier"),
        oldName);
    if (!answer || answer->isEmpty())
        return out;
    if (!folderExists(from)) {
        folderGone(out, from, QStringLiteral("Le dossier n'a pas été renommé."));
        return out;
    }
    const QString to = parent + *answer;

    if (folderExists(to)) {
        // Also the unchanged name.
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Un dossier avec ce nom existe déja sur ce disque ! ")
                        + QStringLiteral(" Il est impossible de le renommer avec le même nom."),
                    MsgIcon::Question);
        return out;
    }
    // The roster list and "Config.ini" follow the folder: a name they
    // cannot hold is refused before the folder is touched.
    if (!settingsCanHold(*answer)) {
        refuseUnstorable(QStringLiteral("Le nom ") + *answer, QStringLiteral("Le dossier n'a pas été renommé."));
        return out;
    }
    if (!isPlainFileName(*answer) || isTemporaryName(*answer)) {
        const QString reason = isTemporaryName(*answer) ? kCrLf + QStringLiteral("Raison : ") + temporaryNameRefusal()
                                                        : QString();
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Le nom ") + *answer + QStringLiteral(" ne peut pas être donné à un dossier.")
                        + reason + kCrLf + QStringLiteral("Le dossier n'a pas été renommé."),
                    MsgIcon::Exclamation);
        return out;
    }

    // The folder leaves the source list before it gets its new name.
    out.sourceFolder = withoutTrailingSep(parent);
    if (!QDir().rename(from, to)) {
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Le dossier ") + pathInMessage(from) + QStringLiteral(" n'a pas pu être renommé.")
                        + kCrLf
                        + QStringLiteral("Assurez-vous qu'il ne soit pas ouvert par un autre programme."),
                    MsgIcon::Exclamation);
        return out;
    }
    out.done = true;
    out.refreshLists = true;
    out.rosterListStale = true;

    // What lay in the folder follows it: the roster list, the generic and
    // archive folders, the folder the day came from. Once a file cannot be
    // written, nothing more is written: the files keep naming the old folder
    // together, and the message says what they hold.
    QString extra;
    bool failed = false;
    bool readable = true;
    const QStringList lines = readList(settings.dataFolder(), kListeDossier, &readable);
    if (!readable) {
        failed = true;
        extra += kCrLf + QStringLiteral("La liste roulement n'a pas pu être lue : elle n'a pas été modifiée.");
    } else {
        QStringList updated;
        bool changed = false;
        for (const QString &line : lines) {
            const std::optional<QString> moved = movedPath(line, from, to);
            changed = changed || moved.has_value();
            updated << moved.value_or(line);
        }
        if (changed) {
            const WriteResult w = writeList(settings.dataFolder(), kListeDossier, updated);
            if (w.ok) {
                extra += kCrLf + QStringLiteral("La liste roulement a été mise à jour.");
            } else {
                failed = true;
                extra += kCrLf + QStringLiteral("La liste roulement n'a pas pu être mise à jour : ") + w.error
                    + kCrLf + QStringLiteral("Elle n'a pas été modifiée et nomme toujours l'ancien dossier ")
                    + pathInMessage(CheckPath(from));
            }
        }
    }
    // The run follows the folder even when a file could not: the old path
    // no longer exists.
    // Each folder in use that lay in the renamed one moves with it; once a
    // write has failed, nothing more is written.
    const auto follow = [&](QString &inUse, Setting setting, const QString &kind) {
        const QString old = inUse;
        const std::optional<QString> moved = movedPath(old, from, to);
        if (!moved)
            return false;
        const WriteResult written =
            failed ? WriteResult{} : settings.configWrite(setting, CheckPath(*moved));
        inUse = *moved;
        if (written) {
            extra += kCrLf + QStringLiteral("Le dossier ") + kind + QStringLiteral(" est maintenant ")
                + pathInMessage(CheckPath(*moved));
        } else {
            extra += kCrLf + QStringLiteral("Le dossier ") + kind + QStringLiteral(" est ")
                + pathInMessage(CheckPath(*moved))
                + QStringLiteral(" jusqu'à la fermeture du logiciel ; le fichier Config.ini nomme toujours ")
                + pathInMessage(CheckPath(old));
            // Said once, for the write that failed (the next ones were not tried).
            if (!failed)
                extra += kCrLf + QStringLiteral("Le fichier Config.ini n'a pas pu être modifié : ") + written.error;
            failed = true;
        }
        return true;
    };
    if (follow(settings.hdGenerique, Setting::GenericFolder, QStringLiteral("générique")))
        out.rosterText = settings.hdGenerique;
    follow(settings.hdArchive, Setting::ArchiveFolder, QStringLiteral("archive"));
    if (const std::optional<QString> f = movedPath(files.folderText, from, to))
        files.folderText = *f;

    // Folders of the list that no longer exist leave it, as at start-up; not
    // after a failed write, when the list still names the old folder on purpose.
    if (!failed && VerificationDosDem(settings))
        out.rosterText = QString();

    showMessage(QStringLiteral("CREATION DU DOSSIER"), QStringLiteral("Le dossier a été renommé comme ") + *answer + extra,
                failed ? MsgIcon::Exclamation : MsgIcon::Information);
    return out;
}

FolderOutcome saveFolderCopy(const QString &source, const QString &target, const QStringList &driveRoots)
{
    FolderOutcome out;
    if (isDriveRoot(source, driveRoots)) {
        refuseDriveRoot(QStringLiteral("Vous vous trouvez dans le répertoire racine !! ")
                        + QStringLiteral(" Ce répertoire ne peut pas ") + QStringLiteral("être sauvegardé. "));
        return out;
    }
    // Checked before anything is made: a copy of a folder that is gone would
    // leave an empty "Copie" folder that later passes for a saved one.
    if (!folderExists(source)) {
        folderGone(out, source, QStringLiteral("La sauvegarde ne peut avoir lieu !"));
        return out;
    }
    const QString copyName = QStringLiteral("Copie") + lastComponent(source);
    if (samePath(target, source)) {
        copyFailureMessage();
        return out;
    }
    const QString destination = CheckPath(target) + copyName;
    const auto exists = [&] {
        showMessage(QStringLiteral("Le dossier sauvegardé existes deja sur ce disque"),
                    QStringLiteral("Le dossier avec ce nom est deja sauvegardé ") + QStringLiteral("comme ") + copyName
                        + QStringLiteral(" sur le disque ") + pathInMessage(driveOf(destination, driveRoots))
                        + QStringLiteral(" . La sauvegarde ne peut avoir lieu !"),
                    MsgIcon::Critical);
    };
    if (folderExists(destination)) {
        exists();
        return out;
    }
    QString error;
    switch (copyFolderTree(source, destination, &error)) {
    case TreeCopy::Copied:
        break;
    case TreeCopy::SourceMissing:
        // Gone between the check above and the copy.
        folderGone(out, source, QStringLiteral("La sauvegarde ne peut avoir lieu !"));
        return out;
    case TreeCopy::DestinationExists:
        exists();
        return out;
    case TreeCopy::IntoItself:
        out.refreshLists = true;
        copyFailureMessage();
        return out;
    case TreeCopy::Failed:
        // The copy took away what it made; the lists show the folders as they are.
        out.refreshLists = true;
        copyStoppedMessage(error);
        return out;
    }
    out.done = true;
    out.refreshLists = true;
    showMessage(QString(),
                QStringLiteral("LE DOSSIER ") + pathInMessage(source) + QStringLiteral(" EST SAUVEGARDER DANS ")
                    + pathInMessage(destination),
                MsgIcon::Information);
    return out;
}

// ------------------------------------------------------------ day file manager

namespace {

// A file name as a message shows it: a line break or another control
// character would break the line, it shows as a mark.
QString visibleName(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QChar(0x21B5);
    return out;
}

// Why a name listed in a folder is no day file name of the program.
QString nameRefusal(const QString &name)
{
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("son nom contient un retour à la ligne ou un autre caractère de contrôle.");
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return QStringLiteral("ce n'est pas un fichier de journée (.txt).");
    return QStringLiteral("son nom contient un des caractères \\ / : * ? \" < > | ou finit par un point ou un espace.");
}

} // namespace

bool isDayFileName(const QString &name)
{
    return isPlainFileName(name) && name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

DayFileCopy copyDayFiles(const QString &sourceFolder, const QString &targetFolder, const QStringList &names,
                         const std::function<void(int)> &progress)
{
    DayFileCopy out;
    const bool sameFolder = samePath(sourceFolder, targetFolder);
    for (const QString &name : names) {
        if (sameFolder) {
            out.status = DayFileCopy::Status::SameFolder;
            showMessage(QStringLiteral("Erreur"),
                        QStringLiteral("Le répertoire de destination est identique à celui d'origine!")
                            + QStringLiteral(" Interruption de l'opération de copie !"),
                        MsgIcon::Question);
            return out;
        }
        const QString from = CheckPath(sourceFolder) + name;
        const QString to = CheckPath(targetFolder) + name;
        if (FileExists(to)) {
            out.status = DayFileCopy::Status::TargetExists;
            showMessage(QStringLiteral("Erreur"),
                        QStringLiteral("Les fichiers de destination existent déjà !") + QStringLiteral(" Les fichiers ")
                            + QStringLiteral(" ne seront pas copiés pour des raisons de sécurité !"),
                        MsgIcon::Exclamation);
            return out;
        }
        // QFile::copy never replaces what exists under the target name.
        QString why;
        if (!isDayFileName(name)) {
            why = nameRefusal(name);
        } else {
            QFile source(from);
            if (!source.copy(to))
                why = fileErrorText(source);
        }
        if (!why.isEmpty()) {
            out.status = DayFileCopy::Status::Failed;
            // The file that stopped the copy is named, so that the driver
            // knows which one to rename or look at.
            showMessage(QStringLiteral("Erreur"),
                        QStringLiteral("Les fichiers n'ont pas pu être ") + QStringLiteral("copiés correctement !")
                            + kCrLf + QStringLiteral("Le fichier ") + visibleName(name)
                            + QStringLiteral(" n'a pas été copié : ") + why,
                        MsgIcon::Critical);
            return out;
        }
        ++out.copied;
        if (progress)
            progress(out.copied);
    }
    if (names.isEmpty()) {
        out.status = DayFileCopy::Status::NothingSelected;
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Veuillez sélectionner les ") + QStringLiteral(" fichiers à copier !"),
                    MsgIcon::Exclamation);
        return out;
    }
    out.status = DayFileCopy::Status::Copied;
    showMessage(QStringLiteral("Message"), QStringLiteral("Les fichiers ont été correctement copiés !"),
                MsgIcon::Information);
    return out;
}

DayFileDelete deleteDayFiles(const QString &folder, const QStringList &names)
{
    DayFileDelete out;
    if (names.isEmpty()) {
        showMessage(QStringLiteral("Erreur"),
                    QStringLiteral("Veuillez sélectionner les ") + QStringLiteral(" fichiers à supprimer !"),
                    MsgIcon::Exclamation);
        return out;
    }
    const QString wording =
        names.size() < 2 ? QStringLiteral("le fichier séléctionné") : QStringLiteral("les fichiers séléctionnés");
    const MsgResult answer = showMessage(QStringLiteral("CONFIRMATION DE LA SUPPRESSION"),
                                         QStringLiteral("Désirez-vous vraiment supprimer ") + wording
                                             + QStringLiteral(" ?"),
                                         MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes) {
        out.status = DayFileDelete::Status::Declined;
        return out;
    }
    for (const QString &name : names) {
        if (!isDayFileName(name) || !QFile::remove(CheckPath(folder) + name)) {
            out.status = DayFileDelete::Status::Failed;
            showMessage(QStringLiteral("Erreur"),
                        QStringLiteral("Les fichiers n'ont pas pu être ") + QStringLiteral("Supprimés correctement !")
                            + QStringLiteral("Assurez-vous qu'ils ne soient pas en lecture seule"),
                        MsgIcon::Critical);
            return out;
        }
        ++out.deleted;
    }
    out.status = DayFileDelete::Status::Deleted;
    return out;
}

// ------------------------------------------------------------ help

QString folderManagerHelp()
{
    const QStringList lines = {
        QStringLiteral("Ce programme permet de créer , sauvegarder ou renommer ")
            + QStringLiteral("un dossier sur le lecteur de votre choix . "),
        QStringLiteral("La sélection d'un dossier ne peut se faire que sur le répertoire source."),
        QString(),
        QStringLiteral("Pour faire une sélection double-cliquez avec le bouton gauche de la souris ")
            + QStringLiteral("sur le dossier de votre choix dans le répertoire source."),
        QStringLiteral("Assurez-vous alors que l'icône de ce dossier représente bien un dossier ouvert."),
        QString(),
        QStringLiteral("Pour sauvegarder un dossier il faut le sélectionner sur répertoire source ")
            + QStringLiteral("et ensuite créer le chemin sur le répertoire cible."),
        QStringLiteral("Le dossier sera sauvegardé avec le préfixe") + QStringLiteral(" ") + QStringLiteral("\"Copie\"")
            + QStringLiteral("ajouter au nom du dossier ")
            + QStringLiteral("pour éviter un doublon sur un même disque et un blocage du système."),
        QStringLiteral("Ce nom peut être modifier à condition qu'il soit différent du dossier source."),
        QString(),
        QStringLiteral("Vous avez aussi la possibilité de supprimer un dossier sur la liste des roulements de l'éditeur."),
        QString(),
        QStringLiteral("NOTA : Supprimer un dossier dans la liste des roulements ne supprime pas réellement le dossier,"),
        QStringLiteral("pour supprimer réellement un dossier il faut le faire par l'explorateur Window's."),
    };
    return lines.join(kCrLf);
}

QString dayFileManagerHelp()
{
    const QStringList lines = {
        QStringLiteral("Ce programme permet de copier un ou plusieurs fichiers d'un dossier "),
        QStringLiteral("vers un autre dossier sur le lecteur de votre choix ainsi que la "),
        QStringLiteral("suppression des fichiers selectionnés ."),
        QString(),
        QStringLiteral("La selection des fichiers ne peut se faire que sur le lecteur souce."),
        QString(),
        QStringLiteral("Pour faire une selection cliquez avec le bouton gauche de la souris "),
        QStringLiteral("sur le ou les fichiers de votre choix dans la fenêtre \"Fichiers source\" ."),
        QString(),
        QStringLiteral("Pour faire plusieurs selections appuyez et maintenez la touche controle (CTRL)  "),
        QStringLiteral("et cliquez avec le bouton gauche de la souris sur les fichiers à selectionner."),
        QString(),
        QStringLiteral("Pour  selectionner tous les fichiers d'un coup cliquez sur le bouton \"Selection de "),
        QStringLiteral("tous les fichiers\" . "),
        QString(),
        QStringLiteral("Pour faire une copie (aprés la selection) il faut créer le chemin en cliquant"),
        QStringLiteral("avec le bouton gauche de la souris sur le lecteur cible et ensuite en  "),
        QStringLiteral("double-cliquant sur le dossier de votre choix dans le répertoire cible."),
        QStringLiteral("Assurez-vous alors que l'icône du dossier selectionné représente bien un"),
        QStringLiteral("dossier ouvert."),
    };
    return lines.join(kCrLf);
}

} // namespace vopal
