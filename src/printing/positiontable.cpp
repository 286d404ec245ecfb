#include "positiontable.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace vopal {

namespace {

struct DefaultEntry {
    int index;
    const char16_t *h;   // nullptr: the entry is left as it is
    const char16_t *v;
};

// Positions that fit the pre-printed form as delivered; train-line entries
// give line 1, block-B2 entries row 1.
// Recto: index, horizontal, vertical.
const DefaultEntry kRectoDefaults[] = {
    {0, u"0", u"0"},
    {1, u"60", u"6.5"},
    {2, u"60", u"12.5"},
    {3, u"107.9", u"9.7"},
    {4, u"127", u"9.7"},
    {5, u"142.9", u"9.7"},
    {6, u"186.1", u"9.7"},
    {7, u"219.6", u"9.7"},
    {8, u"238.5", u"9.7"},
    {9, u"15.2", u"29.5"},
    {10, u"15.2", u"35.5"},
    {11, u"15.2", u"41.1"},
    {12, u"15.2", u"46.9"},
    {13, u"42", u"33.8"},
    {14, u"45.9", u"29.5"},
    {15, u"77.2", u"29.5"},
    {16, u"95.2", u"29.5"},
    {17, u"115", u"29.5"},
    {18, u"146.1", u"29.5"},
    {19, u"164.1", u"29.5"},
    {20, u"291.4", u"27.2"},
    {21, u"291.4", u"32.9"},
    {22, u"291.4", u"40.5"},
    {23, u"261", u"29"},
    {24, u"260.4", u"38.1"},
    {25, u"251.6", u"46.1"},
    {26, u"291.4", u"48.2"},
    {27, u"4.8", u"63"},
    {28, u"8.1", u"63"},
    {29, u"38.4", u"63"},
    {30, u"60.6", u"63"},
    {31, u"82.8", u"63"},
    {32, u"97.1", u"63"},
    {33, u"105.9", u"63"},
    {34, u"119.9", u"63"},
    {35, u"138.3", u"63"},
    {36, u"156.2", u"63"},
    {37, u"170", u"63"},
    {38, u"74.4", u"75"},
    {39, u"88.2", u"75"},
    {40, u"110.7", u"75"},
    {41, u"120.2", u"75"},
    {42, u"289.3", u"67.5"},
    {43, u"289.3", u"75.4"},
    {44, u"181.3", u"63"},
    {45, u"181.3", u"69"},
    {46, u"195.4", u"63"},
    {47, u"195.4", u"69"},
    {48, u"222", u"63"},
    {49, u"222", u"69"},
    {50, u"236.4", u"69"},
    {51, u"258.3", u"69"},
    {52, u"289.3", u"60.1"},
    {53, u"0", u"4.3"},
    {54, u"0", u"5.8"},
    {55, u"0", u"25.6"},
    {56, u"194.6", u"63"},
    {57, u"194.6", u"69"},
    {58, u"181.6", u"29.5"},
    {59, u"195.8", u"29.5"},
    {60, u"222", u"29.5"},
    {61, u"2.4", u"75"},
    {62, u"24.9", u"75"},
    {63, u"42.8", u"75"},
    {64, u"56.6", u"75"},
    {65, u"129.6", u"75"},
    {66, u"147.6", u"75"},
    {67, u"165.6", u"75"},
    {68, u"181.3", u"75"},
    {69, u"194.6", u"75"},
    {70, u"195.4", u"75"},
    {71, u"222", u"75"},
    {72, u"236.4", u"75"},
    {73, u"258.3", u"75"},
    {95, u"0", u"0"},
};
// Verso: index, horizontal (nullptr: left as it is), vertical.
const DefaultEntry kVersoDefaults[] = {
    {74, u"14", u"15"},
    {75, u"57.6", u"15"},
    {76, u"71.4", u"15"},
    {77, u"85", u"15"},
    {78, u"103.7", u"15"},
    {79, u"112.6", u"15"},
    {80, u"119.1", u"15"},
    {81, u"3", u"100"},
    {82, u"21", u"100"},
    {83, u"135.6", u"8"},
    {84, u"159", u"8"},
    {85, u"136", u"162"},
    {86, u"160", u"162"},
    {87, u"192", u"162"},
    {88, u"210", u"162"},
    {89, u"152", u"176"},
    {90, u"110", u"4"},
    {91, u"245", u"0"},
    {93, u"0", u"0"},
    {94, u"0", u"0"},
    {95, nullptr, u"0"},
    {96, u"0", u"0"},
    {97, u"135.5", u"129.7"},
    {98, u"159", u"129.7"},
    {99, u"171.5", u"129.7"},
    {100, u"183.5", u"129.7"},
    {101, u"196", u"129.7"},
    {102, u"215", u"129.7"},
};

// File line of each entry, in file order: H0..H52, H56..H102, V0..V102.
template <typename Table, typename F>
void forEachFileEntry(Table &h, Table &v, F f)
{
    int line = 0;
    for (int i = 0; i <= 52; ++i)
        f(line++, h[i]);
    for (int i = 56; i < kParamCount; ++i)
        f(line++, h[i]);
    for (int i = 0; i < kParamCount; ++i)
        f(line++, v[i]);
}

// A default as the table keeps it: the entry refers to the text above, never
// copied, until it is changed.
QString defaultText(const char16_t *text)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

// File lines (from 0) of entry 92, which has no default and may be empty:
// horizontal entry i is line i - 3 from entry 56 on, vertical entry i is line
// i + 100.
constexpr int kH92Line = kParamRectoCalibration - 3, kV92Line = kParamRectoCalibration + 100;

// One number of millimetres as the table writes it: "62.7", "-4", ".5"
// (digits, at most one point with digits after it, a minus first). Read
// character by character: every load and write checks each of the file's
// 200 lines.
bool isTableNumber(QStringView entry)
{
    const auto digits = [&entry](qsizetype from) {
        qsizetype to = from;
        while (to < entry.size() && entry[to] >= u'0' && entry[to] <= u'9')
            ++to;
        return to - from;
    };
    qsizetype at = entry.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = digits(at);
    at += whole;
    if (at < entry.size() && entry[at] == u'.') {
        const qsizetype fraction = digits(at + 1);
        if (fraction == 0)
            return false;
        at += 1 + fraction;
    } else if (whole == 0) {
        return false;
    }
    return at == entry.size();
}

// Keeps a damaged table file beside it before the defaults replace it, so
// that years of tuning are never lost without a trace. False when a file with
// something in it could not be kept: it must then not be replaced.
bool keepBackup(const QString &path, const QString &dataFolder)
{
    const QFileInfo fi(path);
    if (!fi.exists() || fi.size() == 0)
        return true;
    const QString bak = paramBackupPath(dataFolder);
    const QString tmp = bak + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(path, tmp))
        return false;
    QFile::remove(bak);
    if (!QFile::rename(tmp, bak)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// The positions printed from now on are not the driver's own: he is told
// once, with where his file went, so that he can import a back-up or tune
// again before a bulletin comes out wrong.
void tellDamagedFile(PrintPositionTable &table, const QString &dataFolder, bool replaced)
{
    if (table.damageTold())
        return;
    table.setDamageTold();
    const QString file = paramFilePath(dataFolder);
    QString text = QStringLiteral("Le fichier des positions d'impression ") + pathInMessage(file)
                 + QStringLiteral(" est endommagé : ses positions n'ont pas été utilisées.\r\n\r\n");
    if (replaced)
        text += QStringLiteral("Il est conservé sous le nom ") + QFileInfo(paramBackupPath(dataFolder)).fileName()
              + QStringLiteral(" dans le même dossier, et les positions d'impression d'origine le remplacent.");
    else
        text += QStringLiteral("Il n'a pas pu être remplacé : les positions d'impression d'origine servent "
                               "jusqu'à la fin de cette séance.");
    text += QStringLiteral("\r\n\r\nImportez une sauvegarde de vos paramètres d'imprimante, ou refaites vos "
                           "réglages, avant d'imprimer vos bulletins.");
    showMessage(QStringLiteral("ATTENTION !!"), text, MsgIcon::Exclamation);
}

} // namespace

double PrintPositionTable::h(int index) const
{
    return leadingNumber(m_h[index]);
}

double PrintPositionTable::v(int index) const
{
    return leadingNumber(m_v[index]);
}

QStringList PrintPositionTable::fileLines() const
{
    QStringList lines;
    lines.reserve(kParamFileLines);
    forEachFileEntry(m_h, m_v, [&](int line, const QString &entry) {
        const QString text = trimBlanks(entry);
        // An entry typed as something else than a number (a unit after it,
        // nothing at all) is written as the number it reads as: the file
        // stays one the load takes, and every position reads the same.
        if (isTableNumber(text) || (text.isEmpty() && (line == kH92Line || line == kV92Line)))
            lines.append(text);
        else if (const QString n = formatNumber(leadingNumber(text)); isTableNumber(n))
            lines.append(n);
        else
            lines.append(QStringLiteral("0"));
    });
    return lines;
}

bool PrintPositionTable::storeFileLines(const QStringList &lines)
{
    // When the file is short the lines that were reached stay in place (entry
    // 92 keeps them; the caller gives every other entry its default).
    forEachFileEntry(m_h, m_v, [&](int line, QString &entry) {
        if (line < lines.size())
            entry = lines[line];
    });
    return lines.size() >= kParamFileLines;
}

bool parseParamFile(const QByteArray &bytes, PrintPositionTable &table)
{
    return table.storeFileLines(splitLines(bytes));
}

bool isPositionTableFile(const QStringList &lines)
{
    return positionTableDefect(lines).isEmpty();
}

QString positionTableDefect(const QStringList &lines)
{
    qsizetype count = lines.size();
    while (count > kParamFileLines && trimBlanks(lines[count - 1]).isEmpty())
        --count;
    if (count == 0)
        return QStringLiteral("le fichier est vide");
    if (count != kParamFileLines)
        return QStringLiteral("le fichier a ") + QString::number(count) + QStringLiteral(" lignes au lieu de ")
            + QString::number(kParamFileLines);
    for (int line = 0; line < kParamFileLines; ++line) {
        const QString entry = trimBlanks(lines[line]);
        if (entry.isEmpty() && (line == kH92Line || line == kV92Line))
            continue;
        if (!isTableNumber(entry)) {
            // A long line of text is cut: the message must fit on the screen.
            constexpr int kShown = 40;
            const QString shown = entry.size() > kShown ? entry.left(kShown) + QStringLiteral("...") : entry;
            return QStringLiteral("ligne ") + QString::number(line + 1) + QStringLiteral(" : « ") + shown
                + QStringLiteral(" » n'est pas un nombre de millimètres");
        }
    }
    return QString();
}

void ensureParamsLoaded(PrintPositionTable &table, const QString &dataFolder)
{
    if (!table.loaded())
        ChargeParaImp(table, dataFolder);
}

QString paramFilePath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("ParametresImp.txt"));
}

