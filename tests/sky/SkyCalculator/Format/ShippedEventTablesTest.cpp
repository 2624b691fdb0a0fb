#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Morvane::Localization;
using namespace Morvane::Sky::SkyCalculator;
using T = CalendarEventType;

// Every placeholder the event texts fill in.
const std::set<std::string>& KnownPlaceholders() {
    static const std::set<std::string> known = {"%{RT_object}", "%{RT_object1}", "%{RT_object2}",    "%{RT_object3}",
                                                "%{RT_NAME}",   "%{RT_TIME}",    "%{RT_start_time}", "%{RT_time}",
                                                "%{RT_type}",   "%{RT_hours}",   "%%TIME_OFFSET%%"};
    return known;
}

class ShippedEventTables : public testing::Test {
protected:
    void SetUp() override {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Morvane::AssetLocations::SetStreamingAssetsPath(testing::TempDir() + "/no_streaming_assets");
        Morvane::AssetLocations::SetPersistentDataPath(testing::TempDir() + "/no_persistent_data");
        Localization::ResetForTests();
        Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    }
    void TearDown() override {
        Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
    }
    // The key has a text, and the text only names placeholders we fill.
    static void ExpectText(const std::string& key, const char* table) {
        const auto translations = Localization::GetTranslations(table, "en");
        ASSERT_TRUE(translations) << table;
        EXPECT_TRUE(translations->Contains(key)) << table << ": " << key;
        const std::string text = Localization::Localize(key, table);
        EXPECT_FALSE(text.empty()) << table << ": " << key;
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
        EXPECT_EQ(formatter.FormatEventDelay().rfind("TIME_OFFSET_", 0), std::string::npos) << seconds;
    }

    // Descriptions: every kind that has one, with its variants.
    std::set<std::string> keys;
    std::vector<int> kinds;
    for (int v = 0; v <= 53; ++v) kinds.push_back(v);
    for (int v = 1024; v <= 1027; ++v) kinds.push_back(v);
    const CalendarEventObject star{Morvane::Sky::SkyObjectType::Star, 32262};
    for (int v : kinds) {
        const auto type = static_cast<T>(v);
        for (std::size_t count : {1, 2, 3}) {
            std::vector<CalendarEventObject> objects(count, CalendarEventObject::Moon);
            CalendarEvent e(type, 0.3, 0.4, objects);
            if (const auto key = EventFormatter::FormatVariant(e, false, 0, 0)) keys.insert(*key);
        }
    }
    keys.insert("eventShortDesc_ISSAboveHorizon_01");
    for (int n = 1; n <= 11; ++n)
        keys.insert("eventShortDesc_AboveHorizon_" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_TRUE(keys.count("eventShortDesc_MoonCloseToPlanet_3obj"));
    for (const auto& key : keys) ExpectText(key, "eventDescriptions");
}

} // namespace
