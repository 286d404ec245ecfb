#include "dayconversion.h"
#include "core/dayfile.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vopal {

namespace {

// Lines of a converted day file before its km block: the recto up to the
// engine boxes, then the verso left blank (no box-H blocks, no boxes I and J).
inline constexpr int kLinesBeforeKm = 451;

// Builds the text of a day file line by line, CR LF after each.
class FileText {
public:
    FileText() { m_text.reserve(kLinesBeforeKm * 3 + 64); }
    void line(const QString &value)
    {
        m_text += value;
        m_text += QLatin1String("\r\n");
        ++m_lines;
    }
    void line(QLatin1StringView value)
    {
        m_text += value;
        m_text += QLatin1String("\r\n");
        ++m_lines;
    }
    void blankTo(int lineCount)
    {
        while (m_lines < lineCount)
            line(QLatin1StringView());
    }
    int lines() const { return m_lines; }
    QByteArray bytes() const { return toCp1252(m_text); }

private:
    QString m_text;
    int m_lines = 0;
};

// One train-line group, in the order the day-file reader takes it.
void trainGroup(FileText &out, const ConvTrainLine &t)
{
    out.line(QLatin1StringView("0"));     // Fac mark
    out.line(t.number);
    out.line(t.from);
    out.line(t.to);
    out.line(QLatin1StringView());        // Evo and Mv at departure
    out.line(QLatin1StringView());
    out.line(t.departure);
    out.line(t.arrival);
    out.line(QLatin1StringView());        // Mv and Evo at arrival
    out.line(QLatin1StringView());
    out.line(t.agentSeul);
    out.line(t.categ);
    out.line(QLatin1StringView());        // via
    out.line(QLatin1StringView());        // number of vehicles: not in the export
    out.line(QLatin1StringView("0"));     // second-agent, other-agent and observation marks
    out.line(QLatin1StringView("0"));
    out.line(QLatin1StringView("0"));
    for (int i = 0; i < 3; ++i)           // natures of the traction units
        out.line(QLatin1StringView());
    out.line(t.indCompo);
    for (int i = 0; i < 11; ++i)          // intermediate station, lengths, multiple units
        out.line(QLatin1StringView());
}

QByteArray dayFile(const ConvertedDay &day, const QString &dayNumber, const QString &roster,
                   const QDate &today, bool twoSheets, const QList<ConvTask> &tasks,
                   const QList<ConvTrainLine> &trains)
{
    FileText out;
    out.line(dayDateLine(today));
    out.line(roster);
    out.line(dayNumber);
    out.line(day.ldjs);
    out.line(day.hdjs);
    out.line(day.lfjs);
    out.line(day.hfjs);
    for (int i = 0; i < 5; ++i)           // marks 13, 51, 52, 50, 53
        out.line(QLatin1StringView("0"));
    out.line(QLatin1StringView(twoSheets ? "1" : "0"));   // "2 BS"
    out.line(QLatin1StringView());        // boxes 54, 55
    out.line(QLatin1StringView());
    for (const ConvTask &t : tasks) {
        out.line(trimBlanks(t.label));
        out.line(trimBlanks(t.start));
        out.line(trimBlanks(t.end));
    }
    out.blankTo(51);                      // blank task rows, then boxes 38 to 49
    for (const ConvTrainLine &t : trains)
        trainGroup(out, t);
    out.blankTo(kLinesBeforeKm);          // blank groups, engines, verso
    out.line(QLatin1StringView("@@DebutKmTrain@@"));
    // One km line per written train, empty when the export gave none, so that
    // every km stays on its own train when the day is opened.
    for (const ConvTrainLine &t : trains)
        out.line(t.km);
    out.line(QLatin1StringView("@@FinKmTrain@@"));
    return out.bytes();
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

    for (const Sorted &s : sorted) {
        const DutyLeg &leg = *s.leg;
        const QString kind = leg.effectiveKind();
        if (kind == u"V" || kind == u"A") {
            const bool tax = s.record.contains(QLatin1String("TAX"));
            out.tasks.append({leg.departure, leg.arrival, tax ? QStringLiteral("TAX") : QStringLiteral("EV")});
        } else if (kind == u"R") {
            out.tasks.append({leg.departure, leg.arrival,
                              leg.activity.isEmpty() ? day.lastActivity : leg.activity});
        } else if (kind == u"T" || kind == u"H") {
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
    QStringList names;
    bool existed = false;
    for (const ConvertedFile &f : files.files) {
        const QString path = joinPath(rq.targetFolder, f.name);
        existed = existed || QFileInfo::exists(path);
        if (!writeFileAtomic(path, f.bytes)) {
            report.failed.append(dayNumber);
            return;
        }
        names.append(f.name);
    }
    ++report.converted;
    if (files.trainsLeftOut || files.tasksLeftOut)
        report.incomplete.append(dayNumber);
    const auto earlier = run.written.constFind(dayNumber);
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

ConversionReport OuvreFichier_VOLTANE(const ConversionRequest &request)
{
    ConversionRun run{request, {}, {}};
    readDutyDays(request.exportBytes, [&](const DutyDay &d) {
        // Days of another period are read like the others but leave nothing.
        if (request.period.isEmpty() || !d.nujs.endsWith(request.period, Qt::CaseSensitive))
            return;
        SauveFichier_Voltane(classifyDay(d, request.criteria), run);
    });
    return run.report;
}

} // namespace vopal
