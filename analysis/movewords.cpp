/*
 * Builds the texts that name moves in the analysis windows. An entry names its category with the
 * points it scores, or strikes the category when it scores nothing. A hold uses the solver's
 * phrase for the kept dice. Amounts go through the number helpers, with the singular for one
 * point.
 */
#include "movewords.h"

#include "analysis/numbers.h"
#include "rules/categorynames.h"
#include "solver/movetext.h"
#include "translations/translatedphrase.h"

#include <algorithm>

QString MoveWords::CategoryName(int place) {
    return Translated(CategoryPhrase(place));
}

QString MoveWords::Entry(int place, std::int32_t points) {
    if (points == 0) return tr("„%1“ streichen").arg(CategoryName(place));
    return tr("„%1“ eintragen (%2)").arg(CategoryName(place), WholePoints(points));
}

QString MoveWords::Hold(const HeldDice& hold, const DiceValues& dice) {
    // Holding all five dice gets its own words instead of the solver's phrase.
    if (std::all_of(hold.begin(), hold.end(), [](bool h) { return h; }))
        return tr("alle Würfel halten");
    solver::Move move;
    move.hold = hold;
    return Translated(solver::MovePhrase(move, dice));
}

QString MoveWords::Move(const solver::Move& move, const DiceValues& dice,
                        const PointValues& points) {
    if (!move.enter) return Hold(move.hold, dice);
    // An entry's points are scored from the dice with the point values given.
    return Entry(move.place, ScoreCategory(move.place, dice, points));
}

QString MoveWords::Points(std::int64_t cents) {
    return tr("%1 Punkte").arg(CentsText(cents));
}

QString MoveWords::WholePoints(std::int64_t points) {
    if (points == 1 || points == -1) return tr("%1 Punkt").arg(WholeText(points));
    return tr("%1 Punkte").arg(WholeText(points));
}
