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

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum Kind { SetAsideKind, NewerKind, FailedKind, UnavailableKind, ReadOnlyKind };

// A game the file could not take at the close (another program held it
// locked) waits in a file beside it, one line each, until the next opening.
QString SpilledName(const QString& fileName) {
    return fileName + QStringLiteral(".warteschlange");
}

QByteArray SpilledLine(const StoredGame& game, const std::string& record) {
    QByteArrayList fields;
    for (const std::int64_t value :
         {game.playedAt, std::int64_t(game.finished), std::int64_t(game.cheat),
          std::int64_t(game.total), std::int64_t(game.bonus), std::int64_t(game.quintras),
          std::int64_t(game.values.quintra), std::int64_t(game.values.fullHouse),
          std::int64_t(game.values.smallStraight), std::int64_t(game.values.largeStraight),
          std::int64_t(game.values.bonus)})
        fields << QByteArray::number(qint64(value));
    for (const auto& points : game.points)
        fields << (points ? QByteArray::number(*points) : QByteArray("-"));
    return fields.join(' ') + '\t' + QByteArray::fromStdString(record) + '\n';
}

std::optional<std::pair<StoredGame, GameRecord>> SpilledGame(const QByteArray& line) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) return std::nullopt;
    const QByteArrayList fields = line.left(tab).split(' ');
    if (fields.size() != 11 + CategoryCount) return std::nullopt;
    std::vector<qint64> numbers;
    for (qsizetype i = 0; i < 11; ++i) {
        bool ok = false;
        numbers.push_back(fields[i].toLongLong(&ok));
        if (!ok) return std::nullopt;
    }
    auto record = RecordFromText(line.mid(tab + 1).trimmed().toStdString());
    if (!record) return std::nullopt;
    StoredGame game;
    game.playedAt = numbers[0];
    game.finished = numbers[1] != 0;
    game.cheat = numbers[2] != 0;
    game.total = static_cast<std::int32_t>(numbers[3]);
    game.bonus = static_cast<std::int32_t>(numbers[4]);
    game.quintras = static_cast<int>(numbers[5]);
    game.values.quintra = static_cast<std::int32_t>(numbers[6]);
    game.values.fullHouse = static_cast<std::int32_t>(numbers[7]);
    game.values.smallStraight = static_cast<std::int32_t>(numbers[8]);
    game.values.largeStraight = static_cast<std::int32_t>(numbers[9]);
    game.values.bonus = static_cast<std::int32_t>(numbers[10]);
    for (std::size_t place = 0; place < game.points.size(); ++place) {
        bool ok = false;
        const int points = fields[static_cast<qsizetype>(11 + place)].toInt(&ok);
        if (ok) game.points[place] = points;
    }
    return std::pair{game, std::move(*record)};
}

// The points a finished game is judged by: each entry's own values.
PointValues ReviewedPoints(const GameRecord& record) {
    const ScoreCard card = CardAfter(record);
    const Decision& last = record.decisions.back();
    return PlayedPoints(record, card, last.values);
}

} // namespace

// Runs jobs one after the other on a thread of its own, in the order handed
// over. A job that finds the file locked by another program is tried again
// after a while, the later ones waiting behind it. At the close nothing is
// waited for: a job that must not be lost is tried once more, or spilled
// (kept elsewhere) when the lock still holds; the others are dropped.
class History::Worker {
public:
    struct Job {
        std::function<bool()> run; // false: locked, try again later
        std::function<void()> spill;
        bool essential = true; // run at the close too
    };

