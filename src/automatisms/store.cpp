/*
 * Keeps the train automatisms in Automatisme.ini, one section "Train<number>" per train plus a
 * count under [NombreTrain]. Saving writes the count, every field key and a "Fin<number>" end
 * marker in one batch, and it raises the count only for a new section. Deleting drops the
 * section's lines from the file text and lowers the count. The readers list the numbers, test for
 * a section or load all fields. The typed number is trimmed of outer blanks before it names a
 * section or marker.
 */
#include "store.h"
#include "platform/text.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vopal {

namespace {

// The store's lines; a store over the size limit is said once and read as unreadable.
ReadStatus readStore(const QString &file, QStringList *lines)
{
    // Read under the same size limit as the INI reader; only TooLarge is reported here, and other
    // failures are left to the caller.
    const ReadStatus st = readTextLines(file, lines, kMaxIniBytes);
    if (st == ReadStatus::TooLarge)
        reportTooLargeOnce(file, kMaxIniBytes);
    return st;
}

const QString kCountSection = QStringLiteral("NombreTrain");
const QString kCountKey = QStringLiteral("NombreTrain");
const QString kNumberPrefix = QStringLiteral("NumeroTrain=");

// Compared as a whole line, so a header written with extra blanks in the file is not found.
QString headerLine(const QString &typed)
{
    return u'[' + automatismSection(typed) + u']';
}

QString endMarkerLine(const QString &typed)
{
    // Key and value are both the end key: " 123 " gives "Fin123=Fin123".
    const QString end = automatismEndKey(typed);
    return end + u'=' + end;
}

WriteResult failed(const QString &why)
{
    WriteResult r;
    r.error = why;
    return r;
}

} // namespace

const std::array<QString, kAutomatismFields> &automatismKeys()
{
    // Indexed by the AF_ field numbers in the reading, saving and line-conversion functions below,
    // so the position of a key here decides which field it stores.
    static const std::array<QString, kAutomatismFields> keys = {
        QStringLiteral("NumeroTrain"), QStringLiteral("De"), QStringLiteral("A"),
        QStringLiteral("Via"), QStringLiteral("EvoDép"), QStringLiteral("MvDép"),
        QStringLiteral("HeureDép"), QStringLiteral("HeureArr"), QStringLiteral("MvArr"),
        QStringLiteral("EvoArr"), QStringLiteral("Gare"), QStringLiteral("HeureArr2"),
        QStringLiteral("Mv"), QStringLiteral("HeureDép2"), QStringLiteral("Gateg"),
        QStringLiteral("IndCompo"), QStringLiteral("AgSeul"), QStringLiteral("Nbvéh"),
        QStringLiteral("Long"), QStringLiteral("Masse"), QStringLiteral("Coef"),
        QStringLiteral("Nat1"), QStringLiteral("Let1"), QStringLiteral("EnginTitu"),
        QStringLiteral("EmtTitu"), QStringLiteral("Nat2"), QStringLiteral("Let2"),
        QStringLiteral("EnginUm1"), QStringLiteral("EmtUm1"), QStringLiteral("De2Um1"),
        QStringLiteral("A2Um1"), QStringLiteral("Nat3"), QStringLiteral("Let3"),
        QStringLiteral("EnginUm2"), QStringLiteral("EmtUm2"), QStringLiteral("De2Um2"),
        QStringLiteral("A2Um2"), QStringLiteral("Km"),
    };
    return keys;
}

QString automatismFile(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("Automatisme.ini"));
}

QString automatismNumber(const QString &typed)
{
    return trimBlanks(typed);
}

QString automatismSection(const QString &typed)
{
    return QStringLiteral("Train") + automatismNumber(typed);
}

QString automatismEndKey(const QString &typed)
{
    return QStringLiteral("Fin") + automatismNumber(typed);
}

TrainNumberCheck checkTrainNumber(const QString &typed)
{
    if (automatismNumber(typed).isEmpty())
        return TrainNumberCheck::Missing;
    // Checks the untrimmed text, so a bracket, equals sign or line break is refused even among the
    // outer blanks.
    for (QChar c : typed)
        if (c == u'[' || c == u']' || c == u'=' || c == u'\r' || c == u'\n')
            return TrainNumberCheck::BreaksFile;
    return TrainNumberCheck::Ok;
}

