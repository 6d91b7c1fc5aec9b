// The SQL part of the history, built as a module of its own: everything that
// speaks to Qt SQL is here, loaded when the history is first opened.

#include "historystore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "QNTR": the mark by which the game knows the file as its own.
constexpr qint64 ApplicationId = 0x514E5452;

// SQLite's primary result codes, as the driver reports them.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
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

// The connections this process holds, by the file's device and inode. On
// Linux, closing any descriptor of a file drops every lock the process holds
// on it: a file one of them holds is never opened outside SQLite again, or
// another program would take the game's connections for gone and checkpoint
// and delete the log under them.
std::mutex holding;
std::map<std::pair<dev_t, ino_t>, int> held;

using FileKey = std::pair<dev_t, ino_t>;

std::optional<FileKey> KeyOf(const QString& fileName) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0) return std::nullopt;
    return FileKey{info.st_dev, info.st_ino};
}

bool Held(const QString& fileName) {
    const auto key = KeyOf(fileName);
    const std::lock_guard lock(holding);
    return key && held.count(*key) != 0;
}

QString Text(const char* text) {
    return QCoreApplication::translate("HistoryStore", text);
}

QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What lies under the history's name before any connection opens it.
struct Found {
    bool exists = false;
    bool readOnly = false; // the player made the file or its folder read-only
    QString refusal;       // why it is not opened at all
};

// Looks without opening: a pipe or a device would block or mislead SQLite, and
// a link may lead into another user's file (the player may be root).
Found Examine(const QString& fileName) {
    Found found;
    const QByteArray path = QFile::encodeName(fileName);
    const QByteArray folderPath = QFile::encodeName(QFileInfo(fileName).absolutePath());
    struct stat folder {};
    const bool folderThere = ::stat(folderPath.constData(), &folder) == 0;
    const bool folderWritable = !folderThere || (folder.st_mode & S_IWUSR) != 0;
    struct stat link {};
    if (::lstat(path.constData(), &link) != 0) {
        if (errno != ENOENT)
            found.refusal = SystemError();
        else if (!folderWritable)
            found.refusal =
                Text(QT_TRANSLATE_NOOP("HistoryStore", "Der Ordner ist schreibgeschützt."));
        return found;
    }
    found.exists = true;
    struct stat target = link;
    if (S_ISLNK(link.st_mode) && ::stat(path.constData(), &target) != 0) {
        found.refusal =
            Text(QT_TRANSLATE_NOOP("HistoryStore", "Die Verknüpfung führt zu keiner Datei."));
        return found;
    }
    if (!S_ISREG(target.st_mode)) {
        found.refusal = Text(QT_TRANSLATE_NOOP("HistoryStore", "Das ist keine gewöhnliche Datei."));
        return found;
    }
    if (target.st_uid != ::geteuid()) {
        found.refusal =
            Text(QT_TRANSLATE_NOOP("HistoryStore", "Die Datei gehört einem anderen Benutzer."));
        return found;
    }
    found.readOnly = (target.st_mode & S_IWUSR) == 0 || !folderWritable;
    return found;
}

// Makes the folder if need be; one the player can write is kept to the player alone.
bool PrepareFolder(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(path.constData(), &info) == 0 && info.st_uid == ::geteuid() &&
        (info.st_mode & S_IWUSR) != 0 && (info.st_mode & 0077) != 0)
        ::chmod(path.constData(), info.st_mode & 0700);
    return true;
}

enum class Prepared { Ours, NotSqlite, Failed };

