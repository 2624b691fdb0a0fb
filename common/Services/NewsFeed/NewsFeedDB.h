#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Services/NewsFeed/INewsFeedDB.h"

namespace Morvane::Service::NewsFeed {

// The one shared news store of the run, opened on first use on the working
// copy of the packaged database. Main thread.
class NewsFeedDB {
public:
    static constexpr const char* DbFilename = "news.sqlite";
    static INewsFeedDB& Instance();
    static std::unique_ptr<INewsFeedDB> Create(const std::optional<std::string>& dbPath);
    static std::string CombineInBundleDbPath();
    // Closes and forgets the shared store; the next Instance opens it again. For tests.
    static void ResetForTests();
};

} // namespace Morvane::Service::NewsFeed
