/*
 * Keeps the news feed in an SQLite file and rebuilds articles from its rows. Opening it may first
 * copy the bundled database to a working file named after the app version, and then makes sure the
 * parameter rows exist. A page of changes is parsed node by node and stored together with its
 * cursor and upload date in one transaction. Articles are read in two steps: base data for lists
 * and single items, and the longer texts and buttons when FillFullNewsFeedItemData asks for them.
 * If the working file cannot be prepared there is no connection, and the methods check for that
 * before using it.
 */
#include "common/Services/NewsFeed/SQLiteNewsFeedDB.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "common/SQLite/SQLiteFactory.h"
#include "common/SQLite/WorkingCopyCheck.h"
#include "common/Services/NewsFeed/NewsFeedParsers.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Service::NewsFeed {
namespace {

using DAL = NewsFeedDAL;

constexpr const char* kTitle = "SQLiteNewsFeedDB";
constexpr const char* kCursor = "cursor";
constexpr const char* kUploadDate = "upload_date";
constexpr const char* kLanguage = "language";

// One mutex for all instances, made on first use, so two of them cannot prepare the working file
// at the same time.
std::mutex& CopySyncRoot() {
    static std::mutex m;
    return m;
}

// The table name is joined into the text because SQL placeholders can stand only for values;
// callers pass fixed names, and the id is bound.
std::string DeleteByNewsIdSql(const char* table) { return std::string("DELETE FROM ") + table + " WHERE news_id = ?;"; }

enum class Kind { String, Boolean, Number, Object, Array };

// Number accepts whole and fractional values alike.
bool HasKind(const Json& v, Kind kind) {
    switch (kind) {
    case Kind::String: return v.is_string();
    case Kind::Boolean: return v.is_boolean();
    case Kind::Number: return v.is_number();
    case Kind::Object: return v.is_object();
    case Kind::Array: return v.is_array();
    }
    return false;
}

// Strings are stored without JSON quotes and booleans as "True" or "False". Other values keep
// their JSON text, so the tags array ["a","b"] is stored as exactly that and can be parsed again
// on reading.
std::string StoredText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    return v.dump();
}

// Reads one key into its column: a missing or null value leaves NULL, a
// value of another type fails with the field's word.
bool ReadColumn(const Json& node, const char* key, Kind kind, const char* word, DAL::Text& column) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return true;
    if (!HasKind(*it, kind)) {
        Engine::Debug::LogError(std::string("SQLiteNewsFeedDB: error parse news ") + word + "!");
        return false;
    }
    column = StoredText(*it);
    return true;
}

