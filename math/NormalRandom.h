#pragma once
#include <cstdint>
#include <functional>
#include <random>

namespace Morvane::MathLib {

// Normal deviates by the Box-Muller transform, handing out the second value
// of each pair on the next call. Not thread-safe.
class NormalRandom {
public:
    using UniformSource = std::function<double()>;

    NormalRandom();
    explicit NormalRandom(int32_t seed);
    // Uniform doubles in [0, 1) from the caller, for reproducible sequences.
    explicit NormalRandom(UniformSource uniform);

    // Mean 0 and the given variance.
    double Next(double variance);

private:
    double NextUniform();

    bool hasSpare = false;
    double rand1 = 0;
    double rand2 = 0;
    std::mt19937_64 random;
    UniformSource source;
};

} // namespace Morvane::MathLib
