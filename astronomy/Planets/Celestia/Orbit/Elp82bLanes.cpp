// Built with -ffp-contract=off (astronomy/cmake/MoonLanes.cmake): a fused
// multiply-add in one clone would change the last bits against the one-date
// evaluation, which the lanes must equal.
#include "astronomy/Planets/Celestia/Orbit/Elp82bLanes.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"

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

// The nodes in the walk's order a block at a time. A node's parent is the
// last node one level up before it: inside the block, or on the path that
// leads to the block (one value a level). Within a block the nodes go level
// by level, so no node waits on the one just before it; then each sum adds
// the block's terms, a run of its own in the walk's order. The values stay
// in the first-level cache, where a table of every node (the flat layout)
// is megabytes at eight dates.
struct Blocks {
    static constexpr std::size_t kSize = 192;

    // Values are numbered: path slots 0 .. levels - 1, then the block's nodes.
    std::vector<std::uint16_t> from, to, pair;       // each block's nodes level by level
    std::vector<std::uint32_t> nodesEnd;             // block b's nodes end there
    std::vector<std::uint16_t> pathLevel, pathValue; // after block b, path slots set
    std::vector<std::uint32_t> pathEnd;
    std::size_t levels = 1, count = 0;

    explicit Blocks(const LunarElp82Orbit::FlatTerms& walk) {
        count = walk.nodes.size() / 2 + 1;
        std::vector<std::uint8_t> depth(count, 0);
        for (std::size_t n = 1; n < count; ++n) {
            depth[n] = static_cast<std::uint8_t>(depth[walk.nodes[2 * (n - 1)]] + 1);
            levels = std::max<std::size_t>(levels, depth[n] + 1u);
        }
        std::vector<std::size_t> order;
        for (std::size_t first = 0; first < count; first += kSize) {
            const std::size_t last = std::min(count, first + kSize);
            order.clear();
            for (std::size_t n = std::max<std::size_t>(first, 1); n < last; ++n) {
                order.push_back(n);
            }
            std::stable_sort(order.begin(), order.end(),
                             [&depth](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
            for (std::size_t n : order) {
                const std::size_t parent = walk.nodes[2 * (n - 1)];
                from.push_back(static_cast<std::uint16_t>(parent >= first ? levels + parent - first : depth[n] - 1u));
                to.push_back(static_cast<std::uint16_t>(levels + n - first));
                pair.push_back(walk.nodes[2 * (n - 1) + 1]);
            }
            nodesEnd.push_back(static_cast<std::uint32_t>(to.size()));
            std::vector<std::size_t> lastAt(levels, count);
            for (std::size_t n = first; n < last; ++n) {
                lastAt[depth[n]] = n;
            }
            for (std::size_t d = 0; d < levels; ++d) {
                if (lastAt[d] == count) continue;
                pathLevel.push_back(static_cast<std::uint16_t>(d));
                pathValue.push_back(static_cast<std::uint16_t>(levels + lastAt[d] - first));
            }
            pathEnd.push_back(static_cast<std::uint32_t>(pathLevel.size()));
        }
    }
};

const Blocks& WalkBlocks() {
    static const Blocks blocks(LunarElp82Orbit::elp82b_flat);
    return blocks;
}

// The walk with a vector of dates for each value: table holds kLanes values
// an entry, values kLanes a (cos, sin) half of a path slot or block node,
// sums kLanes a sum.
template <class V>
[[gnu::always_inline]] inline void SumLanesOf(const double* table, double* work, double* sums) {
    constexpr std::size_t parts = kLanes * sizeof(double) / sizeof(V);
    const Blocks& blocks = WalkBlocks();
    const LunarElp82Orbit::FlatTerms& flat = LunarElp82Orbit::elp82b_flat;
    const std::uint16_t* termNode = flat.termNodes.data();
    const double* cp = flat.termCoefficients.data();
    const V* rotations = reinterpret_cast<const V*>(table);
    V* values = reinterpret_cast<V*>(work);
    V* sum = reinterpret_cast<V*>(sums);
    const V zero = {};
    // The root: cos 1, sin 0, at the start of the first block.
    for (std::size_t h = 0; h < parts; ++h) {
        values[2 * parts * blocks.levels + h] = zero + 1.0;
        values[2 * parts * blocks.levels + parts + h] = zero;
    }
    std::size_t next[std::tuple_size_v<decltype(flat.groupEnds)>];
    for (std::size_t g = 0; g < flat.groupEnds.size(); ++g) {
        next[g] = g == 0 ? 0 : static_cast<std::size_t>(flat.groupEnds[g - 1]);
    }
    std::size_t k = 0, p = 0;
    for (std::size_t b = 0; b < blocks.nodesEnd.size(); ++b) {
        for (const std::uint32_t end = blocks.nodesEnd[b]; k < end; ++k) {
            const V* top = values + 2 * parts * blocks.from[k];
            const V* rot = rotations + 2 * parts * blocks.pair[k];
            V* out = values + 2 * parts * blocks.to[k];
            for (std::size_t h = 0; h < parts; ++h) {
                const V c0 = top[h], s0 = top[parts + h], c1 = rot[h], s1 = rot[parts + h];
                out[h] = c0 * c1 - s0 * s1;
                out[parts + h] = s0 * c1 + c0 * s1;
            }
        }
        const std::size_t first = b * Blocks::kSize, last = first + Blocks::kSize;
        const V* block = values + 2 * parts * blocks.levels;
        for (std::size_t g = 0; g < flat.groupEnds.size(); ++g) {
            V s[parts];
            for (std::size_t h = 0; h < parts; ++h) {
                s[h] = sum[g * parts + h];
            }
            std::size_t i = next[g];
            for (const auto end = static_cast<std::size_t>(flat.groupEnds[g]); i < end && termNode[i] < last; ++i) {
                const V* v = block + 2 * parts * (termNode[i] - first);
                const double c = cp[2 * i], d = cp[2 * i + 1];
                for (std::size_t h = 0; h < parts; ++h) {
                    s[h] += c * v[h] + d * v[parts + h];
                }
            }
            next[g] = i;
            for (std::size_t h = 0; h < parts; ++h) {
                sum[g * parts + h] = s[h];
            }
        }
        for (const std::uint32_t end = blocks.pathEnd[b]; p < end; ++p) {
            V* slot = values + 2 * parts * blocks.pathLevel[p];
            const V* value = values + 2 * parts * blocks.pathValue[p];
            for (std::size_t h = 0; h < 2 * parts; ++h) {
                slot[h] = value[h];
            }
        }
    }
}

__attribute__((target_clones("avx2", "default"))) void SumLanes(const double* table, double* work, double* sums) {
    SumLanesOf<Four>(table, work, sums);
}

} // namespace

void Elp82bLanes::Accumulate(std::span<const double> tables, std::size_t tableSize, std::size_t count,
                             std::span<double> sums) {
    const std::size_t groups = LunarElp82Orbit::elp82b_flat.groupEnds.size();
    double* table = Aligned(_table, tableSize * kLanes);
    double* work = Aligned(_work, (WalkBlocks().levels + Blocks::kSize) * 2 * kLanes);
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
        SumLanes(table, work, laneSums);
        for (std::size_t lane = 0; lane < used; ++lane) {
            for (std::size_t g = 0; g < groups; ++g) {
                sums[(first + lane) * groups + g] = laneSums[g * kLanes + lane];
            }
        }
    }
}

} // namespace Morvane::Astronomy::Planets::Celestia
