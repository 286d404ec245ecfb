/*
 * Fills a recto train line from the automatism saved under the number in its train-number box. The
 * folder form reads the store file and passes it to the document form. The document form checks
 * the saved number against the typed one and then writes the line's boxes. Automatisme runs the
 * same lookup inside the day model's box edit.
 */
#include "lookup.h"
#include "store.h"
#include "core/boxmap.h"
#include "core/engine.h"
#include "platform/ini.h"

namespace vopal {

namespace {

// Also true for an empty string, so an empty box and a box of blanks both look nothing up.
bool blankOnly(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

bool fillLineFromAutomatism(const QString &dataFolder, BoxValues &v, int t)
{
    if (!isTrainNumberBox(t) || blankOnly(v[size_t(t)]))
        return false;
    return fillLineFromAutomatism(v, t, IniDocument::fromFile(automatismFile(dataFolder)));
}

bool fillLineFromAutomatism(BoxValues &v, int t, const IniDocument &store)
{
    if (!isTrainNumberBox(t) || blankOnly(v[size_t(t)]))
        return false;
    const QString number = automatismNumber(v[size_t(t)]);
    const AutomatismValues a = readAutomatism(store, v[size_t(t)]);
    // The section name trims the typed text, so this comparison is what demands the exact number;
    // an absent section reads an empty NumeroTrain and fails here.
    if (a[AF_NumeroTrain] != number)
        return false;

    auto key = [&](int field) { return a[size_t(field)]; };
    auto unit = [&](int letter) {
        // Letter, number and EMT are joined by single blanks, so A, 1234 and X give "A 1234 X".
        return key(letter) + u' ' + key(letter + 1) + u' ' + key(letter + 2);
    };
    auto present = [&](int box) { return !isEmptyUnit(v[size_t(box)]); };
    namespace F = TrainField;
    const int line = lineOf(t);
    auto at = [&](int field) -> QString & { return v[size_t(lineBox(line, field))]; };

    // The values of the train, De to Coef, in the order of the line's boxes.
    for (int i = AF_De; i <= AF_Coef; ++i)
        at(F::De + (i - AF_De)) = key(i);
    at(F::Nat1) = key(AF_Nat1);
    at(F::EnginTitu) = unit(AF_Let1);

    // Each multiple unit: nature, unit, from, to; a unit that is present fills
    // what its own line left empty, right after each box is written.
    struct Unit { int nature, letter, from, to, natureBox; };
    const Unit units[2] = {
        {AF_Nat2, AF_Let2, AF_De2Um1, AF_A2Um1, F::Nat2},
        {AF_Nat3, AF_Let3, AF_De2Um2, AF_A2Um2, F::Nat3},
    };
    for (const Unit &u : units) {
        QString &nat = at(u.natureBox);
        QString &eng = at(u.natureBox + 1);
        QString &from = at(u.natureBox + 2);
        QString &to = at(u.natureBox + 3);
        nat = key(u.nature);
        eng = unit(u.letter);
        // Tested after eng is written, so the unit just taken from the automatism decides, not
        // what the box held before.
        const bool unitThere = present(lineBox(line, u.natureBox + 1));
        if (unitThere && nat.isEmpty())
            nat = QStringLiteral("UM");
        from = key(u.from);
        if (unitThere && from.isEmpty())
            from = at(F::De);
        to = key(u.to);
        if (unitThere && to.isEmpty())
            to = at(F::A);
    }
    at(F::Km) = key(AF_Km);
    return true;
}

bool Automatisme(const QString &dataFolder, DayModel &day, int t)
{
    if (!isTrainNumberBox(t) || blankOnly(day.box(t)))
        return false;
    bool matched = false;
    // matched is set inside the edit callback; the blank check above keeps a blank box from
    // starting an edit at all.
    day.editBoxes([&](BoxValues &b) { matched = fillLineFromAutomatism(dataFolder, b, t); });
    return matched;
}

} // namespace vopal
