#include "history.h"

#include "analysis/gamerecord.h"
#include "analysis/solverservice.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

enum Kind { SetAsideKind, NewerKind, FailedKind, UnavailableKind };

// The points a finished game is judged by: each entry's own values.
PointValues JudgedPoints(const GameRecord& record) {
    const ScoreCard card = CardAfter(record);
    const Decision& last = record.decisions.back();
    return PlayedPoints(record, card, last.values);
}

} // namespace

// Runs jobs one after the other on a thread of its own.
class History::Writer {
public:
    Writer() : thread([this](std::stop_token) { Run(); }) {}
    ~Writer() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
    }
    void Post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }
    // Whether no job waits to be run.
    bool Idle() {
        const std::lock_guard lock(mutex);
        return jobs.empty();
    }
    // Until every job posted so far is done.
    void Wait() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return jobs.empty() && !busy; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return; // stopping, with nothing left to do
            auto job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stopping = false;
    std::jthread thread; // last: it starts once the rest is made
};

History::History(SolverService* solver, QObject* parent, QString fileName)
    : QObject(parent), fileName(std::move(fileName)), solver(solver) {
    judges.setMaxThreadCount(1);
    if (!solver) return;
    tables = [solver](const PointValues& points) { return solver->Solution(points); };
    connect(solver, &SolverService::ready, this, &History::Retry);
}

History::~History() {
    judges.waitForDone();
    // The connection is closed on the thread that made it.
    if (reader) reader->Post([db = std::move(readerDatabase)]() mutable { db.reset(); });
    reader.reset();
    if (database) writer->Post([db = std::move(database)]() mutable { db.reset(); });
    writer.reset(); // ends after the last job
}

// Every job runs on the writer's one thread, in the order handed over; the
// first opens the file there. Once nothing else waits, the file's log is
// copied into it there too, so that no game's commit has to do it.
void History::Write(std::function<void(HistoryDatabase&)> job, bool copyLog) {
    // The thread too is made at the first game, not with the window.
    if (!writer) writer = std::make_unique<Writer>();
    if (!database) database = std::make_shared<HistoryDatabase>(fileName);
    writer->Post([this, db = database, job = std::move(job), thread = writer.get(), copyLog] {
        // Begins the log at the opening too, so that the first game only appends.
        if (OpenTelling(*db)) db->Checkpoint();
        job(*db);
        if (copyLog && thread->Idle()) db->Checkpoint();
    });
}

// Opens a file not opened yet, on the calling thread, and tells the player
// what the opening found on this object's thread; whether it opened it now.
bool History::OpenTelling(HistoryDatabase& db) {
    if (db.State() != HistoryDatabase::Status::Closed) return false;
    const auto status = db.Open();
    QMetaObject::invokeMethod(
        this,
        [this, status, error = db.Error(), aside = db.SetAsideName()] {
            Tell(status, error, aside);
        },
        Qt::AutoConnection);
    return true;
}

