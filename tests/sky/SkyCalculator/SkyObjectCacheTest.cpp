/*
 * Checks how the object cache builds, stores and forgets sky objects under a type and number. The
 * fixture's tests read the catalogue through its provider; the others pass no provider or call the
 * static Convert. Comparing shared pointers shows whether an entry was kept or built again, and
 * Count shows which calls added one. Old pointers are held while new objects are made, so a
 * rebuilt object can't reuse the address and look the same.
 */
#include "sky/SkyCalculator/SkyObjectCache.h"

#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/sky/Objects/CatalogueSupport.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;

using SkyObjectCacheTest = SkyTestSupport::RealSky;

TEST_F(SkyObjectCacheTest, EachKeyIsBuiltOnceAndFailuresAreRemembered) {
    SkyObjectCache cache(provider_.get());
    const auto sun = cache.Get(SkyObjectType::Planet, 0);
    ASSERT_TRUE(sun);
    // The calendar key and the pair of type and number must reach one entry.
    EXPECT_EQ(cache.Get(CalendarEventObject::Sun), sun);
    const auto sirius = SkyTestSupport::StarByHip(*db_, "32349");
    ASSERT_TRUE(sirius);
    const auto star = cache.Get(SkyObjectType::Star, sirius->Id);
    ASSERT_TRUE(std::dynamic_pointer_cast<Star>(star));
    EXPECT_EQ(cache.Get(SkyObjectType::Star, sirius->Id), star);
    const std::size_t before = cache.Count();
    EXPECT_FALSE(cache.Get(nullptr));
    EXPECT_EQ(cache.Count(), before); // a null key leaves the cache alone
    for (auto type : {SkyObjectType::None, SkyObjectType::Mission, SkyObjectType::UFO, static_cast<SkyObjectType>(99)})
        EXPECT_FALSE(cache.Get(type, 1));
    EXPECT_FALSE(cache.Get(SkyObjectType::Star, -12345));
    // Four unsupported types and one unknown star id make the five.
    EXPECT_EQ(cache.Count(), before + 5); // the failures are stored as no object
    // A stored failure is not retried, even once the object could be built.
    auto built = cache.Get(SkyObjectType::Planet, 4);
    // Add overwrites the object just built with null, which stands for a failed build; Get must
    // return that null although the catalogue has planet 4.
    cache.Add(SkyObjectType::Planet, 4, nullptr);
    EXPECT_FALSE(cache.Get(SkyObjectType::Planet, 4));
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_TRUE(cache.Get(SkyObjectType::Planet, 4));
    EXPECT_NE(cache.Get(SkyObjectType::Planet, 0), sun); // rebuilt after Clear
}

TEST_F(SkyObjectCacheTest, CometsAndSatellitesBringTheEarthIntoTheCache) {
    auto comets = provider_->Get<Morvane::Sky::Data::Comet>(SkyObjectType::Comet);
    if (comets.empty()) GTEST_SKIP() << "no comets in the generated catalogue";
    SkyObjectCache cache(provider_.get());
    const auto comet = cache.Get(SkyObjectType::Comet, comets.front()->Id);
    EXPECT_TRUE(std::dynamic_pointer_cast<CometSolarObject>(comet));
    // One entry is the comet and the other the Earth, as the next Get shows by adding nothing.
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_TRUE(cache.Get(CalendarEventObject::Earth));
    EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(SkyObjectCacheTest, FetchesFillOnceAndReplaceEarlierEntries) {
    SkyObjectCache cache(provider_.get());
    const auto earlyMars = cache.Get(CalendarEventObject::Mars);
    cache.FetchPlanetObjects();
    const auto mars = cache.Get(CalendarEventObject::Mars);
    ASSERT_TRUE(mars);
    EXPECT_NE(mars, earlyMars);
    EXPECT_TRUE(cache.Get(SkyObjectType::Planet, 54)); // moons too: Io
    const std::size_t planets = cache.Count();
    EXPECT_GE(planets, 30u);
    cache.FetchPlanetObjects(); // once per cache
    EXPECT_EQ(cache.Get(CalendarEventObject::Mars), mars);
    cache.FetchConstellations();
    const std::size_t withConstellations = cache.Count();
    // The sky is divided into 88 constellations, so at least that many entries must be new.
    EXPECT_GE(withConstellations - planets, 88u);
    cache.FetchConstellations();
    EXPECT_EQ(cache.Count(), withConstellations);
    cache.Clear();
    cache.FetchPlanetObjects(); // the flag went back with Clear
    // The constellations went with Clear, so the count is that of the planet fetch alone.
    EXPECT_EQ(cache.Count(), planets);
    EXPECT_NE(cache.Get(CalendarEventObject::Mars), mars);
}

TEST(SkyObjectCacheNoCatalogue, FetchWithoutRecordsLeavesCacheAndBuildsNothing) {
    SkyObjectCache cache(nullptr);
    // With no provider the fetches find no records and must leave the cache empty instead of
    // failing.
    cache.FetchMainStars();
    cache.FetchConstellations();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_FALSE(cache.Get(SkyObjectType::Star, 1));
    EXPECT_FALSE(cache.Get(SkyObjectType::Satellite, 25544));
}

TEST(SkyObjectCacheConvert, KeepsOrderAndRefusesMissingArguments) {
    const std::vector<int> source = {3, 1, 2};
    const std::function<std::string(const int&)> toText = [](const int& v) { return std::to_string(v * 2); };
    // 3, 1, 2 becomes 6, 2, 4, so neither a sorted result nor a plain copy would pass.
    EXPECT_EQ(SkyObjectCache::Convert(&source, toText), (std::vector<std::string>{"6", "2", "4"}));
    // The types are spelled out because nullptr gives nothing to deduce them from.
    EXPECT_FALSE((SkyObjectCache::Convert<int, std::string>(nullptr, toText)));
    EXPECT_FALSE(SkyObjectCache::Convert(&source, std::function<std::string(const int&)>()));
}

} // namespace
