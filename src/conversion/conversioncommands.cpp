#include "conversioncommands.h"
#include "folders.h"
#include "core/settings.h"
#include "platform/tempnames.h"
#include "platform/writeresult.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vopal {

namespace {

const QString kErrorTitle = QStringLiteral("Erreur !!");

// A list of days for a message, cut after a few dozen (fewer where one
// message holds many lists) so that the message always fits on the screen.
QString dayList(const QStringList &days, int shown = 30)
{
    if (days.size() <= shown)
        return days.join(QStringLiteral(", "));
    return days.first(shown).join(QStringLiteral(", ")) + QStringLiteral(", ... (")
        + QString::number(days.size()) + QStringLiteral(" en tout)");
}

bool wrongPeriodAnswer(const QString &answer, int periods)
{
    if (answer.size() > 1)
        return true;
    const QChar c = answer.at(0);
    if (c < u'1' || c > u'6')
        return true;
    return c.unicode() - u'0' > periods;
}

void folderRefused(const QString &target, bool badName, const QString &reason = QString())
{
    QString text = QStringLiteral("Le dossier ") + pathInMessage(target) + QStringLiteral(" ne peut pas être créé ! ")
        + kCrLf + QStringLiteral("La conversion est impossible.") + kCrLf;
    if (!reason.isEmpty())
        text += QStringLiteral("Raison : ") + reason + kCrLf;
    if (badName)
        text += QStringLiteral("Le nom ne doit contenir aucun des caractères \\ / : * ? \" < > |, ")
            + QStringLiteral("ni être \".\" ou \"..\", ni finir par un point ou un espace.") + kCrLf;
    text += QStringLiteral("Veuillez inscrire un autre nom de dossier,") + kCrLf
        + QStringLiteral("ou choisir un autre lecteur s.v.p.");
    showMessage(kErrorTitle, text, MsgIcon::Exclamation);
}

void exportUnreadable(const QString &path)
{
    showMessage(kErrorTitle,
                QStringLiteral("Le fichier ") + pathInMessage(path) + QStringLiteral(" ne peut pas être lu ! ") + kCrLf
                    + QStringLiteral("La conversion est impossible."),
                MsgIcon::Exclamation);
}

} // namespace

QString notAnExportTitle()
{
    return kErrorTitle;
}

QString notAnExportText()
{
    return QStringLiteral("Ce fichier n'est pas un fichier Voltane ! ") + kCrLf
        + QStringLiteral("La conversion est impossible.") + kCrLf + kCrLf
        + QStringLiteral("Choisir un autre fichier s.v.p..");
}

QString exportTooLargeText(qint64 bytes)
{
    // Whole megabytes, counted up, so that a file just over the limit never
    // reads as the limit itself.
    constexpr qint64 kMega = 1024 * 1024;
    const qint64 megabytes = (bytes + kMega - 1) / kMega;
    return QStringLiteral("Ce fichier est trop volumineux pour être converti ! ") + kCrLf
        + QStringLiteral("Taille du fichier : ") + QString::number(megabytes) + QStringLiteral(" Mo, ")
        + QStringLiteral("taille maximale d'un fichier Voltane : ") + QString::number(kMaxExportBytes / kMega)
        + QStringLiteral(" Mo.") + kCrLf + QStringLiteral("La conversion est impossible.") + kCrLf + kCrLf
        + QStringLiteral("Choisir un autre fichier s.v.p..");
}

QString periodQuestion(const RosterHeader &header)
{
    QString text = QStringLiteral("Il y a plusieurs périodes sur ce roulement :") + kCrLf + kCrLf;
    for (int k = 1; k <= header.periods; ++k) {
        if (k > 1)
            text += kCrLf;
        text += QStringLiteral("N°") + QString::number(k) + QStringLiteral("  du ") + header.first[k - 1]
            + QStringLiteral(" au ") + header.last[k - 1];
    }
    text += kCrLf + kCrLf + QStringLiteral("Inscrire le numero de période (un seul chiffre s.v.p.) ");
    return text;
}

