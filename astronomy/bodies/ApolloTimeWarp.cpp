/*
 * Maps plain transfer time to a clock that may start and finish at speeds other than 1 yet covers
 * the same span. Init solves the three speed phases once and Warp integrates them piecewise. Init
 * must run first, since Warp trusts the stored phases.
 */
#include "astronomy/bodies/ApolloTimeWarp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

bool ApolloTimeWarp::Init(double a, double b, double T, std::string_view context) {
    auto plain = [&](const std::string& message) {
        Engine::Debug::LogError(std::string(context) + ": " + message + "; the transfer keeps its plain time");
        *this = ApolloTimeWarp{};
        // With the defaults of speed 1 and acc 0, Warp returns t itself.
        T2 = std::isfinite(T) && T > 0 ? T : 0;
        return false;
    };
    if (!std::isfinite(T) || !(T > 0)) return plain("transfer time " + std::to_string(T) + " is not positive");
    if (!std::isfinite(a) || !std::isfinite(b) || !(a > 0) || !(b > 0))
        return plain("speed factors " + std::to_string(a) + " and " + std::to_string(b) + " are not positive");

    // For a held speed m, covering T in T needs acc = ((a-m)² + (b-m)²) / (2(1-m)T). With a = b =
    // 2 and T = 10, acc is 0.625, T1 is 2 and T2 is 8.
    double middle = 0.75;
    double rate = ((a - 0.75) * (a - 0.75) + (b - 0.75) * (b - 0.75)) / (0.5 * T);
    if (rate < (a + b - 1.5) / T) {
        // The slowing and speeding phases would overlap: no middle phase.
        middle = 1 - 0.25 * std::sqrt(std::max(0.0, 16 - 8 * (2 * a + 2 * b - a * a - b * b)));
        // For a = b = 1.2 the held speed becomes 0.8 and both phases meet at T/2.
        rate = (a + b - 2 * middle) / T;
    }
    if (!std::isfinite(rate) || !(rate > 0))
        return plain("speed factors " + std::to_string(a) + " and " + std::to_string(b) + " give no speed change");
    const double t1 = (a - middle) / rate;
    const double t2 = T - (b - middle) / rate;
    // Rounding may push meeting phases slightly past each other.
    const double slack = 1e-12 * T;
    if (t1 < -slack || t2 > T + slack || t1 > t2 + slack)
        return plain("speed factors " + std::to_string(a) + " and " + std::to_string(b) +
                     " give phases outside the transfer");
    C1 = a;
    C2 = b;
    C_ = middle;
    acc = rate;
    T1 = t1;
    T2 = t2;
    return true;
}

double ApolloTimeWarp::Warp(double t) const {
    if (t < T1) return C1 * t - acc * t * t / 2;
    // The first phase contributes T1 times its mean speed.
    const double s = C_ * (t - T1) + T1 * (C1 + C_) / 2;
    if (t < T2) return s;
    return s + acc * (t - T2) * (t - T2) / 2;
}

} // namespace Morvane::Astronomy
