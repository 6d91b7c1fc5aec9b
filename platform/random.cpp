/*
 * Sends every draw through a scripted source when one is set. Otherwise it uses one process-wide
 * Mersenne Twister, seeded with a fixed value until it is reseeded.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

std::function<int(int)>& Source() {
    static std::function<int(int)> source;
    return source;
}

} // namespace

int Random(int n) {
    // A scripted source also receives a non-positive n, unchanged.
    if (Source()) return Source()(n);
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> distribution(0, n - 1);
    return distribution(Generator());
}

void Randomize() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Example: at 01:00:00.5 the seed is 3600500.
    const auto sinceMidnight = now - floor<days>(now);
    RandSeed(static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count()));
}

void RandSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

void SetRandomSource(std::function<int(int)> source) {
    Source() = std::move(source);
}
