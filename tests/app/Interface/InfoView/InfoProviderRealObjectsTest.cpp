// The information card's sections for real objects, from the catalogue and
// tables the app ships.
#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Objects/MissionsProvider.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <algorithm>
#include <fstream>

using Morvane::Noctilo::InfoView::InfoProvider;
using Morvane::Sky::SkyObjectType;

namespace {

// Runs the provider on the sky scene of the base fixture with the shipped resources, while time,
// reachability and missions are set by the test. Sections() is the usual way in: it selects an
// object, prepares a provider and leaves its figures and facts in last and lastFacts for closer
// checks.
class InfoRealObjects : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(R"({"name": "Nothing"})", false);
        // A skip raised inside Build() ends that function alone, so SetUp has to look for it
        // before going on without a scene.
        if (IsSkipped()) return;
        Morvane::AssetLocations::SetResourcesPath(NOCTILO_SOURCE_DIR "/resources/Resources");
        Morvane::Localization::ResetForTests();
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        // As in InfoFakes::Resources, the variable names the parent of the Resources folder and is
        // in place before the reset.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        ASSERT_NE(objects, nullptr);
        // The registry fills the whole struct first; the assignments that follow replace single
        // services and would be lost if they came before it.
        services = InfoProvider::Services::FromRegistry();
        missions = std::make_unique<Morvane::Noctilo::MissionsProvider>();
        services.missions = missions.get();
        services.time = &time;
        // Captures the fixture and not the value, so a test can flip online and the next call sees
        // it.
        services.reachable = [this] { return online; };
    }
    void TearDown() override {
        Morvane::Localization::ResetForTests();
        TestSupport::SkySceneFixture::TearDown();
    }
    // Returns the first object of the type whose tag list holds the tag exactly, asking the
    // information service about one object after another. The result is null when none matches or
    // when the service has no tags, so callers assert on it.
    std::shared_ptr<Morvane::Sky::SkyObject> Find(SkyObjectType type, const std::string& tag) {
        for (const auto& o : objects->SkyObjects(type)) {
            const auto tags = services.info->GetTags({type, o->id()});
            if (tags && std::find(tags->begin(), tags->end(), tag) != tags->end()) return o;
        }
        return nullptr;
    }
    // Builds a new provider for each call, so nothing carries over between objects or between
    // online states. The provider dies on return, which is why its figures and facts are copied to
    // the fixture first. Pass null for allowed3D when the answer is not needed.
    std::vector<std::string> Sections(const std::shared_ptr<Morvane::Sky::SkyObject>& object, bool* allowed3D) {
        selection_.selected = object;
        InfoProvider p(services);
        p.UpdateData(true);
        if (allowed3D) *allowed3D = p.Allowed3D();
        last = p.figureData;
        lastFacts = p.facts;
        return p.AvailableItems();
    }

    // Borrowed from the service registry, not owned.
    Morvane::Sky::IObjects* objects = nullptr;
    // Owned here, while services.missions holds the bare pointer, so it must live as long as a
    // provider that uses those services.
    std::unique_ptr<Morvane::Noctilo::MissionsProvider> missions;
    InfoFakes::Time time;
    bool online = true;
    InfoProvider::Services services;
    Morvane::Noctilo::InfoView::InfoFigureData last;
    // Takes its type from the provider's own field, so the two cannot drift apart.
    decltype(InfoProvider::facts) lastFacts;
};

