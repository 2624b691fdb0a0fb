/*
 * Checks an information service that answers for the sleigh (UFO id 0) and for missions, and takes
 * the answer for another UFO id or a planet from the catalogue provider. The fixture builds the
 * service over a record set holding one planet and a callback that hands out a stub missions
 * catalogue. The callback counts its own runs, so a test can see when and how often the service
 * resolves the missions.
 */
#include "app/Objects/Other/NXSkyObjectsInfoProvider.h"

#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"

#include <gtest/gtest.h>

using namespace Morvane;
using Morvane::Sky::SkyObjectKey;
using Morvane::Sky::SkyObjectType;

namespace {

// One known mission, id 7.
class Missions : public Sky::IMissionsProvider {
public:
    int lookups = 0;
    std::vector<Sky::LandingMissionObject> LandingMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<Sky::OrbitMissionObject> OrbitMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<Sky::PassingMissionObject> PassingMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<std::string> MissionsTag(SkyObjectType, std::int32_t) override { return {}; }
    std::shared_ptr<Sky::MissionObject> Mission(std::int32_t id) override {
        // A null here is the unknown mission, which the service has to turn into an empty optional
        // or false.
        if (id != 7) return nullptr;
        auto m = std::make_shared<Sky::OrbitMissionObject>();
        m->id = 7;
        m->name = "Orbiter";
        return m;
    }
};

class NXInfo : public ::testing::Test {
protected:
    NXInfo() : tables_("") { records_.Add<Sky::Data::Planet>(4, "Mars", "Mars"); }
    TestSupport::MainLoop loop_;
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
    Missions missions_;
    int resolved_ = 0;
    // Declared last, so records_, missions_ and resolved_ are built before it and destroyed after
    // it. Its constructor already takes records_.provider(), and the callback returns a bare
    // pointer to missions_.
    Noctilo::NXSkyObjectsInfoProvider service_{records_.provider(), [this] {
                                                   ++resolved_;
                                                   return &missions_;
                                               }};
};

TEST_F(NXInfo, TheSleighHasSantasFiguresAndNoInfographicsAtlasOrValues) {
    const SkyObjectKey santa{SkyObjectType::UFO, 0};
    EXPECT_EQ(service_.GetName(santa), "Santa");
    EXPECT_EQ(service_.GetFiguresKind(santa), "Santa");
    EXPECT_EQ(service_.GetInfographicsKind(santa), std::nullopt);
    EXPECT_FALSE(service_.GetAtlasAvailability(santa));
    EXPECT_EQ(service_.GetValueForKey(santa, "distance", Astronomy::AstroDate(), nullptr, nullptr, nullptr),
              std::nullopt);
    auto tags = service_.GetTags(santa);
    // Both asserts stop the test before front() and *tags would read an empty list or an empty
    // optional.
    ASSERT_TRUE(tags);
    ASSERT_FALSE(tags->empty());
    EXPECT_EQ(tags->front(), "Santa");
    EXPECT_EQ(service_.GetFactsIdentifiers(santa), std::optional<std::vector<std::string>>(*tags));
    EXPECT_EQ(service_.GetGalleryTag(santa), service_.GetMainTag(santa));
    // Other UFO ids go to the catalogue, which knows none.
    EXPECT_EQ(service_.GetName({SkyObjectType::UFO, 1}), std::nullopt);
}

TEST_F(NXInfo, MissionsComeFromTheMissionsCatalogueAndAnUnknownIdGivesNone) {
    EXPECT_EQ(service_.GetName({SkyObjectType::Mission, 7}), "Orbiter");
    EXPECT_EQ(service_.GetFiguresKind({SkyObjectType::Mission, 7}), "mission");
    EXPECT_EQ(service_.GetTitle({SkyObjectType::Mission, 8}), std::nullopt);
    EXPECT_FALSE(service_.IsCached({SkyObjectType::Mission, 8}));
    // Looked up once, on first use.
    EXPECT_EQ(resolved_, 1);
    // Everything else is the catalogue's answer.
    EXPECT_EQ(service_.GetName({SkyObjectType::Planet, 4}), "Mars");
}

} // namespace