ExportChoice chooseExport(const QString &path)
{
    ExportChoice choice;
    auto refuse = [&] {
        showMessage(notAnExportTitle(), notAnExportText(), MsgIcon::Exclamation);
        choice.status = ExportChoice::Status::Refused;
        return choice;
    };
    if (isSwapFileName(path))
        return refuse();
    QByteArray bytes;
    switch (readExportFile(path, &bytes)) {
    case ExportRead::Ok:
        break;
    case ExportRead::TooLarge:
        // It may well be an export: say what is wrong with it.
        showMessage(kErrorTitle, exportTooLargeText(QFileInfo(path).size()), MsgIcon::Exclamation);
        choice.status = ExportChoice::Status::Refused;
        return choice;
    case ExportRead::Unreadable:
        showMessage(kErrorTitle,
                    QStringLiteral("Ce fichier ne peut pas être lu ! ") + kCrLf + kCrLf
                        + QStringLiteral("Choisir un autre fichier s.v.p.."),
                    MsgIcon::Exclamation);
        choice.status = ExportChoice::Status::Unreadable;
        return choice;
    }
    if (bytes.isEmpty() || !readRosterHeader(bytes, &choice.header))
        return refuse();

    choice.period = 1;
    if (choice.header.periods > 1) {
        for (;;) {
            const std::optional<QString> answer =
                dialogs().inputBox(QStringLiteral("Choix de la période"), periodQuestion(choice.header), QString());
            if (!answer || answer->isEmpty()) {
                choice.status = ExportChoice::Status::Cancelled;
                return choice;
            }
            if (!wrongPeriodAnswer(*answer, choice.header.periods)) {
                choice.period = answer->at(0).unicode() - u'0';
                break;
            }
            showMessage(kErrorTitle,
                        QStringLiteral("Vous avez fait une erreur ") + kCrLf + kCrLf
                            + QStringLiteral("Inscrire le bon numéro s.v.p.."),
                        MsgIcon::Exclamation);
        }
    }
    choice.letter = PeriodLetter(choice.period);
    choice.status = ExportChoice::Status::Chosen;
    return choice;
}

