// quintra-solve: the solver from the command line. Prints the expected final
// total under optimal play for a set of point values, the best moves for a
// position, and checks the expectation by simulation.

#include "platform/language.h"
#include "solver/dicesets.h"
#include "solver/movetext.h"
#include "solver/simulation.h"
#include "solver/solutioncache.h"
#include "solver/solver.h"
#include "translations/translatedphrase.h"

#include <QCoreApplication>
#include <QString>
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

// Exists only to give tr() the translation context SolveTool, which the QT_TRANSLATE_NOOP marks
// and every tr call below share.
struct SolveTool {
    Q_DECLARE_TR_FUNCTIONS(SolveTool)
};

// QT_TRANSLATE_NOOP marks the text for collection but leaves it a plain string; main passes it
// through SolveTool::tr when --help is given.
const char* const Usage = QT_TRANSLATE_NOOP("SolveTool", R"(Aufruf: quintra-solve [Optionen]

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
)");

// Marks mistakes in the command line. main prints these with a pointer to --help and exits with
// status 2, while any other exception exits with 1.
struct UsageError : std::runtime_error {
    explicit UsageError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Writes the text in the local 8-bit encoding, so umlauts come out as the terminal's locale
// expects.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Fixed-point with six decimals by default, so 254.5 prints as "254.500000".
QString Fixed(double value, int decimals = 6) {
    return QString::number(value, 'f', decimals);
}

// Accepts only a text that is entirely a decimal integer within low..high inclusive. from_chars
// rejects a leading plus sign, blanks and an empty text, and reports int64 overflow as an error. A
// trailing rest such as "3x" fails the end check. Every failure throws a UsageError that names the
// option and repeats the text.
std::int64_t Number(std::string_view text, std::int64_t low, std::int64_t high,
                    const std::string& what) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(
            SolveTool::tr("%1: „%2“ ist keine Zahl von %3 bis %4")
                .arg(QString::fromStdString(what),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                     QString::number(low), QString::number(high)));
    return value;
}

// Keeps empty pieces: "1,,2" gives "1", "", "2", and an empty text gives one empty piece. Stray
// commas therefore fail the callers' count checks or Number.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Fills the fields in the order PointValueOrder lists them. Any int32 is accepted, negatives
// included.
PointValues ParsePoints(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != PointValueOrder.size())
        throw UsageError(SolveTool::tr("--points braucht fünf Zahlen"));
    PointValues points;
    for (std::size_t i = 0; i < parts.size(); ++i)
        points.*PointValueOrder[i] =
            static_cast<std::int32_t>(Number(parts[i], INT32_MIN, INT32_MAX, "--points"));
    return points;
}

// Each comma-separated entry must be exactly PLATZ=PUNKTE, and a place outside 1..CategoryCount or
// given twice throws. The points are checked against the rules only later, in Parse, because
// --points may come after --card.
ScoreCard ParseCard(std::string_view text) {
    ScoreCard card;
    for (std::string_view entry : Split(text, ',')) {
        const auto parts = Split(entry, '=');
        if (parts.size() != 2)
            throw UsageError(
                SolveTool::tr("--card: „%1“ statt PLATZ=PUNKTE")
                    .arg(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()))));
        const auto place = static_cast<int>(Number(parts[0], 1, CategoryCount, "--card"));
        if (card.Slot(place).Taken)
            throw UsageError(SolveTool::tr("--card: Platz %1 doppelt").arg(place));
        card.Slot(place).Taken = true;
        card.Slot(place).Points =
            static_cast<std::int32_t>(Number(parts[1], INT32_MIN, INT32_MAX, "--card"));
    }
    return card;
}

// The values keep the order given, which is the order MovePhrase uses when it lists held dice.
DiceValues ParseDice(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 5) throw UsageError(SolveTool::tr("--dice braucht fünf Würfel"));
    DiceValues dice{};
    for (std::size_t i = 0; i < 5; ++i)
        dice[i] = static_cast<int>(Number(parts[i], 1, 6, "--dice"));
    return dice;
}

// Whether some roll scores these points in the category at the place, under
// the given point values (0 is always possible: a category can be crossed out).
bool CanScore(int place, std::int32_t points, const PointValues& values) {
    // A nonzero total passes only if a single roll produces exactly that score in this place.
    // CheckCard calls this once per taken place, at a cost of at most 252 scorings each.
    if (points == 0) return true;
    // Every sorted roll once: the score does not depend on the dice's order.
    const DiceSets& sets = DiceSets::Get();
    for (int roll = 0; roll < Rolls; ++roll)
        if (ScoreCategory(place, sets.RollDice(roll), values) == points) return true;
    return false;
}

// Stops at the first taken place whose points no roll can give; places not taken are not checked.
void CheckCard(const ScoreCard& card, const PointValues& points) {
    for (int place = 1; place <= CategoryCount; ++place) {
        const CategorySlot& slot = card.Slot(place);
        if (slot.Taken && !CanScore(place, slot.Points, points))
            throw UsageError(SolveTool::tr("--card: %1 Punkte sind auf Platz %2 nicht möglich")
                                 .arg(slot.Points)
                                 .arg(place));
    }
}

// Without options: no card or dice, roll 1, no simulation, seed 1. Threads 0 makes Simulate use
// the hardware thread count.
struct Arguments {
    PointValues points;
    std::optional<ScoreCard> card;
    std::optional<DiceValues> dice;
    int roll = 1;
    std::size_t simulate = 0;
    std::uint64_t seed = 1;
    unsigned threads = 0;
    bool help = false;
};

