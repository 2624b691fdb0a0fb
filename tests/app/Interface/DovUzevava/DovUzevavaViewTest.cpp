// The night's view over a grid and details of the test's making: a new day
// is asked for at once and shown only once both its answer is in and the
// fade-out has ended; the automatic first details are not logged, a user's
// are, by tag or by type; an event without objects shows its texts alone.
#include "app/Interface/DovUzevava/DovUzevavaView.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/Interface/DovUzevava/DovUzevavaVList.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Core/Screen.h"
#include "sky/Objects/SkyObject.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::DovUzevavaView;
using Morvane::Noctilo::DovUzevavaVList;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;

constexpr double kNight = 2461119.5; // 2026-03-20 00:00 UTC

class Dummy : public Morvane::Sky::SkyObject {
public:
    explicit Dummy(int number) : number_(number) {}
    SkyObjectType type() const override { return SkyObjectType::Planet; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }
    double GetAltitude(double, Morvane::Sky::INavigator&) override { return 0; }
    double GetCorrectedAltitude(double, Morvane::Sky::INavigator&) override { return 0; }
    int number_;
};

CalendarEvent Of(CalendarEventType type, std::optional<int> planet) {
    std::optional<std::vector<CalendarEventObject>> objects;
    if (planet) objects = std::vector<CalendarEventObject>{{SkyObjectType::Planet, *planet}};
    return CalendarEvent(type, kNight, kNight + 0.5, objects);
}

class DovUzevavaViewTest : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(360, 640);
        Morvane::Noctilo::DovUzevavaTypes::Register();
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("View", root->sceneObject());
        node->SetActive(false);
        auto* zone = Make("PlotZone", node, {328, 300});
        zone->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
        title_ = Make<Morvane::Interface::SpriteText>("Title", zone->sceneObject(), {0, 28});
        description_ = Make<Morvane::Interface::SpriteText>("Description", zone->sceneObject(), {0, 60});
        icon_ = Make<Morvane::Interface::Sprite>("Icon", zone->sceneObject(), {28, 28});
        auto* list = Make<DovUzevavaVList>("List", node);
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& g = list->services;
        g.requestEvents = [this](double night) { requests_.push_back(night); };
        g.subscribe = [this](DovUzevavaVList::EventsHandler h) {
            answer_ = std::move(h);
            return 1;
        };
        g.unsubscribe = [](int) {};
        g.title = [](const CalendarEvent& e) { return "cell " + std::to_string(static_cast<int>(e.Type)); };
        g.timeZone = []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
        };
        g.isTablet = [] { return false; };
        list->servicesSet = true;
        view_ = node->AddComponent<DovUzevavaView>();
        view_->forcedScale = 1;
        view_->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto& s = view_->services;
        s.title = [](const CalendarEvent& e) { return "title " + std::to_string(static_cast<int>(e.Type)); };
        s.description = [](const CalendarEvent& e, double) {
            return "about " + std::to_string(static_cast<int>(e.Type));
        };
        s.firstObject = [](const CalendarEvent& e) -> std::shared_ptr<Morvane::Sky::SkyObject> {
            if (!e.Objects || e.Objects->empty()) return nullptr;
            return std::make_shared<Dummy>(e.Objects->front().Number());
        };
        s.setIcon = [this](Morvane::Sky::SkyObject*, Morvane::Interface::Sprite* sprite) {
            ++icons_;
            sprite->SetActive(true);
        };
        s.analyticsTag = [](Morvane::Sky::SkyObject* o) {
            return "planet" + std::to_string(static_cast<Dummy*>(o)->number_);
        };
        s.logSelect = [this](const std::string& id) { logged_.push_back(id); };
        s.timeZone = g.timeZone;
        view_->servicesSet = true;
        node->SetActive(true);
        view_->ContentUpdated.Subscribe([this] { ++updates_; });
        view_->AnimationFinished.Subscribe([this] { ++finished_; });
        Frame();
    }
    void TearDown() override { player.reset(); }

    DovUzevavaView* view_ = nullptr;
    Morvane::Interface::SpriteText *title_ = nullptr, *description_ = nullptr;
    Morvane::Interface::Sprite* icon_ = nullptr;
    DovUzevavaVList::EventsHandler answer_;
    std::vector<double> requests_;
    std::vector<std::string> logged_;
    int icons_ = 0, updates_ = 0, finished_ = 0;
};

