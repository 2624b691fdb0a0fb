/*
 * Evaluates a lunar series for longitude, latitude and distance and turns the result into
 * kilometres in J2000.0 axes. A date becomes 17 angles, the angles a table of cosines and sines of
 * their multiples, the table nine sums, and the sums a spherical triple that is rotated last. The
 * sums come from a tree walk, from a flat layout renumbered once, or from lanes that take several
 * dates together. Single positions go through an interpolation grid kept in the object, while
 * batches bypass it. Evaluations overwrite the object's work tables, so one object must not serve
 * two threads at once.
 */
#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/Elp82bLanes.h"
#include "astronomy/Planets/Celestia/Orbit/GridInterpolation.h"
#include "astronomy/Planets/Celestia/Orbit/TermTreeWalk.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

// Starting value of the three grid times, so far outside real values of T that a first date cannot
// fall on a point that was never computed.
constexpr double kEmpty = -1e100;
constexpr double kArcsecToRad = 4.84813681109536e-6;
constexpr double kKmPerAu = 149597870.7;

// The generated nodes come in the tree walk's order, where a node mostly
// follows its own parent: phase one then waits on one long chain of products.
// Renumbered level by level, no node needs the one just before it. Every
// node is still its parent times the same table pair, so the sums are the
// same to the last bit.
struct LevelOrder {
    // These two vectors own the storage that the spans in flat point into. A copied LevelOrder
    // would still point at the source's vectors, so the object has to stay where it was built.
    std::vector<std::uint16_t> nodes;
    std::vector<std::uint16_t> termNodes;
    LunarElp82Orbit::FlatTerms flat;

    explicit LevelOrder(const LunarElp82Orbit::FlatTerms& walk) {
        const std::size_t count = walk.nodes.size() / 2;
        std::vector<int> depth(count + 1, 0);
        for (std::size_t n = 1; n <= count; ++n) {
            // The depth is read from the parent's entry, which works because the walk numbers a
            // parent before its children. The root, node 0, has depth 0.
            depth[n] = depth[walk.nodes[2 * (n - 1)]] + 1;
        }
        std::vector<std::uint16_t> byLevel(count);
        for (std::size_t n = 1; n <= count; ++n) {
            byLevel[n - 1] = static_cast<std::uint16_t>(n);
        }
        // A stable sort keeps the walk's order within a level. With parents 0, 1, 0 for nodes 1,
        // 2, 3 the depths are 1, 2, 1, byLevel becomes 1, 3, 2, and old node 2 gets the new number
        // 3.
        std::stable_sort(byLevel.begin(), byLevel.end(),
                         [&depth](std::uint16_t a, std::uint16_t b) { return depth[a] < depth[b]; });
        // Entry 0 stays 0, so nodes hanging from the root still refer to the root after renaming.
        std::vector<std::uint16_t> renamed(count + 1, 0);
        for (std::size_t k = 0; k < count; ++k) {
            renamed[byLevel[k]] = static_cast<std::uint16_t>(k + 1);
        }
        nodes.resize(walk.nodes.size());
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t old = byLevel[k] - 1u;
            nodes[2 * k] = renamed[walk.nodes[2 * old]];
            nodes[2 * k + 1] = walk.nodes[2 * old + 1];
        }
        // Only the node numbers change here, not the order of the terms, because another order of
        // additions would round differently. The coefficients and group ends can therefore be
        // shared with the source tables.
        termNodes.resize(walk.termNodes.size());
        for (std::size_t i = 0; i < termNodes.size(); ++i) {
            termNodes[i] = renamed[walk.termNodes[i]];
        }
        flat = {nodes, termNodes, walk.termCoefficients, walk.groupEnds};
    }
};

// Adds the next steps terms of N accumulators, the sums held in registers.
template <std::size_t N>
void AddLanes(const double* cs, const std::uint16_t* termNode, const double* cp, const std::size_t* pos, double* sum,
              std::size_t steps) {
    // Local copies spare a store per term: sum and cs both point to doubles, so a write to sum
    // inside the loop would have to be treated as a possible change of cs.
    double s[N];
    for (std::size_t l = 0; l < N; ++l) {
        s[l] = sum[l];
    }
    for (std::size_t j = 0; j < steps; ++j) {
        for (std::size_t l = 0; l < N; ++l) {
            // The lanes step together but read from their own positions, so steps must not exceed
            // what the shortest lane has left.
            const std::size_t i = pos[l] + j;
            const double* v = cs + 2 * termNode[i];
            s[l] += cp[2 * i] * v[0] + cp[2 * i + 1] * v[1];
        }
    }
    for (std::size_t l = 0; l < N; ++l) {
        sum[l] = s[l];
    }
}