// Creates the file, or reads the header of the one there and keeps it to the
// player alone; with a descriptor of its own, so only while no connection of
// this process has the file open.
Prepared PrepareFile(const QString& fileName, bool exists, QString& error) {
    const QByteArray path = QFile::encodeName(fileName);
    if (!exists) {
        const int fd =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            error = SystemError();
            return Prepared::Failed;
        }
        if (fd >= 0) ::close(fd);
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError();
        return Prepared::Failed;
    }
    struct stat info {};
    Prepared result = Prepared::Ours;
    char header[16] = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        error = Text(QT_TRANSLATE_NOOP("HistoryStore", "Das ist keine gewöhnliche Datei."));
        result = Prepared::Failed;
    } else if (info.st_size > 0 && (::read(fd, header, sizeof header) != sizeof header ||
                                    std::memcmp(header, "SQLite format 3", 16) != 0)) {
        result = Prepared::NotSqlite;
    } else if ((info.st_mode & 0077) != 0) {
        ::fchmod(fd, info.st_mode & 0700);
    }
    ::close(fd);
    return result;
}

// A column of the table: how an older or foreign file gains it, and whether a
// game means anything without it.
struct Column {
    const char* name;
    const char* added;  // null: a file without it is set aside
    const char* absent; // what a reading takes for it meanwhile
};

const Column TableColumns[] = {
    {"id", nullptr, "NULL"},
    {"played_at", nullptr, "0"},
    {"finished", nullptr, "0"},
    {"cheat", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"total", nullptr, "0"},
    {"c1", "INTEGER", "NULL"},
    {"c2", "INTEGER", "NULL"},
    {"c3", "INTEGER", "NULL"},
    {"c4", "INTEGER", "NULL"},
    {"c5", "INTEGER", "NULL"},
    {"c6", "INTEGER", "NULL"},
    {"c7", "INTEGER", "NULL"},
    {"c8", "INTEGER", "NULL"},
    {"c9", "INTEGER", "NULL"},
    {"c10", "INTEGER", "NULL"},
    {"c11", "INTEGER", "NULL"},
    {"c12", "INTEGER", "NULL"},
    {"c13", "INTEGER", "NULL"},
    {"c14", "INTEGER", "NULL"},
    {"bonus", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"quintra_points", "INTEGER NOT NULL DEFAULT 75", "75"},
    {"fullhouse_points", "INTEGER NOT NULL DEFAULT 30", "30"},
    {"small_points", "INTEGER NOT NULL DEFAULT 35", "35"},
    {"large_points", "INTEGER NOT NULL DEFAULT 45", "45"},
    {"bonus_points", "INTEGER NOT NULL DEFAULT 25", "25"},
    {"quintras", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"record", "TEXT NOT NULL DEFAULT ''", "''"},
    {"loss_cents", "INTEGER", "NULL"},
    {"luck_cents", "INTEGER", "NULL"},
};

class SqlHistoryStore final : public HistoryStore {
public:
    explicit SqlHistoryStore(QString fileName)
        : fileName(std::move(fileName)),
          connection(QStringLiteral("quintra-history-%1").arg(++connections)) {}
    ~SqlHistoryStore() override { Disconnect(); }

