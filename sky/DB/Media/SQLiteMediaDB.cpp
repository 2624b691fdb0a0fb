/*
 * Stores which pictures belong to a sky object or a calendar event, and reads them back in one
 * language with English as the fallback. The public GetMedia and UpdateMedia pairs forward to one
 * shared template, which gets its key, row type and statements from a small kind struct. An update
 * first reads the stored state through that same read, then writes only the differences inside one
 * transaction. Both paths need the connection opened by the constructor, which stays unset when
 * the seed copy could not be prepared and is released by Dispose.
 */
#include "sky/DB/Media/SQLiteMediaDB.h"

#include "common/SQLite/SQLiteFactory.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SQLiteSeedCopy.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Morvane::Sky {

using Service::Media::ImageContent;
using Service::Media::ImageMediaItem;
using Service::Media::MediaItemContent;

namespace {

constexpr const char* kLogTitle = "SQLiteMediaDB";
// Yields the create statement of object_media, so the log of a failed read can show whether that
// table exists and with which columns.
constexpr const char* kTableTestSql = "select sql from sqlite_schema where type='table' and name='object_media';";

// A function-local static is built on first use and its construction is thread-safe, so the lock
// is ready however early the first store is made.
std::mutex& CopySyncRoot() {
    static std::mutex m;
    return m;
}

// A stored JSON column; unreadable text fails the whole read, as a broken row would.
std::optional<Json> ParseColumn(const std::optional<std::string>& text) {
    // A NULL column is a valid value meaning no list, not a read error.
    if (!text) return std::nullopt;
    std::string error;
    auto parsed = Engine::JsonReader::Parse<Json>(*text, "a stored media column", &error);
    // Travels through Convert to the catch in MediaStoreOps::Read, so one broken column turns the
    // whole result into none instead of a partial set.
    if (!parsed) throw std::runtime_error(error);
    return parsed;
}

// One body for both join rows, which carry the same image fields; a row type lacking one of them
// fails to compile here.
template <class Row>
std::shared_ptr<const ImageContent> ConvertRow(const Row& row) {
    // Kept in named locals because the parse calls below take pointers into them.
    const auto copyrights = ParseColumn(row.copyrights);
    const auto thumbnails = ParseColumn(row.thumbnails);
    return std::make_shared<const ImageContent>(
        row.langCode, row.name, row.description, MediaItemContent::ParseCopyrights(copyrights ? &*copyrights : nullptr),
        row.sourceUrl, MediaItemContent::ParseThumbnails(row.mediaId, thumbnails ? &*thumbnails : nullptr),
        row.downloadUrl, row.shareUrl);
}

// None equals only none: a missing list and a present but empty one count as different, so going
// from one to the other makes an update rewrite the picture.
template <class T>
bool ListsEqual(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

} // namespace

// What differs between the media of sky objects and of events: the key, the
// role type, the rows and the statements. The algorithms are shared below.
struct ObjectMediaKind {
    using Key = SkyObjectKey;
    using Type = SkyObjectMediaType;
    using JoinRow = MediaDAL::object_media_join_image;
    static constexpr const char* kReadTitle = "SQLiteMediaDB.GetMedia(Sky Object)";
    // A key of object type and id has no empty form, so only the language can stop a call early.
    static bool Empty(const Key&) { return false; }
    // The order must follow the placeholders of the select: object type, object id, language.
    static SQLite::Args ReadArgs(const Key& key, const std::string& language) {
        return SQLite::MakeArgs(static_cast<std::int32_t>(key.first), key.second, language);
    }
    static const char* ReadSql() { return SQLiteMediaDB::Select_ObjectMedia_Join_Image_Sql; }
    // The media type is stored as its number and cast back on reading, so renumbering the enum
    // would move stored links to other lists.
    static void InsertLink(SQLite::ISQLiteConnection& db, const Key& key, Type type, const std::string& mediaId) {
        db.InsertOrReplace(MediaDAL::object_media{static_cast<std::int32_t>(key.first), key.second,
                                                  static_cast<std::int32_t>(type), mediaId});
    }
    // All four values are needed to hit one link: the same picture may be linked under another
    // type or to another object.
    static void DeleteLink(SQLite::ISQLiteConnection& db, const Key& key, Type type, const std::string& mediaId) {
        db.Execute(SQLiteMediaDB::Delete_ObjectMedia, SQLite::MakeArgs(static_cast<std::int32_t>(key.first), key.second,
                                                                       static_cast<std::int32_t>(type), mediaId));
    }
};

// Must offer the same static members as ObjectMediaKind, since MediaStoreOps calls them by name
// for either kind.
struct EventMediaKind {
    using Key = std::string;
    using Type = CalendarEventMediaType;
    using JoinRow = MediaDAL::event_media_join_image;
    static constexpr const char* kReadTitle = "SQLiteMediaDB.GetMedia(Event)";
    static bool Empty(const Key& key) { return key.empty(); }
    static SQLite::Args ReadArgs(const Key& key, const std::string& language) {
        return SQLite::MakeArgs(key, language);
    }
    static const char* ReadSql() { return SQLiteMediaDB::Select_EventMedia_Join_Image_Sql; }
    static void InsertLink(SQLite::ISQLiteConnection& db, const Key& key, Type type, const std::string& mediaId) {
        db.InsertOrReplace(MediaDAL::event_media{key, static_cast<std::int32_t>(type), mediaId});
    }
    static void DeleteLink(SQLite::ISQLiteConnection& db, const Key& key, Type type, const std::string& mediaId) {
        db.Execute(SQLiteMediaDB::Delete_EventMedia, SQLite::MakeArgs(key, static_cast<std::int32_t>(type), mediaId));
    }
};

// Holds no state of its own; it works on the connection and the error report of the store passed
// in, which it reaches as a friend.
template <class Kind>
struct MediaStoreOps {
    using Type = typename Kind::Type;
    using Set = MediaSet<Type>;

