#include "tools/catalogs/Catalogue.h"

#include <cctype>

namespace Noctilo::Catalogs {

std::string Catalogue::NewTag(const std::string& text, const std::string& kindSuffix) {
    // Letters and digits only, each word capitalised, so the tag is a safe key
    // in every table and file name that is built from it.
    std::string tag;
    bool wordStart = true;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            tag += static_cast<char>(wordStart ? std::toupper(c) : c);
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    if (tag.empty()) tag = kindSuffix;
    if (usedTags.insert(tag).second) return tag;
    for (int n = 1;; ++n) {
        const std::string alt = tag + "_" + kindSuffix + (n > 1 ? std::to_string(n) : std::string());
        if (usedTags.insert(alt).second) return alt;
    }
}

} // namespace Noctilo::Catalogs
