/*
 * Turns a solver move into a phrase that is translated later, in the Moves context. Entering a
 * score names the category. Holding dice lists the held values, and holding none asks for all dice
 * to be rolled again.
 */
#include "movetext.h"

#include "rules/categorynames.h"

#include <string>

namespace solver {

namespace {

constexpr const char* Context = "Moves";

TPhrase Words(const char* source, std::vector<TPhrase> arguments = {}) {
    return TPhrase{Context, source, {}, std::move(arguments)};
}

} // namespace

TPhrase MovePhrase(const Move& move, const DiceValues& dice) {
    if (move.enter)
        return Words(QT_TRANSLATE_NOOP("Moves", "„%1“ eintragen"), {CategoryPhrase(move.place)});
    std::string held;
    // Held values follow the order of the given dice and are joined by single spaces, so an empty
    // string means no die is held.
    for (std::size_t i = 0; i < 5; ++i)
        if (move.hold[i]) held += (held.empty() ? "" : " ") + std::to_string(dice[i]);
    if (held.empty()) return Words(QT_TRANSLATE_NOOP("Moves", "alle Würfel neu würfeln"));
    return Words(QT_TRANSLATE_NOOP("Moves", "%1 halten"), {TPhrase::Literal(held)});
}

} // namespace solver