QString paramBackupPath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("ParametresImp.bak"));
}

QString paramImportBackupPath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("ParametresImpAvantImport.txt"));
}

LoadOutcome ChargeParaImp(PrintPositionTable &table, const QString &dataFolder)
{
    const QString path = paramFilePath(dataFolder);
    QStringList lines;
    const ReadStatus st = readTextLines(path, &lines);
    // Only a whole table is taken: one line too many or too few, or one that
    // is not a number, moves or spoils every position after it.
    const bool whole = st == ReadStatus::Ok && isPositionTableFile(lines);
    if (whole && table.storeFileLines(lines))
        return LoadOutcome::Loaded;
    // Entry 92 keeps what a short file gave it: it has no default.
    if (st == ReadStatus::Ok && lines.size() < kParamFileLines)
        table.storeFileLines(lines);

    // A missing or empty file is a first use; anything else was the driver's
    // table and is kept beside the defaults.
    const bool damaged = st != ReadStatus::Missing && QFileInfo(path).size() > 0;
    const bool kept = !damaged || keepBackup(path, dataFolder);
    DefautParaImp(table);
    DefautParaImpVerso(table);
    LoadOutcome outcome = LoadOutcome::DefaultsNotWritten;
    if (kept && SauveParametresImp(table, dataFolder))
        outcome = damaged ? LoadOutcome::DamagedReplaced : LoadOutcome::Defaults;
    if (damaged)
        tellDamagedFile(table, dataFolder, outcome == LoadOutcome::DamagedReplaced);
    return outcome;
}

