#include "movetext.h"

#include <array>

namespace solver {

std::string CategoryName(int place) {
    static const std::array<const char*, CategoryCount> names = {
        "1 er",          "2 er",         "3 er",       "4 er",       "5 er",
        "6 er",          "2 Paar",       "3 er Pasch", "4 er Pasch", "Fullhouse",
        "Kleine Straße", "Große Straße", "Quintra",    "Chance"};
    if (place < 1 || place > CategoryCount) return {};
    return names[static_cast<std::size_t>(place - 1)];
}

std::string MoveText(const Move& move, const DiceValues& dice) {
    if (move.enter) return "„" + CategoryName(move.place) + "“ eintragen";
    std::string held;
    for (std::size_t i = 0; i < 5; ++i)
        if (move.hold[i]) held += (held.empty() ? "" : " ") + std::to_string(dice[i]);
    return held.empty() ? "alle Würfel neu würfeln" : held + " halten";
}

} // namespace solver
