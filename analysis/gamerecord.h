#pragma once

#include "game/scoring.h"
#include "solver/solver.h"

#include <array>
#include <vector>

// Every decision of a game as it was taken, and what the solver makes of it.

struct Decision {
    ScoreCard card; // as it stood when the decision was taken
    DiceValues dice{};
    int rollCount = 0;          // the decision followed this roll of the turn
    bool enter = false;         // entered a category, else rolled again
    int place = 0;              // the category entered
    std::array<bool, 5> hold{}; // the dice held for the next roll
};

struct GameRecord {
    ScoreCard start; // the card when the record began
    std::vector<Decision> decisions;
};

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
