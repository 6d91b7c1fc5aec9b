#pragma once

#include <cstdint>
#include <functional>

// The program's one source of chance. Every draw of the game goes through Random().

// A uniform draw from 0 to n - 1; 0 when n is not positive.
int Random(int n);

// Seeds the generator from the clock: milliseconds since midnight, universal time.
void Randomize();

// Seeds the generator with a fixed value.
void RandSeed(std::uint32_t seed);

// Replaces the generator by a scripted source of draws (for tests); an empty
// function restores the generator.
void SetRandomSource(std::function<int(int)> source);