namespace {

// What a paragraph of the report says of its days: they have no file, or
// they were written but not as the export meant them.
enum class DaysAre { NotConverted, ToCheck };

// One paragraph of the report: a sentence and the days it names. A
// paragraph without days (days null) is the sentence alone, shown when there
// is one.
struct ReportParagraph {
    const QStringList *days;
    DaysAre are;
    QString sentence;
    QString after = {};   // a line under the list
};

// The days a conversion names after its count, in the order shown: those it
// could not write, those written in part, those replaced, and those the
// export damaged.
QList<ReportParagraph> reportParagraphs(const ConversionReport &report)
{
    using enum DaysAre;
    const QString damaged = QStringLiteral(" dans le fichier Voltane (fichier endommagé ; non converties) : ");
    QString otherRoster = QStringLiteral("Journées placées après une seconde ligne [RLT]");
    if (!report.otherRosterNumbers.isEmpty())
        otherRoster += (report.otherRosterNumbers.size() == 1 ? QStringLiteral(" (en-tête du roulement ")
                                                               : QStringLiteral(" (en-têtes des roulements "))
            + report.otherRosterNumbers.join(QStringLiteral(", ")) + QStringLiteral(")");
    return {
        {&report.failed, NotConverted,
         formatNumberSigned(double(report.failed.size()))
             + QStringLiteral(" journees non converties (numéro impossible comme nom de fichier, ")
             + QStringLiteral("ou fichier impossible à écrire) : "),
         report.writeError.isEmpty() ? QString() : kCrLf + QStringLiteral("Raison : ") + report.writeError},
        {&report.incomplete, ToCheck,
         QStringLiteral("Journées écrites en partie (plus de 12 trains ou de 8 tâches, le reste manque) : ")},
        {&report.replaced, ToCheck,
         QStringLiteral("Journées en double dans le fichier Voltane (la dernière remplace la précédente) : ")},
        {&report.unclosed, ToCheck,
         QStringLiteral("Journées sans ligne de fin [TTL] dans le fichier Voltane (fichier endommagé ; ")
             + QStringLiteral("converties jusqu'à la journée suivante ou la fin du fichier, à vérifier) : ")},
        {&report.withoutKeys, ToCheck,
         QStringLiteral("Journées sans heure ou lieu de début ou de fin (ligne HDJS, HFJS, LDJS ou LFJS manquante) ")
             + QStringLiteral("dans le fichier Voltane (fichier endommagé ; converties sans cette valeur, ")
             + QStringLiteral("à vérifier) : ")},
        {&report.merged, NotConverted,
         QStringLiteral("Journées mêlées (ligne [JOS] manquante entre elles)") + damaged},
        {&report.unnumbered, NotConverted,
         QStringLiteral("Journées sans numéro (ligne NUJS manquante) dans le fichier Voltane ")
             + QStringLiteral("(fichier endommagé ; non converties), débutant aux lignes : ")},
        {&report.noPeriod, NotConverted,
         QStringLiteral("Journées sans lettre de période du roulement (ligne NUJS sans lettre, ")
             + QStringLiteral("ou avec la lettre d'aucune période)") + damaged},
        {&report.daysWithControlCharacters, NotConverted,
         QStringLiteral("Journées contenant des caractères de contrôle (caractère nul ou autre)") + damaged},
        {&report.daysWithLinesNotUnderstood, NotConverted,
         QStringLiteral("Journées contenant des lignes incomprises (ligne mal formée, clé d'étape hors des ")
             + QStringLiteral("étapes, ou clé lue deux fois dans une même étape ou hors des étapes)") + damaged},
        {&report.daysWithLegsNotConverted, NotConverted,
         QStringLiteral("Journées contenant des étapes impossibles à convertir (train sans numéro ou étape ")
             + QStringLiteral("sans nature : ligne NUMA ou NAEP manquante ou vide ; étape après la ligne de fin ")
             + QStringLiteral("[TTL])") + damaged},
        {nullptr, NotConverted,
         report.rosterHoldsControlCharacters
             ? QStringLiteral("Numéro de roulement (ligne ROUL) contenant des caractères de contrôle dans le ")
                 + QStringLiteral("fichier Voltane (fichier endommagé ; aucune journée convertie).")
             : QString()},
        {&report.otherRoster, NotConverted, otherRoster + damaged},
    };
}

bool isShown(const ReportParagraph &p)
{
    return p.days ? !p.days->isEmpty() : !p.sentence.isEmpty();
}

QString reportDetails(const ConversionReport &report)
{
    const QList<ReportParagraph> paragraphs = reportParagraphs(report);
    // Up to four lists show 30 days each; more lists share about as many lines.
    const auto lists =
        std::count_if(paragraphs.cbegin(), paragraphs.cend(), [](const ReportParagraph &p) { return p.days && isShown(p); });
    const int most = lists <= 4 ? 30 : int(120 / lists);
    QString text;
    for (const ReportParagraph &p : paragraphs)
        if (isShown(p))
            text += kCrLf + kCrLf + p.sentence + (p.days ? dayList(*p.days, most) : QString()) + p.after;
    return text;
}

bool anyShown(const ConversionReport &report, DaysAre are)
{
    const QList<ReportParagraph> paragraphs = reportParagraphs(report);
    return std::any_of(paragraphs.cbegin(), paragraphs.cend(),
                       [are](const ReportParagraph &p) { return p.are == are && isShown(p); });
}

// Days the export held that have no file: refused, damaged, or another roster's.
bool daysNotConverted(const ConversionReport &report)
{
    return anyShown(report, DaysAre::NotConverted);
}

// Days written but not as the export meant them: in part, replaced by a
// later day of their number, cut before their end, or without a value of their own.
bool daysToCheck(const ConversionReport &report)
{
    return anyShown(report, DaysAre::ToCheck);
}

} // namespace