    HistoryStatus Open(bool readOnly, bool thorough) override;
    QString Error() const override { return error; }
    QString SetAsideName() const override { return setAsideName; }
    bool Busy() const override { return busy; }
    std::int64_t Add(const StoredGame& game, const std::string& record) override;
    bool SetJudgement(std::int64_t id, std::int64_t lossCents, std::int64_t luckCents) override;
    bool SetJudgements(const std::vector<HistoryJudgement>& judgements) override;
    bool Checkpoint() override;
    std::vector<StoredGame> Games() override;
    std::optional<std::string> Record(std::int64_t id) override;
    std::vector<std::pair<std::int64_t, std::string>> Unjudged(std::int64_t after,
                                                               int limit) override;
    bool Statistics(const Choice& choice, Sums& sums, std::vector<GameRow>& rows) override;
    std::int64_t KeepInPlay(std::int64_t id, const StoredGame* game, const std::string& record,
                            const std::string& moves, const std::string& scene) override;
    std::int64_t EndInPlay(std::int64_t id, const StoredGame* game,
                           const std::string& record) override;
    bool DropInPlay() override;
    HistoryLeft LeftInPlay(LeftGameRow& row) override;

private:
    using Status = HistoryStatus;
    bool Writable() const { return status == Status::Ready || status == Status::SetAside; }
    bool Readable() const {
        return status != Status::Closed && status != Status::Failed &&
               status != Status::Unavailable;
    }
    Status OpenReading(const Found& found, bool playerReadOnly);
    Status OpenWriting(const Found& found);
    bool Connect(bool readOnly, bool immutable = false);
    void Disconnect();
    Status Inspect(bool readOnly);
    bool ReadColumns();
    bool ReadGames(QSqlQuery& query, const QString& sql, std::vector<StoredGame>& games);
    QString Col(const char* name) const;
    Status Migrate();
    void SetAside();
    bool CarryOver();
    bool Failure(const QString& what);
    bool Failure(const QSqlError& what);
    bool SumChosen(QSqlQuery& query, Sums& sums);
    bool ReadChosenRows(QSqlQuery& query, const Choice& choice, std::vector<GameRow>& rows);
    // The game's row, a new one for `id` 0; its id, or 0 on failure.
    std::int64_t Put(std::int64_t id, const StoredGame& game, const std::string& record);
    // Runs `steps` in one transaction that is synced to the disk before it returns.
    bool Durably(const std::function<bool()>& steps);

    QString fileName;
    QString connection;
    Status status = Status::Closed;
    bool thorough = true;
    bool busy = false;
    QString error;
    QString setAsideName;
    std::optional<FileKey> key; // of the file the connection holds
    QSet<QString> columns;      // those the table has
    QSet<QString> rescue;       // those of a damaged file whose games all go over
};

} // namespace

bool SqlHistoryStore::Failure(const QString& what) {
    error = what;
    return false;
}

// A lock held elsewhere (another program's transaction) is not a fault of
// the file: the caller tries again later.
bool SqlHistoryStore::Failure(const QSqlError& what) {
    const int code = what.nativeErrorCode().toInt() & 0xff;
    busy = code == SqliteBusy || code == SqliteLocked;
    return Failure(what.text());
}

bool SqlHistoryStore::Connect(bool readOnly, bool immutable) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    // A lock held elsewhere is waited for briefly: the writer tries again from its queue.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=400");
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (immutable) {
        // A folder the player made read-only holds no log: nobody writes there.
        options += QStringLiteral(";QSQLITE_OPEN_URI");
        db.setDatabaseName(QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?immutable=1"));
    } else {
        db.setDatabaseName(fileName);
    }
    db.setConnectOptions(options);
    if (!db.open()) return Failure(db.lastError());
    key = KeyOf(fileName);
    if (key) {
        const std::lock_guard lock(holding);
        ++held[*key];
    }
    return true;
}

