#pragma once
#include <algorithm>
#include <array>
#include <type_traits>

namespace Morvane {

// C++ cannot list an enumeration's values, so each enumeration used with Next
// declares them: template <> struct EnumValues<MyEnum> { static constexpr std::array values{...}; };
template <class E>
struct EnumValues;

class EnumExtensions {
public:
    // The value after this one in ascending numeric order; the first value after
    // the last one, and also for a value that is not among them.
    template <class E>
    static E Next(E value) {
        static_assert(std::is_enum_v<E>);
        auto sorted = EnumValues<E>::values;
        std::sort(sorted.begin(), sorted.end(), [](E a, E b) {
            using U = std::underlying_type_t<E>;
            return static_cast<U>(a) < static_cast<U>(b);
        });
        auto it = std::find(sorted.begin(), sorted.end(), value);
        if (it == sorted.end() || it + 1 == sorted.end()) return sorted.front();
        return *(it + 1);
    }
};

} // namespace Morvane
