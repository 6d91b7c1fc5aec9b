// The command-line solver, run as a user runs it.

#include "solver/solutioncache.h"
#include "solver/solver.h"
#include "solvertestsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sstream>
#include <string>

using namespace solver;

namespace {

// What one run of the tool left behind: its exit status, or -1 when the shell did not end
// normally, and the text it wrote to standard output and standard error.
struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

// Each test gets its own empty temporary folder, made in SetUp and removed with all its contents
// in TearDown; Run points XDG_CACHE_HOME there, so the tables the tool caches live and die with
// the test and none from an earlier run is read.
class QuintraSolve : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quintra-solve-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The environment may name the desktop's language ("LANG=en_US.UTF-8").
    Output Run(const std::string& arguments, const std::string& environment = "") {
        // Both streams go to files in the test's folder and are read back once the command has
        // ended.
        const auto out = folder / "out.txt";
        const auto err = folder / "err.txt";
        // The line goes through the shell: assignments in front of the command hold for that run
        // only, the paths stand in single quotes so a space in the temporary folder does no harm,
        // and the arguments stay unquoted so the shell splits them into options; QUINTRA_SOLVE is
        // a string literal joined to its neighbours at compile time.
        const std::string command = environment + " XDG_CACHE_HOME='" + folder.string() +
                                    "' '" QUINTRA_SOLVE "' " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        Output result;
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not the exit code; a run ended by a signal becomes -1,
        // which no test accepts as a status.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Read(out);
        result.err = Read(err);
        return result;
    }

    static std::string Read(const std::filesystem::path& file) {
        // The whole file, read through its stream buffer; a file that could not be opened yields
        // an empty string.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The number after a label such as "Erwartete Endsumme: ".
    static double NumberAfter(const std::string& text, const std::string& label) {
        // Finds the first place the label appears and parses the number right after it, stopping
        // at the first character that cannot belong to one: in "Erwartete Endsumme: 12.5" that
        // label gives 12.5. A missing label fails the test, and NaN is returned so that any
        // comparison made with it fails as well.
        const auto at = text.find(label);
        EXPECT_NE(at, std::string::npos) << "no \"" << label << "\" in:\n" << text;
        return at == std::string::npos ? NAN : std::atof(text.c_str() + at + label.size());
    }

    std::filesystem::path folder;
};

// The card with only Quintra open, as the tool takes it.
const char* const QuintraOpen = "--card 1=3,2=6,3=9,4=12,5=15,6=18,7=20,8=20,9=20,10=30,11=35,"
                                "12=45,14=22";

} // namespace