void SqlHistoryStore::Disconnect() {
    if (QSqlDatabase::contains(connection)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    if (!key) return;
    const std::lock_guard lock(holding);
    if (--held[*key] <= 0) held.erase(*key);
    key.reset();
}

HistoryStatus SqlHistoryStore::Open(bool readOnly, bool thoroughly) {
    thorough = thoroughly;
    Disconnect();
    error.clear();
    setAsideName.clear();
    columns.clear();
    rescue.clear();
    busy = false;
    const std::lock_guard lock(preparing);
    const Found found = Examine(fileName);
    if (!found.refusal.isEmpty()) {
        error = found.refusal;
        return status = Status::Failed;
    }
    status = readOnly || found.readOnly ? OpenReading(found, found.readOnly && !readOnly)
                                        : OpenWriting(found);
    if (status == Status::Failed) Disconnect();
    return status;
}

// A reader never creates, changes or sets aside a file: it reads what it can.
HistoryStatus SqlHistoryStore::OpenReading(const Found& found, bool playerReadOnly) {
    if (!found.exists) return Status::Closed;
    if (!Connect(true)) return Status::Failed;
    Status inspected = Inspect(true);
    if (inspected == Status::Failed && !busy && found.readOnly) {
        Disconnect();
        if (!Connect(true, true)) return Status::Failed;
        inspected = Inspect(true);
    }
    return inspected == Status::Ready && playerReadOnly ? Status::ReadOnly : inspected;
}

// The writer makes the file, checks it thoroughly, brings it up to date, and
// alone may set it aside.
HistoryStatus SqlHistoryStore::OpenWriting(const Found& found) {
    if (!PrepareFolder(fileName)) return Failure(SystemError()), Status::Failed;
    // Another connection of this process has checked and made the file already.
    if (!Held(fileName)) {
        switch (PrepareFile(fileName, found.exists, error)) {
        case Prepared::Failed:
            return Status::Failed;
        case Prepared::NotSqlite:
            SetAside();
            if (setAsideName.isEmpty() || PrepareFile(fileName, false, error) != Prepared::Ours)
                return Status::Failed;
            break;
        case Prepared::Ours:
            break;
        }
    }
    if (!Connect(false)) return Status::Failed;
    Status inspected = Inspect(false);
    if (inspected == Status::SetAside) {
        Disconnect();
        SetAside();
        if (setAsideName.isEmpty() || PrepareFile(fileName, false, error) != Prepared::Ours ||
            !Connect(false))
            return Status::Failed;
        inspected = Inspect(false) == Status::Ready ? Status::SetAside : Status::Failed;
        if (inspected == Status::SetAside && !rescue.isEmpty() && !CarryOver())
            inspected = Status::Failed;
    }
    if (inspected == Status::Ready && !setAsideName.isEmpty()) return Status::SetAside;
    return inspected;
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
        Failure(query.lastError());
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        const bool damaged = code == SqliteCorrupt || code == SqliteNotADatabase;
        return damaged && !readOnly ? Status::SetAside : Status::Failed;
    }
    const bool empty = id->toLongLong() == 0 && version->toInt() == 0 && tables->toInt() == 0;
    if (!empty && id->toLongLong() != ApplicationId) {
        Failure(QStringLiteral("not a history of this game"));
        return readOnly ? Status::Failed : Status::SetAside;
    }
    if (!ReadColumns()) return Status::Failed;
    if (version->toInt() > HistorySchemaVersion) return Status::Newer;
    if (readOnly) return Status::Ready;
    if (version->toInt() > 0 && !columns.isEmpty())
        for (const Column& column : TableColumns)
            if (!column.added && !columns.contains(QLatin1String(column.name))) {
                Failure(
                    QStringLiteral("the games have no column %1").arg(QLatin1String(column.name)));
                return Status::SetAside;
            }
    if (version->toInt() > 0 && columns.isEmpty()) {
        Failure(QStringLiteral("the history has no table of games"));
        return Status::SetAside;
    }
    if (thorough) {
        const auto check = single("PRAGMA quick_check");
        if (!check || check->toString() != QLatin1String("ok")) {
            if (!check && (Failure(query.lastError()), busy)) return Status::Failed;
            // Damage that leaves every game readable (an index, a free page)
            // is mended; only a file whose games cannot be read is set aside.
            QSqlQuery scan(db);
            scan.setForwardOnly(true);
            bool readable = scan.exec(QStringLiteral("SELECT * FROM games NOT INDEXED"));
            while (readable && scan.next()) {
            }
            readable = readable && !scan.lastError().isValid();
            scan.finish();
            if (!readable) {
                Failure(check ? check->toString() : query.lastError().text());
                return Status::SetAside;
            }
            // A broken index that cannot be rebuilt in place: the file is set
            // aside, and every game goes over into the new one.
            if (!query.exec(QStringLiteral("REINDEX"))) {
                Failure(query.lastError());
                rescue = columns;
                return Status::SetAside;
            }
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
        Failure(query.lastError());
        return Status::Failed;
    }
    return Migrate();
}

// The columns of the table of games, to read a file of another version or
// one with a column missing.
bool SqlHistoryStore::ReadColumns() {
    columns.clear();
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("PRAGMA table_info(games)"))) return Failure(query.lastError());
    while (query.next())
        columns.insert(query.value(1).toString().toLower());
    return true;
}

