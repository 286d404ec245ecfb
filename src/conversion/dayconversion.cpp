#include "dayconversion.h"
#include "core/boxmap.h"
#include "core/dayfile.h"
#include "platform/atomicfile.h"
#include "platform/leftovers.h"
#include "platform/stagedfolder.h"
#include "platform/tempnames.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vopal {

namespace {

// Lines of a converted day file before its km block: the recto, the verso
// left blank (no box-H blocks, no boxes I and J) and spare blank lines that
// the day-file reader passes over.
inline constexpr int kLinesBeforeKm = 451;

QByteArray dayFile(const ConvertedDay &day, const QString &dayNumber, const QString &roster,
                   const QDate &today, bool twoSheets, const QList<ConvTask> &tasks,
                   const QList<ConvTrainLine> &trains)
{
    namespace F = TrainField;
    BoxValues b;
    b[7] = roster;
    b[8] = dayNumber;
    b[9] = day.ldjs;
    b[10] = day.hdjs;
    b[11] = day.lfjs;
    b[12] = day.hfjs;
    if (twoSheets)
        b[56] = QStringLiteral("x");      // "2 BS"
    for (int r = 0; r < tasks.size(); ++r) {
        const ConvTask &t = tasks[r];
        const int task = kB2FirstBox + 3 * r;
        b[task] = trimBlanks(t.label);
        b[task + 1] = trimBlanks(t.start);
        b[task + 2] = trimBlanks(t.end);
    }
    // The export gives no vehicles, via, engines or multiple units: those
    // boxes stay empty, the marks unticked.
    for (int k = 0; k < trains.size(); ++k) {
        const ConvTrainLine &t = trains[k];
        b[lineBox(k, F::Numero)] = t.number;
        b[lineBox(k, F::De)] = t.from;
        b[lineBox(k, F::A)] = t.to;
        b[lineBox(k, F::HeureDep)] = t.departure;
        b[lineBox(k, F::HeureArr)] = t.arrival;
        b[lineBox(k, F::AgSeul)] = t.agentSeul;
        b[lineBox(k, F::Categ)] = t.categ;
        b[lineBox(k, F::IndCompo)] = t.indCompo;
    }

    QStringList recto;
    recto.reserve(kDayRectoLines);
    recto << dayDateLine(today);
    appendRectoLines(recto, b, int(trains.size()));
    // One km line per written train, empty when the export gave none, so that
    // every km stays on its own train when the day is opened.
    QStringList km{kDebutKmTrain};
    for (const ConvTrainLine &t : trains)
        km << t.km;
    km << kFinKmTrain;
    // The verso between them, blank: empty lines, written as they are.
    const QByteArray head = joinLines(recto);
    const QByteArray tail = joinLines(km);
    const qsizetype blankLines = qMax<qsizetype>(0, kLinesBeforeKm - recto.size());
    QByteArray out;
    out.reserve(head.size() + 2 * blankLines + tail.size());
    out += head;
    for (qsizetype i = 0; i < blankLines; ++i)
        out += "\r\n";
    out += tail;
    return out;
}

} // namespace

