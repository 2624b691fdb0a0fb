#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Sky::DB {

// The language columns of the translation tables. Only these names ever
// reach a statement, whatever a caller passes.
class LocationLanguages {
public:
    static constexpr std::array<std::string_view, 12> Columns = {"de", "es", "fr",    "it",    "ja", "ko",
                                                                 "nl", "ru", "zh_CN", "zh_TW", "pt", "ar"};

    // The column a language code reads: codes other than zh_CN and zh_TW are
    // cut to two letters and "zh" reads zh_TW. None means the English data
    // ("en", and any code without a column).
    static std::optional<std::string_view> ColumnFor(const std::string& language);
    static int IndexOf(std::string_view column);
};

} // namespace Morvane::Sky::DB