QString SqlHistoryStore::Col(const char* name) const {
    if (columns.contains(QLatin1String(name))) return QLatin1String(name);
    if (std::strcmp(name, "id") == 0) return QStringLiteral("rowid");
    for (const Column& column : TableColumns)
        if (std::strcmp(column.name, name) == 0) return QLatin1String(column.absent);
    return QStringLiteral("NULL");
}

HistoryStatus SqlHistoryStore::Migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Failure(query.lastError()), Status::Failed;
    const int from = query.value(0).toInt();
    query.finish();
    for (int version = from; version < HistorySchemaVersion; ++version) {
        if (!db.transaction()) return Failure(db.lastError()), Status::Failed;
        bool done = true;
        for (const char* step : Migrations[static_cast<std::size_t>(version)]) {
            const QString sql = QString::fromLatin1(step);
            // A column an older or foreign file has already needs no adding.
            const QString adds = QStringLiteral("ALTER TABLE games ADD COLUMN ");
            if (sql.startsWith(adds) &&
                columns.contains(sql.mid(adds.size()).section(u' ', 0, 0).toLower()))
                continue;
            done = done && query.exec(sql);
        }
        done = done && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!done) {
            Failure(query.lastError());
            db.rollback();
            return Status::Failed;
        }
        if (!db.commit()) return Failure(db.lastError()), Status::Failed;
        if (!ReadColumns()) return Status::Failed;
    }
    // A file with a column missing (an older or foreign schema) gains it with
    // the value a game had before it existed.
    QStringList missing;
    for (const Column& column : TableColumns)
        if (!columns.contains(QLatin1String(column.name))) missing << QLatin1String(column.name);
    if (missing.isEmpty()) return Status::Ready;
    if (!db.transaction()) return Failure(db.lastError()), Status::Failed;
    for (const Column& column : TableColumns)
        if (missing.contains(QLatin1String(column.name)) &&
            !query.exec(QStringLiteral("ALTER TABLE games ADD COLUMN %1 %2")
                            .arg(QLatin1String(column.name), QLatin1String(column.added)))) {
            Failure(query.lastError());
            db.rollback();
            return Status::Failed;
        }
    if (!db.commit()) return Failure(db.lastError()), Status::Failed;
    return ReadColumns() ? Status::Ready : Status::Failed;
}

// Every game of the file set aside, read without its damaged index, into the new one.
bool SqlHistoryStore::CarryOver() {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    QStringList names;
    for (const Column& column : TableColumns)
        if (rescue.contains(QLatin1String(column.name))) names << QLatin1String(column.name);
    const QString list = names.join(QStringLiteral(", "));
    query.prepare(QStringLiteral("ATTACH DATABASE ? AS damaged"));
    query.addBindValue(setAsideName);
    if (!query.exec()) return Failure(query.lastError());
    const bool copied =
        query.exec(QStringLiteral("INSERT INTO games (%1) SELECT %1 FROM damaged.games NOT INDEXED")
                       .arg(list));
    if (!copied) Failure(query.lastError());
    query.exec(QStringLiteral("DETACH DATABASE damaged"));
    rescue.clear();
    return copied;
}

// Moves the file and its log beside it, never over an earlier one.
void SqlHistoryStore::SetAside() {
    QString aside = fileName + QStringLiteral(".beschaedigt");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = fileName + QStringLiteral(".beschaedigt-%1").arg(n);
    if (!QFile::rename(fileName, aside)) {
        error = QStringLiteral("%1 (%2)").arg(error, SystemError());
        return;
    }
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
        Failure(query.lastError());
        return 0;
    }
    busy = false;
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
    return query.exec() || Failure(query.lastError());
}