// Every option except --help takes the next argument as its value. When an option is repeated, its
// last value replaces the earlier ones.
Arguments Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            args.help = true;
            continue;
        }
        // Also reached for an unknown option that is the last argument, hence the combined
        // message.
        if (i + 1 >= argc)
            throw UsageError(SolveTool::tr("unbekannte Option oder Wert fehlt: %1")
                                 .arg(QString::fromLocal8Bit(argv[i])));
        // Consumes the value so the loop's ++i moves past it; from here on, argv[i - 1] is the
        // option itself.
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
            throw UsageError(
                SolveTool::tr("unbekannte Option: %1").arg(QString::fromLocal8Bit(argv[i - 1])));
    }
    // Only now: the points that decide what a category can give may come last.
    if (args.card) CheckCard(*args.card, args.points);
    return args;
}

// Prints the dice after the given roll, then at most five moves in RankMoves' order. Each move
// shows its expected final total and, from the second on, either "equally good" or how far it
// trails the first move.
void PrintMoves(const Solution& solution, const Position& position) {
    const auto moves = RankMoves(solution, position);
    QString dice;
    for (int die : position.dice)
        dice += QStringLiteral(" %1").arg(die);
    Print(stdout,
          SolveTool::tr("Würfel nach dem %1. Wurf:").arg(position.rollCount) + dice + u'\n');
    for (std::size_t i = 0; i < moves.size() && i < 5; ++i) {
        const Move& move = moves[i];
        QString line =
            QStringLiteral("%1. %2: %3")
                .arg(i + 1)
                .arg(Translated(MovePhrase(move, position.dice)), Fixed(move.expectedFinalTotal));
        // Ties are judged by EquallyGood rather than exact equality, and each difference is
        // measured from the first-ranked move.
        if (i > 0 && EquallyGood(move.expectedFinalTotal, moves[0].expectedFinalTotal))
            line += SolveTool::tr(" (gleich gut)");
        else if (i > 0)
            line += SolveTool::tr(" (%1 weniger)")
                        .arg(Fixed(moves[0].expectedFinalTotal - move.expectedFinalTotal));
        Print(stdout, line + u'\n');
    }
}

// Returns 1 when LoadOrSolve yields no solution and 0 otherwise; mistakes in the arguments are
// thrown as UsageError.
int Run(const Arguments& args) {
    const ScoreCard card = args.card.value_or(ScoreCard{});
    // A full card leaves no turn to play, so it is refused before any solving.
    if (TakenOf(card) == FullCard)
        throw UsageError(SolveTool::tr("--card: das Blatt ist schon voll"));
    SolveOptions options;
    options.threads = args.threads;
    // from is the card's taken set, and LoadOrSolve stores the solved table for later runs only
    // when it is 0.
    options.from = TakenOf(card);
    // The timing covers only loading or solving, and it goes to stderr so that stdout holds just
    // the results.
    const auto started = std::chrono::steady_clock::now();
    const auto solution = LoadOrSolve(args.points, options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!solution) return 1;
    const PointValues& p = args.points;
    Print(stdout, SolveTool::tr("Punkte: Quintra %1, Bonus %2, Kleine Straße %3, Große Straße %4, "
                                "Fullhouse %5\n")
                      .arg(p.quintra)
                      .arg(p.bonus)
                      .arg(p.smallStraight)
                      .arg(p.largeStraight)
                      .arg(p.fullHouse));
    // The exact expectation is computed from the given card, and it is the reference the
    // simulation is measured against.
    const double exact = ExpectedFinalTotal(*solution, card);
    Print(stdout, SolveTool::tr("Erwartete Endsumme: %1\n").arg(Fixed(exact)));
    Print(stderr, SolveTool::tr("Gelöst in %1 s\n").arg(Fixed(seconds, 3)));
    // Moves are ranked only when --dice is given; the card and --roll complete the position.
    if (args.dice) PrintMoves(*solution, {card, *args.dice, args.roll});
    if (args.simulate) {
        const auto result =
            Simulate(*solution, args.simulate, args.seed, Strategy::Optimal, card, args.threads);
        // Deviation in standard errors: a mean of 245.10 against an exact 245.00 with an error of
        // 0.05 gives 2.00. A zero error, as with a single game, yields 0 instead of a division by
        // zero.
        const double deviation =
            result.standardError > 0 ? (result.mean - exact) / result.standardError : 0.0;
        Print(stdout,
              SolveTool::tr("Simulation: %1 Spiele, Mittelwert %2, Standardfehler %3, "
                            "Abweichung %4 Standardfehler\n")
                  .arg(result.games)
                  .arg(Fixed(result.mean), Fixed(result.standardError), Fixed(deviation, 2)));
    }
    return 0;
}

} // namespace

// Exits with 0 on success or help, with 1 when solving yields nothing or another exception
// escapes, and with 2 on a usage error.
int main(int argc, char** argv) {
    // Only for the translations: the tool reads its own arguments.
    int appArgc = 1;
    // Given an argc of 1, QCoreApplication sees only the program name and leaves the options to
    // Parse. appArgc must outlive app, because Qt keeps a reference to it.
    QCoreApplication app(appArgc, argv);
    // Installed before parsing so that usage errors are already translated.
    InstallLanguage(DesktopLanguage());
    try {
        const Arguments args = Parse(argc, argv);
        if (args.help) {
            Print(stdout, SolveTool::tr(Usage));
            return 0;
        }
        return Run(args);
    } catch (const UsageError& error) {
        Print(stderr, SolveTool::tr("quintra-solve: %1\n(--help zeigt die Optionen)\n")
                          .arg(QString::fromStdString(error.what())));
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quintra-solve: %s\n", error.what());
        return 1;
    }
}
