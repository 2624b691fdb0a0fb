#include "common/Services/NewsFeed/NewsFeedDB.h"

#include <map>

#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"
#include "common/Utils/Paths.h"

namespace Morvane::Service::NewsFeed {
namespace {
// By data folder: a store opened for one folder never answers for another. Each is kept for the
// run, since callers hold on to what Instance gave them.
std::map<std::string, std::unique_ptr<INewsFeedDB>>& Shared() {
    static std::map<std::string, std::unique_ptr<INewsFeedDB>> instances;
    return instances;
}
} // namespace

INewsFeedDB& NewsFeedDB::Instance() {
    auto& shared = Shared()[Paths::PersistentDataPath()];
    if (!shared) shared = Create(std::nullopt);
    return *shared;
}

std::unique_ptr<INewsFeedDB> NewsFeedDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteNewsFeedDB>(dbPath);
}

std::string NewsFeedDB::CombineInBundleDbPath() { return SQLiteNewsFeedDB::CombineInBundleDbPath(); }

void NewsFeedDB::ResetForTests() { Shared().clear(); }

} // namespace Morvane::Service::NewsFeed
