/*
 * Builds the French titles and texts of the messages shown when a start finds the data folder
 * locked, held or unwritable, and drives the start through them. takeDataFolder creates a
 * DataFolderLock and reads its state in a loop. For each state it returns the lock, shows a
 * message and returns nullptr, or asks Yes/No. For the take-over states, a Yes calls takeOver and
 * the loop reads the state again. Each text joins its paragraphs with kCrLf; empty strings become
 * blank lines. Folders and files go through pathInMessage, and times through writtenOn.
 */
#include "folderlockdialogue.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

namespace vopal {

namespace {

// When a lock file was last written, as every message about it says it.
QString writtenOn(const QDateTime &written)
{
    // Day/month/year, then 24-hour hours:minutes, joined by " à ". Every message that dates a lock
    // file uses this same form.
    return written.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
        + written.toString(QStringLiteral("HH:mm"));
}

// Another program holding a file of Vopal, named where the machine tells.
QString otherProgramNamed(const QString &program)
{
    // With an empty name the phrase only says "another program than Vopal". Otherwise the name
    // follows in French guillemets.
    return program.isEmpty() ? QStringLiteral("un autre programme que Vopal")
                             : QStringLiteral("un autre programme que Vopal (« ") + program + QStringLiteral(" »)");
}

} // namespace

QString alreadyRunningTitle()
{
    return QStringLiteral("Vopal est déjà en marche !!");
}

// The second paragraph is an empty string, so joining with CR LF leaves a blank line between the
// statement and the advice.
QString alreadyRunningText(const QString &dataFolder)
{
    return QStringList{
        QStringLiteral("Le programme Vopal est déjà en marche sur les données du dossier ")
            + pathInMessage(dataFolder) + QStringLiteral(" ."),
        QString(),
        QStringLiteral("Utilisez la fenêtre du programme déjà ouvert."),
        QStringLiteral("Ce second démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString lockedElsewhereTitle()
{
    return QStringLiteral("Vopal est peut-être en marche ailleurs !!");
}

// `inTheFuture` only adds a clause about the clocks; the dialogue still ends with the Yes/No
// question.
QString lockedElsewhereText(const QString &dataFolder, const QString &otherMachine, const QDateTime &written,
                            bool inTheFuture)
{
    // An empty machine name falls back to a generic "another computer". The same phrase is reused
    // in the first and fourth paragraphs.
    const QString machine = otherMachine.isEmpty() ? QStringLiteral("un autre ordinateur")
                                                   : QStringLiteral("l'ordinateur ") + otherMachine;
    QString when = QStringLiteral("Cette marque a été écrite le ") + writtenOn(written);
    // The clock clause is appended before the period that the list adds to `when`, so the sentence
    // ends only once.
    if (inTheFuture)
        when += QStringLiteral(", une date qui n'est pas encore passée : l'horloge d'un des ordinateurs n'est pas à l'heure");
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" est marqué comme utilisé par Vopal sur ")
            + machine + QStringLiteral(" (fichier ") + dataFolderLockName() + QStringLiteral(")."),
        when + QStringLiteral("."),
        QString(),
        QStringLiteral("Cet ordinateur ne peut pas savoir si ce Vopal est toujours en marche. La marque reste "
                       "après un arrêt brutal (panne, coupure de courant) ou quand le dossier du programme "
                       "a été copié pendant que Vopal était ouvert."),
        QString(),
        QStringLiteral("Deux programmes Vopal qui travaillent en même temps sur le même dossier de données "
                       "peuvent l'abîmer. Si Vopal est ouvert sur ")
            + machine + QStringLiteral(", répondez Non et fermez-le d'abord."),
        QString(),
        QStringLiteral("Voulez-vous démarrer Vopal quand même ?"),
    }.join(kCrLf);
}

// On a network share the title is the same as for a lock from another machine, because another
// computer may have written it; on a local disk a title about the future date is used.
QString lockDatedAheadTitle(bool onNetworkShare)
{
    return onNetworkShare ? lockedElsewhereTitle() : QStringLiteral("Marque de Vopal datée dans le futur !!");
}

QString lockDatedAheadText(const QString &dataFolder, const QString &lockFile, const QDateTime &written,
                           bool onNetworkShare)
{
    // The explanation depends on where the folder lives. On a share it blames another computer's
    // clock or this one's; locally it blames this computer's clock or a copied lock.
    const QString why = onNetworkShare
        ? QStringLiteral("Ce dossier est sur un partage réseau : un Vopal d'un autre ordinateur dont l'horloge "
                         "avance est peut-être en train d'écrire cette marque. L'horloge de cet ordinateur est "
                         "peut-être aussi en retard.")
        : QStringLiteral("Ce dossier est sur un disque de cet ordinateur : son horloge n'est sans doute pas à "
                         "l'heure, ou ne l'était pas quand la marque a été écrite (ou la marque a été copiée d'un "
                         "ordinateur dont l'horloge avançait). Un Vopal qui vient de démarrer sur cet ordinateur "
                         "l'écrit peut-être en ce moment, si l'horloge a été reculée juste après.");
    // The last advice paragraph gets ", here or on another computer" only when the folder is on a
    // network share.
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" porte une marque de Vopal (fichier ") + pathInMessage(lockFile)
            + QStringLiteral(") qui ne dit pas quel Vopal l'a écrite."),
        QStringLiteral("Cette marque est datée du ") + writtenOn(written)
            + QStringLiteral(", une date qui n'est pas encore passée."),
        QString(),
        why,
        QString(),
        QStringLiteral("Deux programmes Vopal qui travaillent en même temps sur le même dossier de données "
                       "peuvent l'abîmer. Si Vopal vient d'être ouvert sur ce dossier")
            + (onNetworkShare ? QStringLiteral(", ici ou sur un autre ordinateur") : QString())
            + QStringLiteral(", répondez Non et fermez-le d'abord."),
        QString(),
        QStringLiteral("Voulez-vous démarrer Vopal quand même ?"),
    }.join(kCrLf);
}

