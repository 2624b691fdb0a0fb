#pragma once

#include <span>

namespace Morvane::Astronomy::Planets::Celestia {

// Linear interpolation of an expensive vector function on a regular grid of
// three points t0 < t1 < t2 kept by the caller. A date within two steps of
// the middle point reuses the points computed so far (shifting the grid by
// one step when it passes t0 or t2); a date further away restarts the grid
// there and is answered exactly. Empty points hold a time below -1e99.
template <typename Calc>
void InterpolateOnGrid(double T, double step, std::span<double> result, int dimension, const Calc& calc, double& t0,
                       std::span<double> e0, double& t1, std::span<double> e1, double& t2, std::span<double> e2) {
    constexpr double kEmpty = -1e100;
    const auto n = static_cast<std::size_t>(dimension);
    auto isEmpty = [](double t) { return t < -1e99; };
    auto copy = [n](std::span<const double> from, std::span<double> to) {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    };
    auto restart = [&]() {
        t0 = kEmpty;
        t2 = kEmpty;
        t1 = T;
        calc(T, e1);
        copy(e1, result);
    };
    if (isEmpty(t1)) {
        restart();
        return;
    }
    if (T <= t1) {
        if (!(T >= t1 - 2 * step)) {
            restart();
            return;
        }
        if (isEmpty(t0)) {
            t0 = t1 - step;
            calc(t0, e0);
        }
        if (T < t1 - step) {
            t2 = t1;
            copy(e1, e2);
            t1 = t0;
            copy(e0, e1);
            t0 = t1 - step;
            calc(t0, e0);
        }
        for (std::size_t i = 0; i < n; ++i) {
            result[i] = ((t1 - T) * e0[i] + (T - t0) * e1[i]) / step;
        }
        return;
    }
    if (!(T <= t1 + 2 * step)) {
        restart();
        return;
    }
    if (isEmpty(t2)) {
        t2 = t1 + step;
        calc(t2, e2);
    }
    if (T > t1 + step) {
        t0 = t1;
        copy(e1, e0);
        t1 = t2;
        copy(e2, e1);
        t2 = t1 + step;
        calc(t2, e2);
    }
    for (std::size_t i = 0; i < n; ++i) {
        result[i] = ((t2 - T) * e1[i] + (T - t1) * e2[i]) / step;
    }
}

} // namespace Morvane::Astronomy::Planets::Celestia
