/*
 * Builds the sky core with its viewer in a headless player and checks what it registers, places
 * and moves. The fixture fixes the clock, place and view first, then instantiates a small
 * template, and the core does its start-up work as it wakes. Most tests then find the services
 * through ServiceInitializer and run frames to let changes take effect. Clock, start options,
 * dispatcher and services are shared by the process, so what a test alters has to be put back.
 */
#include "app/Objects/Sky/DezOdir.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Other/NXSkyObjectsInfoProvider.h"
#include "app/Objects/Satellites/NoctiloSatelliteLoader.h"
#include "app/Objects/Sky/ISelector.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "math/Vector3D.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/ParticleSystem.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "sky/IDezOdir.h"
#include "sky/ILocationProvider.h"
#include "sky/NoctiloTimeManager.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Santa/ISantaObjects.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Santa/SantaSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/SkyParamsProvider.h"
#include "sky/TimeProvider.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

// Holds one core and one viewer, built anew for each test at the date given by Utc.
class DezOdirScene : public ::testing::Test {
protected:
    // The order matters: resource paths, clock and start options are read while the core wakes, so
    // they must be set before the template is instantiated.
    void SetUp() override {
        // The skip leaves SetUp at once, with player_ still null and the body of the test not run.
        if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue";
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        // The scene's templates (the sleigh's among them) come from the source tree's resources.
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        // SetUp runs on the finished object, so the virtual Utc reaches an override in a derived
        // fixture. The result is dereferenced unchecked, so the string must be one that ParseUtc
        // accepts.
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc(Utc()));
        Noctilo::SkyStartOptions::Current() = {};
        Noctilo::SkyStartOptions::Current().place = Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
        Noctilo::SkyStartOptions::Current().view = Noctilo::SkyStartOptions::View{178, 38, 60};
        player_ = std::make_unique<Engine::HeadlessPlayer>();
        // Loads (the sleigh's model) and answers arrive through the dispatcher, as in the app.
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        // The template names its components by string, so the types must be registered before it
        // is read.
        Noctilo::NoctiloTypes::Register();
        // The core refers to its viewer by node name, and the child below must carry that same
        // name for the reference to resolve.
        const auto tree = nlohmann::json::parse(R"({"name": "Sky",
          "components": [{"type": "Morvane.Noctilo.DezOdir", "fields": {"_skyViewer": {"ref": "SkyViewer"}}}],
          "children": [{"name": "SkyViewer", "components": [{"type": "Morvane.Noctilo.SkyViewerScript"}]}]})");
        root_ = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
        ASSERT_NE(root_, nullptr);
        core_ = root_->GetComponent<Noctilo::DezOdir>();
        viewer_ = root_->transform()->Find("SkyViewer")->sceneObject()->GetComponent<Noctilo::SkyViewerScript>();
        ASSERT_TRUE(core_ && viewer_);
    }
    virtual const char* Utc() const { return "2026-01-15T22:00:00Z"; }
    void TearDown() override {
        // Null after a skipped SetUp. Otherwise the player quits before the options, clock and
        // dispatcher are reset beneath it.
        if (player_) player_->Quit();
        Noctilo::SkyStartOptions::Current() = {};
        Engine::Clock::Reset();
        Dispatcher::ResetForTests();
    }
    std::unique_ptr<Engine::HeadlessPlayer> player_;
    // These three point into the scene and are not owned here.
    Engine::SceneObject* root_ = nullptr;
    Noctilo::DezOdir* core_ = nullptr;
    Noctilo::SkyViewerScript* viewer_ = nullptr;
};

