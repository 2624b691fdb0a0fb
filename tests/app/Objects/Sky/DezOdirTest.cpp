#include "app/Objects/Sky/DezOdir.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Other/NXSkyObjectsInfoProvider.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "math/Vector3D.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Clock.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"
#include "sky/TimeProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace Morvane;

namespace {

class DezOdirScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite"))
            GTEST_SKIP() << "no generated catalogue";
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc("2026-01-15T22:00:00Z"));
        Noctilo::SkyStartOptions::Current() = {};
        Noctilo::SkyStartOptions::Current().place = Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
        Noctilo::SkyStartOptions::Current().view = Noctilo::SkyStartOptions::View{178, 38, 60};
        player_ = std::make_unique<Engine::HeadlessPlayer>();
        Noctilo::NoctiloTypes::Register();
        const auto tree = nlohmann::json::parse(R"({"name": "Sky",
          "components": [{"type": "Morvane.Noctilo.DezOdir", "fields": {"_skyViewer": {"ref": "SkyViewer"}}}],
          "children": [{"name": "SkyViewer", "components": [{"type": "Morvane.Noctilo.SkyViewerScript"}]}]})");
        root_ = Engine::Instantiate(Engine::Template::FromJson("inline.json", tree));
        ASSERT_NE(root_, nullptr);
        core_ = root_->GetComponent<Noctilo::DezOdir>();
        viewer_ = root_->transform()->Find("SkyViewer")->sceneObject()->GetComponent<Noctilo::SkyViewerScript>();
        ASSERT_TRUE(core_ && viewer_);
    }
    void TearDown() override {
        if (player_) player_->Quit();
        Noctilo::SkyStartOptions::Current() = {};
        Engine::Clock::Reset();
    }
    std::unique_ptr<Engine::HeadlessPlayer> player_;
    Engine::SceneObject* root_ = nullptr;
    Noctilo::DezOdir* core_ = nullptr;
    Noctilo::SkyViewerScript* viewer_ = nullptr;
};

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
    EXPECT_NEAR(Noctilo::DezOdir::navigator->JD(), 2461056.4166667, 1e-6);
}

// With time running at an hour a frame, the star in the middle of the view stays there.
TEST_F(DezOdirScene, TheViewedPartOfTheSkyStaysWhileTimeRuns) {
    player_->RunFrame(1.0 / 60);
    player_->RunFrame(1.0 / 60);
    const MathLib::Vector3D start = viewer_->Forward();
    const double pixel = viewer_->UniversalFieldOfView() / 1280.0 * 3.141592653589793 / 180.0;
    const double jd0 = Noctilo::DezOdir::navigator->JD();
    for (int i = 0; i < 6; ++i) {
        Engine::Clock::AdvanceMs(3600 * 1000);
        player_->RunFrame(1.0 / 60);
    }
    EXPECT_NEAR(Noctilo::DezOdir::navigator->JD() - jd0, 0.25, 1e-6);
    EXPECT_LT(MathLib::Vector3D::Angle(start, viewer_->Forward()), pixel);
    // And the view stays upright: its up lies in the plane of forward and the zenith.
    const MathLib::Vector3D zenith = Noctilo::DezOdir::navigator->Up();
    const MathLib::Vector3D side = MathLib::Vector3D::Cross(viewer_->Forward(), zenith).normalized();
    EXPECT_NEAR(MathLib::Vector3D::Dot(viewer_->Up(), side), 0.0, 1e-9);
}

} // namespace

namespace {

// The app's own information service answers, so the sleigh has a name.
TEST_F(DezOdirScene, RegistersTheAppsInformationService) {
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    ASSERT_NE(info, nullptr);
    EXPECT_NE(dynamic_cast<Noctilo::NXSkyObjectsInfoProvider*>(info), nullptr);
    EXPECT_EQ(info->GetName({Sky::SkyObjectType::UFO, 0}), "Santa");
    EXPECT_EQ(info->GetTitle({Sky::SkyObjectType::Planet, 5}), "Jupiter");
}

} // namespace

namespace {

// A place service that only knows its zone.
class ZoneOnlyPlaces : public Sky::ILocationProvider {
public:
    Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    LocationService::LocationPtr CurrentLocation() const override { return nullptr; }
    void CurrentLocation(LocationService::LocationPtr) override {}
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    const Astronomy::AstronomyTimeZoneInfo& TimeZone() const override { return *zone; }
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Sky::LocationList> Locations(const std::string&) override { return nullptr; }
    LocationService::LocationPtr NearestLocation(const LocationService::Location&, double,
                                                 const std::string&) override {
        return nullptr;
    }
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
    EXPECT_EQ(calendar->TimeZone(), &Astronomy::AstronomyTimeZoneInfo::Utc());
    ZoneOnlyPlaces places;
    ServiceInitializer::RegisterInstance<Sky::ILocationProvider>(&places);
    player_->RunFrame(1.0 / 60);
    EXPECT_EQ(calendar->TimeZone(), places.zone);
    EXPECT_EQ(&core_->TimeProvider()->TimeZone(), places.zone);
    places.zone = &Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
    player_->RunFrame(1.0 / 60);
    EXPECT_EQ(calendar->TimeZone(), places.zone);
    ServiceInitializer::UnregisterInstance<Sky::ILocationProvider>(&places);
    player_->RunFrame(1.0 / 60);
    EXPECT_EQ(calendar->TimeZone(), &Astronomy::AstronomyTimeZoneInfo::Utc());
}

} // namespace
