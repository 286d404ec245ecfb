#include "trainline.h"
#include "engine.h"
#include "platform/cp1252.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vopal {

namespace F = TrainField;

namespace {

// Mark boxes where every key, Backspace too, is the mark "x".
bool typesAsMark(int box)
{
    return box == 13 || (box >= 50 && box <= 53);
}

// Completes the line of `box` after the driver entered its value.
void completeLine(BoxValues &v, int box, const Options &opt)
{
    const int o = lineOffset(box);
    const int base = lineBox(lineOf(box), 0);
    auto at = [&](int offset) -> QString & { return v[size_t(base + offset)]; };
    auto unit = [&](int offset) { return !isEmptyUnit(at(offset)); };
    auto vehicles = [&](int units) { return formatNumber(opt.nbvhe * units); };
    const bool railcar = opt.enaut == 1;
    if (o == F::EnginTitu) {
        if (!railcar) {
            if (unit(F::EnginTitu) && at(F::Nat1).isEmpty())
                at(F::Nat1) = QStringLiteral("T");
            if (!unit(F::EnginTitu))
                at(F::Nat1).clear();
        } else if (unit(F::EnginTitu)) {
            at(F::Nat1) = QStringLiteral("T");
            at(F::Nbveh) = vehicles(1 + (unit(F::EnginUm1) ? 1 : 0) + (unit(F::EnginUm2) ? 1 : 0));
            at(F::IndCompo) = opt.indCompo;
        } else {
            at(F::Nat1).clear();
            at(F::Nbveh).clear();
        }
    } else if (o == F::EnginUm1 || o == F::EnginUm2) {
        // A multiple unit runs between the line's own stations unless told otherwise.
        const int other = o == F::EnginUm1 ? F::EnginUm2 : F::EnginUm1;
        const int nature = o - 1, from = o + 1, to = o + 2;
        if (unit(o)) {
            if (at(nature).isEmpty())
                at(nature) = QStringLiteral("UM");
            if (at(from).isEmpty())
                at(from) = at(F::De);
            if (at(to).isEmpty())
                at(to) = at(F::A);
            if (railcar && unit(F::EnginTitu))
                at(F::Nbveh) = vehicles(unit(other) ? 3 : 2);
        } else {
            at(nature).clear();
            at(from).clear();
            at(to).clear();
            if (railcar) {
                if (unit(F::EnginTitu))
                    at(F::Nbveh) = vehicles(unit(other) ? 2 : 1);
                else if (!unit(other))
                    at(F::Nbveh).clear();
            }
        }
    } else if (o == F::De || o == F::A) {
        // The multiple units follow the line's stations.
        if (unit(F::EnginUm1))
            at(o == F::De ? F::De2Um1 : F::A2Um1) = at(o);
        if (unit(F::EnginUm2))
            at(o == F::De ? F::De2Um2 : F::A2Um2) = at(o);
    }
}

} // namespace

bool enterListValue(BoxValues &v, int box, const QString &text, bool driverEntry, const Options &options)
{
    QString &value = v[size_t(box)];
    value = trimBlanks(text);
    if (box == 9 || box == 11)
        value = value.left(3);
    if (box == 14 || box == 17 || box == 20)
        value = value.left(7);
    if (isShuntingEngineBox(box))
        return true;
    if (lineOf(box) < 0)
        return false;
    // The line is completed for what the driver enters; the box's own value
    // shown again (a move, a click, a reload) leaves the line as it is.
    if (driverEntry)
        completeLine(v, box, options);
    return isLineEngineBox(box);
}

void prepareReturnRun(BoxValues &v, int k, const Options &options)
{
    if (k < 1 || k >= kTrainLines)
        return;
    const int a = k - 1;
    auto at = [&](int line, int offset) -> QString & { return v[size_t(lineBox(line, offset))]; };
    at(k, F::Fac) = at(a, F::Fac);
    at(k, F::Numero).clear();
    at(k, F::De) = at(a, F::A);   // the stations swap
    at(k, F::A) = at(a, F::De);
    at(k, F::Via) = at(a, F::Via);
    for (int o = F::EvoDep; o <= F::HeureDep2; ++o)
        at(k, o).clear();
    for (int o = F::Categ; o <= F::Coef; ++o)
        at(k, o) = at(a, o);
    at(k, F::EnginTitu).clear();
    at(k, F::EnginUm1).clear();
    at(k, F::EnginUm2).clear();
    at(k, F::Km) = at(a, F::Km);

    Change_ParitEngin(v, lineBox(k, F::EnginTitu), options);
    if (!isEmptyUnit(at(k, F::EnginUm1))) {
        at(k, F::De2Um1) = at(k, F::De);
        at(k, F::A2Um1) = at(k, F::A);
    }
    if (!isEmptyUnit(at(k, F::EnginUm2))) {
        at(k, F::De2Um2) = at(k, F::De);
        at(k, F::A2Um2) = at(k, F::A);
    }
}

