/*
 * Plays whole games with random dice from a starting card and averages their final totals over
 * several threads. Simulate gives each thread its own Player, seeded from the seed and the thread
 * number, and its own Sums. The Sums are merged only after all threads have joined. A Player plays
 * turns until the card is full, choosing holds and entries either from the solver's per-turn
 * tables and stored values or from a simple rule.
 */
#include "simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>

namespace solver {

namespace {

class Player {
public:
    Player(const Solution& solution, Strategy strategy, std::uint64_t seed)
        : solution(solution), turn(solution.GamePoints()), strategy(strategy), random(seed) {}

    // The card is taken by value, so each game starts again from the same card. The bonus is added
    // once at the end, when the upper sum reaches BonusThreshold.
    std::int64_t Play(ScoreCard card) {
        while (TakenOf(card) != FullCard)
            PlayTurn(card);
        std::int64_t total = CardPointsOf(card);
        if (UpperSumOf(card) >= BonusThreshold) total += solution.GamePoints().bonus;
        return total;
    }

private:
    void PlayTurn(ScoreCard& card) {
        const TakenSet taken = TakenOf(card);
        const int upperSum = UpperSumOf(card);
        const TurnTables* tables =
            strategy == Strategy::Optimal ? &Tables(taken, upperSum) : nullptr;
        DiceValues dice{};
        HeldDice held{};
        // held starts all false, so every die is rolled first; later rolls renew only the dice not
        // held. Holding all five ends the rolling early.
        for (int roll = 1; roll <= 3; ++roll) {
            for (std::size_t i = 0; i < 5; ++i)
                if (!held[i]) dice[i] = die(random);
            if (roll == 3) break;
            // keep2 decides after the first roll and keep3 after the second; the Simple strategy
            // ignores the tables.
            held = tables ? BestHold(dice, roll == 1 ? tables->keep2 : tables->keep3)
                          : MostFrequent(dice);
            if (std::all_of(held.begin(), held.end(), [](bool h) { return h; })) break;
        }
        const int place = strategy == Strategy::Optimal ? BestEntry(taken, upperSum, dice)
                                                        : HighestScore(taken, dice);
        card.Slot(place).Taken = true;
        card.Slot(place).Points = ScoreCategory(place, dice, solution.GamePoints());
    }

    // The turns from the states that many games pass through (the first turn
    // above all) are solved once and kept.
    const TurnTables& Tables(TakenSet taken, int upperSum) {
        // Sums above UpperCap share one state. The state picks a slot by modulo 2048, and a
        // different state found there is overwritten, so a state whose slot was reused is solved
        // again.
        const std::size_t state = Solution::Index()(taken, std::min(upperSum, UpperCap));
        Slot& slot = cache[state % cache.size()];
        if (slot.state != state) {
            turn.Solve(taken, upperSum, solution, *slot.tables);
            slot.state = state;
        }
        return *slot.tables;
    }

    // Keeping all five dice stands for entering now or after another look.
    static HeldDice BestHold(const DiceValues& dice, const std::array<double, KeptSets>& keep) {
        const DiceSets& sets = DiceSets::Get();
        HeldDice best{};
        double bestValue = -INFINITY;
        // Each of the 32 masks selects dice by position, and the table is looked up by the
        // multiset of their values. Masks with equal values therefore tie, and the lowest mask
        // wins, since only a greater value replaces the best.
        for (unsigned subset = 0; subset < 32; ++subset) {
            std::array<int, 7> counts{};
            for (std::size_t i = 0; i < 5; ++i)
                if (subset & (1u << i)) ++counts[static_cast<std::size_t>(dice[i])];
            const double value = keep[static_cast<std::size_t>(sets.Index(counts))];
            if (value > bestValue) {
                bestValue = value;
                for (std::size_t i = 0; i < 5; ++i)
                    best[i] = subset & (1u << i);
            }
        }
        return best;
    }

    // Picks the open place with the highest score now plus the stored value of the card
    // afterwards. The upper sum grows only for places up to LastPlaceOfPart1, and ties keep the
    // lowest place.
    int BestEntry(TakenSet taken, int upperSum, const DiceValues& dice) const {
        int best = 0;
        double bestValue = -INFINITY;
        for (int place = 1; place <= CategoryCount; ++place) {
            if (taken & PlaceBit(place)) continue;
            const std::int32_t score = ScoreCategory(place, dice, solution.GamePoints());
            const int after = place <= LastPlaceOfPart1 ? upperSum + score : upperSum;
            const double value =
                score + solution.Value(static_cast<TakenSet>(taken | PlaceBit(place)), after);
            if (value > bestValue) {
                bestValue = value;
                best = place;
            }
        }
        return best;
    }