// A batch of judgements in one transaction: one commit, one reading of the games after it.
bool SqlHistoryStore::SetJudgements(const std::vector<HistoryJudgement>& judgements) {
    if (!Writable()) return false;
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.transaction()) return Failure(db.lastError());
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE games SET loss_cents = ?, luck_cents = ? WHERE id = ?"));
    for (const HistoryJudgement& judgement : judgements) {
        query.bindValue(0, qint64(judgement.lossCents));
        query.bindValue(1, qint64(judgement.luckCents));
        query.bindValue(2, qint64(judgement.id));
        if (!query.exec()) {
            Failure(query.lastError());
            query.finish();
            db.rollback();
            return false;
        }
    }
    query.finish();
    if (db.commit()) return true;
    Failure(db.lastError());
    db.rollback();
    return false;
}

bool SqlHistoryStore::Checkpoint() {
    if (!Writable()) return false;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !query.next())
        return Failure(query.lastError());
    const bool held = query.value(0).toInt() != 0;
    const int frames = query.value(1).toInt();
    const int copied = query.value(2).toInt();
    query.finish();
    if (held || copied != frames) return true; // a reader holds the log: the next game appends
    // With every frame copied, the next commit would begin the log anew, and
    // SQLite syncs a new log's header to the disk: a wait of milliseconds.
    // One page written now begins it here, so that a game's commit only appends.
    return query.exec(QStringLiteral("PRAGMA user_version = %1").arg(HistorySchemaVersion)) ||
           Failure(query.lastError());
}

std::vector<StoredGame> SqlHistoryStore::Games() {
    std::vector<StoredGame> games;
    if (!Readable() || columns.isEmpty()) return games;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    // The card and the point values each as one text: a value read through the
    // driver costs more than the few digits it holds. A column an older file
    // lacks reads as what a game had before it existed.
    QStringList card;
    for (int place = 1; place <= CategoryCount; ++place)
        card << QStringLiteral("ifnull(%1, '')").arg(Col(("c" + std::to_string(place)).c_str()));
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3 + 2 * %4, %5, %6, %7, %8, %9, %10, %11 || ',' || %12 || "
                       "',' || %13 || ',' || %14 || ',' || %15 FROM games ORDER BY %2, %1")
            .arg(Col("id"), Col("played_at"), Col("finished"), Col("cheat"), Col("total"),
                 Col("bonus"), Col("quintras"), Col("loss_cents"), Col("luck_cents"),
                 card.join(QStringLiteral(" || ',' || ")), Col("quintra_points"))
            .arg(Col("fullhouse_points"), Col("small_points"), Col("large_points"),
                 Col("bonus_points"));
    // Damage in an index leaves every game readable from the table itself.
    QString unindexed = sql;
    unindexed.replace(QStringLiteral("FROM games ORDER BY"),
                      QStringLiteral("FROM games NOT INDEXED ORDER BY"));
    for (const QString& attempt : {sql, unindexed}) {
        games.clear();
        if (ReadGames(query, attempt, games)) return games;
    }
    return games;
}

bool SqlHistoryStore::ReadGames(QSqlQuery& query, const QString& sql,
                                std::vector<StoredGame>& games) {
    if (!query.exec(sql)) return Failure(query.lastError());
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
    // A reading cut short by damage is told: the games before it are still shown.
    if (query.lastError().isValid()) return Failure(query.lastError());
    error.clear();
    return true;
}

std::optional<std::string> SqlHistoryStore::Record(std::int64_t id) {
    if (!Readable() || !columns.contains(QStringLiteral("record"))) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QStringLiteral("SELECT record FROM games WHERE %1 = ?").arg(Col("id")));
    query.addBindValue(qint64(id));
    if (!query.exec() || !query.next()) return std::nullopt;
    return query.value(0).toString().toStdString();
}

