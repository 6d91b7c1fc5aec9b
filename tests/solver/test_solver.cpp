/*
 * Checks the solver's table of expected totals against calculations made without it, and checks
 * the tools built on that table. A brute-force Enumeration replays small games die by die and must
 * agree state for state; last turns with one open place are checked against values worked out by
 * hand, and RankMoves against moves known to be best. Further tests pin down the tie tolerance of
 * EquallyGood, the simulations, progress and cancelling, identical results for any thread count or
 * instruction set, and the cache file of solved tables, which the SolverCache fixture keeps in a
 * private XDG_CACHE_HOME.
 */
#include "solver/simulation.h"
#include "solver/solutioncache.h"
#include "solver/solver.h"
#include "solvertestsupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace solver;

namespace {

// Solves every state that can follow the card's taken places under the given points; a failed
// solve is recorded as a test failure.
Solution SolveFrom(const ScoreCard& card, const PointValues& points = {}) {
    SolveOptions options;
    options.from = TakenOf(card);
    auto solution = Solve(points, options);
    EXPECT_TRUE(solution.has_value());
    return std::move(*solution);
}

// The same game decided the plain way: every ordered outcome of the dice that
// are thrown, every hold by position, an entry after any roll. Nothing of the
// solver's multisets is used, only the rules.
class Enumeration {
public:
    explicit Enumeration(const PointValues& points) : points(points) {}

    // Expected points still to come from a state: the average, over all 7776 = 6^5 ordered first
    // rolls, of the best play with two rolls left. Part-1 sums above UpperCap are cut down to it,
    // so that larger sums share one memo entry; on a full card only the bonus remains, paid when
    // the sum reaches BonusThreshold.
    double Value(TakenSet taken, int upperSum) {
        upperSum = std::min(upperSum, UpperCap);
        if (taken == FullCard) return upperSum >= BonusThreshold ? points.bonus : 0.0;
        const auto key = std::make_pair(taken, upperSum);
        if (const auto known = values.find(key); known != values.end()) return known->second;
        Turn turn{this, taken, upperSum};
        double sum = 0;
        DiceValues dice{};
        ForEachOutcome(dice, {false, false, false, false, false},
                       [&](const DiceValues& rolled) { sum += turn.Best(2, rolled); });
        // Turn's calls to Value for later states add entries to values meanwhile; std::map keeps
        // existing entries where they are, and this state's result is stored only once its average
        // is known.
        return values[key] = sum / 7776.0;
    }

private:
    // Calls visit once for every way to give the dice not held faces 1 to 6, in order of position,
    // while held dice keep their faces. With the first and last die held, three are thrown and
    // visit runs 6^3 = 216 times. The dice are passed by value, so a deeper level's assignments
    // never reach its caller.
    template <typename F>
    static void ForEachOutcome(DiceValues dice, std::array<bool, 5> held, F&& visit,
                               std::size_t from = 0) {
        while (from < 5 && held[from])
            ++from;
        if (from == 5) {
            visit(dice);
            return;
        }
        for (int face = 1; face <= 6; ++face) {
            dice[from] = face;
            ForEachOutcome(dice, held, visit, from + 1);
        }
    }

    // One turn at a fixed state of taken places and part-1 sum; its values depend only on the
    // rolls left and on the dice as a multiset, so memo is shared by every order in which the same
    // faces appear.
    struct Turn {
        Enumeration* game;
        TakenSet taken;
        int upperSum;
        // The best value by rolls left and dice, whatever their order.
        std::vector<double> memo = std::vector<double>(3 * 46656, NAN);

        // Adds 6^(face-1) for each die, so the base-6 digits of the code are the counts of each
        // face; no count exceeds 5, so different multisets give different codes, all below 5 *
        // 7776 = 38880 < 46656. For 1 1 2 2 3 the code is 1 + 1 + 6 + 6 + 36 = 50.
        static int Code(const DiceValues& dice) {
            constexpr std::array<int, 7> weight = {0, 1, 6, 36, 216, 1296, 7776};
            int code = 0;
            for (int d : dice)
                code += weight[static_cast<std::size_t>(d)];
            return code;
        }

        // Best value of entering the dice now: for each open place, its score plus the value of
        // the state it leads to, where places up to LastPlaceOfPart1 also add the score to the
        // part-1 sum.
        double Enter(const DiceValues& dice) {
            double best = -INFINITY;
            for (int place = 1; place <= CategoryCount; ++place) {
                if (taken & PlaceBit(place)) continue;
                const std::int32_t score = ScoreCategory(place, dice, game->points);
                const int after = place <= LastPlaceOfPart1 ? upperSum + score : upperSum;
                best = std::max(best, score + game->Value(taken | PlaceBit(place), after));
            }
            return best;
        }

