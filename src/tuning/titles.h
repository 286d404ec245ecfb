#pragma once
// The titles of the boxes whose print position is tuned one by one: a
// mock-up's button gives its title to the position dialog as the dialog's
// caption, and the dialog finds the entry it stores into by that caption,
// character for character (case and every blank count).
#include <QString>
#include <optional>
#include <span>

namespace vopal {

struct EntryTitle {
    int entry;                // entry of the print position table
    const char16_t *title;
};

// The 95 titles: recto boxes 1-52 and 56-73, verso boxes 74-89, 91 and
// 97-102, and the two screen-printer calibrations 92 and 93.
std::span<const EntryTitle> boxTitles();

// The entry captioned by the title; nullopt for a caption that is none of them.
std::optional<int> entryOfTitle(const QString &caption);
// The title of an entry; empty for an entry without one.
QString titleOfEntry(int entry);

} // namespace vopal
