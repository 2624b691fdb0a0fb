// A page of the news changes feed, read from server JSON and stored into an
// in-memory news store, then read back.
#include "FuzzSupport.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"

using Morvane::Service::NewsFeed::NewsFeedDataDownloader;
using Morvane::Service::NewsFeed::SQLiteNewsFeedDB;

namespace {
SQLiteNewsFeedDB& Store() {
    static std::unique_ptr<SQLiteNewsFeedDB> db = [] {
        auto made = std::make_unique<SQLiteNewsFeedDB>(std::string(":memory:"));
        std::ifstream in(NOCTILO_NEWS_SCHEMA);
        std::stringstream ddl;
        ddl << in.rdbuf();
        // One statement per call: the connection runs one at a time.
        std::string text = ddl.str();
        for (std::size_t start = 0, end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
            made->Connection()->Execute(text.substr(start, end - start + 1));
        return made;
    }();
    return *db;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const auto root = Morvane::Json::parse(data, data + size, nullptr, false);
    if (root.is_discarded()) return 0;
    const auto page = NewsFeedDataDownloader::ParseNewsChangesFeed(root);
    if (!page) return 0;
    auto& db = Store();
    db.UpdateNewsFeedLanguage("en");
    if (!db.ApplyNewsChangesFeed(&page->Changes, page->FeedCursor, "2026-01-01T00:00:00.000Z")) __builtin_trap();
    if (db.GetNewsFeedCursor() != page->FeedCursor) __builtin_trap(); // the cursor goes with its page
    for (const auto& [id, node] : page->Changes) {
        auto item = db.GetNewsFeedItem(id);
        if (!node && item) __builtin_trap(); // a removed news is gone
        if (item) {
            if (item->ID != id) __builtin_trap();
            db.FillFullNewsFeedItemData(*item);
            (void)item->Description();
            (void)item->Links();
        }
    }
    const auto items = db.GetNewsFeedItems();
    if (!items || items->size() > page->Changes.size()) __builtin_trap();
    return 0;
}