// The steps are compared one by one from the start, so a changed order fails at its index, while
// further steps after the last expected one are allowed.
TEST_F(DezOdirScene, WakesInOrderWithItsBreadcrumbs) {
    const std::vector<std::string> expected = {"DezOdir.Wake.ContentPaths", "DezOdir.Wake.Registered",
                                               "DezOdir.Wake.TimeManager",  "DezOdir.Wake.TimeProvider",
                                               "DezOdir.Wake.Keywords",     "DezOdir.InitObjects.Begin",
                                               "DezOdir.InitObjects.End",   "DezOdir.InitNavigator.Begin",
                                               "DezOdir.InitNavigator.End", "DezOdir.InitViewer: is_null: False",
                                               "DezOdir.InitVisialState",   "DezOdir.Wake.States",
                                               "DezOdir.Wake.Date"};
    const auto& steps = Noctilo::DezOdir::WakeSteps();
    ASSERT_GE(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << i;
    ASSERT_NE(Noctilo::DezOdir::navigator, nullptr);
    // 22:00 UTC is ten hours past the noon at which Julian day 2461056 begins, and 10/24 is
    // 0.4166667. The tolerance is about a tenth of a second.
    EXPECT_NEAR(Noctilo::DezOdir::navigator->JD(), 2461056.4166667, 1e-6);
}

// With time running at an hour a frame, the star in the middle of the view stays there.
TEST_F(DezOdirScene, TheViewedPartOfTheSkyStaysWhileTimeRuns) {
    // Two frames let the view settle before its direction is taken as the reference.
    player_->RunFrame(1.0 / 60);
    player_->RunFrame(1.0 / 60);
    const MathLib::Vector3D start = viewer_->Forward();
    // The angle of one pixel in radians for 1280 pixels across the field. A field of 60 degrees
    // gives 0.046875 degrees, or about 0.00082.
    const double pixel = viewer_->UniversalFieldOfView() / 1280.0 * 3.141592653589793 / 180.0;
    const double jd0 = Noctilo::DezOdir::navigator->JD();
    for (int i = 0; i < 6; ++i) {
        // Six steps of an hour make the 0.25 day checked below. The Earth makes about a quarter
        // turn in that time, so a view tied to the ground would miss the limit by far.
        Engine::Clock::AdvanceMs(3600 * 1000);
        player_->RunFrame(1.0 / 60);
    }
    EXPECT_NEAR(Noctilo::DezOdir::navigator->JD() - jd0, 0.25, 1e-6);
    EXPECT_LT(MathLib::Vector3D::Angle(start, viewer_->Forward()), pixel);
    // And the view stays upright: its up lies in the plane of forward and the zenith.
    const MathLib::Vector3D zenith = Noctilo::DezOdir::navigator->Up();
    // The side vector is perpendicular to both forward and zenith, so an up vector with no part
    // along it lies in their plane.
    const MathLib::Vector3D side = MathLib::Vector3D::Cross(viewer_->Forward(), zenith).normalized();
    EXPECT_NEAR(MathLib::Vector3D::Dot(viewer_->Up(), side), 0.0, 1e-9);
}

} // namespace

namespace {

// The app's own information service answers, so the sleigh has a name.
TEST_F(DezOdirScene, RegistersTheAppsInformationService) {
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    ASSERT_NE(info, nullptr);
    // The interface alone could be answered by another implementation; the cast proves that it is
    // the app's own.
    EXPECT_NE(dynamic_cast<Noctilo::NXSkyObjectsInfoProvider*>(info), nullptr);
    EXPECT_EQ(info->GetName({Sky::SkyObjectType::UFO, 0}), "Santa");
    EXPECT_EQ(info->GetTitle({Sky::SkyObjectType::Planet, 5}), "Jupiter");
}

// A normal start owns the app's satellite service, filled about the Earth with the main category.
TEST_F(DezOdirScene, TheObjectSetOwnsTheAppsSatelliteService) {
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    auto* loader = dynamic_cast<Noctilo::NoctiloSatelliteLoader*>(objects->SatellitesLoader());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->MainCategory()->Identifier, "main-v-5");
    ASSERT_NE(loader->ParentObject, nullptr);
    EXPECT_EQ(loader->ParentObject->id(), 3);
}

