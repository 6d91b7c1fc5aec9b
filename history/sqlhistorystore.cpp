// The SQL part of the history, built as a module of its own: everything that
// speaks to Qt SQL is here, loaded when the history is first opened.

#include "historystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "QNTR": the mark by which the game knows the file as its own.
constexpr qint64 ApplicationId = 0x514E5452;

// SQLite's primary result codes, as the driver reports them.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// One file is opened, checked and migrated by one connection at a time.
std::mutex preparing;
std::atomic<int> connections{0};

const char* const Columns =
    "id, played_at, finished, cheat, total, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, "
    "c13, c14, bonus, quintra_points, fullhouse_points, small_points, large_points, "
    "bonus_points, quintras, loss_cents, luck_cents";

// Each step brings the schema from the version before it to its own, in one
// transaction with the version number.
const std::vector<std::vector<const char*>> Migrations = {
    // 1: every game with its card, the point values in force and its record.
    {"CREATE TABLE games ("
     " id INTEGER PRIMARY KEY,"
     " played_at INTEGER NOT NULL," // seconds since 1970, UTC
     " finished INTEGER NOT NULL,"
     " cheat INTEGER NOT NULL,"
     " total INTEGER NOT NULL,"
     " c1 INTEGER, c2 INTEGER, c3 INTEGER, c4 INTEGER, c5 INTEGER, c6 INTEGER, c7 INTEGER,"
     " c8 INTEGER, c9 INTEGER, c10 INTEGER, c11 INTEGER, c12 INTEGER, c13 INTEGER,"
     " c14 INTEGER," // null: not taken
     " bonus INTEGER NOT NULL,"
     " quintra_points INTEGER NOT NULL, fullhouse_points INTEGER NOT NULL,"
     " small_points INTEGER NOT NULL, large_points INTEGER NOT NULL,"
     " bonus_points INTEGER NOT NULL,"
     " quintras INTEGER NOT NULL,"
     " record TEXT NOT NULL)",
     "PRAGMA application_id = 1364087890"},
    // 2: how well each game was played, judged against perfect play.
    {"ALTER TABLE games ADD COLUMN loss_cents INTEGER",
     "ALTER TABLE games ADD COLUMN luck_cents INTEGER",
     "CREATE INDEX games_played_at ON games (played_at)"},
    // 3: the game in play, move by move, so that a game left can be continued.
    {"CREATE TABLE game_in_play ("
     " id INTEGER PRIMARY KEY CHECK (id = 1)," // one game is in play at a time
     " game INTEGER,"                          // its row in games, once it has one
     " moves TEXT NOT NULL,"
     " scene TEXT NOT NULL)"},
};
static_assert(ApplicationId == 1364087890);

bool HasSqliteHeader(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return true; // not ours to judge: opening will say
    if (file.size() == 0) return true;                // a new file, as this program makes it
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The folder and the file are the player's own.
bool MakePrivate(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

class SqlHistoryStore final : public HistoryStore {
public:
    explicit SqlHistoryStore(QString fileName)
        : fileName(std::move(fileName)),
          connection(QStringLiteral("quintra-history-%1").arg(++connections)) {}
    ~SqlHistoryStore() override { Disconnect(); }

    HistoryStatus Open(bool readOnly, bool thorough) override;
    QString Error() const override { return error; }
    QString SetAsideName() const override { return setAsideName; }
    std::int64_t Add(const StoredGame& game, const std::string& record) override;
    bool SetJudgement(std::int64_t id, std::int64_t lossCents, std::int64_t luckCents) override;
    bool Checkpoint() override;
    std::vector<StoredGame> Games() override;
    std::optional<std::string> Record(std::int64_t id) override;
    std::vector<std::pair<std::int64_t, std::string>> Unjudged() override;
    std::int64_t KeepInPlay(std::int64_t id, const StoredGame* game, const std::string& record,
                            const std::string& moves, const std::string& scene) override;
    std::int64_t EndInPlay(std::int64_t id, const StoredGame* game,
                           const std::string& record) override;
    bool DropInPlay() override;
    HistoryLeft LeftInPlay(LeftGameRow& row) override;

private:
    using Status = HistoryStatus;
    bool Writable() const { return status == Status::Ready || status == Status::SetAside; }
    bool Connect(bool readOnly);
    void Disconnect();
    Status Inspect(bool readOnly);
    bool Migrate();
    void SetAside();
    bool Failure(const QString& what);
    // The game's row, a new one for `id` 0; its id, or 0 on failure.
    std::int64_t Put(std::int64_t id, const StoredGame& game, const std::string& record);
    // Runs `steps` in one transaction that is synced to the disk before it returns.
    bool Durably(const std::function<bool()>& steps);

    QString fileName;
    QString connection;
    Status status = Status::Closed;
    bool thorough = true;
    QString error;
    QString setAsideName;
};

} // namespace

bool SqlHistoryStore::Failure(const QString& what) {
    error = what;
    return false;
}

bool SqlHistoryStore::Connect(bool readOnly) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(fileName);
    // A lock held elsewhere is waited for briefly, never for long.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (db.open()) return true;
    return Failure(db.lastError().text());
}

