/*
 * Runs typed searches on the sky catalogue and checks the title and object type of the rows that
 * come back, in English and in Russian. Each test passes a text to the fixture's Typed, gets rows
 * in ranked order and reads the object behind a row through ObjectOf. Order counts as much as
 * matching: several checks look at the first row, and two walk the list down to the Andromeda
 * Galaxy.
 */
#include "common/Interface/Search/SearchResultsTab.h"
#include "common/Localization/Localization.h"
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SkySearchSupport;
using Morvane::Sky::SkyObjectType;

// What the panel's field finds, on the real catalogue, English.
TEST_F(SkySearch, TypedTextsFindTheirObjectsFirst) {
    struct Case {
        const char* text;
        const char* first; // the first row's title; empty: nothing but the find-more row
        // Compared only when a title is expected, so None in the misspelled case is never checked.
        SkyObjectType type;
    };
    // Sirius is reached by name in either letter case, by its HD number with and without the
    // space, and by its HIP number. Europa, a moon, is expected to report the type Planet.
    for (const Case& c :
         {Case{"sirius", "Sirius", SkyObjectType::Star}, Case{"Sirius", "Sirius", SkyObjectType::Star},
          Case{"m31", "Andromeda Galaxy", SkyObjectType::DeepSpace}, Case{"hd 48915", "Sirius", SkyObjectType::Star},
          Case{"HD48915", "Sirius", SkyObjectType::Star}, Case{"hip 32349", "Sirius", SkyObjectType::Star},
          Case{"jupiter", "Jupiter", SkyObjectType::Planet}, Case{"europa", "Europa", SkyObjectType::Planet},
          Case{"ceres", "Ceres", SkyObjectType::Dwarf}, Case{"halley", "1P/Halley", SkyObjectType::Comet},
          Case{"andromeda", "Andromeda", SkyObjectType::Constellation},
          // Typed search is exact: a misspelling finds nothing.
          Case{"sirus", "", SkyObjectType::None}}) {
        const auto list = Typed(c.text);
        if (!*c.first) {
            EXPECT_TRUE(list.empty()) << c.text << ": " << (list.empty() ? "" : U8(list[0]->displayName()));
            // The results still end with the find-more row.
            auto& results = *provider->SearchResults();
            results.SearchText(U(c.text));
            // An empty list from Typed still leaves one row under Item(1), and it must be the
            // find-more row itself.
            ASSERT_EQ(results.Item(1)->NumItems(), 1u);
            EXPECT_EQ(results.Item(1)->Item(0), results.FindMoreItem);
            continue;
        }
        ASSERT_FALSE(list.empty()) << c.text;
        EXPECT_EQ(U8(list[0]->displayName()), c.first) << c.text;
        ASSERT_TRUE(ObjectOf(list[0])) << c.text;
        EXPECT_EQ(ObjectOf(list[0])->type(), c.type) << c.text;
    }
}

TEST_F(SkySearch, AndromedaGivesTheConstellationThenItsStarsThenTheGalaxy) {
    const auto list = Typed("andromeda");
    ASSERT_GT(list.size(), 3u);
    EXPECT_EQ(ObjectOf(list[0])->type(), SkyObjectType::Constellation);
    // Row 0 is the constellation, so counting starts at 1 and k ends as the index of the first row
    // after the run of stars. With ten stars in rows 1 to 10, k is 11 and just passes the check
    // below.
    size_t k = 1;
    while (k < list.size() && ObjectOf(list[k])->type() == SkyObjectType::Star) {
        EXPECT_NE(U8(list[k]->displayName()).find("Andromedae"), std::string::npos) << U8(list[k]->displayName());
        ++k;
    }
    EXPECT_GT(k, 10u) << "few stars titled ... Andromedae";
    const auto galaxy =
        std::find_if(list.begin(), list.end(), [](const auto& i) { return i->displayName() == u"Andromeda Galaxy"; });
    ASSERT_NE(galaxy, list.end());
    // The galaxy may stand right after the stars or further down, with other rows between.
    EXPECT_GE(static_cast<size_t>(galaxy - list.begin()), k);
}

TEST_F(SkySearch, ACatalogueNumberRanksTheDisplayNamesThatStartWithItFirst) {
    // Titles beginning "NGC 224..." are display-name hits; M31 carries NGC 224 as a search text only.
    const auto list = Typed("ngc 224");
    const auto galaxy =
        std::find_if(list.begin(), list.end(), [](const auto& i) { return i->displayName() == u"Andromeda Galaxy"; });
    ASSERT_NE(galaxy, list.end());
    // If the galaxy came first, the loop below would visit no rows and pass without checking
    // anything.
    ASSERT_NE(galaxy, list.begin());
    // With position 0, rfind can match only at the start, so this is a prefix test. A longer
    // number such as "NGC 2244" passes it too.
    for (auto it = list.begin(); it != galaxy; ++it) EXPECT_EQ(U8((*it)->displayName()).rfind("NGC 224", 0), 0u);
}

} // namespace

namespace {

// The same catalogue with Russian active: the generated Russian names.
class SkySearchRussian : public SkySearch {
protected:
    std::string Language() const override { return "ru"; }
};

TEST_F(SkySearchRussian, RussianTextsFindTheirObjects) {
    struct Case {
        const char* text;
        const char* first;
        SkyObjectType type;
    };
    // The texts are in lower case and the titles capitalised, so these cases also cover letter
    // case outside ASCII.
    for (const Case& c :
         {Case{"сириус", "Сириус", SkyObjectType::Star}, Case{"юпитер", "Юпитер", SkyObjectType::Planet},
          Case{"андромеда", "Андромеда", SkyObjectType::Constellation}}) {
        const auto list = Typed(c.text);
        ASSERT_FALSE(list.empty()) << c.text;
        EXPECT_EQ(U8(list[0]->displayName()), c.first) << c.text;
        EXPECT_EQ(ObjectOf(list[0])->type(), c.type) << c.text;
    }
    // The English name still finds the star.
    const auto english = Typed("sirius");
    ASSERT_FALSE(english.empty());
    // The match came through the English name, but the row keeps its Russian title.
    EXPECT_EQ(U8(english[0]->displayName()), "Сириус");
}

} // namespace

namespace {

// Kind names are searched in the language shown: a Russian kind name gives
// objects of that kind first.
TEST_F(SkySearchRussian, RussianKindNamesFindTheirKind) {
    struct Case {
        const char* text;
        SkyObjectType type;
    };
    // The texts mix plural and singular forms. Only the type of the first row is checked, so the
    // test does not depend on which comet or galaxy ranks first.
    for (const Case& c : {Case{"кометы", SkyObjectType::Comet}, Case{"созвездие", SkyObjectType::Constellation},
                          Case{"галактики", SkyObjectType::DeepSpace}, Case{"астероид", SkyObjectType::Asteroid}}) {
        const auto list = Typed(c.text);
        ASSERT_FALSE(list.empty()) << c.text;
        ASSERT_TRUE(ObjectOf(list[0])) << c.text;
        EXPECT_EQ(ObjectOf(list[0])->type(), c.type) << c.text << ": " << U8(list[0]->displayName());
    }
}

} // namespace
