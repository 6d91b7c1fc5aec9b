#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

// Solved tables kept between runs, one file per set of point values, in the
// user's cache folder. A file is used only when it is a plain file and its
// header, size and checksum all match; a damaged one is written anew, and a
// name held by anything but a plain file is neither read nor replaced.
namespace solver {

// $XDG_CACHE_HOME/Helvox/Quintra, or ~/.cache/Helvox/Quintra (the home the
// system records for the user where HOME is not set); empty where the user has
// no home, and then nothing is cached.
std::filesystem::path CacheFolder();
std::filesystem::path CacheFile(const std::filesystem::path& folder, const PointValues& points);

// A hash of what every roll scores in every category under these points, with
// the bonus threshold: a table solved under other scoring rules carries another
// fingerprint and is solved again. The scoring is the game's, unless given.
using ScoringRule =
    std::function<std::int32_t(int place, const DiceValues& dice, const PointValues& points)>;
std::uint64_t RulesFingerprint(const PointValues& points, const ScoringRule& score = {});

std::optional<Solution> LoadSolution(const std::filesystem::path& file, const PointValues& points);
// Writes through a temporary file and a rename, so a reader never sees half a
// table. Returns false when the file could not be written.
bool SaveSolution(const std::filesystem::path& file, const Solution& solution);

// The cached table for these points, else a fresh solve (of the states after
// options.from only, when set) that is cached when it is whole. Empty only when
// cancelled.
std::optional<Solution> LoadOrSolve(const PointValues& points, const SolveOptions& options = {});

} // namespace solver
