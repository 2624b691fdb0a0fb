#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Media {

// A link attached to a gallery media document.
class MediaLink {
public:
    MediaLink(std::optional<std::string> title, std::string url, std::vector<std::string> relations = {})
        : Title(std::move(title)), Url(std::move(url)), Relations(std::move(relations)) {}
    // From a parsed document object; throws std::invalid_argument without
    // "href" or "rel" text.
    explicit MediaLink(const Json& dictionary);

    std::optional<std::string> Title;
    std::string Url;
    std::vector<std::string> Relations; // lower case

    bool IsCanonical() const { return Has("canonical"); }
    bool IsRelated() const { return Has("related"); }
    bool IsAuthor() const { return Has("author"); }

private:
    bool Has(const std::string& relation) const;
};

} // namespace Morvane::Service::Media