TEST_F(QuintraSolve, HelpNamesEveryOption) {
    const Output result = Run("--help");
    EXPECT_EQ(result.status, 0);
    for (const char* option : {"--points", "--card", "--dice", "--roll", "--simulate", "--help"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

// Every refused command line must end with status 2, leave standard output empty and explain
// itself on standard error after the tool's name. The last two cases check a card against points
// given anywhere on the line: a full house of 35 is refused when --points sets it to 30, and one
// of 30 when --points sets it to 31.
TEST_F(QuintraSolve, RefusesWhatItCannotRead) {
    for (const char* arguments :
         {"--points 1,2", "--points 75,25,35,45,x", "--dice 7,1,1,1,1", "--dice 1,1,1,1",
          "--roll 4", "--card 1=3,1=4", "--card 15=0", "--simulate 0", "--bogus 1", "--points",
          // Points no roll gives in that category, under the points in force.
          "--card 13=50", "--card 1=-5", "--card 1=7", "--card 12=40", "--card 6=5",
          "--card 10=35 --points 75,25,35,45,30", "--points 75,25,35,45,31 --card 10=30"}) {
        const Output result = Run(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_TRUE(result.out.empty()) << arguments;
        EXPECT_NE(result.err.find("quintra-solve: "), std::string::npos) << arguments;
    }
}

// Both lines hold values only the extremes of a category give, such as 0, 5 in place 1 and 30 in
// place 6, 80 in place 13 only because the first of the points is 80, and 31 in place 10 only
// because --points raises the full house to 31; so both orders must apply the points before they
// check the card.
TEST_F(QuintraSolve, TakesEveryPossibleCardValueWhateverTheOrderOfTheOptions) {
    for (const char* arguments :
         {"--card 1=5,2=0,3=9,4=12,5=15,6=30,7=0,8=20,9=20,10=31,11=35,12=45,13=80 "
          "--points 80,25,35,45,31",
          "--points 80,25,35,45,31 --card 1=5,2=0,3=9,4=12,5=15,6=30,7=0,8=20,9=20,10=31,11=35,"
          "12=45,14=5"}) {
        const Output result = Run(arguments);
        EXPECT_EQ(result.status, 0) << arguments << "\n" << result.err;
        EXPECT_NE(result.out.find("Erwartete Endsumme: "), std::string::npos) << arguments;
    }
}

// The tool's printed figures must equal the library's for the same position: the card built below
// is the one QuintraOpen describes, solved from its taken places, compared on the expected total
// of the card and on the value of the best move for 6 6 6 6 2 after the first roll. The tolerance
// of 1e-6 leaves room for the rounding of the printed numbers.
TEST_F(QuintraSolve, BestMoveForAPositionWithItsExpectedTotal) {
    const Output result = Run(std::string(QuintraOpen) + " --dice 6,6,6,6,2 --roll 1");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Würfel nach dem 1. Wurf: 6 6 6 6 2\n1. 6 6 6 6 halten: "),
              std::string::npos)
        << result.out;

    ScoreCard card = CardWithOpen({Quintra});
    card.Slot(Einer).Points = 3; // as the command line gives it: 63 in part 1, 192 in part 2
    card.Slot(Zweier).Points = 6;
    card.Slot(Dreier).Points = 9;
    card.Slot(Vierer).Points = 12;
    card.Slot(Funfer).Points = 15;
    card.Slot(Sechser).Points = 18;
    card.Slot(Paar).Points = 20;
    card.Slot(DreierPasch).Points = 20;
    card.Slot(ViererPasch).Points = 20;
    card.Slot(Fullhouse).Points = 30;
    card.Slot(KlStr).Points = 35;
    card.Slot(GrStr).Points = 45;
    card.Slot(Chance).Points = 22;
    SolveOptions options;
    options.from = TakenOf(card);
    const auto solution = Solve({}, options);
    ASSERT_TRUE(solution);
    EXPECT_NEAR(NumberAfter(result.out, "Erwartete Endsumme: "),
                ExpectedFinalTotal(*solution, card), 1e-6);
    const auto moves = RankMoves(*solution, {card, {6, 6, 6, 6, 2}, 1});
    EXPECT_NEAR(NumberAfter(result.out, "1. 6 6 6 6 halten: "), moves[0].expectedFinalTotal, 1e-6);
}

TEST_F(QuintraSolve, SpeaksTheDesktopsLanguage) {
    // LANGUAGE, LC_ALL and LC_MESSAGES are set empty so that only LANG picks the language,
    // whatever the test process itself inherited.
    const std::string english = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8";
    const std::string german = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8";
    const std::string position = std::string(QuintraOpen) + " --dice 6,6,6,6,2 --roll 1";

    const Output moves = Run(position, english);
    ASSERT_EQ(moves.status, 0) << moves.err;
    EXPECT_NE(moves.out.find("Expected final total: "), std::string::npos) << moves.out;
    EXPECT_NE(moves.out.find("Dice after roll 1: 6 6 6 6 2\n1. keep 6 6 6 6: "), std::string::npos)
        << moves.out;
    const Output entry = Run(std::string(QuintraOpen) + " --dice 6,6,6,6,2 --roll 3", english);
    EXPECT_NE(entry.out.find("\n1. score “Quintra”: "), std::string::npos) << entry.out;

    struct Case {
        std::string environment, arguments, expected;
    };
    // Each case fixes the exact error text. French is not spoken, so LANG=fr_FR falls back to
    // English, and a LANGUAGE list is tried from the left, passing over codes the tool does not
    // speak until it reaches one it does.
    for (const Case& c : std::vector<Case>{
             {english, "--dice 1,2",
              "quintra-solve: --dice needs five dice\n(--help shows the options)\n"},
             {german, "--dice 1,2",
              "quintra-solve: --dice braucht fünf Würfel\n(--help zeigt die Optionen)\n"},
             {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", "--roll 4",
              "quintra-solve: --roll: “4” is not a number from 1 to 3\n(--help shows the "
              "options)\n"},
             {english, "--card 13=50",
              "quintra-solve: --card: 50 points are not possible in place 13\n(--help shows the "
              "options)\n"},
             {german, "--card 1=-5",
              "quintra-solve: --card: -5 Punkte sind auf Platz 1 nicht möglich\n(--help zeigt "
              "die Optionen)\n"},
             // The first language the game speaks wins, an unknown one passed over.
             {"LANGUAGE=zz:en LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", "--dice 1,2",
              "quintra-solve: --dice needs five dice\n(--help shows the options)\n"},
             {"LANGUAGE=fr:xx:en LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", "--dice 1,2",
              "quintra-solve: --dice needs five dice\n(--help shows the options)\n"},
             {english, "--help", ""}}) {
        const Output result = Run(c.arguments, c.environment);
        if (c.arguments == "--help") {
            // rfind at position 0 is a starts-with test: the help text must begin with its usage
            // line.
            EXPECT_EQ(result.out.rfind("Usage: quintra-solve [options]\n", 0), 0u) << result.out;
            continue;
        }
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.err, c.expected) << c.environment;
    }
}

// Negative Quintra points are accepted and echoed; with places 11 to 14 left open, the mean of
// 4000 simulated games must lie within four standard errors of the exact value, which a fair
// simulation misses only rarely.
TEST_F(QuintraSolve, SimulationLandsNearTheExactValue) {
    const Output result = Run("--points -10,25,35,45,30 --card "
                              "1=3,2=6,3=9,4=12,5=15,6=18,7=20,8=20,9=20,10=30 --simulate 4000");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Punkte: Quintra -10, Bonus 25,"), std::string::npos) << result.out;
    const double exact = NumberAfter(result.out, "Erwartete Endsumme: ");
    const double mean = NumberAfter(result.out, "Simulation: 4000 Spiele, Mittelwert ");
    const double error = NumberAfter(result.out, "Standardfehler ");
    EXPECT_GT(error, 0);
    EXPECT_NEAR(mean, exact, 4 * error);
}

// With no options the tool uses its default points and caches the table under
// XDG_CACHE_HOME/Helvox/Quintra. Value(0, 0) is the state with nothing taken and a part-1 sum of
// 0, the start of a game, and the tool must print exactly that figure to six decimals. The second
// run names the points explicitly and must print the very same text.
TEST_F(QuintraSolve, DefaultPointsSolveOnceAndCacheTheTable) {
    const Output first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto cached = LoadSolution(CacheFile(folder / "Helvox" / "Quintra", {}), {});
    ASSERT_TRUE(cached) << "no table cached";
    char expected[64];
    std::snprintf(expected, sizeof expected, "Erwartete Endsumme: %.6f\n", cached->Value(0, 0));
    EXPECT_NE(first.out.find(expected), std::string::npos) << first.out;
    // The second run reads the table and says the same.
    const Output second = Run("--points 75,25,35,45,30");
    EXPECT_EQ(second.out, first.out);
}

TEST_F(QuintraSolve, ACardIsJudgedFromTheCachedTableOfItsPoints) {
    // A table of made-up values planted in the cache: a fresh solve could not
    // give them, so the answer shows which table was read.
    std::vector<double> values(Solution::Index().Count());
    // Each planted value is at least 1000, more than any real game gives, so a printed total built
    // on them shows that the cached table was read.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 1000 + 0.25 * static_cast<double>(i);
    const Solution planted({}, std::move(values));
    ASSERT_TRUE(SaveSolution(CacheFile(folder / "Helvox" / "Quintra", {}), planted));
    const Output result = Run("--card 14=20");
    ASSERT_EQ(result.status, 0) << result.err;
    // With only Chance taken at 20 points, the total is those 20 plus the planted value of the
    // state where Chance alone is taken and the part-1 sum is 0.
    EXPECT_DOUBLE_EQ(NumberAfter(result.out, "Erwartete Endsumme: "),
                     20 + planted.Value(PlaceBit(Chance), 0));
    // Other points are solved afresh.
    const Output other = Run("--points 50,25,35,45,30 --card 14=20");
    // Under 400 rules out the planted table, whose values all start at 1000.
    EXPECT_LT(NumberAfter(other.out, "Erwartete Endsumme: "), 400);
}

TEST_F(QuintraSolve, EquallyGoodMovesAreSaidToBeSoWithTheEntryFirst) {
    // After the second roll of 3 6 6 4 5 on this card, entering the small straight and keeping 3 6
    // 4 5 to roll again come out equally good; the entry must be listed first and the roll marked
    // as equally good.
    const Output result = Run("--card 1=4,2=8,4=16,9=0,10=0,12=0,14=0 --dice 3,6,6,4,5 --roll 2");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::regex_search(result.out,
                                  std::regex(R"(\n1\. „Kleine Straße“ eintragen: [0-9.]+\n)"
                                             R"(2\. 3 6 4 5 halten: [0-9.]+ \(gleich gut\)\n)")))
        << result.out;
}
