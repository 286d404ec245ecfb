#include "engine.h"
#include "platform/text.h"
#include "boxmap.h"
#include "platform/cp1252.h"

namespace vopal {

namespace {

// A number character: code at most 57 in Windows-1252 (a digit or anything
// before "0", among them "/", "-", "." and ","). Everything else is a letter.
bool isNumberChar(QChar c)
{
    const int code = cp1252Code(c);
    return code >= 0 && code <= 57;
}

} // namespace

EnginParts ExtractEngin(const QString &input, bool shuntingBox, const Options &options)
{
    EnginParts p;
    QString t = trimBlanks(input);
    if (t.isEmpty())
        return p;
    t.remove(u' ');
    if (t == u"/") {
        p.letter = QStringLiteral("/");
        return p;
    }
    if (!isNumberChar(t[0])) {
        p.letter = t.left(1);
        t.remove(0, 1);
    }
    qsizetype i = 0;
    bool stoppedAtLetter = false;
    while (i < t.size()) {
        if (i == 0 || isNumberChar(t[i])) {
            p.number += t[i];
            ++i;
        } else {
            stoppedAtLetter = true;
            break;
        }
    }
    if (stoppedAtLetter)
        p.emt = t.mid(i).left(3);
    if (p.number.size() > 7)
        p.number = p.number.left(7);
    if (p.number.size() == 7) {
        p.letter = p.number.left(1);
        p.number = p.number.mid(1);
    }
    if (options.enaut == 1 && p.letter.isEmpty() && !p.number.isEmpty() && !shuntingBox)
        p.letter = options.lettreAutom;
    return p;
}

QString enginNumber(const QString &input)
{
    return ExtractEngin(input, /*shuntingBox*/ true, Options{}).number;
}

bool isEmptyUnit(const QString &unitBox)
{
    return trimBlanks(unitBox).isEmpty();
}

bool normaliseEngineBox(BoxValues &v, int box, const Options &options)
{
    if (!isEngineBox(box))
        return false;
    const QString value = trimBlanks(v[box]);
    if (value.isEmpty())
        return false;
    const bool shunting = isShuntingEngineBox(box);
    EnginParts p = ExtractEngin(value, shunting, options);
    // The railcar EMT stands in for a missing EMT; a shunting engine whose row
    // already holds one is not missing it.
    const bool emtMissing = p.emt.isEmpty() && (!shunting || trimBlanks(v[box + 1]).isEmpty());
    if (options.enaut == 1 && emtMissing && !p.number.isEmpty())
        p.emt = options.emtaut;
    if (shunting) {
        v[box] = p.letter + p.number;
        // The normal form keeps no EMT in the box itself: normalising it
        // again must not empty the EMT box.
        if (!p.emt.isEmpty())
            v[box + 1] = p.emt;
    } else {
        v[box] = p.letter + u' ' + p.number + u' ' + p.emt;
    }
    v[box] = trimBlanks(v[box]);
    return true;
}

bool Traitement_Engins(DayModel &day, int box, const Options &options)
{
    bool changed = false;
    day.editBoxes([&](BoxValues &b) { changed = normaliseEngineBox(b, box, options); });
    return changed;
}

} // namespace vopal
