/*
 * Tests the info objects that turn catalogue records into titles, designations, tags, type names
 * and comments. The records are built in memory and their text comes from the small table in
 * kNames, so an expected title can be traced to a table entry or a record field. The fixture adds
 * two constellations, which star records refer to by id. Other tests call the static list and tag
 * helpers directly, or build info objects from records that no provider holds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoConstellation.h"
#include "sky/Objects/Info/InfoDeepSpaceObject.h"
#include "sky/Objects/Info/InfoMeteor.h"
#include "sky/Objects/Info/InfoPlanet.h"
#include "sky/Objects/Info/InfoSatellite.h"
#include "sky/Objects/Info/InfoSmallSolarObject.h"
#include "sky/Objects/Info/InfoStar.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"

namespace {

using namespace Morvane::Sky;
using Strings = std::vector<std::string>;

// name_CMa is the plain constellation name, while name_CMa_star is the genitive that fills
// %{RT_GENITIVE} in the two star templates. A syn_ entry holds further names separated by commas.
// Names such as Nameless and Blob have no entry, which the fallback cases rely on.
const char* kNames = R"(
"name_Sirius" = "Sirius";
"name_CMa" = "Canis Major";
"name_CMa_star" = "Canis Majoris";
"name_Ori_star" = "Orionis";
"name_M31" = "Andromeda Galaxy";
"syn_M31" = "Andromeda,Great Andromeda Nebula";
"STAR_BAYER_NAME_LATTER_TEMPLATE" = "%{RT_GREEK} %{RT_GENITIVE}";
"STAR_BAYER_NAME_NUMBER_TEMPLATE" = "%{RT_NUMBER} %{RT_GENITIVE}";
"name_dso_type_Galaxy" = "Galaxy";
"name_dso_type_HIIRegion" = "HII region";
"Alpha" = "alpha";
)";

class InfoObjectsTest : public ::testing::Test {
protected:
    // The two constellations differ in type, so the Bayer and Flamsteed cases can see which one is
    // taken as the main one.
    InfoObjectsTest() : tables_(kNames) {
        auto cma = records_.Add<Data::Constellation>(1, "CMa");
        cma->ConstellationType = ConstellationType::Regular;
        auto ori = records_.Add<Data::Constellation>(2, "Ori");
        ori->ConstellationType = ConstellationType::Ondrik;
    }
    // With an empty list ConstellationIds keeps its default, so the record is that of a star with
    // no constellation given.
    std::shared_ptr<Data::Star> StarRecord(const std::string& name, std::vector<std::int32_t> constellations = {}) {
        auto r = std::make_shared<Data::Star>();
        r->Id = 7;
        r->Name = name;
        if (!constellations.empty()) r->ConstellationIds = constellations;
        return r;
    }
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
};

TEST_F(InfoObjectsTest, StarDesignationsTagsAndSpecialNames) {
    auto r = StarRecord("Sirius", {1});
    r->L10nTag = "Sirius";
    r->Hip = "32349";
    r->Hr = "2491";
    r->Hd = "48915";
    InfoStar star(*r, &records_.provider());
    EXPECT_EQ(*star.CatalogNames(), (Strings{"HIP 32349", "HR 2491", "HD 48915"}));
    EXPECT_EQ(star.OtherCatalog(), "HIP 32349, HR 2491, HD 48915");
    EXPECT_EQ(star.Comment(), star.OtherCatalog());
    // The same three designations come in three forms: with a space in CatalogNames, without one
    // here, and in lower case with hr first in the tags below.
    EXPECT_EQ(*star.SpecialNames(), (Strings{"HIP32349", "HR2491", "HD48915"}));
    EXPECT_EQ(*star.Tags(), (Strings{"Sirius", "hr2491", "hip32349", "hd48915"}));
    EXPECT_EQ(star.Title(), "Sirius");
    EXPECT_EQ(star.AnalyticsTag(), "Star|Sirius");
    EXPECT_EQ(*star.GetFactsIdentifiers(), Strings{"Star"});
}

TEST_F(InfoObjectsTest, StarWithHr10000HasTheTagButNoHrDesignation) {
    auto r = StarRecord("x");
    // The tag is still made from this value, but both designation lists leave it out and begin
    // with HD.
    r->Hr = "10000";
    r->Hd = "5";
    InfoStar star(*r, &records_.provider());
    EXPECT_EQ(star.Tags()->front(), "hr10000");
    EXPECT_EQ(*star.CatalogNames(), Strings{"HD 5"});
    EXPECT_EQ(*star.SpecialNames(), Strings{"HD5"});
}

TEST_F(InfoObjectsTest, StarWithoutTranslationOrConstellationTakesItsDesignation) {
    InfoStar bare(*StarRecord("Nameless"), &records_.provider());
    EXPECT_EQ(bare.name(), "Nameless");
    EXPECT_EQ(bare.Title(), "Nameless");
    // With no designation, CatalogName is absent while OtherCatalog is an empty string, so callers
    // have to test the two differently.
    EXPECT_EQ(bare.CatalogName(), std::nullopt);
    EXPECT_EQ(bare.OtherCatalog(), "");

    auto r = StarRecord("Nameless");
    r->Hip = "12";
    // Text that is not a number becomes 0, and a 0 is not offered as a designation, so HIP 12 is
    // left to serve as the name and title.
    r->Hd = "not a number";
    InfoStar designated(*r, &records_.provider());
    EXPECT_EQ(designated.HD, 0);
    EXPECT_EQ(designated.name(), "HIP 12");
    EXPECT_EQ(designated.Title(), "HIP 12");
}

TEST_F(InfoObjectsTest, BayerAndFlamsteedTemplates) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> constellations;
        std::string title;
    } cases[] = {
        {"\xCE\xB1", {1}, "\xCE\xB1 Canis Majoris"}, // Greek letter: the letter template
        {"9", {1}, "9 Canis Majoris"},               // Flamsteed number: the number template
        {"9", {2, 1}, "9 Canis Majoris"},            // the regular constellation is the main one
        {"\xCE\xB2", {2}, "\xCE\xB2 Orionis"},       // no regular one: the first
    };
    for (const auto& c : cases) {
        InfoStar star(*StarRecord(c.name, c.constellations), &records_.provider());
        EXPECT_EQ(star.Title(), c.title) << c.name;
    }
    InfoStar alpha(*StarRecord("\xCE\xB1", {1}), &records_.provider());
    auto names = *alpha.AlternativeNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "alpha Canis Majoris"), names.end());
    // The short form stays in the list because "alpha CMa" is not a prefix of "alpha Canis
    // Majoris": they part after the C. Where the short form is a prefix, it is dropped.
    EXPECT_NE(std::find(names.begin(), names.end(), "alpha CMa"), names.end());
    EXPECT_EQ(alpha.GetMainConstellation()->Id, 1);
    InfoStar ondrik(*StarRecord("\xCE\xB2", {2}), &records_.provider());
    EXPECT_EQ(ondrik.GetMainConstellation()->Id, 2);
}

TEST_F(InfoObjectsTest, DeepSkyDesignationsAndNames) {
    auto r = records_.Add<Data::DeepSpace>(40, "Andromeda", "M31");
    r->Catalogs.M = 31;
    r->Catalogs.NGC = 224;
    r->Catalogs.PGC = 2557;
    r->Catalogs.PK = "";
    InfoDeepSpaceObject dso(*r, &records_.provider());
    EXPECT_EQ(*dso.CatalogNames(), (Strings{"M31", "NGC 224", "PGC 2557"}));
    EXPECT_EQ(*dso.SpecialNames(), (Strings{"M31", "NGC224", "PGC2557"}));
    // Tags may repeat: M31 comes once from the record's tag and once from the designation. PGC
    // 2557 is in the two lists above but not among the tags.
    EXPECT_EQ(*dso.Tags(), (Strings{"M31", "M31", "NGC224", "Andromeda"}));
    EXPECT_EQ(dso.Title(), "Andromeda Galaxy");
    // DeepSpaceType was not set on this record, so its default value gives the Galaxy text.
    EXPECT_EQ(dso.Comment(), "Galaxy");
    // syn_M31 also offers "Andromeda", which is a prefix of "Andromeda Galaxy" and is therefore
    // not kept.
    EXPECT_EQ(*dso.AlternativeNames(), (Strings{"Andromeda Galaxy", "Great Andromeda Nebula"}));
    EXPECT_EQ(dso.GetFactsIdentifiers()->back(), "Mtype0");

    auto plain = records_.Add<Data::DeepSpace>(41, "Blob");
    InfoDeepSpaceObject blob(*plain, &records_.provider());
    // Without any designation the record name serves as the special name, while CatalogName
    // remains absent.
    EXPECT_EQ(*blob.SpecialNames(), Strings{"Blob"});
    EXPECT_EQ(blob.CatalogName(), std::nullopt);
    EXPECT_EQ(blob.OtherCatalog(), "");
    EXPECT_EQ(blob.Title(), "Blob");
}

TEST_F(InfoObjectsTest, HiiRegionIsOtherHereAndHasNoClassKindName) {
    auto r = records_.Add<Data::DeepSpace>(42, "Region");
    r->DeepSpaceType = DeepSpaceType::HIIRegion;
    InfoDeepSpaceObject dso(*r, &records_.provider());
    // The info object and the static DeepSpaceObject function classify the same type differently,
    // Other against Nebula, so one cannot stand in for the other.
    EXPECT_EQ(dso.GlobalObjectType(), DeepSpaceObject::GlobalType::Other);
    EXPECT_EQ(DeepSpaceObject::GlobalObjectType(DeepSpaceType::HIIRegion), DeepSpaceObject::GlobalType::Nebula);
    auto types = *dso.EnglishTypes();
    EXPECT_EQ(types.back(), "HII region");
    for (const char* word : {"Galaxies", "Nebulae", "Clusters"})
        EXPECT_EQ(std::find(types.begin(), types.end(), word), types.end()) << word;

    auto g = records_.Add<Data::DeepSpace>(43, "G");
    InfoDeepSpaceObject galaxy(*g, &records_.provider());
    // For a galaxy the class word comes last, in the place where the region above has its own type
    // name.
    EXPECT_EQ(galaxy.EnglishTypes()->back(), "Galaxies");
}

TEST_F(InfoObjectsTest, ConstellationWithoutTranslationGetsTheTitleKey) {
    auto r = std::make_shared<Data::Constellation>();
    r->Id = 12;
    r->Name = "Xyz";
    InfoConstellation c(*r);
    // With no name_Xyz entry the title is a key built from the record id, not the record name.
    EXPECT_EQ(c.Title(), "Constellation_12_TITLE");
    EXPECT_EQ(c.Comment(), std::nullopt);
    EXPECT_EQ(c.GetFiguresKind(), "constellation");
    EXPECT_EQ(*c.GetFactsIdentifiers(), Strings{"Xyz"});
    r->Id = 7; // a zodiac id
    InfoConstellation zodiac(*r);
    EXPECT_EQ(*zodiac.EnglishTypes(), (Strings{"Constellations", "Zodiac constellation"}));
}

TEST(InfoSkyObjectLists, AddStringToArrayKeepsTheLongestOfPrefixes) {
    // Each case holds the list before, the text offered and the list after. A text that is a
    // prefix of an entry is dropped, an entry that is a prefix of the text gives way to it, and an
    // empty or absent text changes nothing.
    struct Case {
        Strings list;
        std::optional<std::string> text;
        Strings expected;
    } cases[] = {
        {{"Andromeda Galaxy"}, "Andromeda", {"Andromeda Galaxy"}},
        {{"Andromeda"}, "Andromeda Galaxy", {"Andromeda Galaxy"}},
        {{"A", "Stars"}, "Star", {"A", "Stars"}},
        {{"Star"}, "Stars", {"Stars"}},
        {{"x"}, "", {"x"}},
        {{"x"}, std::nullopt, {"x"}},
        {{"x"}, "y", {"x", "y"}},
    };
    // The loop variable is a plain reference because AddStringToArray changes c.list in place.
    for (auto& c : cases) {
        InfoSkyObject::AddStringToArray(c.text, c.list);
        EXPECT_EQ(c.list, c.expected) << c.text.value_or("<none>");
    }
    Strings split;
    InfoSkyObject::AddSplitStringToArray(std::string("a,,b, c"), split);
    // Empty pieces are dropped but the rest are not trimmed, so " c" keeps its leading space.
    EXPECT_EQ(split, (Strings{"a", "b", " c"}));
}

TEST(InfoSkyObjectLists, FixTag) {
    EXPECT_EQ(InfoSkyObject::FixTag(std::string("A/B")), "A_B");
    // The bytes CA BB are the UTF-8 form of U+02BB, the letter used in Hawaiian names. It is
    // removed, while a slash is replaced by an underscore.
    EXPECT_EQ(InfoSkyObject::FixTag(std::string("Hi\xCA\xBBiaka")), "Hiiaka");
    EXPECT_EQ(InfoSkyObject::FixTag(std::nullopt), std::nullopt);
}

TEST_F(InfoObjectsTest, PlanetsMoonsAndAtlas) {
    auto planet = [](std::int32_t id, std::optional<std::int32_t> parent) {
        Data::Planet r;
        r.Id = id;
        r.Name = "P" + std::to_string(id);
        r.ParentId = parent;
        return InfoPlanet(r);
    };
    // A parent other than 0 makes a body a moon, as 52 under 5 shows below. Id 91 is an exception:
    // it has a parent of 9 and still counts as a planet.
    EXPECT_FALSE(planet(91, 9).IsMoon);
    EXPECT_EQ(planet(91, 9).Comment(), std::nullopt);
    EXPECT_FALSE(planet(5, std::nullopt).IsMoon);
    EXPECT_FALSE(planet(5, 0).IsMoon);
    EXPECT_TRUE(planet(52, 5).IsMoon);
    for (auto [id, atlas] : {std::pair{2, true}, {4, true}, {31, true}, {3, false}})
        EXPECT_EQ(planet(id, 0).AtlasAvailability(), atlas) << id;
    // Ids 0 and 31 have kinds of their own. The other two bodies are told apart by parent: 52
    // under 5 is planet_moons, 5 under 0 is planet.
    EXPECT_EQ(planet(0, std::nullopt).GetFiguresKind(), "sun");
    EXPECT_EQ(planet(31, 3).GetFiguresKind(), "moon");
    EXPECT_EQ(planet(52, 5).GetFiguresKind(), "planet_moons");
    EXPECT_EQ(planet(5, 0).GetFiguresKind(), "planet");
    EXPECT_EQ(*planet(52, 5).EnglishTypes(), (Strings{"Moons", "Galilean moon"}));
    EXPECT_EQ(*planet(5, 0).EnglishTypes(), (Strings{"Planets"}));
    EXPECT_EQ(planet(5, 0).GetFactsIdentifiers()->back(), "Planets");
}

TEST_F(InfoObjectsTest, SatelliteLaunchYearsAndNames) {
    // The two digits follow the nine characters "1 25544U " of the first line. Values up to 39
    // fall in the 2000s and values from 40 in the 1900s, so 39 gives 2039 and 40 gives 1940;
    // digits that do not parse give no year.
    struct Case {
        std::string digits;
        std::optional<std::string> year;
    } cases[] = {{"98", "1998"}, {"05", "2005"}, {"39", "2039"}, {"40", "1940"}, {"x5", std::nullopt}};
    for (const auto& c : cases) {
        Data::Satellite r;
        r.Id = 25544;
        r.Name = "ISS (ZARYA)";
        r.NoradId = "25544";
        r.Tle = Data::Tle{"1 25544U " + c.digits + "067A   24001.5", "2 25544", {}, {}};
        EXPECT_EQ(InfoSatellite(r).LaunchDate, c.year) << c.digits;
    }
    Data::Satellite r;
    r.Id = 25544;
    r.Name = "ISS DEB";
    // One stray letter makes the whole number 0 instead of 25544. The gallery tag and the tags
    // still show 25544, which the record's Id also holds. This record has no orbit lines either,
    // so there is no launch year.
    r.NoradId = "25544x";
    InfoSatellite sat(r);
    EXPECT_EQ(sat.LaunchDate, std::nullopt);
    EXPECT_EQ(sat.NoradId, 0);
    EXPECT_EQ(*sat.SpecialNames(), (Strings{"COSPAR ID", "NORAD ID0"}));
    EXPECT_EQ(sat.Comment(), "NORAD ID 0");
    EXPECT_EQ(sat.galleryTag(), "sat25544");
    EXPECT_EQ(*sat.Tags(), (Strings{"25544"}));
    // Apart from DEB in its name, nothing in this record marks it as debris.
    EXPECT_EQ(sat.EnglishTypes()->back(), "Space debris");
}

TEST_F(InfoObjectsTest, SmallBodyAlbedoDefaultsAndMeteorMagnitude) {
    Data::Asteroid a;
    InfoAsteroid asteroid(a);
    // The default goes into Albedo, while trueAlbedo stays 0, so a reader can still tell that the
    // record gave no value.
    EXPECT_EQ(asteroid.Albedo, 0.25);
    EXPECT_EQ(asteroid.trueAlbedo, 0);
    Data::Comet c;
    InfoComet comet(c);
    EXPECT_EQ(comet.Albedo, 0.04);
    c.Albedo = 0.1;
    // A value in the record takes the place of the 0.04 default.
    EXPECT_EQ(InfoComet(c).Albedo, 0.1);
    Data::MeteorShower m;
    // A shower without a magnitude gets infinity, which compares as fainter than any finite
    // magnitude.
    EXPECT_EQ(InfoMeteor(m, nullptr).magnitude(), std::numeric_limits<float>::infinity());
}

} // namespace
