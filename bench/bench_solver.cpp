// The solver's costs: a full solve on one core and on all, the table's size,
// one hint, and a simulation of optimal play beside the exact expectation.
// Usage: bench_solver [games]  (one million by default)

#include "solver/simulation.h"
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>
#include <vector>

using namespace solver;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Timing {
    double wall = 1e300; // the best of the runs: on a shared machine others only add
    double cpu = 0;      // processor time of that run, all threads together
};

std::pair<Timing, Solution> TimedSolve(unsigned threads, int runs) {
    Timing best;
    std::optional<Solution> solution;
    for (int run = 0; run < runs; ++run) {
        SolveOptions options;
        options.threads = threads;
        const std::clock_t cpu = std::clock();
        const auto started = Clock::now();
        solution = Solve({}, options);
        const double wall = Seconds(started);
        if (wall < best.wall) best = {wall, double(std::clock() - cpu) / CLOCKS_PER_SEC};
    }
    return {best, std::move(*solution)};
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t games = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());

    const auto [single, solution] = TimedSolve(1, 3);
    const auto [all, again] = TimedSolve(cores, 3);
    const double exact = solution.Value(0, 0);
    std::printf("solver: expected final total (default points) %.6f\n", exact);
    std::printf("solver: full solve, 1 thread  %.3f s (best of 3; %.3f s processor time)\n",
                single.wall, single.cpu);
    std::printf("solver: full solve, %u threads %.3f s (best of 3; %.3f s processor time)\n", cores,
                all.wall, all.cpu);
    std::printf("solver: table %zu states, %.2f MB\n", solution.Values().size(),
                solution.Values().size() * sizeof(double) / 1e6);
    if (again.Values() != solution.Values()) std::printf("solver: THREADS CHANGED THE TABLE\n");

    // A hint early in the game, where the turn has the most to weigh.
    const Position position{ScoreCard{}, {6, 6, 6, 6, 2}, 1};
    const int hints = 200;
    const auto started = Clock::now();
    std::size_t moves = 0;
    for (int i = 0; i < hints; ++i)
        moves += RankMoves(solution, position).size();
    std::printf("solver: one hint (first roll of a game, %zu moves) %.3f ms\n", moves / hints,
                Seconds(started) * 1000 / hints);

    const auto simulated = Clock::now();
    const auto optimal = Simulate(solution, games, 20261217, Strategy::Optimal);
    const double took = Seconds(simulated);
    std::printf("solver: simulated %zu games of optimal play: mean %.4f +- %.4f (standard "
                "error), exact %.6f, off by %.2f standard errors, %.1f s\n",
                optimal.games, optimal.mean, optimal.standardError, exact,
                optimal.standardError > 0 ? (optimal.mean - exact) / optimal.standardError : 0.0,
                took);
    const auto simple =
        Simulate(solution, std::min<std::size_t>(games, 100'000), 20261217, Strategy::Simple);
    std::printf("solver: simple strategy (keep the most frequent value, enter the highest "
                "score) over %zu games: mean %.4f\n",
                simple.games, simple.mean);
    return 0;
}