// Back from the background the service answers the main category again, here from a cache
// written while the app was away.
TEST_F(DezOdirScene, AResumeLoadsTheMainCategoryAgain) {
    auto* loader = dynamic_cast<Noctilo::NoctiloSatelliteLoader*>(
        ServiceInitializer::Instance<Sky::IObjects>()->SatellitesLoader());
    ASSERT_NE(loader, nullptr);
    // One frame runs first, so the pause meets a core that is already running.
    player_->RunFrame(1.0 / 60);
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "noctilo-dezodir-resume";
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache / "satellites_v2");
    // The cache path is shared by the process, so the old one is kept and put back before the
    // folder is deleted.
    const std::string oldCache = Paths::TemporaryCachePath();
    Paths::TemporaryCachePath(cache.string());
    const auto sets = SatelliteTestSupport::FixtureSets();
    std::vector<Morvane::Json> nodes;
    // Takes at most three fixture satellites. The count expected below needs all three to exist
    // and none of them to be in the category already.
    for (size_t i = 0; i < 3 && i < sets.size(); ++i) nodes.push_back(SatelliteTestSupport::SatelliteNode(sets[i]));
    std::ofstream(cache / "satellites_v2" / "main-v-5")
        << SatelliteTestSupport::CategoryPage("main-v-5", nodes, 3).dump();
    // Read after the cache file is written but before the pause, so the difference is due to the
    // resume alone.
    const size_t before = loader->MainCategory()->Satellites().size();
    player_->SimulatePause(1.0);
    EXPECT_EQ(loader->MainCategory()->Satellites().size(), before + 3);
    EXPECT_TRUE(loader->MainCategory()->Contains(25544));
    Paths::TemporaryCachePath(oldCache);
    std::filesystem::remove_all(cache);
}

// Out of season the core builds no sleigh.
TEST_F(DezOdirScene, InJanuaryThereIsNoSleigh) {
    EXPECT_EQ(core_->SantaDrawing(), nullptr);
    EXPECT_EQ(root_->transform()->Find("Santa"), nullptr);
    // Runs the core's frame once with no drawing to move.
    player_->RunFrame(1.0 / 60);
}

// Changes only the date, to one within the sleigh's season; everything else is built as in the
// base fixture.
class DezOdirSeason : public DezOdirScene {
protected:
    const char* Utc() const override { return "2026-12-20T21:00:00Z"; }
};

// On 20 December the sleigh's template is placed under the core with its model and two trails
// loaded, and flies on its own clock each frame.
TEST_F(DezOdirSeason, TheSleighIsPlacedUnderTheCoreAndFliesEachFrame) {
    // A cast across from one interface to another on the same object. It gives null if the object
    // set has no sleigh support, which the next line catches.
    auto* set = dynamic_cast<Sky::ISantaObjects*>(ServiceInitializer::Instance<Sky::IObjects>());
    ASSERT_TRUE(set && set->Santa());
    auto* drawing = core_->SantaDrawing();
    ASSERT_NE(drawing, nullptr);
    // Under the core, in a frame that scales the loop into the sky camera's depth range.
    ASSERT_NE(drawing->sceneObject()->parent(), nullptr);
    // Two levels up, because the scaling frame stands between the sleigh and the core.
    EXPECT_EQ(drawing->sceneObject()->parent()->parent(), root_);
    EXPECT_EQ(drawing->sceneObject()->name(), "Santa");
    // The model's template loads in the background.
    for (int i = 0; i < 120 && !drawing->ModelLoaded(); ++i) player_->RunFrame(1.0 / 60);
    ASSERT_TRUE(drawing->ModelLoaded());
    ASSERT_TRUE(drawing->leftParticleSystem() && drawing->rightParticleSystem());
    // The trails simulate in the sky's frame, the sibling "SantaWorldSpace".
    ASSERT_NE(drawing->worldSpace(), nullptr);
    // The simulation space is a sibling and not a child, so the sleigh's own movement does not
    // drag along particles already released.
    EXPECT_EQ(drawing->worldSpace()->parent(), drawing->sceneObject()->parent());
    EXPECT_EQ(drawing->leftParticleSystem()->customSimulationSpace.get(), drawing->worldSpace());
    // The trails leave from behind the sleigh: their emitters sit apart, behind the model's middle.
    const Engine::Vector3 left = drawing->leftParticleSystem()->transform()->localPosition();
    const Engine::Vector3 right = drawing->rightParticleSystem()->transform()->localPosition();
    EXPECT_GT((left - right).magnitude(), 0.2f);
    const float t0 = set->Santa()->santaTime();
    for (int i = 0; i < 30; ++i) player_->RunFrame(1.0 / 60);
    // 30 frames of 1/60 s make 0.5 s. The tolerance of 0.02 leaves room for one frame more or
    // less, about 0.017 s.
    EXPECT_NEAR(set->Santa()->santaTime() - t0, 0.5f, 0.02f);
    // The loop stands about the observer, 8 to 200 Earth radii out.
    const double d =
        (set->Santa()->GetPosition(0.0, MathLib::Vector3D()) - Noctilo::DezOdir::navigator->Position()).magnitude();
    EXPECT_GT(d, 7.0);
    EXPECT_LT(d, 205.0);
}

} // namespace

