// The history with 10,000 stored games: writing one game, the size of the
// file, the statistics window from its making to its first paint, and
// scrolling the list of games. Then with 100,000 games: the figures from the
// opening to their paint, the longest the window's thread is kept from its
// events meanwhile, and the memory it takes.

#include "history/history.h"
#include "history/historydatabase.h"
#include "history/ustatistik.h"
#include "platform/application.h"
#include "rules/game.h"
#include "rules/moves.h"
#include "tests/support/randomgames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int Games = 10000;

// Converts any steady_clock duration to fractional milliseconds, so a write of 0.25 ms keeps its
// fraction instead of rounding to 0.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// This thread's processor time, in ms: what a step costs itself, apart from
// the time the thread waited for the processor on a loaded machine.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds times 1000 plus nanoseconds over a million: 2 s and 500,000 ns give 2000.5 ms. Only
    // the difference of two calls is used, as the processor time of the step between them.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Median, 99th percentile and worst of a set of samples, as Of computes them.
struct Summary {
    double median;
    double p99;
    double worst;
};

// Takes the samples by value, so sorting leaves the caller's vector in its order; needs at least
// one value.
Summary Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The 99th percentile index is size*99/100, kept at most at the last index: 10,000 samples
    // give index 9900, 50 samples give 49 (the worst), and 4 give 3.
    const std::size_t p99 = std::min(values.size() - 1, values.size() * 99 / 100);
    return {values[values.size() / 2], values[p99], values.back()};
}

// The time from the window's making to the end of its first paint.
class FirstPaint : public QObject {
public:
    // Set by the filter at the first Paint event; the caller polls it between turns of the event
    // loop.
    bool painted = false;

protected:
    // Returns false so the paint event still reaches the window: the filter only watches.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The process's resident memory now and at its highest, in MB.
std::pair<double, double> Memory() {
    // Linux's per-process status file; where it cannot be opened, both figures stay 0.
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0;
    double peak = 0;
    if (!status.open(QIODevice::ReadOnly)) return {now, peak};
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto value = [&line] {
            // simplified collapses the runs of spaces, so "VmRSS:   20480 kB" splits into name,
            // number and unit; field 1 is in kB, and 20480 / 1024 gives 20 MB.
            return line.simplified().split(' ').value(1).toDouble() / 1024;
        };
        // VmRSS is the resident memory now, VmHWM the highest it has been, which never goes down.
        if (line.startsWith("VmRSS:")) now = value();
        if (line.startsWith("VmHWM:")) peak = value();
    }
    return {now, peak};
}

// Runs the event loop until `done`; the longest single turn of the loop is
// the longest the window's thread was kept from a key or a paint.
template <typename Done> double LongestTurn(Done done) {
    // Each processEvents call is one turn; there is no time limit, so the loop waits as long as
    // `done` stays false.
    double longest = 0;
    while (!done()) {
        const auto start = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, Ms(Clock::now() - start));
    }
    return longest;
}

