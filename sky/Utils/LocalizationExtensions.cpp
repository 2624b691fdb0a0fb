#include "sky/Utils/LocalizationExtensions.h"

#include "common/Localization/Localization.h"

namespace Morvane::Sky {

std::optional<std::string> LocalizationExtensions::Localize(const std::optional<std::string>& prefix,
                                                            const std::vector<std::string>* tags,
                                                            const std::string& translationsID, bool useDefault) {
    if (!prefix || !tags || tags->empty()) return std::string();
    for (const auto& tag : *tags) {
        std::string key = *prefix + tag;
        std::string text = Localization::Localize(key, useDefault, translationsID);
        if (text != key) return text;
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
