/*
 * Checks the contents and order of the first four search tabs over the fixture's sky, and the
 * comparison that sorts asteroid titles. Most tests take a section from the provider and compare
 * its rows with a fixed list or a sort rule, going down through a row's Children for moons,
 * dwarfs, asteroids and showers. Groups are found by their position in the solar section, so its
 * row order is shared knowledge among the tests. A tab is rebuilt by Reset, which must follow a
 * change of sort mode or of the registered services.
 */
#include "app/Interface/SearchView/ConstellationsSearchTab.h"
#include "app/Interface/SearchView/DSOSearchTab.h"
#include "app/Interface/SearchView/SolarSystemSearchTab.h"
#include "app/Interface/SearchView/StarsSearchTab.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DSOInfoProvider.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using namespace SkySearchSupport;
using Morvane::Noctilo::ConstellationsSearchTab;
using Morvane::Noctilo::SolarSystemSearchTab;
using Morvane::Sky::SkyObjectType;

// Gives name(), not the displayed title, so group rows appear under their keys, such as "meteors".
std::vector<std::u16string> Names(const Morvane::Interface::SearchSection& section) {
    std::vector<std::u16string> out;
    for (const auto& item : section.DirectItems()) out.push_back(item->name());
    return out;
}

TEST_F(SkySearch, TheFiveTabsComeInOrderAndEveryBrowsableObjectIsCachedOnce) {
    ASSERT_EQ(provider->NumTabs(), 5);
    const char* titles[] = {"CONSTELLATIONS", "SOLAR", "DSO", "STARS", "SATELLITES"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(provider->GetTab(k)->Title, titles[k]);
    // Each object is one item, however many tabs show it.
    const size_t cached = provider->CachedItemCount();
    // Rebuilding the tabs must reuse the cached items; an item made anew for an object would raise
    // the count.
    for (const auto& tab : provider->Tabs) tab->Reset();
    EXPECT_EQ(provider->CachedItemCount(), cached);
}

TEST_F(SkySearch, RegularConstellationsComeInOrdinalTitleOrderWithTheThemedGroupLast) {
    const auto& section = *provider->GetTab(0)->Item(0);
    // The sky has 88 constellations, and this section adds one group row at its end.
    ASSERT_GT(section.NumItems(), 80u);
    std::vector<std::u16string> titles;
    // The last row is the themed group, which is no constellation. Writing k + 1 also keeps an
    // empty section from wrapping the unsigned size.
    for (size_t k = 0; k + 1 < section.NumItems(); ++k) {
        auto object = ObjectOf(section.Item(k));
        ASSERT_TRUE(object);
        auto constellation = std::dynamic_pointer_cast<Morvane::Sky::Constellation>(object);
        ASSERT_TRUE(constellation && constellation->IsRegular()) << U8(section.Item(k)->displayName());
        titles.push_back(section.Item(k)->displayName());
    }
    // Compares UTF-16 code units, so the order does not depend on a locale.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
    const auto& last = section.Item(section.NumItems() - 1);
    EXPECT_EQ(last->name(), u"ondrikConstellations");
    EXPECT_FALSE(last->isSelectable());
    // Orion's tab holds Betelgeuse.
    auto orion = std::find_if(section.DirectItems().begin(), section.DirectItems().end(),
                              [](const auto& i) { return i->displayName() == u"Orion"; });
    ASSERT_NE(orion, section.DirectItems().end());
    ASSERT_TRUE((*orion)->HasChildren());
    // Held in a variable so that begin and end below come from the same list.
    const auto inside = (*orion)->Children()->Items();
    EXPECT_TRUE(
        std::any_of(inside.begin(), inside.end(), [](const auto& i) { return i->displayName() == u"Betelgeuse"; }));
    EXPECT_EQ(provider->GetItemDetailType(*orion, provider->GetTab(0).get()), 2);
}

TEST_F(SkySearch, TheSolarTabListsTheNineBodiesThenTheGroupsWithMoonsBeforeMissions) {
    const auto& section = *provider->GetTab(1)->Item(0);
    // Other tests use these positions: 5 is Jupiter, 9 meteors, 10 dwarfs and 11 asteroids. A new
    // row before them moves those indexes.
    const std::vector<std::u16string> expected = {u"Sun",     u"Mercury",   u"Venus",  u"Moon",    u"Mars",
                                                  u"Jupiter", u"Saturn",    u"Uranus", u"Neptune", u"meteors",
                                                  u"dwarfs",  u"asteroids", u"comets", u"missions"};
    EXPECT_EQ(Names(section), expected);
    // Jupiter opens its moons, Europa among them, and its missions after every moon.
    const auto& jupiter = section.Item(5);
    ASSERT_TRUE(jupiter->HasChildren());
    const auto& children = jupiter->Children()->Item(0)->DirectItems();
    ASSERT_FALSE(children.empty());
    // Once a mission is seen the flag stays set, so a later child of another type fails, wherever
    // it stands.
    bool missionSeen = false;
    bool europa = false;
    for (const auto& child : children) {
        auto object = ObjectOf(child);
        ASSERT_TRUE(object);
        if (object->type() == SkyObjectType::Mission) missionSeen = true;
        else EXPECT_FALSE(missionSeen) << "a moon after a mission: " << U8(child->displayName());
        europa = europa || child->displayName() == u"Europa";
    }
    EXPECT_TRUE(europa);
}

TEST_F(SkySearch, PlutoClosesTheDwarfsWithCharonBelowIt) {
    const auto& section = *provider->GetTab(1)->Item(0);
    const auto& dwarfs = section.Item(10);
    ASSERT_EQ(dwarfs->name(), u"dwarfs");
    const auto& list = dwarfs->Children()->Item(0)->DirectItems();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back()->name(), u"Pluto");
    ASSERT_TRUE(list.back()->HasChildren());
    // Charon hangs below Pluto's row, so it is one level deeper than the dwarfs.
    const auto& charon = list.back()->Children()->Item(0)->DirectItems();
    ASSERT_EQ(charon.size(), 1u);
    EXPECT_EQ(charon[0]->name(), u"Charon");
    EXPECT_EQ(provider->GetItemDetailType(list.back(), dwarfs->Children().get()), 2);
}