std::vector<std::pair<std::int64_t, std::string>> SqlHistoryStore::Unjudged(std::int64_t after,
                                                                            int limit) {
    std::vector<std::pair<std::int64_t, std::string>> games;
    if (!Writable()) return games;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, record FROM games WHERE finished = 1 AND loss_cents "
                                 "IS NULL AND id > ? ORDER BY id LIMIT ?"));
    query.addBindValue(qint64(after));
    query.addBindValue(limit);
    if (!query.exec()) {
        Failure(query.lastError());
        return games;
    }
    while (query.next())
        games.emplace_back(query.value(0).toLongLong(), query.value(1).toString().toStdString());
    return games;
}

// The chosen games are copied once, without their records, into a table in
// memory: every figure below reads that copy, not the whole file again, and
// all of them are of the same games even while the writer adds one.
bool SqlHistoryStore::Statistics(const Choice& choice, Sums& sums, std::vector<GameRow>& rows) {
    sums = {};
    rows.clear();
    if (status == Status::Closed) return true; // no file yet: no games
    if (status == Status::Failed) return false;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    const auto run = [this, &query](const QString& sql) {
        return query.exec(sql) || Failure(query.lastError().text());
    };
    QStringList card;
    for (int place = 1; place <= CategoryCount; ++place)
        card << QStringLiteral("c%1").arg(place);
    // The copy goes where SQLite keeps temporary tables (a file by default),
    // not into the program's memory all at once.
    if (!run(QStringLiteral("DROP TABLE IF EXISTS temp.chosen"))) return false;
    query.prepare(
        QStringLiteral("CREATE TEMP TABLE chosen AS SELECT id, played_at, finished, total, %1, "
                       "bonus, quintra_points, fullhouse_points, small_points, large_points, "
                       "bonus_points, quintras, loss_cents, luck_cents, (finished AND loss_cents "
                       "IS NOT NULL AND luck_cents IS NOT NULL) AS judged FROM games WHERE cheat "
                       "= ? AND played_at >= ?%2")
            .arg(card.join(QStringLiteral(", ")),
                 choice.last > 0 ? QStringLiteral(" ORDER BY played_at DESC, id DESC LIMIT ?")
                                 : QString()));
    query.addBindValue(choice.cheat ? 1 : 0);
    query.addBindValue(qint64(choice.since));
    if (choice.last > 0) query.addBindValue(choice.last);
    if (!query.exec()) return Failure(query.lastError().text());

    const bool done = SumChosen(query, sums) && ReadChosenRows(query, choice, rows);
    if (sums.bestPlayed) sums.bestPlayed->cheat = choice.cheat;
    query.finish();
    run(QStringLiteral("DROP TABLE IF EXISTS temp.chosen"));
    return done;
}