    // Returns none for an empty language or key and for a failed read, but an empty set when the
    // query simply finds no rows.
    static std::optional<Set> Read(SQLiteMediaDB& self, const typename Kind::Key& key, const std::string& language) {
        if (language.empty() || Kind::Empty(key)) return std::nullopt;
        try {
            // Thrown inside the try so that a missing connection is logged and answered in the
            // same way as a failed query.
            if (!self.connection_) throw std::runtime_error("no connection to the media database");
            // The statement also fetches English rows, so a picture without a text in the asked
            // language still appears.
            const auto rows = self.connection_->template Query<typename Kind::JoinRow>(Kind::ReadSql(),
                                                                                       Kind::ReadArgs(key, language));
            // One content per picture: the asked language wins over English in any row order.
            std::map<std::string, std::shared_ptr<const ImageMediaItem>> chosen;
            for (const auto& row : rows) {
                auto it = chosen.find(row.mediaId);
                // Keeps an entry already in the asked language and replaces any other. For "de",
                // rows en then de end with de, and rows de then en keep de because the second is
                // skipped.
                if (it != chosen.end() && it->second->Content()->LangCode() == language) continue;
                chosen[row.mediaId] =
                    std::make_shared<const ImageMediaItem>(row.mediaId, std::nullopt, SQLiteMediaDB::Convert(row));
            }
            // A picture with rows in both languages is still one entry of its list.
            Set set;
            std::set<std::pair<std::int32_t, std::string>> listed;
            for (const auto& row : rows) {
                // The join gives one row per language, so a picture linked once with en and de
                // texts arrives twice; the second emplace fails and is skipped. The type is part
                // of the pair, so the same picture may still stand in two lists.
                if (!listed.emplace(row.mediaType, row.mediaId).second) continue;
                // The lookup cannot fail, as the loop above left an entry for each row's picture.
                // Lists follow the order of the rows.
                set.Get(static_cast<Type>(row.mediaType)).push_back(chosen.at(row.mediaId));
            }
            return set;
        } catch (const std::exception& e) {
            self.ReportFailedRead(Kind::kReadTitle, e);
            return std::nullopt;
        }
    }

