/*
 * Turns a language code into one of the fixed translation column names, or into nothing when the
 * English data applies.
 */
#include "sky/DB/Locations/LocationLanguages.h"

namespace Morvane::Sky::DB {

int LocationLanguages::IndexOf(std::string_view column) {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i] == column) return static_cast<int>(i);
    return -1;
}

std::optional<std::string_view> LocationLanguages::ColumnFor(const std::string& language) {
    std::string code = language;
    // "pt_BR" is cut to "pt"; "zh_HK" is cut to "zh" and then reads zh_TW.
    if (code != "zh_CN" && code != "zh_TW") code = code.substr(0, 2);
    if (code == "zh") code = "zh_TW";
    int i = IndexOf(code);
    if (i < 0) return std::nullopt;
    return Columns[static_cast<size_t>(i)];
}

} // namespace Morvane::Sky::DB
