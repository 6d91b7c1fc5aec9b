/*
 * Computes, by backward induction, the expected points still to come from every state between
 * turns, and ranks the moves of a position from those values. StateIndex gives each state (taken
 * categories, capped part-1 sum) a slot in one flat vector. Solve fills that vector level by
 * level, from the full card down, since a state's value needs only states with one more category
 * taken. Within a level, worker threads each run a SetSolver that merges part-1 sums leading to
 * the same game and hands blocks of them to a vector kernel chosen by instruction set. TurnSolver
 * works out one state's turn on its own, and RankMoves uses it to score entries and holds.
 */
#include "solver.h"

#include "solver/turnkernel.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

namespace solver {

static_assert(kernel::KeptSets == KeptSets && kernel::Rolls == Rolls,
              "the kernel walks the dice tables by their sizes");

namespace {

// The starting value of each roll's best entry, so that any free category replaces it.
constexpr double Impossible = -std::numeric_limits<double>::infinity();

bool IsUpper(int place) {
    return place <= LastPlaceOfPart1;
}

// Sums above the cap play alike, so they share one state; negative sums are treated as 0.
int Capped(int upperSum) {
    return std::clamp(upperSum, 0, UpperCap);
}

// The value of every kept multiset, given the value of every roll that may
// follow: a kept set of k dice is worth the average of its six extensions.
void KeepValues(const std::array<double, Rolls>& afterRoll, std::array<double, KeptSets>& keep) {
    const DiceSets& sets = DiceSets::Get();
    // Keeping all five dice makes the next roll the same dice, so those multisets take the roll
    // values as they are.
    std::copy(afterRoll.begin(), afterRoll.end(), keep.begin() + FirstRoll);
    // Runs downward so each extension's value is already filled in when m is reached. Applied
    // repeatedly, the plain average over six faces gives, for k kept dice, the chance-weighted
    // average over all the rolls of the other 5 - k dice.
    for (int m = FirstRoll - 1; m >= 0; --m) {
        const auto& ext = sets.extend[static_cast<std::size_t>(m)];
        const auto at = [&](std::size_t i) { return keep[static_cast<std::size_t>(ext[i])]; };
        // Summed in three pairs in a fixed order: floating-point addition is not associative, so
        // another grouping could change the last bits.
        keep[static_cast<std::size_t>(m)] =
            ((at(0) + at(1)) + (at(2) + at(3)) + (at(4) + at(5))) * (1.0 / 6.0);
    }
}

// The value of each roll when any of its dice may be kept for the next one:
// the best over its sub-multisets, found by removing one die at a time.
void BestKeep(const std::array<double, KeptSets>& keep, std::array<double, Rolls>& afterRoll) {
    const DiceSets& sets = DiceSets::Get();
    std::array<double, KeptSets> best;
    // The empty multiset has no smaller subset, so its best is its own keep value.
    best[0] = keep[0];
    // Runs upward so each one-die-smaller subset's best is already known. Taking the maximum over
    // these subsets, step by step, covers every sub-multiset. For a roll {2,2,5,5,6}, that is
    // keeping {}, {2}, {2,2,5,5} and so on.
    for (std::size_t m = 1; m < KeptSets; ++m) {
        double b = keep[m];
        const auto& sub = sets.shrink[m];
        for (std::size_t i = 0; i < sets.shrinkCount[m]; ++i)
            b = std::max(b, best[static_cast<std::size_t>(sub[i])]);
        best[m] = b;
    }
    // Only the five-dice multisets are rolls, and each gets the best keep found within it.
    std::copy(best.begin() + FirstRoll, best.end(), afterRoll.begin());
}

} // namespace

// ---------------------------------------------------------------- the states

StateIndex::StateIndex() {
    // One entry for each combination of the six part-1 places taken (the low six bits of a
    // TakenSet). For each, it builds a bitmask of every capped sum those places can add up to.
    // With only place 1 taken, the mask holds sums 0..5.
    for (unsigned upper = 0; upper < 64; ++upper) {
        std::uint64_t sums = 1; // bit s: part-1 sum s can be reached
        for (int v = 1; v <= 6; ++v) {
            if (!(upper & (1u << (v - 1)))) continue;
            std::uint64_t next = 0;
            // A place holds 0 to 5 dice showing its value, so it adds v * k for k from 0 to 5.
            for (int k = 0; k <= 5; ++k)
                for (int s = 0; s <= UpperCap; ++s)
                    if (sums & (std::uint64_t{1} << s))
                        next |= std::uint64_t{1} << std::min(UpperCap, s + v * k);
            sums = next;
        }
        reachable[upper] = sums;
        // rank[upper][s] counts the reachable sums below s, which places sum s among its set's
        // stored states. It is valid only for reachable s.
        for (int s = 0; s <= UpperCap; ++s)
            rank[upper][static_cast<std::size_t>(s)] =
                static_cast<std::uint8_t>(std::popcount(sums & ((std::uint64_t{1} << s) - 1)));
        // The states of each part-1 set follow one another, and perLowerSet ends as the count
        // across all 64 sets. That count is then the stride from one set of part-2 places to the
        // next.
        offset[upper] = perLowerSet;
        perLowerSet += static_cast<std::uint32_t>(std::popcount(sums));
    }
    // One block of perLowerSet states for each combination of part-2 places.
    count = std::size_t{perLowerSet} << (CategoryCount - LastPlaceOfPart1);
}

bool StateIndex::Reachable(TakenSet taken, int upperSum) const {
    // Range checks come before the table lookup, so out-of-range input returns false rather than
    // reading outside the tables.
    return upperSum >= 0 && upperSum <= UpperCap && taken <= FullCard &&
           (reachable[taken & 63u] >> upperSum & 1u);
}

// ---------------------------------------------------------------- one turn

TurnSolver::TurnSolver(const PointValues& points) {
    const DiceSets& sets = DiceSets::Get();
    for (int r = 0; r < Rolls; ++r) {
        const DiceValues dice = sets.RollDice(r);
        for (int place = 1; place <= CategoryCount; ++place) {
            const std::int32_t score = ScoreCategory(place, dice, points);
            scores[IndexFromOne(place)][static_cast<std::size_t>(r)] = score;
            // Kept twice: as integers for Score, and as doubles so that Entries adds without
            // converting.
            scoreValues[IndexFromOne(place)][static_cast<std::size_t>(r)] = score;
        }
    }
}

void TurnSolver::Entries(TakenSet taken, int upperSum, const Solution& next,
                         std::array<double, Rolls>& best) const {
    const DiceSets& sets = DiceSets::Get();
    // On a full card no entry is possible, and every roll stays Impossible.
    best.fill(Impossible);
    for (int place = 1; place <= CategoryCount; ++place) {
        if (taken & PlaceBit(place)) continue;
        const auto after = static_cast<TakenSet>(taken | PlaceBit(place));
        if (IsUpper(place)) {
            // The entry's worth depends only on how many dice show the value.
            std::array<double, 6> byCount;
            // Only the number k of dice showing the place's value matters, so the six possible
            // entries are worked out once, not once per roll. For place 3 with k = 2 this is 6
            // plus the value of the next state at sum + 6, capped. Value throws if that next state
            // is not in the solution.
            for (int k = 0; k <= 5; ++k)
                byCount[static_cast<std::size_t>(k)] =
                    place * k + next.Value(after, std::min(UpperCap, upperSum + place * k));
            for (std::size_t r = 0; r < Rolls; ++r) {
                const double value =
                    byCount[sets.counts[FirstRoll + r][static_cast<std::size_t>(place)]];
                best[r] = std::max(best[r], value);
            }
        } else {
            const double rest = next.Value(after, upperSum);
            const auto& score = scoreValues[IndexFromOne(place)];
            for (std::size_t r = 0; r < Rolls; ++r)
                best[r] = std::max(best[r], score[r] + rest);
        }
    }
}

void TurnSolver::Solve(TakenSet taken, int upperSum, const Solution& next,
                       TurnTables& tables) const {
    // Capped first so that the sums passed to next.Value and the index are in range.
    upperSum = Capped(upperSum);
    // Worked backward from the last roll: entries after roll 3, then keeps before roll 3, and so
    // on down to roll 1. The value of each step depends on the step after it.
    Entries(taken, upperSum, next, tables.afterRoll3);
    KeepValues(tables.afterRoll3, tables.keep3);
    BestKeep(tables.keep3, tables.afterRoll2);
    KeepValues(tables.afterRoll2, tables.keep2);
    BestKeep(tables.keep2, tables.afterRoll1);
    const DiceSets& sets = DiceSets::Get();
    // Four sums, roll r in sum r % 4, as the whole solve adds them.
    std::array<double, 4> sum{};
    for (std::size_t r = 0; r < Rolls; ++r)
        sum[r % 4] += sets.rollChance[r] * tables.afterRoll1[r];
    tables.start = (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// ---------------------------------------------------------------- the whole game

Solution::Solution(const PointValues& points, std::vector<double> values)
    : points(points), values(std::move(values)), index(&Index()) {
    // The vector must hold exactly one value per state the index knows of, or the indexing in
    // Value would run past its end.
    if (this->values.size() != Index().Count())
        throw std::invalid_argument("solution of the wrong size");
}

const StateIndex& Solution::Index() {
    static const StateIndex index;
    return index;
}

bool Solution::Solved(TakenSet taken, int upperSum) const {
    upperSum = Capped(upperSum);
    // A NaN marks a state left unsolved, as a partial solve leaves those outside options.from.
    return Index().Reachable(taken, upperSum) && !std::isnan(values[Index()(taken, upperSum)]);
}

double Solution::Value(TakenSet taken, int upperSum) const {
    upperSum = Capped(upperSum);
    // Throws both for a state no card can reach and for one not solved, rather than returning a
    // value.
    if (!index->Reachable(taken, upperSum)) throw std::out_of_range("no such state");
    const double value = values[(*index)(taken, upperSum)];
    if (std::isnan(value)) throw std::out_of_range("state not solved");
    return value;
}

std::vector<InstructionSet> SupportedInstructionSets() {
    std::vector<InstructionSet> sets = {InstructionSet::Baseline};
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) sets.push_back(InstructionSet::Avx2);
    if (__builtin_cpu_supports("avx512f")) sets.push_back(InstructionSet::Avx512);
#endif
    return sets;
}

const char* InstructionSetName(InstructionSet set) {
    switch (set) {
    case InstructionSet::Avx2:
        return "AVX2";
    case InstructionSet::Avx512:
        return "AVX-512";
    case InstructionSet::Baseline:
        break;
    }
#if defined(__x86_64__)
    return "SSE2";
#else
    return "baseline";
#endif
}

namespace {

kernel::Kernel KernelFor(std::optional<InstructionSet> wanted) {
    static const std::vector<InstructionSet> supported = SupportedInstructionSets();
    // With no set asked for, the last supported entry is used, the fastest in
    // SupportedInstructionSets' order. The processor check happens only once.
    const InstructionSet set = wanted.value_or(supported.back());
    if (std::find(supported.begin(), supported.end(), set) == supported.end())
        throw std::invalid_argument(std::string("this processor lacks ") + InstructionSetName(set));
    switch (set) {
#if defined(__x86_64__)
    case InstructionSet::Avx2:
        return kernel::Avx2();
    case InstructionSet::Avx512:
        return kernel::Avx512();
#endif
    // Baseline lands here, and so does every set on platforms other than x86-64.
    default:
        return kernel::Baseline();
    }
}

// The dice tables in the flat form the kernel reads.
static_assert((KeptSets - 1) * kernel::OffsetStride <= std::numeric_limits<kernel::Offset>::max());
struct KernelTables {
    std::vector<kernel::Offset> keepPlan;
    std::vector<kernel::Offset> bestPlan;
    std::vector<double> rollChance;
    // How many dice of each roll show the value v, by v - 1, as an offset.
    std::array<std::array<kernel::Offset, Rolls>, 6> upperPick{};
    kernel::Tables view{};

    KernelTables() {
        const DiceSets& sets = DiceSets::Get();
        const auto offset = [](std::size_t m) {
            return static_cast<kernel::Offset>(m * kernel::OffsetStride);
        };
        // Same order as KeepValues, from FirstRoll - 1 down to 0, with six extension offsets for
        // each multiset.
        for (std::size_t m = FirstRoll; m-- > 0;)
            for (const auto e : sets.extend[m])
                keepPlan.push_back(offset(static_cast<std::size_t>(e)));
        // Each group covers the multisets with a given number of one-die-smaller subsets (1 to 5).
        // Every entry is the multiset's offset followed by those subsets' offsets, so an entry
        // takes count + 1 slots.
        for (std::uint8_t count = 1; count <= 5; ++count) {
            for (std::size_t m = 1; m < KeptSets; ++m) {
                if (sets.shrinkCount[m] != count) continue;
                bestPlan.push_back(offset(m));
                for (std::size_t j = 0; j < count; ++j)
                    bestPlan.push_back(offset(static_cast<std::size_t>(sets.shrink[m][j])));
            }
            // bestGroupEnd[0] stays 0 from view's initialisation, so group 1 starts at the front
            // of the plan.
            view.bestGroupEnd[count] = static_cast<int>(bestPlan.size());
        }
        rollChance.assign(sets.rollChance.begin(), sets.rollChance.end());
        for (std::size_t v = 0; v < 6; ++v)
            for (std::size_t r = 0; r < Rolls; ++r)
                upperPick[v][r] = offset(sets.counts[FirstRoll + r][v + 1]);
        // The view points into this object's own vectors. Get keeps one instance alive for the
        // whole run, so the pointers stay valid.
        view.keepPlan = keepPlan.data();
        view.bestPlan = bestPlan.data();
        view.rollChance = rollChance.data();
    }

    static const KernelTables& Get() {
        static const KernelTables tables;
        return tables;
    }
};

// The part-1 sums of one set of taken categories that lead to the same game.
// Two sums do when, for every total that the free part-1 places can still
// add, both reach the bonus or both miss it: every turn from them is then the
// same arithmetic on the same values, down to the last bit. Below the reach of
// the bonus, for instance, the sum no longer matters at all.
struct SumGroups {
    std::array<int, 64> first{}; // the smallest sum of each group
    std::array<int, 64> group{}; // the group of each reachable sum
    int count = 0;
};

// Builds the groups that make up SumGroups. Two sums fall in the same group when they reach the
// bonus through the same set of totals the free places can still add.
SumGroups GroupSums(TakenSet taken, std::uint64_t reachable) {
    // The most the six part-1 places can add is 5 * 21 = 105, so the bitset needs 106 bits.
    std::bitset<5 * (1 + 2 + 3 + 4 + 5 + 6) + 1> still; // bit t: t can still be added
    still[0] = true;
    for (int place = 1; place <= LastPlaceOfPart1; ++place) {
        if (taken & PlaceBit(place)) continue;
        auto next = still;
        for (int k = 1; k <= 5; ++k)
            next |= still << static_cast<std::size_t>(place * k);
        still = next;
    }
    SumGroups groups;
    // A count no bitset can give, so the first reachable sum always opens a group.
    std::size_t lastReaching = still.size() + 1;
    for (std::uint64_t rest = reachable; rest; rest &= rest - 1) {
        const int sum = std::countr_zero(rest);
        // Counts the addable totals t with sum + t >= UpperCap. As the sum rises, this set of
        // totals only grows, so an equal count means an equal set. For example, with every part-1
        // place taken, only t = 0 remains. Every sum below the cap then counts 0 and forms one
        // group, and the cap counts 1 and forms another.
        const std::size_t reaching = (still >> static_cast<std::size_t>(UpperCap - sum)).count();
        if (reaching != lastReaching) {
            groups.first[static_cast<std::size_t>(groups.count++)] = sum;
            lastReaching = reaching;
        }
        groups.group[static_cast<std::size_t>(sum)] = groups.count - 1;
    }
    return groups;
}

// The groups depend on the part-1 places alone, so there are 64 of them.
const SumGroups& Groups(TakenSet taken) {
    // Built once on first use. C++ runs a static initialiser only once, even when several worker
    // threads reach it at the same time.
    static const std::array<SumGroups, 64> groups = [] {
        std::array<SumGroups, 64> all;
        for (unsigned upper = 0; upper < 64; ++upper)
            all[upper] = GroupSums(static_cast<TakenSet>(upper),
                                   Solution::Index().UpperSums(static_cast<TakenSet>(upper)));
        return all;
    }();
    return groups[taken & 63u];
}

// Each part-2 place's points for the kernel, as the list of the different
// ones and, for each roll, which of them it gives; the same for every turn.
struct LowerPoints {
    std::array<double, kernel::MostLowerPoints> points{};
    int count = 0;
    std::array<kernel::Offset, Rolls> pick{};
};
using LowerTables = std::array<LowerPoints, CategoryCount - LastPlaceOfPart1>;

// For each part-2 place, lists the different points it gives across all rolls and, for each roll,
// which entry of that list applies. A place that only ever scores 0 or one fixed value gets a list
// of two.
LowerTables MakeLowerTables(const TurnSolver& turn) {
    LowerTables lower;
    for (std::size_t j = 0; j < lower.size(); ++j) {
        const int place = LastPlaceOfPart1 + 1 + static_cast<int>(j);
        LowerPoints& l = lower[j];
        for (int r = 0; r < Rolls; ++r) {
            const auto score = static_cast<double>(turn.Score(place, r));
            const auto end = l.points.begin() + l.count;
            // Compared as doubles; exact equality is enough here because the values are whole
            // scores converted from integers.
            const auto known = std::find(l.points.begin(), end, score);
            if (known == end) {
                // The kernel has room for at most MostLowerPoints (32) different values per place.
                if (l.count == kernel::MostLowerPoints)
                    throw std::logic_error("a category with too many different points");
                l.points[static_cast<std::size_t>(l.count++)] = score;
            }
            l.pick[static_cast<std::size_t>(r)] =
                static_cast<kernel::Offset>((known - l.points.begin()) * kernel::OffsetStride);
        }
    }
    return lower;
}

// The turns from one set of taken categories, every part-1 sum that matters,
// a block of lanes at a time.
class SetSolver {
public:
    SetSolver(const LowerTables& lower, const kernel::Kernel& kernel, std::vector<double>& values)
        : kernel(kernel), values(values), index(Solution::Index()), tables(KernelTables::Get()),
          lower(lower) {}

    // Writes the value of every reachable sum of one taken set. It reads only states with one more
    // category taken, which must already be solved.
    void Solve(TakenSet taken) {
        const SumGroups& groups = Groups(taken);
        const int count = groups.count;
        const std::array<int, 64>& sums = groups.first;

        kernel::Turn turn;
        std::array<TakenSet, 6> upperAfter{};
        std::array<int, 6> upperPlace{};
        std::array<TakenSet, 8> lowerAfter{};
        // Builds the kernel's description of the free places, in order of place. Part-1 places get
        // their count tables; part-2 places get their lists of points and pick tables.
        for (int place = 1; place <= CategoryCount; ++place) {
            if (taken & PlaceBit(place)) continue;
            const auto after = static_cast<TakenSet>(taken | PlaceBit(place));
            if (IsUpper(place)) {
                const auto i = static_cast<std::size_t>(turn.upperCount++);
                upperAfter[i] = after;
                upperPlace[i] = place;
                turn.upperPick[i] = tables.upperPick[IndexFromOne(place)].data();
            } else {
                const auto j = static_cast<std::size_t>(turn.lowerCount++);
                lowerAfter[j] = after;
                const LowerPoints& l =
                    lower[static_cast<std::size_t>(place - LastPlaceOfPart1 - 1)];
                turn.lowerPoints[j] = l.points.data();
                turn.lowerPointCount[j] = l.count;
                turn.lowerPick[j] = l.pick.data();
            }
        }
        turn.upperValues = upperValues.data();
        turn.lowerRest = lowerRest.data();

        // Works on one lane per sum group, using each group's smallest sum. A set with 10 groups
        // runs one block of 8 lanes, then a block of 2.
        for (int first = 0; first < count; first += kernel::Lanes) {
            const int lanes = std::min(kernel::Lanes, count - first);
            std::array<int, kernel::Lanes> lane{};
            for (std::size_t l = 0; l < kernel::Lanes; ++l) // spare lanes repeat the last
                lane[l] = sums[static_cast<std::size_t>(first + std::min<int>(int(l), lanes - 1))];
            // Rows are ordered as place, then k, then lane: the layout the kernel's Turn expects.
            for (std::size_t i = 0; i < static_cast<std::size_t>(turn.upperCount); ++i) {
                const int place = upperPlace[i];
                for (int k = 0; k <= 5; ++k)
                    for (std::size_t l = 0; l < kernel::Lanes; ++l)
                        upperValues[(i * 6 + static_cast<std::size_t>(k)) * kernel::Lanes + l] =
                            place * k +
                            Value(upperAfter[i], std::min(UpperCap, lane[l] + place * k));
            }
            for (std::size_t j = 0; j < static_cast<std::size_t>(turn.lowerCount); ++j)
                for (std::size_t l = 0; l < kernel::Lanes; ++l)
                    lowerRest[j * kernel::Lanes + l] = Value(lowerAfter[j], lane[l]);

            // The eight-lane form is used only when more than four lanes hold real sums. The
            // narrow form still reads with a stride of Lanes.
            alignas(64) std::array<double, kernel::Lanes> start;
            (lanes > kernel::Lanes / 2 ? kernel.wide : kernel.narrow)(tables.view, turn,
                                                                      start.data());
            for (std::size_t l = 0; l < static_cast<std::size_t>(lanes); ++l)
                groupValue[static_cast<std::size_t>(first) + l] = start[l];
        }
        // Spreads each group's single result to every reachable sum in that group.
        for (std::uint64_t rest = index.UpperSums(taken); rest; rest &= rest - 1) {
            const int sum = std::countr_zero(rest);
            values[index(taken, sum)] =
                groupValue[static_cast<std::size_t>(groups.group[static_cast<std::size_t>(sum)])];
        }
    }

private:
    // Reads the shared vector directly, with no check for NaN.
    double Value(TakenSet taken, int upperSum) const { return values[index(taken, upperSum)]; }

    const kernel::Kernel& kernel;
    std::vector<double>& values;
    const StateIndex& index;
    const KernelTables& tables;
    const LowerTables& lower;
    // Up to six free part-1 places, each with six counts, each count with one value per lane.
    alignas(64) std::array<double, 6 * 6 * kernel::Lanes> upperValues{};
    // Room for up to eight free part-2 places, matching the sizes of the kernel's Turn arrays.
    alignas(64) std::array<double, 8 * kernel::Lanes> lowerRest{};
    // One result per group, indexed by group number, for the current block and the blocks before
    // it.
    std::array<double, 64> groupValue{};
};

} // namespace

std::optional<Solution> Solve(const PointValues& points, const SolveOptions& options) {
    const StateIndex& index = Solution::Index();
    const kernel::Kernel kernel = KernelFor(options.instructions);
    const LowerTables lower = MakeLowerTables(TurnSolver(points));
    // NaN marks states not yet solved; any left at the end are reported as unsolved by Solution.
    std::vector<double> values(index.Count(), std::numeric_limits<double>::quiet_NaN());
    const auto cancelled = [&] { return options.cancel && options.cancel->load(); };

    std::array<std::vector<TakenSet>, CategoryCount + 1> levels;
    std::size_t total = 0;
    // Only sets containing every category in options.from are kept, so the states that cannot
    // follow from it stay NaN. total counts the states that will be solved, which progress uses as
    // its denominator.
    for (unsigned taken = 0; taken <= FullCard; ++taken)
        if ((taken & options.from) == options.from) {
            levels[static_cast<std::size_t>(std::popcount(taken))].push_back(
                static_cast<TakenSet>(taken));
            total += static_cast<std::size_t>(std::popcount(index.UpperSums(taken)));
        }

    std::size_t done = 0;
    // On a full card, the only points still to come are the bonus. Because UpperCap equals
    // BonusThreshold, only the capped sum can earn it.
    for (TakenSet taken : levels[CategoryCount])
        for (int s = 0; s <= UpperCap; ++s)
            if (index.Reachable(taken, s)) {
                values[index(taken, s)] = s >= BonusThreshold ? points.bonus : 0;
                ++done;
            }

    // If hardware_concurrency reports 0, the max below still leaves one thread.
    unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    threads = std::max(1u, threads);
    for (int level = CategoryCount - 1; level >= 0; --level) {
        const auto& masks = levels[static_cast<std::size_t>(level)];
        if (masks.empty()) continue;
        // Threads take sets one at a time from this counter. Each set writes only its own slots,
        // so two threads never write the same value.
        std::atomic<std::size_t> nextMask{0};
        const auto work = [&] {
            // Each thread gets its own SetSolver, since the scratch arrays inside one are not
            // shared.
            SetSolver solver(lower, kernel, values);
            for (std::size_t i = nextMask++; i < masks.size() && !cancelled(); i = nextMask++)
                solver.Solve(masks[i]);
        };
        // The calling thread also works, so at most threads - 1 others start, and never more
        // threads than there are sets.
        const auto others = static_cast<unsigned>(std::min<std::size_t>(threads, masks.size()) - 1);
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < others; ++t)
            pool.emplace_back(work);
        work();
        // Destroying the jthreads joins them, so the whole level is written before the next level
        // reads it.
        pool.clear();
        // Cancelling is noticed between sets; a level that was cut short gives no result at all.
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
    // Summed in 64 bits, then clamped the same way Capped treats the state's sum.
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, UpperCap));
}

