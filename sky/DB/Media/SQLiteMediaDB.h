#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/SQLite/ISQLiteConnection.h"
#include "common/Services/Media/ImageContent.h"
#include "sky/DB/Media/IMediaDB.h"
#include "sky/DB/Media/MediaDAL.h"

namespace Morvane::Sky {

// The media store in SQLite. Without a path it works on the copy of the
// packaged seed made for the running app version (one lock for all instances
// around the first copy). Pictures are never deleted, only their links: a
// picture another object still shows stays readable. Without a seed it has no
// connection: reads answer none and updates throw. Main thread in the app; the
// connection is opened thread-safe.
class SQLiteMediaDB : public IMediaDB {
public:
    using DAL = MediaDAL;

    static constexpr const char* DbFilename = "media.sqlite";
    static constexpr const char* VersionPrefKey = "SQLiteMediaDB.AppVersion";
    static constexpr const char* Select_ObjectMedia_Join_Image_Sql =
        "SELECT\n*\nFROM object_media INNER JOIN image ON object_media.mediaId = image.id\n"
        "WHERE object_media.objectType = ? AND object_media.objectId = ? AND\n"
        "(image.langCode = ? OR image.langCode = 'en');";
    static constexpr const char* Select_EventMedia_Join_Image_Sql =
        "SELECT\n*\nFROM event_media INNER JOIN image ON event_media.mediaId = image.id\n"
        "WHERE event_media.eventId = ? AND\n"
        "(image.langCode = ? OR image.langCode = 'en');";
    static constexpr const char* Delete_ObjectMedia =
        "DELETE FROM object_media WHERE objectType = ? AND objectId = ? AND mediaType = ? AND mediaId = ?;";
    static constexpr const char* Delete_EventMedia =
        "DELETE FROM event_media WHERE eventId = ? AND mediaType = ? AND mediaId = ?;";

    explicit SQLiteMediaDB(const std::optional<std::string>& dbPath = std::nullopt);
    ~SQLiteMediaDB() override;
    SQLiteMediaDB(const SQLiteMediaDB&) = delete;
    SQLiteMediaDB& operator=(const SQLiteMediaDB&) = delete;

    static std::unique_ptr<SQLiteMediaDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string CombineDbFilename(const std::string& suffix = {});
    static std::string CombineDbPath(const std::string& suffix = {});
    static std::string CombineInBundleDbPath();

    using ContentPtr = std::shared_ptr<const Service::Media::ImageContent>;
    // Throws when the stored copyrights or thumbnails cannot be read.
    static ContentPtr Convert(const DAL::object_media_join_image& row);
    static ContentPtr Convert(const DAL::event_media_join_image& row);
    static DAL::image Convert(const std::string& mediaId, const Service::Media::ImageContent& content);
    // Over everything but the share link, which alone is not worth a rewrite.
    static bool AreEqual(const Service::Media::ImageContent* a, const Service::Media::ImageContent* b);

    void Dispose();
    // None when no file was provided; for diagnostics and tests.
    SQLite::ISQLiteConnection* Connection() const { return connection_.get(); }

    bool UpdateMedia(const SkyObjectKey& skyObject, const std::string& language, const SkyObjectMediaSet* media,
                     const std::vector<SkyObjectMediaType>& keptTypes = {}) override;
    bool UpdateMedia(const std::string& eventId, const std::string& language, const CalendarEventMediaSet* media,
                     const std::vector<CalendarEventMediaType>& keptTypes = {}) override;
    std::optional<SkyObjectMediaSet> GetMedia(const SkyObjectKey& skyObject, const std::string& language) override;
    std::optional<CalendarEventMediaSet> GetMedia(const std::string& eventId, const std::string& language) override;

private:
    template <class Kind>
    friend struct MediaStoreOps;
    void ReportFailedRead(const std::string& title, const std::exception& e);

    std::string path_;
    std::unique_ptr<SQLite::ISQLiteConnection> connection_;
    bool disposed_ = false;
};

} // namespace Morvane::Sky