// The statistics window opened on the whole history, its figures painted, a
// period chosen, each page painted: how long each took, the longest turn of
// the event loop, and the memory.
void MeasureWindow(History& history, int games) {
    // The peak before shows how high the earlier phases already pushed the high-water mark, since
    // a later peak below it cannot show.
    const auto [before, peakBefore] = Memory();
    std::vector<double> shown;
    std::vector<double> longest;
    std::vector<double> periods;
    // Five runs: the first carries one-time costs, so the report gives it apart and the median of
    // the other four.
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        double turn = 0;
        {
            const auto made = Clock::now();
            TFStatistik window(&history, {});
            window.Reload();
            window.show();
            // Making the window, Reload and show run without the event loop, so together they
            // count as one turn.
            turn = std::max(turn, Ms(Clock::now() - made));
            // Turns until the window reports Loaded; the longest of them joins the run's longest
            // turn.
            turn = std::max(turn, LongestTurn([&window] { return window.Loaded(); }));
            const auto paint = Clock::now();
            // repaint paints at once rather than posting an event, so the time measured is the
            // paint itself.
            window.repaint();
            turn = std::max(turn, Ms(Clock::now() - paint));
            // From before the window's making to the end of its first full paint.
            shown.push_back(Ms(Clock::now() - start));
            // Every page is made current and painted, page 0 included, each step counting as one
            // turn.
            auto* pages = window.findChild<QTabWidget*>("p_seiten");
            for (int page = 0; page < pages->count(); ++page) {
                const auto step = Clock::now();
                pages->setCurrentIndex(page);
                window.repaint();
                turn = std::max(turn, Ms(Clock::now() - step));
            }
            // Back to the first page before the period changes, so the repaint below paints that
            // page.
            pages->setCurrentIndex(0);
            // Another period: summed up anew, in the background too.
            auto* period = window.findChild<QComboBox*>("c_zeitraum");
            const auto chosen = Clock::now();
            // The last period and then the first again: each change starts a new summing, and the
            // switch itself is timed as a turn.
            period->setCurrentIndex(period->count() - 1);
            turn = std::max(turn, Ms(Clock::now() - chosen));
            period->setCurrentIndex(0);
            // Waits until the window no longer reports Reading, keeping the longest turn
            // meanwhile.
            turn = std::max(turn, LongestTurn([&window] { return !window.Reading(); }));
            window.repaint();
            // From the first period change through the readings to the final paint.
            periods.push_back(Ms(Clock::now() - chosen));
        }
        // The longest piece of this run; the report gives the worst and the median over the five
        // runs.
        longest.push_back(turn);
    }
    const auto [after, peak] = Memory();
    // The first run is shown alone and the median taken over runs two to five.
    std::printf("history: %d games: the statistics' figures from the opening to their paint: "
                "first %.1f ms, then median %.1f ms (goal 300 ms)\n",
                games, shown.front(), Of({shown.begin() + 1, shown.end()}).median);
    std::printf("history: %d games: a period chosen, then all games again, summed up and painted: "
                "median %.1f ms\n",
                games, Of(periods).median);
    std::printf("history: %d games: the window's thread at most %.1f ms without its events "
                "(median of the runs %.1f ms; goal 50 ms)\n",
                games, Of(longest).worst, Of(longest).median);
    std::printf("history: %d games: memory %.1f MB before the window, %.1f MB after, highest "
                "%.1f MB (%.1f MB before; goal under 80 MB)\n",
                games, before, after, peak, peakBefore);
}

} // namespace