ConvertedDay classifyDay(const DutyDay &day, const ConversionCriteria &criteria)
{
    ConvertedDay out;
    out.nujs = day.nujs;
    out.hdjs = day.hdjs;
    out.hfjs = day.hfjs;
    out.ldjs = day.ldjs;
    out.lfjs = day.lfjs;
    out.unclosed = day.unclosed;
    out.missingKeys = day.missingKeys;

    out.tasks.reserve(day.legs.size());
    out.trains.reserve(day.legs.size());
    struct Sorted {
        QString record;
        const DutyLeg *leg;
    };
    QList<Sorted> sorted;
    sorted.reserve(day.legs.size());
    for (const DutyLeg &leg : day.legs)
        sorted.append({leg.record(), &leg});
    // By time first (the sort time leads the record), then by kind; letters
    // compared without regard to case; equal records keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted &a, const Sorted &b) {
        return a.record.compare(b.record, Qt::CaseInsensitive) < 0;
    });

    // Legs are noted in file order, whatever their time.
    auto notConverted = [&](qsizetype line) {
        if (out.legNotConvertedAt == 0 || line < out.legNotConvertedAt)
            out.legNotConvertedAt = line;
    };
    if (day.legAfterEndAt > 0)
        notConverted(day.legAfterEndAt);
    for (const Sorted &s : sorted) {
        const DutyLeg &leg = *s.leg;
        const QString kind = leg.effectiveKind();
        // A leg whose kind was lost may have been a train.
        if (kind.isEmpty())
            notConverted(leg.line);
        if (kind == u"V" || kind == u"A") {
            const bool tax = s.record.contains(QLatin1String("TAX"));
            out.tasks.append({leg.departure, leg.arrival, tax ? QStringLiteral("TAX") : QStringLiteral("EV")});
        } else if (kind == u"R") {
            out.tasks.append({leg.departure, leg.arrival,
                              leg.activity.isEmpty() ? day.lastActivity : leg.activity});
        } else if (kind == u"T" || kind == u"H") {
            if (leg.number.isEmpty())
                notConverted(leg.line);
            ConvTrainLine t;
            t.number = leg.number;
            t.departure = leg.departure;
            t.arrival = leg.arrival;
            t.from = leg.from;
            t.to = leg.to;
            t.km = leg.km;
            const TrainCompletion c = applyCriteria(criteria, t.number);
            t.categ = c.categ;
            t.indCompo = c.indCompo;
            t.agentSeul = c.agentSeul;
            out.trains.append(t);
        }
    }
    return out;
}

ConvertedDayFiles convertedDayFiles(const ConvertedDay &day, const QString &dayNumber,
                                    const QString &roster, const QDate &today)
{
    ConvertedDayFiles out;
    // A train line without a number is never written.
    QList<ConvTrainLine> trains;
    trains.reserve(day.trains.size());
    for (const ConvTrainLine &t : day.trains)
        if (!t.number.isEmpty())
            trains.append(t);
    if (trains.size() > kMaxTrains) {
        trains.resize(kMaxTrains);
        out.trainsLeftOut = true;
    }
    QList<ConvTask> tasks = day.tasks;
    if (tasks.size() > kTaskRows) {
        tasks.resize(kTaskRows);
        out.tasksLeftOut = true;
    }

    if (trains.size() <= kTrainsPerFile) {
        out.files.append({dayNumber + QStringLiteral(".txt"),
                          dayFile(day, dayNumber, roster, today, false, tasks, trains)});
    } else {
        // Two sheets: the tasks go on the first one only.
        out.files.append({dayNumber + QStringLiteral(" 1bis.txt"),
                          dayFile(day, dayNumber, roster, today, true, tasks, trains.first(kTrainsPerFile))});
        out.files.append({dayNumber + QStringLiteral(" 2bis.txt"),
                          dayFile(day, dayNumber, roster, today, true, {}, trains.sliced(kTrainsPerFile))});
    }
    return out;
}

