/*
 * Compiles a pattern once with ICU and searches text with a matcher made for each call. Offsets
 * stay in UTF-16 units while group texts are converted to UTF-8, so the offsets do not index into
 * those strings.
 */
#include "common/Utils/UnicodeRegex.h"

#include <stdexcept>

namespace Morvane {

UnicodeRegex::UnicodeRegex(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    pattern_.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
    if (U_FAILURE(status) || !pattern_)
        throw std::logic_error(std::string("UnicodeRegex: pattern does not compile: ") + pattern);
}

UnicodeRegex::Match UnicodeRegex::Search(const icu::UnicodeString& text) const {
    Match m;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(text, status));
    if (U_FAILURE(status) || !matcher) return m;
    if (!matcher->find(status) || U_FAILURE(status)) return m;
    m.found = true;
    m.start = matcher->start(status);
    m.end = matcher->end(status);
    const int32_t count = matcher->groupCount();
    for (int32_t g = 0; g <= count; ++g) {
        // A group that took no part starts at -1. It still gets a slot, so indexes stay equal to
        // group numbers: (a)|(b) on "b" leaves group 1 unset.
        if (matcher->start(g, status) < 0 || U_FAILURE(status)) {
            m.groups.emplace_back();
            status = U_ZERO_ERROR;
            continue;
        }
        std::string value;
        matcher->group(g, status).toUTF8String(value);
        m.groups.emplace_back(std::move(value));
    }
    return m;
}

} // namespace Morvane