// An article without object rows gets none, not an empty list; EventsOf follows the same rule.
std::optional<std::vector<NewsFeedSkyObject>> ObjectsOf(const std::map<std::string, std::vector<NewsFeedSkyObject>>& m,
                                                        const std::string& id) {
    auto it = m.find(id);
    if (it == m.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::string>> EventsOf(const std::map<std::string, std::vector<std::string>>& m,
                                                 const std::string& id) {
    auto it = m.find(id);
    if (it == m.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

} // namespace

// A path passed in is opened as it is, with no copying and no damage check. Without one, the file
// of the current version is prepared first, and a failure there leaves connection_ null.
SQLiteNewsFeedDB::SQLiteNewsFeedDB(const std::optional<std::string>& dbPath) {
    std::string path;
    if (dbPath) {
        path = *dbPath;
    } else {
        path = CombineDbPath(Versions::Version().ToString());
        if (!PrepareWorkingFile(path)) return;
    }
    connection_ = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
    EnsureFeedParams();
}

SQLiteNewsFeedDB::~SQLiteNewsFeedDB() { Dispose(); }

// Version "1.2" gives "news1.2.sqlite", and an empty version gives "news.sqlite".
std::string SQLiteNewsFeedDB::CombineDbPath(const std::string& version) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / ("news" + version + ".sqlite")).string();
}

// Uses generic_string because this is a resource path, which keeps forward slashes on every
// platform.
std::string SQLiteNewsFeedDB::CombineInBundleDbPath() {
    return (std::filesystem::path("catalogs") / DbFilename).generic_string();
}

bool SQLiteNewsFeedDB::PrepareWorkingFile(const std::string& path) {
    std::lock_guard guard(CopySyncRoot());
    // On the first launch of a new version the previous version's file and the one without a
    // version are deleted. Their news is not carried over; the new file starts from the bundled
    // database.
    if (Versions::IsNewVersionLaunch()) {
        Utils::DeleteFileSafe(CombineDbPath(Versions::PreviousVersion().ToString()));
        Utils::DeleteFileSafe(CombineDbPath(""));
    }
    // A damaged copy is replaced once here; the fresh one is not checked again.
    const auto check =
        SQLite::WorkingCopyCheck::Reading<DAL::news, DAL::news_objects, DAL::news_events, DAL::feed_params>();
    // The damage check runs only when the file exists. A sound file is kept and ends the work
    // here, while a discarded one falls through to the copy below.
    if (Utils::IsFileExists(path) && !check.DiscardIfDamaged(kTitle, path)) return true;
    auto resource = Engine::Resources::LoadBytes(CombineInBundleDbPath());
    if (!resource || resource->empty()) {
        Engine::Debug::LogError(std::string(kTitle) + ": No DB file to copy: " + CombineInBundleDbPath() + ".");
        return false;
    }
    // Written beside and renamed, so a short write never becomes the working file.
    if (!Utils::WriteAllBytesSafe(path, *resource)) {
        Engine::Debug::LogError(std::string(kTitle) + ": cannot copy the DB to " + path);
        return false;
    }
    resource.reset();
    Engine::Debug::Log(std::string(kTitle) + ": DB is copied from bundle.");
    return true;
}

// Rows that already exist keep their values, as OR IGNORE skips them. The names in the statement
// must match kCursor, kUploadDate and kLanguage, because UpdateParam changes nothing when its row
// is missing.
void SQLiteNewsFeedDB::EnsureFeedParams() {
    if (!connection_) return;
    try {
        // Parameters are only ever updated; a file without a row would never keep its cursor.
        connection_->Execute("INSERT OR IGNORE INTO feed_params (name, param) VALUES ('cursor', ''), "
                             "('upload_date', ''), ('language', '');");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTitle) + ": cannot check the feed parameters: " + e.what());
    }
}

// May be called more than once, and the destructor calls it too. Resetting the connection makes
// later calls take their no-connection path.
void SQLiteNewsFeedDB::Dispose() {
    if (disposed_) return;
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    disposed_ = true;
}

// ---- parameters

std::optional<std::string> SQLiteNewsFeedDB::ReadParam(const char* name, const char* operation, const char* what) {
    // A missing connection and a missing row are thrown so that they share the log line below with
    // database errors. A row that still holds its initial '' gives empty text, which is not the
    // same as none.
    try {
        if (!connection_) throw std::runtime_error("no connection");
        auto row = connection_->Find<DAL::feed_params>(std::string(name));
        if (!row) throw std::runtime_error(std::string("no row ") + name);
        return row->param;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTitle) + "." + operation + ": can't get " + what + ", message [" +
                                e.what() + "]");
        return std::nullopt;
    }
}

// None is stored as SQL NULL. There is no check or catch here: both callers test the connection
// first and call this inside their transaction.
void SQLiteNewsFeedDB::UpdateParam(const char* name, const std::optional<std::string>& value) {
    connection_->Execute(
        "UPDATE feed_params SET param = ? WHERE name = ?;",
        SQLite::Args{value ? SQLite::Orm::Value(*value) : SQLite::Orm::Value(), SQLite::Orm::Value(std::string(name))});
}

std::optional<std::string> SQLiteNewsFeedDB::GetNewsFeedCursor() {
    return ReadParam(kCursor, "GetNewsFeedCursor", "cursor");
}
std::optional<std::string> SQLiteNewsFeedDB::GetNewsFeedUploadDate() {
    return ReadParam(kUploadDate, "GetNewsFeedUploadDate", "upload date");
}
std::optional<std::string> SQLiteNewsFeedDB::GetNewsFeedLanguage() {
    return ReadParam(kLanguage, "GetNewsFeedLanguage", "language");
}