void Change_ParitEngin(BoxValues &v, int box, const Options &options)
{
    // The engine boxes of lines 2 to 6 and the boxes between them.
    if (box < lineBox(1, F::EnginTitu) || box > lineBox(kTrainLines - 1, F::EnginUm2))
        return;
    const int k = lineOf(box);
    const int l = lineBox(k, F::EnginTitu);  // main engine of the line
    const int p = l - kLineBoxes;            // main engine of the line above
    auto b = [&](int n) -> QString & { return v[size_t(n)]; };

    // The value carried into the line: as it is, or in railcar mode with its
    // number switched to the other parity.
    auto carried = [&options](const QString &value) {
        if (options.enaut != 1)
            return value;
        const EnginParts parts = ExtractEngin(value, false, options);
        return parts.letter + parite_Autom(parts.number) + u' ' + parts.emt;
    };
    const QString from = b(lineBox(k, F::De));
    const QString to = b(lineBox(k, F::A));
    const int um1 = F::EnginUm1 - F::EnginTitu;   // from the main engine to each unit
    const int um2 = F::EnginUm2 - F::EnginTitu;

    auto unit = [&](int engine, const QString &value) {
        b(engine) = carried(value);
        b(engine - 1) = QStringLiteral("UM");
        b(engine + 1) = from;
        b(engine + 2) = to;
    };
    // A unit box of blanks holds no unit: nothing of it is carried.
    auto unitAt = [&](int engine) { return !isEmptyUnit(b(engine)); };
    if (unitAt(p) && !unitAt(p + um1) && b(p + um2 + 1).isEmpty()) {
        b(l) = carried(b(p));
        b(l - 1) = QStringLiteral("T");
    } else if (unitAt(p) && unitAt(p + um1) && !unitAt(p + um2)) {
        b(l) = carried(b(p + um1));
        b(l - 1) = QStringLiteral("T");
        unit(l + um1, b(p));
    } else if (unitAt(p) && unitAt(p + um1) && unitAt(p + um2)) {
        b(l) = carried(b(p + um2));
        b(l - 1) = QStringLiteral("T");
        unit(l + um1, b(p + um1));
        unit(l + um2, b(p));
    }
}

QString parite_Autom(const QString &number)
{
    if (number.isEmpty())
        return number;
    double n = valNumber(number);
    const QChar last = number.back();
    if (QStringLiteral("13579").contains(last))
        n += 1;
    else if (QStringLiteral("02468").contains(last))
        n -= 1;
    else
        return number;
    return formatNumberSigned(n);
}

void copyEnginesAbove(BoxValues &v, int box)
{
    const int k = lineOf(box);
    if (k < 1 || lineOffset(box) != F::EnginTitu)
        return;
    const int a = k - 1;
    auto at = [&](int line, int offset) -> QString & { return v[size_t(lineBox(line, offset))]; };
    if (isEmptyUnit(at(a, F::EnginTitu)))
        return;
    const bool first = !isEmptyUnit(at(a, F::EnginUm1));
    const bool second = !isEmptyUnit(at(a, F::EnginUm2));
    if (!first && second)
        return;   // a second multiple unit without a first: none of the cases
    at(k, F::EnginTitu) = at(a, F::EnginTitu);
    at(k, F::Nat1) = QStringLiteral("T");
    if (first) {
        at(k, F::Nat2) = QStringLiteral("UM");
        at(k, F::EnginUm1) = at(a, F::EnginUm1);
    }
    if (first && second) {
        at(k, F::Nat3) = QStringLiteral("UM");
        at(k, F::EnginUm2) = at(a, F::EnginUm2);
    }
}

LineBuffer copyLine(const BoxValues &v, int k)
{
    LineBuffer copy;
    for (int o = 0; o < kLineBoxes; ++o)
        copy[size_t(o)] = v[size_t(lineBox(k, o))];
    return copy;
}

void pasteLine(BoxValues &v, int k, const LineBuffer &copy)
{
    for (int o = 0; o < kLineBoxes; ++o)
        if (!copy[size_t(o)].isEmpty())
            v[size_t(lineBox(k, o))] = copy[size_t(o)];
}

QChar typedCharacter(int box, QChar ch)
{
    if (ch == u'\t' || ch == u'\r')
        return ch;
    // Any key is the mark in these boxes, Backspace too: it never removes it.
    if (typesAsMark(box))
        return u'x';
    if (ch == u'\b')
        return ch;
    // The day file keeps a mark as "x" or nothing: any other letter would be
    // shown and printed, then lost at the next saving.
    if (isMarkBox(box))
        return u'x';
    if (box != 1 && box != 2)
        ch = upperCp1252(ch);
    return ch;
}

} // namespace vopal