    // Makes the stored links of one key match the given set and returns whether any write was
    // issued. Database errors are not caught here, unlike in Read.
    static bool Update(SQLiteMediaDB& self, const typename Kind::Key& key, const std::string& language,
                       const Set* media, const std::vector<Type>& keptTypes) {
        // Tested before the connection, so a null set or an empty key or language gives false even
        // when the store has no connection. A null set changes nothing, while an empty set removes
        // the links found, apart from the kept types.
        if (language.empty() || !media || Kind::Empty(key)) return false;
        if (!self.connection_) throw std::runtime_error("SQLiteMediaDB.UpdateMedia: no connection to the database");
        bool wrote = false;
        self.connection_->RunInTransaction([&] {
            auto& db = *self.connection_;
            std::set<std::pair<Type, std::string>> storedLinks;
            std::map<std::pair<std::string, std::string>, std::shared_ptr<const ImageContent>> storedContents;
            // A failed read is treated as nothing stored: each usable item is then written again
            // and no link is deleted.
            if (auto stored = Read(self, key, language)) {
                for (const auto& [type, items] : stored->lists)
                    for (const auto& item : items) {
                        storedLinks.emplace(type, item->Id());
                        // Keyed by picture and language, because Read may have fallen back to
                        // English. If only en is stored and the new content is de, the lookup
                        // below misses and a de row is added beside the en one.
                        storedContents[{item->Id(), item->Content()->LangCode().value_or("")}] = item->Content();
                    }
            }
            std::set<std::pair<Type, std::string>> newLinks;
            for (const auto& [type, items] : media->lists) {
                for (const auto& item : items) {
                    // Skipped before newLinks is filled, so an entry without content does not keep
                    // its stored link.
                    if (!item || !item->Content()) continue;
                    const ImageContent& content = *item->Content();
                    auto stored = storedContents.find({item->Id(), content.LangCode().value_or("")});
                    // Unchanged content is not written, which lets a repeated update with the same
                    // data return false.
                    if (stored == storedContents.end() || !SQLiteMediaDB::AreEqual(stored->second.get(), &content)) {
                        db.InsertOrReplace(SQLiteMediaDB::Convert(item->Id(), content));
                        wrote = true;
                    }
                    // Recorded even when the link is already stored; otherwise the loop below
                    // would delete it.
                    newLinks.emplace(type, item->Id());
                    if (!storedLinks.contains({type, item->Id()})) {
                        Kind::InsertLink(db, key, type, item->Id());
                        wrote = true;
                    }
                }
            }
            // With stored links A:p1, A:p2 and B:p3, a new set holding only A:p1 and B among the
            // kept types, p2 is unlinked and p3 stays. Links carry no language, so a removal
            // counts for all languages.
            for (const auto& link : storedLinks) {
                if (newLinks.contains(link)) continue;
                if (std::find(keptTypes.begin(), keptTypes.end(), link.first) != keptTypes.end()) continue;
                Kind::DeleteLink(db, key, link.first, link.second);
                wrote = true;
            }
        });
        return wrote;
    }
};

// A given path is opened as it is, without any seed copy; without one, the file name carries the
// app version, so each version works on its own file.
SQLiteMediaDB::SQLiteMediaDB(const std::optional<std::string>& dbPath) {
    std::string path;
    if (dbPath) {
        path = *dbPath;
    } else {
        path = CombineDbPath(Versions::Version().ToString());
        // The values are positional, so their order has to match what SQLiteSeedCopy expects.
        const SQLiteSeedCopy copy{kLogTitle,
                                  CombineInBundleDbPath(),
                                  VersionPrefKey,
                                  [](const std::string& suffix) { return CombineDbPath(suffix); },
                                  [](const std::optional<std::vector<std::uint8_t>>&) {
                                      // Only logs; the bytes passed to the callback are ignored.
                                      Engine::Debug::LogError(std::string(kLogTitle) + ": No DB file to copy: " +
                                                              CombineInBundleDbPath() + ". ");
                                  },
                                  {},
                                  false};
        // Leaves path_ empty and connection_ null, a state the other methods check for.
        if (!copy.Prepare(path, CopySyncRoot())) return;
    }
    // Kept for the report of a failed read, so that it names the file really in use.
    path_ = path;
    connection_ = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
}

// Harmless after an explicit Dispose, which returns early the second time.
SQLiteMediaDB::~SQLiteMediaDB() { Dispose(); }

std::unique_ptr<SQLiteMediaDB> SQLiteMediaDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteMediaDB>(dbPath);
}

// A suffix of "5.1" gives "media5.1.sqlite".
std::string SQLiteMediaDB::CombineDbFilename(const std::string& suffix) { return "media" + suffix + ".sqlite"; }

