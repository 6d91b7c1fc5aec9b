#pragma once

#include "history/storedgame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The figures of a player's history, as plain functions of the stored games.

enum class Period { All, Last30Days, Last100Games };

// The games of a period, oldest first: cheat-mode games apart from the others,
// so that they never mix into the averages. `games` is oldest first; `now` in
// seconds since 1970.
std::vector<StoredGame> Select(const std::vector<StoredGame>& games, Period period, bool cheat,
                               std::int64_t now);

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
    // Against perfect play, over the finished games the solver has judged.
    int judged = 0;
    double averageLoss = 0; // points given away per game
    double averageLuck = 0;
    std::optional<StoredGame> bestPlayed; // the least given away; the higher total on a tie
};

Figures Compute(const std::vector<StoredGame>& games);

// The average of each value with up to `window - 1` values before it.
std::vector<double> MovingAverage(const std::vector<double>& values, int window);

struct Bin {
    std::int32_t from = 0; // from .. from + width - 1
    int count = 0;
};
// Totals counted in bins of `width` points, from the bin of the lowest total to
// that of the highest, empty bins between included.
std::vector<Bin> Histogram(const std::vector<std::int32_t>& totals, std::int32_t width);

// The totals of the finished games, oldest first.
std::vector<std::int32_t> FinishedTotals(const std::vector<StoredGame>& games);
