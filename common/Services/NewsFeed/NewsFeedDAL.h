/*
 * Describes four tables as plain structures, each with a DescribeTable that pairs column names
 * with members. The two keyed tables hold their key as a plain string, while the other columns are
 * optional, so NULL stays distinct from empty text.
 */
#pragma once
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::Service::NewsFeed {

// One row structure per table of the news file (NewsFeedSchema.sql), named
// like its table, members in column order. Every column is text.
struct NewsFeedDAL {
    template <class T>
    using Mapping = SQLite::Orm::TableMapping<T>;
    using Text = std::optional<std::string>;

    struct news {
        std::string id;
        Text date, image, share_url, tags, reading_time, preview, topics, title, en_title, meta_title, evergreen,
            description, text_images, text_banners, copyright, buttons, buttons_nx, promo_apps;

        // Names and members are paired by hand: a new column needs both a member above and a
        // Column call here, or the mapping does not know it.
        static Mapping<news> DescribeTable() {
            return Mapping<news>("news")
                .PrimaryKey("id", &news::id)
                .Column("date", &news::date)
                .Column("image", &news::image)
                .Column("share_url", &news::share_url)
                .Column("tags", &news::tags)
                .Column("reading_time", &news::reading_time)
                .Column("preview", &news::preview)
                .Column("topics", &news::topics)
                .Column("title", &news::title)
                .Column("en_title", &news::en_title)
                .Column("meta_title", &news::meta_title)
                .Column("evergreen", &news::evergreen)
                .Column("description", &news::description)
                .Column("text_images", &news::text_images)
                .Column("text_banners", &news::text_banners)
                .Column("copyright", &news::copyright)
                .Column("buttons", &news::buttons)
                .Column("buttons_nx", &news::buttons_nx)
                .Column("promo_apps", &news::promo_apps);
        }
    };

    // One row per link between a news and an object, so a news with three objects takes three
    // rows. No key is declared, so the mapping does not mark a repeated link as a duplicate.
    struct news_objects {
        Text news_id, object_type, object_id;

        static Mapping<news_objects> DescribeTable() {
            return Mapping<news_objects>("news_objects")
                .Column("news_id", &news_objects::news_id)
                .Column("object_type", &news_objects::object_type)
                .Column("object_id", &news_objects::object_id);
        }
    };

    // The same kind of link for events, without a type column.
    struct news_events {
        Text news_id, event_id;

        static Mapping<news_events> DescribeTable() {
            return Mapping<news_events>("news_events")
                .Column("news_id", &news_events::news_id)
                .Column("event_id", &news_events::event_id);
        }
    };

    // Name and value pairs with the name as key, so a new parameter is a new row and needs no new
    // column.
    struct feed_params {
        std::string name;
        Text param;

        static Mapping<feed_params> DescribeTable() {
            return Mapping<feed_params>("feed_params")
                .PrimaryKey("name", &feed_params::name)
                .Column("param", &feed_params::param);
        }
    };
};

} // namespace Morvane::Service::NewsFeed