void SQLiteNewsFeedDB::UpdateNewsFeedLanguage(const std::string& feedLanguage) {
    if (!connection_) return;
    try {
        // One transaction, so articles, cursor and language change together. If the old cursor
        // stayed beside the emptied tables, it would stand for news that is no longer stored.
        connection_->RunInTransaction([&] {
            connection_->Execute("DELETE FROM news;");
            connection_->Execute("DELETE FROM news_objects;");
            connection_->Execute("DELETE FROM news_events;");
            UpdateParam(kCursor, std::string());
            UpdateParam(kUploadDate, std::string());
            UpdateParam(kLanguage, feedLanguage);
        });
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTitle) + ".UpdateNewsFeedLanguage: " + e.what());
    }
}

// ---- pages

std::optional<SQLiteNewsFeedDB::ParsedNode> SQLiteNewsFeedDB::ParseNode(const Json& node) {
    // Turns one feed node into a news row with its object and event lists, without touching the
    // database. None means the node is unusable as a whole; the caller then skips it.
    if (!node.is_object()) {
        Engine::Debug::LogError("SQLiteNewsFeedDB: error parse news node!");
        return std::nullopt;
    }
    auto contentIt = node.find("content");
    if (contentIt == node.end() || !contentIt->is_object()) {
        Engine::Debug::LogError("SQLiteNewsFeedDB: error parse news content!");
        return std::nullopt;
    }
    const Json& content = *contentIt;
    ParsedNode parsed;
    DAL::news& r = parsed.row;
    DAL::Text id;
    // The chain stops at the first value of a wrong type, and that rejects the node: a "title" of
    // 5 fails, while a missing "title" leaves its column NULL. Titles, texts and reading time come
    // from "content", the other values from the node itself. The JSON key "text" goes to the
    // description column.
    const bool ok = ReadColumn(node, "id", Kind::String, "id", id) &&
                    ReadColumn(node, "evergreen", Kind::Boolean, "evergreen", r.evergreen) &&
                    ReadColumn(content, "title", Kind::String, "title", r.title) &&
                    ReadColumn(content, "enTitle", Kind::String, "enTitle", r.en_title) &&
                    ReadColumn(content, "metaTitle", Kind::String, "metaTitle", r.meta_title) &&
                    ReadColumn(content, "preview", Kind::String, "preview", r.preview) &&
                    ReadColumn(content, "text", Kind::String, "description", r.description) &&
                    ReadColumn(content, "readingTime", Kind::Number, "reading time", r.reading_time) &&
                    ReadColumn(node, "shareUrl", Kind::String, "share url", r.share_url) &&
                    ReadColumn(node, "copyright", Kind::Object, "copyright", r.copyright) &&
                    ReadColumn(node, "date", Kind::String, "date", r.date) &&
                    ReadColumn(node, "tags", Kind::Array, "tags", r.tags) &&
                    ReadColumn(node, "topics", Kind::Array, "topics", r.topics) &&
                    ReadColumn(node, "buttons", Kind::Array, "buttons", r.buttons) &&
                    ReadColumn(node, "nxButtons", Kind::Array, "buttonsNx", r.buttons_nx) &&
                    ReadColumn(node, "promoApps", Kind::Array, "promo apps", r.promo_apps) &&
                    ReadColumn(node, "image", Kind::Object, "image", r.image) &&
                    ReadColumn(node, "textImages", Kind::Array, "text images", r.text_images) &&
                    ReadColumn(node, "textBannersItems", Kind::Array, "text banners", r.text_banners);
    if (!ok) return std::nullopt;
    // ReadColumn accepts a missing id like any other missing value, so the check has to be made
    // here.
    if (!id || id->empty()) {
        // A row without a key could never be read back or removed.
        Engine::Debug::LogError("SQLiteNewsFeedDB: error parse news id!");
        return std::nullopt;
    }
    r.id = *id;
    // Absent or null means no objects, but any other value that is not an array rejects the node.
    if (auto it = node.find("skyObjects"); it != node.end() && !it->is_null()) {
        if (!it->is_array()) {
            Engine::Debug::LogError("SQLiteNewsFeedDB: error parse news objects!");
            return std::nullopt;
        }
        for (const Json& element : *it) parsed.objects.push_back(NewsFeedParsers::ParseSkyObject(element));
    }
    if (auto it = node.find("events"); it != node.end() && !it->is_null()) {
        if (!it->is_array()) {
            Engine::Debug::LogError("SQLiteNewsFeedDB: error parse news events!");
            return std::nullopt;
        }
        // An event whose id is not a string is kept as empty text and does not reject the node:
        // ids "e1" and 7 give "e1" and "".
        for (const Json& element : *it) {
            const Json* eventId = NewsFeedParsers::Member(&element, "id");
            parsed.events.push_back(eventId && eventId->is_string() ? eventId->get<std::string>() : std::string());
        }
    }
    return parsed;
}

