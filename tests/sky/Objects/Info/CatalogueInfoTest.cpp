/*
 * Runs the info service against the generated SQLite catalogue and the English text tables, from
 * titles and designations to positions, rise and set. SetUp builds a chain of text tables,
 * database, data provider and service, and the tests then ask for texts by object key and value
 * key. The Jupiter test adds live solar bodies and compares their coordinates with numbers from a
 * Python reference script. The later tests walk whole catalogue tables, looking for texts that are
 * missing or come out as raw keys. The cases are skipped when the catalogue file does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/Refraction.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/LocationService/Location.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/Objects/CatalogueSupport.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Localization;
using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

fs::path Catalogue() { return fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"; }

using SolarTestSupport::HorizonDip;
using SolarTestSupport::Num;

// The service over the generated catalogue with the shipped English tables,
// seen from Greenwich on 2026-01-15 22:00 UTC.
class CatalogueInfoTest : public ::testing::Test {
protected:
    // Julian days begin at noon, so 2461056.5 is midnight UTC at the start of 2026-01-16; taking
    // off 2/24 of a day gives 22:00 on the 15th.
    static constexpr double kJd = 2461056.5 - 2.0 / 24; // 2026-01-15 22:00 UTC
    static constexpr double kLatitude = 51.4769, kLongitude = -0.0005;

    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets the
        // pointers that are still null. TearDown runs all the same and must not use them.
        if (!fs::exists(Catalogue())) GTEST_SKIP() << "no generated catalogue at " << Catalogue();
        tables_ = std::make_unique<InfoTestSupport::Tables>("", NOCTILO_GENERATED_RESOURCES);
        db_ = SQLiteSkyObjectsDB::Create(Catalogue().string());
        ASSERT_TRUE(db_);
        provider_ = std::make_unique<SkyObjectsDataProvider>(*db_);
        service_ = std::make_unique<SkyObjectsInfoProvider>(*provider_);
    }
    // SolarConstructor keeps its provider in static state. It is cleared here, before provider_ is
    // destroyed, so that a later test cannot reach a dead object through it.
    void TearDown() override { SolarConstructor::SetDataProvider(nullptr); }

    // EXPECT records a missing star without leaving the function, because ASSERT cannot be used
    // where a value is returned. The key then has id -1, and the caller goes on with it.
    SkyObjectKey StarKey(const std::string& hip) {
        auto star = SkyTestSupport::StarByHip(*db_, hip);
        EXPECT_TRUE(star) << hip;
        return {SkyObjectType::Star, star ? star->Id : -1};
    }
    // Asks at the fixed moment kJd. The three pointers may stay null for values that come from the
    // catalogue or the text tables, such as CONSTELLATION or MASS; the position, rise and set
    // checks pass all three.
    InfoText Value(const SkyObjectKey& key, const std::string& valueKey, SkyObject* live = nullptr,
                   SkyObject* sun = nullptr, INavigator* navigator = nullptr) {
        return service_->GetValueForKey(key, valueKey, AstroDate(kJd, Zone()), live, sun, navigator);
    }
    // London keeps GMT in January, so local clock times in these tests equal UTC.
    static const AstronomyTimeZoneInfo& Zone() {
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/London");
    }

    // Declaration order matters. Members are destroyed in reverse, so the service goes before the
    // provider it was built over, and the provider goes before the database.
    TestSupport::MainLoop loop_;
    std::unique_ptr<InfoTestSupport::Tables> tables_;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    std::unique_ptr<SkyObjectsDataProvider> provider_;
    std::unique_ptr<SkyObjectsInfoProvider> service_;
};

TEST_F(CatalogueInfoTest, Sirius) {
    const auto sirius = StarKey("32349");
    EXPECT_EQ(service_->GetTitle(sirius), "Sirius");
    EXPECT_EQ(*service_->GetCatalogNames(sirius), (Strings{"HIP 32349", "HR 2491", "HD 48915"}));
    EXPECT_EQ(service_->GetOtherCatalog(sirius), "HIP 32349, HR 2491, HD 48915");
    auto tags = *service_->GetTags(sirius);
    // The size is asserted first because tags[0] and begin() + 1 need a list that is not empty.
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0], "Sirius"); // the localization tag
    // Tags put hr before hip, while the designations above put HIP before HR.
    EXPECT_EQ(Strings(tags.begin() + 1, tags.end()), (Strings{"hr2491", "hip32349", "hd48915"}));
    EXPECT_EQ(Value(sirius, "CONSTELLATION"), "Canis Major");
    EXPECT_EQ(Value(sirius, "VISUAL_MAGNITUDE"), "-1.44");
    // This agrees with the neighbouring values: -1.44 + 5 - 5 * log10(2.64) is about 1.45.
    EXPECT_EQ(Value(sirius, "ABSOLUTE_MAGNITUDE"), "1.45");
    // One parsec is about 3.26 light years, so 2.64 pc is 8.6 ly.
    EXPECT_EQ(Value(sirius, "DISTANCE_FROM_SUN"), "2.64 pc / 8.6 ly");
    EXPECT_EQ(Value(sirius, "SPECTRAL_CLASS"), "A1V+DA");
    EXPECT_EQ(service_->GetFiguresKind(sirius), "star");
}

TEST_F(CatalogueInfoTest, AndromedaGalaxy) {
    // The record is found by its catalogue number, so the test does not depend on the id it has in
    // the database.
    std::optional<SkyObjectKey> m31;
    auto all = db_->GetDeepSpaceObjects();
    ASSERT_TRUE(all);
    for (auto& d : *all)
        if (d->Catalogs.M == 31) m31 = SkyObjectKey{SkyObjectType::DeepSpace, d->Id};
    ASSERT_TRUE(m31);
    EXPECT_EQ(service_->GetTitle(*m31), "Andromeda Galaxy");
    auto names = *service_->GetCatalogNames(*m31);
    // The first two names have fixed places. The others are searched for anywhere in the list, so
    // further designations in the catalogue do not break the test.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "M31");
    EXPECT_EQ(names[1], "NGC 224");
    for (const char* n : {"PGC 2557", "UGC 454"}) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(Value(*m31, "DSO_TYPE"), Localization::Localize("name_dso_type_Galaxy", std::string("name")));
    // Without this line the check above would also pass if both sides gave back the same raw key.
    EXPECT_NE(Value(*m31, "DSO_TYPE"), "name_dso_type_Galaxy");
    // The unit steps up with the size of the number: 778 kpc is about 2540 thousand light years,
    // written as 2.54 Mly.
    EXPECT_EQ(Value(*m31, "DISTANCE_FROM_SUN"), "778 kpc / 2.54 Mly");
}

TEST_F(CatalogueInfoTest, BayerAndFlamsteedStarsWithoutProperNames) {
    EXPECT_EQ(service_->GetTitle(StarKey("17358")), "\xCE\xB4 Persei"); // delta Persei
    EXPECT_EQ(service_->GetTitle(StarKey("72220")), "109 Virginis");
    // The Greek letter is also searchable by its name; the short "Delta Per" is a
    // prefix of the full name, so the list keeps the full one only.
    auto names = *service_->GetAlternativeNames(StarKey("17358"));
    EXPECT_NE(std::find(names.begin(), names.end(), "Delta Persei"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Delta Per"), names.end());
}

TEST_F(CatalogueInfoTest, JupiterAgainstEphem) {
    // CreatePlanetObjects takes no provider argument, so the static one has to be set before the
    // call.
    SolarConstructor::SetDataProvider(provider_.get());
    const auto bodies = SolarConstructor::Detached::CreatePlanetObjects();
    ASSERT_TRUE(bodies.has_value());
    // The map shares ownership of the bodies, which keeps the jupiter reference and the raw sun
    // pointer valid to the end of the test. Id 0 is the Sun, 3 is the Earth, where the navigator
    // stands, and 5 is Jupiter. A missing id makes at() throw.
    std::map<int, std::shared_ptr<PlanetSolarObject>> byId;
    for (const auto& body : *bodies) byId[body->id()] = body;
    auto location = std::make_shared<const Morvane::LocationService::Location>(kLatitude, kLongitude, 0.0);
    PlanetNavigator navigator(byId.at(3), location);
    auto& jupiter = *byId.at(5);
    auto* sun = byId.at(0).get();
    const SkyObjectKey key{SkyObjectType::Planet, 5};

    // Start of the local day that contains kJd. It goes to the script with the place, the moment
    // and the horizon dip, so both sides work from the same input.
    const double d0 = SkyObjectCalculator::DayStart(kJd, Zone());
    std::string error;
    const auto ref =
        SolarTestSupport::RunReference("Objects/Info/info_reference.py",
                                       {Num(kLatitude), Num(kLongitude), Num(kJd), Num(HorizonDip()), Num(d0)}, error);
    // The six numbers are right ascension in hours, then declination, azimuth and altitude in
    // degrees, then the Julian dates of rise and set. If the script gives something else, its
    // error text is printed and the test stops before indexing.
    ASSERT_EQ(ref.size(), 6u) << error;

    using Morvane::Sky::Formatters::FormatType;
    using Morvane::Sky::Formatters::FormatUtils;
    EXPECT_EQ(service_->GetTitle(key), "Jupiter");
    const double ra = jupiter.GetRa(kJd, navigator, true), dec = jupiter.GetDec(kJd, navigator, true);
    // An hour of right ascension is 15 degrees, so 1/60/15 of an hour is one arcminute, the same
    // limit as for the declination below.
    EXPECT_NEAR(ra, ref[0], 1.0 / 60 / 15);
    EXPECT_NEAR(dec, ref[1], 1.0 / 60);
    // The number was compared with the reference above; this compares the text with the
    // formatter's output for that same number, so it tests how the service passes the value on.
    EXPECT_EQ(Value(key, "RA", &jupiter, sun, &navigator), FormatUtils::HourToString(ra, FormatType::Long));
    EXPECT_EQ(Value(key, "DEC", &jupiter, sun, &navigator), FormatUtils::DegreeToString(dec, true, FormatType::Long));
    const double az = jupiter.GetAzimuth(kJd, navigator), alt = jupiter.GetAltitude(kJd, navigator);
    // Altitude and azimuth are allowed two arcminutes, twice the limit for right ascension and
    // declination.
    EXPECT_NEAR(alt, ref[3], 2.0 / 60);
    EXPECT_NEAR(az, ref[2], 2.0 / 60);
    EXPECT_EQ(Value(key, "AZM", &jupiter, sun, &navigator), FormatUtils::DegreeToString(az, true, FormatType::Long));
    EXPECT_EQ(Value(key, "ALT", &jupiter, sun, &navigator), FormatUtils::DegreeToString(alt, true, FormatType::Long));
    EXPECT_EQ(Value(key, "DISTANCE_FROM_EARTH", &jupiter, sun, &navigator), "4.24 AU");
    EXPECT_EQ(Value(key, "ILLUMINATION", &jupiter, sun, &navigator), "100%");
    EXPECT_EQ(Value(key, "MASS", &jupiter, sun, &navigator),
              Localization::Localize("MASS_TAG_VALUE_Jupiter", std::string("info")));
    EXPECT_EQ(Value(key, "SATELLITES", &jupiter, sun, &navigator), "95");

    // Rise and set: the clock text of a moment within two minutes of ephem's.
    for (auto [valueKey, refJd] : {std::pair{"RISE", ref[4]}, std::pair{"SET", ref[5]}}) {
        ASSERT_GT(refJd, 0) << valueKey;
        // The service returns clock text, which cannot be subtracted, so the five texts from two
        // minutes before to two minutes after are listed and one of them must match. There are
        // 1440 minutes in a day: a reference of 10:15 accepts the texts for 10:13 to 10:17.
        Strings near;
        for (int minutes = -2; minutes <= 2; ++minutes)
            near.push_back(Morvane::Sky::Formatters::AstroDateFormatter::FormatTime(
                AstroDate(refJd + minutes / 1440.0, Zone()), Morvane::Formatters::DateTimeFormatterStyle::Short));
        auto text = Value(key, valueKey, &jupiter, sun, &navigator);
        ASSERT_TRUE(text) << valueKey;
        EXPECT_NE(std::find(near.begin(), near.end(), *text), near.end()) << valueKey << " " << *text;
    }
}

// Every object of the catalogue is titled with words, never with a key.
TEST_F(CatalogueInfoTest, NoTitleIsARawKey) {
    // Recognises text that was never resolved: empty, an unfilled %{ placeholder, or a piece of a
    // key. rfind(x, 0) == 0 can match only at position 0, so it is a starts-with test.
    auto isKey = [](const std::string& t) {
        return t.empty() || t.find("_TITLE") != std::string::npos || t.find("TEMPLATE") != std::string::npos ||
               t.rfind("OBJECT_", 0) == 0 || t.find("%{") != std::string::npos || t.rfind("name_", 0) == 0;
    };
    std::size_t checked = 0;
    // ASSERT_TRUE returns from this lambda only, so a missing title ends the check of its own type
    // and the next types are still checked.
    auto check = [&](SkyObjectType type, const std::vector<std::int32_t>& ids) {
        for (auto id : ids) {
            auto title = service_->GetTitle({type, id});
            ASSERT_TRUE(title) << ToString(type) << " " << id;
            EXPECT_FALSE(isKey(*title)) << ToString(type) << " " << id << ": " << *title;
            // Stops at the first raw key of a type; otherwise one missing table could print a
            // failure for every star.
            if (isKey(*title)) return;
            auto types = service_->GetEnglishTypes({type, id});
            if (types) {
                for (const auto& t : *types) EXPECT_FALSE(isKey(t)) << t;
            }
            ++checked;
        }
    };
    // Works for the record type of any getter below. The getter must have returned a result,
    // because it is dereferenced at once.
    auto idsOf = [&](auto records) {
        std::vector<std::int32_t> ids;
        for (auto& r : *records) ids.push_back(r->Id);
        return ids;
    };
    check(SkyObjectType::Star, provider_->GetAllStarIds());
    check(SkyObjectType::Constellation, idsOf(db_->GetConstellations()));
    check(SkyObjectType::DeepSpace, idsOf(db_->GetDeepSpaceObjects()));
    check(SkyObjectType::MeteorShower, idsOf(db_->GetMeteorShowers()));
    check(SkyObjectType::Planet, idsOf(db_->GetPlanets()));
    check(SkyObjectType::Asteroid, idsOf(db_->GetAsteroids(false)));
    check(SkyObjectType::Dwarf, idsOf(db_->GetDwarfs(false)));
    check(SkyObjectType::Comet, idsOf(db_->GetComets(false)));
    // Empty id lists would make the loops pass without testing anything, so a minimum number of
    // good titles is required.
    EXPECT_GT(checked, 100000u);
}

} // namespace

namespace {

// Every figure the info card asks of the Sun, the planets, Pluto and the Moon
// has an English value, and every direct lookup of a catalogue object finds
// its English text instead of showing the key.
TEST_F(CatalogueInfoTest, EnglishTablesCoverTheCatalogue) {
    const Strings tableOnly{"RADIUS_RELATIVE", "VOLUME",    "MASS",  "DENSITY", "SURFACE",
                            "GRAVITY",         "LDAY",      "LYEAR", "ORBIT",   "ORBIT_RELATIVE",
                            "TEMPERATURE_AVG", "SATELLITES"};
    const std::map<std::int32_t, Strings> extra{
        {0, {"MASS_RELATIVE", "SPECTRAL", "LUMINOSITY", "AGE"}},
        {31, {"AVG_DISTANCE_FROM_EARTH", "TEMPERATURE_HIGH", "TEMPERATURE_LOW"}}};
    // Keys left out for the Sun (0) and the Moon (31). Both lists match the extras in length: the
    // Sun loses four and gains four, the Moon loses three and gains three, so each is still asked
    // for twelve values.
    const std::map<std::int32_t, Strings> skip{{0, {"LYEAR", "ORBIT", "ORBIT_RELATIVE", "SATELLITES"}},
                                               {31, {"ORBIT_RELATIVE", "TEMPERATURE_AVG", "SATELLITES"}}};
    // The Earth, id 3, is not in this list.
    for (std::int32_t id : {0, 1, 2, 4, 5, 6, 7, 8, 31, 91}) {
        Strings keys;
        // The count test has to come first, since skip.at(id) throws for an id that has no entry.
        for (const auto& k : tableOnly)
            if (!skip.count(id) || std::find(skip.at(id).begin(), skip.at(id).end(), k) == skip.at(id).end())
                keys.push_back(k);
        if (extra.count(id)) keys.insert(keys.end(), extra.at(id).begin(), extra.at(id).end());
        for (const auto& k : keys) {
            // No live body is passed, so the value has to be found without a position or a
            // navigator.
            auto v = Value({SkyObjectType::Planet, id}, k);
            EXPECT_TRUE(v && !v->empty()) << id << " " << k;
        }
    }
    auto meteors = db_->GetMeteorShowers();
    ASSERT_TRUE(meteors);
    for (auto& m : *meteors) {
        auto rating = Value({SkyObjectType::MeteorShower, m->Id}, "METEOR_RATING");
        EXPECT_TRUE(rating && rating->rfind("METEOR_RATING_", 0) != 0) << m->Name;
    }
    for (int phase = 0; phase < 8; ++phase) {
        // Text equal to its own key means that no English entry was found, and the same comparison
        // is used for the two keys after the loop.
        std::string key = "MOON_PHASE_" + std::to_string(phase);
        EXPECT_NE(Localization::Localize(key, std::string("astroterms")), key);
    }
    EXPECT_NE(Localization::Localize("NORAD_ID_TAG_NAME", std::string("infotags")), "NORAD_ID_TAG_NAME");
    EXPECT_NE(Localization::Localize("COMMON_TIME_DAYS", std::string("common")), "COMMON_TIME_DAYS");
    auto constellations = db_->GetConstellations();
    ASSERT_TRUE(constellations);
    for (auto& c : *constellations) {
        auto title = service_->GetTitle({SkyObjectType::Constellation, c->Id});
        EXPECT_TRUE(title && title->find("_TITLE") == std::string::npos) << c->Name;
    }
}

} // namespace
