#include "common/Services/NewsFeed/NewsFeedDB.h"

#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"

namespace Morvane::Service::NewsFeed {
namespace {
std::unique_ptr<INewsFeedDB>& Shared() {
    static std::unique_ptr<INewsFeedDB> instance;
    return instance;
}
} // namespace

INewsFeedDB& NewsFeedDB::Instance() {
    auto& shared = Shared();
    if (!shared) shared = Create(std::nullopt);
    return *shared;
}

std::unique_ptr<INewsFeedDB> NewsFeedDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteNewsFeedDB>(dbPath);
}

std::string NewsFeedDB::CombineInBundleDbPath() { return SQLiteNewsFeedDB::CombineInBundleDbPath(); }

void NewsFeedDB::ResetForTests() { Shared().reset(); }

} // namespace Morvane::Service::NewsFeed
