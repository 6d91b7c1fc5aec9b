/*
 * Builds, once per process, tables over every multiset of up to five die values: an index for
 * each, its size and counts, and its key. It also records the multisets with one die more or one
 * die fewer, and the chance of each five-die multiset in one throw of five dice. Multisets are
 * listed by size, so every extension of a set has a higher index than the set itself.
 */
#include "dicesets.h"

namespace solver {

// The key is in base 6, with the count of value v weighted by 6^(v-1), so counts of 0..5 give a
// unique key. One 1 and two 3s give 2·36+1 = 73.
int DiceSets::Key(const std::array<int, 7>& counts) {
    int key = 0;
    for (int v = 6; v >= 1; --v)
        key = key * 6 + counts[static_cast<std::size_t>(v)];
    return key;
}

DiceSets::DiceSets() {
    byKey.fill(-1);
    // Enumerate by size, then by counts, so that every extension of a multiset
    // comes after it.
    int next = 0;
    for (int total = 0; total <= 5; ++total) {
        std::array<int, 7> c{};
        for (c[1] = total; c[1] >= 0; --c[1])
            for (c[2] = total - c[1]; c[2] >= 0; --c[2])
                for (c[3] = total - c[1] - c[2]; c[3] >= 0; --c[3])
                    for (c[4] = total - c[1] - c[2] - c[3]; c[4] >= 0; --c[4])
                        for (c[5] = total - c[1] - c[2] - c[3] - c[4]; c[5] >= 0; --c[5]) {
                            c[6] = total - c[1] - c[2] - c[3] - c[4] - c[5];
                            // Sizes 0 to 5 give 1+6+21+56+126+252 = 462 multisets in all.
                            const auto m = static_cast<std::size_t>(next);
                            for (std::size_t v = 1; v <= 6; ++v)
                                counts[m][v] = static_cast<std::uint8_t>(c[v]);
                            size[m] = static_cast<std::uint8_t>(total);
                            byKey[static_cast<std::size_t>(Key(c))] =
                                static_cast<std::int16_t>(next);
                            ++next;
                        }
    }
    for (int m = 0; m < KeptSets; ++m) {
        const auto mi = static_cast<std::size_t>(m);
        std::array<int, 7> c{};
        for (std::size_t v = 1; v <= 6; ++v)
            c[v] = counts[mi][v];
        for (std::size_t v = 1; v <= 6; ++v) {
            // Sets of five get no extension. shrink gets one entry per value present, so
            // shrinkCount is the number of distinct values.
            if (size[mi] < 5) {
                ++c[v];
                extend[mi][v - 1] = static_cast<std::int16_t>(Index(c));
                --c[v];
            }
            if (c[v] > 0) {
                --c[v];
                shrink[mi][shrinkCount[mi]++] = static_cast<std::int16_t>(Index(c));
                ++c[v];
            }
        }
    }
    const std::array<int, 6> factorial = {1, 1, 2, 6, 24, 120};
    for (int r = 0; r < Rolls; ++r) {
        // There are 120 orders of five distinct dice, divided by the factorial of each value's
        // count. For 1,1,2,3,4 that gives 60 orders, a chance of 60/7776.
        int orders = 120;
        for (std::size_t v = 1; v <= 6; ++v)
            orders /= factorial[counts[static_cast<std::size_t>(FirstRoll + r)][v]];
        rollChance[static_cast<std::size_t>(r)] = orders / 7776.0;
    }
}

int DiceSets::Index(const std::array<int, 7>& c) const {
    int total = 0;
    for (std::size_t v = 1; v <= 6; ++v) {
        // Counts outside 0..5, or more than five dice in all, return -1 before Key is used.
        if (c[v] < 0 || c[v] > 5) return -1;
        total += c[v];
    }
    if (total > 5) return -1;
    return byKey[static_cast<std::size_t>(Key(c))];
}

DiceValues DiceSets::RollDice(int roll) const {
    DiceValues dice{};
    std::size_t i = 0;
    const auto& c = counts[static_cast<std::size_t>(FirstRoll + roll)];
    for (int v = 1; v <= 6; ++v)
        for (int k = 0; k < c[static_cast<std::size_t>(v)]; ++k)
            dice[i++] = v;
    return dice;
}

const DiceSets& DiceSets::Get() {
    // Built on the first call and shared by every later call.
    static const DiceSets sets;
    return sets;
}

} // namespace solver
