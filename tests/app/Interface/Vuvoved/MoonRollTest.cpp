/*
 * Covers the Moon roll without drawing it. Static functions for picture size, shrinking, text
 * fading, phase order and light direction are checked against tables. A roll over a fixed clock
 * and place, with no sky bodies, is then asked for single items, whose texts, rotation and clicks
 * are examined. The last test gives the roll the real Sun and Moon and compares its phase time
 * with the Moon's transits over a month.
 */
#include "app/Interface/Vuvoved/MoonRoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::Vuvoved::MoonRoll;
using Morvane::Noctilo::Vuvoved::MoonScalingPanel;
using Morvane::Sky::MoonPhase;

// A fixed place at a latitude of the test's choice, in UTC.
class FixedPlace : public Morvane::Sky::ILocationProvider {
public:
    using LocationPtr = Morvane::LocationService::LocationPtr;
    // Only the latitude varies, as it decides which way up the Moon is drawn.
    explicit FixedPlace(double latitude)
        : current_(std::make_shared<const Morvane::LocationService::Location>(latitude, 13.4, 0.0)) {}
    Morvane::Sky::CurrentLocationChangedEventHandler& CurrentLocationChanged() override { return changed_; }
    LocationPtr CurrentLocation() const override { return current_; }
    // Stores the place without raising changed_, so a listener would not hear of it.
    void CurrentLocation(LocationPtr value) override { current_ = std::move(value); }
    bool UseDeviceLocation() const override { return false; }
    void UseDeviceLocation(bool) override {}
    // In UTC each day starts at a Julian date ending in .5, which keeps the expected dates easy to
    // work out.
    const AstronomyTimeZoneInfo& TimeZone() const override { return AstronomyTimeZoneInfo::Utc(); }
    bool LocationIsDetermined() const override { return true; }
    std::shared_ptr<const Morvane::Sky::LocationList> Locations(const std::string&) override { return nullptr; }
    LocationPtr NearestLocation(const Morvane::LocationService::Location&, double, const std::string&) override {
        return nullptr;
    }

private:
    LocationPtr current_;
    Morvane::Sky::CurrentLocationChangedEventHandler changed_;
};