bool acceptTrainNumber(const QString &typed, const QString &frame)
{
    switch (checkTrainNumber(typed)) {
    case TrainNumberCheck::Ok:
        return true;
    case TrainNumberCheck::Missing:
        showMessage(QStringLiteral("ATTENTION IL MANQUE LE NUMERO DE TRAIN !!"),
                    QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! ") + kCrLf + kCrLf
                        + QStringLiteral("VEUILLEZ INSCRIRE UN NUMERO DE TRAIN DANS LE CADRE  \"")
                        + frame + QStringLiteral("\"."),
                    MsgIcon::Exclamation);
        return false;
    case TrainNumberCheck::BreaksFile:
        showMessage(QStringLiteral("ATTENTION NUMERO DE TRAIN INCORRECT !!"),
                    QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! ") + kCrLf + kCrLf
                        + QStringLiteral("UN NUMERO DE TRAIN NE PEUT CONTENIR NI CROCHET [ ], "
                                         "NI SIGNE =, NI RETOUR A LA LIGNE."),
                    MsgIcon::Exclamation);
        return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

AutomatismSave saveAutomatism(const QString &dataFolder, const AutomatismValues &values)
{
    AutomatismSave out;
    const QString typed = values[AF_NumeroTrain];
    if (checkTrainNumber(typed) != TrainNumberCheck::Ok) {
        out.write = failed(QStringLiteral("numéro de train refusé"));
        return out;
    }
    const QString file = automatismFile(dataFolder);
    const QString section = automatismSection(typed);
    const IniRead count = LectureINI(file, kCountSection, kCountKey);
    // The section counts as new when its NumeroTrain key reads empty.
    out.isNew = LectureINI(file, section, automatismKeys()[AF_NumeroTrain]).text.isEmpty();

    QString countText = count.text;
    // Count 4 and a new number give "5"; an existing number rewrites the stored count text
    // unchanged.
    if (out.isNew)
        countText = formatNumber(count.number + 1);
    out.count = valNumber(countText);

    QList<IniWrite> writes;
    writes.append({kCountSection, kCountKey, countText});
    for (int i = 0; i < kAutomatismFields; ++i)
        writes.append({section, automatismKeys()[i], values[i]});
    const QString end = automatismEndKey(typed);
    writes.append({section, end, end});
    // The count and all field keys go in one write; on failure the reported count falls back to
    // the one read.
    out.write = EcritureINIMany(file, writes);
    if (!out.write)
        out.count = count.number;
    return out;
}

AutomatismValues automatismFromLine(const BoxValues &boxes, int line, const Options &options)
{
    namespace F = TrainField;
    AutomatismValues a;
    auto at = [&](int field) -> const QString & { return boxes[size_t(lineBox(line, field))]; };
    a[AF_NumeroTrain] = at(F::Numero);
    for (int i = AF_De; i <= AF_Coef; ++i)
        a[size_t(i)] = at(F::De + (i - AF_De));
    auto unit = [&](int field, int letter) {
        const EnginParts p = ExtractEngin(at(field), false, options);
        a[size_t(letter)] = p.letter;
        a[size_t(letter + 1)] = p.number;
        a[size_t(letter + 2)] = p.emt;
    };
    a[AF_Nat1] = at(F::Nat1);
    unit(F::EnginTitu, AF_Let1);
    a[AF_Nat2] = at(F::Nat2);
    unit(F::EnginUm1, AF_Let2);
    a[AF_De2Um1] = at(F::De2Um1);
    a[AF_A2Um1] = at(F::A2Um1);
    a[AF_Nat3] = at(F::Nat3);
    unit(F::EnginUm2, AF_Let3);
    a[AF_De2Um2] = at(F::De2Um2);
    a[AF_A2Um2] = at(F::A2Um2);
    a[AF_Km] = at(F::Km);
    return a;
}

AutomatismDelete deleteAutomatism(const QString &dataFolder, const QString &typed)
{
    AutomatismDelete out;
    const QString file = automatismFile(dataFolder);
    QStringList lines;
    const ReadStatus st = readStore(file, &lines);
    if (st == ReadStatus::Missing) {
        out.write.ok = true;
        return out;
    }
    if (st != ReadStatus::Ok) {
        out.write = failed(QStringLiteral("fichier illisible : %1").arg(pathInMessage(file)));
        return out;
    }
    const QString header = headerLine(typed);
    const QString endLine = endMarkerLine(typed);
    QStringList kept;
    bool skip = false;
    // Lines from the header through the end marker are skipped. A following section header also
    // ends the skip and is kept, because skip is cleared before the keep test. The end-marker test
    // comes after the keep test, so the marker line itself is dropped. Any repeated section with
    // the same header is removed too.
    for (const QString &line : lines) {
        if (line == header) {
            skip = true;
            out.removed = true;
        } else if (skip && line.startsWith(u'[')) {
            skip = false;   // the next section: the end marker was missing
        }
        if (!skip)
            kept.append(line);
        if (line == endLine)
            skip = false;
    }
    // The count is read before anything is written; when nothing was removed it is returned
    // unchanged.
    const double before = LectureINI(file, kCountSection, kCountKey).number;
    out.count = before;
    if (!out.removed) {
        out.write.ok = true;
        return out;
    }
    // With a count of 5 the kept lines get 4; if the write fails, out.count stays 5.
    iniApplyWrite(kept, kCountSection, kCountKey, formatNumber(before - 1));
    out.write = writeTextLines(file, kept);
    if (out.write)
        out.count = before - 1;
    return out;
}

QStringList automatismNumbers(const QString &dataFolder)
{
    QStringList lines, numbers;
    if (readStore(automatismFile(dataFolder), &lines) != ReadStatus::Ok)
        return numbers;
    // Every line starting with "NumeroTrain=", whatever its section, is listed with its value as
    // written.
    for (const QString &line : lines)
        if (line.startsWith(kNumberPrefix))
            numbers.append(line.mid(kNumberPrefix.size()));
    return numbers;
}

double automatismCount(const QString &dataFolder)
{
    return LectureINI(automatismFile(dataFolder), kCountSection, kCountKey).number;
}

QString automatismCountCaption(double count)
{
    return formatNumberSigned(count) + QStringLiteral(" automatismes enregistrés");
}

bool automatismHasSection(const QString &dataFolder, const QString &typed)
{
    QStringList lines;
    if (readStore(automatismFile(dataFolder), &lines) != ReadStatus::Ok)
        return false;
    // Whole-line match of the header; a store that cannot be read answers false.
    return lines.contains(headerLine(typed));
}

bool automatismHasSection(const IniDocument &store, const QString &typed)
{
    return store.lines().contains(headerLine(typed));
}

AutomatismValues readAutomatism(const QString &dataFolder, const QString &typed)
{
    return readAutomatism(IniDocument::fromFile(automatismFile(dataFolder)), typed);
}

AutomatismValues readAutomatism(const IniDocument &store, const QString &typed)
{
    AutomatismValues a;
    const QString section = automatismSection(typed);
    // Every field is read, and an absent key gives empty text, so all kAutomatismFields entries
    // are filled.
    for (int i = 0; i < kAutomatismFields; ++i)
        a[size_t(i)] = store.read(section, automatismKeys()[size_t(i)]).text;
    return a;
}

void showAutomatismWriteFailure(const WriteResult &result, bool deleting)
{
    // deleting chooses the first line; the writer's error, when given, is added on a line of its
    // own.
    QString text = deleting ? QStringLiteral("SUPPRESSION DE L'AUTOMATISME IMPOSSIBLE !! ")
                            : QStringLiteral("ENREGISTREMENT DE L'AUTOMATISME IMPOSSIBLE !! ");
    text += kCrLf + kCrLf + QStringLiteral("LE FICHIER \"Automatisme.ini\" N'A PAS PU ETRE ECRIT.");
    if (!result.error.isEmpty())
        text += kCrLf + result.error;
    showMessage(QStringLiteral("ATTENTION ECHEC DE L'ENREGISTREMENT !!"), text,
                MsgIcon::Exclamation);
}

} // namespace vopal
