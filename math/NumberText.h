#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Morvane::MathLib {

// Invariant-culture text of numbers with the .NET format rules the vector and
// range texts promise: standard formats F, N, E, G, R (and D, X for integers),
// the plain shortest round-trip form for an empty format, and simple custom
// patterns made of '0', '#', '.' and ','. Halves round away from zero on the
// exact binary value, as .NET does.
class NumberText {
public:
    static std::string Format(double value, std::string_view format = {});
    static std::string Format(float value, std::string_view format = {});
    static std::string Format(int64_t value, std::string_view format = {});

    // The 32-bit hash of a double: low XOR high half of its bit pattern, NaN
    // hashed as +infinity and -0 as +0.
    static int32_t Hash(double value);
    static int32_t Hash(float value);
};

} // namespace Morvane::MathLib
