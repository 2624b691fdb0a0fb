/*
 * Checks that the shipped text tables hold a text for the tags and keys that event code yields.
 * The fixture points the resource lookup at the source tree and pins the locale to English. The
 * tests gather keys from the formatter's own maps, from events built here and from the generated
 * calendar database, and pass them to ExpectText with the table they belong to.
 */
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "sky/Calendar/ComputedEventTags.h"
#include "sky/Calendar/JupiterMoonEventsProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Morvane::Localization;
using namespace Morvane::Sky::SkyCalculator;
using T = CalendarEventType;

// Every placeholder the event texts fill in.
const std::set<std::string>& KnownPlaceholders() {
    static const std::set<std::string> known = {"%{RT_object}",  "%{RT_object1}", "%{RT_object2}", "%{RT_object3}",
                                                "%{RT_object4}", "%{RT_NAME}",    "%{RT_TIME}",    "%{RT_start_time}",
                                                "%{RT_time}",    "%{RT_type}",    "%{RT_hours}",   "%%TIME_OFFSET%%"};
    return known;
}

class ShippedEventTables : public testing::Test {
protected:
    void SetUp() override {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(testing::TempDir() + "/no_streaming_assets");
        Morvane::AssetLocations::SetPersistentDataPath(testing::TempDir() + "/no_persistent_data");
        Localization::ResetForTests();
        // ExpectText names "en" for the table but no language for Localize, so a fixed locale
        // keeps both on English whatever the machine uses.
        Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    }
    // Paths and locale source are set through static calls, so they would carry over into later
    // tests in the same process.
    void TearDown() override {
        Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
    }
    // The key has a text, and the text only names placeholders we fill.
    static void ExpectText(const std::string& key, const char* table) {
        const auto translations = Localization::GetTranslations(table, "en");
        // A failed ASSERT leaves only this helper, before the missing table is dereferenced; the
        // caller's loop goes on with its next key.
        ASSERT_TRUE(translations) << table;
        EXPECT_TRUE(translations->Contains(key)) << table << ": " << key;
        const std::string text = Localization::Localize(key, table);
        EXPECT_FALSE(text.empty()) << table << ": " << key;
        // The first form runs to the nearest closing brace, the second takes capitals and
        // underscores between double percent signs. A text with "%{RT_day}" would match here, miss
        // the known set and fail.
        static const std::regex placeholder(R"(%\{[^}]*\}|%%[A-Z_]+%%)");
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            EXPECT_TRUE(KnownPlaceholders().count(it->str())) << table << ": " << key << " has " << it->str();
    }
};