TEST(MoonRollSizes, PicturesAreWholeStepsOfTheCurveScale) {
    struct Case {
        float coef, side;
    };
    // Sides are multiples of 22.5, and the results fit one step per 135 of scale, rounded: 700 /
    // 135 = 5.2 gives five steps, 200 gives one and 220 two. Zero and negative scales still get
    // one step, so a picture never vanishes.
    const Case cases[] = {{700, 112.5f}, {0, 22.5f}, {135, 22.5f}, {200, 22.5f}, {220, 45}, {-50, 22.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MoonRoll::SpriteSizeFor(c.coef), c.side) << c.coef;
}

TEST(MoonRollSizes, ItemsShrinkBehindTheMainPlaceAndTextsFade) {
    EXPECT_NEAR(MoonRoll::SizeFactor(5, 0.5f), 0.72f, 1e-6f);
    EXPECT_NEAR(MoonRoll::SizeFactor(5, 0.3f), 1.f, 1e-6f);
    EXPECT_GT(MoonRoll::SizeFactor(5, 0.1f), 1.f);
    struct Case {
        float progress, alpha;
    };
    // The text is clearest at 0.3, the main place. Below it the alpha climbs from 0 at 0.1,
    // passing 0.5 at 0.2; above it the alpha falls by 1.5 per unit, so 0.5 gives 1 - 0.2 * 1.5 =
    // 0.7. At 1 the line would reach -0.05 and is held at 0.
    const Case cases[] = {{0.5f, 0.7f}, {0.3f, 1}, {0.2f, 0.5f}, {0.1f, 0}, {0, 0}, {0.9f, 0.1f}, {1, 0}};
    for (const auto& c : cases) EXPECT_NEAR(MoonScalingPanel::TextAlpha(c.progress), c.alpha, 1e-5f) << c.progress;
}

TEST(MoonRollPhases, PhaseKindsInTheOrderOfTheirTexts) {
    struct Case {
        MoonPhase phase;
        int index;
    };
    const Case cases[] = {{MoonPhase::Full, 4},           {MoonPhase::WaningGibbous, 5}, {MoonPhase::LastQuarter, 6},
                          {MoonPhase::WaningCrescent, 7}, {MoonPhase::New, 0},           {MoonPhase::WaxingCrescent, 1},
                          {MoonPhase::FirstQuarter, 2},   {MoonPhase::WaxingGibbous, 3}, {MoonPhase::None, -1}};
    for (const auto& c : cases) EXPECT_EQ(MoonRoll::MoonPhaseIndex(c.phase), c.index);
    EXPECT_EQ(MoonRoll::MoonPhaseTagKey(MoonRoll::MoonPhaseIndex(MoonPhase::None)), "MOON_PHASE_-1");
    // A value outside the enumeration throws, unlike None, which has an index of its own.
    EXPECT_THROW(MoonRoll::MoonPhaseIndex(static_cast<MoonPhase>(42)), std::out_of_range);
}

TEST(MoonRollPhases, LightComesFromTheViewerAtFullAndFromBehindAtNew) {
    const auto full = MoonRoll::LightVector(0);
    EXPECT_NEAR(full.z, 1, 1e-6);
    EXPECT_NEAR(full.x, 0, 1e-6);
    const auto quarter = MoonRoll::LightVector(M_PI / 2);
    EXPECT_NEAR(quarter.x, 1, 1e-6);
    EXPECT_NEAR(quarter.z, 0, 1e-6);
    EXPECT_NEAR(MoonRoll::LightVector(-M_PI).z, -1, 1e-6);
    EXPECT_FLOAT_EQ(MoonRoll::SpriteRotation(52.5), 0);
    // The equator itself counts as south: only a latitude above 0 leaves the picture upright.
    EXPECT_FLOAT_EQ(MoonRoll::SpriteRotation(0), 180);
    EXPECT_FLOAT_EQ(MoonRoll::SpriteRotation(-33.9), 180);
}

// The roll over a clock at 2024-03-10 12h UTC and a place of the test's choice,
// without sky bodies.
class MoonRollItems : public TestSupport::InterfaceTest {
protected:
    // Services and scale are set before Layout, which derives the picture size from them. The roll
    // gets the bare addresses of clock and place, so the fixture keeps both; a second call would
    // replace the place under the first roll.
    MoonRoll* MakeRoll(double latitude) {
        place = std::make_unique<FixedPlace>(latitude);
        clock.jd = 2460380.0;
        auto* root = Root();
        auto* roll = Make<MoonRoll>("MoonRoll", root->sceneObject(), {100, 100});
        MoonRoll::Services s;
        s.timeProvider = &clock;
        s.locationProvider = place.get();
        roll->SetServices(s);
        roll->MoonCoef = 700;
        roll->Layout(root);
        return roll;
    }
    // Gives an empty list for null or for an item of another type, so callers check the size
    // before they index. The text controls are initialised first, because the item has not been
    // through a frame.
    static std::vector<std::string> Texts(Morvane::Interface::Control* item) {
        std::vector<std::string> out;
        auto* panel = dynamic_cast<MoonScalingPanel*>(item);
        if (!panel) return out;
        panel->InitTextControls();
        for (auto* t : panel->Texts()) out.push_back(t->Text());
        return out;
    }
    TestSupport::PackagedInterface packaged;
    TestSupport::NowClock clock;
    std::unique_ptr<FixedPlace> place;
};

TEST_F(MoonRollItems, TodayAndTheDayBeforeWithTheirPhaseLines) {
    auto* roll = MakeRoll(52.5);
    EXPECT_FLOAT_EQ(roll->spriteSize, 112.5f);
    auto* yesterday = roll->CreateItem(0);
    auto* today = roll->CreateItem(1);
    ASSERT_NE(yesterday, nullptr);
    ASSERT_NE(today, nullptr);
    // Item i stands for the day i - 1 counted from today, and the node is named after that offset;
    // item 3 is therefore the 12th.
    EXPECT_EQ(yesterday->sceneObject()->name(), "-1");
    EXPECT_EQ(today->sceneObject()->name(), "0");
    const auto before = Texts(yesterday);
    const auto now = Texts(today);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(before[0], "2024.03.09");
    EXPECT_EQ(now[0], "Today");
    // 2024-03-10 is the new Moon's day; without bodies the lit share reads 0.
    EXPECT_EQ(now[1], "New Moon (0%)");
    EXPECT_EQ(Texts(roll->CreateItem(3))[0], "2024.03.12");
    EXPECT_EQ(MoonRoll::MoonPhaseTag(4), "Full Moon");
    // The picture stays upright north of the equator and is the item's width less the text margins.
    auto* sprite = today->transform()->Find("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->localRotation().eulerAngles().z, 0, 1e-3);
}

TEST_F(MoonRollItems, TheMoonIsUpsideDownSouthOfTheEquator) {
    auto* roll = MakeRoll(-33.9);
    auto* item = roll->CreateItem(1);
    ASSERT_NE(item, nullptr);
    auto* sprite = item->transform()->Find("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->localRotation().eulerAngles().z, 180, 1e-3);
}

TEST_F(MoonRollItems, OnlyTheItemAtRestOnTheMainPlaceShowsTheMoon) {
    auto* roll = MakeRoll(52.5);
    int shown = 0;
    roll->OnCurrentMoonClicked = [&shown] { ++shown; };
    auto* item = roll->CreateItem(2);
    ASSERT_NE(item, nullptr);
    // CreateItem is called directly here, so the item is entered by hand where OnItemClick will
    // look for it.
    roll->visibleItems[2] = item;
    item->transform()->SetLocalScale({0.72f, 0.72f, 1});
    roll->OnItemClick(2);
    EXPECT_EQ(shown, 0);
    // A click on a smaller item scrolls instead: item 2 reaches the main place, index 1, when the
    // roll has moved by one.
    EXPECT_EQ(roll->TargetPos(), 1);
    item->transform()->SetLocalScale({1, 1, 1});
    roll->OnItemClick(2);
    EXPECT_EQ(shown, 1);
}

// PhaseTime against the Moon's own transits over a month in Berlin.
class MoonRollSky : public SkyTestSupport::RealSky {};

TEST_F(MoonRollSky, ADayWithoutATransitIsMeasuredAtNoon) {
    if (IsSkipped()) return;
    const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    std::shared_ptr<Morvane::Sky::INavigator> navigator = NavigatorAt(berlin);
    auto* node = Engine::SceneObject::Create("MoonRoll");
    auto* roll = node->AddComponent<MoonRoll>();
    TestSupport::NowClock clock;
    MoonRoll::Services s;
    s.moon = byId_.at(31);
    s.sun = byId_.at(0);
    s.navigator = navigator;
    s.timeProvider = &clock;
    roll->SetServices(s);
    int withoutTransit = 0;
    const double first = 2461041.5; // 2026-01-01 0h UTC
    for (int d = 0; d < 31; ++d) {
        const double start = first + d;
        const double transit = Morvane::Sky::SkyObjectCalculator::MeridianTime(Moon(), start, *navigator);
        // The time passed in is 7:12 of the day, yet the answer must depend on the day alone: its
        // transit, or noon when there is none.
        const double t = roll->PhaseTime(Moon(), start + 0.3);
        if (std::fabs(transit) < 1e-7) {
            ++withoutTransit;
            EXPECT_DOUBLE_EQ(t, start + 0.5) << d;
        } else {
            EXPECT_DOUBLE_EQ(t, transit) << d;
        }
    }
    // The Moon crosses the meridian about 50 minutes later each day, so a month has a day without
    // a transit; the count proves that the noon branch was reached.
    EXPECT_GE(withoutTransit, 1);
    // The phase line's percentage is the lit share at that time.
    const double day = first + 3; // 2026-01-04, a day after the full Moon
    // The cast cuts the fraction off, so a share of 0.978 reads 97%.
    const int percent = static_cast<int>(Moon().Illumination(Sun(), roll->PhaseTime(Moon(), day), *navigator) * 100);
    EXPECT_EQ(roll->MoonName(&Moon(), day), "Waning Gibbous (" + std::to_string(percent) + "%)");
    EXPECT_GT(percent, 90);
    // Destroyed while the clock is still alive, since the roll holds its address.
    Engine::Object::DestroyImmediate(node);
}

} // namespace
