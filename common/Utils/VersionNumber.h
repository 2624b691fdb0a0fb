#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane {

// A dotted version of two to four non-negative components. A missing component
// is not the same as 0: "0.0" differs from "0.0.0".
class VersionNumber {
public:
    VersionNumber() = default; // 0.0
    VersionNumber(int major, int minor);
    VersionNumber(int major, int minor, int build);
    VersionNumber(int major, int minor, int build, int revision);

    static std::optional<VersionNumber> TryParse(std::string_view text);

    int Major() const { return parts_[0]; }
    int Minor() const { return parts_[1]; }
    int Build() const { return parts_[2]; }    // -1 when absent
    int Revision() const { return parts_[3]; } // -1 when absent
    int ComponentCount() const { return count_; }

    std::string ToString() const;

    bool operator==(const VersionNumber& other) const = default;

private:
    std::array<int, 4> parts_{0, 0, -1, -1};
    int count_ = 2;
};

} // namespace Morvane