void SqlHistoryStore::Disconnect() {
    if (!QSqlDatabase::contains(connection)) return;
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

HistoryStatus SqlHistoryStore::Open(bool readOnly, bool thoroughly) {
    thorough = thoroughly;
    Disconnect();
    error.clear();
    setAsideName.clear();
    const std::lock_guard lock(preparing);
    if (readOnly && !QFileInfo::exists(fileName)) return status = Status::Closed;
    if (!readOnly && !HasSqliteHeader(fileName)) SetAside();
    if (!readOnly && !MakePrivate(fileName)) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return status = Status::Failed;
    }
    if (!Connect(readOnly)) return status = Status::Failed;
    Status found = Inspect(readOnly);
    if (found == Status::SetAside && !readOnly) {
        Disconnect();
        SetAside();
        if (!MakePrivate(fileName) || !Connect(false)) return status = Status::Failed;
        found = Inspect(false) == Status::Ready ? Status::SetAside : Status::Failed;
    }
    status = found;
    if (status == Status::Ready && !setAsideName.isEmpty()) status = Status::SetAside;
    if (status == Status::Failed) Disconnect();
    return status;
}

// Whether the file is a sound history of this game, of a newer version, or
// something to set aside; brings an older schema up to date.
HistoryStatus SqlHistoryStore::Inspect(bool readOnly) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    const auto single = [&query](const char* sql) -> std::optional<QVariant> {
        if (!query.exec(QString::fromLatin1(sql)) || !query.next()) return std::nullopt;
        return query.value(0);
    };
    const auto id = single("PRAGMA application_id");
    const auto version = single("PRAGMA user_version");
    const auto tables = single("SELECT count(*) FROM sqlite_master");
    if (!id || !version || !tables) {
        Failure(query.lastError().text());
        const int code = query.lastError().nativeErrorCode().toInt();
        const bool damaged = code == SqliteCorrupt || code == SqliteNotADatabase;
        return damaged ? Status::SetAside : Status::Failed;
    }
    const bool empty = id->toLongLong() == 0 && version->toInt() == 0 && tables->toInt() == 0;
    if (!empty && id->toLongLong() != ApplicationId) {
        Failure(QStringLiteral("not a history of this game"));
        return Status::SetAside;
    }
    if (version->toInt() > HistorySchemaVersion) return Status::Newer;
    // Read only, an older file is an empty history until the game brings it up to date.
    if (readOnly) return version->toInt() == HistorySchemaVersion ? Status::Ready : Status::Closed;
    if (thorough) {
        const auto check = single("PRAGMA quick_check");
        if (!check || check->toString() != QLatin1String("ok")) {
            Failure(check ? check->toString() : query.lastError().text());
            return Status::SetAside;
        }
    }
    // WAL: a commit is one append to the log, and a kill at any moment leaves
    // every earlier commit whole; NORMAL syncs at the log's checkpoints, so a
    // game costs no wait for the disk. Only a power cut can lose the latest
    // games, and never damages the file. No commit copies the log into the
    // file itself (that took up to a hundred milliseconds now and then): the
    // owner calls Checkpoint() when it has nothing else to do, and the log is
    // cut back to a small size each time it is copied.
    if (!single("PRAGMA journal_mode = WAL") ||
        !query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        !query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")) ||
        !query.exec(QStringLiteral("PRAGMA journal_size_limit = 1048576"))) {
        Failure(query.lastError().text());
        return Status::Failed;
    }
    return Migrate() ? Status::Ready : Status::Failed;
}

bool SqlHistoryStore::Migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Failure(query.lastError().text());
    for (int version = query.value(0).toInt(); version < HistorySchemaVersion; ++version) {
        if (!db.transaction()) return Failure(db.lastError().text());
        bool done = true;
        for (const char* step : Migrations[static_cast<std::size_t>(version)])
            done = done && query.exec(QString::fromLatin1(step));
        done = done && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!done) {
            Failure(query.lastError().text());
            db.rollback();
            return false;
        }
        if (!db.commit()) return Failure(db.lastError().text());
    }
    return true;
}

