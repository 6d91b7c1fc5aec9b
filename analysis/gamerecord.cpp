#include "gamerecord.h"

#include <algorithm>

using namespace solver;

namespace {

std::array<int, 7> HeldValues(const DiceValues& dice, const std::array<bool, 5>& hold) {
    std::array<int, 7> counts{};
    for (std::size_t i = 0; i < 5; ++i)
        if (hold[i]) ++counts[static_cast<std::size_t>(dice[i])];
    return counts;
}

bool AllHeld(const std::array<bool, 5>& hold) {
    return std::all_of(hold.begin(), hold.end(), [](bool h) { return h; });
}

bool Same(const Move& move, const Decision& decision) {
    if (move.enter != decision.enter) return false;
    if (move.enter) return move.place == decision.place;
    return HeldValues(decision.dice, move.hold) == HeldValues(decision.dice, decision.hold);
}

} // namespace

double FinalTotal(const ScoreCard& card, const Points& points) {
    double total = static_cast<double>(CardPointsOf(card));
    if (UpperSumOf(card) >= BonusThreshold) total += points.bonus;
    return total;
}

GameReview ReviewGame(const Solution& solution, const GameRecord& record, const ScoreCard& now) {
    GameReview review;
    review.expectedAtStart = ExpectedFinalTotal(solution, record.start);
    review.course.push_back(review.expectedAtStart);
    for (const Decision& decision : record.decisions) {
        const Position position{decision.card, decision.dice, decision.rollCount};
        const auto moves = RankMoves(solution, position);
        if (moves.empty()) continue;
        DecisionReview entry;
        entry.decision = decision;
        entry.best = moves.front();
        if (!decision.enter && AllHeld(decision.hold)) {
            // Rolling with every die held only puts the choice off by a roll.
            const Position later{decision.card, decision.dice, decision.rollCount + 1};
            const auto laterMoves = RankMoves(solution, later);
            entry.chosen = laterMoves.empty() ? moves.front().expectedFinalTotal
                                              : laterMoves.front().expectedFinalTotal;
        } else {
            const auto made = std::find_if(moves.begin(), moves.end(),
                                           [&](const Move& m) { return Same(m, decision); });
            entry.chosen = made != moves.end() ? made->expectedFinalTotal : 0;
        }
        const auto other = std::find_if(moves.begin(), moves.end(),
                                        [&](const Move& m) { return !Same(m, decision); });
        if (other != moves.end()) {
            entry.second = *other;
            entry.hasSecond = true;
        }
        entry.loss = std::max(0.0, entry.best.expectedFinalTotal - entry.chosen);
        review.skillLoss += entry.loss;
        review.course.push_back(entry.chosen);
        review.decisions.push_back(entry);
    }
    review.finished = TakenOf(now) == FullCard;
    review.result = review.finished ? FinalTotal(now, solution.GamePoints()) : review.course.back();
    review.luck = review.result - review.expectedAtStart + review.skillLoss;
    return review;
}