const LunarElp82Orbit::FlatTerms& LevelOrderedTerms() {
    // A local static is built on the first call and only once, even if several threads arrive
    // together; afterwards it is only read.
    static const LevelOrder order(LunarElp82Orbit::elp82b_flat);
    return order.flat;
}

} // namespace

LunarElp82Orbit::LunarElp82Orbit() : t_0(kEmpty), t_1(kEmpty), t_2(kEmpty) {}

void LunarElp82Orbit::PrepareElp82bLambdaArray(int count, std::span<const int> maxFactors,
                                               std::span<const double> lambda, std::span<double> cosSinLambda) {
    // Multiple m of an argument takes four doubles: cosine and sine of +m times the angle, then of
    // -m times it, so a negative multiple is a plain lookup too. The blocks follow one another
    // without gaps. The 17 factors of the lunar table add up to 303, and 303 × 4 gives its 1212
    // doubles.
    double* block = cosSinLambda.data();
    for (int i = 0; i < count; ++i) {
        const int max = maxFactors[static_cast<std::size_t>(i)];
        if (max > 0) {
            const double c = std::cos(lambda[static_cast<std::size_t>(i)]);
            const double s = std::sin(lambda[static_cast<std::size_t>(i)]);
            block[0] = c;
            block[1] = s;
            block[2] = c;
            block[3] = -s;
        }
        // Multiple m from the multiples m/2 and m - m/2 already in the block.
        for (int m = 2; m <= max; ++m) {
            // For m = 5 these are multiples 2 and 3, at offsets 4 and 8, and the result goes to
            // offset 16. Halving keeps the chain of products short, so rounding errors build up
            // less: 71 is reached through 36, 18, 9, 5, 3 and 2 instead of 70 successive
            // additions.
            const double* a = block + 4 * (m / 2 - 1);
            const double* b = block + 4 * (m - m / 2 - 1);
            const double c = a[0] * b[0] - a[1] * b[1];
            const double s = a[1] * b[0] + a[0] * b[1];
            double* out = block + 4 * (m - 1);
            out[0] = c;
            out[1] = s;
            out[2] = c;
            out[3] = -s;
        }
        block += 4 * max;
    }
}

void LunarElp82Orbit::AccumulateElp82bTerms(std::span<const std::uint8_t> instructions,
                                            std::span<const double> coefficients, std::span<const double> cosSinLambda,
                                            std::span<double> accu, std::span<double> stack) {
    WalkTermTree<TermTreeLayout::CountInHighNibble>(instructions.data(), coefficients.data(), cosSinLambda.data(),
                                                    accu.data(), stack.data());
}

void LunarElp82Orbit::AccumulateElp82bFlat(const FlatTerms& flat, std::span<const double> cosSinLambda,
                                           std::span<double> accu, std::span<double> nodeCosSin) {
    // Phase one: every node's (cos, sin) from its parent's, with the walk's
    // own products, so each value is the one the walk would have pushed.
    const std::uint16_t* node = flat.nodes.data();
    const std::size_t nodes = flat.nodes.size() / 2;
    const double* table = cosSinLambda.data();
    double* cs = nodeCosSin.data();
    // The root stands for the angle 0, so a child of the root gets exactly its table pair.
    cs[0] = 1.0;
    cs[1] = 0.0;
    // One forward pass is enough because a parent has a lower number than its children, in the
    // walk's order as well as in level order.
    for (std::size_t n = 1; n <= nodes; ++n, node += 2) {
        // Read before writing: the store could otherwise alias the loads.
        const double* top = cs + 2 * node[0];
        const double* rot = table + 2 * node[1];
        const double c0 = top[0], s0 = top[1], c1 = rot[0], s1 = rot[1];
        cs[2 * n] = c0 * c1 - s0 * s1;
        cs[2 * n + 1] = s0 * c1 + c0 * s1;
    }
    // Phase two: each accumulator adds its terms in the walk's order. One
    // accumulator alone is one long chain of additions, so up to four run side
    // by side; each keeps its own order, and with it its sum to the last bit.
    const std::uint16_t* termNode = flat.termNodes.data();
    const double* cp = flat.termCoefficients.data();
    constexpr std::size_t kLanes = 4;
    const std::size_t groups = flat.groupEnds.size();
    std::size_t group[kLanes], pos[kLanes], end[kLanes];
    double sum[kLanes];
    std::size_t active = 0, nextGroup = 0;
    auto groupStart = [&flat](std::size_t k) { return k == 0 ? 0 : static_cast<std::size_t>(flat.groupEnds[k - 1]); };
    // A lane starts from the value already in accu, so the constants the caller put there are the
    // first summand.
    auto take = [&](std::size_t lane) {
        group[lane] = nextGroup;
        pos[lane] = groupStart(nextGroup);
        end[lane] = static_cast<std::size_t>(flat.groupEnds[nextGroup]);
        sum[lane] = accu[nextGroup];
        ++nextGroup;
    };
    while (active < kLanes && nextGroup < groups) {
        take(active++);
    }
    while (active > 0) {
        // Running only as far as the shortest lane lets AddLanes go without end checks. With 5, 3,
        // 9 and 7 terms left, 3 steps finish the second lane, which takes the next group while the
        // others keep 2, 6 and 4. An empty group gives 0 steps and is retired below.
        std::size_t steps = end[0] - pos[0];
        for (std::size_t l = 1; l < active; ++l) {
            steps = std::min(steps, end[l] - pos[l]);
        }
        switch (active) {
        case 4: AddLanes<4>(cs, termNode, cp, pos, sum, steps); break;
        case 3: AddLanes<3>(cs, termNode, cp, pos, sum, steps); break;
        case 2: AddLanes<2>(cs, termNode, cp, pos, sum, steps); break;
        default: AddLanes<1>(cs, termNode, cp, pos, sum, steps); break;
        }
        for (std::size_t l = 0; l < active;) {
            pos[l] += steps;
            if (pos[l] < end[l]) {
                ++l;
                continue;
            }
            accu[group[l]] = sum[l];
            if (nextGroup < groups) {
                take(l);
                ++l;
            } else {
                // No group is waiting, so the last lane moves into the gap. l stays put because
                // the moved lane has not had this round's steps added to its position yet.
                --active;
                group[l] = group[active];
                pos[l] = pos[active];
                end[l] = end[active];
                sum[l] = sum[active];
            }
        }
    }
}

