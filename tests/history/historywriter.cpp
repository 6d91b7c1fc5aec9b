// Not a test itself: writes generated games into a history file, one
// transaction each, and prints "id total" once each is committed, for the tests
// that kill it or read the file back through other programs. Every fourth game
// is followed by a checkpoint, as the game's writer makes when it is idle.
//
// With --game it keeps the games as the running game does, through its
// history (the writer's thread), reads every game twice as the statistics do
// after the first one, prints "kept N" after each, and waits PAUSE ms between them.
//
// Usage: quintra_historywriter FILE COUNT [SEED]
//        quintra_historywriter --game FILE COUNT PAUSE
#include "history/history.h"
#include "history/historydatabase.h"
#include "randomgames.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>
#include <thread>

namespace {

int KeepAsTheGameDoes(const QString& file, long count, int pause) {
    History history(nullptr, nullptr, file);
    std::mt19937 random(7);
    for (long i = 0; i < count; ++i) {
        const GameRecord record = RandomGame(random);
        history.Keep(record, CardAfter(record), false, true);
        history.Flush();
        if (i == 0) {
            // The statistics, opened twice.
            for (int reading = 0; reading < 2; ++reading)
                history.ReadGames(&history, [](std::vector<StoredGame>) {});
            history.Flush();
        }
        std::printf("kept %ld\n", i + 1);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--game")
        return KeepAsTheGameDoes(QString::fromLocal8Bit(argv[2]), std::atol(argv[3]),
                                 std::atoi(argv[4]));
    if (argc < 3) {
        std::fputs("usage: quintra_historywriter FILE COUNT [SEED]\n", stderr);
        return 2;
    }
    HistoryDatabase db(QString::fromLocal8Bit(argv[1]));
    if (!db.Writable() && db.Open() != HistoryDatabase::Status::Ready) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(db.Error()));
        return 1;
    }
    std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u);
    const long count = std::atol(argv[2]);
    for (long i = 0; i < count; ++i) {
        const GameRecord record = RandomGame(random);
        StoredGame game =
            Summarise(record, CardAfter(record), i % 7 == 3, i % 5 != 4, 1'700'000'000 + i * 3600);
        if (i % 3 != 2) {
            game.lossCents = static_cast<std::int64_t>(random() % 4000);
            game.luckCents = static_cast<std::int64_t>(random() % 8000) - 4000;
        }
        const std::int64_t id = db.Add(game, record);
        if (id == 0) {
            std::fprintf(stderr, "cannot write: %s\n", qPrintable(db.Error()));
            return 1;
        }
        std::printf("%lld %d\n", static_cast<long long>(id), game.total);
        std::fflush(stdout);
        // As the game's writer does between games: a kill may land in a checkpoint too.
        if (i % 4 == 3 && !db.Checkpoint()) {
            std::fprintf(stderr, "cannot copy the log: %s\n", qPrintable(db.Error()));
            return 1;
        }
    }
    return 0;
}
