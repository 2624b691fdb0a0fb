#pragma once
#include <string>

namespace Morvane::Sky {

// The text rules of the atlas: the culture-aware order of names and the
// caseless word-start search, both through ICU so non-ASCII names behave.
class AtlasNames {
public:
    // Negative, zero or positive, as a collator orders them (root locale).
    static int Compare(const std::string& a, const std::string& b);
    // The text, caseless and literal, at the start of the name or right after a space.
    static bool MatchesWordStart(const std::string& name, const std::string& text);
};

} // namespace Morvane::Sky
