/*
 * Builds, parses and prints dotted versions. The count says how many of the four parts are present
 * and governs what ToString prints.
 */
#include "common/Utils/VersionNumber.h"

#include <limits>
#include <stdexcept>

#include "common/Utils/NumberParser.h"

namespace Morvane {

VersionNumber::VersionNumber(int major, int minor) : VersionNumber(major, minor, -1, -1) { count_ = 2; }

VersionNumber::VersionNumber(int major, int minor, int build) : VersionNumber(major, minor, build, -1) { count_ = 3; }

VersionNumber::VersionNumber(int major, int minor, int build, int revision)
    : parts_{major, minor, build, revision}, count_(4) {
    if (major < 0 || minor < 0) throw std::invalid_argument("VersionNumber: negative component");
    if (build < 0) count_ = 2;
    else if (revision < 0) count_ = 3;
}

std::optional<VersionNumber> VersionNumber::TryParse(std::string_view text) {
    // Starts as 0, 0, -1, -1, so parts the text does not reach stay marked absent.
    VersionNumber v;
    int count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Tested before the store below, so a fifth part, as in "1.2.3.4.5", is refused instead of
        // written past the array.
        if (count == 4) return std::nullopt;
        auto n = NumberParser::ParseInteger64(part);
        // Parsed as 64-bit so that a part too large for int, such as 3000000000, is refused and
        // not truncated.
        if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) return std::nullopt;
        v.parts_[count++] = static_cast<int>(*n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // A single number such as "7" is not a version.
    if (count < 2) return std::nullopt;
    v.count_ = count;
    return v;
}

std::string VersionNumber::ToString() const {
    std::string s;
    for (int i = 0; i < count_; ++i) {
        if (i) s.push_back('.');
        s += std::to_string(parts_[i]);
    }
    return s;
}

} // namespace Morvane