// Moves the file and its log beside it, never over an earlier one.
void SqlHistoryStore::SetAside() {
    QString aside = fileName + QStringLiteral(".beschaedigt");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = fileName + QStringLiteral(".beschaedigt-%1").arg(n);
    if (!QFile::rename(fileName, aside)) return;
    setAsideName = aside;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString part = fileName + QLatin1String(suffix);
        if (QFileInfo::exists(part)) QFile::rename(part, aside + QLatin1String(suffix));
    }
}

std::int64_t SqlHistoryStore::Add(const StoredGame& game, const std::string& record) {
    return Put(0, game, record);
}

std::int64_t SqlHistoryStore::Put(std::int64_t id, const StoredGame& game,
                                  const std::string& record) {
    if (!Writable()) return 0;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO games (id, played_at, finished, cheat, total, c1, c2, c3, c4, "
        "c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, bonus, quintra_points, fullhouse_points, "
        "small_points, large_points, bonus_points, quintras, loss_cents, luck_cents, record) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    query.addBindValue(id ? QVariant(qint64(id)) : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(qint64(game.playedAt));
    query.addBindValue(game.finished ? 1 : 0);
    query.addBindValue(game.cheat ? 1 : 0);
    query.addBindValue(game.total);
    for (const auto& points : game.points)
        query.addBindValue(points ? QVariant(*points) : QVariant(QMetaType(QMetaType::Int)));
    query.addBindValue(game.bonus);
    query.addBindValue(game.values.quintra);
    query.addBindValue(game.values.fullHouse);
    query.addBindValue(game.values.smallStraight);
    query.addBindValue(game.values.largeStraight);
    query.addBindValue(game.values.bonus);
    query.addBindValue(game.quintras);
    const QVariant none(QMetaType(QMetaType::LongLong));
    query.addBindValue(game.lossCents ? QVariant(qint64(*game.lossCents)) : none);
    query.addBindValue(game.luckCents ? QVariant(qint64(*game.luckCents)) : none);
    query.addBindValue(QString::fromStdString(record));
    if (!query.exec()) {
        Failure(query.lastError().text());
        return 0;
    }
    return query.lastInsertId().toLongLong();
}

bool SqlHistoryStore::SetJudgement(std::int64_t id, std::int64_t lossCents,
                                   std::int64_t luckCents) {
    if (!Writable()) return false;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QStringLiteral("UPDATE games SET loss_cents = ?, luck_cents = ? WHERE id = ?"));
    query.addBindValue(qint64(lossCents));
    query.addBindValue(qint64(luckCents));
    query.addBindValue(qint64(id));
    return query.exec() || Failure(query.lastError().text());
}

bool SqlHistoryStore::Checkpoint() {
    if (!Writable()) return false;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !query.next())
        return Failure(query.lastError().text());
    const bool busy = query.value(0).toInt() != 0;
    const int frames = query.value(1).toInt();
    const int copied = query.value(2).toInt();
    query.finish();
    if (busy || copied != frames) return true; // a reader holds the log: the next game appends
    // With every frame copied, the next commit would begin the log anew, and
    // SQLite syncs a new log's header to the disk: a wait of milliseconds.
    // One page written now begins it here, so that a game's commit only appends.
    return query.exec(QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion)) ||
           Failure(query.lastError().text());
}

std::vector<StoredGame> SqlHistoryStore::Games() {
    std::vector<StoredGame> games;
    if (status == Status::Closed || status == Status::Failed) return games;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    // The card and the point values each as one text: a value read through the
    // driver costs more than the few digits it holds.
    QStringList card;
    for (int place = 1; place <= CategoryCount; ++place)
        card << QStringLiteral("ifnull(c%1, '')").arg(place);
    if (!query.exec(QStringLiteral("SELECT id, played_at, finished + 2 * cheat, total, bonus, "
                                   "quintras, loss_cents, luck_cents, %1, quintra_points || ',' "
                                   "|| fullhouse_points || ',' || small_points || ',' || "
                                   "large_points || ',' || bonus_points FROM games ORDER BY "
                                   "played_at, id")
                        .arg(card.join(QStringLiteral(" || ',' || "))))) {
        Failure(query.lastError().text());
        return games;
    }
    games.reserve(10000);
    while (query.next()) {
        StoredGame g;
        g.id = query.value(0).toLongLong();
        g.playedAt = query.value(1).toLongLong();
        const int kind = query.value(2).toInt();
        g.finished = kind & 1;
        g.cheat = kind & 2;
        g.total = query.value(3).toInt();
        g.bonus = query.value(4).toInt();
        g.quintras = query.value(5).toInt();
        const QVariant loss = query.value(6);
        const QVariant luck = query.value(7);
        if (!loss.isNull()) g.lossCents = loss.toLongLong();
        if (!luck.isNull()) g.luckCents = luck.toLongLong();
        const QString points = query.value(8).toString();
        std::size_t place = 0;
        for (const auto part : QStringView(points).split(u',')) {
            if (place >= g.points.size()) break;
            if (!part.isEmpty()) g.points[place] = part.toInt();
            ++place;
        }
        const QString values = query.value(9).toString();
        const auto v = QStringView(values).split(u',');
        if (v.size() == 5) {
            g.values.quintra = v[0].toInt();
            g.values.fullHouse = v[1].toInt();
            g.values.smallStraight = v[2].toInt();
            g.values.largeStraight = v[3].toInt();
            g.values.bonus = v[4].toInt();
        }
        games.push_back(g);
    }
    return games;
}

