#pragma once
#include <map>
#include <string>

namespace Morvane::Service::NewsFeed {

// What one download did to a news item: gone from the feed, or dated after
// the previous download (new to the reader).
struct NewsChangesParams {
    bool IsRemoved = false;
    bool IsChanged = false;
    bool operator==(const NewsChangesParams&) const = default;
};

// News id to its change, for every news a download's pages carried.
using ChangedNews = std::map<std::string, NewsChangesParams>;

} // namespace Morvane::Service::NewsFeed
