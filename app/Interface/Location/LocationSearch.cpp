/*
 * Turns the typed text into one case-insensitive ICU pattern and tests places against it. The text
 * is escaped, tied to the start of a word and compiled once in the constructor; the tests then
 * only read the pattern. Both list filters run through one template that differs just in how it
 * reaches a place, and they answer with indices, so the caller's list is neither copied nor
 * reordered.
 */
#include "app/Interface/Location/LocationSearch.h"

#include "platform/Core/Debug.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstring>

namespace Morvane::Noctilo {

LocationSearch::LocationSearch(const std::string& text) {
    // A word begins at the start of the text or after whitespace: "york" finds "New York", but
    // "upon" does not find "Stratford-upon-Avon".
    const std::string pattern = "(\\s|^)" + Escape(text);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    pattern_.reset(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, parseError, status));
    if (U_FAILURE(status)) {
        Engine::Debug::LogError(std::string("LocationSearch.Compile: ") + u_errorName(status));
        // Without a pattern each Matches call answers false, so a failed compile gives an empty
        // result rather than an error.
        pattern_.reset();
    }
}

LocationSearch::~LocationSearch() = default;

std::string LocationSearch::Escape(const std::string& text) {
    static const char* kSpecial = "\\^$.|?*+()[]{}-#&~/!\"%',:;<=>@`_";
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        // strchr also finds the terminating zero of its string, so a zero byte is excluded first.
        // Bytes of multi-byte UTF-8 characters are not in the list and pass unchanged; "St. Ives"
        // becomes "St\. Ives".
        if (c != '\0' && std::strchr(kSpecial, c)) out += '\\';
        out += c;
    }
    return out;
}

bool LocationSearch::Matches(const std::optional<std::string>& text) const {
    if (!pattern_ || !text) return false;
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string instead of copying it, so it must be a named local
    // declared before the matcher.
    const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(*text);
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(subject, status));
    if (U_FAILURE(status)) return false;
    const bool found = matcher->find(status);
    return U_SUCCESS(status) && found;
}

bool LocationSearch::Matches(const LocationService::Location& location) const {
    return Matches(location.Search) || Matches(location.Name);
}

namespace {

// Indices of the places the search keeps; at(i) gives place i or null.
template <class At>
std::vector<int> FilterBy(int count, const std::string& text, At at) {
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(count));
    // Nothing is looked up here, so the indices of null entries are returned too.
    if (text.empty()) {
        for (int i = 0; i < count; ++i) indices.push_back(i);
        return indices;
    }
    const LocationSearch search(text);
    for (int i = 0; i < count; ++i)
        if (const auto* place = at(i); place && search.Matches(*place)) indices.push_back(i);
    return indices;
}

} // namespace

std::vector<int> LocationSearch::Filter(const std::vector<LocationService::Location>& locations,
                                        const std::string& text) {
    return FilterBy(static_cast<int>(locations.size()), text,
                    [&](int i) { return &locations[static_cast<std::size_t>(i)]; });
}

std::vector<int> LocationSearch::Filter(const std::vector<LocationService::LocationPtr>& locations,
                                        const std::string& text) {
    return FilterBy(static_cast<int>(locations.size()), text,
                    [&](int i) { return locations[static_cast<std::size_t>(i)].get(); });
}

} // namespace Morvane::Noctilo
