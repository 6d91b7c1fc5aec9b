#include "movetext.h"

#include <array>
#include <string>

namespace solver {

namespace {

constexpr const char* Context = "Moves";

TPhrase Words(const char* source, std::vector<TPhrase> arguments = {}) {
    return TPhrase{Context, source, {}, std::move(arguments)};
}

} // namespace

TPhrase CategoryPhrase(int place) {
    static const std::array<const char*, CategoryCount> names = {
        QT_TRANSLATE_NOOP("Moves", "1 er"),          QT_TRANSLATE_NOOP("Moves", "2 er"),
        QT_TRANSLATE_NOOP("Moves", "3 er"),          QT_TRANSLATE_NOOP("Moves", "4 er"),
        QT_TRANSLATE_NOOP("Moves", "5 er"),          QT_TRANSLATE_NOOP("Moves", "6 er"),
        QT_TRANSLATE_NOOP("Moves", "2 Paar"),        QT_TRANSLATE_NOOP("Moves", "3 er Pasch"),
        QT_TRANSLATE_NOOP("Moves", "4 er Pasch"),    QT_TRANSLATE_NOOP("Moves", "Fullhouse"),
        QT_TRANSLATE_NOOP("Moves", "Kleine Straße"), QT_TRANSLATE_NOOP("Moves", "Große Straße"),
        QT_TRANSLATE_NOOP("Moves", "Quintra"),       QT_TRANSLATE_NOOP("Moves", "Chance")};
    if (place < 1 || place > CategoryCount) return {};
    return Words(names[static_cast<std::size_t>(place - 1)]);
}

TPhrase MovePhrase(const Move& move, const DiceValues& dice) {
    if (move.enter)
        return Words(QT_TRANSLATE_NOOP("Moves", "„%1“ eintragen"), {CategoryPhrase(move.place)});
    std::string held;
    for (std::size_t i = 0; i < 5; ++i)
        if (move.hold[i]) held += (held.empty() ? "" : " ") + std::to_string(dice[i]);
    if (held.empty()) return Words(QT_TRANSLATE_NOOP("Moves", "alle Würfel neu würfeln"));
    return Words(QT_TRANSLATE_NOOP("Moves", "%1 halten"), {TPhrase::Literal(held)});
}

} // namespace solver