namespace {

// A place service that only knows its zone.
class ZoneOnlyPlaces : public Sky::ILocationProvider {
public:
    Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    // No place at all, so whatever follows this service can take nothing from it but the zone.
    LocationService::LocationPtr CurrentLocation() const override { return nullptr; }
    void CurrentLocation(LocationService::LocationPtr) override {}
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    const Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { return *zone; }
    // Reports a settled location although there is none, so the zone counts as final.
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Sky::LocationList> Locations(const std::string&) override { return nullptr; }
    LocationService::LocationPtr NearestLocation(const LocationService::Location&, double,
                                                 const std::string&) override {
        return nullptr;
    }
    // Public so that a test can swap it between frames. It must never be null, as TimeZone
    // dereferences it, and it points to a zone this class does not own.
    const Astronomy::AstronomyTimeZoneInfo* zone =
        &Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin");

private:
    Sky::CurrentLocationChangedEventHandler changed_;
};

// The clock and the calendar's local dates take the zone of the chosen place,
// and follow it to the next frame when the place moves to another zone.
TEST_F(DezOdirScene, TheCalendarFollowsTheZoneOfThePlace) {
    auto* calendar = ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
    ASSERT_NE(calendar, nullptr);
    player_->RunFrame(1.0 / 60);
    // Zones are compared by address, so the calendar must hold the very object the clock uses and
    // not an equal copy.
    EXPECT_EQ(calendar->TimeZone(), &core_->TimeProvider()->TimeZone());
    // The app's own place service steps aside for one whose zone the test sets.
    if (auto* own = ServiceInitializer::Instance<Sky::ILocationProvider>()) ServiceInitializer::UnregisterInstance(own);
    // Registered by address while it lives on the stack, so it has to be unregistered before the
    // test ends.
    ZoneOnlyPlaces places;
    ServiceInitializer::RegisterInstance<Sky::ILocationProvider>(&places);
    // The new zone is taken over during a frame and not on registration, which is why a frame
    // follows each change here.
    player_->RunFrame(1.0 / 60);
    EXPECT_EQ(calendar->TimeZone(), places.zone);
    EXPECT_EQ(&core_->TimeProvider()->TimeZone(), places.zone);
    places.zone = &Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    player_->RunFrame(1.0 / 60);
    EXPECT_EQ(calendar->TimeZone(), places.zone);
    ServiceInitializer::UnregisterInstance<Sky::ILocationProvider>(&places);
    player_->RunFrame(1.0 / 60);
    // With no place service registered, the next frame falls back to UTC instead of keeping the
    // last zone.
    EXPECT_EQ(calendar->TimeZone(), &Astronomy::AstronomyTimeZoneInfo::Utc());
}

} // namespace