TEST_F(DovUzevavaViewTest, ANewDayIsAskedAtOnceAndShownWhenAnsweredAndNotFading) {
    view_->alpha = 1;
    view_->SubscribeAndRequest(kNight);
    ASSERT_EQ(requests_.size(), 1u) << "asked at once, not after the fade";
    EXPECT_TRUE(view_->IsAnimating());
    // The answer comes in the middle of the fade-out: the content waits for its end.
    Frame(0.1);
    answer_({Of(CalendarEventType::AboveHorizon, 5), Of(CalendarEventType::Opposition, 6)}, kNight);
    EXPECT_TRUE(view_->IsEventsReceived());
    EXPECT_FALSE(view_->Shown().has_value());
    EXPECT_EQ(updates_, 0);
    for (int i = 0; i < 30 && !view_->Shown(); ++i) Frame(0.05);
    ASSERT_TRUE(view_->Shown().has_value()) << "shown once the fade-out ended";
    EXPECT_EQ(updates_, 1);
    EXPECT_EQ(view_->Shown()->Type, CalendarEventType::AboveHorizon) << "the first event is selected";
    EXPECT_EQ(title_->Text(), "title 1027");
    EXPECT_LT(view_->alpha, 0.5f) << "and fades in from transparent";
    for (int i = 0; i < 30 && view_->IsAnimating(); ++i) Frame(0.05);
    EXPECT_FLOAT_EQ(view_->alpha, 1.0f);
    EXPECT_EQ(finished_, 1);
    // Two days asked for quickly: only one handler on the grid, so one content update for the answer.
    view_->SubscribeAndRequest(kNight + 1);
    view_->SubscribeAndRequest(kNight + 2);
    EXPECT_EQ(requests_.size(), 3u);
    answer_({Of(CalendarEventType::FullMoon, 1)}, kNight + 2);
    for (int i = 0; i < 30 && (view_->IsAnimating() || updates_ < 2); ++i) Frame(0.05);
    EXPECT_EQ(updates_, 2);
    EXPECT_EQ(view_->Shown()->Type, CalendarEventType::FullMoon);
}

TEST_F(DovUzevavaViewTest, AUsersPickIsLoggedByTagOrTypeAndAnEventWithoutObjectsShowsItsTexts) {
    view_->SubscribeAndRequest(kNight);
    answer_({Of(CalendarEventType::AboveHorizon, 5), Of(CalendarEventType::Opposition, 6),
             Of(CalendarEventType::MeteorShower, std::nullopt)},
            kNight);
    for (int i = 0; i < 30 && (!view_->Shown() || view_->IsAnimating()); ++i) Frame(0.05);
    ASSERT_TRUE(view_->Shown().has_value());
    // The selected cell's row, once built, shows its details again; only the very first showing goes unlogged.
    const std::size_t automatic = logged_.size();
    EXPECT_EQ(static_cast<std::size_t>(icons_), automatic + 1) << "the automatic first details are not logged";
    for (const auto& id : logged_) EXPECT_EQ(id, "planet5");
    view_->list->PictureClicked(1);
    view_->list->PictureClicked(0);
    ASSERT_EQ(logged_.size(), automatic + 2);
    EXPECT_EQ(logged_[automatic], "Opposition");
    EXPECT_EQ(logged_[automatic + 1], "planet5");
    const int iconsBefore = icons_;
    view_->list->PictureClicked(2);
    EXPECT_EQ(view_->Shown()->Type, CalendarEventType::MeteorShower);
    EXPECT_EQ(title_->Text(), "title " + std::to_string(static_cast<int>(CalendarEventType::MeteorShower)));
    EXPECT_EQ(description_->Text(), "about " + std::to_string(static_cast<int>(CalendarEventType::MeteorShower)));
    EXPECT_FALSE(icon_->sceneObject()->activeSelf()) << "no object, no icon";
    EXPECT_EQ(icons_, iconsBefore);
    ASSERT_EQ(logged_.size(), automatic + 3);
    EXPECT_EQ(logged_.back(), "MeteorShower");
}

TEST_F(DovUzevavaViewTest, ThePlotZoneAndGridTakeTheTabletSizesInsideTheSafeZone) {
    struct Case {
        const char* what;
        int width, height;
        bool tablet;
        Engine::Rect safe; // pixels, from the bottom-left
        float zoneWidth, zoneHeight, gridWidth, gridTop, gridInset;
    };
    // The view fills the screen at one pixel a point; the plot zone has no side borders.
    const Case cases[] = {
        // Phone, portrait: the template height, stacked over a grid narrowed by the side insets.
        {"phone", 360, 720, false, {20, 30, 320, 650}, 360, 300, 320, 316, 30},
        // Tablet, landscape: 0.7 of the smaller side high; its default width 800 leaves less
        // than one portrait picture (264) of the 1000 for the grid, so it gives way.
        {"tablet landscape", 1000, 800, true, {0, 0, 1000, 800}, 736, 560, 264, 0, 0},
        // Tablet, portrait: the default width of what the left inset leaves.
        {"tablet portrait", 800, 1280, true, {40, 0, 760, 1280}, 760, 532, 760, 548, 0},
    };
    auto* list = view_->list.get();
    auto* zone = view_->plotZone.get();
    ASSERT_TRUE(list && zone);
    // The device's insets as they are, without the design's scaling.
    Morvane::SafeZones::CustomDesignInsetsFactor() = [] { return std::optional<Morvane::Insets>({1, 1, 1, 1}); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->services.isTablet = [&c] { return c.tablet; };
        zone->DesignSize.y = 300;
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetSafeArea(c.safe);
        Frame();
        EXPECT_FLOAT_EQ(zone->DesignSize.x, c.zoneWidth);
        EXPECT_FLOAT_EQ(zone->DesignSize.y, c.zoneHeight);
        EXPECT_FLOAT_EQ(list->DesignSize.x, c.gridWidth);
        EXPECT_FLOAT_EQ(list->BorderMax.y, c.gridTop);
        EXPECT_FLOAT_EQ(list->maxInset, c.gridInset);
    }
    Morvane::SafeZones::ResetForTests();
}

} // namespace
