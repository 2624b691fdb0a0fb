/*
 * Tries prefix + tag for each tag in order and returns the first text that counts as a real
 * translation, holding the first fallback text in reserve until the tags run out.
 */
#include "sky/Utils/LocalizationExtensions.h"

#include "common/Localization/Localization.h"

namespace Morvane::Sky {

std::optional<std::string> LocalizationExtensions::Localize(const std::optional<std::string>& prefix,
                                                            const std::vector<std::string>* tags,
                                                            const std::string& translationsID, bool useDefault) {
    if (!prefix || !tags || tags->empty()) return std::string();
    // A later tag's own translation wins over an earlier tag's English stand-in.
    const auto own = useDefault ? nullptr
                                : Localization::GetTranslations(translationsID.empty() ? Localization::defaultTable
                                                                                       : translationsID);
    std::optional<std::string> english;
    for (const auto& tag : *tags) {
        std::string key = *prefix + tag;
        std::string text = Localization::Localize(key, useDefault, translationsID);
        // A text equal to its key is taken as untranslated.
        if (text == key) continue;
        // Without useDefault, a text that matches the default-language one and has no entry in the
        // table is held back: if the first tag yields such a text and the second has its own
        // entry, the second wins.
        if (useDefault || (own && own->Find(key)) || text != Localization::Localize(key, true, translationsID))
            return text;
        if (!english) english = std::move(text);
    }
    return english;
}

} // namespace Morvane::Sky
