#pragma once

#include "history/storedgame.h"

#include <QString>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// The figures of a player's history, as plain functions of the stored games.
// The database sums up the same figures itself (HistoryStore::Statistics), so
// that a long history is never read game by game; both give the same `Sums`.

enum class Period { All, Today, ThisWeek, ThisMonth, Last30Days, Last100Games };

// Which games the figures are of: cheat-mode games apart from the others, so
// that they never mix into the averages.
struct Choice {
    bool cheat = false;
    std::int64_t since = std::numeric_limits<std::int64_t>::min(); // played at or after
    int last = 0; // only the latest so many games of the kind; 0: every one
    bool operator==(const Choice&) const = default;
};

// The games of a period as the desktop's calendar counts days, weeks and
// months; `now` in seconds since 1970.
Choice ChoiceFor(Period period, bool cheat, std::int64_t now);

// The chosen games, oldest first; `games` is oldest first.
std::vector<StoredGame> Select(const std::vector<StoredGame>& games, const Choice& choice);
std::vector<StoredGame> Select(const std::vector<StoredGame>& games, Period period, bool cheat,
                               std::int64_t now);

// One game as the list and the charts show it; its card and its record stay in the file.
struct GameRow {
    std::int64_t id = 0;
    std::int64_t playedAt = 0;
    std::int32_t total = 0;
    bool finished = false;
    bool cheat = false;
    std::optional<std::int64_t> lossCents;
    std::optional<std::int64_t> luckCents;
    bool Judged() const { return finished && lossCents && luckCents; }
    bool operator==(const GameRow&) const = default;
};
GameRow RowOf(const StoredGame& game);

struct Bin {
    std::int32_t from = 0; // from .. from + width - 1
    int count = 0;
    bool operator==(const Bin&) const = default;
};

constexpr std::int32_t HistogramWidth = 10;

// What is summed up over the chosen games.
struct Sums {
    int finished = 0;
    int unfinished = 0;
    std::int64_t totalSum = 0;
    std::int64_t totalSquares = 0;
    std::int32_t best = 0;
    std::int32_t worst = 0;
    int bonusReached = 0;
    int quintrasRolled = 0; // in every game, finished or not
    std::array<std::int64_t, CategoryCount> categorySum{};
    std::array<int, CategoryCount> categoryZero{}; // struck with 0, or never filled
    // Over the finished games the solver has judged.
    int judged = 0;
    std::int64_t lossSum = 0;
    std::int64_t luckSum = 0;
    std::int64_t judgedTotalSum = 0;
    std::optional<GameRow> bestPlayed; // the least given away; the higher total on a tie
    // How many judged games were played with each set of point values, in the
    // order of the values.
    std::vector<std::pair<PointValues, int>> judgedValues;
    // The finished games' totals in bands of HistogramWidth, the empty bands left out.
    std::vector<Bin> bands;
    bool operator==(const Sums&) const = default;
};

Sums SumUp(const std::vector<StoredGame>& chosen);

struct Figures {
    int finished = 0;   // games with a full card: every figure below is of them
    int unfinished = 0; // given up before the card was full
    double average = 0;
    double median = 0;
    double deviation = 0; // standard deviation of the sample
    std::int32_t best = 0;
    std::int32_t worst = 0;
    int bonusReached = 0;
    double bonusRate = 0; // 0..1
    std::array<double, CategoryCount> categoryAverage{};
    std::array<int, CategoryCount> categoryZero{}; // struck with 0
    int quintrasRolled = 0;                        // in every game, finished or not
    int longestRunAboveAverage = 0;                // games in a row above the average
    int currentRunAboveAverage = 0;                // the latest games in a row above it
    // Against perfect play, over the finished games the solver has judged.
    int judged = 0;
    double averageLoss = 0; // points given away per game
    double averageLuck = 0;
    double judgedAverage = 0; // the average total of the same games
    std::optional<GameRow> bestPlayed;
    std::optional<std::int64_t> bestPlayedAt; // when the best total was played (the first time)
    bool operator==(const Figures&) const = default;
};

// The figures of the sums and of the chosen games' rows, oldest first.
Figures FiguresOf(const Sums& sums, const std::vector<GameRow>& rows);
Figures Compute(const std::vector<StoredGame>& games);

// The average of each value with the `window - 1` values before it, from the
// first value with a full window on: `values.size() - window + 1` averages.
std::vector<double> MovingAverage(const std::vector<double>& values, int window);

// The bands from that of the lowest total to that of the highest, empty ones between included.
std::vector<Bin> FillBands(const std::vector<Bin>& bands, std::int32_t width);
// Totals counted in bins of `width` points, from the bin of the lowest total to
// that of the highest, empty bins between included.
std::vector<Bin> Histogram(const std::vector<std::int32_t>& totals, std::int32_t width);

// The totals of the finished games, oldest first.
std::vector<std::int32_t> FinishedTotals(const std::vector<StoredGame>& games);

// What the statistics window shows of a choice of games, gathered away from its thread.
struct StatisticsRead {
    bool readable = true; // false: the file could not be read, `error` says why
    QString error;
    std::vector<GameRow> rows; // oldest first
    Figures figures;
    std::vector<Bin> bins; // every band between the lowest and the highest
    std::vector<std::pair<PointValues, int>> judgedValues;
};

StatisticsRead Gather(const Sums& sums, std::vector<GameRow> rows);
StatisticsRead Gather(const std::vector<StoredGame>& games, const Choice& choice);