int main(int argc, char** argv) {
    // Without an X display the offscreen platform is used, so the windows can still be made and
    // painted.
    if (!qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    // Set before the application exists, so a data location taken from XDG_DATA_HOME lies in a
    // temporary directory, removed when `data` goes out of scope.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    TApplication app(argc, argv);
    const QString file = HistoryDatabase::DefaultFileName();

    // A fixed seed gives the same games on every run, so the figures compare from run to run.
    std::mt19937 random(2026);
    std::vector<double> writes;
    std::vector<double> writesCpu;
    std::vector<double> checkpoints;
    // The largest "-wal" log seen right after a write, before its checkpoint copies it into the
    // file.
    qint64 largestLog = 0;
    {
        HistoryDatabase db(file);
        if (db.Open() != HistoryDatabase::Status::Ready) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
            return 1;
        }
        db.Checkpoint(); // as the game's writer does at the opening
        for (int i = 0; i < Games; ++i) {
            const GameRecord record = RandomGame(random);
            // i % 50 == 7 marks 200 of the 10,000 games, i % 20 != 3 is false for 500 of them, and
            // the times lie one hour apart.
            StoredGame game = Summarise(record, CardAfter(record), i % 50 == 7, i % 20 != 3,
                                        1'700'000'000 + i * 3600);
            // Loss from 0 to 3999 cents, luck from -4000 to 3999.
            game.lossCents = static_cast<std::int64_t>(random() % 4000);
            game.luckCents = static_cast<std::int64_t>(random() % 8000) - 4000;
            // Both the thread's processor time and the wall time frame Add; the gap between them
            // is the time spent waiting, mostly for the disk.
            const double cpu = ThreadMs();
            const auto start = Clock::now();
            // Add returning 0 is taken as failure and ends the run with status 1.
            if (db.Add(game, record) == 0) return 1;
            writes.push_back(Ms(Clock::now() - start));
            writesCpu.push_back(ThreadMs() - cpu);
            // Read after the write and before the checkpoint, when the log is at its largest for
            // this game.
            largestLog = std::max(largestLog, QFileInfo(file + "-wal").size());
            // What the game's writer does next when no other game waits, off the write's path.
            const auto copied = Clock::now();
            if (!db.Checkpoint()) return 1;
            checkpoints.push_back(Ms(Clock::now() - copied));
        }
    }
    const Summary write = Of(writes);
    std::printf("history: writing one game (one transaction, %d games): median %.3f ms, "
                "99th percentile %.3f ms, worst %.3f ms (limit 5 ms)\n",
                Games, write.median, write.p99, write.worst);
    const Summary writeCpu = Of(writesCpu);
    std::printf("history: the same writes in the writer's processor time: median %.3f ms, 99th "
                "percentile %.3f ms, worst %.3f ms\n",
                writeCpu.median, writeCpu.p99, writeCpu.worst);
    const Summary checkpoint = Of(checkpoints);
    std::printf("history: the log copied into the file after each game (the writer when idle): "
                "median %.3f ms, 99th percentile %.3f ms, worst %.3f ms; largest log %.1f kB\n",
                checkpoint.median, checkpoint.p99, checkpoint.worst,
                static_cast<double>(largestLog) / 1e3);
    // The log is counted with the file, since pages not yet copied live only there.
    const qint64 bytes = QFileInfo(file).size() + QFileInfo(file + "-wal").size();
    std::printf("history: file with %d games: %.1f MB (limit 20 MB)\n", Games,
                static_cast<double>(bytes) / 1e6);

    // What the game end itself spends: the game summed up and handed over.
    History history(nullptr, nullptr, file);
    std::vector<double> handOvers;
    // Fifty games through History: only Keep is timed, and Flush waits outside the timing so each
    // Keep starts with an idle writer. They bring the file to Games + 50.
    for (int i = 0; i < 50; ++i) {
        const GameRecord record = RandomGame(random);
        const auto start = Clock::now();
        history.Keep(record, CardAfter(record), false, true);
        handOvers.push_back(Ms(Clock::now() - start));
        history.Flush();
    }
    const Summary handOver = Of(handOvers);
    std::printf("history: the game end's own time (hand-over to the writer): median %.3f ms, "
                "worst %.3f ms\n",
                handOver.median, handOver.worst);

    {
        // A game kept move by move, as it is played: each move's write on the
        // writer's thread (one transaction that waits for the disk), and what
        // the window's thread spends handing it over.
        std::vector<double> moveWrites;
        std::vector<double> moveCpu;
        std::vector<double> moveHandOvers;
        HistoryDatabase db(file);
        if (db.Open() != HistoryDatabase::Status::Ready) return 1;
        // Gives 0 to n - 1, the draw the game's Roll is handed.
        const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
        // Twenty games written straight, then twenty handed to the history's
        // writer, so that the two connections never wait for each other.
        for (int round = 0; round < 40; ++round) {
            // Rounds 0 to 19 write through `db`, rounds 20 to 39 through the history.
            const bool direct = round < 20;
            Game game;
            game.NewGame();
            std::int64_t id = 0;
            // Returns false only when a direct write gives a negative id. The first direct write
            // passes id 0, later ones the id returned before; the summary is passed only once the
            // record holds a decision.
            const auto keep = [&] {
                if (!direct) {
                    const auto handOver = Clock::now();
                    history.KeepMove(game, false, "3;00000000000000;Hallo");
                    moveHandOvers.push_back(Ms(Clock::now() - handOver));
                    return true;
                }
                const StoredGame summary =
                    Summarise(game.Record(), game.State().Card, false, false, 1'800'000'000);
                const double cpu = ThreadMs();
                const auto start = Clock::now();
                id =
                    db.KeepInPlay(id, game.Record().decisions.empty() ? nullptr : &summary,
                                  game.Record(), MovesText(game.Moves()), "3;00000000000000;Hallo");
                moveWrites.push_back(Ms(Clock::now() - start));
                moveCpu.push_back(ThreadMs() - cpu);
                return id >= 0;
            };
            while (!game.IsOver()) {
                game.Roll(draw, PointValues{});
                if (!keep()) return 1;
                // On a coin toss while another roll is allowed, one die from 1 to DiceCount is
                // toggled and the dice rolled again, each step kept.
                if (game.CanRoll() && random() % 2) {
                    game.ToggleHold(1 + static_cast<int>(random() % DiceCount));
                    if (!keep()) return 1;
                    game.Roll(draw, PointValues{});
                    if (!keep()) return 1;
                }
                // A random category, then the next ones in turn: place % CategoryCount + 1 wraps
                // the last back to 1.
                int place = 1 + static_cast<int>(random() % CategoryCount);
                while (!game.CanEnter(place))
                    place = place % CategoryCount + 1;
                game.Enter(place, PointValues{});
                // After the last entry the game is over and is not kept as a move; it is ended
                // below.
                if (!game.IsOver() && !keep()) return 1;
                // A 2 ms pause each turn in the history's rounds gives its writer time between
                // moves.
                if (!direct) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (direct) {
                const StoredGame end =
                    Summarise(game.Record(), game.State().Card, false, true, 1'800'000'000);
                // A negative result from EndInPlay is taken as failure.
                if (db.EndInPlay(id, &end, game.Record()) < 0) return 1;
                // Each direct game's log is copied into the file before the next game starts.
                db.Checkpoint();
            } else {
                history.Keep(game.Record(), game.State().Card, false, true);
                history.Flush();
            }
        }
        const Summary move = Of(moveWrites);
        const Summary cpu = Of(moveCpu);
        const Summary hand = Of(moveHandOvers);
        std::printf("history: a move of the game in play kept (%zu moves, one synced transaction "
                    "each): median %.3f ms, 99th percentile %.3f ms, worst %.3f ms (limit 5 ms); "
                    "processor time median %.3f ms, worst %.3f ms\n",
                    moveWrites.size(), move.median, move.p99, move.worst, cpu.median, cpu.worst);
        std::printf("history: the window's thread handing a move over: median %.4f ms, 99th "
                    "percentile %.4f ms, worst %.4f ms\n",
                    hand.median, hand.p99, hand.worst);
    }

    {
        // Where the time goes: the file opened, the games read, shown.
        const auto t0 = Clock::now();
        HistoryDatabase reader(file);
        // Its result is not checked; the timings below take whatever the reader reads.
        reader.Open();
        const auto t1 = Clock::now();
        // The games read are moved into the window, so reading and showing are timed apart.
        auto games = reader.Games();
        const auto t2 = Clock::now();
        TFStatistik window(nullptr, {});
        const auto t3 = Clock::now();
        window.SetGames(std::move(games), 1'800'000'000);
        const auto t4 = Clock::now();
        // grab renders the window into an image, so the paint is timed without the window being
        // shown.
        window.grab();
        const auto t5 = Clock::now();
        std::printf("history: open %.1f ms, read %.1f ms, window made %.1f ms, figures and list "
                    "%.1f ms, painted %.1f ms\n",
                    Ms(t1 - t0), Ms(t2 - t1), Ms(t3 - t2), Ms(t4 - t3), Ms(t5 - t4));
    }
    std::vector<double> opens;
    std::vector<double> filled;
    for (int run = 0; run < 5; ++run) {
        // Installed before show, so the window's first paint event is seen.
        FirstPaint paint;
        const auto start = Clock::now();
        TFStatistik window(&history, {});
        window.installEventFilter(&paint);
        window.Reload();
        window.show();
        while (!paint.painted)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents(); // the paint done
        // Time to the first paint; `filled` below runs on until Loaded and a full repaint.
        opens.push_back(Ms(Clock::now() - start));
        while (!window.Loaded())
            QCoreApplication::processEvents();
        window.repaint();
        filled.push_back(Ms(Clock::now() - start));
        // Only the last run scrolls the list.
        if (run == 4) {
            // Scrolling the list a page at a time, each page painted.
            window.findChild<QTabWidget*>("p_seiten")->setCurrentIndex(4);
            auto* list = window.findChild<QTableView*>("t_spiele");
            QCoreApplication::processEvents();
            std::vector<double> pages;
            for (int page = 0; page < 60; ++page) {
                const auto step = Clock::now();
                // One page step of the scroll bar, then the list's viewport painted at once; sixty
                // such pages.
                list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                list->viewport()->repaint();
                pages.push_back(Ms(Clock::now() - step));
            }
            const Summary scroll = Of(pages);
            std::printf("history: the list scrolled a page: median %.2f ms, worst %.2f ms\n",
                        scroll.median, scroll.worst);
        }
    }
    std::printf("history: statistics window to first paint with %d games: first %.1f ms "
                "(with loading Qt SQL's driver), then median %.1f ms (limit 150 ms)\n",
                Games, opens.front(), Of({opens.begin() + 1, opens.end()}).median);
    std::printf("history: every game read (in the background) and shown: median %.1f ms\n",
                Of(filled).median);
    // History's fifty kept games make the file Games + 50 games.
    MeasureWindow(history, Games + 50);

    // A player of years: 100,000 games.
    constexpr int ManyGames = 100000;
    {
        HistoryDatabase db(file);
        if (db.Open() != HistoryDatabase::Status::Ready) return 1;
        // Numbering continues at Games + 50 so the flags follow the same pattern; the times now
        // lie 600 s apart, and the log is copied every 1000 games instead of after each.
        for (int i = Games + 50; i < ManyGames; ++i) {
            const GameRecord record = RandomGame(random);
            StoredGame game = Summarise(record, CardAfter(record), i % 50 == 7, i % 20 != 3,
                                        1'700'000'000 + i * 600);
            game.lossCents = static_cast<std::int64_t>(random() % 4000);
            game.luckCents = static_cast<std::int64_t>(random() % 8000) - 4000;
            if (db.Add(game, record) == 0) return 1;
            if (i % 1000 == 0) db.Checkpoint();
        }
        db.Checkpoint();
    }
    std::printf("history: file with %d games: %.1f MB\n", ManyGames,
                static_cast<double>(QFileInfo(file).size() + QFileInfo(file + "-wal").size()) /
                    1e6);
    {
        HistoryDatabase reader(file);
        // Set before Open, as this reader is opened for the timing of Statistics alone.
        reader.SetThorough(false);
        reader.Open();
        const auto start = Clock::now();
        // The whole period, at the same time value as the games above; `rows` holds the game rows
        // returned with the sums.
        const StatisticsRead read = reader.Statistics(ChoiceFor(Period::All, false, 1'800'000'000));
        std::printf("history: %d games summed up by the database with the rows of %zu games (on "
                    "the reading thread): %.1f ms\n",
                    ManyGames, read.rows.size(), Ms(Clock::now() - start));
    }
    // The same window measurements as before, now over 100,000 games.
    MeasureWindow(history, ManyGames);
    return 0;
}
