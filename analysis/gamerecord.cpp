/*
 * Turns a recorded game into a review against the solver's table. PlayedPoints and PointsChanged
 * settle which point values the game is judged by. ReviewGame walks the decisions in order, ranks
 * the moves of each position, and finds the move made among them. From these it sums skill losses
 * and free-roll gains, and what is left is luck. Holds are compared by the faces they keep, not by
 * die positions, and every sum is kept in the hundredths the windows show.
 */
#include "gamerecord.h"

#include "analysis/numbers.h"

#include <algorithm>
#include <cmath>

using namespace solver;

namespace {

// Counts held dice by face, indexed 1 to 6 with slot 0 unused. Holding the first and third of 6 6
// 4 2 1 gives one six and one four, the same as holding the second and third.
std::array<int, 7> HeldValues(const DiceValues& dice, const HeldDice& hold) {
    std::array<int, 7> counts{};
    for (std::size_t i = 0; i < 5; ++i)
        if (hold[i]) ++counts[static_cast<std::size_t>(dice[i])];
    return counts;
}

bool AllHeld(const HeldDice& hold) {
    return std::all_of(hold.begin(), hold.end(), [](bool h) { return h; });
}

// Entries match on the category. Holds match when they keep the same faces, so keeping either of
// two equal dice is the same move.
bool Same(const Move& move, const Decision& decision) {
    if (move.enter != decision.enter) return false;
    if (move.enter) return move.place == decision.place;
    return HeldValues(decision.dice, move.hold) == HeldValues(decision.dice, decision.hold);
}

} // namespace

PointValues PlayedPoints(const GameRecord& record, const ScoreCard& now,
                         const PointValues& inForce) {
    // Each category already entered takes the value it was entered with. Open categories keep the
    // value in force, and categories without a fixed value are skipped.
    PointValues points = inForce;
    const Decision* lastEntry = nullptr;
    for (const Decision& decision : record.decisions) {
        if (!decision.enter) continue;
        lastEntry = &decision;
        if (const auto value = FixedValueOf(decision.place)) points.*value = decision.values.*value;
    }
    // The last entry set the finished card's bonus; until then the next entry
    // sets it at the value in force.
    if (TakenOf(now) == FullCard && lastEntry) points.bonus = lastEntry->values.bonus;
    return points;
}

bool PointsChanged(const GameRecord& record, const ScoreCard& now, const PointValues& inForce) {
    // An empty record counts as unchanged.
    if (record.decisions.empty()) return false;
    const PointValues& first = record.decisions.front().values;
    if (std::any_of(record.decisions.begin(), record.decisions.end(),
                    [&](const Decision& d) { return d.values != first; }))
        return true;
    // What is still to play counts at the values in force now.
    return TakenOf(now) != FullCard && first != inForce;
}

std::int64_t FinalTotal(const ScoreCard& card) {
    return CardPointsOf(card) + card.Bonus;
}

GameReview ReviewGame(const Solution& solution, const GameRecord& record, const ScoreCard& now) {
    GameReview review;
    review.points = solution.GamePoints();
    review.expectedAtStart = ExpectedFinalTotal(solution, record.start);
    // The course starts with the expectation for the record's start card. It therefore has one
    // value more than there are reviewed decisions.
    review.course.push_back(review.expectedAtStart);
    // A free roll is judged neither as a decision nor as luck: from the value
    // before it to the value of the roll it brought, the change is its own.
    std::optional<double> beforeFreeRoll;
    for (const Decision& decision : record.decisions) {
        const Position position{decision.card, decision.dice, decision.rollCount};
        const auto moves = RankMoves(solution, position);
        // A position without ranked moves is left out: no row and no course value.
        if (moves.empty()) continue;
        DecisionReview entry;
        entry.decision = decision;
        entry.best = moves.front();
        // The decision after a free roll closes it. Its best total minus the best total at the
        // free roll is the roll's gain; 250.40 then 253.10 adds 270.
        if (beforeFreeRoll) {
            review.freeRollCents += Cents(entry.best.expectedFinalTotal) - Cents(*beforeFreeRoll);
            beforeFreeRoll.reset();
        }
        if (decision.freeRoll) {
            ++review.freeRolls;
            // A free roll is scored at the position's best, so it never shows a loss.
            entry.chosen = entry.best.expectedFinalTotal;
            beforeFreeRoll = entry.chosen;
        } else if (!decision.enter && AllHeld(decision.hold)) {
            // Rolling with every die held only puts the choice off by a roll.
            const Position later{decision.card, decision.dice, decision.rollCount + 1};
            const auto laterMoves = RankMoves(solution, later);
            entry.chosen = laterMoves.empty() ? moves.front().expectedFinalTotal
                                              : laterMoves.front().expectedFinalTotal;
        } else {
            const auto made = std::find_if(moves.begin(), moves.end(),
                                           [&](const Move& m) { return Same(m, decision); });
            // A move not found among the ranked moves scores 0, so its loss is the whole best
            // total.
            entry.chosen = made != moves.end() ? made->expectedFinalTotal : 0;
        }
        // The alternative is the highest-ranked move that differs from the one made; for a best
        // move that is the runner-up.
        const auto other = std::find_if(moves.begin(), moves.end(),
                                        [&](const Move& m) { return !Same(m, decision); });
        if (other != moves.end()) {
            entry.second = *other;
            entry.hasSecond = true;
        }
        if (decision.freeRoll) {
            entry.madeBest = true;
        } else if (EquallyGood(entry.best.expectedFinalTotal, entry.chosen)) {
            entry.madeBest = true;
            entry.chosen = std::max(entry.chosen, entry.best.expectedFinalTotal);
            entry.equallyGood =
                entry.hasSecond && EquallyGood(entry.second.expectedFinalTotal, entry.chosen);
        } else {
            // The loss is the difference of the rounded totals and is never negative. Best 251.237
            // and chosen 249.994 give 25124 − 24999 = 125.
            entry.lossCents = std::max<std::int64_t>(0, Cents(entry.best.expectedFinalTotal) -
                                                            Cents(entry.chosen));
        }
        review.skillLossCents += entry.lossCents;
        review.course.push_back(entry.chosen);
        review.decisions.push_back(entry);
    }
    review.finished = TakenOf(now) == FullCard;
    // An unfinished game takes the last course value as its result.
    review.result = review.finished ? static_cast<double>(FinalTotal(now)) : review.course.back();
    // Start 250.00, result 240.00, losses 5.00 and no free rolls give −1000 + 500 = −500
    // hundredths of luck.
    review.luckCents = Cents(review.result) - Cents(review.expectedAtStart) +
                       review.skillLossCents - review.freeRollCents;
    return review;
}
