#pragma once

#include <cstdint>

// The inner loops of the backward induction: one turn, solved for up to eight
// part-1 sums of one set of taken categories at once, each sum in a lane of
// its own. The same source is compiled once for every instruction set the
// solver may use (turnkernel_*.cpp); the solver picks the best one the
// processor has when it runs.
//
// Only plain types cross this boundary: a translation unit built for a newer
// instruction set must not emit an inline function of a shared header, or the
// linker could pick that copy for the baseline code too.
namespace solver::kernel {

constexpr int Lanes = 8;

// The sizes of the dice tables (dicesets.h), written out here: a kernel
// includes no header with inline functions. The solver checks they agree.
constexpr int KeptSets = 462;
constexpr int Rolls = 252;

// A multiset's place in the kernel's table of values, as the byte offset of
// its eight lanes (a narrower kernel scales it down).
using Offset = std::uint16_t;
constexpr int OffsetStride = Lanes * sizeof(double);

// What stays the same for every turn: the order in which the kernel works
// through the multisets, read front to back.
struct Tables {
    // The kept multisets from the last down to the first (the empty one),
    // each as the offsets of its six extensions by one die.
    const Offset* keepPlan;
    // The non-empty multisets, each followed by its subsets one die smaller
    // (as many as it has distinct values), grouped by that number: those with
    // c values take bestGroupEnd[c - 1] up to bestGroupEnd[c] of the plan's
    // entries, in order of size, so that a subset is always done first.
    const Offset* bestPlan;
    int bestGroupEnd[6];
    const double* rollChance; // [252]
};

// The most different points one part-2 place can give.
constexpr int MostLowerPoints = 32;

// One turn for a block of lanes. For the free part-1 place i, entering a roll
// that shows the place's value k times is worth upperValues[(i * 6 + k) *
// Lanes + lane]; upperPick[i][roll] is k as an offset (k * OffsetStride). The
// free part-2 place j gives one of lowerPoints[j][0 .. lowerPointCount[j]) for
// a roll, the p-th, and lowerPick[j][roll] is p as an offset; entering is
// worth those points plus lowerRest[j * Lanes + lane].
struct Turn {
    int upperCount = 0;
    const Offset* upperPick[6] = {};
    const double* upperValues = nullptr;
    int lowerCount = 0;
    const double* lowerPoints[8] = {};
    int lowerPointCount[8] = {};
    const Offset* lowerPick[8] = {};
    const double* lowerRest = nullptr;
};

// Writes the value of the turn's start to start[0..Lanes) (or [0..4) for the
// narrow form, which reads its inputs with a stride of Lanes all the same).
using BlockFunction = void (*)(const Tables& tables, const Turn& turn, double* start);

struct Kernel {
    BlockFunction wide;   // eight lanes
    BlockFunction narrow; // four lanes
};

Kernel Baseline();
#if defined(__x86_64__)
Kernel Avx2();
Kernel Avx512();
#endif

} // namespace solver::kernel