std::optional<std::string> SqlHistoryStore::Record(std::int64_t id) {
    if (status == Status::Closed || status == Status::Failed) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QStringLiteral("SELECT record FROM games WHERE id = ?"));
    query.addBindValue(qint64(id));
    if (!query.exec() || !query.next()) return std::nullopt;
    return query.value(0).toString().toStdString();
}

std::vector<std::pair<std::int64_t, std::string>> SqlHistoryStore::Unjudged() {
    std::vector<std::pair<std::int64_t, std::string>> games;
    if (!Writable()) return games;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT id, record FROM games WHERE finished = 1 AND loss_cents IS NULL")))
        return games;
    while (query.next())
        games.emplace_back(query.value(0).toLongLong(), query.value(1).toString().toStdString());
    return games;
}

bool SqlHistoryStore::Durably(const std::function<bool()>& steps) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    // A move answered on screen must outlive a power cut: this commit syncs
    // the log, where a finished game's commit leaves that to the checkpoint.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return Failure(query.lastError().text());
    bool done = db.transaction();
    if (done && !steps()) {
        db.rollback();
        done = false;
    } else if (done && !db.commit()) {
        Failure(db.lastError().text());
        db.rollback();
        done = false;
    } else if (!done) {
        Failure(db.lastError().text());
    }
    query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    return done;
}

std::int64_t SqlHistoryStore::KeepInPlay(std::int64_t id, const StoredGame* game,
                                         const std::string& record, const std::string& moves,
                                         const std::string& scene) {
    if (!Writable()) return -1;
    const bool done = Durably([&] {
        if (game && !(id = Put(id, *game, record))) return false;
        QSqlQuery query(QSqlDatabase::database(connection, false));
        query.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO game_in_play (id, game, moves, scene) VALUES (1, ?, ?, ?)"));
        query.addBindValue(id ? QVariant(qint64(id)) : QVariant(QMetaType(QMetaType::LongLong)));
        query.addBindValue(QString::fromStdString(moves));
        query.addBindValue(QString::fromStdString(scene));
        return query.exec() || Failure(query.lastError().text());
    });
    return done ? id : -1;
}

std::int64_t SqlHistoryStore::EndInPlay(std::int64_t id, const StoredGame* game,
                                        const std::string& record) {
    if (!Writable()) return -1;
    const bool done = Durably([&] {
        if (game && !(id = Put(id, *game, record))) return false;
        QSqlQuery query(QSqlDatabase::database(connection, false));
        return query.exec(QStringLiteral("DELETE FROM game_in_play")) ||
               Failure(query.lastError().text());
    });
    return done ? id : -1;
}

bool SqlHistoryStore::DropInPlay() {
    if (!Writable()) return false;
    return Durably([this] {
        QSqlQuery query(QSqlDatabase::database(connection, false));
        return query.exec(QStringLiteral("DELETE FROM game_in_play")) ||
               Failure(query.lastError().text());
    });
}

HistoryLeft SqlHistoryStore::LeftInPlay(LeftGameRow& row) {
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("SELECT game, moves, scene FROM game_in_play WHERE id = 1"))) {
        Failure(query.lastError().text());
        return HistoryLeft::Unreadable;
    }
    if (!query.next()) return HistoryLeft::None;
    const QVariant game = query.value(0);
    const QVariant moves = query.value(1);
    const QVariant scene = query.value(2);
    if (moves.typeId() != QMetaType::QString || scene.typeId() != QMetaType::QString)
        return HistoryLeft::Unreadable;
    row.game = game.isNull() ? 0 : game.toLongLong();
    row.moves = moves.toString().toStdString();
    row.scene = scene.toString().toStdString();
    return HistoryLeft::Found;
}

extern "C" Q_DECL_EXPORT HistoryStore* quintra_make_history_store(const QString& fileName) {
    return new SqlHistoryStore(fileName);
}
