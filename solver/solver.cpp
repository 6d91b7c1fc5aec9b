#include "solver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

namespace solver {

namespace {

constexpr double Impossible = -std::numeric_limits<double>::infinity();

bool IsUpper(int place) {
    return place <= LastPlaceOfPart1;
}

// The most that the free part-1 categories can still add.
int MostStillInPart1(TakenSet taken) {
    int most = 0;
    for (int place = 1; place <= LastPlaceOfPart1; ++place)
        if (!(taken & PlaceBit(place))) most += 5 * place;
    return most;
}

int Capped(int upperSum) {
    return std::clamp(upperSum, 0, UpperCap);
}

// The value of every kept multiset, given the value of every roll that may
// follow: a kept set of k dice is worth the average of its six extensions.
void KeepValues(const std::array<double, Rolls>& afterRoll, std::array<double, KeptSets>& keep) {
    const DiceSets& sets = DiceSets::Get();
    std::copy(afterRoll.begin(), afterRoll.end(), keep.begin() + FirstRoll);
    for (int m = FirstRoll - 1; m >= 0; --m) {
        const auto& ext = sets.extend[static_cast<std::size_t>(m)];
        double sum = 0;
        for (int i = 0; i < 6; ++i)
            sum += keep[static_cast<std::size_t>(ext[static_cast<std::size_t>(i)])];
        keep[static_cast<std::size_t>(m)] = sum / 6.0;
    }
}

// The value of each roll when any of its dice may be kept for the next one:
// the best over its sub-multisets, found by removing one die at a time.
void BestKeep(const std::array<double, KeptSets>& keep, std::array<double, Rolls>& afterRoll) {
    const DiceSets& sets = DiceSets::Get();
    std::array<double, KeptSets> best;
    best[0] = keep[0];
    for (std::size_t m = 1; m < KeptSets; ++m) {
        double b = keep[m];
        const auto& sub = sets.shrink[m];
        for (std::size_t i = 0; i < sets.shrinkCount[m]; ++i)
            b = std::max(b, best[static_cast<std::size_t>(sub[i])]);
        best[m] = b;
    }
    std::copy(best.begin() + FirstRoll, best.end(), afterRoll.begin());
}

} // namespace

// ---------------------------------------------------------------- the states

StateIndex::StateIndex() {
    for (unsigned upper = 0; upper < 64; ++upper) {
        std::uint64_t sums = 1; // bit s: part-1 sum s can be reached
        for (int v = 1; v <= 6; ++v) {
            if (!(upper & (1u << (v - 1)))) continue;
            std::uint64_t next = 0;
            for (int k = 0; k <= 5; ++k)
                for (int s = 0; s <= UpperCap; ++s)
                    if (sums & (std::uint64_t{1} << s))
                        next |= std::uint64_t{1} << std::min(UpperCap, s + v * k);
            sums = next;
        }
        reachable[upper] = sums;
        offset[upper] = perLowerSet;
        perLowerSet += static_cast<std::uint32_t>(std::popcount(sums));
    }
    count = std::size_t{perLowerSet} << (CategoryCount - LastPlaceOfPart1);
}

bool StateIndex::Reachable(TakenSet taken, int upperSum) const {
    return upperSum >= 0 && upperSum <= UpperCap && taken <= FullCard &&
           (reachable[taken & 63u] >> upperSum & 1u);
}

std::size_t StateIndex::operator()(TakenSet taken, int upperSum) const {
    const unsigned upper = taken & 63u;
    const std::uint64_t below = reachable[upper] & ((std::uint64_t{1} << upperSum) - 1);
    return std::size_t{perLowerSet} * (taken >> LastPlaceOfPart1) + offset[upper] +
           static_cast<std::size_t>(std::popcount(below));
}

// ---------------------------------------------------------------- one turn

TurnSolver::TurnSolver(const Points& points) {
    const DiceSets& sets = DiceSets::Get();
    const PointValues card = points.Card();
    for (int r = 0; r < Rolls; ++r) {
        const DiceValues dice = sets.RollDice(r);
        for (int place = 1; place <= CategoryCount; ++place) {
            const std::int32_t score = ScoreCategory(place, dice, card);
            scores[static_cast<std::size_t>(place - 1)][static_cast<std::size_t>(r)] = score;
            scoreValues[static_cast<std::size_t>(place - 1)][static_cast<std::size_t>(r)] = score;
        }
    }
}

void TurnSolver::Entries(TakenSet taken, int upperSum,
                         const std::function<double(TakenSet, int)>& next,
                         std::array<double, Rolls>& best) const {
    const DiceSets& sets = DiceSets::Get();
    best.fill(Impossible);
    for (int place = 1; place <= CategoryCount; ++place) {
        if (taken & PlaceBit(place)) continue;
        const auto after = static_cast<TakenSet>(taken | PlaceBit(place));
        if (IsUpper(place)) {
            // The entry's worth depends only on how many dice show the value.
            std::array<double, 6> byCount;
            for (int k = 0; k <= 5; ++k)
                byCount[static_cast<std::size_t>(k)] =
                    place * k + next(after, std::min(UpperCap, upperSum + place * k));
            for (std::size_t r = 0; r < Rolls; ++r) {
                const double value =
                    byCount[sets.counts[FirstRoll + r][static_cast<std::size_t>(place)]];
                best[r] = std::max(best[r], value);
            }
        } else {
            const double rest = next(after, upperSum);
            const auto& score = scoreValues[static_cast<std::size_t>(place - 1)];
            for (std::size_t r = 0; r < Rolls; ++r)
                best[r] = std::max(best[r], score[r] + rest);
        }
    }
}

void TurnSolver::Solve(TakenSet taken, int upperSum,
                       const std::function<double(TakenSet, int)>& next, TurnTables& tables) const {
    upperSum = Capped(upperSum);
    Entries(taken, upperSum, next, tables.afterRoll3);
    KeepValues(tables.afterRoll3, tables.keep3);
    BestKeep(tables.keep3, tables.afterRoll2);
    KeepValues(tables.afterRoll2, tables.keep2);
    BestKeep(tables.keep2, tables.afterRoll1);
    const DiceSets& sets = DiceSets::Get();
    double start = 0;
    for (std::size_t r = 0; r < Rolls; ++r)
        start += sets.rollChance[r] * tables.afterRoll1[r];
    tables.start = start;
}

double TurnSolver::Value(TakenSet taken, int upperSum,
                         const std::function<double(TakenSet, int)>& next,
                         TurnTables& scratch) const {
    Solve(taken, upperSum, next, scratch);
    return scratch.start;
}

// ---------------------------------------------------------------- the whole game

Solution::Solution(const Points& points, std::vector<double> values)
    : points(points), values(std::move(values)), index(&Index()) {
    if (this->values.size() != Index().Count())
        throw std::invalid_argument("solution of the wrong size");
}

const StateIndex& Solution::Index() {
    static const StateIndex index;
    return index;
}

bool Solution::Solved(TakenSet taken, int upperSum) const {
    upperSum = Capped(upperSum);
    return Index().Reachable(taken, upperSum) && !std::isnan(values[Index()(taken, upperSum)]);
}

double Solution::Value(TakenSet taken, int upperSum) const {
    upperSum = Capped(upperSum);
    if (!index->Reachable(taken, upperSum)) throw std::out_of_range("no such state");
    const double value = values[(*index)(taken, upperSum)];
    if (std::isnan(value)) throw std::out_of_range("state not solved");
    return value;
}

std::optional<Solution> Solve(const Points& points, const SolveOptions& options) {
    const StateIndex& index = Solution::Index();
    std::vector<double> values(index.Count(), std::numeric_limits<double>::quiet_NaN());
    const TurnSolver turn(points);
    const auto next = [&](TakenSet taken, int upperSum) { return values[index(taken, upperSum)]; };
    const auto cancelled = [&] { return options.cancel && options.cancel->load(); };

    std::array<std::vector<TakenSet>, CategoryCount + 1> levels;
    std::size_t total = 0;
    for (unsigned taken = 0; taken <= FullCard; ++taken)
        if ((taken & options.from) == options.from) {
            levels[static_cast<std::size_t>(std::popcount(taken))].push_back(
                static_cast<TakenSet>(taken));
            total += static_cast<std::size_t>(std::popcount(index.UpperSums(taken)));
        }

    std::size_t done = 0;
    for (TakenSet taken : levels[CategoryCount])
        for (int s = 0; s <= UpperCap; ++s)
            if (index.Reachable(taken, s)) {
                values[index(taken, s)] = s >= BonusThreshold ? points.bonus : 0;
                ++done;
            }

    unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    threads = std::max(1u, threads);
    for (int level = CategoryCount - 1; level >= 0; --level) {
        const auto& masks = levels[static_cast<std::size_t>(level)];
        if (masks.empty()) continue;
        std::atomic<std::size_t> nextMask{0};
        const auto work = [&] {
            TurnTables scratch;
            for (std::size_t i = nextMask++; i < masks.size() && !cancelled(); i = nextMask++) {
                const TakenSet taken = masks[i];
                // Below this part-1 sum the bonus is out of reach, and then the sum
                // no longer changes anything: one solve serves all those states.
                const int hopeless = UpperCap - MostStillInPart1(taken);
                double hopelessValue = std::numeric_limits<double>::quiet_NaN();
                std::uint64_t sums = index.UpperSums(taken);
                while (sums) {
                    const int s = std::countr_zero(sums);
                    sums &= sums - 1;
                    double& value = values[index(taken, s)];
                    if (s < hopeless) {
                        if (std::isnan(hopelessValue))
                            hopelessValue = turn.Value(taken, s, next, scratch);
                        value = hopelessValue;
                    } else {
                        value = turn.Value(taken, s, next, scratch);
                    }
                }
            }
        };
        const auto others =
            static_cast<unsigned>(std::min<std::size_t>(threads, masks.size()) - 1);
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < others; ++t)
            pool.emplace_back(work);
        work();
        pool.clear();
        if (cancelled()) return std::nullopt;
        for (TakenSet taken : masks)
            done += static_cast<std::size_t>(std::popcount(index.UpperSums(taken)));
        if (options.progress) options.progress(static_cast<double>(done) / total);
    }
    return Solution(points, std::move(values));
}