// Neither plain text order nor the leading number explains this result. Text order would put "1566
// Icarus" first and "Ceres" last, and by leading number 2004 would follow 1566, yet "2004 MN4"
// comes before "1566 Icarus".
TEST(AsteroidOrder, TheWorkedExampleAndTheRanks) {
    std::vector<std::u16string> titles = {u"Ceres", u"433 Eros", u"1566 Icarus", u"2004 MN4"};
    std::stable_sort(titles.begin(), titles.end(), SolarSystemSearchTab::AsteroidLess);
    const std::vector<std::u16string> expected = {u"Ceres", u"433 Eros", u"2004 MN4", u"1566 Icarus"};
    EXPECT_EQ(titles, expected);
}

// Irreflexive, asymmetric, transitive and total over the titles.
void ExpectTotalOrder(const std::vector<std::u16string>& titles) {
    const size_t n = titles.size();
    // Each pair is compared once and kept, so the triple loop only reads integers: 14 titles take
    // 196 comparisons for 2744 triples.
    std::vector<std::vector<int>> c(n, std::vector<int>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) c[i][j] = SolarSystemSearchTab::CompareAsteroidTitles(titles[i], titles[j]);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(c[i][i], 0);
        for (size_t j = 0; j < n; ++j) {
            // Asks for exact negatives, so the comparison must return mirrored values and not just
            // opposite signs.
            ASSERT_EQ(c[i][j], -c[j][i]) << U8(titles[i]) << " / " << U8(titles[j]);
            // Equal titles may stand at two positions and compare as 0; titles that differ in any
            // way may not.
            if (i != j && titles[i] != titles[j]) {
                ASSERT_NE(c[i][j], 0) << U8(titles[i]) << " / " << U8(titles[j]);
            }
            // Sorting needs this: with a cycle among three titles, std::sort has undefined
            // behaviour and the order would depend on the input.
            for (size_t k = 0; k < n; ++k)
                if (c[i][j] < 0 && c[j][k] < 0) {
                    ASSERT_LT(c[i][k], 0) << U8(titles[i]) << " < " << U8(titles[j]) << " < " << U8(titles[k]);
                }
        }
    }
}

