#pragma once

#include <string_view>

namespace Morvane::Astronomy {

// Warped time of a two-point transfer: the warped clock runs at speed C1 at
// the start, changes steadily by acc per day to C_, holds it from T1 to T2 and
// changes to C2 at T, so that s(0) = 0 and s(T) = T.
struct ApolloTimeWarp {
    double C1 = 1;
    double C2 = 1;
    double C_ = 1;
    double T1 = 0;
    double T2 = 0;
    double acc = 0;

    // Derives C_, acc, T1 and T2 for end speed factors a and b over a transfer
    // of T days. When the factors admit no warp that starts at 0 and ends at T
    // (T not positive, acc not positive, phases outside [0, T]), logs the
    // reason under `context`, keeps the plain clock s = t and returns false.
    bool Init(double a, double b, double T, std::string_view context);

    // Warped time at t days after the start (t within [0, T]).
    double Warp(double t) const;
};

} // namespace Morvane::Astronomy