void LunarElp82Orbit::PrepareElp82bTable(double T, std::span<double> lambda, std::span<double> cosSinLambda) {
    // The first four angles use the full quartic in T by Horner's rule, entries 5 to 8 only the
    // linear part of the same four. None has a constant part, so the 17 angles are zero at T = 0.
    // Their order has to match elp82b_max_lambda_factor, which fixes the length of an argument's
    // block.
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lambda[i] = (((del[12 + i] * T + del[8 + i]) * T + del[4 + i]) * T + del[i]) * T;
        lambda[5 + i] = del[i] * T;
    }
    lambda[4] = zeta * T;
    for (std::size_t k = 0; k < 8; ++k) {
        lambda[9 + k] = p[k] * T;
    }
    PrepareElp82bLambdaArray(17, elp82b_max_lambda_factor, lambda, cosSinLambda);
}

void LunarElp82Orbit::Elp82bTriple(double T, std::span<const double> a, std::span<double> triple) {
    // The nine sums are three sets of longitude, latitude and distance, for T^0, T^1 and T^2. The
    // longitude is not reduced to one turn and reaches about 8400 rad at T = 1; a wrap between two
    // grid points would spoil the linear interpolation.
    triple[0] = (a[0] + w[0] + (a[3] + w[1]) * T + (a[6] + w[2]) * T * T + w[3] * T * T * T + w[4] * T * T * T * T) *
                kArcsecToRad;
    triple[1] = (a[1] + a[4] * T + a[7] * T * T) * kArcsecToRad;
    triple[2] = (a[2] + a[5] * T + a[8] * T * T) * a0_div_ath_times_au;
}

void LunarElp82Orbit::GetElp82bSphericalCoor(double T, std::span<double> triple, SeriesPath path) {
    GetElp82bSphericalCoorTemp& tmp = _getElp82bSphericalCoorTemp;
    PrepareElp82bTable(T, tmp.lambda, tmp.cos_sin_lambda);
    // The sums are added on top of accu, so it must be reset to the constants for a new date, or
    // the previous date's sums would remain in it.
    tmp.accu = elp82b_constants;
    if (path == SeriesPath::Scalar) {
        AccumulateElp82bTerms(elp82b_instructions, elp82b_coefficients, tmp.cos_sin_lambda, tmp.accu, tmp.stack);
    } else {
        const FlatTerms& flat = LevelOrderedTerms();
        // Two doubles per node and two for the root; flat.nodes already holds two entries per
        // node. The size is the same on later calls, so the buffer is allocated once per object.
        tmp.nodeCosSin.resize(flat.nodes.size() + 2);
        AccumulateElp82bFlat(flat, tmp.cos_sin_lambda, tmp.accu, tmp.nodeCosSin);
    }
    Elp82bTriple(T, tmp.accu, triple);
}

