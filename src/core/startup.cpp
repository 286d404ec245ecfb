#include "startup.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

#include <QCoreApplication>
#include <QStringList>

namespace vopal {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

StartDecision chooseLayout(const ScreenMetrics &s, bool echelle)
{
    StartDecision d;
    if (s.width < 800 && s.dpi == 96) {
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
            QStringLiteral("3_ Dans le cadre zone d'écran pousser le curseur vers plus (minimum 800/600)."),
            QStringLiteral("4_ Cliquez sur le bouton OK."),
            QString(),
            QStringLiteral("Un redémarrage de l'ordinateur sera peut-être nécessaire."),
        }.join(kCrLf);
        return d;
    }
    if (s.width >= 800 && s.dpi > 120) {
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
        return d;
    }
    // The three tests, one after the other, on the values as they stand.
    int width = s.width;
    int dpi = s.dpi;
    d.echelle = echelle;
    if (width >= 1024 && dpi <= 96) {
        d.action = StartDecision::Action::Open;
        if (!echelle) {
            d.layout = LayoutKind::Standard;
        } else {
            d.layout = LayoutKind::Reduced;
            d.storedWidth = 800;
            d.storedDpi = 96;
            return d; // the start window closes here
        }
    }
    if (width == 800 && dpi <= 96) {
        d.action = StartDecision::Action::Open;
        d.layout = LayoutKind::Reduced;
        d.echelle = false;
        d.scaleMenuOff = true;
    }
    if (width >= 1024 && dpi > 100) {
        d.action = StartDecision::Action::Open;
        d.layout = LayoutKind::LargeFonts;
        d.echelle = false;
    }
    d.storedWidth = width;
    d.storedDpi = dpi;
    return d;
}

bool activeLayoutKind(int width, int dpi, LayoutKind *kind)
{
    if (width >= 1024 && dpi <= 96) {
        *kind = LayoutKind::Standard;
        return true;
    }
    if (width == 800 && dpi <= 96) {
        *kind = LayoutKind::Reduced;
        return true;
    }
    if (width >= 1024 && dpi > 100) {
        *kind = LayoutKind::LargeFonts;
        return true;
    }
    return false;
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
