/*
 * Gives French reasons for failures: error numbers and name-lookup codes are looked up in fixed
 * tables of French texts, and a number not in a table gets a generic sentence that carries the
 * number. Reasons already worded by Qt or the system are rewritten by replacing each of the
 * system's own error texts, as read in the session's language, with the French text from the same
 * table entry. Disk-full, read-only file and folder-name messages are taken from Qt's catalogue
 * under Qt's own source words, and are extended in French where the program adds advice.
 */
#include "reasons.h"
#include "text.h"
#include "processes.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <netdb.h>

namespace vopal {

namespace {

// The French words for the errors that writing, renaming, making and
// removing files and folders, locking, connecting and looking a name up can
// give, as a French system says them.
struct Reason {
    int error;
    const char *text;
};
// Looked up by textOf for systemErrorText and, through sessionWords, for inFrench; an error number
// missing here keeps the system's own wording in inFrench and gets the numbered fallback in
// systemErrorText.
constexpr Reason kSystemReasons[] = {
    {EPERM, "Opération non permise"},
    {ENOENT, "Aucun fichier ou dossier de ce type"},
    {EINTR, "Appel système interrompu"},
    {EIO, "Erreur d'entrée/sortie"},
    {ENXIO, "Aucun périphérique ou adresse"},
    {EBADF, "Mauvais descripteur de fichier"},
    {EAGAIN, "Ressource temporairement non disponible"},
    {ENOMEM, "Ne peut allouer de la mémoire"},
    {EACCES, "Permission non accordée"},
    {EFAULT, "Mauvaise adresse"},
    {EBUSY, "Périphérique ou ressource occupé"},
    {EEXIST, "Le fichier existe"},
    {EXDEV, "Lien physique inter-périphérique invalide"},
    {ENODEV, "Aucun périphérique de ce type"},
    {ENOTDIR, "N'est pas un dossier"},
    {EISDIR, "Est un dossier"},
    {EINVAL, "Argument invalide"},
    {ENFILE, "Trop de fichiers ouverts dans le système"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ETXTBSY, "Fichier texte occupé"},
    {EFBIG, "Fichier trop gros"},
    {ENOSPC, "Aucun espace disponible sur le disque"},
    {ESPIPE, "Repérage non permis"},
    {EROFS, "Système de fichiers accessible en lecture seulement"},
    {EMLINK, "Trop de liens"},
    {EPIPE, "Relais brisé (pipe)"},
    {ENAMETOOLONG, "Nom de fichier trop long"},
    {ENOLCK, "Aucun verrou disponible"},
    {ENOSYS, "Fonction non implantée"},
    {ENOTEMPTY, "Le dossier n'est pas vide"},
    {ELOOP, "Trop de niveaux de liens symboliques"},
    {EOVERFLOW, "Valeur trop grande pour le type défini de données"},
    {ENOTSOCK, "Opération de type socket sur un type non socket"},
    {EPROTOTYPE, "Mauvais type pour un socket de protocole"},
    {EPROTONOSUPPORT, "Protocole non supporté"},
    {EOPNOTSUPP, "Opération non supportée"},
    {EAFNOSUPPORT, "Famille d'adresses non supportée par le protocole"},
    {EADDRINUSE, "Adresse déjà utilisée"},
    {EADDRNOTAVAIL, "Ne peut attribuer l'adresse demandée"},
    {ENETDOWN, "Le réseau ne fonctionne pas"},
    {ENETUNREACH, "Le réseau n'est pas accessible"},
    {ECONNABORTED, "Le logiciel a provoqué l'abandon de la connexion"},
    {ECONNRESET, "Connexion ré-initialisée par le correspondant"},
    {ENOBUFS, "Aucun espace tampon disponible"},
    {ENOTCONN, "Noeud final de transport n'est pas connecté"},
    {ETIMEDOUT, "Connexion terminée par expiration du délai d'attente"},
    {ECONNREFUSED, "Connexion refusée"},
    {EHOSTDOWN, "L'hôte cible est arrêté ou en panne"},
    {EHOSTUNREACH, "Aucun chemin d'accès pour atteindre l'hôte cible"},
    {EALREADY, "Opération déjà en cours"},
    {EINPROGRESS, "Opération maintenant en cours"},
    {ESTALE, "Panne d'accès au fichier"},
    {EUCLEAN, "La structure a besoin d'un nettoyage"},
    {EREMOTEIO, "Erreur d'entrée/sortie sur l'hôte cible"},
    {EDQUOT, "Débordement du quota d'espace disque"},
    {ENOMEDIUM, "Aucun médium trouvé"},
    {EMEDIUMTYPE, "Mauvais type de médium"},
    {ECANCELED, "Opération annulée"},
    {EDEADLK, "Blocage évité des accès aux ressources"},
    {EILSEQ, "Chaîne multi-octets ou étendue de caractères invalide ou incomplète"},
};

// Only lookupErrorText reads this table; EAI_SYSTEM is not listed because its reason is in errno.
constexpr Reason kLookupReasons[] = {
    {EAI_AGAIN, "Échec temporaire dans la résolution du nom"},
    {EAI_FAIL, "Échec non récupérable lors de la résolution du nom"},
    {EAI_NONAME, "Nom ou service inconnu"},
    {EAI_NODATA, "Aucune adresse associée avec le nom de l'hôte"},
    {EAI_ADDRFAMILY, "Famille d'adresses non supportée pour le nom de l'hôte"},
    {EAI_FAMILY, "ai_family non supportée"},
    {EAI_SERVICE, "Servname() n'est pas supportée pour ai_socktype"},
    {EAI_SOCKTYPE, "ai_socktype non supporté"},
    {EAI_MEMORY, "Échec d'allocation mémoire"},
    {EAI_BADFLAGS, "Mauvaise valeur pour l'indicateur « ai_flags »"},
};

// A linear scan that returns the first entry with that number; nullptr tells the caller to use its
// numbered fallback sentence.
template <size_t N>
const char *textOf(const Reason (&table)[N], int error)
{
    for (const Reason &r : table)
        if (r.error == error)
            return r.text;
    return nullptr;
}

// The system's own words for each error of the table, in the language of
// the session (as Qt and the C library pass them on), and the French ones;
// the longest first, so that a short text is never found inside a longer one.
QList<QPair<QString, QString>> sessionWords()
{
    QList<QPair<QString, QString>> words;
    for (const Reason &r : kSystemReasons) {
        // strerror gives the C library's text for the current locale, so the pairs follow whatever
        // language the session has now.
        const QString said = QString::fromLocal8Bit(std::strerror(r.error)).trimmed();
        const QString french = QString::fromUtf8(r.text);
        // An entry whose session text is empty is skipped, and so is one that is already the
        // French text, since replacing it would change nothing.
        if (!said.isEmpty() && said != french)
            words.append({said, french});
    }
    // For example, with English texts "Too many open files in system" (ENFILE) sorts before "Too
    // many open files" (EMFILE). Otherwise the shorter text would be replaced first and leave " in
    // system" after the French words. std::sort is not stable, so texts of equal length keep no
    // set order.
    std::sort(words.begin(), words.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    return words;
}

} // namespace

QString systemErrorText(int error)
{
    if (const char *text = textOf(kSystemReasons, error))
        return QString::fromUtf8(text);
    // An unlisted number, say 999, gives "Erreur du système n° 999".
    return QStringLiteral("Erreur du système n° %1").arg(error);
}

QString lookupErrorText(int failure)
{
    // With EAI_SYSTEM the real cause is in errno, so this must be called before anything else can
    // change errno.
    if (failure == EAI_SYSTEM)
        return systemErrorText(errno);
    if (const char *text = textOf(kLookupReasons, failure))
        return QString::fromUtf8(text);
    return QStringLiteral("Erreur de résolution de nom n° %1").arg(failure);
}

QString inFrench(const QString &reason)
{
    // Read each time: the session's language may change during a run.
    QString french = reason;
    // The table is rebuilt and walked once per call, with one replace pass for each pair, so each
    // call costs one strerror per table entry.
    for (const auto &[said, translated] : sessionWords())
        french.replace(said, translated);
    return french;
}

QString fileErrorText(const QFileDevice &file)
{
    return inFrench(file.errorString());
}

QString diskFullText()
{
    // Where the catalogue has no French entry, translate returns the English source text
    // unchanged.
    return QCoreApplication::translate("QIODevice", "No space left on device");
}

QString writeErrorText(int error)
{
    // A spent quota is worded as a full disk, because to the driver both mean the write found no
    // room.
    return error == ENOSPC || error == EDQUOT ? diskFullText() : systemErrorText(error);
}

QString fileNotWritableText(const QString &path)
{
    const QString refused =
        QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(pathInMessage(path));
    const QFileInfo file(path);
    const uint owner = file.ownerId();
    // The path is put in double quotes so that the suggested command still works when the path
    // contains spaces.
    const QString quoted = u'"' + pathInMessage(path) + u'"';
    // Only ownership is checked: a file owned by someone else gets the chown advice, and any file
    // this user owns is taken to be read-only and gets the chmod advice.
    if (owner != thisUser()) {
        // Left by a run with another user's rights (sudo): given back, it
        // can be written again.
        const QString me = userName(thisUser());
        return refused + QStringLiteral(" : il appartient à l'utilisateur ") + userName(owner)
            + QStringLiteral(" (un Vopal démarré avec ses droits a pu le laisser). Rendez-le à l'utilisateur ") + me
            + QStringLiteral(" (par exemple avec la commande sudo chown ") + me + u' ' + quoted
            + QStringLiteral("), puis recommencez ; sans ces droits, supprimez-le : il sera créé à nouveau, sans ce "
                             "qu'il contenait.");
    }
    return refused + QStringLiteral(" : il est en lecture seule. Rendez-le modifiable (par exemple avec la commande "
                                    "chmod u+w ")
        + quoted + QStringLiteral("), puis recommencez.");
}

QString nameIsFolderText()
{
    // Qt's own catalogue text, so it matches the wording QSaveFile itself gives for the same case.
    return QCoreApplication::translate("QSaveFile", "Filename refers to a directory");
}

} // namespace vopal