TEST(AsteroidOrder, IsATotalOrderOnTheTroublesomeMixes) {
    // A numbered word, a word without digits and a number between them once
    // made a cycle: "b 1" < "c 2" by number, "c 2" < "a x" ... here they may not.
    ExpectTotalOrder({u"433 Eros", u"10 Hygiea", u"Apollo x", u"b2 Beta", u"a10 Alpha", u"1566 Icarus", u"2004 MN4",
                      u"Ceres", u"ceres", u"1999 JU3", u"99942 Apophis", u"3200 Phaethon", u"Z 1", u"2 Pallas"});
}

TEST_F(SkySearch, TheAsteroidGroupIsSortedByATotalOrderOnTheRealTitles) {
    const auto& asteroids = provider->GetTab(1)->Item(0)->Item(11);
    ASSERT_EQ(asteroids->name(), u"asteroids");
    std::vector<std::u16string> titles;
    for (const auto& item : asteroids->Children()->Item(0)->DirectItems()) titles.push_back(item->displayName());
    ASSERT_GT(titles.size(), 3u);
    // is_sorted looks only at neighbours, so it says something about the whole list only if the
    // comparison is transitive, which the next call checks on the same titles.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), SolarSystemSearchTab::AsteroidLess));
    ExpectTotalOrder(titles);
}

TEST_F(SkySearch, ShowersComeInOneSectionPerMonthInCalendarOrder) {
    const auto& meteors = provider->GetTab(1)->Item(0)->Item(9);
    ASSERT_EQ(meteors->name(), u"meteors");
    const auto& tab = *meteors->Children();
    ASSERT_GT(tab.NumSections(), 3u);
    const std::vector<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    // Starts below January's index of 0, so that January can be the first section.
    int last = -1;
    for (size_t s = 0; s < tab.NumSections(); ++s) {
        auto at = std::find(months.begin(), months.end(), tab.Item(s)->Title);
        ASSERT_NE(at, months.end()) << tab.Item(s)->Title;
        // Strictly greater, so a month may be left out but neither repeated nor out of order.
        EXPECT_GT(at - months.begin(), last);
        last = static_cast<int>(at - months.begin());
        for (const auto& shower : tab.Item(s)->DirectItems())
            EXPECT_NE(U8(shower->comment()).find(" - "), std::string::npos);
    }
}

// The shipped model catalogue has no volumes, so the deep-sky tab shows no empty tomography
// heading; a catalogue that gives the Orion nebula one lists it under that heading first.
TEST_F(SkySearch, TheTomographySectionShowsOnlyWithObjectsThatHaveAVolume) {
    auto& tab = *provider->GetTab(2);
    tab.Reset();
    ASSERT_EQ(tab.NumSections(), 1u);
    EXPECT_EQ(tab.Item(0)->Title, Morvane::Localization::Localize("SEARCH_SECTION_DSO"));
    // Kept as the count without a tomography section, to compare with after the catalogue is
    // replaced.
    const size_t all = tab.Item(0)->NumItems();
    EXPECT_GT(all, 100u);

    // The id in the raw text below has to be the same number, since the text cannot use the
    // constant.
    constexpr int kM42 = 1879;
    using Morvane::Sky::IDSOInfoProvider;
    // The old provider is taken out first, so that a lookup finds the one registered next.
    Morvane::ServiceInitializer::UnregisterInstance(Morvane::ServiceInitializer::Instance<IDSOInfoProvider>());
    Morvane::ServiceInitializer::RegisterInstance<IDSOInfoProvider>(
        std::make_shared<Morvane::Sky::DSOInfoProvider>(Morvane::Sky::DSOInfoProvider::FromText(
            R"({"clusters": [], "nebulae": [], "galaxies": [], "transforms": [{"id": 1879, "infoType": 1,)"
            R"( "angle": 0, "axisX": 0, "axisY": 1, "axisZ": 0}]})")));
    // The sections were built from the old catalogue, so the new one shows only after a rebuild.
    tab.Reset();
    ASSERT_EQ(tab.NumSections(), 2u);
    EXPECT_EQ(tab.Item(0)->Title, Morvane::Localization::Localize("SEARCH_SECTION_DSO_TOMOGRAPHY"));
    ASSERT_EQ(tab.Item(0)->NumItems(), 1u);
    const auto nebula = ObjectOf(tab.Item(0)->DirectItems().front());
    ASSERT_TRUE(nebula);
    EXPECT_EQ(nebula->id(), kM42);
    // The nebula moves to the new section instead of being listed twice, so the general section is
    // one shorter.
    EXPECT_EQ(tab.Item(1)->NumItems(), all - 1);
}

