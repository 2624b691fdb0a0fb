/*
 * Reads a parsed link object into a title, an address and lower-case relations that Has then
 * searches. A missing title is accepted, a missing address or relation text throws.
 */
#include "common/Services/Media/MediaLink.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Morvane::Service::Media {

MediaLink::MediaLink(const Json& dictionary) {
    if (!dictionary.is_object()) throw std::invalid_argument("MediaLink: not an object");
    auto title = dictionary.find("title");
    if (title != dictionary.end() && title->is_string()) Title = title->get<std::string>();
    auto href = dictionary.find("href");
    auto rel = dictionary.find("rel");
    if (href == dictionary.end() || !href->is_string()) throw std::invalid_argument("MediaLink: no href");
    if (rel == dictionary.end() || !rel->is_string()) throw std::invalid_argument("MediaLink: no rel");
    Url = href->get<std::string>();
    std::string text = rel->get<std::string>();
    // The unsigned char parameter matters: tolower on a negative char is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // Every single blank splits, so two blanks leave an empty relation between.
    std::size_t start = 0;
    for (;;) {
        std::size_t blank = text.find(' ', start);
        // For the last word blank is npos, and substr cuts the oversized count at the end of the
        // text.
        Relations.push_back(text.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
}

bool MediaLink::Has(const std::string& relation) const {
    // The match is exact, so callers pass lower case.
    return !Url.empty() && std::find(Relations.begin(), Relations.end(), relation) != Relations.end();
}

} // namespace Morvane::Service::Media
