// Built with -ffp-contract=off (astronomy/cmake/MoonLanes.cmake): a fused
// multiply-add in one clone would change the last bits against the one-date
// evaluation, which the lanes must equal.
#include "astronomy/Planets/Celestia/Orbit/Elp82bLanes.h"

#include <algorithm>
#include <cstdint>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr std::size_t kLanes = Elp82bLanes::kLanes;
// Four dates a vector: one AVX2 register, two SSE2 ones in the default
// clone. Vector types wider than the target's registers make the compiler
// pass them through the stack (and AVX-512 registers were no faster here).
using Four = double __attribute__((vector_size(4 * sizeof(double)), may_alias));
constexpr std::size_t kAlign = sizeof(Four);
static_assert(kLanes % 4 == 0);

double* Aligned(std::vector<double>& buffer, std::size_t size) {
    buffer.resize(size + kLanes);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    return buffer.data() + (kAlign - address % kAlign) % kAlign / sizeof(double);
}

// Phase one and two of the flat evaluation (LunarElp82Orbit::AccumulateElp82bFlat)
// with a vector of dates for each value: table and cs hold kLanes values an
// entry, sums kLanes a group.
template <class V>
[[gnu::always_inline]] inline void SumLanesOf(const LunarElp82Orbit::FlatTerms& flat, const double* table, double* cs,
                                              double* sums) {
    constexpr std::size_t parts = kLanes * sizeof(double) / sizeof(V);
    const V* rotations = reinterpret_cast<const V*>(table);
    V* values = reinterpret_cast<V*>(cs);
    const V zero = {};
    for (std::size_t h = 0; h < parts; ++h) {
        values[h] = zero + 1.0;
        values[parts + h] = zero;
    }
    const std::uint16_t* node = flat.nodes.data();
    const std::size_t nodes = flat.nodes.size() / 2;
    for (std::size_t n = 1; n <= nodes; ++n, node += 2) {
        const V* top = values + 2 * parts * node[0];
        const V* rot = rotations + 2 * parts * node[1];
        V* out = values + 2 * parts * n;
        for (std::size_t h = 0; h < parts; ++h) {
            const V c0 = top[h], s0 = top[parts + h], c1 = rot[h], s1 = rot[parts + h];
            out[h] = c0 * c1 - s0 * s1;
            out[parts + h] = s0 * c1 + c0 * s1;
        }
    }
    // One group after the other: the lanes already give the additions
    // independent chains, and each group keeps the one-date order of its terms.
    const std::uint16_t* termNode = flat.termNodes.data();
    const double* cp = flat.termCoefficients.data();
    V* groupSums = reinterpret_cast<V*>(sums);
    std::size_t i = 0;
    for (std::size_t g = 0; g < flat.groupEnds.size(); ++g) {
        V s[parts];
        for (std::size_t h = 0; h < parts; ++h) {
            s[h] = groupSums[g * parts + h];
        }
        for (const auto end = static_cast<std::size_t>(flat.groupEnds[g]); i < end; ++i) {
            const V* v = values + 2 * parts * termNode[i];
            const double c = cp[2 * i], d = cp[2 * i + 1];
            for (std::size_t h = 0; h < parts; ++h) {
                s[h] += c * v[h] + d * v[parts + h];
            }
        }
        for (std::size_t h = 0; h < parts; ++h) {
            groupSums[g * parts + h] = s[h];
        }
    }
}

__attribute__((target_clones("avx2", "default"))) void SumLanes(const LunarElp82Orbit::FlatTerms& flat,
                                                                const double* table, double* cs, double* sums) {
    SumLanesOf<Four>(flat, table, cs, sums);
}

} // namespace

void Elp82bLanes::Accumulate(const LunarElp82Orbit::FlatTerms& flat, std::span<const double> tables,
                             std::size_t tableSize, std::size_t count, std::span<double> sums) {
    const std::size_t groups = flat.groupEnds.size();
    double* table = Aligned(_table, tableSize * kLanes);
    double* nodes = Aligned(_nodes, (flat.nodes.size() + 2) * kLanes);
    alignas(kAlign) double laneSums[9 * kLanes];
    for (std::size_t first = 0; first < count; first += kLanes) {
        const std::size_t used = std::min(kLanes, count - first);
        // Spare lanes repeat the first date, so every lane computes finite values.
        auto date = [&](std::size_t lane) { return first + (lane < used ? lane : 0); };
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const double* from = tables.data() + date(lane) * tableSize;
            for (std::size_t e = 0; e < tableSize; ++e) {
                table[e * kLanes + lane] = from[e];
            }
            for (std::size_t g = 0; g < groups; ++g) {
                laneSums[g * kLanes + lane] = sums[date(lane) * groups + g];
            }
        }
        SumLanes(flat, table, nodes, laneSums);
        for (std::size_t lane = 0; lane < used; ++lane) {
            for (std::size_t g = 0; g < groups; ++g) {
                sums[(first + lane) * groups + g] = laneSums[g * kLanes + lane];
            }
        }
    }
}

} // namespace Morvane::Astronomy::Planets::Celestia
