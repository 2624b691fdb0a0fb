/*
 * Opens the generated media catalogue through SQLiteMediaDB and checks with plain SQL counts that
 * its tables are empty and carry their unique and lookup indexes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "sky/DB/Media/SQLiteMediaDB.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Sky::SQLiteMediaDB;

fs::path Generated() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "media.sqlite"; }

// The shipped seed holds the three tables with their uniqueness rules and no
// pictures: they are the media server's.
TEST(GeneratedMediaSeed, HoldsTheTablesTheirRulesAndNoRows) {
    // ASSERT rather than EXPECT: without the file the counts below have no database to run on.
    ASSERT_TRUE(fs::exists(Generated())) << Generated();
    SQLiteMediaDB db(Generated().string());
    auto& c = *db.Connection();
    for (const char* table : {"image", "object_media", "event_media"})
        EXPECT_EQ(c.ExecuteScalar<int>(std::string("SELECT count(*) FROM ") + table + ";"), 0) << table;
    const auto indexes = [&](const std::string& table) {
        return c.ExecuteScalar<int>("SELECT count(*) FROM pragma_index_list('" + table + "') WHERE \"unique\" = 1;");
    };
    EXPECT_EQ(indexes("image"), 1);
    EXPECT_EQ(indexes("object_media"), 1);
    EXPECT_EQ(indexes("event_media"), 1);
    EXPECT_EQ(c.ExecuteScalar<int>("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name IN "
                                   "('object_media_by_object', 'event_media_by_event');"),
              2);
}

} // namespace
