/*
 * Checks the calendar events store against small SQLite files built for each test: the SQL it
 * composes, what it returns for a period, type or object, and how it applies a page of feed
 * changes. The fixture's Open turns INSERT statements into a calendar file in a temporary
 * directory and hands back a store on it. The read tests compare ids or whole events with the
 * inserted rows, while the page tests write through ApplyEventsChangesFeed and read events and
 * cursor back. Calls in the page tests must keep their order, since later expectations build on
 * the rows and cursor left by earlier pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/DB/Calendar/CalendarDbFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Sky;
using CalendarTestSupport::Ids;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using SkyCalculator::CalendarEventType;

// The ids say where a row lies against the period 110 to 115 queried below. After the id come the
// type (27 reads as FullMoon, 10 as MoonCloseToPlanet), the start, the end and the two tags, with
// the magnitude last. In event_objects the pair 2, 31 is the Moon and 2, 5 is Jupiter. Several
// tests count these rows, so adding one changes their expected numbers.
const char* kRows = R"(
INSERT INTO events VALUES ('before-spanning', 27, 100, 120, 'eventType_FullMoon', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO events VALUES ('before-null-end', 27, 105, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO events VALUES ('at-start-null-end', 26, 110, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1.5);
INSERT INTO events VALUES ('inside', 10, 112, 113, NULL, 'eventName_MoonCloseToPlanet', NULL, NULL, NULL, NULL, NULL);
INSERT INTO events VALUES ('at-end', 27, 115, 116, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO event_objects VALUES ('inside', 2, 31);
INSERT INTO event_objects VALUES ('inside', 2, 5);
INSERT INTO event_objects VALUES ('before-spanning', 2, 31);
)";

class SQLiteCalendarEventsDBTest : public ::testing::Test {
protected:
    // The caller owns the store. Held in a local of the test body, it is destroyed before temp_,
    // which holds the path of its file.
    std::unique_ptr<SQLiteCalendarEventsDB> Open(const std::string& rows) {
        return SQLiteCalendarEventsDB::Create(CalendarTestSupport::MakeCalendar(temp_.Path(), rows).string());
    }
    TestSupport::TempDir temp_;
    // Built with the fixture, so it is in place before a test opens its store.
    SkyTestSupport::RecordingReporter reports_;
};

TEST_F(SQLiteCalendarEventsDBTest, EachFilterCombinationBuildsItsStatementAndBindsInOrder) {
    using O = std::optional<CalendarEventObject>;
    using T = std::optional<CalendarEventType>;
    // Each fragment starts with a space and ends without one, so the expected statements can join
    // them directly after WHERE or AND.
    const std::string typeF = " events.type = ?";
    // Two placeholders take the same start value, which is why a start bound adds two arguments
    // and not one.
    const std::string startF = " ( events.startDate >= ? OR ( events.endDate IS NOT NULL AND events.endDate >= ? ) )";
    const std::string endF = " ( events.startDate < ? )";
    const std::string objF = " EXISTS ( SELECT 1 from event_objects WHERE event_objects.eventId = events.eventId AND "
                             "event_objects.type = ? AND event_objects.objectId = ? )";
    struct Case {
        O object;
        T type;
        double start, end;
        std::string sql;
        std::size_t args;
    };
    // A bound of zero or below means no bound: -3 and -1 give the same bare statement as 0 and 0.
    // The last case has every filter, in the order type, start, end, object, with 1 + 2 + 1 + 2 =
    // 6 arguments.
    const std::vector<Case> cases{
        {O{}, T{}, 0, 0, "SELECT * FROM events;", 0},
        {O{}, T{}, -3, -1, "SELECT * FROM events;", 0},
        {O{}, CalendarEventType::FullMoon, 0, 0, "SELECT * FROM events WHERE" + typeF + ";", 1},
        {O{}, T{}, 10, 0, "SELECT * FROM events WHERE" + startF + ";", 2},
        {O{}, T{}, 0, 20, "SELECT * FROM events WHERE" + endF + ";", 1},
        {CalendarEventObject::Moon, T{}, 0, 0, "SELECT * FROM events WHERE" + objF + ";", 2},
        {O{}, T{}, 10, 20, "SELECT * FROM events WHERE" + startF + " AND" + endF + ";", 3},
        {CalendarEventObject::Moon, CalendarEventType::FullMoon, 10, 20,
         "SELECT * FROM events WHERE" + typeF + " AND" + startF + " AND" + endF + " AND" + objF + ";", 6},
    };
    for (const auto& c : cases) {
        auto [sql, args] = SQLiteCalendarEventsDB::CombineEventsQuery(c.object, c.type, c.start, c.end);
        EXPECT_EQ(sql, c.sql);
        EXPECT_EQ(args.size(), c.args) << c.sql;
    }
    // The loop compares argument counts alone; here the values are checked too, because a swapped
    // pair would still give valid SQL but wrong rows. The start 10 appears twice, then the end 20,
    // then the object as its type 2 and id 31.
    auto [sql, args] =
        SQLiteCalendarEventsDB::CombineEventsQuery(CalendarEventObject::Moon, CalendarEventType::FullMoon, 10, 20);
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(std::get<std::int64_t>(args[0]), 27);
    EXPECT_EQ(std::get<double>(args[1]), 10);
    EXPECT_EQ(std::get<double>(args[2]), 10);
    EXPECT_EQ(std::get<double>(args[3]), 20);
    EXPECT_EQ(std::get<std::int64_t>(args[4]), 2);
    EXPECT_EQ(std::get<std::int64_t>(args[5]), 31);
}

TEST_F(SQLiteCalendarEventsDBTest, PeriodsObjectsAndNullEnds) {
    auto db = Open(kRows);
    // No type filter here; the FullMoon query after the loop covers that.
    struct Case {
        std::optional<CalendarEventObject> object;
        double start, end;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        // Spanning the start counts; a NULL end counts only from the start on; a start at the end bound does not.
        {std::nullopt, 110, 115, {"before-spanning", "at-start-null-end", "inside"}},
        {std::nullopt, 0, 0, {"before-spanning", "before-null-end", "at-start-null-end", "inside", "at-end"}},
        {CalendarEventObject::Jupiter, 0, 0, {"inside"}},
        {CalendarEventObject::Moon, 0, 0, {"before-spanning", "inside"}},
        {CalendarEventObject::Moon, 0, 112, {"before-spanning"}},
    };
    for (const auto& c : cases) {
        auto ids = Ids(db->GetEvents(c.object, std::nullopt, c.start, c.end));
        // Both sides are sorted because the statement has no ORDER BY, so the cases test which
        // events match and not their sequence.
        std::sort(ids.begin(), ids.end());
        auto expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << c.start << " " << c.end;
    }
    // No sorting on this side: the expected ids stand in insertion order, which is also the order
    // of their starts 100, 105 and 115.
    EXPECT_EQ(Ids(db->GetEvents(std::nullopt, CalendarEventType::FullMoon, 0, 0)),
              (std::vector<std::string>{"before-spanning", "before-null-end", "at-end"}));
}

TEST_F(SQLiteCalendarEventsDBTest, ReadEventsCarryEveryColumnAndANullEndReadsAsTheStart) {
    auto db = Open(kRows);
    auto inside = db->GetEvent("inside");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->Type, CalendarEventType::MoonCloseToPlanet);
    EXPECT_EQ(inside->NameTag, "eventName_MoonCloseToPlanet");
    // A NULL tag comes back as an empty optional, not as an empty string.
    EXPECT_FALSE(inside->TypeTag);
    ASSERT_TRUE(inside->Objects);
    // The Moon comes first although its id 31 is above Jupiter's 5: the expected order is that of
    // the inserted rows.
    EXPECT_EQ(*inside->Objects,
              (std::vector<CalendarEventObject>{CalendarEventObject::Moon, CalendarEventObject::Jupiter}));
    auto moment = db->GetEvent("at-start-null-end");
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->EndDate, 110);
    EXPECT_EQ(moment->Magnitude, -1.5);
    // An event without object rows has no list at all, as opposed to an empty one.
    EXPECT_FALSE(moment->Objects);
    EXPECT_TRUE(moment->AssociatedInfo().empty());
    EXPECT_FALSE(db->GetEvent("unknown"));
    // No page has been applied yet, so there is no cursor to return.
    EXPECT_FALSE(db->GetEventsFeedCursor());
}

TEST_F(SQLiteCalendarEventsDBTest, TwoHundredAndTwoHundredAndOneRowsGiveTheSameEvents) {
    std::string rows;
    for (int i = 0; i < 201; ++i) {
        const std::string id = "e" + std::to_string(i);
        // Only the last event differs in type, so the FullMoon filter yields 200 events and no
        // filter yields 201, one on each side of the switch between the two ways of reading
        // objects.
        const int type = i == 200 ? 26 : 27;
        rows += "INSERT INTO events VALUES ('" + id + "', " + std::to_string(type) + ", " + std::to_string(1000 + i) +
                ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
        // Objects written out of event order, so a bulk read must regroup them.
        rows += "INSERT INTO event_objects VALUES ('e" + std::to_string(200 - i) + "', 2, " + std::to_string(i) + ");";
        // Each event ends up with two objects of different types. Event e3 gets 6, 3 when i is 3
        // and 2, 197 when i is 197, so its rows lie far apart in the table.
        rows += "INSERT INTO event_objects VALUES ('" + id + "', 6, " + std::to_string(i % 7) + ");";
    }
    auto db = Open(rows);
    auto two = db->GetEvents(std::nullopt, CalendarEventType::FullMoon, 0, 0); // one query per event
    auto all = db->GetEvents(std::nullopt, std::nullopt, 0, 0);                // one read of all objects
    ASSERT_EQ(two.size(), 200u);
    ASSERT_EQ(all.size(), 201u);
    // Drops e200, the one event the type filter left out, so that both lists cover e0 to e199.
    all.pop_back();
    EXPECT_EQ(CalendarTestSupport::Describe(two), CalendarTestSupport::Describe(all));
    ASSERT_TRUE(two[3].Objects);
    EXPECT_EQ(two[3].Objects->size(), 2u);
    // The event dropped above is checked on its own, bulk read against single read.
    EXPECT_EQ(CalendarTestSupport::Describe(db->GetEvents()).back(),
              CalendarTestSupport::Describe(*db->GetEvent("e200")));
}

TEST_F(SQLiteCalendarEventsDBTest, PagesReplaceRemoveAndMoveTheCursor) {
    auto db = Open(kRows);
    CalendarEvent changed("inside", CalendarEventType::Conjunction, 200, 201,
                          std::vector<CalendarEventObject>{CalendarEventObject::Venus});
    changed.NameTag = "n";
    CalendarEvent fresh("fresh", CalendarEventType::Opposition, 300, 300, std::nullopt);
    // One change of each kind: a replacement, a removal, an insertion and the removal of an id
    // that was never stored. The count stays at 5, since at-end goes and fresh comes.
    const CalendarEventsChanges page{
        {"inside", changed}, {"at-end", std::nullopt}, {"fresh", fresh}, {"never-seen", std::nullopt}};
    for (int round = 0; round < 2; ++round) { // again: the same rows
        ASSERT_TRUE(db->ApplyEventsChangesFeed(&page, std::string("p1")));
        EXPECT_EQ(db->GetEventsFeedCursor(), "p1");
        EXPECT_EQ(db->GetEvents().size(), 5u);
        EXPECT_FALSE(db->GetEvent("at-end"));
        auto read = db->GetEvent("inside");
        ASSERT_TRUE(read && read->Objects);
        // Comparing the whole description shows that the old Moon and Jupiter rows gave way to
        // Venus instead of being added to.
        EXPECT_EQ(CalendarTestSupport::Describe(*read), CalendarTestSupport::Describe(changed));
    }
    // A page that alters no row still has to move the cursor, or the feed would ask for it again.
    const CalendarEventsChanges unknown{{"nobody", std::nullopt}};
    ASSERT_TRUE(db->ApplyEventsChangesFeed(&unknown, std::string("p2")));
    EXPECT_EQ(db->GetEventsFeedCursor(), "p2");
    EXPECT_EQ(db->GetEvents().size(), 5u);
    // A null page is refused: the call returns false, the cursor stays at p2 and no error is
    // reported.
    EXPECT_FALSE(db->ApplyEventsChangesFeed(nullptr, std::string("p3")));
    EXPECT_EQ(db->GetEventsFeedCursor(), "p2");
    EXPECT_TRUE(reports_.Errors().empty());
}

TEST_F(SQLiteCalendarEventsDBTest, AFailingPageRollsBackAndLeavesItsLines) {
    // The trigger makes SQLite itself reject the id bad, so the failure arises inside the page's
    // own writes.
    auto db = Open(std::string(kRows) + "CREATE TRIGGER no_bad BEFORE INSERT ON events WHEN NEW.eventId = 'bad' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    ASSERT_TRUE(db->ApplyEventsChangesFeed(nullptr, std::nullopt) == false);
    // Stores a known cursor first, so that the rollback has a value to return to.
    const CalendarEventsChanges first{{"inside", std::nullopt}};
    ASSERT_TRUE(db->ApplyEventsChangesFeed(&first, std::string("good")));
    const CalendarEventsChanges failing{
        {"fresh", CalendarEvent("fresh", CalendarEventType::Opposition, 300, 300, std::nullopt)},
        {"at-end", std::nullopt},
        {"bad", CalendarEvent("bad", CalendarEventType::Opposition, 301, 301, std::nullopt)}};
    TestSupport::LogCapture log;
    EXPECT_FALSE(db->ApplyEventsChangesFeed(&failing, std::string("after-bad")));
    // Everything in the failed page must be undone together: the cursor is still good, fresh is
    // absent and at-end is back. A cursor moved without its rows would skip those changes for
    // good.
    EXPECT_EQ(db->GetEventsFeedCursor(), "good");
    EXPECT_FALSE(db->GetEvent("fresh"));
    EXPECT_TRUE(db->GetEvent("at-end"));
    // The report names the cursor that was stored before the page, not the after-bad it tried to
    // set.
    const auto lines = reports_.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SQLiteCalendarEventsDB.ApplyEventsChangesFeed: cursor: good"),
              lines.end());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("SQLiteCalendarEventsDB.ApplyEventsChangesFeed: ", 0) == 0 &&
               l.find("App Version: ") != std::string::npos;
    }));
    ASSERT_EQ(reports_.Errors().size(), 1u);
    // The trigger's own message has to survive into the reported error.
    EXPECT_NE(reports_.Errors()[0].find("refused"), std::string::npos);
}

} // namespace
