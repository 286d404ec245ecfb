#include "startup.h"
#include "settings.h"
#include "platform/atomicfile.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/runlock.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSize>
#include <QStringList>

namespace vopal {

namespace {

// The smallest screen a layout opens on at this dpi (at most 120): the width
// of the reduced layout in normal fonts, of the large-font one in large fonts,
// at least three quarters of it high, and high enough for that window.
QSize minimumScreen(int dpi, const DesignedHeights &designed)
{
    const bool large = isLargeFont(dpi);
    const int width = large ? kStandardScreenWidth : kReducedScreenWidth;
    const int window = editorWindowHeight(large ? designed.largeFonts : designed.reduced, dpi);
    return QSize(width, qMax(width * 3 / 4, window));
}

QString minimumText(const QSize &minimum)
{
    return QStringLiteral("(minimum ") + QString::number(minimum.width()) + u'/' + QString::number(minimum.height())
         + u')';
}

// The resolution refusal: the screen is narrower or shorter than any layout
// wants at its dpi. It names the smallest screen that opens at that dpi, so
// that following it gets an editor.
void refuseResolution(StartDecision &d, const ScreenMetrics &s, const DesignedHeights &designed)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + formatNumberSigned(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" pixels ."),
        QStringLiteral("Vopal ne peux pas fonctionner sous cette résolution d'écran."),
        QStringLiteral("Vous devez augmenter la résolution graphique de votre écran."),
        QString(),
        QStringLiteral("Voici comment procéder :"),
        QStringLiteral("1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris."),
        QStringLiteral("2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres."),
        QStringLiteral("3_ Dans le cadre zone d'écran pousser le curseur vers plus ")
            + minimumText(minimumScreen(s.dpi, designed)) + u'.',
        QStringLiteral("4_ Cliquez sur le bouton OK."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

// The font refusal: above 120 dpi the large-font layout no longer fits.
void refuseFont(StartDecision &d, const ScreenMetrics &s)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette définition de police !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + QString::number(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" et en grande police superieur à 120 dpi."),
        QStringLiteral("Vopal ne peux pas fonctionner sous cette définition de police."),
        QStringLiteral("Vous devez réduire la taille de la police à 120 dpi (taille maxi)."),
        QString(),
        QStringLiteral("Voici comment proceder :"),
        QStringLiteral("1_ Cliquez sur une partie libre du bureau avec le bouton droit de la souris."),
        QStringLiteral("2_ Sur la fenêtre qui apparait cliquez sur Propriétés et ensuite sur l'onglet Paramétres."),
        QStringLiteral("3_ Cliquez sur Avancé et dans le cadre Taille de la police cliquez le triangle noire."),
        QStringLiteral("4_ Selectionnez alors dans la liste déroulante Grandes polices et cliquez OK."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

// Large fonts on a screen narrower than 1024 pixels, or shorter than the
// large-font window: the windows of the reduced layout, sized for 96 dpi,
// would not hold their larger texts.
void refuseLargeFontsOnNarrowScreen(StartDecision &d, const ScreenMetrics &s, const DesignedHeights &designed)
{
    d.action = StartDecision::Action::Refuse;
    d.title = QStringLiteral("Vopal ne fonctionne pas sous cette résolution d'écran !!");
    d.text = QStringList{
        QStringLiteral("Vous êtes en résolution écran ") + QString::number(s.width) + u'/'
            + QString::number(s.height) + QStringLiteral(" et en grande police (") + QString::number(s.dpi)
            + QStringLiteral(" dpi)."),
        QStringLiteral("Vopal ne peux pas fonctionner en grande police sous cette résolution d'écran."),
        QStringLiteral("Vous devez augmenter la résolution graphique de votre écran ")
            + minimumText(minimumScreen(s.dpi, designed)),
        QStringLiteral("ou revenir à la taille de police normale (96 dpi)."),
        QString(),
        QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
    }.join(kCrLf);
}

} // namespace

int editorWindowHeight(int designedHeight, int dpi)
{
    // The menu bar and a window manager's title bar and border take about
    // 40 pixels at 96 dpi, and grow with the fonts.
    return designedHeight + (40 * dpi + 95) / 96;
}

StartDecision chooseLayout(const ScreenMetrics &s, bool echelle, const DesignedHeights &designed)
{
    StartDecision d;
    if (s.width < kReducedScreenWidth && s.dpi == 96) {
        refuseResolution(d, s, designed);
        return d;
    }
    // Above 120 dpi no screen is large enough, however wide: the fonts must
    // come down first, and that is what the driver is told.
    if (s.dpi > kLargeFontMaxDpi) {
        refuseFont(d, s);
        return d;
    }
    // Below 800 pixels no layout fits, whatever the dpi: the driver is told
    // so rather than left without a window.
    if (s.width < kReducedScreenWidth) {
        refuseResolution(d, s, designed);
        return d;
    }
    if (isLargeFont(s.dpi)) {
        // Large fonts need 1024 pixels and the height of the large-font
        // window: the windows of the reduced layout, sized for 96 dpi, would
        // not hold their larger texts.
        if (s.width < kStandardScreenWidth || s.height < editorWindowHeight(designed.largeFonts, s.dpi)) {
            refuseLargeFontsOnNarrowScreen(d, s, designed);
            return d;
        }
        d.action = StartDecision::Action::Open;
        d.storedWidth = s.width;
        d.storedDpi = s.dpi;
        d.layout = LayoutKind::LargeFonts;
        d.echelle = false;
        return d;
    }
    // Normal fonts: the reduced window at least must fit the screen's height.
    if (s.height < editorWindowHeight(designed.reduced, s.dpi)) {
        refuseResolution(d, s, designed);
        return d;
    }
    d.action = StartDecision::Action::Open;
    d.storedWidth = s.width;
    d.storedDpi = s.dpi;
    if (isStandardScreen(s.width, s.dpi) && s.height >= editorWindowHeight(designed.standard, s.dpi)) {
        // Up to 100 dpi the standard layout (at 97 to 100 dpi too: its form
        // is drawn in pixels and fits), or the reduced one on request.
        if (!echelle) {
            d.layout = LayoutKind::Standard;
            d.echelle = false;
            return d;
        }
        d.layout = LayoutKind::Reduced;
        d.echelle = true;
        d.storedWidth = kReducedScreenWidth;
        d.storedDpi = qMax(96, s.dpi);
        return d;
    }
    // 800 to 1023 pixels up to 100 dpi, or a wider screen too short for the
    // standard window: only the reduced layout fits. The stored width says
    // "reduced" to every window that asks; the standard layout cannot be
    // chosen from it, so its menu entry is off.
    d.layout = LayoutKind::Reduced;
    d.echelle = false;
    d.scaleMenuOff = true;
    d.storedWidth = kReducedScreenWidth;
    return d;
}

bool activeLayoutKind(int width, int dpi, LayoutKind *kind)
{
    if (isLargeFontScreen(width, dpi) && dpi <= kLargeFontMaxDpi) {
        *kind = LayoutKind::LargeFonts;
        return true;
    }
    if (isStandardScreen(width, dpi)) {
        *kind = LayoutKind::Standard;
        return true;
    }
    if (isReducedScreen(width) && !isLargeFont(dpi)) {
        *kind = LayoutKind::Reduced;
        return true;
    }
    return false;
}

void removeLeftoversAtStart(const Settings &settings)
{
    QStringList done;
    for (const QString &folder : {settings.dataFolder(), settings.hdGenerique, settings.hdArchive}) {
        const QString f = withTrailingSep(folder);
        if (folder.isEmpty() || done.contains(f) || !folderExists(f))
            continue;
        done << f;
        removeLeftovers(f);
    }
}

QString alreadyRunningTitle()
{
    return QStringLiteral("Vopal est déjà en marche !!");
}

QString alreadyRunningText(const QString &dataFolder)
{
    return QStringList{
        QStringLiteral("Le programme Vopal est déjà en marche sur les données du dossier ") + dataFolder
            + QStringLiteral(" ."),
        QString(),
        QStringLiteral("Utilisez la fenêtre du programme déjà ouvert."),
        QStringLiteral("Ce second démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString lockedElsewhereTitle()
{
    return QStringLiteral("Vopal est peut-être en marche ailleurs !!");
}

QString lockedElsewhereText(const QString &dataFolder, const QString &otherMachine, const QDateTime &written,
                            bool inTheFuture)
{
    const QString machine = otherMachine.isEmpty() ? QStringLiteral("un autre ordinateur")
                                                   : QStringLiteral("l'ordinateur ") + otherMachine;
    QString when = QStringLiteral("Cette marque a été écrite le ") + written.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" à ") + written.toString(QStringLiteral("HH:mm"));
    if (inTheFuture)
        when += QStringLiteral(", une date qui n'est pas encore passée : l'horloge d'un des ordinateurs n'est pas à l'heure");
    return QStringList{
        QStringLiteral("Le dossier de données ") + dataFolder + QStringLiteral(" est marqué comme utilisé par Vopal sur ")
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

QString dataFolderReadOnlyTitle()
{
    return QStringLiteral("Dossier de données non modifiable !!");
}

QString dataFolderReadOnlyText(const QString &dataFolder)
{
    return QStringList{
        QStringLiteral("Le dossier de données ") + dataFolder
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
    const QString who = otherMachine.isEmpty()
        ? QStringLiteral("un autre programme Vopal, en marche sur un autre ordinateur ou pour un autre utilisateur")
        : QStringLiteral("le programme Vopal en marche sur l'ordinateur ") + otherMachine;
    return QStringList{
        QStringLiteral("Le dossier de données ") + dataFolder + QStringLiteral(" est utilisé en ce moment par ") + who
            + QStringLiteral(" : il tient le fichier ") + lockFile + QStringLiteral(" ."),
        QString(),
        QStringLiteral("Fermez d'abord ce programme Vopal, puis redémarrez celui-ci."),
        QStringLiteral("Ce démarrage s'arrête sans rien modifier."),
    }.join(kCrLf);
}

QString lockNotTakenTitle()
{
    return QStringLiteral("Dossier de données non protégé !!");
}

QString lockNotTakenText(const QString &dataFolder, const QString &lockFile, const QString &reason, bool removing)
{
    const QString what = removing
        ? QStringLiteral("ce qui porte le nom de sa marque, ") + lockFile + QStringLiteral(", ne peut pas être supprimé.")
        : QStringLiteral("sa marque, le fichier ") + lockFile + QStringLiteral(", ne peut pas être créée.");
    const QString todo = removing
        ? QStringLiteral("Supprimez ") + lockFile
            + QStringLiteral(" (au besoin avec les droits de l'administrateur de l'ordinateur : un Vopal démarré "
                             "avec ces droits a pu le laisser), puis redémarrez Vopal.")
        : QStringLiteral("Corrigez la cause ci-dessus (faites de la place sur le disque, par exemple), puis "
                         "redémarrez Vopal.");
    return QStringList{
        QStringLiteral("Vopal ne peut pas marquer le dossier de données ") + dataFolder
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

std::unique_ptr<DataFolderLock> takeDataFolder(const QString &dataFolder)
{
    auto lock = std::make_unique<DataFolderLock>(dataFolder);
    const QString folder = QDir::toNativeSeparators(lock->folder());
    const QString file = QDir::toNativeSeparators(lock->lockFile());
    for (;;) {
        switch (lock->state()) {
        case DataFolderLock::State::Held:
            return lock;
        case DataFolderLock::State::HeldByAnotherRun:
            showMessage(alreadyRunningTitle(), alreadyRunningText(folder), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::InUse:
            showMessage(lockInUseTitle(), lockInUseText(folder, lock->otherMachine(), file), MsgIcon::Exclamation);
            return nullptr;
        case DataFolderLock::State::FolderNotWritable:
            // The days can still be filled in, printed and saved in their
            // own folders; nothing can be written here, by any run.
            showMessage(dataFolderReadOnlyTitle(), dataFolderReadOnlyText(folder), MsgIcon::Exclamation);
            return lock;
        case DataFolderLock::State::NotTaken:
            // Not a dead end: the driver is told what a start without the
            // lock risks, and chooses.
            if (showMessage(lockNotTakenTitle(),
                            lockNotTakenText(folder, file, lock->reason(), lock->removalFailed()),
                            MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::No)
                != MsgResult::Yes)
                return nullptr;
            return lock;
        case DataFolderLock::State::OwnerUnknown:
            // Asked again with what is found then, until the lock is taken
            // or the driver would rather not start.
            if (showMessage(lockedElsewhereTitle(),
                            lockedElsewhereText(folder, lock->otherMachine(), lock->written(),
                                                lock->writtenInTheFuture()),
                            MsgIcon::Exclamation, MsgButtons::YesNo, MsgResult::No)
                != MsgResult::Yes)
                return nullptr;
            lock->takeOver();
            break;
        }
    }
}

QString versionText()
{
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

QString saturatedTitle()
{
    return QStringLiteral("RESSOURCES SYSTEME SATUREES !!");
}

QString saturatedText()
{
    return QStringList{
        QStringLiteral("Les ressources du système sont saturées !! "),
        QString(),
        QStringLiteral("Il se peut que vous ayez lancé plusieurs fois le programme Vopal."),
        QStringLiteral("Dans ce cas la mémoire de votre ordinateur est saturée."),
        QString(),
        QStringLiteral("Fermez alors quelques fenêtres pour revenir à la normale."),
        QString(),
        QStringLiteral("Pour supprimer ce message cliquez sur OK ."),
    }.join(kCrLf);
}

void MessageRessourcesSaturees()
{
    showMessage(saturatedTitle(), saturatedText(), MsgIcon::Critical);
}

} // namespace vopal
