/*
 * Hands number formatting to the platform and hashes floating-point values from their bits.
 */
#include "math/NumberText.h"

#include "platform/Text/DotNetFormat.h"

#include <bit>

namespace Morvane::MathLib {

std::string NumberText::Format(double value, std::string_view format) {
    return Engine::DotNetFormat::ToString(value, format);
}

std::string NumberText::Format(float value, std::string_view format) {
    return Engine::DotNetFormat::ToString(value, format);
}

std::string NumberText::Format(int64_t value, std::string_view format) {
    return Engine::DotNetFormat::ToString(value, format);
}

int32_t NumberText::Hash(double value) {
    auto bits = std::bit_cast<uint64_t>(value);
    // Subtracting 1 wraps both zeros into the NaN range, while infinities stay just below it. The
    // mask then leaves 0 for zeros and the infinity pattern for NaNs.
    if (((bits - 1) & 0x7FFFFFFFFFFFFFFFull) >= 0x7FF0000000000000ull) bits &= 0x7FF0000000000000ull;
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t NumberText::Hash(float value) {
    auto bits = std::bit_cast<uint32_t>(value);
    // The same folding in 32 bits: 1.0f hashes to 0x3F800000.
    if (((bits - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
    return static_cast<int32_t>(bits);
}

} // namespace Morvane::MathLib
