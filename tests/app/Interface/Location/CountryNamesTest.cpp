// The country names the place list shows come from the tables the build writes
// from the locale data, one per app language, and name every country of the cities.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "sky/DB/Locations/LocationsDB.h"

namespace {

using Morvane::Localization;

// Points the process-wide resources path at the generated tables for one test. The old path is
// saved before the change and put back in the destructor, so later tests find it as it was.
class CountryNamesTest : public ::testing::Test {
protected:
    CountryNamesTest() {
        previous_ = Morvane::AssetLocations::GeneratedResourcesPath();
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    }
    ~CountryNamesTest() override { Morvane::AssetLocations::SetGeneratedResourcesPath(previous_); }
    std::string previous_;
};

} // namespace

TEST_F(CountryNamesTest, EachAppLanguageNamesTheCountriesInItsOwnWords) {
    struct Case {
        const char *language, *code, *name;
    };
    // The language goes in with each lookup. XK is a user-assigned code outside the official ISO
    // 3166-1 list, so it checks that the tables cover such codes too.
    for (const Case& c : {Case{"en", "US", "United States"}, Case{"en", "DE", "Germany"}, Case{"en", "XK", "Kosovo"},
                          Case{"ru", "DE", "Германия"}, Case{"ru", "JP", "Япония"}, Case{"ru", "RU", "Россия"}})
        EXPECT_EQ(Localization::Localize(std::string("iso3166_") + c.code, "iso", c.language), c.name)
            << c.language << " " << c.code;
}

TEST_F(CountryNamesTest, EveryCountryOfTheCitiesHasANameInEachLanguage) {
    const std::string db = NOCTILO_GENERATED_RESOURCES "/catalogs/locations.sqlite";
    if (!std::filesystem::exists(db)) GTEST_SKIP() << "no generated cities database";
    // Many cities share a country; the set leaves one lookup per code and language.
    std::set<std::string> countries;
    for (const auto& city : Morvane::Sky::DB::LocationsDB::Create(db)->GetLocations("en"))
        if (city && city->Country) countries.insert(*city->Country);
    // Without this floor an empty or nearly empty database would let the loops below pass with
    // little or nothing checked.
    ASSERT_GT(countries.size(), 200u);
    for (const char* language : {"en", "ru"})
        for (const std::string& code : countries) {
            const std::string key = "iso3166_" + code;
            // A lookup that comes back as its own key counts as a missing name.
            EXPECT_NE(Localization::Localize(key, "iso", language), key) << language << " has no name for " << code;
        }
}
