// The body of the turn kernel, included once by each turnkernel_*.cpp with
// QUINTRA_KERNEL_NAME set to the name of the entry point it defines. Every
// helper stays in an unnamed namespace, and nothing here calls an inline
// function of another header (see turnkernel.h).
//
// Each lane does exactly the arithmetic of the one-state turn in solver.cpp,
// in the same order, so every instruction set gives the same table to the
// last bit. These files are compiled without contraction into fused
// multiply-adds for that reason.

#include "solver/turnkernel.h"

#ifndef QUINTRA_KERNEL_NAME
#error "QUINTRA_KERNEL_NAME must name the kernel"
#endif

namespace solver::kernel {

namespace {

constexpr int FirstRoll = KeptSets - Rolls;

// The widest vector of doubles the instruction set has.
#if defined(__AVX512F__)
constexpr int Native = 8;
#elif defined(__AVX__)
constexpr int Native = 4;
#else
constexpr int Native = 2;
#endif

// N lanes as a row of the widest vectors that fit. The compiler turns a
// vector wider than the hardware's into scalar code, so the row is spelt out.
template <int N> struct Row {
    static constexpr int Width = N < Native ? N : Native;
    static constexpr int Parts = N / Width;
    typedef double Part __attribute__((vector_size(Width * sizeof(double))));
    Part part[Parts];
};

template <int N> inline Row<N> Load(const double* from) {
    Row<N> v;
    __builtin_memcpy(&v, from, sizeof v);
    return v;
}

template <int N> inline Row<N> Splat(double x) {
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        for (int i = 0; i < Row<N>::Width; ++i)
            v.part[p][i] = x;
    return v;
}

template <int N> inline Row<N> Max(const Row<N>& a, const Row<N>& b) {
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        v.part[p] = a.part[p] > b.part[p] ? a.part[p] : b.part[p];
    return v;
}

template <int N> inline Row<N> operator+(const Row<N>& a, const Row<N>& b) {
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        v.part[p] = a.part[p] + b.part[p];
    return v;
}

template <int N> inline Row<N> operator*(const Row<N>& a, const Row<N>& b) {
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        v.part[p] = a.part[p] * b.part[p];
    return v;
}

template <int N> inline Row<N> operator/(const Row<N>& a, const Row<N>& b) {
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        v.part[p] = a.part[p] / b.part[p];
    return v;
}

// The row at a plan's offset, which counts rows of eight lanes. Each part is
// read at base plus offset, so that the offset needs no sum of its own.
template <int N> inline const char* RowAt(const Row<N>* value, Offset offset) {
    constexpr int Shift = N == Lanes ? 0 : N == Lanes / 2 ? 1 : -1;
    static_assert(Shift >= 0 && sizeof(Row<N>) * (1 << Shift) == OffsetStride);
    return reinterpret_cast<const char*>(value) + (std::size_t{offset} >> Shift);
}

template <int N> inline Row<N> Get(const Row<N>* value, Offset offset) {
    const char* at = RowAt<N>(value, offset);
    Row<N> v;
    for (int p = 0; p < Row<N>::Parts; ++p)
        __builtin_memcpy(&v.part[p], at + p * sizeof v.part[p], sizeof v.part[p]);
    return v;
}

template <int N> inline void Put(Row<N>* value, Offset offset, const Row<N>& v) {
    char* at = const_cast<char*>(RowAt<N>(value, offset));
    for (int p = 0; p < Row<N>::Parts; ++p)
        __builtin_memcpy(at + p * sizeof v.part[p], &v.part[p], sizeof v.part[p]);
}

// The multisets with `Count` distinct values become the best of themselves
// and their subsets one die smaller.
template <int N, int Count> inline void BestSubsets(const Tables& tables, Row<N>* value) {
    const Offset* plan = tables.bestPlan + tables.bestGroupEnd[Count - 1];
    const Offset* end = tables.bestPlan + tables.bestGroupEnd[Count];
    for (; plan != end; plan += Count + 1) {
        Row<N> best = Get<N>(value, plan[0]);
        for (int j = 1; j <= Count; ++j)
            best = Max<N>(best, Get<N>(value, plan[j]));
        Put<N>(value, plan[0], best);
    }
}

template <int N> void SolveBlock(const Tables& tables, const Turn& turn, double* start) {
    using V = Row<N>;
    // The value of every multiset: rolls after the last throw first, then in
    // turn the kept dice before a throw and the rolls before that.
    alignas(64) V value[KeptSets];

    // Each free place's worth for each roll it may be given, as a table of
    // rows and, for each roll, the offset of its row.
    alignas(64) V table[6 * 6 + 8 * MostLowerPoints];
    const V* rows[14];
    const Offset* pick[14];
    int places = 0, used = 0;
    for (int i = 0; i < turn.upperCount; ++i, ++places) {
        rows[places] = table + used;
        pick[places] = turn.upperPick[i];
        for (int k = 0; k < 6; ++k)
            table[used++] = Load<N>(turn.upperValues + (i * 6 + k) * Lanes);
    }
    for (int j = 0; j < turn.lowerCount; ++j, ++places) {
        const V rest = Load<N>(turn.lowerRest + j * Lanes);
        rows[places] = table + used;
        pick[places] = turn.lowerPick[j];
        for (int p = 0; p < turn.lowerPointCount[j]; ++p)
            table[used++] = Splat<N>(turn.lowerPoints[j][p]) + rest;
    }

    // The best entry for each roll after the third throw.
    for (int r = 0; r < Rolls; ++r) {
        V best = Get<N>(rows[0], pick[0][r]);
        for (int c = 1; c < places; ++c)
            best = Max<N>(best, Get<N>(rows[c], pick[c][r]));
        value[FirstRoll + r] = best;
    }

    const V sixth = Splat<N>(1.0 / 6.0);
    for (int throwsBack = 0; throwsBack < 2; ++throwsBack) {
        // Kept dice are worth the average of the six ways to add a die,
        // added in pairs so that the additions need not wait on each other.
        const Offset* e = tables.keepPlan;
        for (int m = FirstRoll - 1; m >= 0; --m, e += 6)
            value[m] = ((Get<N>(value, e[0]) + Get<N>(value, e[1])) +
                        (Get<N>(value, e[2]) + Get<N>(value, e[3])) +
                        (Get<N>(value, e[4]) + Get<N>(value, e[5]))) *
                       sixth;
        // A roll is worth its best subset to keep, found in place.
        BestSubsets<N, 1>(tables, value);
        BestSubsets<N, 2>(tables, value);
        BestSubsets<N, 3>(tables, value);
        BestSubsets<N, 4>(tables, value);
        BestSubsets<N, 5>(tables, value);
    }

    // Part by part, so that the sums stay in registers along the rolls; four
    // of them, roll r going to sum r % 4, so that no addition waits on the
    // one before.
    for (int p = 0; p < V::Parts; ++p) {
        typename V::Part sum[4];
        for (int a = 0; a < 4; ++a)
            sum[a] = Splat<N>(0.0).part[0];
        for (int r = 0; r < Rolls; r += 4)
            for (int a = 0; a < 4; ++a)
                sum[a] = sum[a] + Splat<N>(tables.rollChance[r + a]).part[0] *
                                      value[FirstRoll + r + a].part[p];
        const typename V::Part total = (sum[0] + sum[1]) + (sum[2] + sum[3]);
        __builtin_memcpy(start + p * V::Width, &total, sizeof total);
    }
}

} // namespace

Kernel QUINTRA_KERNEL_NAME() {
    return {&SolveBlock<Lanes>, &SolveBlock<Lanes / 2>};
}

} // namespace solver::kernel
