/*
 * Defines plain row types for SQLite tests, each with a static DescribeTable that builds a
 * TableMapping from a table name and pairs of column name and member pointer. The column names are
 * literals of their own, so renaming a member leaves the table unchanged.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"

namespace SQLiteTestRows {

using Morvane::SQLite::Orm::TableMapping;

struct Star {
    std::int64_t id = 0;
    std::string name;
    double mag = 0;
    // Optional, so that a star without a number differs from one whose number is 0.
    std::optional<int> hip;

    static TableMapping<Star> DescribeTable() {
        return TableMapping<Star>("star")
            .PrimaryKey("id", &Star::id, true)
            .Column("name", &Star::name)
            .Column("mag", &Star::mag)
            .Column("hip", &Star::hip);
    }
};

struct Constellation {
    std::string abbr;
    std::string title;

    static TableMapping<Constellation> DescribeTable() {
        return TableMapping<Constellation>("constellation")
            .PrimaryKey("abbr", &Constellation::abbr)
            .Column("title", &Constellation::title);
    }
};

// Links a star to a constellation by key values; its mapping is the one here without a primary
// key.
struct StarInConstellation {
    std::int64_t starId = 0;
    std::string abbr;

    static TableMapping<StarInConstellation> DescribeTable() {
        return TableMapping<StarInConstellation>("stars_in_constellation")
            .Column("star_id", &StarInConstellation::starId)
            .Column("abbr", &StarInConstellation::abbr);
    }
};

// A key-value row read through Get, as the feed cursors are.
struct Setting {
    std::string key;
    std::string value;

    static TableMapping<Setting> DescribeTable() {
        return TableMapping<Setting>("setting").PrimaryKey("key", &Setting::key).Column("value", &Setting::value);
    }
};

} // namespace SQLiteTestRows
