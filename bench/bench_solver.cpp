// The solver's costs: a full solve with one thread and with two (or every
// core), for each instruction set the processor has, the table's size, one
// hint, and a simulation of optimal play beside the exact expectation.
// Usage: bench_solver [games [runs]]  (one million games, best of 5 solves)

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

std::pair<Timing, Solution> TimedSolve(unsigned threads, InstructionSet set, int runs) {
    Timing best;
    std::optional<Solution> solution;
    for (int run = 0; run < runs; ++run) {
        SolveOptions options;
        options.threads = threads;
        options.instructions = set;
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

    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const unsigned many = std::max(2u, cores);

    std::optional<Solution> first;
    double baseline[2] = {0, 0};
    for (const InstructionSet set : SupportedInstructionSets()) {
        const auto [single, solution] = TimedSolve(1, set, runs);
        const auto [all, again] = TimedSolve(many, set, runs);
        if (!first) {
            first = solution;
            baseline[0] = single.wall;
            baseline[1] = all.wall;
        }
        const char* name = InstructionSetName(set);
        std::printf("solver: full solve, %-7s 1 thread  %.3f s (best of %d; %.3f s processor "
                    "time; %.2fx the baseline)\n",
                    name, single.wall, runs, single.cpu, baseline[0] / single.wall);
        std::printf("solver: full solve, %-7s %u threads %.3f s (best of %d; %.3f s processor "
                    "time; %.2fx the baseline; %.2fx one thread)\n",
                    name, many, all.wall, runs, all.cpu, baseline[1] / all.wall,
                    single.wall / all.wall);
        if (again.Values() != solution.Values()) std::printf("solver: THREADS CHANGED THE TABLE\n");
        if (solution.Values() != first->Values())
            std::printf("solver: %s CHANGED THE TABLE\n", name);
    }
    const Solution& solution = *first;
    const double exact = solution.Value(0, 0);
    std::printf("solver: expected final total (default points) %.6f\n", exact);
    std::printf("solver: table %zu states, %.2f MB\n", solution.Values().size(),
                solution.Values().size() * sizeof(double) / 1e6);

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
