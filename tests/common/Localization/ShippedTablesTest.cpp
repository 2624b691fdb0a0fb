/*
 * Looks up a fixed set of tags in the tables of the source tree, with the device locale set to
 * English. A lookup that hands back the tag itself counts as a missing translation. It then
 * switches to German and checks one text that must come out the same. The asset paths are
 * process-wide, so they are set before the reset and put back at the end.
 */
#include <gtest/gtest.h>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"

using Morvane::Localization;

// The English tables shipped with the app translate every tag the built
// formatters ask for.
TEST(ShippedTables, EnglishTablesHoldTheFormatterTags) {
    // NOCTILO_SOURCE_DIR must be defined by the build as a string, so the tables are read from the
    // sources and not from an installed copy.
    Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
    // This path and the next are meant to lead nowhere, so that only the packaged Resources tables
    // can answer.
    Morvane::AssetLocations::SetStreamingAssetsPath(testing::TempDir() + "/no_streaming_assets");
    Morvane::AssetLocations::SetPersistentDataPath(testing::TempDir() + "/no_persistent_data");
    Localization::ResetForTests();
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    const char* common[] = {"COMMON_YEAR_AD",
                            "COMMON_YEAR_BC",
                            "COMMON_YEAR_IN_DATE",
                            "COMMON_YEAR_AD_IN_DATE",
                            "COMMON_YEAR_BC_IN_DATE",
                            "COMMON_CALENDAR_JAN",
                            "COMMON_CALENDAR_DEC",
                            "COMMON_MONTH_IN_DATE",
                            "COMMON_DAY_IN_DATE",
                            "COMMON_TIME_HOUR_SHORT",
                            "COMMON_TIME_MINUTE_SHORT",
                            "COMMON_TIME_SECOND_SHORT",
                            "COMMON_TIME_JULIANYEAR",
                            "COMMON_DISTANCE_PARSEC_SHORT",
                            "COMMON_DISTANCE_KPARSEC_SHORT",
                            "COMMON_DISTANCE_MPARSEC_SHORT",
                            "COMMON_DISTANCE_GPARSEC_SHORT",
                            "COMMON_DISTANCE_LIGHTYEAR_SHORT",
                            "COMMON_DISTANCE_KLIGHTYEAR_SHORT",
                            "COMMON_DISTANCE_MLIGHTYEAR_SHORT",
                            "COMMON_DISTANCE_GLIGHTYEAR_SHORT",
                            "COMMON_DISTANCE_ASTRONOMICALUNIT_SHORT",
                            "COMMON_DISTANCE_KMETER_SHORT",
                            "COMMON_DISTANCE_MILES_SHORT",
                            "COMMON_DISTANCE_METER_SHORT",
                            "COMMON_DISTANCE_FOOT_SHORT",
                            "COMMON_SPEED_KMETER_SECOND_SHORT",
                            "COMMON_SPEED_MILES_SECOND_SHORT"};
    // A translation spelled exactly like its tag would fail here too.
    for (const char* tag : common) EXPECT_NE(Localization::Localize(tag, "common"), tag);
    // These tags are looked up without a table name, so they also exercise the table used when
    // none is given.
    for (const char* tag : {"COMPASS_N", "COMPASS_E", "COMPASS_S", "COMPASS_W"})
        EXPECT_NE(Localization::Localize(tag), tag);
    // Other languages fall back to English per table.
    Localization::activeLanguage("de");
    // Only the text is compared, so this holds whether a German table or the English one supplies
    // "pc".
    EXPECT_EQ(Localization::Localize("COMMON_DISTANCE_PARSEC_SHORT", "common"), "pc");
    Localization::ResetForTests();
    Morvane::AssetLocations::Reset();
}
