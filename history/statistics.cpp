#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr std::int64_t Day = 24 * 60 * 60;

} // namespace

std::vector<StoredGame> Select(const std::vector<StoredGame>& games, Period period, bool cheat,
                               std::int64_t now) {
    std::vector<StoredGame> chosen;
    for (const StoredGame& game : games) {
        if (game.cheat != cheat) continue;
        if (period == Period::Last30Days && game.playedAt < now - 30 * Day) continue;
        chosen.push_back(game);
    }
    if (period == Period::Last100Games && chosen.size() > 100)
        chosen.erase(chosen.begin(), chosen.end() - 100);
    return chosen;
}

std::vector<std::int32_t> FinishedTotals(const std::vector<StoredGame>& games) {
    std::vector<std::int32_t> totals;
    for (const StoredGame& game : games)
        if (game.finished) totals.push_back(game.total);
    return totals;
}

Figures Compute(const std::vector<StoredGame>& games) {
    Figures f;
    std::vector<std::int32_t> totals;
    std::array<std::int64_t, CategoryCount> categorySum{};
    std::int64_t lossSum = 0;
    std::int64_t luckSum = 0;
    for (const StoredGame& game : games) {
        f.quintrasRolled += game.quintras;
        if (!game.finished) {
            ++f.unfinished;
            continue;
        }
        totals.push_back(game.total);
        if (game.bonus > 0) ++f.bonusReached;
        for (std::size_t i = 0; i < CategoryCount; ++i) {
            const std::int32_t points = game.points[i].value_or(0);
            categorySum[i] += points;
            if (points == 0) ++f.categoryZero[i];
        }
        if (game.lossCents && game.luckCents) {
            ++f.judged;
            lossSum += *game.lossCents;
            luckSum += *game.luckCents;
            if (!f.bestPlayed || *game.lossCents < *f.bestPlayed->lossCents ||
                (*game.lossCents == *f.bestPlayed->lossCents && game.total > f.bestPlayed->total))
                f.bestPlayed = game;
        }
    }
    f.finished = static_cast<int>(totals.size());
    if (f.finished == 0) return f;

    const double n = f.finished;
    f.average = std::accumulate(totals.begin(), totals.end(), 0.0) / n;
    std::vector<std::int32_t> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    f.median = sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
    f.best = sorted.back();
    f.worst = sorted.front();
    if (f.finished > 1) {
        double squares = 0;
        for (std::int32_t total : totals)
            squares += (total - f.average) * (total - f.average);
        f.deviation = std::sqrt(squares / (n - 1));
    }
    f.bonusRate = f.bonusReached / n;
    for (std::size_t i = 0; i < CategoryCount; ++i)
        f.categoryAverage[i] = static_cast<double>(categorySum[i]) / n;
    int run = 0;
    for (std::int32_t total : totals) {
        run = total > f.average ? run + 1 : 0;
        f.longestRunAboveAverage = std::max(f.longestRunAboveAverage, run);
    }
    if (f.judged > 0) {
        f.averageLoss = static_cast<double>(lossSum) / f.judged / 100.0;
        f.averageLuck = static_cast<double>(luckSum) / f.judged / 100.0;
    }
    return f;
}

std::vector<double> MovingAverage(const std::vector<double>& values, int window) {
    std::vector<double> averages;
    if (window < 1) return averages;
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= static_cast<std::size_t>(window))
            sum -= values[i - static_cast<std::size_t>(window)];
        const auto count = std::min<std::size_t>(i + 1, static_cast<std::size_t>(window));
        averages.push_back(sum / static_cast<double>(count));
    }
    return averages;
}

std::vector<Bin> Histogram(const std::vector<std::int32_t>& totals, std::int32_t width) {
    std::vector<Bin> bins;
    if (totals.empty() || width < 1) return bins;
    const auto floorTo = [width](std::int32_t value) {
        return static_cast<std::int32_t>(std::floor(static_cast<double>(value) / width)) * width;
    };
    const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
    for (std::int32_t from = floorTo(*low); from <= floorTo(*high); from += width)
        bins.push_back({from, 0});
    for (std::int32_t total : totals)
        ++bins[static_cast<std::size_t>((floorTo(total) - bins.front().from) / width)].count;
    return bins;
}
