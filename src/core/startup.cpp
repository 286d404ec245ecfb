/*
 * Builds the start window's texts, and shows the catch-all message of a failed start through the
 * dialog layer.
 */
#include "startup.h"
#include "platform/dialogs.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QStringList>

namespace vopal {

QString versionText()
{
    // The number comes from the version set on the application object.
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

QString saturatedTitle()
{
    return QStringLiteral("RESSOURCES SYSTEME SATUREES !!");
}

QString saturatedText()
{
    // The empty entries become blank lines, because the parts are joined with CR LF.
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
