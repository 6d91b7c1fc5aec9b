/*
 * Turns a list of stored games into the figures the statistics window shows. ChoiceFor maps a
 * period and the cheat flag to a Choice, and Select filters the games by it. SumUp folds the
 * chosen games into Sums. FiguresOf then derives averages, median, deviation and runs from those
 * Sums and from the games' rows, which must be oldest first. Gather runs this chain and adds the
 * gap-filled histogram bins and the per-value counts. Sums is the only state passed between the
 * steps, so a Sums built elsewhere can stand in for SumUp.
 */
#include "statistics.h"

#include "platform/language.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace {

// Seconds in 24 hours; Last30Days subtracts thirty of these from now instead of counting calendar
// days.
constexpr std::int64_t Day = 24 * 60 * 60;

// Midnight of the given day in local time, since a QDateTime built from a date and time alone
// takes local time, returned as seconds since 1970.
std::int64_t StartOf(QDate day) {
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

// Sort key for point values: quintra first, then full house, small straight, large straight and
// bonus, compared left to right as a tuple.
auto ValuesKey(const PointValues& v) {
    return std::tuple(v.quintra, v.fullHouse, v.smallStraight, v.largeStraight, v.bonus);
}

} // namespace

// Each period sets at most one of since and last. All leaves both at their defaults (the lowest
// time, and 0 meaning no limit), so every game of the chosen kind passes.
Choice ChoiceFor(Period period, bool cheat, std::int64_t now) {
    Choice choice;
    choice.cheat = cheat;
    // The calendar periods start from the local date of now.
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    switch (period) {
    case Period::All:
        break;
    case Period::Today:
        choice.since = StartOf(today);
        break;
    case Period::ThisWeek: {
        const int first = static_cast<int>(NumberLocale().firstDayOfWeek());
        // Days back to the week's first day. With Monday (1) first and today Wednesday (3): (3 − 1
        // + 7) % 7 = 2. With Sunday (7) first and today Monday (1): (1 − 7 + 7) % 7 = 1. The +7
        // keeps the left operand non-negative before the %.
        choice.since = StartOf(today.addDays(-((today.dayOfWeek() - first + 7) % 7)));
        break;
    }
    case Period::ThisMonth:
        choice.since = StartOf(QDate(today.year(), today.month(), 1));
        break;
    case Period::Last30Days:
        // A rolling span that ends at now, not at a midnight.
        choice.since = now - 30 * Day;
        break;
    case Period::Last100Games:
        // No time bound; Select trims to the latest 100 games of the kind.
        choice.last = 100;
        break;
    }
    return choice;
}

// Keeps the input order unless the last limit has to trim.
std::vector<StoredGame> Select(const std::vector<StoredGame>& games, const Choice& choice) {
    std::vector<StoredGame> chosen;
    // A game passes only if its cheat flag equals the choice's and it was played at or after
    // since; cheat games and normal games never share a selection.
    for (const StoredGame& game : games)
        if (game.cheat == choice.cheat && game.playedAt >= choice.since) chosen.push_back(game);
    // Sorts only when there are more games than the limit. Example: 130 chosen with last = 100 are
    // sorted, then the first 30 are erased.
    if (choice.last > 0 && chosen.size() > static_cast<std::size_t>(choice.last)) {
        // The latest by time of play, the order of play within a second.
        std::stable_sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
            return std::tie(a.playedAt, a.id) < std::tie(b.playedAt, b.id);
        });
        // Keeps the last `last` entries, which are the newest after the sort.
        chosen.erase(chosen.begin(), chosen.end() - choice.last);
    }
    return chosen;
}

std::vector<StoredGame> Select(const std::vector<StoredGame>& games, Period period, bool cheat,
                               std::int64_t now) {
    return Select(games, ChoiceFor(period, cheat, now));
}

GameRow RowOf(const StoredGame& game) {
    return {game.id,    game.playedAt,  game.total,    game.finished,
            game.cheat, game.lossCents, game.luckCents};
}

// Keeps the input order, so oldest-first games give oldest-first totals.
std::vector<std::int32_t> FinishedTotals(const std::vector<StoredGame>& games) {
    std::vector<std::int32_t> totals;
    for (const StoredGame& game : games)
        if (game.finished) totals.push_back(game.total);
    return totals;
}