bool SqlHistoryStore::SumChosen(QSqlQuery& query, Sums& sums) {
    QStringList columns = {
        QStringLiteral("sum(finished = 0)"),
        QStringLiteral("sum(finished <> 0)"),
        QStringLiteral("sum(CASE WHEN finished THEN total ELSE 0 END)"),
        QStringLiteral("sum(CASE WHEN finished THEN total * total ELSE 0 END)"),
        QStringLiteral("max(CASE WHEN finished THEN total END)"),
        QStringLiteral("min(CASE WHEN finished THEN total END)"),
        QStringLiteral("sum(finished AND bonus > 0)"),
        QStringLiteral("sum(quintras)"),
        QStringLiteral("sum(judged)"),
        QStringLiteral("sum(CASE WHEN judged THEN loss_cents ELSE 0 END)"),
        QStringLiteral("sum(CASE WHEN judged THEN luck_cents ELSE 0 END)"),
        QStringLiteral("sum(CASE WHEN judged THEN total ELSE 0 END)"),
    };
    const auto fixed = columns.size();
    for (int place = 1; place <= CategoryCount; ++place)
        columns
            << QStringLiteral("sum(CASE WHEN finished THEN ifnull(c%1, 0) ELSE 0 END)").arg(place)
            << QStringLiteral("sum(finished AND ifnull(c%1, 0) = 0)").arg(place);
    if (!query.exec(QStringLiteral("SELECT %1 FROM chosen").arg(columns.join(u','))) ||
        !query.next())
        return Failure(query.lastError().text());
    const auto whole = [&query](qsizetype column) { return query.value(int(column)).toLongLong(); };
    sums.unfinished = int(whole(0));
    sums.finished = int(whole(1));
    sums.totalSum = whole(2);
    sums.totalSquares = whole(3);
    sums.best = std::int32_t(whole(4));
    sums.worst = std::int32_t(whole(5));
    sums.bonusReached = int(whole(6));
    sums.quintrasRolled = int(whole(7));
    sums.judged = int(whole(8));
    sums.lossSum = whole(9);
    sums.luckSum = whole(10);
    sums.judgedTotalSum = whole(11);
    for (std::size_t i = 0; i < CategoryCount; ++i) {
        sums.categorySum[i] = whole(fixed + 2 * qsizetype(i));
        sums.categoryZero[i] = int(whole(fixed + 2 * qsizetype(i) + 1));
    }

    // Totals are never negative; the band is counted from below all the same.
    if (!query.exec(QStringLiteral("SELECT total - ((total % 10) + 10) % 10 AS band, count(*) "
                                   "FROM chosen WHERE finished GROUP BY band ORDER BY band")))
        return Failure(query.lastError().text());
    while (query.next())
        sums.bands.push_back({std::int32_t(whole(0)), int(whole(1))});
    static_assert(HistogramWidth == 10);

    if (!query.exec(QStringLiteral(
            "SELECT quintra_points, fullhouse_points, small_points, large_points, bonus_points, "
            "count(*) FROM chosen WHERE judged GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5")))
        return Failure(query.lastError().text());
    while (query.next()) {
        PointValues values;
        values.quintra = std::int32_t(whole(0));
        values.fullHouse = std::int32_t(whole(1));
        values.smallStraight = std::int32_t(whole(2));
        values.largeStraight = std::int32_t(whole(3));
        values.bonus = std::int32_t(whole(4));
        sums.judgedValues.emplace_back(values, int(whole(5)));
    }

    if (!query.exec(QStringLiteral("SELECT id, played_at, total, loss_cents, luck_cents FROM "
                                   "chosen WHERE judged ORDER BY loss_cents, total DESC, "
                                   "played_at, id LIMIT 1")))
        return Failure(query.lastError().text());
    if (query.next())
        sums.bestPlayed =
            GameRow{whole(0), whole(1), std::int32_t(whole(2)), true, false, whole(3), whole(4)};
    return true;
}

bool SqlHistoryStore::ReadChosenRows(QSqlQuery& query, const Choice& choice,
                                     std::vector<GameRow>& rows) {
    if (!query.exec(QStringLiteral("SELECT id, played_at, total, finished, loss_cents, "
                                   "luck_cents FROM chosen ORDER BY played_at, id")))
        return Failure(query.lastError().text());
    while (query.next()) {
        GameRow row;
        row.id = query.value(0).toLongLong();
        row.playedAt = query.value(1).toLongLong();
        row.total = query.value(2).toInt();
        row.finished = query.value(3).toInt() != 0;
        row.cheat = choice.cheat;
        const QVariant loss = query.value(4);
        const QVariant luck = query.value(5);
        if (!loss.isNull()) row.lossCents = loss.toLongLong();
        if (!luck.isNull()) row.luckCents = luck.toLongLong();
        rows.push_back(row);
    }
    return true;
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
