#pragma once

#include "rules/decisions.h"
#include "rules/scoring.h"
#include "solver/solver.h"

#include <array>
#include <vector>

// What the solver makes of every decision of a game.

struct DecisionReview {
    Decision decision;
    double chosen = 0;   // expected final total after the move made
    solver::Move best;   // the best move of the position
    solver::Move second; // the best move other than the one made (for a good move)
    bool hasSecond = false;
    double loss = 0; // expected points the move made gave away
};

struct GameReview {
    double expectedAtStart = 0;
    std::vector<DecisionReview> decisions;
    double skillLoss = 0; // sum of the losses
    bool finished = false;
    // The final total of a finished game, else the expected final total after
    // the last decision.
    double result = 0;
    // What the dice gave beyond expectation: result - expectedAtStart + skillLoss.
    double luck = 0;
    // The expected final total at the start and after each decision.
    std::vector<double> course;
};

// The final total of a full card: the points with the bonus the solver counts.
double FinalTotal(const ScoreCard& card, const solver::Points& points);

GameReview ReviewGame(const solver::Solution& solution, const GameRecord& record,
                      const ScoreCard& now);