// Takes one pass over the chosen games, then sorts the value counts and bins the totals. A game
// given up adds only to quintrasRolled and unfinished.
Sums SumUp(const std::vector<StoredGame>& chosen) {
    Sums s;
    std::vector<std::int32_t> totals;
    for (const StoredGame& game : chosen) {
        // Counted before the finished check, so quintras from games given up are included.
        s.quintrasRolled += game.quintras;
        if (!game.finished) {
            ++s.unfinished;
            continue;
        }
        totals.push_back(game.total);
        s.totalSum += game.total;
        // The total is widened to 64 bits before it is squared, so the product and the running sum
        // are taken in 64 bits.
        s.totalSquares += std::int64_t{game.total} * game.total;
        if (game.bonus > 0) ++s.bonusReached;
        for (std::size_t i = 0; i < CategoryCount; ++i) {
            // A category never filled counts as 0 points, so categoryZero counts such categories
            // along with those struck with 0.
            const std::int32_t points = game.points[i].value_or(0);
            s.categorySum[i] += points;
            if (points == 0) ++s.categoryZero[i];
        }
        const GameRow row = RowOf(game);
        // Judged requires finished and both loss and luck. Finished already holds here, so this
        // checks that the solver has judged the game.
        if (!row.Judged()) continue;
        ++s.judged;
        s.lossSum += *game.lossCents;
        s.luckSum += *game.luckCents;
        s.judgedTotalSum += game.total;
        // Least loss wins, and on equal loss the higher total wins. On a full tie the game met
        // first stays.
        if (!s.bestPlayed || *row.lossCents < *s.bestPlayed->lossCents ||
            (*row.lossCents == *s.bestPlayed->lossCents && row.total > s.bestPlayed->total))
            s.bestPlayed = row;
        // Distinct point values are found by a linear search with PointValues' ==, and each
        // distinct set carries a count of its judged games.
        auto same = std::find_if(s.judgedValues.begin(), s.judgedValues.end(),
                                 [&](const auto& v) { return v.first == game.values; });
        if (same == s.judgedValues.end())
            s.judgedValues.emplace_back(game.values, 1);
        else
            ++same->second;
    }
    std::sort(s.judgedValues.begin(), s.judgedValues.end(),
              [](const auto& a, const auto& b) { return ValuesKey(a.first) < ValuesKey(b.first); });
    // finished equals the number of totals gathered, one for each finished game.
    s.finished = static_cast<int>(totals.size());
    if (!totals.empty()) {
        const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
        s.worst = *low;
        s.best = *high;
    }
    // Empty bins are dropped here; FillBands puts them back for display.
    for (const Bin& bin : Histogram(totals, HistogramWidth))
        if (bin.count > 0) s.bands.push_back(bin);
    return s;
}

// Copies the counts first and returns early when no game is finished, so every average stays 0 and
// no division by zero happens.
Figures FiguresOf(const Sums& s, const std::vector<GameRow>& rows) {
    Figures f;
    f.finished = s.finished;
    f.unfinished = s.unfinished;
    f.quintrasRolled = s.quintrasRolled;
    f.categoryZero = s.categoryZero;
    f.bonusReached = s.bonusReached;
    f.judged = s.judged;
    f.bestPlayed = s.bestPlayed;
    if (f.finished == 0) return f;

    const double n = f.finished;
    f.average = static_cast<double>(s.totalSum) / n;
    f.best = s.best;
    f.worst = s.worst;
    if (f.finished > 1) {
        // Sum of squared deviations as Σx² − n·mean². Example: totals 200 and 240 give mean 220
        // and 97600 − 220·220·2 = 800, so the deviation is √(800/1) ≈ 28.28. The max(0) clamps a
        // small negative left by rounding.
        const double squares = static_cast<double>(s.totalSquares) - f.average * f.average * n;
        f.deviation = std::sqrt(std::max(0.0, squares / (n - 1)));
    }
    f.bonusRate = f.bonusReached / n;
    for (std::size_t i = 0; i < CategoryCount; ++i)
        f.categoryAverage[i] = static_cast<double>(s.categorySum[i]) / n;
    if (f.judged > 0) {
        // Losses and luck are stored in hundredths; dividing by 100 gives points per game.
        f.averageLoss = static_cast<double>(s.lossSum) / f.judged / 100.0;
        f.averageLuck = static_cast<double>(s.luckSum) / f.judged / 100.0;
        f.judgedAverage = static_cast<double>(s.judgedTotalSum) / f.judged;
    }

    std::vector<std::int32_t> totals;
    totals.reserve(static_cast<std::size_t>(f.finished));
    int run = 0;
    for (const GameRow& row : rows) {
        if (!row.finished) continue;
        totals.push_back(row.total);
        // A run counts finished games strictly above the average in a row, and any game at or
        // below it resets the run to 0. Example: with average 220, totals 230, 250, 210, 240 give
        // runs 1, 2, 0, 1, so the longest is 2 and the current is 1.
        run = row.total > f.average ? run + 1 : 0;
        f.longestRunAboveAverage = std::max(f.longestRunAboveAverage, run);
        // Rows are oldest first, so the first match is the earliest game with the best total.
        if (row.total == f.best && !f.bestPlayedAt) f.bestPlayedAt = row.playedAt;
    }
    f.currentRunAboveAverage = run;
    if (!totals.empty()) {
        // nth_element places the upper middle value at middle and smaller or equal values before
        // it. For an even count the lower middle is the largest of those. Example: {3, 1, 4, 2}
        // gives middle 2, upper 3, lower 2, so the median is 2.5.
        const std::size_t middle = totals.size() / 2;
        std::nth_element(totals.begin(), totals.begin() + static_cast<std::ptrdiff_t>(middle),
                         totals.end());
        const double upper = totals[middle];
        if (totals.size() % 2) {
            f.median = upper;
        } else {
            const double lower = *std::max_element(
                totals.begin(), totals.begin() + static_cast<std::ptrdiff_t>(middle));
            f.median = (lower + upper) / 2.0;
        }
    }
    return f;
}

