#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky {

// The first translated text among several tags of one table.
class LocalizationExtensions {
public:
    // The empty text without a prefix or tags; none when no prefix + tag has a
    // translation; else the first translation found, in tag order.
    static std::optional<std::string> Localize(const std::optional<std::string>& prefix,
                                               const std::vector<std::string>* tags, const std::string& translationsID,
                                               bool useDefault);
};

} // namespace Morvane::Sky
