#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Services/NewsFeed/INewsFeedDB.h"

namespace Morvane::Service::NewsFeed {

// The shared news store of the data folder in use (Paths::PersistentDataPath),
// opened on first use there on the working copy of the packaged database; a
// run that moves to another data folder gets that folder's store. Main thread.
class NewsFeedDB {
public:
    static constexpr const char* DbFilename = "news.sqlite";
    static INewsFeedDB& Instance();
    static std::unique_ptr<INewsFeedDB> Create(const std::optional<std::string>& dbPath);
    static std::string CombineInBundleDbPath();
    // Closes and forgets the shared stores; the next Instance opens one again. For tests.
    static void ResetForTests();
};

} // namespace Morvane::Service::NewsFeed