QString lockMayStillRunTitle()
{
    return QStringLiteral("Vopal est peut-être déjà en marche !!");
}

// All four Untold reasons share the same message; only the closing clause of the fourth paragraph,
// held in `which`, differs.
QString lockMayStillRunText(const QString &dataFolder, const QString &lockFile, const QDateTime &written,
                            DataFolderLock::Untold why)
{
    QString which;
    // An Untold value outside these four cases leaves `which` empty, and the paragraph then ends
    // after "et ".
    switch (why) {
    case DataFolderLock::Untold::NoMachine:
        which = QStringLiteral("cette marque ne dit pas sur quel ordinateur ce Vopal a été démarré.");
        break;
    case DataFolderLock::Untold::ProcessNotShown:
        which = QStringLiteral("le programme dont elle porte le numéro est en marche sur cet ordinateur, mais cet "
                               "ordinateur ne montre pas si c'est ce Vopal.");
        break;
    case DataFolderLock::Untold::RunSandboxed:
        which = QStringLiteral("ce Vopal a été démarré dans un bac à sable ou un conteneur (un espace de "
                               "programmes à part) : le numéro que porte la marque n'est pas celui que cet "
                               "ordinateur donne à ce Vopal.");
        break;
    case DataFolderLock::Untold::StartSandboxed:
        which = QStringLiteral("ce démarrage de Vopal se fait dans un bac à sable ou un conteneur (un espace de "
                               "programmes à part), d'où cet ordinateur ne montre pas ses programmes.");
        break;
    }
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" est marqué comme utilisé par Vopal (fichier ") + pathInMessage(lockFile)
            + QStringLiteral(")."),
        QStringLiteral("Cette marque a été écrite le ") + writtenOn(written) + QStringLiteral("."),
        QString(),
        QStringLiteral("Cet ordinateur ne peut pas savoir si le Vopal qui l'a écrite est toujours en marche : le "
                       "disque de ce dossier (un partage réseau, par exemple) ne garde pas les verrous qui le "
                       "montreraient, et ")
            + which,
        QString(),
        QStringLiteral("Deux programmes Vopal qui travaillent en même temps sur le même dossier de données "
                       "peuvent l'abîmer. Si Vopal est ouvert sur ce dossier, ici ou sur un autre ordinateur, "
                       "répondez Non et fermez-le d'abord."),
        QString(),
        QStringLiteral("Voulez-vous démarrer Vopal quand même ?"),
    }.join(kCrLf);
}

