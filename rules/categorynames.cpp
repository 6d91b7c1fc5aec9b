/*
 * Turns a card place from 1 to 14 into its German category name, wrapped as a phrase in the
 * "Categories" context so that the name is translated where it is shown.
 */
#include "categorynames.h"

#include "rules/scoring.h"

#include <array>

TPhrase CategoryPhrase(int place) {
    static const std::array<const char*, CategoryCount> names = {
        QT_TRANSLATE_NOOP("Categories", "1 er"),
        QT_TRANSLATE_NOOP("Categories", "2 er"),
        QT_TRANSLATE_NOOP("Categories", "3 er"),
        QT_TRANSLATE_NOOP("Categories", "4 er"),
        QT_TRANSLATE_NOOP("Categories", "5 er"),
        QT_TRANSLATE_NOOP("Categories", "6 er"),
        QT_TRANSLATE_NOOP("Categories", "2 Paar"),
        QT_TRANSLATE_NOOP("Categories", "3 er Pasch"),
        QT_TRANSLATE_NOOP("Categories", "4 er Pasch"),
        QT_TRANSLATE_NOOP("Categories", "Fullhouse"),
        QT_TRANSLATE_NOOP("Categories", "Kleine Straße"),
        QT_TRANSLATE_NOOP("Categories", "Große Straße"),
        QT_TRANSLATE_NOOP("Categories", "Quintra"),
        QT_TRANSLATE_NOOP("Categories", "Chance")};
    // The range check comes before the lookup, so places such as 0 or 15 never index the table;
    // the empty phrase they get has neither a source nor a literal.
    if (place < 1 || place > CategoryCount) return {};
    return TPhrase{"Categories", names[IndexFromOne(place)], {}, {}};
}
