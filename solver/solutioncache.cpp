#include "solutioncache.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace solver {

namespace {

// Raise when the meaning of the stored values changes.
constexpr std::uint32_t FormatVersion = 1;
constexpr std::array<char, 8> Magic = {'Q', 'N', 'T', 'R', 'S', 'O', 'L', 'V'};

struct Header {
    std::array<char, 8> magic = Magic;
    std::uint32_t version = FormatVersion;
    std::array<std::int32_t, 5> points{};
    std::uint64_t count = 0;
    std::uint64_t checksum = 0;
};

std::array<std::int32_t, 5> PointArray(const Points& p) {
    return {p.quintra, p.bonus, p.smallStraight, p.largeStraight, p.fullHouse};
}

// FNV-1a over the stored bytes: enough to notice a damaged or cut-off file.
std::uint64_t Checksum(const std::vector<double>& values) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    for (std::size_t i = 0; i < values.size() * sizeof(double); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::filesystem::path CacheFolder() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        base = cache;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".cache";
    else
        base = std::filesystem::temp_directory_path();
    return base / "Helvox" / "Quintra";
}

std::filesystem::path CacheFile(const std::filesystem::path& folder, const Points& points) {
    std::string name = "solution";
    for (std::int32_t value : PointArray(points))
        name += "_" + std::to_string(value);
    return folder / (name + ".bin");
}

std::optional<Solution> LoadSolution(const std::filesystem::path& file, const Points& points) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header header;
    Header expected;
    expected.points = PointArray(points);
    expected.count = Solution::Index().Count();
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!in || header.magic != expected.magic || header.version != expected.version ||
        header.points != expected.points || header.count != expected.count)
        return std::nullopt;
    std::vector<double> values(expected.count);
    in.read(reinterpret_cast<char*>(values.data()),
            static_cast<std::streamsize>(values.size() * sizeof(double)));
    if (!in || in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    if (Checksum(values) != header.checksum) return std::nullopt;
    // Every state of a full table has a finite value.
    for (double value : values)
        if (!std::isfinite(value)) return std::nullopt;
    return Solution(points, std::move(values));
}

bool SaveSolution(const std::filesystem::path& file, const Solution& solution) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    Header header;
    header.points = PointArray(solution.GamePoints());
    header.count = solution.Values().size();
    header.checksum = Checksum(solution.Values());
    // A name of its own, as another process may be writing the same table.
    std::filesystem::path temporary = file;
    temporary += ".part" + std::to_string(std::random_device{}());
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

std::optional<Solution> LoadOrSolve(const Points& points, const SolveOptions& options) {
    // A cached table holds every state, those after any card too.
    const std::filesystem::path file = CacheFile(CacheFolder(), points);
    if (auto cached = LoadSolution(file, points)) {
        if (options.progress) options.progress(1.0);
        return cached;
    }
    auto solution = Solve(points, options);
    if (solution && options.from == 0) SaveSolution(file, *solution);
    return solution;
}

} // namespace solver
