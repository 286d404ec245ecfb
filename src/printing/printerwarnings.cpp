/*
 * Builds the title and text of the no-printer warning from the print system's state and the moment
 * the missing printer was met, and shows it. A missing print system and a silent one each get
 * their own explanation, and the silent one adds the reason the system gave. The plain "no printer
 * installed" text is used only when the system answers. The closing line comes from consequence(),
 * so the same state reads differently at start-up, when printing, when choosing a printer or when
 * wrapping the verso.
 */
#include "printerwarnings.h"
#include "platform/dialogs.h"
#include "platform/text.h"

#include <QStringList>

namespace vopal {

namespace {

// The last line: what the missing printer keeps the driver from.
QString consequence(NoPrinterMoment moment)
{
    // Every enumerator returns; the empty string after the switch is reached only for a value
    // outside the enum.
    switch (moment) {
    case NoPrinterMoment::StartUp:
        return QStringLiteral("Sinon vous ne pourrez pas imprimer vos bulletins.");
    case NoPrinterMoment::Printing:
        return QStringLiteral("Vopal ne peut donc pas imprimer vos bulletins.");
    case NoPrinterMoment::PrinterChoice:
        return QStringLiteral("Il n'y a donc aucune imprimante à choisir.");
    case NoPrinterMoment::VersoWrapping:
        return QStringLiteral("Vous ne pourrez pas voir les inscriptions sur le bulletin côté verso.");
    }
    return QString();
}

} // namespace

PrinterWarning printerWarning(const PrintSystemStatus &status, NoPrinterMoment moment)
{
    switch (status.state) {
    case PrintSystemState::NotInstalled:
        // Lines are joined with kCrLf; each empty string gives a blank line, the first one a blank
        // line above the text.
        return {QStringLiteral("Attention aucun système d'impression n'est installé !!"),
                QStringList{QString(),
                            QStringLiteral("Aucun système d'impression n'est installé sur cet ordinateur : "
                                           "il n'y a donc aucune imprimante."),
                            QString(),
                            QStringLiteral("Pour imprimer, installez le système d'impression CUPS, puis ajoutez "
                                           "une imprimante dans les paramètres d'impression du système."),
                            consequence(moment)}
                    .join(kCrLf)};
    // status.why follows "Raison : " as it is given, even when empty.
    case PrintSystemState::Silent:
        return {QStringLiteral("Attention le système d'impression ne répond pas !!"),
                QStringList{QString(),
                            QStringLiteral("Le système d'impression ne répond pas : la liste des imprimantes ne "
                                           "peut pas être lue."),
                            QStringLiteral("Raison : ") + status.why, QString(),
                            QStringLiteral("Vérifiez que le service d'impression est démarré."),
                            consequence(moment)}
                    .join(kCrLf)};
    // The system works but lists no printer: this case goes on to the generic text below.
    case PrintSystemState::Answers:
        break;
    }
    // Printing has always written its title without the blank.
    return {moment == NoPrinterMoment::Printing ? QStringLiteral("Attention n'y a acune imprimante installée!!")
                                                 : QStringLiteral("Attention n'y a acune imprimante installée !!"),
            QStringList{QString(), QStringLiteral("Pour que le programme fonctionne normalement "),
                        QStringLiteral("il faut qu'une imprimante soit installée par défaut."), QString(),
                        consequence(moment)}
                .join(kCrLf)};
}

void warnNoPrinter(NoPrinterMoment moment, const PrintSystemStatus &status)
{
    const PrinterWarning w = printerWarning(status, moment);
    showMessage(w.title, w.text, MsgIcon::Exclamation);
}

} // namespace vopal