QString anotherStartTakingTitle()
{
    return QStringLiteral("Vopal est en train de démarrer !!");
}

QString anotherStartTakingText(const QString &dataFolder)
{
    return QStringList{
        QStringLiteral("Un autre démarrage de Vopal est en train de prendre le dossier de données ")
            + pathInMessage(dataFolder) + QStringLiteral(" et n'a pas encore fini."),
        QString(),
        QStringLiteral("Attendez que la fenêtre de ce Vopal s'ouvre, et utilisez-la. Si elle ne s'ouvre pas (ce "
                       "Vopal est bloqué), arrêtez-le, puis redémarrez Vopal."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

// `owner` is the user who alone can read the lock file. It is named three times through `user`, so
// the message stays consistent if the wording changes.
QString lockUnreadableText(const QString &dataFolder, const QString &lockFile, const QString &owner,
                           const QDateTime &written)
{
    const QString user = QStringLiteral("l'utilisateur ") + owner;
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" est marqué comme utilisé par un Vopal de ") + user + QStringLiteral(" (fichier ")
            + pathInMessage(lockFile) + QStringLiteral("), mais seul cet utilisateur peut lire cette marque."),
        QStringLiteral("Cette marque a été écrite le ") + writtenOn(written) + QStringLiteral("."),
        QString(),
        QStringLiteral("Cet ordinateur ne peut donc pas savoir si ce Vopal est toujours en marche : un Vopal de ")
            + user
            + QStringLiteral(" est peut-être ouvert sur cet ordinateur (démarré avec sudo, par exemple) ou sur un "
                             "autre ordinateur qui partage ce dossier."),
        QString(),
        QStringLiteral("Deux programmes Vopal qui travaillent en même temps sur le même dossier de données "
                       "peuvent l'abîmer. Si un Vopal de ")
            + user + QStringLiteral(" est ouvert, répondez Non et fermez-le d'abord."),
        QString(),
        QStringLiteral("Voulez-vous démarrer Vopal quand même ?"),
    }.join(kCrLf);
}

QString dataFolderReadOnlyTitle()
{
    return QStringLiteral("Dossier de données non modifiable !!");
}

// This text only informs: takeDataFolder still returns the lock after showing it. It lists the
// settings that will be lost at closing.
QString dataFolderReadOnlyText(const QString &dataFolder)
{
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" ne peut pas être modifié (dossier en lecture seule, ou disque protégé ou remis "
                             "en lecture seule après une panne)."),
        QString(),
        QStringLiteral("Vopal démarre quand même, mais vos réglages ne pourront pas être gardés : l'identité, "
                       "les options, les polices et les réglages d'impression, les dossiers choisis, les "
                       "automatismes et ce que vous ajoutez aux listes seront oubliés à la fermeture du programme."),
        QString(),
        QStringLiteral("Pour les garder, fermez Vopal, rendez ce dossier modifiable et redémarrez Vopal."),
    }.join(kCrLf);
}

QString lockInUseTitle()
{
    return QStringLiteral("Vopal est en marche ailleurs !!");
}

