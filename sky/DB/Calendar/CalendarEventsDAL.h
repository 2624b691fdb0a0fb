/*
 * Ties plain structs to the tables of the calendar-events store, so that a connection can read and
 * write whole rows. Each DescribeTable pairs column names with members, while the store fills new
 * rows by listing values in member order. A column added or moved therefore has to change in the
 * member, the mapping and the code that builds the row together.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::Sky {

// One row structure per table of the calendar-events file, named like its
// table, members in column order and named like the columns
// (CalendarEventsSchema.sql).
struct CalendarEventsDAL {
    template <class T>
    using Mapping = SQLite::Orm::TableMapping<T>;

    struct events {
        std::string eventId;
        std::int32_t type = 0;
        double startDate = 0;
        // NULL marks an event without a stored end; the store reads it back as startDate.
        std::optional<double> endDate;
        // These neighbours share one type, so swapping two of them still compiles but puts texts
        // in the wrong columns.
        std::optional<std::string> typeTag;
        std::optional<std::string> nameTag;
        std::optional<std::string> descriptionTag;
        std::optional<std::string> wikiUrlTag;
        std::optional<std::string> hintTag;
        std::optional<std::string> fullnameTag;
        std::optional<double> magnitude;

        static Mapping<events> DescribeTable() {
            return Mapping<events>("events")
                .PrimaryKey("eventId", &events::eventId)
                .Column("type", &events::type)
                .Column("startDate", &events::startDate)
                .Column("endDate", &events::endDate)
                .Column("typeTag", &events::typeTag)
                .Column("nameTag", &events::nameTag)
                .Column("descriptionTag", &events::descriptionTag)
                .Column("wikiUrlTag", &events::wikiUrlTag)
                .Column("hintTag", &events::hintTag)
                .Column("fullnameTag", &events::fullnameTag)
                .Column("magnitude", &events::magnitude);
        }
    };

    // No primary key is mapped, so an event's rows are not replaced by key: the store deletes them
    // by eventId and inserts them anew.
    struct event_objects {
        std::string eventId;
        std::int32_t type = 0;
        std::int32_t objectId = 0;

        static Mapping<event_objects> DescribeTable() {
            return Mapping<event_objects>("event_objects")
                .Column("eventId", &event_objects::eventId)
                .Column("type", &event_objects::type)
                .Column("objectId", &event_objects::objectId);
        }
    };

    struct feed_cursors {
        std::string name;
        // NULL when the last page written came without a cursor.
        std::optional<std::string> cursor;

        static Mapping<feed_cursors> DescribeTable() {
            return Mapping<feed_cursors>("feed_cursors")
                .PrimaryKey("name", &feed_cursors::name)
                .Column("cursor", &feed_cursors::cursor);
        }
    };
};

} // namespace Morvane::Sky