std::string SQLiteMediaDB::CombineDbPath(const std::string& suffix) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / CombineDbFilename(suffix)).string();
}

// Uses forward slashes on every platform, giving "catalogs/media.sqlite", whereas CombineDbPath
// uses the platform's own separators.
std::string SQLiteMediaDB::CombineInBundleDbPath() {
    return (std::filesystem::path("catalogs") / DbFilename).generic_string();
}

// Closes before releasing, and may be called repeatedly. Afterwards reads answer none and updates
// throw, and a pointer taken earlier from Connection is no longer valid.
void SQLiteMediaDB::Dispose() {
    if (disposed_) return;
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    disposed_ = true;
}

SQLiteMediaDB::ContentPtr SQLiteMediaDB::Convert(const DAL::object_media_join_image& row) { return ConvertRow(row); }
SQLiteMediaDB::ContentPtr SQLiteMediaDB::Convert(const DAL::event_media_join_image& row) { return ConvertRow(row); }

// The reverse of the row conversions: lists become JSON text and a missing list stays none. A
// missing language is written as empty text, the same replacement Update uses in its lookup key.
SQLiteMediaDB::DAL::image SQLiteMediaDB::Convert(const std::string& mediaId, const ImageContent& content) {
    const auto text = [](const std::optional<Json>& json) -> std::optional<std::string> {
        if (!json) return std::nullopt;
        return json->dump();
    };
    return DAL::image{mediaId,
                      content.LangCode().value_or(""),
                      content.Name(),
                      content.Description(),
                      content.SourceUrl(),
                      content.DownloadUrl(),
                      content.ShareUrl(),
                      text(MediaItemContent::ToJson(content.Copyrights())),
                      text(MediaItemContent::ToJson(content.Thumbnails()))};
}

bool SQLiteMediaDB::AreEqual(const ImageContent* a, const ImageContent* b) {
    // Two nulls are equal, and a null never equals a content.
    if (!a || !b) return !a && !b;
    return a->LangCode() == b->LangCode() && a->Name() == b->Name() && a->Description() == b->Description() &&
           a->SourceUrl() == b->SourceUrl() && a->DownloadUrl() == b->DownloadUrl() &&
           ListsEqual(a->Copyrights(), b->Copyrights()) && ListsEqual(a->Thumbnails(), b->Thumbnails());
}

// Logs the state of the database first and the error after it. When the constructor stopped early
// path_ is empty, so the path it would have used is built again.
void SQLiteMediaDB::ReportFailedRead(const std::string& title, const std::exception& e) {
    SQLiteLogHelper::LogDbState(title, path_.empty() ? CombineDbPath(Versions::Version().ToString()) : path_,
                                [this]() -> std::optional<std::string> {
                                    // Must be tested here, because a missing connection is itself
                                    // one of the failures reported.
                                    if (!connection_) return std::nullopt;
                                    return connection_->ExecuteScalar<std::string>(kTableTestSql);
                                });
    SQLiteLogHelper::ReportError(title + ": " + e.what());
}

bool SQLiteMediaDB::UpdateMedia(const SkyObjectKey& skyObject, const std::string& language,
                                const SkyObjectMediaSet* media, const std::vector<SkyObjectMediaType>& keptTypes) {
    return MediaStoreOps<ObjectMediaKind>::Update(*this, skyObject, language, media, keptTypes);
}

// An empty event id is refused with false, a case the sky object overload does not have.
bool SQLiteMediaDB::UpdateMedia(const std::string& eventId, const std::string& language,
                                const CalendarEventMediaSet* media,
                                const std::vector<CalendarEventMediaType>& keptTypes) {
    return MediaStoreOps<EventMediaKind>::Update(*this, eventId, language, media, keptTypes);
}

// None means the read failed or the language was empty; an object without pictures gives an empty
// set.
std::optional<SkyObjectMediaSet> SQLiteMediaDB::GetMedia(const SkyObjectKey& skyObject, const std::string& language) {
    return MediaStoreOps<ObjectMediaKind>::Read(*this, skyObject, language);
}

std::optional<CalendarEventMediaSet> SQLiteMediaDB::GetMedia(const std::string& eventId, const std::string& language) {
    return MediaStoreOps<EventMediaKind>::Read(*this, eventId, language);
}

} // namespace Morvane::Sky