std::int64_t CardPointsOf(const ScoreCard& card) {
    std::int64_t sum = 0;
    for (const CategorySlot& slot : card.Slots)
        sum += slot.Points;
    return sum;
}

bool EquallyGood(double a, double b) {
    // The bound is relative, with a floor of 1. For a = 100 the allowed difference is 1e-10, so
    // 100 and 100 + 1e-11 count as equal.
    return std::abs(a - b) <= 1e-12 * std::max({1.0, std::abs(a), std::abs(b)});
}

double ExpectedFinalTotal(const Solution& solution, const ScoreCard& card) {
    return static_cast<double>(CardPointsOf(card)) +
           solution.Value(TakenOf(card), UpperSumOf(card));
}

std::vector<Move> RankMoves(const Solution& solution, const Position& position) {
    std::vector<Move> moves;
    const TakenSet taken = TakenOf(position.card);
    // Dice outside 1..6 have no index in the dice tables, so such a position gets no moves.
    if (position.rollCount <= 0 || taken == FullCard) return moves;
    for (int die : position.dice)
        if (die < 1 || die > 6) return moves;

    const int upperSum = UpperSumOf(position.card);
    const auto cardPoints = static_cast<double>(CardPointsOf(position.card));
    // Solves only this one state's turn. The solution must hold every state the turn can lead to,
    // or Value throws.
    const TurnSolver turn(solution.GamePoints());
    TurnTables tables;
    turn.Solve(taken, upperSum, solution, tables);

    const DiceSets& sets = DiceSets::Get();
    // Roll tables are numbered from FirstRoll within the multisets, so the offset is subtracted
    // here.
    const int roll = sets.IndexOfDice(position.dice) - FirstRoll;
    for (int place = 1; place <= CategoryCount; ++place) {
        if (taken & PlaceBit(place)) continue;
        const std::int32_t score = turn.Score(place, roll);
        // May exceed the cap; Value caps it.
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
        // After roll 1 the dice kept face roll 2, so keep2 applies; after roll 2, keep3 applies.
        const auto& keep = position.rollCount == 1 ? tables.keep2 : tables.keep3;
        std::array<bool, KeptSets> seen{};
        // Holds every subset of the five dice except all five (mask 31).
        for (unsigned held = 0; held < 31; ++held) {
            std::array<int, 7> counts{};
            Move move;
            for (std::size_t i = 0; i < 5; ++i)
                if (held & (1u << i)) {
                    move.hold[i] = true;
                    ++counts[static_cast<std::size_t>(position.dice[i])];
                }
            const auto kept = static_cast<std::size_t>(sets.Index(counts));
            // Holding either of two equal dice keeps the same multiset. Only the first mask to
            // give it is listed.
            if (seen[kept]) continue;
            seen[kept] = true;
            move.expectedFinalTotal = cardPoints + keep[kept];
            moves.push_back(move);
        }
    }
    // Stable, so among ties the entries keep their order by place, ahead of the holds.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        return a.expectedFinalTotal > b.expectedFinalTotal;
    });
    // Each run is the moves as good as its first. Within a run, entries are moved ahead of holds,
    // and stable_partition keeps the order otherwise.
    for (auto first = moves.begin(); first != moves.end();) {
        auto last = std::find_if(first + 1, moves.end(), [&](const Move& m) {
            return !EquallyGood(first->expectedFinalTotal, m.expectedFinalTotal);
        });
        std::stable_partition(first, last, [](const Move& m) { return m.enter; });
        first = last;
    }
    return moves;
}

} // namespace solver
