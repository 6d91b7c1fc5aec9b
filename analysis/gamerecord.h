#pragma once

#include "rules/decisions.h"
#include "rules/scoring.h"
#include "solver/solver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What the solver makes of every decision of a game.

// The points a game is judged by: the value each fixed-value category was
// entered at, the bonus as the finished card has it, and for what is still
// open the values in force now.
PointValues PlayedPoints(const GameRecord& record, const ScoreCard& now,
                         const PointValues& inForce);
// Whether the point values changed while the game went on.
bool PointsChanged(const GameRecord& record, const ScoreCard& now, const PointValues& inForce);

struct DecisionReview {
    Decision decision;
    double chosen = 0;   // expected final total after the move made
    solver::Move best;   // the best move of the position
    solver::Move second; // the best move other than the one made (for a good move)
    bool hasSecond = false;
    // The move made was as good as the best but for rounding; and so was the
    // second then.
    bool madeBest = false;
    bool equallyGood = false;
    // Expected points the move made gave away, in hundredths: the difference of
    // the two totals as the window shows them. Never for equally good moves.
    std::int64_t lossCents = 0;
};

struct GameReview {
    PointValues points; // the points the game was judged by
    double expectedAtStart = 0;
    std::vector<DecisionReview> decisions;
    std::int64_t skillLossCents = 0; // the sum of the losses
    bool finished = false;
    // The final total of a finished game, else the expected final total after
    // the last decision.
    double result = 0;
    // Cheat mode's free rolls, and what they changed of the expected total.
    int freeRolls = 0;
    std::int64_t freeRollCents = 0;
    // What the dice gave beyond expectation: result - expectedAtStart + skill,
    // less what the free rolls brought. All in the hundredths shown.
    std::int64_t luckCents = 0;
    // The expected final total at the start and after each decision.
    std::vector<double> course;
};

// The final total of a full card: its points and the bonus as the card shows it.
std::int64_t FinalTotal(const ScoreCard& card);

GameReview ReviewGame(const solver::Solution& solution, const GameRecord& record,
                      const ScoreCard& now);