    // Counting down from 6 and replacing only on a strictly greater count, ties go to the higher
    // value: with 2,2,5,5,1 the fives are held.
    static HeldDice MostFrequent(const DiceValues& dice) {
        const auto counts = CountValues(dice);
        int value = 6;
        for (int v = 6; v >= 1; --v)
            if (counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(value)])
                value = v;
        HeldDice held{};
        for (std::size_t i = 0; i < 5; ++i)
            held[i] = dice[i] == value;
        return held;
    }

    // Enters where the dice score most right now, with no look ahead, and the first open place
    // wins ties. best stays 0 only when no place is open, which Play's loop never lets happen.
    int HighestScore(TakenSet taken, const DiceValues& dice) const {
        int best = 0;
        std::int64_t bestScore = 0;
        for (int place = 1; place <= CategoryCount; ++place) {
            if (taken & PlaceBit(place)) continue;
            const std::int32_t score = ScoreCategory(place, dice, solution.GamePoints());
            if (best == 0 || score > bestScore) {
                best = place;
                bestScore = score;
            }
        }
        return best;
    }

    const Solution& solution;
    TurnSolver turn;
    Strategy strategy;
    std::mt19937_64 random;
    std::uniform_int_distribution<int> die{1, 6};
    struct Slot {
        std::size_t state = SIZE_MAX;
        std::unique_ptr<TurnTables> tables = std::make_unique<TurnTables>();
    };
    // 2048 slots, each owning a heap-allocated TurnTables; they are created once per Player and
    // reused across all its games.
    std::vector<Slot> cache = std::vector<Slot>(2048);
};

// Mean and sum of squared deviations, kept by Welford's update: the textbook
// sum-of-squares formula cancels to nothing when totals are large.
struct Sums {
    double count = 0;
    double mean = 0;
    double squares = 0;

    void Add(double value) {
        count += 1;
        const double delta = value - mean;
        mean += delta / count;
        // Uses the mean from before and after the update. Adding 10 then 20 gives mean 10 with
        // squares 0, then delta 10, mean 15 and squares 10 * 5 = 50, which equals (10-15)² +
        // (20-15)².
        squares += delta * (value - mean);
    }
    // Chan's rule for two partial results.
    void Merge(const Sums& other) {
        // Returning early also keeps two empty parts from dividing by a zero total.
        if (other.count == 0) return;
        const double total = count + other.count;
        const double delta = other.mean - mean;
        mean += delta * other.count / total;
        squares += other.squares + delta * delta * count * other.count / total;
        count = total;
    }
};

} // namespace

SimulationResult Simulate(const Solution& solution, std::size_t games, std::uint64_t seed,
                          Strategy strategy, const ScoreCard& start, unsigned threads) {
    // 0 means one thread per hardware thread, at least 1. The second step allows no more threads
    // than games, and one thread when there are no games.
    threads = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(games, 1)));
    std::vector<Sums> sums(threads);
    {
        // The jthreads join as this block ends, so every Sums is complete before the merge below.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                // Each thread's seed is offset by t times a fixed odd constant, so the results
                // depend on the thread count as well as the seed.
                Player player(solution, strategy, seed + t * 0x9E3779B97F4A7C15ull);
                // The remainder goes to the first threads: 10 games on 4 threads gives shares of
                // 3, 3, 2 and 2.
                const std::size_t share = games / threads + (t < games % threads ? 1 : 0);
                for (std::size_t g = 0; g < share; ++g) {
                    sums[t].Add(static_cast<double>(player.Play(start)));
                }
            });
    }
    SimulationResult result;
    result.games = games;
    if (games == 0) return result;
    Sums all;
    for (const Sums& s : sums)
        all.Merge(s);
    const double n = static_cast<double>(games);
    result.mean = all.mean;
    // The standard error of the mean is sqrt(s²/n), with sample variance s² = squares/(n-1); a
    // single game leaves it at 0.
    if (games > 1) result.standardError = std::sqrt(all.squares / (n - 1) / n);
    return result;
}

} // namespace solver
