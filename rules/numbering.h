#pragma once

#include <cstddef>

// Dice, card places and list places are numbered from 1, as the player counts
// them; the arrays that hold them start at 0.
constexpr std::size_t IndexFromOne(int number) {
    return static_cast<std::size_t>(number - 1);
}