// Sums every game passed in, with no Select step and no cheat filter.
Figures Compute(const std::vector<StoredGame>& games) {
    std::vector<GameRow> rows;
    rows.reserve(games.size());
    for (const StoredGame& game : games)
        rows.push_back(RowOf(game));
    return FiguresOf(SumUp(games), rows);
}

// Keeps a running sum, adding each new value and dropping the one that leaves the window. Example:
// values 1, 2, 3, 4, 5 with window 3 give 2, 3, 4. A window below 1 or longer than the values
// gives an empty result.
std::vector<double> MovingAverage(const std::vector<double>& values, int window) {
    std::vector<double> averages;
    if (window < 1 || values.size() < static_cast<std::size_t>(window)) return averages;
    const auto w = static_cast<std::size_t>(window);
    averages.reserve(values.size() - w + 1);
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i >= w) sum -= values[i - w];
        if (i + 1 >= w) averages.push_back(sum / static_cast<double>(w));
    }
    return averages;
}

// Expects bands in ascending order and aligned to multiples of width, as Histogram gives them, so
// each band index divides exactly. Example: bands from 220 and 250 with width 10 give 220, 230,
// 240, 250, with counts only in the first and the last.
std::vector<Bin> FillBands(const std::vector<Bin>& bands, std::int32_t width) {
    std::vector<Bin> bins;
    if (bands.empty() || width < 1) return bins;
    for (std::int32_t from = bands.front().from; from <= bands.back().from; from += width)
        bins.push_back({from, 0});
    for (const Bin& band : bands)
        bins[static_cast<std::size_t>((band.from - bins.front().from) / width)].count += band.count;
    return bins;
}

std::vector<Bin> Histogram(const std::vector<std::int32_t>& totals, std::int32_t width) {
    std::vector<Bin> bins;
    if (totals.empty() || width < 1) return bins;
    // Rounds down even for negative values. Example with width 10: 247 becomes 240 and −5 becomes
    // −10, where plain integer division would give 0.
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

// FiguresOf reads the rows before they are moved into the result.
StatisticsRead Gather(const Sums& sums, std::vector<GameRow> rows) {
    StatisticsRead read;
    read.figures = FiguresOf(sums, rows);
    read.rows = std::move(rows);
    read.bins = FillBands(sums.bands, HistogramWidth);
    read.judgedValues = sums.judgedValues;
    return read;
}

// Rows come from the selected games in Select's order, which is the input order unless the last
// limit sorted them.
StatisticsRead Gather(const std::vector<StoredGame>& games, const Choice& choice) {
    const std::vector<StoredGame> chosen = Select(games, choice);
    std::vector<GameRow> rows;
    rows.reserve(chosen.size());
    for (const StoredGame& game : chosen)
        rows.push_back(RowOf(game));
    return Gather(SumUp(chosen), std::move(rows));
}
