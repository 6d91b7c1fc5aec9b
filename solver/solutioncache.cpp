#include "solutioncache.h"

#include "quintraversion.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <random>
#include <signal.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace solver {

namespace {

// Raise when the layout of the file, the meaning of the stored values or of the
// checksum changes. A file of another version is solved again and replaced. A
// change of the scoring rules needs no new version: the rules' fingerprint in
// the header tells the tables apart.
constexpr std::uint32_t FormatVersion = 3;
constexpr std::array<char, 8> Magic = {'Q', 'N', 'T', 'R', 'S', 'O', 'L', 'V'};

struct Header {
    std::array<char, 8> magic = Magic;
    std::uint32_t version = FormatVersion;
    std::array<std::int32_t, 5> points{};
    std::uint64_t rules = 0; // RulesFingerprint of the points
    std::uint64_t count = 0;
    std::uint64_t checksum = 0;
};

// The writer's process and a random number name a table being written; one
// whose writer no longer runs was cut short (a kill, a crash) and is removed.
constexpr std::string_view PartMark = ".part-";

// Parts of any table in the folder (the killed write may have been of other points).
void RemoveDeadParts(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.find(".bin.part");
        if (!name.starts_with("solution") || mark == std::string::npos) continue;
        const std::string rest = name.substr(mark + 4);
        if (rest.starts_with(PartMark)) {
            const long pid = std::strtol(rest.c_str() + PartMark.size(), nullptr, 10);
            if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        }
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

std::array<std::int32_t, 5> PointArray(const PointValues& points) {
    std::array<std::int32_t, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = points.*PointValueOrder[i];
    return values;
}

constexpr std::uint64_t FnvBasis = 14695981039346656037ull;

// FNV-1a a whole value at a time.
void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
}

// Over the stored values: enough to notice a damaged or cut-off file, and
// quick enough not to show beside the solve.
std::uint64_t Checksum(const std::vector<double>& values) {
    std::uint64_t hash = FnvBasis;
    for (const double value : values)
        Mix(hash, std::bit_cast<std::uint64_t>(value));
    return hash;
}

// Reads exactly size bytes; false on an error or an early end.
bool ReadAll(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The home folder the system has on record for this user.
const char* RecordedHome() {
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : nullptr;
}

} // namespace

std::uint64_t RulesFingerprint(const PointValues& points, const ScoringRule& score) {
    std::uint64_t hash = FnvBasis;
    Mix(hash, static_cast<std::uint64_t>(BonusThreshold));
    Mix(hash, static_cast<std::uint32_t>(points.bonus));
    const DiceSets& sets = DiceSets::Get();
    for (int roll = 0; roll < Rolls; ++roll) {
        const DiceValues dice = sets.RollDice(roll);
        for (int place = 1; place <= CategoryCount; ++place) {
            Mix(hash, static_cast<std::uint32_t>(score ? score(place, dice, points)
                                                       : ScoreCategory(place, dice, points)));
        }
    }
    return hash;
}

std::filesystem::path CacheFolder() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        base = cache;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".cache";
    else if (const char* recorded = RecordedHome())
        base = std::filesystem::path(recorded) / ".cache";
    else
        return {}; // a shared folder would let another user plant a table
    return base / QUINTRA_MAKER / QUINTRA_NAME;
}

std::filesystem::path CacheFile(const std::filesystem::path& folder, const PointValues& points) {
    return folder / ("solution_" + FormatPointValues(points, '_') + ".bin");
}

std::optional<Solution> LoadSolution(const std::filesystem::path& file, const PointValues& points) {
    // Only a plain file of the expected size: a pipe would keep the reader
    // waiting, and a device would never end.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    Header expected;
    expected.points = PointArray(points);
    expected.rules = RulesFingerprint(points);
    expected.count = Solution::Index().Count();
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) !=
            sizeof(Header) + expected.count * sizeof(double))
        return std::nullopt;
    Header header;
    if (!ReadAll(fd, &header, sizeof header) || header.magic != expected.magic ||
        header.version != expected.version || header.points != expected.points ||
        header.rules != expected.rules || header.count != expected.count)
        return std::nullopt;
    std::vector<double> values(expected.count);
    if (!ReadAll(fd, values.data(), values.size() * sizeof(double))) return std::nullopt;
    if (Checksum(values) != header.checksum) return std::nullopt;
    // Every state of a full table has a finite value.
    for (double value : values)
        if (!std::isfinite(value)) return std::nullopt;
    return Solution(points, std::move(values));
}

bool SaveSolution(const std::filesystem::path& file, const Solution& solution) {
    // Whatever else holds the name (a pipe, a device, a link) was put there by
    // someone on purpose: it stays.
    if (struct stat info{}; ::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    Header header;
    header.points = PointArray(solution.GamePoints());
    header.rules = RulesFingerprint(solution.GamePoints());
    header.count = solution.Values().size();
    header.checksum = Checksum(solution.Values());
    // A name of its own, as another process may be writing the same table.
    RemoveDeadParts(file.parent_path());
    std::filesystem::path temporary = file;
    temporary += std::string(PartMark) + std::to_string(::getpid()) + '-' +
                 std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(solution.Values().data()),
                  static_cast<std::streamsize>(solution.Values().size() * sizeof(double)));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

std::optional<Solution> LoadOrSolve(const PointValues& points, const SolveOptions& options) {
    const std::filesystem::path folder = CacheFolder();
    if (folder.empty()) return Solve(points, options);
    // A cached table holds every state, those after any card too.
    const std::filesystem::path file = CacheFile(folder, points);
    if (auto cached = LoadSolution(file, points)) {
        if (options.progress) options.progress(1.0);
        return cached;
    }
    auto solution = Solve(points, options);
    if (solution && options.from == 0 && !SaveSolution(file, *solution) && options.warning)
        options.warning("the solved table could not be kept for the next run");
    return solution;
}

} // namespace solver