// Removes only the object and event rows. The row in news is deleted or replaced by
// ApplyNewsChangesFeed.
void SQLiteNewsFeedDB::DeleteNews(const std::string& id) {
    connection_->Execute(DeleteByNewsIdSql("news_objects"), SQLite::MakeArgs(id));
    connection_->Execute(DeleteByNewsIdSql("news_events"), SQLite::MakeArgs(id));
}

bool SQLiteNewsFeedDB::ApplyNewsChangesFeed(const NewsChanges* newsChanges,
                                            const std::optional<std::string>& feedCursor,
                                            const std::string& uploadDate) {
    // No changes counts as success, and the stored cursor and upload date stay as they were. False
    // is returned when there is no connection or the transaction failed.
    if (!newsChanges) return true;
    if (!connection_) return false;
    try {
        connection_->RunInTransaction([&] {
            for (const auto& [id, node] : *newsChanges) {
                // An entry without a node means the article was removed from the feed.
                if (!node) {
                    DeleteNews(id);
                    connection_->Delete<DAL::news>(id);
                    continue;
                }
                auto parsed = ParseNode(*node);
                // A node that cannot be parsed is logged and skipped. A row stored earlier for it
                // stays, and the rest of the page and the new cursor are still written.
                if (!parsed) {
                    Engine::Debug::LogError("Error parse news! news id " + id);
                    continue;
                }
                connection_->InsertOrReplace(parsed->row);
                // Old object and event rows must go before the new ones are inserted, or they
                // would pile up: an article stored with object 3 and sent again with 3 and 4 would
                // end up with 3, 3, 4. The key is the id inside the node, not the key of the
                // change map.
                DeleteNews(parsed->row.id);
                for (const auto& o : parsed->objects)
                    connection_->Insert(DAL::news_objects{parsed->row.id, o.Type, o.Id});
                for (const auto& e : parsed->events) connection_->Insert(DAL::news_events{parsed->row.id, e});
            }
            // Written in the same transaction as the articles, so the cursor does not move forward
            // when storing the page fails.
            UpdateParam(kCursor, feedCursor);
            UpdateParam(kUploadDate, uploadDate);
        });
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTitle) + ".ApplyNewsChangesFeed: " + e.what());
        return false;
    }
}

// ---- items

SQLiteNewsFeedDB::ObjectsById SQLiteNewsFeedDB::ReadObjects(const std::optional<std::string>& newsId) {
    // Reads one article's rows when an id is given, otherwise the whole table, grouped by news id.
    // Ordering by rowid returns the objects in the order they were inserted, which is the order of
    // the feed's array.
    ObjectsById out;
    const auto rows =
        newsId ? connection_->Query<DAL::news_objects>("SELECT * FROM news_objects WHERE news_id = ? ORDER BY rowid;",
                                                       SQLite::MakeArgs(*newsId))
               : connection_->Query<DAL::news_objects>("SELECT * FROM news_objects ORDER BY rowid;");
    // The record takes the id first and the type second, the reverse of the order used when
    // inserting the row. NULL columns become empty text.
    for (const auto& r : rows)
        out[r.news_id.value_or("")].push_back(NewsFeedSkyObject{r.object_id.value_or(""), r.object_type.value_or("")});
    return out;
}