WriteResult SauveParametresImp(const PrintPositionTable &table, const QString &dataFolder)
{
    return writeTextLines(paramFilePath(dataFolder), table.fileLines());
}

bool saveAndReloadParams(PrintPositionTable &table, const QString &dataFolder)
{
    const WriteResult r = SauveParametresImp(table, dataFolder);
    if (!r) {
        showMessage(QStringLiteral("ATTENTION !!"),
            QStringLiteral("Les paramètres d'impression n'ont pas pu être enregistrés dans ")
                + pathInMessage(paramFilePath(dataFolder)) + kCrLf + r.error
                + QStringLiteral("\r\n\r\nLes réglages en cours sont conservés."),
            MsgIcon::Exclamation);
        return false;
    }
    ChargeParaImp(table, dataFolder);
    return true;
}

void DefautParaImp(PrintPositionTable &table)
{
    for (const DefaultEntry &d : kRectoDefaults)
        table.setH(d.index, defaultText(d.h));
    for (const DefaultEntry &d : kRectoDefaults)
        table.setV(d.index, defaultText(d.v));
}

void DefautParaImpVerso(PrintPositionTable &table)
{
    for (const DefaultEntry &d : kVersoDefaults)
        if (d.h)
            table.setH(d.index, defaultText(d.h));
    for (const DefaultEntry &d : kVersoDefaults)
        table.setV(d.index, defaultText(d.v));
    table.setObsLineLength(table.h(kParamVersoSpacing));
    emit table.versoDefaultsInstalled();
}

} // namespace vopal
