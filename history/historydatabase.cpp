#include "historydatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QStringList>
#include <mutex>

namespace {

// The module is looked for in places fixed by where the program itself lies,
// never in the current folder or in a path from the environment.
std::mutex loading;
QString moduleForTests;

QStringList ModuleCandidates() {
    if (!moduleForTests.isEmpty()) return {moduleForTests};
    const QString name = QStringLiteral(QUINTRA_HISTORY_MODULE);
    const QString program = QCoreApplication::applicationDirPath();
    if (program.isEmpty()) return {};
    QStringList candidates = {
        QDir(program).filePath(name),
        QDir(program).filePath(QStringLiteral(QUINTRA_HISTORY_MODULE_INSTALLED) + u'/' + name),
    };
    // A program of the build tree (a test, the game before it is installed)
    // finds the module where the build put it; an installed one never looks there.
    const QString buildRoot = QFileInfo(QStringLiteral(QUINTRA_BUILD_ROOT)).canonicalFilePath();
    const QString where = QFileInfo(program).canonicalFilePath() + u'/';
    if (!buildRoot.isEmpty() && where.startsWith(buildRoot + u'/'))
        candidates << QDir(QStringLiteral(QUINTRA_HISTORY_MODULE_BUILT)).filePath(name);
    return candidates;
}

// The module's factory, loaded once and kept for the program's life; null
// with the reason in `error` when there is none.
MakeHistoryStore* Factory(QString& error) {
    const std::lock_guard lock(loading);
    static QString loadedFrom;
    static MakeHistoryStore* make = nullptr;
    static QString failure;
    const QStringList candidates = ModuleCandidates();
    if (!loadedFrom.isEmpty() && candidates.contains(loadedFrom)) return make;
    make = nullptr;
    loadedFrom.clear();
    QStringList folders;
    for (const QString& path : candidates)
        folders << QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    failure = QStringLiteral("%1 (%2)").arg(QStringLiteral(QUINTRA_HISTORY_MODULE),
                                            folders.join(QStringLiteral(", ")));
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        QLibrary module(path); // a library stays loaded when its QLibrary goes
        if (!module.load()) {
            failure = module.errorString();
            continue;
        }
        make = reinterpret_cast<MakeHistoryStore*>(module.resolve(QUINTRA_HISTORY_STORE_FACTORY));
        if (!make) {
            failure = module.errorString();
            continue;
        }
        loadedFrom = path;
        return make;
    }
    error = failure;
    return nullptr;
}

} // namespace

QString HistoryDatabase::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Spiele.sqlite");
}

void HistoryDatabase::SetModuleForTests(const QString& path) {
    const std::lock_guard lock(loading);
    moduleForTests = path;
}

HistoryDatabase::HistoryDatabase(QString fileName) : fileName(std::move(fileName)) {}

HistoryDatabase::~HistoryDatabase() = default;

HistoryDatabase::Status HistoryDatabase::Open(bool readOnly) {
    if (!store) {
        MakeHistoryStore* make = Factory(error);
        if (!make) return status = Status::Unavailable;
        store.reset(make(fileName));
    }
    status = store->Open(readOnly, thorough);
    return status;
}

QString HistoryDatabase::Error() const {
    return store ? store->Error() : error;
}

QString HistoryDatabase::SetAsideName() const {
    return store ? store->SetAsideName() : QString();
}

std::int64_t HistoryDatabase::Add(const StoredGame& game, const GameRecord& record) {
    if (!Writable()) return 0;
    return store->Add(game, RecordText(record));
}

bool HistoryDatabase::SetJudgement(std::int64_t id, std::int64_t lossCents,
                                   std::int64_t luckCents) {
    return Writable() && store->SetJudgement(id, lossCents, luckCents);
}

bool HistoryDatabase::Checkpoint() {
    return Writable() && store->Checkpoint();
}

std::vector<StoredGame> HistoryDatabase::Games() {
    if (!store) return {};
    return store->Games();
}

std::optional<GameRecord> HistoryDatabase::Record(std::int64_t id) {
    if (!store) return std::nullopt;
    const auto text = store->Record(id);
    if (!text) return std::nullopt;
    return RecordFromText(*text);
}

std::vector<std::pair<std::int64_t, GameRecord>> HistoryDatabase::Unjudged() {
    std::vector<std::pair<std::int64_t, GameRecord>> games;
    if (!Writable()) return games;
    for (auto& [id, text] : store->Unjudged())
        if (auto record = RecordFromText(text)) games.emplace_back(id, std::move(*record));
    return games;
}

std::int64_t HistoryDatabase::KeepInPlay(std::int64_t id, const StoredGame* game,
                                         const GameRecord& record, const std::string& moves,
                                         const std::string& scene) {
    if (!Writable()) return -1;
    return store->KeepInPlay(id, game, game ? RecordText(record) : std::string(), moves, scene);
}

std::int64_t HistoryDatabase::EndInPlay(std::int64_t id, const StoredGame* game,
                                        const GameRecord& record) {
    if (!Writable()) return -1;
    return store->EndInPlay(id, game, game ? RecordText(record) : std::string());
}

bool HistoryDatabase::DropInPlay() {
    return Writable() && store->DropInPlay();
}

HistoryLeft HistoryDatabase::LeftInPlay(LeftGameRow& row) {
    if (status == Status::Closed) return HistoryLeft::None;
    if (!store || (status != Status::Ready && status != Status::SetAside))
        return HistoryLeft::Unreadable;
    return store->LeftInPlay(row);
}