QString lockInUseText(const QString &dataFolder, const QString &otherMachine, const QString &lockFile)
{
    // With no machine name the holder may be another computer or another user of this one. With a
    // name, that machine is given.
    const QString who = otherMachine.isEmpty()
        ? QStringLiteral("un autre programme Vopal, en marche sur un autre ordinateur ou pour un autre utilisateur")
        : QStringLiteral("le programme Vopal en marche sur l'ordinateur ") + otherMachine;
    return QStringList{
        QStringLiteral("Le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" est utilisé en ce moment par ") + who + QStringLiteral(" : il tient le fichier ")
            + pathInMessage(lockFile) + QStringLiteral(" ."),
        QString(),
        QStringLiteral("Fermez d'abord ce programme Vopal, puis redémarrez celui-ci."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString lockHeldByAnotherProgramTitle()
{
    return QStringLiteral("Marque de Vopal tenue par un autre programme !!");
}

// Used when the lock file itself, not the gate, is held by a program that is not Vopal.
// takeDataFolder then stops the start.
QString lockHeldByAnotherProgramText(const QString &dataFolder, const QString &lockFile, const QString &program)
{
    const QString which = otherProgramNamed(program);
    return QStringList{
        QStringLiteral("La marque du dossier de données ") + pathInMessage(dataFolder) + QStringLiteral(", le fichier ")
            + pathInMessage(lockFile) + QStringLiteral(", est tenue en ce moment par ") + which
            + QStringLiteral(" : aucun Vopal ne la tient, mais Vopal ne peut pas la remplacer tant que ce programme "
                             "la tient."),
        QString(),
        QStringLiteral("Attendez que ce programme ait fini (un outil de sauvegarde qui copie le dossier, par "
                       "exemple) ou fermez-le, puis redémarrez Vopal."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString lockHeldTitle()
{
    return QStringLiteral("Marque de Vopal occupée !!");
}

// Same situation as the text above, but the holder cannot be told: another start of Vopal or any
// program.
QString lockHeldText(const QString &dataFolder, const QString &lockFile)
{
    return QStringList{
        QStringLiteral("La marque du dossier de données ") + pathInMessage(dataFolder) + QStringLiteral(", le fichier ")
            + pathInMessage(lockFile)
            + QStringLiteral(", est tenue en ce moment par un autre démarrage de Vopal ou par un autre programme : cet "
                             "ordinateur ne montre pas lequel. Elle ne marque plus aucun Vopal en marche, mais Vopal "
                             "ne peut pas la remplacer tant qu'elle est tenue."),
        QString(),
        QStringLiteral("Attendez un moment, ou fermez le programme qui la tient (un outil de sauvegarde qui copie le "
                       "dossier, par exemple), puis redémarrez Vopal."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString gateHeldTitle()
{
    return QStringLiteral("Démarrage de Vopal bloqué !!");
}

QString gateHeldText(const QString &dataFolder, const QString &gateFile)
{
    // %1 is filled by arg() with DataFolderLock::kTurnWaitSeconds, so the number shown always
    // matches that constant.
    return QStringList{
        QStringLiteral("Le fichier ") + pathInMessage(gateFile)
            + QStringLiteral(", par lequel les démarrages de Vopal prennent chacun à son tour le dossier de données ")
            + pathInMessage(dataFolder)
            + QStringLiteral(", est tenu depuis plus de %1 secondes par un autre démarrage de Vopal ou par un autre "
                             "programme : cet ordinateur ne montre pas lequel.")
                  .arg(DataFolderLock::kTurnWaitSeconds),
        QString(),
        QStringLiteral("Si une autre fenêtre de Vopal s'ouvre, utilisez-la. Sinon, arrêtez le Vopal bloqué ou le "
                       "programme qui tient ce fichier (un outil de sauvegarde qui copie le dossier, par exemple), "
                       "puis redémarrez Vopal."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

// The gate file counterpart of lockHeldByAnotherProgramText: chosen by takeDataFolder when
// gateHeld() is true and the holder is a known other program.
QString gateHeldByAnotherProgramText(const QString &dataFolder, const QString &gateFile, const QString &program)
{
    const QString which = otherProgramNamed(program);
    return QStringList{
        QStringLiteral("Le fichier ") + pathInMessage(gateFile)
            + QStringLiteral(", par lequel les démarrages de Vopal prennent chacun à son tour le dossier de données ")
            + pathInMessage(dataFolder) + QStringLiteral(", est tenu en ce moment par ") + which
            + QStringLiteral(" : aucun démarrage de Vopal ne le tient, mais Vopal ne peut pas démarrer tant que ce "
                             "programme le tient."),
        QString(),
        QStringLiteral("Attendez que ce programme ait fini (un outil de sauvegarde qui copie le dossier, par "
                       "exemple) ou fermez-le, puis redémarrez Vopal."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

// Has no title; takeDataFolder does not show it.
QString waitingForAnotherStartText()
{
    return QStringLiteral("Vopal attend qu'un autre démarrage de Vopal ait pris le dossier de données…");
}

QString lockNotTakenTitle()
{
    return QStringLiteral("Dossier de données non protégé !!");
}

// `reason` is shown on its own "Raison : " line. `failed` selects which step of taking the lock
// went wrong and what the driver should do.
QString lockNotTakenText(const QString &dataFolder, const QString &lockFile, const QString &reason,
                         DataFolderLock::Failed failed)
{
    QString what;
    QString todo;
    switch (failed) {
    // Removing: the lock path cannot be deleted. The advice mentions administrator rights, since a
    // run with those rights may have left it.
    case DataFolderLock::Failed::Removing:
        what = QStringLiteral("ce qui porte le nom de sa marque, ") + pathInMessage(lockFile)
            + QStringLiteral(", ne peut pas être supprimé.");
        todo = QStringLiteral("Supprimez ") + pathInMessage(lockFile)
            + QStringLiteral(" (au besoin avec les droits de l'administrateur de l'ordinateur : un Vopal démarré "
                             "avec ces droits a pu le laisser), puis redémarrez Vopal.");
        break;
    case DataFolderLock::Failed::Looking:
        // It may be the lock of a Vopal at work: it stays.
        what = QStringLiteral("ce qui porte le nom de sa marque, ") + pathInMessage(lockFile)
            + QStringLiteral(", ne peut pas être lu, et cet ordinateur ne peut donc pas savoir si un autre Vopal "
                             "travaille sur ce dossier.");
        todo = QStringLiteral("Corrigez la cause ci-dessus (vérifiez le disque ou le partage réseau du dossier, "
                              "par exemple), puis redémarrez Vopal.");
        break;
    // Making: the lock file cannot be created. The advice gives free disk space as an example.
    case DataFolderLock::Failed::Making:
        what = QStringLiteral("sa marque, le fichier ") + pathInMessage(lockFile)
            + QStringLiteral(", ne peut pas être créée.");
        todo = QStringLiteral("Corrigez la cause ci-dessus (faites de la place sur le disque, par exemple), puis "
                              "redémarrez Vopal.");
        break;
    }
    return QStringList{
        QStringLiteral("Vopal ne peut pas marquer le dossier de données ") + pathInMessage(dataFolder)
            + QStringLiteral(" comme utilisé : ") + what,
        QStringLiteral("Raison : ") + reason,
        QString(),
        todo,
        QString(),
        QStringLiteral("Sans cette marque, rien n'empêche un autre programme Vopal de travailler en même temps "
                       "sur ce dossier : vos réglages, vos listes et vos automatismes pourraient être écrasés."),
        QString(),
        QStringLiteral("Voulez-vous démarrer Vopal quand même, sans marque ?"),
    }.join(kCrLf);
}

// Returns the lock when the start may go on. It returns nullptr when it must stop, either because
// the state forbids it or because the driver answered No. The caller keeps the lock, and with it
// the folder, for as long as it holds the returned pointer.
std::unique_ptr<DataFolderLock> takeDataFolder(const QString &dataFolder, DataFolderLock::WhileWaiting whileWaiting)
{
    // whileWaiting is moved into the lock, which uses it during its own waiting.
    auto lock = std::make_unique<DataFolderLock>(dataFolder, std::move(whileWaiting));
    // Native separators are used only for the messages; the lock keeps its own paths.
    const QString folder = QDir::toNativeSeparators(lock->folder());
    const QString file = QDir::toNativeSeparators(lock->lockFile());
    // The gate path is named only in the gate-held messages.
    const QString gate = QDir::toNativeSeparators(joinPath(lock->folder(), dataFolderGateName()));
    // Asked again with what is found then, until the lock is taken or the
    // driver would rather not start.
    const auto startAllTheSame = [](const QString &title, const QString &text) {
        // No is the default button, so only an explicit Yes lets the start go on.
        return showMessage(title, text, MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::No) == MsgResult::Yes;
    };
    // The loop ends only through a return. The four take-over cases break after takeOver, so the
    // switch judges the new state again.
    for (;;) {
        switch (lock->state()) {
        // The lock was taken with nothing to ask: the start proceeds silently.
        case DataFolderLock::State::Held:
            return lock;
        // These states stop the start after one message, with no choice offered.
        case DataFolderLock::State::HeldByAnotherRun:
            showMessage(alreadyRunningTitle(), alreadyRunningText(folder), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::InUse:
            showMessage(lockInUseTitle(), lockInUseText(folder, lock->otherMachine(), file), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::HeldByAnotherProgram:
            // When the gate is held the message names the gate file; otherwise it names the lock
            // file.
            if (lock->gateHeld())
                showMessage(gateHeldTitle(), gateHeldByAnotherProgramText(folder, gate, lock->holdingProgram()),
                            MsgIcon::Exclamation);
            else
                showMessage(lockHeldByAnotherProgramTitle(),
                            lockHeldByAnotherProgramText(folder, file, lock->holdingProgram()), MsgIcon::Exclamation);
            return nullptr;
        // Same split between gate and lock file, for a holder that cannot be identified.
        case DataFolderLock::State::HeldByUnknown:
            if (lock->gateHeld())
                showMessage(gateHeldTitle(), gateHeldText(folder, gate), MsgIcon::Exclamation);
            else
                showMessage(lockHeldTitle(), lockHeldText(folder, file), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::AnotherStartTaking:
            showMessage(anotherStartTakingTitle(), anotherStartTakingText(folder), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::FolderNotWritable:
            // The days can still be filled in, printed and saved in their
            // own folders; nothing can be written here, by any run.
            showMessage(dataFolderReadOnlyTitle(), dataFolderReadOnlyText(folder), MsgIcon::Exclamation);
            // The lock object is returned even though the folder cannot be written, so the start
            // continues after the message.
            return lock;
        case DataFolderLock::State::NotTaken:
            // Not a dead end: the driver is told what a start without the
            // lock risks, and chooses.
            if (!startAllTheSame(
                    lockNotTakenTitle(), lockNotTakenText(folder, file, lock->reason(), lock->failed())))
                return nullptr;
            // Yes returns the lock as it stands, without takeOver.
            return lock;
        // Lock written by another machine: on Yes, takeOver runs and the resulting state is read
        // again on the next pass.
        case DataFolderLock::State::OfAnotherMachine:
            if (!startAllTheSame(lockedElsewhereTitle(),
                    lockedElsewhereText(folder, lock->otherMachine(), lock->written(), lock->writtenInTheFuture())))
                return nullptr;
            // Whatever state takeOver leads to, including a new question, is handled by the same
            // switch.
            lock->takeOver();
            break;
        // The title depends on whether the folder is on a network share.
        case DataFolderLock::State::DatedInTheFuture:
            if (!startAllTheSame(lockDatedAheadTitle(lock->onNetworkShare()),
                    lockDatedAheadText(folder, file, lock->written(), lock->onNetworkShare())))
                return nullptr;
            lock->takeOver();
            break;
        // Shares its title with UnreadableOwnerMayRun; only the text differs.
        case DataFolderLock::State::MayStillRun:
            if (!startAllTheSame(
                    lockMayStillRunTitle(), lockMayStillRunText(folder, file, lock->written(), lock->whyUntold())))
                return nullptr;
            lock->takeOver();
            break;
        // The owner of the unreadable lock is named in the text. On Yes, takeOver runs and the
        // loop continues.
        case DataFolderLock::State::UnreadableOwnerMayRun:
            if (!startAllTheSame(
                    lockMayStillRunTitle(), lockUnreadableText(folder, file, lock->unreadableOwner(), lock->written())))
                return nullptr;
            lock->takeOver();
            break;
        }
    }
}

} // namespace vopal
