#include "lookup.h"
#include "store.h"
#include "core/boxmap.h"
#include "platform/ini.h"

namespace vopal {

namespace {

bool blankOnly(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

bool fillLineFromAutomatism(BoxValues &v, int t)
{
    if (!isTrainNumberBox(t) || blankOnly(v[t]))
        return false;
    const QString file = automatismFile();
    const QString section = automatismSection(v[t]);
    const auto &keys = automatismKeys();
    const QString number = automatismNumber(v[t]);
    if (LectureINI(file, section, keys[AF_NumeroTrain]).text != number)
        return false;

    auto key = [&](int field) { return LectureINI(file, section, keys[field]).text; };
    auto unit = [&](int letter) {
        return key(letter) + u' ' + key(letter + 1) + u' ' + key(letter + 2);
    };
    auto present = [&](int box) { return !automatismNumber(v[box]).isEmpty(); };

    for (int i = AF_De; i <= AF_Coef; ++i)
        v[t + i] = key(i);
    v[t + 23] = key(AF_Nat1);
    v[t + 24] = unit(AF_Let1);

    // Each multiple unit: nature, unit, from, to; a unit that is present fills
    // what its own line left empty, right after each box is written.
    struct Unit { int nature, letter, from, to, box; };
    const Unit units[2] = {
        {AF_Nat2, AF_Let2, AF_De2Um1, AF_A2Um1, t + 25},
        {AF_Nat3, AF_Let3, AF_De2Um2, AF_A2Um2, t + 29},
    };
    for (const Unit &u : units) {
        const int nat = u.box, eng = u.box + 1, from = u.box + 2, to = u.box + 3;
        v[nat] = key(u.nature);
        v[eng] = unit(u.letter);
        if (present(eng) && v[nat].isEmpty())
            v[nat] = QStringLiteral("UM");
        v[from] = key(u.from);
        if (present(eng) && v[from].isEmpty())
            v[from] = v[t + 1];
        v[to] = key(u.to);
        if (present(eng) && v[to].isEmpty())
            v[to] = v[t + 2];
    }
    v[t + 34] = key(AF_Km);
    return true;
}

bool Automatisme(DayModel &day, int t)
{
    if (!isTrainNumberBox(t) || blankOnly(day.box(t)))
        return false;
    bool matched = false;
    day.editBoxes([&](BoxValues &b) { matched = fillLineFromAutomatism(b, t); });
    return matched;
}

} // namespace vopal