        // Best of entering now or, with rolls left, of each hold: masks 0 to 30 hold the dice
        // whose bits are set, 0 throwing all five, and mask 31, which would hold every die, is
        // left out. A hold is worth the average of Best with one roll fewer over its 6^thrown
        // outcomes. Holds go by position, so equal faces give the same hold more than once, which
        // does not change the maximum.
        double Best(int rollsLeft, const DiceValues& dice) {
            double& known = memo[static_cast<std::size_t>(rollsLeft * 46656 + Code(dice))];
            if (!std::isnan(known)) return known;
            double best = Enter(dice);
            if (rollsLeft > 0)
                for (unsigned hold = 0; hold < 31; ++hold) {
                    std::array<bool, 5> held{};
                    int thrown = 5;
                    for (std::size_t i = 0; i < 5; ++i)
                        if (hold & (1u << i)) {
                            held[i] = true;
                            --thrown;
                        }
                    double sum = 0;
                    ForEachOutcome(dice, held, [&](const DiceValues& next) {
                        sum += Best(rollsLeft - 1, next);
                    });
                    best = std::max(best, sum / std::pow(6.0, thrown));
                }
            return known = best;
        }
    };

    PointValues points;
    // Memo of Value, keyed by taken set and capped part-1 sum.
    std::map<std::pair<TakenSet, int>, double> values;
};

// The five point values in the order PointValues takes them: Quintra, bonus, small straight, large
// straight, full house.
PointValues WithPoints(std::int32_t quintra, std::int32_t bonus, std::int32_t small,
                       std::int32_t large, std::int32_t fullHouse) {
    return {quintra, bonus, small, large, fullHouse};
}

} // namespace

// One game for the enumeration test: a card with a few places open and the points in force.
struct SmallGame {
    const char* name;
    ScoreCard card;
    PointValues points;
};

// Lets gtest show a failing case by its name.
void PrintTo(const SmallGame& game, std::ostream* out) {
    *out << game.name;
}

class SolverAgreesWithEnumeration : public ::testing::TestWithParam<SmallGame> {};

// The solver must match the enumeration on the card's own state and on every state one entry
// later: an open part-1 place p adds p times a count from 0 to 5 to the sum, and any other place
// adds nothing. With Sechser open at a sum of 51, that gives sums 51, 57, up to 81. The tolerance
// is 1e-9 relative, or 1e-9 absolute near zero.
TEST_P(SolverAgreesWithEnumeration, OnEveryStateOfTheGame) {
    const SmallGame& game = GetParam();
    const TakenSet taken = TakenOf(game.card);
    const int upperSum = UpperSumOf(game.card);
    ASSERT_TRUE(Solution::Index().Reachable(taken, upperSum));
    const Solution solution = SolveFrom(game.card, game.points);
    Enumeration enumeration(game.points);

    // The start and every state one entry later, whatever the entry scored.
    std::vector<std::pair<TakenSet, int>> states = {{taken, upperSum}};
    for (int place = 1; place <= CategoryCount; ++place)
        if (!(taken & PlaceBit(place)))
            for (int count = 0; count <= (place <= LastPlaceOfPart1 ? 5 : 0); ++count)
                states.emplace_back(taken | PlaceBit(place), upperSum + place * count);
    for (const auto& [t, s] : states) {
        const double expected = enumeration.Value(t, s);
        EXPECT_NEAR(solution.Value(t, s), expected, 1e-9 * std::max(1.0, std::abs(expected)))
            << "taken " << t << ", part-1 sum " << s;
    }
}