namespace {

TEST_F(DezOdirScene, IsReachedThroughTheRegistryAsTheSkyCoreAndTheSelector) {
    // The casts convert to the interface before comparing, since with several bases each one may
    // have its own address within the core.
    EXPECT_EQ(ServiceInitializer::Instance<Sky::IDezOdir>(), static_cast<Sky::IDezOdir*>(core_));
    EXPECT_EQ(ServiceInitializer::Instance<Noctilo::ISelector>(), static_cast<Noctilo::ISelector*>(core_));
    // Goes through the const interface, where the same names must lead to the same objects as on
    // the core itself.
    const Sky::IDezOdir& asCore = *core_;
    EXPECT_EQ(asCore.TimeProvider(), core_->TimeProvider());
    EXPECT_EQ(asCore.LocationProvider(), ServiceInitializer::Instance<Sky::ILocationProvider>());
    EXPECT_EQ(asCore.Navigator(), Noctilo::DezOdir::navigator);
}

// The core's own provider is made once; one over another clock is new at every call.
TEST_F(DezOdirScene, KeepsOnlyItsOwnSkyParamsProvider) {
    // A second clock held at a date some 9,500 days before the core's, so a provider built over
    // the wrong clock is plain from its Jd.
    Sky::NoctiloTimeManager manager;
    manager.NowMode(false);
    manager.Jd(2451545.0);
    auto* clockNode = Engine::SceneObject::Create("OtherClock");
    auto* other = clockNode->AddComponent<Sky::TimeProvider>();
    other->Init(&manager,
                []() -> const Astronomy::AstronomyTimeZoneInfo& { return Astronomy::AstronomyTimeZoneInfo::Utc(); });
    auto* places = ServiceInitializer::Instance<Sky::ILocationProvider>();
    ASSERT_NE(places, nullptr);
    // One row for each way of asking: the call, the date its provider must show, and whether a
    // second call returns the same object.
    struct Form {
        const char* name;
        std::function<std::shared_ptr<Sky::SkyParamsProvider>()> make;
        double jd;
        bool kept;
    };
    const double coreJd = core_->TimeProvider()->Jd();
    const std::vector<Form> forms = {
        {"own", [&] { return core_->SkyParamsProvider(); }, coreJd, true},
        {"clock", [&] { return core_->SkyParamsProvider(other); }, 2451545.0, false},
        {"clock and place", [&] { return core_->SkyParamsProvider(other, places); }, 2451545.0, false},
    };
    for (const auto& form : forms) {
        // Both results are held at once. If the first were released before the second was made, a
        // new object could land at the old address and look like a kept one.
        const auto first = form.make(), second = form.make();
        ASSERT_TRUE(first && second) << form.name;
        EXPECT_EQ(first == second, form.kept) << form.name;
        EXPECT_NEAR(first->Current().Jd, form.jd, 1e-9) << form.name;
    }
    // Removed at once and not at the end of a frame, because its component was given the address
    // of a manager on this stack.
    Engine::Object::DestroyImmediate(clockNode);
}

TEST_F(DezOdirScene, PlacesTheOfferedKindsInItsOrderAtTheDateAndEachFrame) {
    std::vector<double> viewerDates;
    std::vector<Sky::SkyObjectType> asked;
    // The two callbacks are separate: this one is told the date for the viewer, and the other
    // supplies the objects of each kind. Here the second is empty, to show that the first does not
    // depend on it.
    core_->UpdateViewerPosition([&](double jdUtc) { viewerDates.push_back(jdUtc); });
    core_->ObjectsInTheSky(nullptr);
    core_->UpdateObjectsPositions(2461060.5);
    EXPECT_EQ(viewerDates, std::vector<double>{2461060.5}) << "the viewer moves even with nothing to place";
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    const auto planets = objects->SkyObjects<Sky::SolarObject>(Sky::SkyObjectType::Planet);
    ASSERT_FALSE(planets.empty());
    // Records every kind it is asked for but offers only the planets, so an empty answer must not
    // stop the kinds that follow.
    core_->ObjectsInTheSky([&](Sky::SkyObjectType kind) {
        asked.push_back(kind);
        return kind == Sky::SkyObjectType::Planet ? planets : std::vector<std::shared_ptr<Sky::SolarObject>>{};
    });
    core_->UpdateObjectsPositions(2461060.5);
    const std::vector<Sky::SkyObjectType> order(Noctilo::DezOdir::SkyObjectTypesToUpdate.begin(),
                                                Noctilo::DezOdir::SkyObjectTypesToUpdate.end());
    // Checked twice: the calls follow the core's list, and the list itself is the expected one.
    // Adding or moving a kind has to be matched here.
    EXPECT_EQ(asked, order);
    EXPECT_EQ(order, (std::vector<Sky::SkyObjectType>{Sky::SkyObjectType::Planet, Sky::SkyObjectType::Asteroid,
                                                      Sky::SkyObjectType::Comet, Sky::SkyObjectType::Dwarf,
                                                      Sky::SkyObjectType::Satellite}));
    // Exact equality holds because the date is passed on and stored without any arithmetic.
    for (const auto& planet : planets) EXPECT_EQ(planet->CachedJd, 2461060.5) << planet->name;
    player_->RunFrame(1.0 / 60);
    // Read after the frame, so it is the date the frame itself worked with.
    const double jd = core_->TimeProvider()->Jd();
    EXPECT_EQ(viewerDates.back(), jd) << "a frame places the objects at the clock's new date";
    for (const auto& planet : planets) EXPECT_EQ(planet->CachedJd, jd) << planet->name;
    // Both callbacks capture locals of this test by reference, and the core outlives them until
    // TearDown, so they are cleared before the locals go.
    core_->UpdateViewerPosition(nullptr);
    core_->ObjectsInTheSky(nullptr);
}

} // namespace