QString finalReportText(const ConversionReport &report, const QString &target)
{
    // The count alone would read as a plain success: what went wrong comes first.
    QString headline;
    const bool notConverted = daysNotConverted(report);
    const bool toCheck = daysToCheck(report);
    if (notConverted && toCheck)
        headline = QStringLiteral("Attention : des journées n'ont pas été converties, d'autres sont à vérifier ");
    else if (notConverted)
        headline = QStringLiteral("Attention : des journées n'ont pas été converties ");
    else if (toCheck)
        headline = QStringLiteral("Attention : des journées sont à vérifier ");
    if (!headline.isEmpty())
        headline += QStringLiteral("(voir ci-dessous) !") + kCrLf + kCrLf;
    return headline + QStringLiteral("C'est fait ") + formatNumberSigned(report.converted)
        + QStringLiteral(" journees converties avec succés") + kCrLf + QStringLiteral(" dans ") + pathInMessage(target)
        + reportDetails(report);
}

MsgIcon finalReportIcon(const ConversionReport &report)
{
    return daysNotConverted(report) || daysToCheck(report) ? MsgIcon::Exclamation : MsgIcon::None;
}

QString noDayText(const ConversionReport &report, const QString &target)
{
    QString text;
    if (report.read == 0)
        text = QStringLiteral("Aucune journée n'a été trouvée dans le fichier Voltane ! ");
    // A day without a number, without a letter, with a damaged number, a
    // damaged day of no period or a day of another roster may have been one
    // of the chosen period.
    else if (report.found == 0 && report.unnumbered.isEmpty() && report.noPeriod.isEmpty()
             && report.daysWithControlCharacters.isEmpty() && report.daysWithLinesNotUnderstood.isEmpty()
             && report.otherRoster.isEmpty())
        text = QStringLiteral("Aucune journée de la période choisie n'a été trouvée dans le fichier Voltane ! ");
    else
        text = QStringLiteral("Aucune journée n'a pu être convertie ! ");
    return text + kCrLf + QStringLiteral("Le dossier ") + pathInMessage(target)
        + QStringLiteral(" n'a pas été créé.")
        + reportDetails(report);
}

QString conversionStoppedText(const ConversionReport &report, const QString &target)
{
    return QStringLiteral("La journée ") + report.stoppedAt + QStringLiteral(" n'a pas pu être écrite ! ") + kCrLf
        + QStringLiteral("Raison : ") + report.writeError + kCrLf
        + QStringLiteral("La conversion est arrêtée : le dossier ") + pathInMessage(target)
        + QStringLiteral(" n'a pas été créé, aucune journée n'a été convertie.")
        // Neither the drive nor the name is at fault when something else took the folder away.
        + (report.writeRemoved ? QString()
                               : kCrLf + QStringLiteral("Veuillez vérifier le lecteur ou en choisir un autre s.v.p."));
}

QString conversionFolderRemovedText(const QString &target, const QString &reason)
{
    return QStringLiteral("Le dossier ") + pathInMessage(target) + QStringLiteral(" n'a pas été créé ! ") + kCrLf
        + QStringLiteral("Raison : ") + reason + kCrLf
        + QStringLiteral("La conversion est arrêtée, aucune journée n'a été convertie.");
}

QString folderNameTooLongText(const QString &folderName)
{
    const qsizetype bytes = nameBytes(folderName);
    const int most = kMaxNameBytes;
    if (bytes <= most)
        return QString();
    return QStringLiteral("Le nom du dossier est trop long ! ") + kCrLf
        + QStringLiteral("La conversion est impossible.") + kCrLf + QStringLiteral("Le lecteur accepte au plus ")
        + QString::number(most) + QStringLiteral(" caractères pour le nom d'un nouveau dossier roulement ")
        + QStringLiteral("(une lettre accentuée compte pour deux, certains signes pour trois) : ce nom en compte ")
        + QString::number(bytes) + QStringLiteral(".") + kCrLf
        + QStringLiteral("Veuillez inscrire un nom plus court s.v.p.");
}

