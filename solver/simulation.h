#pragma once

#include "solver/solver.h"

#include <cstddef>
#include <cstdint>

// Plays many games with random dice to check the solver's expectations
// against what play actually yields.
namespace solver {

enum class Strategy {
    Optimal, // the solver's moves
    Simple,  // keep the most frequent value, then enter where it scores most now
};

struct SimulationResult {
    std::size_t games = 0;
    double mean = 0;
    double standardError = 0;
};

// Plays `games` games from the given card (by default an empty one), each to a
// full card, and reports the final totals, bonus included. The same seed
// gives the same games for the same number of threads.
SimulationResult Simulate(const Solution& solution, std::size_t games, std::uint64_t seed,
                          Strategy strategy = Strategy::Optimal, const ScoreCard& start = {},
                          unsigned threads = 0);

} // namespace solver