    Worker() : thread([this](std::stop_token) { Run(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
    }
    void Post(Job job) {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_all();
    }
    void Post(std::function<void()> job, bool essential = true) {
        Post(Job{[job = std::move(job)] {
                     job();
                     return true;
                 },
                 {},
                 essential});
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
    static constexpr auto RetryAfter = std::chrono::milliseconds(500);

    void Run() {
        std::unique_lock lock(mutex);
        bool lockedOut = false; // at the close: the file is still locked, spill the rest
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return; // stopping, with nothing left to do
            Job job = std::move(jobs.front());
            jobs.pop_front();
            const bool closing = stopping;
            busy = true;
            lock.unlock();
            if (closing && !job.essential) {
                // dropped: what it would do is done again at the next start
            } else if (closing && lockedOut && job.spill) {
                job.spill();
            } else if (!job.run()) {
                if (closing) {
                    lockedOut = true;
                    if (job.spill) job.spill();
                } else {
                    lock.lock();
                    jobs.push_front(std::move(job));
                    wake.wait_for(lock, RetryAfter, [this] { return stopping; });
                    busy = false;
                    continue;
                }
            }
            job = {};
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    std::jthread thread; // last: it starts once the rest is made
};

History::History(SolverService* solver, QObject* parent, QString fileName)
    : QObject(parent), fileName(std::move(fileName)), solver(solver) {
    reviews.setMaxThreadCount(1);
    if (!solver) return;
    tables = [solver](const PointValues& points) { return solver->Solution(points); };
    connect(solver, &SolverService::ready, this, &History::Retry);
}

// The close waits for no judgement and no lock: the games not judged yet are
// judged at the next start, and a game the file cannot take now waits on disk.
History::~History() {
    closing->store(true);
    reviews.clear();
    reviews.waitForDone();
    // The connection is closed on the thread that made it.
    if (reader) reader->Post([db = std::move(readerDatabase)]() mutable { db.reset(); });
    reader.reset();
    if (database) writer->Post([db = std::move(database)]() mutable { db.reset(); });
    writer.reset(); // ends after the last job
}

// Every job runs on the writer's one thread, in the order handed over; the
// first opens the file there. Once nothing else waits, the file's log is
// copied into it there too, so that no game's commit has to do it (a move of
// the game in play leaves that to the game's end). A job returns false when
// another program holds the file locked: it is run again.
void History::Write(std::function<bool(HistoryDatabase&)> job, std::function<void()> spill,
                    bool essential, bool copyLog) {
    // The thread too is made at the first game, not with the window.
    if (!writer) writer = std::make_unique<Worker>();
    if (!database) database = std::make_shared<HistoryDatabase>(fileName);
    writer->Post(Worker::Job{[this, db = database, job = std::move(job), thread = writer.get(),
                              copyLog] {
                                 // Begins the log at the opening too, so that the first game
                                 // only appends.
                                 if (OpenShowingFaults(*db)) {
                                     if (db->Writable()) {
                                         db->Checkpoint();
                                         TakeSpilled(*db);
                                     }
                                 }
                                 if (!job(*db)) return false;
                                 if (copyLog && thread->Idle()) db->Checkpoint();
                                 return true;
                             },
                             std::move(spill), essential});
}

void History::Write(std::function<void(HistoryDatabase&)> job, bool copyLog) {
    Write(
        [job = std::move(job)](HistoryDatabase& db) {
            job(db);
            return true;
        },
        {}, true, copyLog);
}

// Opens a file not opened yet (or locked at the last try), on the calling
// thread, and tells the player what the opening found on this object's
// thread; whether it opened it now.
bool History::OpenShowingFaults(HistoryDatabase& db, bool readOnly) {
    const bool locked = db.State() == HistoryDatabase::Status::Failed && db.Busy();
    if (db.State() != HistoryDatabase::Status::Closed && !locked) return false;
    const auto status = db.Open(readOnly);
    if (status == HistoryDatabase::Status::Failed && db.Busy()) return true; // tried again later
    QMetaObject::invokeMethod(
        this,
        [this, status, error = db.Error(), aside = db.SetAsideName()] {
            ShowOpening(status, error, aside);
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
                    if (failed) ShowWriteFailure(error);
                    if (id <= 0) return;
                    emit changed();
                    if (game.finished) Review({{id, record}}, -1);
                    if (!reviewedEarlier) ReviewWaiting();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    if (record.decisions.empty()) return; // nothing was played
    const StoredGame game =
        Summarise(record, card, cheat, finished, QDateTime::currentSecsSinceEpoch());
    Write(
        [this, game, record](HistoryDatabase& db) {
            if (!db.Writable() && db.Busy()) return false;
            const std::int64_t id = db.Add(game, record);
            if (id == 0 && db.Busy()) return false;
            if (id == 0 && db.State() == HistoryDatabase::Status::ReadOnly) KeepForSession(game);
            const bool failed = id == 0 && db.Writable();
            QMetaObject::invokeMethod(
                this,
                [this, id, failed, game, record, error = db.Error()] {
                    if (failed) ShowWriteFailure(error);
                    if (id == 0) return;
                    emit changed();
                    if (game.finished) Review({{id, record}}, -1);
                    if (!reviewedEarlier) ReviewWaiting();
                },
                Qt::QueuedConnection);
            return true;
        },
        [this, game, record] { Spill(game, record); }, true);
}

void History::ShowWriteFailure(const QString& error) {
    ShowOnce(FailedKind, tr("Das Spiel konnte nicht in die Spielchronik %1 geschrieben "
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
                this, [this, error = db.Error()] { ShowWriteFailure(error); },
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
    StartReader();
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

void History::ReviewWaiting() {
    reviewedEarlier = true;
    if (judgingBacklog) return;
    judgingBacklog = true;
    NextBatch(0);
}

// The backlog is judged a batch at a time: one reading, one commit and one
// `changed` for each, never every game at once.
void History::NextBatch(std::int64_t after) {
    Write(
        [this, after](HistoryDatabase& db) {
            if (!db.Writable() && db.Busy()) return false;
            auto games = db.Unjudged(after, ReviewedTogether);
            QMetaObject::invokeMethod(
                this,
                [this, games = std::move(games)]() mutable {
                    if (games.empty()) {
                        judgingBacklog = false;
                        return;
                    }
                    const std::int64_t last = games.back().first;
                    std::erase_if(games, [this](const auto& game) {
                        return std::any_of(
                            waiting.begin(), waiting.end(),
                            [id = game.first](const auto& w) { return w.first == id; });
                    });
                    Review(std::move(games), last);
                },
                Qt::QueuedConnection);
            return true;
        },
        {}, false);
}

// In the background, with the solver's table for each game's points; a game
// whose table is not there waits until the solver has one more. The
// judgements are written together; `continueAfter` (unless negative) then
// fetches the next batch of the backlog.
void History::Review(std::vector<std::pair<std::int64_t, GameRecord>> games,
                    std::int64_t continueAfter) {
    struct Work {
        std::int64_t id;
        GameRecord record;
        std::shared_ptr<const solver::Solution> solution;
    };
    std::vector<Work> work;
    for (auto& [id, record] : games) {
        if (!tables || record.decisions.empty()) continue;
        auto solution = tables(ReviewedPoints(record));
        if (!solution) {
            waiting.emplace_back(id, std::move(record));
            continue;
        }
        work.push_back({id, std::move(record), std::move(solution)});
    }
    if (work.empty()) {
        if (continueAfter >= 0) NextBatch(continueAfter);
        return;
    }
    reviews.start([this, work = std::move(work), continueAfter, stop = closing] {
        std::vector<HistoryJudgement> judged;
        for (const Work& w : work) {
            if (stop->load()) return; // the close: judged at the next start
            const GameReview review = ReviewGame(*w.solution, w.record, CardAfter(w.record));
            judged.push_back({w.id, review.skillLossCents, review.luckCents});
        }
        QMetaObject::invokeMethod(
            this,
            [this, judged = std::move(judged), continueAfter] {
                Write(
                    [this, judged](HistoryDatabase& db) {
                        if (db.SetJudgements(judged))
                            QMetaObject::invokeMethod(this, &History::changed,
                                                      Qt::QueuedConnection);
                        return !db.Busy();
                    },
                    {}, false);
                if (continueAfter >= 0) NextBatch(continueAfter);
            },
            Qt::QueuedConnection);
    });
}

void History::Retry() {
    auto again = std::move(waiting);
    waiting.clear();
    Review(std::move(again), -1);
}

// At the close, on the writer's thread: the file is locked by another program.
void History::Spill(const StoredGame& game, const GameRecord& record) {
    const QByteArray line = SpilledLine(game, RecordText(record));
    const QByteArray path = QFile::encodeName(SpilledName(fileName));
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const bool written = ::write(fd, line.constData(), static_cast<std::size_t>(line.size())) ==
                         static_cast<ssize_t>(line.size());
    if (written) ::fsync(fd);
    ::close(fd);
}

// At the opening: the games spilled at an earlier close go into the file.
void History::TakeSpilled(HistoryDatabase& db) {
    QFile spilled(SpilledName(fileName));
    if (!spilled.exists() || !spilled.open(QIODevice::ReadOnly)) return;
    const QByteArrayList lines = spilled.readAll().split('\n');
    spilled.close();
    QByteArray left;
    bool added = false;
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        const auto game = SpilledGame(line);
        if (!game) continue; // cut by a kill while it was written: never promised
        if (!left.isEmpty() || db.Add(game->first, game->second) == 0)
            left += line + '\n';
        else
            added = true;
    }
    if (left.isEmpty())
        spilled.remove();
    else if (spilled.open(QIODevice::WriteOnly | QIODevice::Truncate))
        spilled.write(left);
    if (added) QMetaObject::invokeMethod(this, &History::changed, Qt::QueuedConnection);
}

// A game the file the player made read-only cannot take is shown until the close.
void History::KeepForSession(StoredGame game) {
    const std::lock_guard lock(sessionMutex);
    game.id = -static_cast<std::int64_t>(session.size()) - 1;
    session.push_back(game);
}

void History::Flush() {
    for (int round = 0; round < 4; ++round) {
        reviews.waitForDone();
        if (writer) writer->Wait();
        if (reader) reader->Wait();
        QCoreApplication::sendPostedEvents(this);
    }
}

// Readers never create, change or set aside the file: only the writer does.
std::unique_ptr<HistoryDatabase> History::OpenReader() {
    auto reader = std::make_unique<HistoryDatabase>(fileName);
    reader->SetThorough(false);
    OpenShowingFaults(*reader, true);
    return reader;
}

void History::StartReader() {
    if (reader) return;
    reader = std::make_unique<Worker>();
    readerDatabase = std::make_shared<HistoryDatabase>(fileName);
    readerDatabase->SetThorough(false);
}

void History::ReadStatistics(QObject* receiver, const Choice& choice,
                             std::function<void(StatisticsRead)> done) {
    StartReader();
    reader->Post([this, db = readerDatabase, choice, target = QPointer<QObject>(receiver),
                  done = std::move(done)] {
        OpenShowingFaults(*db, true);
        QMetaObject::invokeMethod(
            this,
            [target, done, read = db->Statistics(choice)]() mutable {
                if (target) done(std::move(read));
            },
            Qt::QueuedConnection);
    });
}

void History::ReadGames(QObject* receiver, std::function<void(std::vector<StoredGame>)> done) {
    StartReader();
    reader->Post(
        [this, db = readerDatabase, target = QPointer<QObject>(receiver), done = std::move(done)] {
            OpenShowingFaults(*db, true);
            auto games = db->Games();
            {
                // The games of this run the file could not take, until the close.
                const std::lock_guard lock(sessionMutex);
                games.insert(games.end(), session.begin(), session.end());
            }
            // Handed over through this object: the receiver may be gone meanwhile.
            QMetaObject::invokeMethod(
                this,
                [target, done, games = std::move(games)]() mutable {
                    if (target) done(std::move(games));
                },
                Qt::QueuedConnection);
        },
        false);
}

void History::ShowOpening(HistoryDatabase::Status status, const QString& error, const QString& asideName) {
    const QString file = QDir::toNativeSeparators(fileName);
    switch (status) {
    case HistoryDatabase::Status::SetAside:
        ShowOnce(SetAsideKind, tr("Die Spielchronik %1 war beschädigt oder stammt nicht von "
                                  "Quintra. Sie liegt jetzt unverändert als %2 daneben; eine "
                                  "neue Spielchronik wurde angelegt.")
                                   .arg(file, QDir::toNativeSeparators(asideName)));
        break;
    case HistoryDatabase::Status::Newer:
        ShowOnce(NewerKind, tr("Die Spielchronik %1 stammt von einer neueren Version von "
                               "Quintra. Sie wird gezeigt, aber nicht verändert: neue Spiele "
                               "kommen nicht hinein.")
                                .arg(file));
        break;
    case HistoryDatabase::Status::Failed:
        ShowOnce(FailedKind, tr("Die Spielchronik %1 kann nicht geöffnet werden:\n%2\n\nDas "
                                "Spiel geht weiter, ohne die Spiele aufzuheben.")
                                 .arg(file, error));
        break;
    case HistoryDatabase::Status::ReadOnly:
        ShowOnce(ReadOnlyKind, tr("Die Spielchronik %1 ist schreibgeschützt. Sie wird gezeigt, "
                                  "aber nicht verändert: die Spiele dieser Sitzung werden nur "
                                  "bis zum Beenden gezeigt und nicht aufgehoben.")
                                   .arg(file));
        break;
    case HistoryDatabase::Status::Unavailable:
        ShowOnce(UnavailableKind, tr("Die Spielchronik steht nicht zur Verfügung, weil ein Teil "
                                     "des Programms fehlt:\n%1\n\nDas Spiel geht weiter, ohne "
                                     "die Spiele aufzuheben.")
                                      .arg(error));
        break;
    default:
        break;
    }
}

void History::ShowOnce(int kind, const QString& text) {
    if (told.contains(kind)) return;
    told.insert(kind);
    ShowMessage(text);
}
