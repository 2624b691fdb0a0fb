/*
 * Describes how rows of stored pictures, and of their links to sky objects and calendar events,
 * map to plain structs. Each struct holds data and a DescribeTable that pairs column names with
 * its own members; no query is run here. The picture columns are added by one shared helper, which
 * keeps the image row and both joined rows in agreement.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::Sky {

// Row structures of the media file (MediaSchema.sql), named like their tables,
// members in column order and named like the columns. The two join records
// receive the rows of the joined reads by column name; the image's own id is
// not mapped, as the link's mediaId is the same value.
struct MediaDAL {
    template <class T>
    using Mapping = SQLite::Orm::TableMapping<T>;

    // The eight picture columns the joined reads carry after the link's.
    template <class Row>
    static Mapping<Row> WithImageColumns(Mapping<Row> m) {
        // Row must have members with exactly these names, or the instantiation does not compile. A
        // new picture column needs a line here and a member in image and in both join records.
        return m.Column("langCode", &Row::langCode)
            .Column("name", &Row::name)
            .Column("description", &Row::description)
            .Column("sourceUrl", &Row::sourceUrl)
            .Column("downloadUrl", &Row::downloadUrl)
            .Column("shareUrl", &Row::shareUrl)
            .Column("copyrights", &Row::copyrights)
            .Column("thumbnails", &Row::thumbnails);
    }

    struct image {
        std::string id;
        std::string langCode;
        // From here on the texts are optional, so a missing value stays distinct from an empty
        // one.
        std::optional<std::string> name;
        std::optional<std::string> description;
        std::optional<std::string> sourceUrl;
        std::optional<std::string> downloadUrl;
        std::optional<std::string> shareUrl;
        std::optional<std::string> copyrights;
        std::optional<std::string> thumbnails;

        static Mapping<image> DescribeTable() {
            // The id is added as an ordinary column; no primary key is declared to the mapping.
            return WithImageColumns(Mapping<image>("image").Column("id", &image::id));
        }
    };

    // Links one picture to one sky object in one role. The object is named by objectType and
    // objectId together, so neither number is enough alone.
    struct object_media {
        std::int32_t objectType = 0;
        std::int32_t objectId = 0;
        // Holds the number of a SkyObjectMediaType, so a gallery link carries 1. Renumbering that
        // enum would change the meaning of stored rows.
        std::int32_t mediaType = 0;
        std::string mediaId;

        static Mapping<object_media> DescribeTable() {
            return Mapping<object_media>("object_media")
                .Column("objectType", &object_media::objectType)
                .Column("objectId", &object_media::objectId)
                .Column("mediaType", &object_media::mediaType)
                .Column("mediaId", &object_media::mediaId);
        }
    };

    struct event_media {
        std::string eventId;
        // Follows CalendarEventMediaType, whose numbers differ from those for sky objects: 4 is
        // Hint here but VisibleTonight in object_media.
        std::int32_t mediaType = 0;
        std::string mediaId;

        static Mapping<event_media> DescribeTable() {
            return Mapping<event_media>("event_media")
                .Column("eventId", &event_media::eventId)
                .Column("mediaType", &event_media::mediaType)
                .Column("mediaId", &event_media::mediaId);
        }
    };

    struct object_media_join_image {
        std::int32_t objectType = 0;
        std::int32_t objectId = 0;
        std::int32_t mediaType = 0;
        std::string mediaId;
        // Optional here though a plain string in image, so the record can also hold a link whose
        // picture columns have no value.
        std::optional<std::string> langCode;
        std::optional<std::string> name;
        std::optional<std::string> description;
        std::optional<std::string> sourceUrl;
        std::optional<std::string> downloadUrl;
        std::optional<std::string> shareUrl;
        std::optional<std::string> copyrights;
        std::optional<std::string> thumbnails;

        static Mapping<object_media_join_image> DescribeTable() {
            using R = object_media_join_image;
            // The link's four columns are added first and the helper appends the eight picture
            // columns, twelve in all.
            return WithImageColumns(Mapping<R>("object_media_join_image")
                                        .Column("objectType", &R::objectType)
                                        .Column("objectId", &R::objectId)
                                        .Column("mediaType", &R::mediaType)
                                        .Column("mediaId", &R::mediaId));
        }
    };

    struct event_media_join_image {
        std::string eventId;
        std::int32_t mediaType = 0;
        std::string mediaId;
        std::optional<std::string> langCode;
        std::optional<std::string> name;
        std::optional<std::string> description;
        std::optional<std::string> sourceUrl;
        std::optional<std::string> downloadUrl;
        std::optional<std::string> shareUrl;
        std::optional<std::string> copyrights;
        std::optional<std::string> thumbnails;

        static Mapping<event_media_join_image> DescribeTable() {
            using R = event_media_join_image;
            // Three link columns and the eight shared ones make eleven, as an event is named by a
            // single text id.
            return WithImageColumns(Mapping<R>("event_media_join_image")
                                        .Column("eventId", &R::eventId)
                                        .Column("mediaType", &R::mediaType)
                                        .Column("mediaId", &R::mediaId));
        }
    };
};

} // namespace Morvane::Sky
