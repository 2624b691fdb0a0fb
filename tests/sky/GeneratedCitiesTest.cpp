/*
 * Opens the generated locations database and checks it against fixed figures: how many places and
 * languages it holds, the fields of each place, and a few cities by id as named in several
 * languages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "sky/DB/Locations/SQLiteLocationsDB.h"

using Morvane::Sky::DB::SQLiteLocationsDB;

// The database the build generates from the GeoNames packages.
TEST(GeneratedCitiesTest, HoldsTheWholePackageInEveryLanguage) {
    std::string file = NOCTILO_LOCATIONS_DB;
    if (file.empty()) GTEST_SKIP() << "the GeoNames inputs were not fetched (scripts/setup)";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    SQLiteLocationsDB db(file);
    auto english = db.GetLocations();
    ASSERT_EQ(english.size(), 24361u);
    // A set keeps each id once, so equal sizes below prove that no id occurs twice.
    std::set<int> ids;
    for (auto& c : english) {
        ids.insert(c->id);
        ASSERT_TRUE(c->TimeZone && !c->TimeZone->empty()) << c->id;
        ASSERT_LE(std::abs(c->Latitude), 90);
        ASSERT_LE(std::abs(c->Longitude), 180);
    }
    EXPECT_EQ(ids.size(), english.size());
    EXPECT_EQ(db.GetLanguages().size(), 12u);
    // The full count is required in each language, so a place must not drop out of a translated
    // list.
    for (const auto& language : db.GetLanguages()) EXPECT_EQ(db.GetLocations(language).size(), 24361u) << language;

    auto paris = db.GetLocation(2988507);
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->Name, "Paris");
    EXPECT_EQ(paris->Country, "FR");
    EXPECT_EQ(paris->TimeZone, "Europe/Paris");
    EXPECT_NEAR(paris->Latitude, 48.85, 0.01);
    EXPECT_EQ(db.GetLocation(2988507, "ja")->Name, "\xE3\x83\x91\xE3\x83\xAA");                 // パリ
    EXPECT_EQ(db.GetLocation(2988507, "ru")->Name, "\xD0\x9F\xD0\xB0\xD1\x80\xD0\xB8\xD0\xB6"); // Париж
    // Sydney in the scripts the app speaks besides English.
    EXPECT_EQ(db.GetLocation(2147714, "ar")->Name, "سيدني");
    EXPECT_EQ(db.GetLocation(2147714, "ja")->Name, "シドニー");
    // The German list is in German order: "Zürich" after "Zwickau" would be wrong.
    auto de = db.GetLocations("de");
    // Index of the first entry with this name, or the list's size if there is none; hence the
    // check on Zürich before the order is compared.
    auto pos = [&](const std::string& name) {
        for (size_t i = 0; i < de.size(); ++i)
            if (de[i]->Name == name) return i;
        return de.size();
    };
    ASSERT_LT(pos("Zürich"), de.size());
    // Plain byte order would fail here: in UTF-8 the ü starts with 0xC3, which sorts after the w,
    // 0x77.
    EXPECT_LT(pos("Zürich"), pos("Zwickau"));
}
