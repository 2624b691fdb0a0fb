#pragma once
#include <string>

namespace Morvane {

// Letter case of texts the interface shows, by the whole Unicode case mapping: Cyrillic,
// Greek and accented Latin change too, and one letter may become two ("ß" gives "SS").
class TextCase {
public:
    // The text in upper case by the rules of `language` (the active language when empty);
    // Greek drops its accents in upper case, as Greek readers expect.
    static std::string Upper(const std::string& text, const std::string& language = {});
};

} // namespace Morvane
