#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SQLite/ISQLiteConnection.h"
#include "common/Services/NewsFeed/INewsFeedDB.h"
#include "common/Services/NewsFeed/NewsFeedDAL.h"

namespace Morvane::Service::NewsFeed {

// The news store in SQLite. Without a path it works on the copy of the
// packaged database made for the running app version (a new version starts
// from a fresh copy, and so does a copy that fails its check); the copy is
// made under one lock for all instances. A
// file that lacks one of the feed's parameter rows gets it at open, so its
// cursor can be stored. Without a packaged copy it has no connection: reads
// answer none and writes fail. Main thread.
class SQLiteNewsFeedDB : public INewsFeedDB {
public:
    using DAL = NewsFeedDAL;
    static constexpr const char* DbFilename = "news.sqlite";

    explicit SQLiteNewsFeedDB(const std::optional<std::string>& dbPath = std::nullopt);
    ~SQLiteNewsFeedDB() override;
    SQLiteNewsFeedDB(const SQLiteNewsFeedDB&) = delete;
    SQLiteNewsFeedDB& operator=(const SQLiteNewsFeedDB&) = delete;

    // "news" + version + ".sqlite" in the persistent data folder.
    static std::string CombineDbPath(const std::string& version);
    static std::string CombineInBundleDbPath();
    SQLite::ISQLiteConnection* Connection() const { return connection_.get(); }

    std::optional<std::string> GetNewsFeedCursor() override;
    std::optional<std::string> GetNewsFeedUploadDate() override;
    std::optional<std::string> GetNewsFeedLanguage() override;
    void UpdateNewsFeedLanguage(const std::string& feedLanguage) override;
    bool ApplyNewsChangesFeed(const NewsChanges* newsChanges, const std::optional<std::string>& feedCursor,
                              const std::string& uploadDate) override;
    std::optional<std::vector<NewsFeedItemPtr>> GetNewsFeedItems() override;
    NewsFeedItemPtr GetNewsFeedItem(const std::string& newsId) override;
    void RefillBaseNewsFeedItemData(NewsFeedItem& newsFeedItem) override;
    void FillFullNewsFeedItemData(NewsFeedItem& newsFeedItem) override;
    void Dispose() override;

    // A node as its three parts; none (logged) when the node cannot be stored.
    struct ParsedNode {
        DAL::news row;
        std::vector<NewsFeedSkyObject> objects;
        std::vector<std::string> events;
    };
    static std::optional<ParsedNode> ParseNode(const Json& node);

private:
    using ObjectsById = std::map<std::string, std::vector<NewsFeedSkyObject>>;
    using EventsById = std::map<std::string, std::vector<std::string>>;

    static bool PrepareWorkingFile(const std::string& path);
    void EnsureFeedParams();
    std::optional<std::string> ReadParam(const char* name, const char* operation, const char* what);
    void UpdateParam(const char* name, const std::optional<std::string>& value);
    void DeleteNews(const std::string& id);
    ObjectsById ReadObjects(const std::optional<std::string>& newsId);
    EventsById ReadEvents(const std::optional<std::string>& newsId);
    static void FillBase(NewsFeedItem& item, const DAL::news& row, const ObjectsById& objects,
                         const EventsById& events);

    std::unique_ptr<SQLite::ISQLiteConnection> connection_;
    bool disposed_ = false;
};

} // namespace Morvane::Service::NewsFeed