// Each game keeps the enumeration small but touches one rule: a bonus that two sixes can reach,
// negative Quintra and bonus points that play should avoid, point values whose sums pass the int32
// range, of which 2'147'483'647 is the largest value, and the pair, full house and small straight.
INSTANTIATE_TEST_SUITE_P(
    Solver, SolverAgreesWithEnumeration,
    ::testing::Values(SmallGame{"BonusWithinReach", CardWithOpen({Sechser, Chance}, 51), {}},
                      SmallGame{"NegativePointsAvoided", CardWithOpen({Einer, Quintra}, 60),
                                WithPoints(-20, -40, 35, 45, 30)},
                      SmallGame{"HugePointsInWideArithmetic", CardWithOpen({GrStr, Vierer}, 50),
                                WithPoints(75, 2'000'000'000, 35, 2'147'483'647, 30)},
                      SmallGame{
                          "PairsFullHouseAndStraight", CardWithOpen({Paar, Fullhouse, KlStr}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last turn with one category open has a value one can work out by hand.
TEST(SolverLastTurn, MatchesTheDirectCalculation) {
    // A die kept once it shows a six misses in all three throws with chance (5/6)^3 = 125/216, so
    // it ends as a six with chance 91/216, each die on its own.
    const double sixHeld = 91.0 / 216; // a die is a six within three throws
    // The chance that at least two of the five dice end as sixes: one minus the chances of none
    // and of exactly one, from the binomial distribution.
    auto atLeastTwoSixes = [&] {
        const double none = std::pow(1 - sixHeld, 5);
        const double one = 5 * sixHeld * std::pow(1 - sixHeld, 4);
        return 1 - none - one;
    };
    // Five of a kind within three rolls, always keeping the most frequent value:
    // a chain over how many dice show the kept value.
    auto fiveOfAKind = [] {
        // chance[k] is the probability that the most frequent face shows k times, counted first
        // over all 7776 first rolls by reading each code in base 6, then carried through rolls 2
        // and 3.
        std::array<double, 6> chance{}; // by the most of a kind after the first roll
        for (int code = 0; code < 7776; ++code) {
            DiceValues dice{};
            for (int i = 0, c = code; i < 5; ++i, c /= 6)
                dice[static_cast<std::size_t>(i)] = c % 6 + 1;
            const auto counts = CountValues(dice);
            chance[static_cast<std::size_t>(*std::max_element(counts.begin() + 1, counts.end()))] +=
                1.0 / 7776;
        }
        for (int roll = 2; roll <= 3; ++roll) {
            std::array<double, 6> next{};
            // The kept dice of one value stay and the rest are thrown; by symmetry the kept value
            // can be taken as ones. The new highest count may belong to another face among the
            // thrown dice, which the maximum over all counts takes in; with five kept, nothing is
            // thrown and the single outcome keeps five.
            for (int kept = 1; kept <= 5; ++kept) {
                const int thrown = 5 - kept;
                const int outcomes = static_cast<int>(std::pow(6, thrown));
                for (int code = 0; code < outcomes; ++code) {
                    std::array<int, 7> counts{};
                    counts[1] = kept; // the kept value, say ones
                    for (int i = 0, c = code; i < thrown; ++i, c /= 6)
                        ++counts[static_cast<std::size_t>(c % 6 + 1)];
                    const int most = *std::max_element(counts.begin() + 1, counts.end());
                    next[static_cast<std::size_t>(most)] +=
                        chance[static_cast<std::size_t>(kept)] / outcomes;
                }
            }
            chance = next;
        }
        return chance[5];
    };

    // Chance is worth 14/3 per die: kept at 5 or more after the first roll and at 4 or more after
    // the second, a die is worth (5+6)/6 + 4/6 * ((4+5+6)/6 + 3/6 * 3.5) = 14/3. Sixes are worth 6
    // * 5 * 91/216, plus 25 times the chance of two sixes when they reach the bonus. A Quintra
    // costing 75 is entered at 0 unless five of a kind shows; throwing all five again gives it
    // with chance 6/7776 = 6^-4, three times running 6^-12.
    struct Case {
        const char* name;
        ScoreCard card;
        PointValues points;
        double expected;
    } cases[] = {
        {"chance", CardWithOpen({Chance}), {}, 5 * 14.0 / 3},
        {"sixes, bonus out of reach", CardWithOpen({Sechser}, 20), {}, 30 * sixHeld},
        {"sixes, two for the bonus",
         CardWithOpen({Sechser}, 51),
         {},
         30 * sixHeld + 25 * atLeastTwoSixes()},
        {"Quintra", CardWithOpen({Quintra}), {}, 75 * fiveOfAKind()},
        {"Quintra that costs: rolled away twice", CardWithOpen({Quintra}),
         WithPoints(-75, 25, 35, 45, 30), -75 * std::pow(6.0, -12)},
    };
    for (const Case& c : cases) {
        const Solution solution = SolveFrom(c.card, c.points);
        EXPECT_NEAR(solution.Value(TakenOf(c.card), UpperSumOf(c.card)), c.expected, 1e-9)
            << c.name;
    }
}

// A position and its hand-known best move: hold applies when place is 0, otherwise place is the
// category to enter; rollCount is the number of rolls made, from 1 to 3.
struct Hint {
    const char* name;
    ScoreCard card;
    PointValues points;
    DiceValues dice;
    int rollCount;
    std::array<bool, 5> hold; // when rolling again
    int place;                // when entering
};

void PrintTo(const Hint& hint, std::ostream* out) {
    *out << hint.name;
}

class SolverHint : public ::testing::TestWithParam<Hint> {};

// moves[0] must beat moves[1] strictly, so the known move is the only best one, and its kind,
// entry or roll, must match the hint.
TEST_P(SolverHint, BestMoveIsTheOneKnownByHand) {
    const Hint& hint = GetParam();
    const Solution solution = SolveFrom(hint.card, hint.points);
    const auto moves = RankMoves(solution, {hint.card, hint.dice, hint.rollCount});
    ASSERT_GE(moves.size(), 2u);
    EXPECT_GT(moves[0].expectedFinalTotal, moves[1].expectedFinalTotal);
    EXPECT_EQ(moves[0].enter, hint.place != 0);
    if (hint.place) {
        EXPECT_EQ(moves[0].place, hint.place);
    } else {
        EXPECT_EQ(moves[0].hold, hint.hold);
    }
    // A turn cannot be worth more than its best move, nor the moves more than
    // the turn: the best move carries the value of the position.
    for (const Move& move : moves)
        EXPECT_LE(move.expectedFinalTotal, moves[0].expectedFinalTotal);
}

// Lets the cases write 1 and 0 for the held dice.
constexpr std::array<bool, 5> Hold(bool a, bool b, bool c, bool d, bool e) {
    return {a, b, c, d, e};
}
constexpr std::array<bool, 5> NoHold{};

// Chance keeps 5 and 6 with two rolls left and 4 to 6 with one, the thresholds behind the 14/3 per
// die of the last-turn test. Negative points turn the answer around: four fours after the last
// roll go to Chance rather than into a Quintra of -100, and 6 6 go to Chance when the bonus would
// cost 100.
INSTANTIATE_TEST_SUITE_P(Solver, SolverHint,
                         ::testing::Values(Hint{"QuintraLastHoldsFourSixes",
                                                CardWithOpen({Quintra}),
                                                {},
                                                {6, 6, 6, 6, 2},
                                                1,
                                                Hold(1, 1, 1, 1, 0),
                                                0},
                                           Hint{"LargeStraightLastHoldsTheRun",
                                                CardWithOpen({GrStr}),
                                                {},
                                                {2, 3, 4, 5, 5},
                                                1,
                                                Hold(1, 1, 1, 1, 0),
                                                0},
                                           Hint{"ChanceWithTwoRollsLeftKeepsFivesAndSixes",
                                                CardWithOpen({Chance}),
                                                {},
                                                {6, 4, 5, 1, 3},
                                                1,
                                                Hold(1, 0, 1, 0, 0),
                                                0},
                                           Hint{"ChanceWithOneRollLeftKeepsFoursToo",
                                                CardWithOpen({Chance}),
                                                {},
                                                {6, 4, 5, 1, 3},
                                                2,
                                                Hold(1, 1, 1, 0, 0),
                                                0},
                                           Hint{"QuintraRolledIsEntered",
                                                CardWithOpen({Quintra, Chance}),
                                                {},
                                                {3, 3, 3, 3, 3},
                                                1,
                                                NoHold,
                                                Quintra},
                                           Hint{"CostlyQuintraIsAvoided",
                                                CardWithOpen({Quintra, Chance}),
                                                WithPoints(-100, 25, 35, 45, 30),
                                                {4, 4, 4, 4, 4},
                                                3,
                                                NoHold,
                                                Chance},
                                           Hint{"TwoSixesTakeTheBonus",
                                                CardWithOpen({Sechser, Chance}, 51),
                                                {},
                                                {6, 6, 1, 1, 1},
                                                3,
                                                NoHold,
                                                Sechser},
                                           Hint{"CostlyBonusIsAvoided",
                                                CardWithOpen({Sechser, Chance}, 51),
                                                WithPoints(75, -100, 35, 45, 30),
                                                {6, 6, 1, 1, 1},
                                                3,
                                                NoHold,
                                                Chance}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rollCount of 0 means no roll yet, so there is nothing to hold or enter; a card with no open
// place has no moves either.
TEST(SolverHint, NoMovesBeforeTheFirstRollOrOnAFullCard) {
    const ScoreCard card = CardWithOpen({Chance});
    const Solution solution = SolveFrom(card);
    EXPECT_TRUE(RankMoves(solution, {card, {0, 0, 0, 0, 0}, 0}).empty());
    ScoreCard full = card;
    full.Slot(Chance).Taken = true;
    EXPECT_TRUE(RankMoves(solution, {full, {1, 2, 3, 4, 5}, 1}).empty());
}

TEST(SolverHint, ListsEveryDistinctHoldAndEveryFreeCategory) {
    const ScoreCard card = CardWithOpen({Chance, Quintra, Einer}, 10, 40);
    const Solution solution = SolveFrom(card);
    // 1 1 2 2 3: holds are the sub-multisets but the whole, 3*3*2 - 1 = 17.
    const auto afterFirst = RankMoves(solution, {card, {1, 1, 2, 2, 3}, 1});
    // Plus one entry for each of the three open places.
    EXPECT_EQ(afterFirst.size(), 3u + 17u);
    // After the third roll no hold is left, only the three entries.
    const auto afterLast = RankMoves(solution, {card, {1, 1, 2, 2, 3}, 3});
    ASSERT_EQ(afterLast.size(), 3u);
    // Entering moves carry the card's points, the entry and the rest of the game.
    for (const Move& move : afterLast) {
        ScoreCard after = card;
        after.Slot(move.place).Taken = true;
        after.Slot(move.place).Points = ScoreCategory(move.place, {1, 1, 2, 2, 3}, {});
        EXPECT_NEAR(move.expectedFinalTotal, ExpectedFinalTotal(solution, after), 1e-9);
    }
}

// Judging by the cases, two totals count as equal when they differ by at most about 1e-12 of their
// size, or by 1e-12 near zero: at 292 the line falls between 2.9e-10 and 3e-10, at 2e9 between
// 1.5e-3 and 3e-3. Each pair is also checked the other way round.
TEST(SolverTies, EquallyGoodWithinOneTrillionthRelativeOrOneTrillionthOfAPoint) {
    struct Case {
        double a, b;
        bool equal;
    } cases[] = {
        {292.0, 292.0, true},
        {292.0, 292.0 + 1e-14, true},   // what rounding leaves between equal moves
        {292.0, 292.0 + 2.9e-10, true}, // relative: 1e-12 of 292
        {292.0, 292.0 + 3e-10, false},
        {292.0, 292.0 + 2.9e-7, false}, // a real difference, once within the tolerance
        {0.0, 1e-12, true},             // absolute near zero
        {0.0, 2e-12, false},
        {-5.0, -5.0 - 4e-12, true},
        {2e9, 2e9 + 1.5e-3, true}, // huge point values
        {2e9, 2e9 + 3e-3, false},
        {2147483000.0, 2147483000.0 - 1.86, false}, // a move 1.86 points worse
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquallyGood(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(EquallyGood(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

// With points near the top of the command line's range the moves still come
// best first: none is listed above a better one for being "about as good".
TEST(SolverTies, MovesStayInOrderWithHugePoints) {
    // Points near the int32 limit make the tie tolerance about 2e-3, wide enough to take in moves
    // that are really different.
    const PointValues points = WithPoints(2147483000, 25, 2147482000, 2147481000, 30);
    const ScoreCard card = CardWithOpen({KlStr, GrStr, Quintra, Chance});
    const Solution solution = SolveFrom(card, points);
    int positions = 0;
    DiceValues dice{};
    // Each multiset of five dice is visited once, its faces in ascending order: C(10,5) = 252 of
    // them, each for three rolls.
    for (dice[0] = 1; dice[0] <= 6; ++dice[0])
        for (dice[1] = dice[0]; dice[1] <= 6; ++dice[1])
            for (dice[2] = dice[1]; dice[2] <= 6; ++dice[2])
                for (dice[3] = dice[2]; dice[3] <= 6; ++dice[3])
                    for (dice[4] = dice[3]; dice[4] <= 6; ++dice[4])
                        for (int roll = 1; roll <= 3; ++roll) {
                            const auto moves = RankMoves(solution, {card, dice, roll});
                            ++positions;
                            // The slack of 1e-5 covers rounding only, far below the tie tolerance
                            // at these totals, so the moves must be ordered by value and not
                            // merely by being equal.
                            for (std::size_t i = 1; i < moves.size(); ++i)
                                ASSERT_GE(moves[i - 1].expectedFinalTotal,
                                          moves[i].expectedFinalTotal - 1e-5)
                                    << dice[0] << dice[1] << dice[2] << dice[3] << dice[4]
                                    << " roll " << roll << " move " << i;
                        }
    EXPECT_EQ(positions, 252 * 3);
}

// An entry and a roll within the tie tolerance are listed with the entry first; the third move
// must be clearly worse, so the tie does not reach down the list.
TEST(SolverTies, AnEntryComesBeforeAnEquallyGoodRoll) {
    const ScoreCard card = CardWithEqualMoves();
    const Solution solution = SolveFrom(card);
    const auto moves = RankMoves(solution, {card, {3, 6, 6, 4, 5}, 2});
    ASSERT_GE(moves.size(), 3u);
    EXPECT_TRUE(moves[0].enter);
    EXPECT_EQ(moves[0].place, KlStr);
    EXPECT_FALSE(moves[1].enter);
    EXPECT_TRUE(EquallyGood(moves[0].expectedFinalTotal, moves[1].expectedFinalTotal));
    EXPECT_FALSE(EquallyGood(moves[0].expectedFinalTotal, moves[2].expectedFinalTotal));
}

// Simulated optimal play must meet the exact expected total within three standard errors; the
// Simple strategy, with the same other arguments, must fall short by more than ten of its own
// standard errors.
TEST(SolverSimulation, OptimalPlayMeetsTheExpectationAndBeatsASimpleStrategy) {
    const ScoreCard card = CardWithOpen({Dreier, Vierer, Sechser, Fullhouse, KlStr, Chance}, 30);
    const Solution solution = SolveFrom(card);
    const double exact = ExpectedFinalTotal(solution, card);
    const auto optimal = Simulate(solution, 20000, 7, Strategy::Optimal, card, 2);
    EXPECT_NEAR(optimal.mean, exact, 3 * optimal.standardError);
    EXPECT_GT(optimal.standardError, 0.0);
    const auto simple = Simulate(solution, 20000, 7, Strategy::Simple, card, 2);
    EXPECT_LT(simple.mean + 10 * simple.standardError, exact);
}

// The same games on a card two billion points further on: every total moves by
// that much, the spread of the totals not at all.
TEST(SolverSimulation, TheStandardErrorHoldsForLargeTotals) {
    // The two cards differ only in their third argument, and the means must differ by exactly
    // 2'000'000'000 - 40 within 1e-3, so that argument shifts every total by its value; the
    // standard error must agree to a millionth, so rounding of totals near 2e9 must not reach the
    // spread.
    const ScoreCard small = CardWithOpen({Vierer, Fullhouse, Chance}, 20, 40);
    const ScoreCard large = CardWithOpen({Vierer, Fullhouse, Chance}, 20, 2'000'000'000);
    const Solution solution = SolveFrom(small);
    const auto near = Simulate(solution, 5000, 11, Strategy::Optimal, small, 2);
    const auto far = Simulate(solution, 5000, 11, Strategy::Optimal, large, 2);
    ASSERT_GT(near.standardError, 0.1);
    EXPECT_NEAR(far.mean - near.mean, 2'000'000'000 - 40, 1e-3);
    EXPECT_NEAR(far.standardError, near.standardError, 1e-6 * near.standardError);
}

// The shares passed to progress must never go down and must end at exactly 1.
TEST(SolverRun, ReportsProgressAndStopsWhenCancelled) {
    std::vector<double> progress;
    SolveOptions options;
    options.from = TakenOf(CardWithOpen({Einer, Zweier, Paar, Chance}));
    options.progress = [&](double share) { progress.push_back(share); };
    ASSERT_TRUE(Solve({}, options).has_value());
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    // A cancel flag already set when the solve begins makes it return no table; a from of 0 asks
    // for the whole game.
    std::atomic<bool> cancel{true};
    options.cancel = &cancel;
    options.from = 0;
    EXPECT_FALSE(Solve({}, options).has_value());
}

TEST(SolverRun, ThreadsDoNotChangeTheResult) {
    SolveOptions options;
    options.from = TakenOf(CardWithOpen({Einer, Zweier, Dreier, Paar, KlStr, Chance}));
    options.threads = 1;
    const auto one = Solve({}, options);
    options.threads = 3;
    const auto three = Solve({}, options);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(one->Values().size(), three->Values().size());
    // The values must be identical bit for bit; NaN never equals itself, so two NaN entries count
    // as matching.
    EXPECT_TRUE(
        std::equal(one->Values().begin(), one->Values().end(), three->Values().begin(),
                   [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }));
}

// The whole solve runs many part-1 sums side by side in vector registers; each
// of its states must still come out exactly as the one-state turn computes it,
// with every instruction set this processor has. The card leaves enough of
// part 1 open for full and part-filled blocks of sums.
TEST(SolverRun, EveryInstructionSetMatchesTheOneStateTurnBitForBit) {
    // TurnSolver works out the turn of one state from the later values already in the solution and
    // leaves its value in tables.start; the full solve, with each instruction set, must give that
    // very double.
    const ScoreCard card = CardWithOpen({Einer, Dreier, Sechser, Paar, Fullhouse, Quintra}, 12);
    const TurnSolver turn(PointValues{});
    TurnTables tables;
    for (const InstructionSet set : SupportedInstructionSets()) {
        SolveOptions options;
        options.from = TakenOf(card);
        options.instructions = set;
        const auto solution = Solve({}, options);
        ASSERT_TRUE(solution.has_value());
        int states = 0;
        // Taken sets from options.from upwards, keeping only those that contain all of its bits,
        // each with every reachable part-1 sum up to UpperCap.
        for (unsigned taken = options.from; taken < FullCard; ++taken) {
            if ((taken & options.from) != options.from) continue;
            for (int sum = 0; sum <= UpperCap; ++sum) {
                if (!Solution::Index().Reachable(static_cast<TakenSet>(taken), sum)) continue;
                turn.Solve(static_cast<TakenSet>(taken), sum, *solution, tables);
                ASSERT_EQ(solution->Value(static_cast<TakenSet>(taken), sum), tables.start)
                    << InstructionSetName(set) << ", taken " << taken << ", part-1 sum " << sum;
                ++states;
            }
        }
        // More than 1000 states shows the card leaves enough open to exercise the blocks of sums.
        EXPECT_GT(states, 1000) << InstructionSetName(set);
    }
}

// Baseline comes first in the supported list; a set the processor lacks must make Solve throw
// std::invalid_argument rather than run.
TEST(SolverRun, RefusesAnInstructionSetTheProcessorLacks) {
    const auto supported = SupportedInstructionSets();
    ASSERT_FALSE(supported.empty());
    EXPECT_EQ(supported.front(), InstructionSet::Baseline);
    SolveOptions options;
    options.from = TakenOf(CardWithOpen({Chance}));
    for (const InstructionSet set :
         {InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::Avx512}) {
        options.instructions = set;
        if (std::find(supported.begin(), supported.end(), set) != supported.end())
            EXPECT_TRUE(Solve({}, options).has_value()) << InstructionSetName(set);
        else
            EXPECT_THROW(Solve({}, options), std::invalid_argument) << InstructionSetName(set);
    }
}

namespace {

// A cache folder of its own for each test, removed afterwards.
class SolverCache : public ::testing::Test {
protected:
    // With XDG_CACHE_HOME set here, the cache functions work under folder/Helvox/Quintra, as the
    // first cache test checks.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quintra-cache-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(folder);
    }

    // A full table of made-up values: the cache does not care what they mean.
    static Solution Table(const PointValues& points) {
        // No two values are equal, and the first 2000 are negative, so a table read back with any
        // value moved or lost does not compare equal.
        std::vector<double> values(Solution::Index().Count());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = 0.5 * static_cast<double>(i) - 1000;
        return Solution(points, std::move(values));
    }

    // Flips bit 0x10 of one byte in place; the file is opened for reading and writing without
    // truncation, so its length stays the same.
    static void Damage(const std::filesystem::path& file, std::streamoff at) {
        std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
        stream.seekg(at);
        const char byte = static_cast<char>(stream.get() ^ 0x10);
        stream.seekp(at);
        stream.put(byte);
    }

    std::filesystem::path folder;
};

} // namespace

// Points of -5 get a file of their own, and loading that file with the default points must fail,
// so a table is read only for the points it was solved with.
TEST_F(SolverCache, KeepsOneFilePerPointsUnderTheCacheFolder) {
    EXPECT_EQ(CacheFolder(), folder / "Helvox" / "Quintra");
    const PointValues points = WithPoints(-5, 25, 35, 45, 30);
    const auto file = CacheFile(CacheFolder(), points);
    EXPECT_NE(file, CacheFile(CacheFolder(), PointValues{}));
    ASSERT_TRUE(SaveSolution(file, Table(points)));
    const auto loaded = LoadSolution(file, points);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Values(), Table(points).Values());
    // Another set of points never reads this table, even from its file.
    EXPECT_FALSE(LoadSolution(file, PointValues{}).has_value());
}

TEST_F(SolverCache, RefusesDamagedFiles) {
    const PointValues points;
    const auto file = CacheFile(CacheFolder(), points);
    // A table file is a 56-byte header plus eight bytes per value. The damages hit the header at
    // the offsets named, one value near the end, and the length; each one starts from a freshly
    // saved, whole file, whose size is checked first.
    const auto size = static_cast<std::streamoff>(56 + 8 * Solution::Index().Count());
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
    } damages[] = {
        {"magic", [](const auto& f) { SolverCache::Damage(f, 0); }},
        {"version", [](const auto& f) { SolverCache::Damage(f, 8); }},
        {"points", [](const auto& f) { SolverCache::Damage(f, 12); }},
        {"rules", [](const auto& f) { SolverCache::Damage(f, 32); }},
        {"a value", [&](const auto& f) { SolverCache::Damage(f, size - 100); }},
        {"cut short", [&](const auto& f) { std::filesystem::resize_file(f, size - 8); }},
        {"too long", [&](const auto& f) { std::filesystem::resize_file(f, size + 1); }},
        {"empty", [](const auto& f) { std::filesystem::resize_file(f, 0); }},
        {"missing", [](const auto& f) { std::filesystem::remove(f); }},
    };
    for (const auto& damage : damages) {
        ASSERT_TRUE(SaveSolution(file, Table(points)));
        ASSERT_EQ(static_cast<std::streamoff>(std::filesystem::file_size(file)), size);
        damage.apply(file);
        EXPECT_FALSE(LoadSolution(file, points).has_value()) << damage.name;
    }
}

// What is not a plain file is neither waited on nor read without end, and stays.
TEST_F(SolverCache, LeavesWhatIsNoPlainFileAlone) {
    const PointValues points;
    const auto file = CacheFile(CacheFolder(), points);
    std::filesystem::create_directories(file.parent_path());
    const auto table = file.parent_path() / "elsewhere.bin";
    ASSERT_TRUE(SaveSolution(table, Table(points)));
    // Opening a pipe for reading waits for a writer, and /dev/zero never ends, so neither may be
    // read as a table; a link to a good table is refused as well.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a link to a table", [&] { std::filesystem::create_symlink(table, file); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
    };
    for (const auto& [what, make] : cases) {
        std::filesystem::remove_all(file);
        make();
        // symlink_status does not follow links, so the kind recorded before and checked after
        // shows that the failed save neither replaced a link nor removed the thing; /dev/zero
        // itself must still be a character device.
        const auto kind = std::filesystem::symlink_status(file).type();
        EXPECT_FALSE(LoadSolution(file, points).has_value()) << what;
        EXPECT_FALSE(SaveSolution(file, Table(points))) << what;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind) << what;
    }
    EXPECT_EQ(std::filesystem::status("/dev/zero").type(), std::filesystem::file_type::character);
}

// A write killed halfway leaves its part behind; the next write of any table
// removes it, of whatever points, but not the part a running process writes.
TEST_F(SolverCache, TheNextWriteRemovesPartsWhoseWriterIsGone) {
    const PointValues points;
    const auto file = CacheFile(CacheFolder(), points);
    std::filesystem::create_directories(file.parent_path());
    // The child ends at once and is reaped, so gone is the pid of a process that has ended.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const auto part = [&](const std::string& suffix) {
        auto name = file;
        name += suffix;
        std::ofstream(name) << std::string(4096, 'x');
        return name;
    };
    // Leftovers named after a table plus ".part": one from the ended process, one without the
    // -pid- form, one from this running process, and one belonging to another table's points.
    const auto dead = part(".part-" + std::to_string(gone) + "-77");
    const auto older = part(".part2861393");
    const auto running = part(".part-" + std::to_string(::getpid()) + "-5");
    const auto other = CacheFile(CacheFolder(), WithPoints(1, 2, 3, 4, 5));
    auto otherPart = other;
    otherPart += ".part-" + std::to_string(gone) + "-1";
    std::ofstream(otherPart) << "x";

    ASSERT_TRUE(SaveSolution(file, Table(points)));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_FALSE(std::filesystem::exists(older));
    EXPECT_TRUE(std::filesystem::exists(running)) << "its writer still runs";
    EXPECT_FALSE(std::filesystem::exists(otherPart)) << "another table's leftover";
    EXPECT_TRUE(LoadSolution(file, points).has_value());
}

TEST_F(SolverCache, WithoutHomeTheCacheIsInTheRecordedHomeNeverInASharedFolder) {
    unsetenv("XDG_CACHE_HOME");
    // saved copies HOME before unsetenv, since the pointer getenv returned need not stay valid
    // afterwards; HOME is put back right after CacheFolder.
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    unsetenv("HOME");
    const auto folder = CacheFolder();
    if (home) setenv("HOME", saved.c_str(), 1);
    // Without either variable, the folder must come from the password database when its home is an
    // absolute path, and be empty otherwise; in no case may it lie under the temporary folder.
    const passwd* user = ::getpwuid(::getuid());
    if (user && user->pw_dir && *user->pw_dir == '/')
        EXPECT_EQ(folder, std::filesystem::path(user->pw_dir) / ".cache" / "Helvox" / "Quintra");
    else
        EXPECT_TRUE(folder.empty());
    EXPECT_NE(folder.string().rfind(std::filesystem::temp_directory_path().string(), 0), 0u);
}

TEST_F(SolverCache, ReplacesADamagedFileWithAFreshSolve) {
    // The one full solve of these tests: it runs here and is then read back.
    const PointValues points;
    const auto file = CacheFile(CacheFolder(), points);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "not a table";
    // A file of garbage must not stop LoadOrSolve: it solves the whole game, 292.011334 from an
    // empty card under the default points, and writes the table where the next load finds it.
    const auto solved = LoadOrSolve(points);
    ASSERT_TRUE(solved.has_value());
    EXPECT_NEAR(ExpectedFinalTotal(*solved, ScoreCard{}), 292.011334, 5e-7);
    const auto cached = LoadSolution(file, points);
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->Values(), solved->Values());

    // The next call reads the file instead of solving: a table planted there
    // is what comes back.
    ASSERT_TRUE(SaveSolution(file, Table(points)));
    EXPECT_EQ(LoadOrSolve(points)->Values(), Table(points).Values());
}

TEST_F(SolverCache, ATableOfOtherScoringRulesIsSolvedAgain) {
    const PointValues points;
    // As if the small straight had counted only 1 to 4.
    const ScoringRule before = [](int place, const DiceValues& dice, const PointValues& p) {
        const auto counts = CountValues(dice);
        if (place == KlStr)
            return counts[1] && counts[2] && counts[3] && counts[4] ? p.smallStraight : 0;
        return ScoreCategory(place, dice, p);
    };
    // The fingerprint covers both the scoring rule and the points: passing ScoreCategory
    // explicitly gives the default's value, while the changed small straight or a bonus of 26
    // gives a different one.
    const std::uint64_t now = RulesFingerprint(points);
    const std::uint64_t then = RulesFingerprint(points, before);
    ASSERT_NE(then, now);
    EXPECT_EQ(RulesFingerprint(points, ScoreCategory), now);
    EXPECT_NE(RulesFingerprint(WithPoints(75, 26, 35, 45, 30)), now) << "the bonus counts too";

    // The table a build with the old rule kept: its values and checksum are
    // whole, only its fingerprint is the old rule's.
    const auto file = CacheFile(CacheFolder(), points);
    ASSERT_TRUE(SaveSolution(file, Table(points)));
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The fingerprint is looked up as its eight bytes in memory order and overwritten with the old
    // rule's, so only that field is wrong.
    const auto at = bytes.find(std::string(reinterpret_cast<const char*>(&now), sizeof now));
    ASSERT_LT(at, 64u) << "the fingerprint stands in the header";
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out)
        .seekp(static_cast<std::streamoff>(at))
        .write(reinterpret_cast<const char*>(&then), sizeof then);
    EXPECT_FALSE(LoadSolution(file, points).has_value());

    // Solved again rather than read (the last turn only, to be quick); the
    // same file with this rule's fingerprint is read.
    SolveOptions lastTurn;
    lastTurn.from = TakenOf(CardWithOpen({Chance}));
    const auto again = LoadOrSolve(points, lastTurn);
    ASSERT_TRUE(again.has_value());
    // The solved values differ from the planted table, so the file with the old fingerprint was
    // not read.
    EXPECT_NE(again->Values(), Table(points).Values());
    ASSERT_TRUE(SaveSolution(file, Table(points)));
    EXPECT_EQ(LoadOrSolve(points, lastTurn)->Values(), Table(points).Values());
}