TEST_F(ShippedEventTables, EveryKeyTheFormattersBuildHasAText) {
    for (const auto& [type, tag] : DataFormatter::CalendarEventTypeTags()) {
        ExpectText(tag, "event");
        ExpectText(tag, "eventTypes");
        ExpectText(std::string(tag) + "_PLURAL", "eventTypes");
    }
    ExpectText("MeteorShower", "event");
    ExpectText("MeteorShowerPeak", "event");

    std::set<std::string> suffixes = {"Default0", "Default1", "Conjunction3"};
    for (const auto& [type, suffix] : DataFormatter::AlertTypeNames()) {
        // The solstice alert is asked for in two forms: a suffix "X" gives "XLong" and "XShort",
        // but not "X" itself.
        if (type == T::Solstice) {
            suffixes.insert(std::string(suffix) + "Long");
            suffixes.insert(std::string(suffix) + "Short");
        } else {
            suffixes.insert(suffix);
        }
    }
    for (const auto& suffix : suffixes) ExpectText("event_push_alert_" + suffix, "event");

    DataFormatter formatter(nullptr);
    for (double seconds : {7200.0, 3600.0, 1800.0, 900.0, 300.0, 60.0, 30.0, 1.0}) {
        formatter.ShortTimeDelay(seconds);
        // rfind with position 0 tests only the start, so npos means the result does not begin with
        // the key prefix.
        EXPECT_EQ(formatter.FormatEventDelay().rfind("TIME_OFFSET_", 0), std::string::npos) << seconds;
    }

    // Descriptions: every kind that has one, with its variants.
    std::set<std::string> keys;
    std::vector<int> kinds;
    // Raw enum values are walked, 54 here and 4 in the next loop; a kind without a description
    // drops out later, when FormatVariant gives no key.
    for (int v = 0; v <= 53; ++v) kinds.push_back(v);
    for (int v = 1024; v <= 1027; ++v) kinds.push_back(v);
    const CalendarEventObject star{Morvane::Sky::SkyObjectType::Star, 32262};
    for (int v : kinds) {
        const auto type = static_cast<T>(v);
        for (std::size_t count : {1, 2, 3}) {
            // The number of objects can change the key, as the "_3obj" variant shows, so each kind
            // is tried with one, two and three.
            std::vector<CalendarEventObject> objects(count, CalendarEventObject::Moon);
            CalendarEvent e(type, 0.3, 0.4, objects);
            if (const auto key = EventFormatter::FormatVariant(e, false, 0, 0)) keys.insert(*key);
        }
    }
    keys.insert("eventShortDesc_ISSAboveHorizon_01");
    for (int n = 1; n <= 11; ++n)
        keys.insert("eventShortDesc_AboveHorizon_" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    // Guards the gathering itself: if the three-object variant were no longer produced, the loop
    // below would just check fewer keys and could still pass.
    EXPECT_TRUE(keys.count("eventShortDesc_MoonCloseToPlanet_3obj"));
    for (const auto& key : keys) ExpectText(key, "eventDescriptions");
}

// The three tags of every event kind the app computes (the generated
// calendar, the Jupiter-moon and Great Red Spot sources) name a text.
TEST_F(ShippedEventTables, EveryComputedEventTagHasAText) {
    std::set<std::string> names, types, descriptions;
    // Dereferences all three tags, so they must be filled in before an event is passed here.
    const auto add = [&](const CalendarEvent& e) {
        names.insert(*e.NameTag);
        types.insert(*e.TypeTag);
        descriptions.insert(*e.DescriptionTag);
    };
    for (T type : {T::PlanetMoonTransit, T::PlanetMoonShadowTransit, T::PlanetMoonOccultationStart,
                   T::PlanetMoonOccultationEnd, T::PlanetMoonShadowedStart, T::PlanetMoonShadowedEnd})
        for (std::size_t count = 2; count <= 4; ++count) { // up to three moons at once
            // Jupiter fills every slot; with one slot counted for the planet, 2 to 4 objects mean
            // one to three moons.
            CalendarEvent e(type, 1, 2, std::vector<CalendarEventObject>(count, CalendarEventObject::Jupiter));
            Morvane::Sky::Calendar::JupiterMoonEventsProvider::FillTags(e);
            add(e);
        }
    CalendarEvent spot(T::PlanetSurfaceTransit, 1, 1, std::vector<CalendarEventObject>{CalendarEventObject::Jupiter});
    Morvane::Sky::Calendar::FillComputedEventTags(spot);
    add(spot);

    const auto generated = std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "calendar_events.sqlite";
    ASSERT_TRUE(std::filesystem::exists(generated)) << generated;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(generated.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT DISTINCT nameTag, typeTag, descriptionTag FROM events;", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int column = 0; column < 3; ++column) {
            // SQLite owns this buffer and may drop it at the next step, so the set keeps its own
            // string copy. A NULL column comes back as a null pointer, which must be caught before
            // a string is built from it.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            ASSERT_TRUE(text) << "a NULL tag in column " << column;
            (column == 0 ? names : column == 1 ? types : descriptions).insert(text);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // A query that ends after few or no rows would leave the checks below with little to test, so
    // a minimum is required.
    EXPECT_GE(rows, 10);

    for (const auto& tag : names) ExpectText(tag, "eventNames");
    for (const auto& tag : types) {
        ExpectText(tag, "eventTypes");
        ExpectText(tag + "_PLURAL", "eventTypes");
    }
    for (const auto& tag : descriptions) ExpectText(tag, "eventDescriptions");
}

} // namespace