void History::Keep(const GameRecord& record, const ScoreCard& card, bool cheat, bool finished) {
    if (playing) {
        playing = false;
        const StoredGame game =
            Summarise(record, card, cheat, finished, QDateTime::currentSecsSinceEpoch());
        Write([this, game, record](HistoryDatabase& db) {
            const bool played = !record.decisions.empty();
            const std::int64_t id = db.EndInPlay(playingId, played ? &game : nullptr, record);
            playingId = 0;
            if (id >= 0) MarkLeft(false);
            QMetaObject::invokeMethod(
                this,
                [this, id, failed = id < 0 && db.Writable(), game, record, error = db.Error()] {
                    if (failed) TellWriteFailure(error);
                    if (id <= 0) return;
                    emit changed();
                    if (game.finished) Judge(id, record);
                    if (!judgedEarlier) JudgeWaiting();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    if (record.decisions.empty()) return; // nothing was played
    const StoredGame game =
        Summarise(record, card, cheat, finished, QDateTime::currentSecsSinceEpoch());
    Write([this, game, record](HistoryDatabase& db) {
        const std::int64_t id = db.Add(game, record);
        const bool failed = id == 0 && db.Writable();
        QMetaObject::invokeMethod(
            this,
            [this, id, failed, game, record, error = db.Error()] {
                if (failed) TellWriteFailure(error);
                if (id == 0) return;
                emit changed();
                if (game.finished) Judge(id, record);
                if (!judgedEarlier) JudgeWaiting();
            },
            Qt::QueuedConnection);
    });
}

void History::TellWriteFailure(const QString& error) {
    TellOnce(FailedKind, tr("Das Spiel konnte nicht in die Spielchronik %1 geschrieben "
                            "werden:\n%2\n\nDas Spiel geht weiter.")
                             .arg(QDir::toNativeSeparators(fileName), error));
}

void History::KeepMove(const Game& game, bool cheat, std::string scene) {
    playing = true;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    // The window hands over a copy; the texts are made on the writer's thread.
    const std::uint64_t move = ++latestMove;
    Write(
        [this, game, cheat, now, move, scene = std::move(scene)](HistoryDatabase& db) {
            if (!db.Writable() || move != latestMove) return;
            const GameRecord& record = game.Record();
            const StoredGame summary = Summarise(record, game.State().Card, cheat, false, now);
            // Marked before the first move is in, so that no game is left unmarked.
            MarkLeft(true);
            const std::int64_t id =
                db.KeepInPlay(playingId, record.decisions.empty() ? nullptr : &summary, record,
                              MovesText(game.Moves()), scene);
            if (id >= 0) {
                playingId = id;
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, error = db.Error()] { TellWriteFailure(error); },
                Qt::QueuedConnection);
        },
        false);
}

QString History::LeftMarkName() const {
    return fileName + QStringLiteral(".offen");
}

bool History::MayHaveLeft() const {
    return QFileInfo::exists(LeftMarkName());
}

// A file of its own beside the history, never the history's file itself: its
// locks stay SQLite's.
void History::MarkLeft(bool on) {
    if (on == marked) return;
    const QByteArray name = QFile::encodeName(LeftMarkName());
    if (on) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return;
        ::close(fd);
    } else if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        return;
    }
    marked = on;
}

void History::ReadLeft(QObject* receiver, std::function<void(HistoryLeft, LeftGameRow)> done) {
    if (!reader) {
        reader = std::make_unique<Writer>();
        readerDatabase = std::make_shared<HistoryDatabase>(fileName);
        readerDatabase->SetThorough(false);
    }
    reader->Post([this, target = QPointer<QObject>(receiver), done = std::move(done)] {
        // A connection of its own that only reads: the file stays as it is,
        // whatever it holds.
        HistoryDatabase db(fileName);
        db.SetThorough(false);
        db.Open(true);
        LeftGameRow row;
        const HistoryLeft found = db.LeftInPlay(row);
        QMetaObject::invokeMethod(
            this,
            [target, done, found, row] {
                if (target) done(found, row);
            },
            Qt::QueuedConnection);
    });
}

void History::ContinueLeft(const LeftGameRow& left) {
    playing = true;
    Write([this, id = left.game](HistoryDatabase&) {
        playingId = id;
        marked = true;
    });
}

void History::DropLeft() {
    Write([this](HistoryDatabase& db) {
        marked = true; // the mark of the run before
        if (db.DropInPlay()) MarkLeft(false);
    });
}

void History::ForgetLeft() {
    ::unlink(QFile::encodeName(LeftMarkName()).constData());
}

void History::JudgeWaiting() {
    judgedEarlier = true;
    Write([this](HistoryDatabase& db) {
        auto games = db.Unjudged();
        if (games.empty()) return;
        QMetaObject::invokeMethod(
            this,
            [this, games = std::move(games)] {
                for (const auto& [id, record] : games)
                    if (std::none_of(waiting.begin(), waiting.end(),
                                     [id = id](const auto& w) { return w.first == id; }))
                        Judge(id, record);
            },
            Qt::QueuedConnection);
    });
}

// In the background, with the solver's table for the game's points; a game
// whose table is not there waits until the solver has one more.
void History::Judge(std::int64_t id, const GameRecord& record) {
    if (!tables || record.decisions.empty()) return;
    const auto solution = tables(JudgedPoints(record));
    if (!solution) {
        waiting.emplace_back(id, record);
        return;
    }
    judges.start([this, id, record, solution] {
        const GameReview review = ReviewGame(*solution, record, CardAfter(record));
        const std::int64_t loss = review.skillLossCents;
        const std::int64_t luck = review.luckCents;
        QMetaObject::invokeMethod(
            this,
            [this, id, loss, luck] {
                Write([this, id, loss, luck](HistoryDatabase& db) {
                    if (db.SetJudgement(id, loss, luck))
                        QMetaObject::invokeMethod(this, &History::changed, Qt::QueuedConnection);
                });
            },
            Qt::QueuedConnection);
    });
}

void History::Retry() {
    auto again = std::move(waiting);
    waiting.clear();
    for (const auto& [id, record] : again)
        Judge(id, record);
}

void History::Flush() {
    for (int round = 0; round < 4; ++round) {
        judges.waitForDone();
        if (writer) writer->Wait();
        if (reader) reader->Wait();
        QCoreApplication::sendPostedEvents(this);
    }
}

std::unique_ptr<HistoryDatabase> History::OpenReader() {
    auto reader = std::make_unique<HistoryDatabase>(fileName);
    reader->SetThorough(false);
    OpenTelling(*reader);
    return reader;
}

void History::ReadGames(QObject* receiver, std::function<void(std::vector<StoredGame>)> done) {
    if (!reader) {
        reader = std::make_unique<Writer>();
        readerDatabase = std::make_shared<HistoryDatabase>(fileName);
        readerDatabase->SetThorough(false);
    }
    reader->Post(
        [this, db = readerDatabase, target = QPointer<QObject>(receiver), done = std::move(done)] {
            OpenTelling(*db);
            // Handed over through this object: the receiver may be gone meanwhile.
            QMetaObject::invokeMethod(
                this,
                [target, done, games = db->Games()]() mutable {
                    if (target) done(std::move(games));
                },
                Qt::QueuedConnection);
        });
}

void History::Tell(HistoryDatabase::Status status, const QString& error, const QString& asideName) {
    const QString file = QDir::toNativeSeparators(fileName);
    switch (status) {
    case HistoryDatabase::Status::SetAside:
        TellOnce(SetAsideKind, tr("Die Spielchronik %1 war beschädigt oder stammt nicht von "
                                  "Quintra. Sie liegt jetzt unverändert als %2 daneben; eine "
                                  "neue Spielchronik wurde angelegt.")
                                   .arg(file, QDir::toNativeSeparators(asideName)));
        break;
    case HistoryDatabase::Status::Newer:
        TellOnce(NewerKind, tr("Die Spielchronik %1 stammt von einer neueren Version von "
                               "Quintra. Sie wird gezeigt, aber nicht verändert: neue Spiele "
                               "kommen nicht hinein.")
                                .arg(file));
        break;
    case HistoryDatabase::Status::Failed:
        TellOnce(FailedKind, tr("Die Spielchronik %1 kann nicht geöffnet werden:\n%2\n\nDas "
                                "Spiel geht weiter, ohne die Spiele aufzuheben.")
                                 .arg(file, error));
        break;
    case HistoryDatabase::Status::Unavailable:
        TellOnce(UnavailableKind, tr("Die Spielchronik steht nicht zur Verfügung, weil ein Teil "
                                     "des Programms fehlt:\n%1\n\nDas Spiel geht weiter, ohne "
                                     "die Spiele aufzuheben.")
                                      .arg(error));
        break;
    default:
        break;
    }
}

void History::TellOnce(int kind, const QString& text) {
    if (told.contains(kind)) return;
    told.insert(kind);
    ShowMessage(text);
}