// ---------------------------------------------------------------- a position

TakenSet TakenOf(const ScoreCard& card) {
    TakenSet taken = 0;
    for (int place = 1; place <= CategoryCount; ++place)
        if (card.Slot(place).Taken) taken |= PlaceBit(place);
    return taken;
}

int UpperSumOf(const ScoreCard& card) {
    std::int64_t sum = 0;
    for (int place = 1; place <= LastPlaceOfPart1; ++place)
        sum += card.Slot(place).Points;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, UpperCap));
}

std::int64_t CardPointsOf(const ScoreCard& card) {
    std::int64_t sum = 0;
    for (const CategorySlot& slot : card.Slots)
        sum += slot.Points;
    return sum;
}

double ExpectedFinalTotal(const Solution& solution, const ScoreCard& card) {
    return static_cast<double>(CardPointsOf(card)) +
           solution.Value(TakenOf(card), UpperSumOf(card));
}

std::vector<Move> RankMoves(const Solution& solution, const Position& position) {
    std::vector<Move> moves;
    const TakenSet taken = TakenOf(position.card);
    if (position.rollCount <= 0 || taken == FullCard) return moves;
    for (int die : position.dice)
        if (die < 1 || die > 6) return moves;

    const int upperSum = UpperSumOf(position.card);
    const auto cardPoints = static_cast<double>(CardPointsOf(position.card));
    const auto next = [&](TakenSet after, int s) { return solution.Value(after, s); };
    const TurnSolver turn(solution.GamePoints());
    TurnTables tables;
    turn.Solve(taken, upperSum, next, tables);

    const DiceSets& sets = DiceSets::Get();
    const int roll = sets.IndexOfDice(position.dice) - FirstRoll;
    for (int place = 1; place <= CategoryCount; ++place) {
        if (taken & PlaceBit(place)) continue;
        const std::int32_t score = turn.Score(place, roll);
        const int after = IsUpper(place) ? upperSum + score : upperSum;
        Move move;
        move.enter = true;
        move.place = place;
        move.expectedFinalTotal =
            cardPoints + score +
            solution.Value(static_cast<TakenSet>(taken | PlaceBit(place)), after);
        moves.push_back(move);
    }
    if (position.rollCount < 3) {
        const auto& keep = position.rollCount == 1 ? tables.keep2 : tables.keep3;
        std::array<bool, KeptSets> seen{};
        for (unsigned held = 0; held < 31; ++held) {
            std::array<int, 7> counts{};
            Move move;
            for (std::size_t i = 0; i < 5; ++i)
                if (held & (1u << i)) {
                    move.hold[i] = true;
                    ++counts[static_cast<std::size_t>(position.dice[i])];
                }
            const auto kept = static_cast<std::size_t>(sets.Index(counts));
            if (seen[kept]) continue;
            seen[kept] = true;
            move.expectedFinalTotal = cardPoints + keep[kept];
            moves.push_back(move);
        }
    }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        return a.expectedFinalTotal > b.expectedFinalTotal;
    });
    return moves;
}

} // namespace solver