void SauveFichier_Voltane(const ConvertedDay &day, ConversionRun &run)
{
    const ConversionRequest &rq = run.request;
    if (rq.period.isEmpty() || !day.nujs.endsWith(rq.period, Qt::CaseSensitive))
        return;
    const QString dayNumber = day.nujs.chopped(rq.period.size());
    ConversionReport &report = run.report;
    // The day number names the file: one plain name, in the folder and nowhere else.
    if (!isPlainFileName(dayNumber)) {
        report.failed.append(dayNumber.isEmpty() ? day.nujs : dayNumber);
        return;
    }
    const ConvertedDayFiles files = convertedDayFiles(day, dayNumber, rq.roster, rq.today);
    // A number the disk cannot take as a name is this day's fault, not the
    // disk's: the conversion goes on without it.
    for (const ConvertedFile &f : files.files)
        if (!fitsWhileWritten(f.name)) {
            report.failed.append(dayNumber);
            return;
        }
    QStringList names;
    bool existed = false;
    for (const ConvertedFile &f : files.files) {
        const QString path = joinPath(rq.targetFolder, f.name);
        existed = existed || QFileInfo::exists(path);
        const WriteResult w = rq.stagedFolder ? writeStagedFile(path, f.bytes) : writeFileAtomic(path, f.bytes);
        if (!w) {
            report.failed.append(dayNumber);
            if (report.writeError.isEmpty()) {
                report.writeError = w.error;
                report.writeRemoved = w.removedWhileWritten;
            }
            report.stoppedAt = dayNumber;
            return;
        }
        names.append(f.name);
    }
    const auto earlier = run.written.constFind(dayNumber);
    // A day met again replaces its files: still one day converted, as
    // complete as its last version.
    if (earlier == run.written.cend())
        ++report.converted;
    report.incomplete.removeAll(dayNumber);
    if (files.trainsLeftOut || files.tasksLeftOut)
        report.incomplete.append(dayNumber);
    report.unclosed.removeAll(dayNumber);
    if (day.unclosed)
        report.unclosed.append(dayNumber);
    const QString keysOf = dayNumber + QStringLiteral(" (");
    report.withoutKeys.removeIf([&](const QString &named) { return named.startsWith(keysOf); });
    if (!day.missingKeys.isEmpty())
        report.withoutKeys.append(keysOf + day.missingKeys.join(QStringLiteral(", ")) + u')');
    if (existed || earlier != run.written.cend()) {
        if (!report.replaced.contains(dayNumber))
            report.replaced.append(dayNumber);
        // The folder keeps one version of the day: files of the earlier one
        // that the later one did not overwrite go.
        if (earlier != run.written.cend())
            for (const QString &old : *earlier)
                if (!names.contains(old))
                    QFile::remove(joinPath(rq.targetFolder, old));
    }
    run.written.insert(dayNumber, names);
}

DayTriage::DayTriage(const ConversionRequest &request, ConversionReport &report)
    : m_request(request), m_report(report)
{
    m_report.rosterHoldsControlCharacters = holdsControlCharacters(request.roster);
    RosterHeader header;
    readRosterHeader(request.exportBytes, &header);
    m_periods = header.periods;
    for (int p = 1; p <= 6; ++p)
        if (PeriodLetter(p) == request.period)
            m_periods = qMax(m_periods, p);
}

bool DayTriage::ofPeriod(const QString &nujs) const
{
    return !m_request.period.isEmpty() && nujs.endsWith(m_request.period, Qt::CaseSensitive);
}

bool DayTriage::ofDeclaredPeriod(const QString &nujs) const
{
    const QChar letter = nujs.isEmpty() ? QChar() : nujs.back();
    return letter >= u'A' && letter.unicode() < u'A' + m_periods;
}