TEST_F(SkySearch, TheFourStarSortsOrderTheStarsAndSetTheirComments) {
    auto& tab = *provider->GetTab(3);
    const auto sorts = tab.SortingTypes();
    // The position in this list is the sort mode, so mode 1 is brightness and mode 3 is radius.
    ASSERT_EQ(sorts,
              (std::vector<std::string>{"SORT_ALPHABETICAL", "SORT_BRIGHTNESS", "SORT_DISTANCE", "SORT_RADIUS"}));
    struct Case {
        int mode;
        const char* commentStart; // what every comment begins with, empty for the designations
    };
    for (const Case& c : {Case{1, "VISUAL_MAGNITUDE_TAG_NAME"}, Case{2, "DISTANCE_TAG_NAME"},
                          Case{3, "RADIUS_TAG_NAME"}, Case{0, ""}}) {
        // The mode is only a field; the following Reset sorts the rows by it and sets their
        // comments.
        tab.currentSortingMode = c.mode;
        tab.Reset();
        const auto& items = tab.Item(0)->DirectItems();
        ASSERT_GT(items.size(), 1000u);
        // Each key is chosen so that a correct order is ascending. Brighter stars have lower
        // magnitudes and serve as they are; mode 0 collects no keys.
        std::vector<float> keys;
        for (const auto& item : items) {
            auto star = std::dynamic_pointer_cast<Morvane::Sky::Star>(ObjectOf(item));
            ASSERT_TRUE(star);
            if (c.mode == 1) keys.push_back(star->magnitude());
            // A distance of 0 counts as the largest float, so those stars must come after the ones
            // with a distance.
            if (c.mode == 2)
                keys.push_back(star->distance() == 0 ? std::numeric_limits<float>::max() : star->distance());
            // Negated because the largest star comes first: radii 3, 2, 1 give -3, -2, -1, which
            // ascends.
            if (c.mode == 3) keys.push_back(-star->Radius());
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << sorts[c.mode];
        const std::string comment = U8(items[1]->comment());
        std::printf("%s: first %s, comment '%s'\n", sorts[c.mode].c_str(), U8(items[0]->displayName()).c_str(),
                    comment.c_str());
        // An empty commentStart gives an empty tag, which sends the designations to the second
        // check below.
        const std::string tag = *c.commentStart ? Morvane::Localization::Localize(c.commentStart, "infotags") : "";
        if (!tag.empty()) {
            // rfind with position 0 matches only at the very start, so 0 means the comment begins
            // with the tag, a colon and a space.
            EXPECT_EQ(comment.rfind(tag + ": ", 0), 0u) << comment;
        } else {
            // An untranslated label key would contain this ending, so none may appear in a
            // designation.
            EXPECT_EQ(comment.find("_TAG_NAME"), std::string::npos) << comment;
        }
    }
}

} // namespace