ConvertOutcome convertToNewFolder(const ConversionSource &source, const QString &driveRoot,
                                  const QString &folderName, const QDate &today)
{
    ConvertOutcome out;
    if (folderName.isEmpty()) {
        showMessage(kErrorTitle, QStringLiteral("Veuillez inscrire le nom du dossier s.v.p."), MsgIcon::Exclamation);
        out.status = ConvertOutcome::Status::NoName;
        return out;
    }
    out.target = QDir::toNativeSeparators(joinPath(driveRoot, folderName));
    // The new folder becomes a roster in use once a day of it is opened: its
    // path goes into "Config.ini" and the roster list, which must hold it whole.
    if (!settingsCanHold(folderName) || !settingsCanHold(withTrailingSep(out.target))) {
        refuseUnstorable(settingsCanHold(folderName) ? QStringLiteral("Le chemin ") + pathInMessage(out.target)
                                                     : QStringLiteral("Le nom ") + folderName,
                         QStringLiteral("La conversion est impossible."));
        out.status = ConvertOutcome::Status::FolderRefused;
        return out;
    }
    // The name is one folder at the root of the drive, never a path elsewhere.
    if (!isPlainFileName(folderName)) {
        folderRefused(out.target, true);
        out.status = ConvertOutcome::Status::FolderRefused;
        return out;
    }
    // Made under a longer temporary name first, which must fit the disk too.
    if (const QString tooLong = folderNameTooLongText(folderName); !tooLong.isEmpty()) {
        showMessage(kErrorTitle, tooLong, MsgIcon::Exclamation);
        out.status = ConvertOutcome::Status::FolderRefused;
        return out;
    }
    if (folderExists(out.target)) {
        showMessage(kErrorTitle,
                    QStringLiteral("Un dossier avec ce nom existe déja sur ce lecteur ! ") + kCrLf
                        + QStringLiteral("La création est impossible.") + kCrLf
                        + QStringLiteral("Veuillez inscrire un autre nom de dossier,") + kCrLf
                        + QStringLiteral("ou choisir un autre lecteur s.v.p."),
                    MsgIcon::Critical);
        out.status = ConvertOutcome::Status::FolderExists;
        return out;
    }
    // The export is read before the folder is made, so that a file gone
    // since it was chosen leaves no empty folder behind.
    ConversionRequest request;
    if (source.path.isEmpty() || readExportFile(source.path, &request.exportBytes) != ExportRead::Ok) {
        exportUnreadable(source.path);
        out.status = ConvertOutcome::Status::ExportUnreadable;
        return out;
    }
    request.period = source.period;
    request.roster = source.roster;
    request.criteria = source.criteria;
    request.today = today;
    // The folder appears whole at the end, or not at all.
    WriteResult made;
    out.report = convertIntoNewFolder(request, out.target, &made);
    if (!out.report.stoppedAt.isEmpty()) {
        showMessage(kErrorTitle, conversionStoppedText(out.report, out.target), MsgIcon::Exclamation);
        out.status = ConvertOutcome::Status::Stopped;
        return out;
    }
    if (!made && made.error.isEmpty() && out.report.converted == 0) {
        showMessage(kErrorTitle, noDayText(out.report, out.target), MsgIcon::Exclamation);
        out.status = ConvertOutcome::Status::NoDay;
        return out;
    }
    if (!made || !folderExists(out.target)) {
        out.report = {};
        if (made.removedWhileWritten)
            showMessage(kErrorTitle, conversionFolderRemovedText(out.target, made.error), MsgIcon::Exclamation);
        else
            folderRefused(out.target, false, made.error);
        out.status = ConvertOutcome::Status::FolderRefused;
        return out;
    }
    out.status = ConvertOutcome::Status::Converted;
    showMessage(QStringLiteral("C'EST FAIT"), finalReportText(out.report, out.target),
                finalReportIcon(out.report));
    return out;
}

} // namespace vopal
