#include "dayfile.h"
#include "boxmap.h"
#include "settings.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "platform/text.h"

#include <array>
#include <optional>

namespace vopal {

namespace {

// How a value of a train-line group is taken back from its line.
enum class Load { AsRead, Mark, Trimmed, Cut2, Cut3, Cut5 };

namespace F = TrainField;

struct GroupLine {
    int field;    // box of the train line
    Load rule;
};

// The 32 lines of one train-line group, in file order.
constexpr std::array<GroupLine, 32> kGroup{{
    {F::Fac, Load::Mark},    {F::Numero, Load::Trimmed},  {F::De, Load::Cut5},     {F::A, Load::Cut5},
    {F::EvoDep, Load::AsRead},   {F::MvDep, Load::AsRead},   {F::HeureDep, Load::AsRead},   {F::HeureArr, Load::AsRead},
    {F::MvArr, Load::AsRead},   {F::EvoArr, Load::AsRead},   {F::AgSeul, Load::Cut2},    {F::Categ, Load::Cut3},
    {F::Via, Load::Cut3},     {F::Nbveh, Load::AsRead},  {F::Agent2nd, Load::Mark},    {F::AutreAgent, Load::Mark},
    {F::Obs, Load::Mark},    {F::Nat1, Load::AsRead},  {F::Nat2, Load::AsRead},  {F::Nat3, Load::AsRead},
    {F::IndCompo, Load::Cut5},    {F::Gare, Load::Cut5},    {F::HeureArr2, Load::AsRead},  {F::Mv, Load::AsRead},
    {F::HeureDep2, Load::AsRead},  {F::Long, Load::AsRead},  {F::Masse, Load::AsRead},  {F::Coef, Load::AsRead},
    {F::De2Um1, Load::AsRead},  {F::A2Um1, Load::AsRead},  {F::De2Um2, Load::AsRead},  {F::A2Um2, Load::AsRead},
}};

// Marks of blocks B1/B3 on lines 8-13, in file order.
constexpr std::array<int, 6> kBlockMarks{13, 51, 52, 50, 53, 56};
// Engine boxes of a train line, after the six groups.
constexpr std::array<int, 3> kEngineFields{F::EnginTitu, F::EnginUm1, F::EnginUm2};
static_assert(1 + 6 + kBlockMarks.size() + 2 + 36 + kDayTrainLines * (kGroup.size() + kEngineFields.size())
                  == kDayRectoLines,
              "the recto lines as written");

// A one-line value as written: a line break inside it would cut it in two
// and shift every following line, so each break becomes a blank.
QString oneLine(const QString &value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString v = value;
    v.replace(kCrLf, QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

QString markLine(const QString &value)
{
    if (value == u"x")
        return QStringLiteral("1");
    if (value.isEmpty())
        return QStringLiteral("0");
    return QString();
}

// A multi-line text: one file line per line of the text; an empty text
// still takes one (empty) line.
QStringList textLines(const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

QString decodeMark(const QString &line)
{
    const QString v = line.trimmed();
    if (v == u"0")
        return QString();
    if (v == u"1")
        return QStringLiteral("x");
    return v;
}

QString applyRule(const QString &line, Load rule)
{
    switch (rule) {
    case Load::AsRead: return line;
    case Load::Mark: return decodeMark(line);
    case Load::Trimmed: return line.trimmed();
    case Load::Cut2: return line.left(2);
    case Load::Cut3: return line.left(3);
    case Load::Cut5: return line.left(5);
    }
    return line;
}

// The date of a first line: day, month and year separated by blanks.
std::optional<QDate> parseDayDate(const QString &line)
{
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2))
            return std::nullopt;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        v[i] = p.toInt();
    }
    int year = v[2];
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;   // a two-digit year, as the system reads it
    const QDate d(year, v[1], v[0]);
    if (!d.isValid() || d < firstDayDate() || d > lastDayDate())
        return std::nullopt;
    return d;
}

// Reads the lines one after the other; running past the end is the failure
// of a file that ends early.
class LineReader {
public:
    explicit LineReader(const QStringList &lines) : m_lines(lines) {}
    bool next(QString *line)
    {
        if (m_pos >= m_lines.size())
            return false;
        *line = m_lines[m_pos++];
        return true;
    }
    bool atEnd() const { return m_pos >= m_lines.size(); }

private:
    const QStringList &m_lines;
    qsizetype m_pos = 0;
};

// Reads a marked verso block (train numbers or observations of box H).
bool readBlock(LineReader &in, const QString &open, const QString &close, QString *text)
{
    QString line;
    if (!in.next(&line))
        return false;
    text->clear();
    if (line != open)
        return true;   // no block here (converted day): the line is used up, the text stays empty
    QStringList lines;
    for (;;) {
        if (!in.next(&line))
            return false;
        if (line == close)
            break;
        lines << line;
    }
    *text = lines.join(kCrLf);
    return true;
}

bool readDay(const QStringList &lines, bool evToLoc, BoxValues &b, VersoTexts &v, QDate *date)
{
    LineReader in(lines);
    QString line;

    if (!in.next(&line))
        return false;
    const std::optional<QDate> d = parseDayDate(line);
    if (!d)
        return false;
    *date = *d;

    for (int box = 7; box <= 12; ++box) {
        if (!in.next(&line))
            return false;
        b[box] = line;
    }
    for (int box : kBlockMarks) {
        if (!in.next(&line))
            return false;
        b[box] = decodeMark(line);
    }
    for (int box : {54, 55}) {
        if (!in.next(&line))
            return false;
        b[box] = line;
    }
    // Block B2 in ascending order.
    for (int box = kB2FirstBox; box <= kB2LastBox; ++box) {
        if (!in.next(&line))
            return false;
        const int col = (box - kB2FirstBox) % 3;
        if (box < kB2SecondTaskFirstBox) {
            if (col == 0) {
                if (evToLoc && line == u"EV")
                    line = QStringLiteral("LOC");
                line = line.left(7);
            }
        } else if (box < kB2ShuntingFirstBox) {
            if (col == 0)
                line = line.left(7);
        } else {
            line = line.left(col == 1 ? 7 : 3);
        }
        b[box] = line;
    }
    for (int k = 0; k < 6; ++k) {
        for (const GroupLine &g : kGroup) {
            if (!in.next(&line))
                return false;
            if (!line.isEmpty())
                b[size_t(lineBox(k, g.field))] = applyRule(line, g.rule);
        }
    }
    for (int k = 0; k < 6; ++k) {
        for (int field : kEngineFields) {
            if (!in.next(&line))
                return false;
            b[size_t(lineBox(k, field))] = line;
        }
    }

    for (QString &cell : v.txtD)
        if (!in.next(&cell))
            return false;
    for (QString &cell : v.txtE)
        if (!in.next(&cell))
            return false;
    if (!readBlock(in, kDebutNumTrain, kFinNumTrain, &v.txtNumTrainH))
        return false;
    if (!in.next(&v.txtObsMecUP))
        return false;
    if (!readBlock(in, kDebutObsMec, kFinObsMec, &v.txtObsMec))
        return false;
    for (QString &cell : v.txtI)
        if (!in.next(&cell))
            return false;
    if (!in.next(&v.txtJ))
        return false;

    // The rest: km block and regularity block, found wherever they stand and
    // in either order. Each block counts its lines from its own opening
    // marker, so a regularity block read first never shifts the km values
    // onto other boxes.
    int kmLine = 0;
    int regularityLine = 0;
    bool km = false;
    bool regularity = false;
    while (in.next(&line)) {
        if (line == kDebutKmTrain) {
            km = true;
            kmLine = 0;
        } else if (line == kFinKmTrain) {
            km = false;
        } else if (line == kRegularite) {
            regularity = true;
            regularityLine = 0;
        } else if (line == kFinRegularite) {
            regularity = false;
        } else {
            if (km) {
                const int box = lineBox(kmLine, F::Km);
                if (box >= kBoxCount)
                    return false;          // an eighth km line
                if (box <= kLastLineBox)
                    b[box] = line;         // a seventh km line is ignored
                ++kmLine;
            }
            if (regularity) {
                if (regularityLine >= int(v.textL.size()))
                    return false;          // a thirty-first regularity line
                v.textL[regularityLine] = line;
                ++regularityLine;
            }
        }
    }
    return true;
}

} // namespace

QString dayDateLine(const QDate &date)
{
    return QStringLiteral(" %1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QStringList dayFileLines(const DayModel &day)
{
    const BoxValues &b = day.boxes();
    const VersoTexts &v = day.verso();
    QStringList out;
    out.reserve(kDayFileLines);

    out << dayDateLine(day.date().isValid() ? day.date() : QDate::currentDate());
    appendRectoLines(out, b);
    for (const QString &cell : v.txtD)
        out << oneLine(cell);
    for (const QString &cell : v.txtE)
        out << oneLine(cell);
    out << kDebutNumTrain;
    out << textLines(v.txtNumTrainH);
    out << kFinNumTrain;
    out << oneLine(v.txtObsMecUP);
    out << kDebutObsMec;
    out << textLines(v.txtObsMec);
    out << kFinObsMec;
    for (const QString &cell : v.txtI)
        out << oneLine(cell);
    out << oneLine(v.txtJ);
    out << kDebutKmTrain;
    for (int k = 0; k < 6; ++k)
        out << oneLine(b[size_t(lineBox(k, F::Km))]);
    out << kFinKmTrain;
    out << kRegularite;
    for (const QString &cell : v.textL)
        out << oneLine(cell);
    out << kFinRegularite;
    return out;
}

void appendRectoLines(QStringList &out, const BoxValues &b, int trainLines)
{
    for (int box = 7; box <= 12; ++box)
        out << oneLine(b[box]);
    for (int box : kBlockMarks)
        out << markLine(b[box]);
    out << oneLine(b[54]) << oneLine(b[55]);
    for (int box = kB2FirstBox; box <= kB2LastBox; ++box)
        out << oneLine(b[box]);
    for (int k = 0; k < kDayTrainLines; ++k) {
        for (const GroupLine &g : kGroup) {
            const QString &value = b[size_t(lineBox(k, g.field))];
            if (k >= trainLines)
                out << QString();
            else
                out << (g.rule == Load::Mark ? markLine(value) : oneLine(value));
        }
    }
    for (int k = 0; k < kDayTrainLines; ++k)
        for (int field : kEngineFields)
            out << oneLine(b[size_t(lineBox(k, field))]);
}

WriteResult SauveFichier(const DayModel &day, const QString &path)
{
    if (path.isEmpty()) {
        WriteResult r;
        r.error = QStringLiteral("aucun nom de fichier");
        return r;
    }
    return writeTextLines(path, dayFileLines(day));
}

bool readDayLines(const QStringList &lines, bool evToLoc, DayModel &day)
{
    BoxValues boxes = day.boxes();
    VersoTexts verso = day.verso();
    QDate date;
    const bool ok = readDay(lines, evToLoc, boxes, verso, &date);
    // What was read before a faulty line stays, as the day file is read line by line.
    if (date.isValid())
        day.setDate(date);
    day.setBoxes(boxes);
    day.setVerso(verso);
    return ok;
}

bool readDayBytes(const QByteArray &bytes, bool evToLoc, DayModel &day)
{
    return readDayLines(splitLines(bytes), evToLoc, day);
}

bool evToLocSetting(const Settings &settings)
{
    return settings.configText(Setting::EvToLoc) == u"1";
}

QString dayFileErrorTitle()
{
    return QStringLiteral("Erreur !!");
}

QString dayFileErrorText()
{
    return QStringLiteral("Ce fichier n'est pas un fichier de journée  ! ") + kCrLf
        + QStringLiteral("Le chargement est impossible.") + kCrLf + kCrLf
        + QStringLiteral("Choisir un autre fichier s.v.p..");
}

bool OuvreFichier(DayModel &day, const Settings &settings, const QString &path, bool &loadError)
{
    if (path.isEmpty())
        return true;   // nothing to read
    QStringList lines;
    const ReadStatus st = readTextLines(path, &lines);
    const bool ok = st == ReadStatus::Ok && readDayLines(lines, evToLocSetting(settings), day);
    if (!ok) {
        loadError = true;
        showMessage(dayFileErrorTitle(), dayFileErrorText(), MsgIcon::Exclamation);
    }
    return ok;
}

} // namespace vopal
