#include "historydatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QStringList>
#include <mutex>

#if defined(__linux__)
#include <link.h>
#endif

namespace {

// The module is looked for in places fixed by where the program itself lies,
// never in the current folder or in a path from the environment.
std::mutex loading;
QString moduleForTests;

// The folders of the program file's own RUNPATH (not the environment's
// library path): the first object the dynamic linker lists is the program.
QStringList ProgramRunPath() {
    QStringList folders;
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const ElfW(Dyn)* dynamic = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr +
                                                                 info->dlpi_phdr[i].p_vaddr);
            if (!dynamic) return 1;
            ElfW(Addr) strings = 0;
            ElfW(Addr) runpath = 0;
            bool hasRunpath = false;
            for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
                if (entry->d_tag == DT_STRTAB) strings = entry->d_un.d_ptr;
                if (entry->d_tag == DT_RUNPATH) {
                    runpath = entry->d_un.d_val;
                    hasRunpath = true;
                }
            }
            if (!strings || !hasRunpath) return 1;
            // The dynamic linker relocates the table's addresses in place where
            // the section is writable, and leaves them as offsets elsewhere.
            if (strings < info->dlpi_addr) strings += info->dlpi_addr;
            const char* text = reinterpret_cast<const char*>(strings + runpath);
            for (const QString& folder :
                 QString::fromLocal8Bit(text).split(u':', Qt::SkipEmptyParts))
                if (QDir::isAbsolutePath(folder)) static_cast<QStringList*>(data)->append(folder);
            return 1;
        },
        &folders);
#endif
    return folders;
}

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
    // finds the module where the build put it, named in its own library path;
    // the install removes that path, so an installed program never looks there.
    for (const QString& folder : ProgramRunPath())
        candidates << QDir(folder).filePath(name);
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

bool HistoryDatabase::Busy() const {
    return store && store->Busy();
}

std::int64_t HistoryDatabase::Add(const StoredGame& game, const GameRecord& record) {
    if (!Writable()) return 0;
    return store->Add(game, RecordText(record));
}

bool HistoryDatabase::SetJudgement(std::int64_t id, std::int64_t lossCents,
                                   std::int64_t luckCents) {
    return Writable() && store->SetJudgement(id, lossCents, luckCents);
}

bool HistoryDatabase::SetJudgements(const std::vector<HistoryJudgement>& judgements) {
    return Writable() && store->SetJudgements(judgements);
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

std::vector<std::pair<std::int64_t, GameRecord>> HistoryDatabase::Unjudged(std::int64_t after,
                                                                           int limit) {
    std::vector<std::pair<std::int64_t, GameRecord>> games;
    if (!Writable()) return games;
    // A record that cannot be read is passed on empty, so that the next batch starts after it.
    for (auto& [id, text] : store->Unjudged(after, limit))
        games.emplace_back(id, RecordFromText(text).value_or(GameRecord{}));
    return games;
}

StatisticsRead HistoryDatabase::Statistics(const Choice& choice) {
    StatisticsRead read;
    if (status == Status::Failed || status == Status::Unavailable || !store) {
        read.readable = false;
        read.error = Error();
        return read;
    }
    Sums sums;
    std::vector<GameRow> rows;
    if (!store->Statistics(choice, sums, rows)) {
        read.readable = false;
        read.error = store->Error();
        return read;
    }
    return Gather(sums, std::move(rows));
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