void LunarElp82Orbit::GetElp82bSphericalCoors(std::span<const double> T, std::span<double> triples) {
    // One date alone costs half an eight-lane pass, with the same values.
    if (T.size() == 1) {
        GetElp82bSphericalCoor(T[0], triples.first(3));
        return;
    }
    constexpr std::size_t kTable = std::tuple_size_v<decltype(GetElp82bSphericalCoorTemp::cos_sin_lambda)>;
    constexpr std::size_t kSums = std::tuple_size_v<decltype(GetElp82bSphericalCoorTemp::accu)>;
    // One set of work tables a thread: a model belongs to one thread, and the
    // lanes' tables are too large to keep one a model.
    thread_local Elp82bLanes lanes;
    thread_local std::vector<double> tables, sums;
    tables.resize(T.size() * kTable);
    sums.resize(T.size() * kSums);
    GetElp82bSphericalCoorTemp& tmp = _getElp82bSphericalCoorTemp;
    for (std::size_t i = 0; i < T.size(); ++i) {
        // Date i owns the doubles from i × 1212 in tables and from i × 9 in sums, while tmp.lambda
        // is only scratch space for the date at hand.
        PrepareElp82bTable(T[i], tmp.lambda, std::span<double>(tables).subspan(i * kTable, kTable));
        std::copy(elp82b_constants.begin(), elp82b_constants.end(),
                  sums.begin() + static_cast<std::ptrdiff_t>(i * kSums));
    }
    lanes.Accumulate(tables, kTable, T.size(), sums);
    for (std::size_t i = 0; i < T.size(); ++i) {
        Elp82bTriple(T[i], std::span<const double>(sums).subspan(i * kSums, kSums), triples.subspan(3 * i, 3));
    }
}

void LunarElp82Orbit::CalcInterpolatedElements(double T, std::span<double> result, int dimension,
                                               const CalcFuncDelegate& calc, double& t0, std::span<double> e0,
                                               double& t1, std::span<double> e1, double& t2, std::span<double> e2) {
    InterpolateOnGrid(T, delta_t, result, dimension, calc, t0, e0, t1, e1, t2, e2);
}

Vector3D LunarElp82Orbit::computePosition(double jd) {
    // Julian centuries from J2000.0: JD 2451545.0 gives 0, one day later gives 1/36525.
    const double T = (jd - 2451545.0) / 36525.0;
    // Only the spherical triple is interpolated; the rotation below is computed for the exact T.
    InterpolateOnGrid(
        T, delta_t, r, 3, [this](double time, std::span<double> triple) { GetElp82bSphericalCoor(time, triple); }, t_0,
        r_0, t_1, r_1, t_2, r_2);
    return Elp82bPosition(T, r);
}

void LunarElp82Orbit::positionsAtTimes(std::span<const double> jdTdb, std::span<Vector3D> km) {
    thread_local std::vector<double> T, triples;
    T.resize(jdTdb.size());
    triples.resize(3 * jdTdb.size());
    for (std::size_t i = 0; i < jdTdb.size(); ++i) {
        T[i] = (jdTdb[i] - 2451545.0) / 36525.0;
    }
    // T and triples are separate from the thread's work vectors inside this call, so resizing
    // those cannot invalidate the spans passed here. km needs room for as many entries as jdTdb.
    GetElp82bSphericalCoors(T, triples);
    for (std::size_t i = 0; i < jdTdb.size(); ++i) {
        km[i] = Elp82bPosition(T[i], std::span<const double>(triples).subspan(3 * i, 3));
    }
}

Vector3D LunarElp82Orbit::Elp82bPosition(double T, std::span<const double> r) {
    const double V = r[0];
    const double U = r[1];
    const double dist = r[2];

    // Laskar's precession quantities take the mean ecliptic of date to J2000.0.
    const double P = T * (p1 + T * (p2 + T * (p3 + T * (p4 + T * p5))));
    const double Q = T * (q1 + T * (q2 + T * (q3 + T * (q4 + T * q5))));
    const double S = 1.0 - P * P - Q * Q;
    // Far from J2000.0 the polynomials can push P² + Q² past 1; W is then 0 instead of the NaN of
    // a negative square root.
    const double W = S > 0 ? 2.0 * std::sqrt(S) : 0.0;

    const double x = dist * std::cos(U) * std::cos(V);
    const double y = dist * std::cos(U) * std::sin(V);
    const double z = dist * std::sin(U);
    const double X = (1.0 - 2.0 * P * P) * x + 2.0 * P * Q * y + W * P * z;
    const double Y = 2.0 * P * Q * x + (1.0 - 2.0 * Q * Q) * y - W * Q * z;
    const double Z = -W * P * x + W * Q * y + (1.0 - 2.0 * P * P - 2.0 * Q * Q) * z;
    // The ecliptic pole becomes y and the ecliptic y axis becomes -z, which keeps the axes
    // right-handed. At T = 0 the rotation is the identity, so longitude 90° at latitude 0 lands on
    // the negative z axis.
    return Vector3D(X * kKmPerAu, Z * kKmPerAu, -Y * kKmPerAu);
}

} // namespace Morvane::Astronomy::Planets::Celestia
