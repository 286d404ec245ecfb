#include "positiontable.h"
#include "platform/text.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vopal {

namespace {

struct DefaultEntry {
    int index;
    const char *h;   // nullptr: the entry is left as it is
    const char *v;
};

// Positions that fit the pre-printed form as delivered; train-line entries
// give line 1, block-B2 entries row 1.
// Recto: index, horizontal, vertical.
const DefaultEntry kRectoDefaults[] = {
    {0, "0", "0"},
    {1, "60", "6.5"},
    {2, "60", "12.5"},
    {3, "107.9", "9.7"},
    {4, "127", "9.7"},
    {5, "142.9", "9.7"},
    {6, "186.1", "9.7"},
    {7, "219.6", "9.7"},
    {8, "238.5", "9.7"},
    {9, "15.2", "29.5"},
    {10, "15.2", "35.5"},
    {11, "15.2", "41.1"},
    {12, "15.2", "46.9"},
    {13, "42", "33.8"},
    {14, "45.9", "29.5"},
    {15, "77.2", "29.5"},
    {16, "95.2", "29.5"},
    {17, "115", "29.5"},
    {18, "146.1", "29.5"},
    {19, "164.1", "29.5"},
    {20, "291.4", "27.2"},
    {21, "291.4", "32.9"},
    {22, "291.4", "40.5"},
    {23, "261", "29"},
    {24, "260.4", "38.1"},
    {25, "251.6", "46.1"},
    {26, "291.4", "48.2"},
    {27, "4.8", "63"},
    {28, "8.1", "63"},
    {29, "38.4", "63"},
    {30, "60.6", "63"},
    {31, "82.8", "63"},
    {32, "97.1", "63"},
    {33, "105.9", "63"},
    {34, "119.9", "63"},
    {35, "138.3", "63"},
    {36, "156.2", "63"},
    {37, "170", "63"},
    {38, "74.4", "75"},
    {39, "88.2", "75"},
    {40, "110.7", "75"},
    {41, "120.2", "75"},
    {42, "289.3", "67.5"},
    {43, "289.3", "75.4"},
    {44, "181.3", "63"},
    {45, "181.3", "69"},
    {46, "195.4", "63"},
    {47, "195.4", "69"},
    {48, "222", "63"},
    {49, "222", "69"},
    {50, "236.4", "69"},
    {51, "258.3", "69"},
    {52, "289.3", "60.1"},
    {53, "0", "4.3"},
    {54, "0", "5.8"},
    {55, "0", "25.6"},
    {56, "194.6", "63"},
    {57, "194.6", "69"},
    {58, "181.6", "29.5"},
    {59, "195.8", "29.5"},
    {60, "222", "29.5"},
    {61, "2.4", "75"},
    {62, "24.9", "75"},
    {63, "42.8", "75"},
    {64, "56.6", "75"},
    {65, "129.6", "75"},
    {66, "147.6", "75"},
    {67, "165.6", "75"},
    {68, "181.3", "75"},
    {69, "194.6", "75"},
    {70, "195.4", "75"},
    {71, "222", "75"},
    {72, "236.4", "75"},
    {73, "258.3", "75"},
    {95, "0", "0"},
};
// Verso: index, horizontal (nullptr: left as it is), vertical.
const DefaultEntry kVersoDefaults[] = {
    {74, "14", "15"},
    {75, "57.6", "15"},
    {76, "71.4", "15"},
    {77, "85", "15"},
    {78, "103.7", "15"},
    {79, "112.6", "15"},
    {80, "119.1", "15"},
    {81, "3", "100"},
    {82, "21", "100"},
    {83, "135.6", "8"},
    {84, "159", "8"},
    {85, "136", "162"},
    {86, "160", "162"},
    {87, "192", "162"},
    {88, "210", "162"},
    {89, "152", "176"},
    {90, "110", "4"},
    {91, "245", "0"},
    {93, "0", "0"},
    {94, "0", "0"},
    {95, nullptr, "0"},
    {96, "0", "0"},
    {97, "135.5", "129.7"},
    {98, "159", "129.7"},
    {99, "171.5", "129.7"},
    {100, "183.5", "129.7"},
    {101, "196", "129.7"},
    {102, "215", "129.7"},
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

// File lines (from 0) of entry 92, which has no default and may be empty:
// horizontal entry i is line i - 3 from entry 56 on, vertical entry i is line
// i + 100.
constexpr int kH92Line = kParamRectoCalibration - 3, kV92Line = kParamRectoCalibration + 100;

// One number of millimetres as the table writes it: "62.7", "-4", ".5".
bool isTableNumber(const QString &entry)
{
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]+)?|\\.[0-9]+)$"));
    return number.match(entry).hasMatch();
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
    QString text = QStringLiteral("Le fichier des positions d'impression ") + file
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
                + paramFilePath(dataFolder) + kCrLf + r.error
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
        table.setH(d.index, QString::fromLatin1(d.h));
    for (const DefaultEntry &d : kRectoDefaults)
        table.setV(d.index, QString::fromLatin1(d.v));
}

void DefautParaImpVerso(PrintPositionTable &table)
{
    for (const DefaultEntry &d : kVersoDefaults)
        if (d.h)
            table.setH(d.index, QString::fromLatin1(d.h));
    for (const DefaultEntry &d : kVersoDefaults)
        table.setV(d.index, QString::fromLatin1(d.v));
    table.setObsLineLength(table.h(kParamVersoSpacing));
    emit table.versoDefaultsInstalled();
}

} // namespace vopal
