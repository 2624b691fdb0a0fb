#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Morvane::MathLib {

// Number text and hashes of the value types: the invariant-culture .NET
// formats of the platform (halves away from zero, shortest round trip for an
// empty format), and the platform's 32-bit hash of a float or double.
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
