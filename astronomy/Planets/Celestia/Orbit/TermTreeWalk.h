#pragma once

#include <cstdint>

namespace Morvane::Astronomy::Planets::Celestia {

// Node layouts of the two series trees.
enum class TermTreeLayout {
    // b0 = terms * 16 + high four bits of the pair index, b1 = its low byte.
    CountInHighNibble,
    // b0, b1 = the pair index, then a byte with the number of terms.
    CountByte,
};

// Runs a term tree: 255 ends it, 254 pops the (cos, sin) stack, any other
// byte starts a node that pushes the top pair rotated by a pair of the
// cosine-sine table and adds c·cos + s·sin of the new top to the listed
// accumulators, taking (c, s) from the coefficient stream in order.
template <TermTreeLayout Layout>
void WalkTermTree(const std::uint8_t* ip, const double* cp, const double* table, double* acc, double* stack) {
    double* top = stack;
    top[0] = 1.0;
    top[1] = 0.0;
    for (;;) {
        const unsigned b0 = *ip++;
        if (b0 == 255) {
            return;
        }
        if (b0 == 254) {
            top -= 2;
            continue;
        }
        unsigned index = 0;
        unsigned count = 0;
        if constexpr (Layout == TermTreeLayout::CountInHighNibble) {
            count = b0 >> 4;
            index = ((b0 & 15u) << 8) | *ip++;
        } else {
            index = (b0 << 8) | *ip++;
            count = *ip++;
        }
        const double* rot = table + 2 * index;
        const double c = top[0] * rot[0] - top[1] * rot[1];
        const double s = top[1] * rot[0] + top[0] * rot[1];
        top += 2;
        top[0] = c;
        top[1] = s;
        for (unsigned k = 0; k < count; ++k) {
            acc[*ip++] += cp[0] * c + cp[1] * s;
            cp += 2;
        }
    }
}

} // namespace Morvane::Astronomy::Planets::Celestia