std::optional<ConvertedDay> DayTriage::take(const DutyDay &d)
{
    ConversionReport &report = m_report;
    // A damaged value is named without its control characters.
    auto shown = [](QString text) {
        text.removeIf(isControlCharacter);
        return text;
    };
    // The day's number without the chosen period's letter.
    auto numberOf = [&](const QString &nujs) { return nujs.chopped(m_request.period.size()); };
    // What comes before the first "[JOS]", when it is no day.
    if (d.line == 0 && d.nujs.isEmpty())
        return std::nullopt;
    ++report.read;
    // Another roster's day: its number and its period letter are that
    // roster's, so it is written under neither this roster nor its own.
    if (d.laterRosterHeaders > 0) {
        report.otherRoster.append(d.nujs.isEmpty() ? QStringLiteral("ligne ") + QString::number(d.line)
                                                   : shown(d.nujs));
        const QString number = shown(trimBlanks(d.headerRoster));
        if (!number.isEmpty() && !report.otherRosterNumbers.contains(number))
            report.otherRosterNumbers.append(number);
        return std::nullopt;
    }
    // Written under the number of the day before, it would replace that day.
    if (d.nujs.isEmpty()) {
        report.unnumbered.append(QString::number(d.line));
        return std::nullopt;
    }
    if (d.merged) {
        // Which leg and which time belongs to which day cannot be told:
        // the block is written under neither number.
        QStringList names;
        bool ours = false;
        bool ofNoPeriod = false;
        for (const QString &n : d.numbers) {
            const bool o = ofPeriod(n);
            ours = ours || o;
            ofNoPeriod = ofNoPeriod || !ofDeclaredPeriod(n);
            names.append(shown(o ? numberOf(n) : n));
        }
        names.removeDuplicates();
        if (ours)
            ++report.found;
        if (ours || ofNoPeriod)
            report.merged.append(names.join(QStringLiteral(" et ")));
        return std::nullopt;
    }
    // A NUL or another control character in a value: the export is
    // damaged there, and a day file must never carry it. Named when it
    // is this period's day, or when its number itself is damaged. Looked
    // for before the period letter, which a control character after it
    // would hide.
    if (d.holdsControlCharacters()) {
        const QString number = shown(d.nujs);
        const bool ours = ofPeriod(number);
        if (ours || number != d.nujs || !ofDeclaredPeriod(number)) {
            if (ours)
                ++report.found;
            const QString name = ours ? numberOf(number) : number;
            report.daysWithControlCharacters.append(name.isEmpty() ? QStringLiteral("ligne ") + QString::number(d.line)
                                                                   : name);
        }
        return std::nullopt;
    }
    // A line not understood may have taken a leg or a value away: the
    // day is written whole or not at all. Named when it is this
    // period's day, or of no period (it would be named for that).
    if (d.notUnderstoodAt > 0) {
        const bool ours = ofPeriod(d.nujs);
        if (ours || !ofDeclaredPeriod(d.nujs)) {
            if (ours)
                ++report.found;
            report.daysWithLinesNotUnderstood.append((ours ? numberOf(d.nujs) : d.nujs) + QStringLiteral(" (ligne ")
                                                     + QString::number(d.notUnderstoodAt) + u')');
        }
        return std::nullopt;
    }
    // A day of no period the header declares belongs to none that could
    // be chosen: it would never be converted, and nothing would say so.
    if (!ofDeclaredPeriod(d.nujs)) {
        report.noPeriod.append(d.nujs);
        return std::nullopt;
    }
    // Days of another period are read like the others but leave nothing.
    if (!ofPeriod(d.nujs))
        return std::nullopt;
    ++report.found;
    if (report.rosterHoldsControlCharacters)
        return std::nullopt;
    ConvertedDay day = classifyDay(d, m_request.criteria);
    // Every leg of the export is a train line, a task row or of a kind the
    // converter does not know: a day that would lack one is not written.
    if (day.legNotConvertedAt > 0) {
        report.daysWithLegsNotConverted.append(numberOf(d.nujs) + QStringLiteral(" (ligne ")
                                               + QString::number(day.legNotConvertedAt) + u')');
        return std::nullopt;
    }
    return day;
}

ConversionReport OuvreFichier_VOLTANE(const ConversionRequest &request, QStringList *written)
{
    ConversionRun run{request, {}, {}};
    DayTriage triage(request, run.report);
    readDutyDays(request.exportBytes, [&](const DutyDay &d) {
        // A disk that refused a day refuses the next ones: nothing more is written.
        if (!run.report.stoppedAt.isEmpty())
            return;
        if (const std::optional<ConvertedDay> day = triage.take(d))
            SauveFichier_Voltane(*day, run);
    });
    if (written)
        for (const QStringList &names : std::as_const(run.written))
            *written += names;
    return run.report;
}

ConversionReport convertIntoNewFolder(ConversionRequest request, const QString &target, WriteResult *made)
{
    // A conversion killed on this drive left its unfinished folder hidden
    // beside the new one: it goes first.
    removeLeftovers(QFileInfo(QDir::cleanPath(target)).absolutePath());
    StagedFolder folder(target);
    if (!folder.ok()) {
        made->ok = false;
        // The system's reason (the drive gone, read-only, full), in French.
        made->error = folder.error().isEmpty()
            ? QStringLiteral("le dossier %1 n'a pas pu être créé").arg(pathInMessage(target))
            : folder.error();
        return {};
    }
    request.targetFolder = folder.path();
    request.stagedFolder = true;
    QStringList written;
    const ConversionReport report = OuvreFichier_VOLTANE(request, &written);
    // Whole or not at all: a conversion stopped half-way, or without a
    // single day, leaves no folder (the temporary one goes with `folder`).
    if (!report.stoppedAt.isEmpty() || report.converted == 0) {
        *made = WriteResult();
        return report;
    }
    // Published only with every file the days left in it.
    *made = folder.publish(written);
    return report;
}

} // namespace vopal
