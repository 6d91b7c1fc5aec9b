#pragma once

#include "rules/scoring.h"
#include "solver/dicesets.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The strategy that maximises the expected final total of a game, computed by
// backward induction over the states between turns: the set of taken
// categories and the part-1 sum (capped at the bonus threshold, beyond which
// it no longer matters).
namespace solver {

using TakenSet = std::uint16_t; // bit place - 1 is set when the place is taken
constexpr TakenSet FullCard = (1u << CategoryCount) - 1;
constexpr int UpperCap = BonusThreshold;

constexpr TakenSet PlaceBit(int place) {
    return static_cast<TakenSet>(1u << (place - 1));
}

// Where the solved values of the states live: only the part-1 sums that the
// taken part-1 categories can actually add up to are stored.
class StateIndex {
public:
    StateIndex();
    bool Reachable(TakenSet taken, int upperSum) const;
    // The state must be reachable.
    std::size_t operator()(TakenSet taken, int upperSum) const {
        const unsigned upper = taken & 63u;
        return std::size_t{perLowerSet} * (taken >> LastPlaceOfPart1) + offset[upper] +
               rank[upper][static_cast<std::size_t>(upperSum)];
    }
    std::size_t Count() const { return count; }
    std::uint64_t UpperSums(TakenSet taken) const { return reachable[taken & 63u]; }

private:
    std::array<std::uint64_t, 64> reachable{}; // bit s: sum s reachable with these part-1 places
    std::array<std::uint32_t, 64> offset{};
    std::array<std::array<std::uint8_t, 64>, 64> rank{}; // how many reachable sums are below
    std::uint32_t perLowerSet = 0;
    std::size_t count = 0;
};

// The vector instructions the solve's inner loops are built for. Every one
// gives the same table to the last bit; they differ only in speed.
enum class InstructionSet { Baseline, Avx2, Avx512 };

// Those this processor can run, the baseline first and the fastest last.
std::vector<InstructionSet> SupportedInstructionSets();
const char* InstructionSetName(InstructionSet set); // "SSE2", "AVX2", "AVX-512"

struct SolveOptions {
    unsigned threads = 0; // 0: every core
    // Empty: the fastest the processor has. One it lacks is refused.
    std::optional<InstructionSet> instructions;
    // Solve only the states that can follow this set of taken categories.
    TakenSet from = 0;
    const std::atomic<bool>* cancel = nullptr;
    // Called on the solving thread as the work goes on, with the share done (0..1).
    std::function<void(double)> progress;
    // Told of a failure that costs no result (a table that could not be kept).
    std::function<void(const char*)> warning;
};

// The expected points still to come, bonus included, of every state under
// optimal play.
class Solution {
public:
    Solution(const PointValues& points, std::vector<double> values);

    const PointValues& GamePoints() const { return points; }
    // Expected points still to come from the start of a turn (the card's
    // points so far not included). The part-1 sum may exceed the cap.
    double Value(TakenSet taken, int upperSum) const;
    bool Solved(TakenSet taken, int upperSum) const;
    const std::vector<double>& Values() const { return values; }
    static const StateIndex& Index();

private:
    PointValues points;
    std::vector<double> values;
    const StateIndex* index;
};

std::optional<Solution> Solve(const PointValues& points, const SolveOptions& options = {});

// Everything a turn from one state is decided by. "After roll n" holds the
// value of each roll n, and "keep n" the value of each kept multiset before
// roll n; the last roll's value is the best entry.
struct TurnTables {
    std::array<double, Rolls> afterRoll3{};
    std::array<double, KeptSets> keep3{};
    std::array<double, Rolls> afterRoll2{};
    std::array<double, KeptSets> keep2{};
    std::array<double, Rolls> afterRoll1{};
    double start = 0; // the value of the state
};

// The tables of one turn, given a solution that holds the value of every state
// the turn may lead to. The whole solve works many states at a time; this one
// state's form serves the hint, the simulation and the tests.
class TurnSolver {
public:
    explicit TurnSolver(const PointValues& points);
    void Solve(TakenSet taken, int upperSum, const Solution& next, TurnTables& tables) const;
    std::int32_t Score(int place, int roll) const {
        return scores[IndexFromOne(place)][static_cast<std::size_t>(roll)];
    }

private:
    void Entries(TakenSet taken, int upperSum, const Solution& next,
                 std::array<double, Rolls>& best) const;
    std::array<std::array<std::int32_t, Rolls>, CategoryCount> scores{};
    std::array<std::array<double, Rolls>, CategoryCount> scoreValues{};
};

// A position on the table: the card, the dice, and how many rolls were made.
struct Position {
    ScoreCard card;
    DiceValues dice{};
    int rollCount = 0;
};

struct Move {
    bool enter = false;
    int place = 0;                 // entering: the category
    HeldDice hold{};               // rolling again: the dice held, left to right
    double expectedFinalTotal = 0; // with optimal play from then on
};

TakenSet TakenOf(const ScoreCard& card);
int UpperSumOf(const ScoreCard& card);
// Points on the card without the bonus, which the solver counts itself.
std::int64_t CardPointsOf(const ScoreCard& card);

// Expected totals this close (relative 1e-12, or 1e-12 points when that is
// more) are the same: only the rounding of the arithmetic tells them apart. The
// solve's own error stays below 1e-14 relative, so a real difference, even
// between totals near 2^31, is never taken for one.
bool EquallyGood(double a, double b);

// Every sensible move of the position, best first (of equally good moves, the
// entries first: a roll that changes nothing is no better than entering now): entries into free
// categories and, while a roll is left, the distinct ways of holding dice (holding all five is left
// out: it equals entering later). Empty before the turn's first roll and on a full card.
std::vector<Move> RankMoves(const Solution& solution, const Position& position);
// Expected final total at the start of the position's turn.
double ExpectedFinalTotal(const Solution& solution, const ScoreCard& card);

} // namespace solver