SQLiteNewsFeedDB::EventsById SQLiteNewsFeedDB::ReadEvents(const std::optional<std::string>& newsId) {
    // Works like ReadObjects, with the event ids as plain strings.
    EventsById out;
    const auto rows =
        newsId ? connection_->Query<DAL::news_events>("SELECT * FROM news_events WHERE news_id = ? ORDER BY rowid;",
                                                      SQLite::MakeArgs(*newsId))
               : connection_->Query<DAL::news_events>("SELECT * FROM news_events ORDER BY rowid;");
    for (const auto& r : rows) out[r.news_id.value_or("")].push_back(r.event_id.value_or(""));
    return out;
}

// The single place that maps a row to base data, so lists, single items and refills agree. The
// columns are passed on as stored text.
void SQLiteNewsFeedDB::FillBase(NewsFeedItem& item, const DAL::news& row, const ObjectsById& objects,
                                const EventsById& events) {
    item.FillBaseData(row.id, row.date, row.evergreen, row.image, row.share_url, row.tags, row.reading_time,
                      row.preview, row.topics, row.title, row.en_title, row.meta_title, ObjectsOf(objects, row.id),
                      EventsOf(events, row.id));
}

std::optional<std::vector<NewsFeedItemPtr>> SQLiteNewsFeedDB::GetNewsFeedItems() {
    if (!connection_) return std::nullopt;
    try {
        // Three queries serve the whole list, and the maps join them by id in memory. For 100
        // articles that is 3 queries, where two more per article would make 201.
        const auto rows = connection_->Query<DAL::news>("SELECT * FROM news ORDER BY rowid;");
        const auto objects = ReadObjects(std::nullopt);
        const auto events = ReadEvents(std::nullopt);
        std::vector<NewsFeedItemPtr> items;
        items.reserve(rows.size());
        for (const auto& row : rows) {
            // A row with an empty id is left out, as GetNewsFeedItem also refuses it.
            if (row.id.empty()) continue;
            auto item = std::make_shared<NewsFeedItem>(row.id);
            FillBase(*item, row, objects, events);
            items.push_back(std::move(item));
        }
        return items;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTitle) + ".GetNewsFeedItems: " + e.what());
        return std::nullopt;
    }
}

NewsFeedItemPtr SQLiteNewsFeedDB::GetNewsFeedItem(const std::string& newsId) {
    try {
        // The failures are thrown so that one handler logs them with the id and returns null; an
        // unknown id therefore writes an error line too.
        if (!connection_) throw std::runtime_error("no connection");
        auto row = connection_->Find<DAL::news>(newsId);
        if (!row) throw std::runtime_error("no row");
        if (row->id.empty()) throw std::runtime_error("empty id");
        auto item = std::make_shared<NewsFeedItem>(row->id);
        FillBase(*item, *row, ReadObjects(newsId), ReadEvents(newsId));
        return item;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("SQLiteNewsFeedDB.GetNewsFeedItem: can't get news feed item for [" + newsId +
                                "], message [" + e.what() + "]");
        return nullptr;
    }
}

void SQLiteNewsFeedDB::RefillBaseNewsFeedItemData(NewsFeedItem& newsFeedItem) {
    if (!connection_) return;
    try {
        // Updates the caller's object in place, so other holders of the same item see the new
        // data. If the row is gone, the item keeps what it had.
        auto row = connection_->Find<DAL::news>(newsFeedItem.ID);
        if (!row) return;
        FillBase(newsFeedItem, *row, ReadObjects(row->id), ReadEvents(row->id));
    } catch (const std::exception&) {
    }
}

void SQLiteNewsFeedDB::FillFullNewsFeedItemData(NewsFeedItem& newsFeedItem) {
    if (!connection_) return;
    try {
        auto row = connection_->Find<DAL::news>(newsFeedItem.ID);
        if (!row) return;
        // Passes on just the columns that FillBase leaves out, so base data already in the item is
        // not read again.
        newsFeedItem.FillFullData(row->description, row->text_images, row->text_banners, row->copyright, row->buttons,
                                  row->buttons_nx, row->promo_apps);
    } catch (const std::exception&) {
    }
}

} // namespace Morvane::Service::NewsFeed
