// quintra-solve: the solver from the command line. Prints the expected final
// total under optimal play for a set of point values, the best moves for a
// position, and checks the expectation by simulation.

#include "solver/movetext.h"
#include "solver/simulation.h"
#include "solver/solutioncache.h"
#include "solver/solver.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace solver;

namespace {

const char* const Usage = R"(Aufruf: quintra-solve [Optionen]

Berechnet die Strategie mit der höchsten erwarteten Endsumme und gibt diese
Endsumme aus.

  --points Q,B,KS,GS,FH  Punkte für Quintra, Bonus, Kleine Straße, Große Straße
                         und Fullhouse (Vorgabe 75,25,35,45,30)
  --card PLATZ=PUNKTE,.. schon eingetragene Kategorien, Platz 1 (1 er) bis
                         14 (Chance), z. B. 1=3,13=75
  --dice W,W,W,W,W       die fünf Würfel der Stellung, z. B. 6,6,6,6,2
  --roll N               wie oft in diesem Zug gewürfelt wurde (1 bis 3, Vorgabe 1)
  --simulate N           N Spiele mit der besten Strategie spielen und den
                         Mittelwert neben die exakte Erwartung stellen
  --seed N               Startwert der Simulation (Vorgabe 1)
  --threads N            Anzahl der Rechenfäden (Vorgabe: alle Kerne)
  --help                 diese Hilfe

Ohne --card und --dice gilt das leere Blatt. Die Lösung für ein Punkteschema
wird unter $XDG_CACHE_HOME/Helvox/Quintra zwischengespeichert.
)";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int64_t Number(std::string_view text, std::int64_t low, std::int64_t high,
                    const std::string& what) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(what + ": „" + std::string(text) + "“ ist keine Zahl von " +
                         std::to_string(low) + " bis " + std::to_string(high));
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

Points ParsePoints(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 5) throw UsageError("--points braucht fünf Zahlen");
    std::array<std::int32_t, 5> v{};
    for (std::size_t i = 0; i < 5; ++i)
        v[i] = static_cast<std::int32_t>(Number(parts[i], INT32_MIN, INT32_MAX, "--points"));
    return {v[0], v[1], v[2], v[3], v[4]};
}

ScoreCard ParseCard(std::string_view text) {
    ScoreCard card;
    for (std::string_view entry : Split(text, ',')) {
        const auto parts = Split(entry, '=');
        if (parts.size() != 2)
            throw UsageError("--card: „" + std::string(entry) + "“ statt PLATZ=PUNKTE");
        const auto place = static_cast<int>(Number(parts[0], 1, CategoryCount, "--card"));
        if (card.Slot(place).Taken)
            throw UsageError("--card: Platz " + std::to_string(place) + " doppelt");
        card.Slot(place).Taken = true;
        card.Slot(place).Points =
            static_cast<std::int32_t>(Number(parts[1], INT32_MIN, INT32_MAX, "--card"));
    }
    return card;
}

DiceValues ParseDice(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 5) throw UsageError("--dice braucht fünf Würfel");
    DiceValues dice{};
    for (std::size_t i = 0; i < 5; ++i)
        dice[i] = static_cast<int>(Number(parts[i], 1, 6, "--dice"));
    return dice;
}

struct Arguments {
    Points points;
    std::optional<ScoreCard> card;
    std::optional<DiceValues> dice;
    int roll = 1;
    std::size_t simulate = 0;
    std::uint64_t seed = 1;
    unsigned threads = 0;
    bool help = false;
};

Arguments Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            args.help = true;
            continue;
        }
        if (i + 1 >= argc)
            throw UsageError("unbekannte Option oder Wert fehlt: " + std::string(option));
        const std::string_view value = argv[++i];
        if (option == "--points")
            args.points = ParsePoints(value);
        else if (option == "--card")
            args.card = ParseCard(value);
        else if (option == "--dice")
            args.dice = ParseDice(value);
        else if (option == "--roll")
            args.roll = static_cast<int>(Number(value, 1, 3, "--roll"));
        else if (option == "--simulate")
            args.simulate = static_cast<std::size_t>(Number(value, 1, 1'000'000'000, "--simulate"));
        else if (option == "--seed")
            args.seed = static_cast<std::uint64_t>(Number(value, 0, INT64_MAX, "--seed"));
        else if (option == "--threads")
            args.threads = static_cast<unsigned>(Number(value, 1, 256, "--threads"));
        else
            throw UsageError("unbekannte Option: " + std::string(option));
    }
    return args;
}

void PrintMoves(const Solution& solution, const Position& position) {
    const auto moves = RankMoves(solution, position);
    std::printf("Würfel nach dem %d. Wurf:", position.rollCount);
    for (int die : position.dice)
        std::printf(" %d", die);
    std::printf("\n");
    for (std::size_t i = 0; i < moves.size() && i < 5; ++i) {
        const Move& move = moves[i];
        std::printf("%zu. %s: %.6f", i + 1, MoveText(move, position.dice).c_str(),
                    move.expectedFinalTotal);
        if (i > 0 && EquallyGood(move.expectedFinalTotal, moves[0].expectedFinalTotal))
            std::printf(" (gleich gut)");
        else if (i > 0)
            std::printf(" (%.6f weniger)", moves[0].expectedFinalTotal - move.expectedFinalTotal);
        std::printf("\n");
    }
}

int Run(const Arguments& args) {
    const ScoreCard card = args.card.value_or(ScoreCard{});
    if (TakenOf(card) == FullCard) throw UsageError("--card: das Blatt ist schon voll");
    SolveOptions options;
    options.threads = args.threads;
    options.from = TakenOf(card);
    const auto started = std::chrono::steady_clock::now();
    const auto solution = LoadOrSolve(args.points, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!solution) return 1;
    const Points& p = args.points;
    std::printf("Punkte: Quintra %d, Bonus %d, Kleine Straße %d, Große Straße %d, Fullhouse %d\n",
                p.quintra, p.bonus, p.smallStraight, p.largeStraight, p.fullHouse);
    const double exact = ExpectedFinalTotal(*solution, card);
    std::printf("Erwartete Endsumme: %.6f\n", exact);
    std::fprintf(stderr, "Gelöst in %.3f s\n", seconds);
    if (args.dice) PrintMoves(*solution, {card, *args.dice, args.roll});
    if (args.simulate) {
        const auto result =
            Simulate(*solution, args.simulate, args.seed, Strategy::Optimal, card, args.threads);
        std::printf("Simulation: %zu Spiele, Mittelwert %.6f, Standardfehler %.6f, "
                    "Abweichung %.2f Standardfehler\n",
                    result.games, result.mean, result.standardError,
                    result.standardError > 0 ? (result.mean - exact) / result.standardError : 0.0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Arguments args = Parse(argc, argv);
        if (args.help) {
            std::fputs(Usage, stdout);
            return 0;
        }
        return Run(args);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "quintra-solve: %s\n(--help zeigt die Optionen)\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quintra-solve: %s\n", error.what());
        return 1;
    }
}