bool Has(const std::vector<std::string>& items, const char* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

// Each object is prepared twice, online and offline, and Wiki is the one section expected to
// differ between the two. Missions and Interior share a column because these four objects have
// both or neither.
TEST_F(InfoRealObjects, FiveObjectsGetTheirSectionsFromTheShippedData) {
    struct Case {
        const char* name;
        std::shared_ptr<Morvane::Sky::SkyObject> object;
        bool missionsAndInterior, atlas, facts;
    };
    // M31 is found by its tag, the others by type and id. The Moon is the one row expected to have
    // an atlas.
    const Case cases[] = {
        {"Sirius", objects->SkyObject(SkyObjectType::Star, 1), false, false, true},
        {"M31", Find(SkyObjectType::DeepSpace, "M31"), false, false, false},
        {"Jupiter", objects->SkyObject(SkyObjectType::Planet, 5), true, false, true},
        {"Moon", objects->SkyObject(SkyObjectType::Planet, 31), true, true, true},
    };
    for (const Case& c : cases) {
        // Fatal, since a missing object would make the checks below meaningless; the name tells
        // which row failed.
        ASSERT_NE(c.object, nullptr) << c.name;
        for (bool reachable : {true, false}) {
            online = reachable;
            bool allowed = false;
            const auto items = Sections(c.object, &allowed);
            // Joined just for the failure messages, so a wrong section is shown beside the ones
            // that were offered.
            std::string all;
            for (const auto& i : items) all += i + " ";
            EXPECT_TRUE(allowed) << c.name;
            EXPECT_TRUE(Has(items, "GenInfo")) << c.name << ": " << all;
            EXPECT_TRUE(Has(items, "Figures")) << c.name << ": " << all;
            EXPECT_EQ(Has(items, "Missions"), c.missionsAndInterior) << c.name << ": " << all;
            EXPECT_EQ(Has(items, "Interior"), c.missionsAndInterior) << c.name << ": " << all;
            EXPECT_EQ(Has(items, "Atlas"), c.atlas) << c.name << ": " << all;
            EXPECT_EQ(Has(items, "Wiki"), reachable) << c.name << ": " << all;
            EXPECT_EQ(!lastFacts.empty(), c.facts) << c.name;
        }
    }
}

TEST_F(InfoRealObjects, SiriusRowsFollowTheStarListWithoutEmptyOnes) {
    auto sirius = objects->SkyObject(SkyObjectType::Star, 1);
    ASSERT_NE(sirius, nullptr);
    Sections(sirius, nullptr);
    const auto list = Morvane::Noctilo::InfoView::InfoFigureData::Load("star");
    ASSERT_TRUE(list);
    // Every row is a listed key with the service's own value, in the list's order.
    std::size_t at = 0;
    for (std::size_t i = 0; i < last.Keys().size(); ++i) {
        // Each search starts just after the previous match. With a list A, B, C, D and rows A, C
        // the position goes 0, 1, 3; a row out of order or repeated is not found and fails the
        // assertion.
        auto it = std::find(list->keys.begin() + at, list->keys.end(), last.Keys()[i]);
        ASSERT_NE(it, list->keys.end()) << last.Keys()[i];
        at = it - list->keys.begin() + 1;
        EXPECT_FALSE(last.Values()[i].empty());
        // The same moment, Sun and navigator the provider works with, so the two strings can be
        // compared exactly. The fixed clock keeps the values from moving between the two
        // questions.
        const Morvane::Astronomy::AstroDate date(time.NowJd(), Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
        EXPECT_EQ(services.info->GetValueForKey({SkyObjectType::Star, 1}, last.Keys()[i], date, sirius.get(),
                                                objects->Sun().get(), services.navigator),
                  last.Values()[i]);
    }
    // Without this the loop above would pass on a table with no rows.
    EXPECT_GE(last.Keys().size(), 3u);
}

// The expected key names the body Io circles. The search runs over the joined keys, so a key that
// merely contains this text, such as one with a unit ending, passes too.
TEST_F(InfoRealObjects, IoNamesItsDistanceAfterJupiter) {
    auto io = objects->SkyObject(SkyObjectType::Planet, 54);
    ASSERT_NE(io, nullptr);
    Sections(io, nullptr);
    std::string all;
    for (const auto& k : last.Keys()) all += k + " ";
    EXPECT_NE(all.find("AVERAGE_DISTANCE_FROM_JUPITER"), std::string::npos) << all;
}

// With the sky's displayed time chosen, a refresh of the figures follows that
// time: three hours later Jupiter stands at another altitude.
TEST_F(InfoRealObjects, FiguresFollowTheChosenTimeOnRefresh) {
    // Has to be set before the provider is built from services below.
    services.navigator = Morvane::Noctilo::DezOdir::navigator.get();
    ASSERT_NE(services.navigator, nullptr);
    selection_.selected = objects->SkyObject(SkyObjectType::Planet, 5);
    InfoProvider p(services);
    p.UpdateData(true);
    // Keys and values are parallel lists, so the position of ALT in one gives its text in the
    // other. A missing row reads as an empty string, which the assertion below catches.
    auto altitude = [&]() -> std::string {
        const auto& keys = p.figureData.Keys();
        auto it = std::find(keys.begin(), keys.end(), "ALT");
        return it == keys.end() ? "" : p.figureData.Values()[it - keys.begin()];
    };
    const std::string now = altitude();
    ASSERT_FALSE(now.empty());
    // Moves the displayed sky by 0.125 day and leaves now alone, so the two time sources give
    // different answers from here on.
    time.sky = time.now + 0.125;
    p.UpdateFigures();
    EXPECT_EQ(altitude(), now); // the table still shows the present moment
    p.TimeSource = 1;
    p.UpdateFigures();
    EXPECT_NE(altitude(), now);
    // A vanished row would also differ from the old altitude, so the new text must not be empty.
    EXPECT_FALSE(altitude().empty());
}

// The ISS as the sky takes it from a two-line file, with its catalogue record.
TEST_F(InfoRealObjects, TheIssOffersFiguresAndTheCloseUp) {
    std::ifstream in(NOCTILO_SOURCE_DIR "/tests/fixtures/satellites/gpredict-2018-01.tle");
    std::string name, line1, line2;
    // Stops at the name line, matched by its beginning so that trailing blanks do not matter. The
    // next two lines are then the elements of that satellite.
    while (std::getline(in, name) && name.rfind("ISS (ZARYA)", 0) != 0) {
    }
    std::getline(in, line1), std::getline(in, line2);
    // If the file is missing or has no such name, line1 is empty and this stops the test before a
    // record is built from nothing.
    ASSERT_EQ(line1.substr(0, 7), "1 25544");
    auto record = std::make_shared<Morvane::Sky::Data::Satellite>();
    record->Id = 25544, record->Name = "ISS (ZARYA)", record->NoradId = "25544", record->CosparId = "98067A";
    record->L10nTag = "ISS";
    record->Tle = Morvane::Sky::Data::Tle{line1, line2, std::nullopt, std::nullopt};
    auto* records = Morvane::ServiceInitializer::Instance<Morvane::Sky::SkyObjectsDataProvider>();
    ASSERT_NE(records, nullptr);
    // The same record goes into the data provider and into the satellite, so both sides describe
    // one object.
    records->Merge_Impl({record}, true);
    auto iss = Morvane::Sky::Satellite::Create(record, objects->Earth());
    ASSERT_NE(iss, nullptr);
    for (bool reachable : {true, false}) {
        online = reachable;
        bool allowed = false;
        const auto items = Sections(iss, &allowed);
        std::string all;
        for (const auto& i : items) all += i + " ";
        EXPECT_TRUE(allowed);
        EXPECT_TRUE(Has(items, "GenInfo")) << all;
        EXPECT_TRUE(Has(items, "Figures")) << all;
        EXPECT_FALSE(Has(items, "Missions") || Has(items, "Interior") || Has(items, "Atlas")) << all;
        EXPECT_EQ(Has(items, "Wiki"), reachable) << all;
    }
}
