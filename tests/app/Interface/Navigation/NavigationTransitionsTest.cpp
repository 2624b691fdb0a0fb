/*
 * Checks transitions frame by frame: when the animation controller calls a scenario's hooks, how
 * far panels have moved or faded after a given time, and when a card panel directs the camera.
 * Frames are 0.125 s long, so four make half a second and eight a whole one. While a transition
 * runs the manager does not yet report the new top panel, so tests that look at it midway find it
 * among the content's children. Expected positions come from easing the share of time first and
 * then scaling it by the panel's width or height.
 */
#include "NavigationFixture.h"

#include "app/Interface/Navigation/IInfoCameraPanel.h"
#include "app/Interface/Navigation/IIntroPanel.h"
#include "app/Interface/Navigation/ScenarioAnimation.h"

namespace {

using namespace TestSupport;
using Strings = std::vector<std::string>;

// The two halves meet at 0.5. A quarter of the time gives 4 * 0.015625 = 0.0625, and three
// quarters gives 0.9375.
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }

class NavigationTransitionsTest : public NavigationTest {};

struct IntroPanel : LoggingPanel, Nav::IIntroPanel {};
struct IntroState : Morvane::BasePanelState<IntroPanel> {};

// A card over the close-up camera, which writes down what it is asked to show.
struct CardPanel : LoggingPanel, Nav::IInfoCameraPanel {
    void ShowStateObjectInInfoCamera() override { Say("CameraToStateObject"); }
    void ShowSelectedObjectInInfoCamera() override { Say("CameraToSelection"); }
};
struct CardState : Morvane::BasePanelState<CardPanel> {};

// Records the hooks the controller calls, in order.
class RecordingScenario : public Nav::AnimationScenario {
public:
    // A quarter of a second is two frames, so progress takes the values 0, 0.5 and 1.
    explicit RecordingScenario(Strings* log) : log_(log) { Time = 0.25f; }
    void UpdateInitialState(Morvane::Interface::Control* f, Morvane::Interface::Control* t) override {
        AnimationScenario::UpdateInitialState(f, t);
        log_->push_back("Initial");
    }
    void UpdateRightBeforeAnimation(Morvane::Interface::Control*, Morvane::Interface::Control*) override {
        log_->push_back("Before");
    }
    void UpdateRightAfterAnimation(Morvane::Interface::Control* f, Morvane::Interface::Control* t, bool r) override {
        // Logged before the base call, so that an Update made by the base lands after it in the
        // log.
        log_->push_back("After");
        AnimationScenario::UpdateRightAfterAnimation(f, t, r);
    }
    // The first four characters of std::to_string keep two decimals: 0.5 gives 0.500000 and so
    // 0.50.
    void Update(float p) override { log_->push_back("Update " + std::to_string(p).substr(0, 4)); }

private:
    Strings* log_;
};

TEST_F(NavigationTransitionsTest, TheControllerLaysOutTwiceThenEasesAndFinishesOneFrameLater) {
    controller->AnimationStarted.Subscribe([this](auto*, auto*) { log.push_back("Started"); });
    controller->AnimationFinished.Subscribe([this](auto*, auto*) { log.push_back("Finished"); });
    auto scenario = std::make_shared<RecordingScenario>(&log);
    scenario->Curve = Morvane::MathLib::Curve::Linear;
    controller->Play(nullptr, nullptr, scenario);
    // The initial state is set inside Play, before a frame has run.
    EXPECT_EQ(log, Strings{"Initial"});
    Frame(kFrame);
    EXPECT_EQ(log, (Strings{"Initial", "Started", "Before", "Update 0.00"})) << "at the end of the second frame";
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(log.back(), "Update 1.00");
    // Progress 1 is shown for a frame of its own; the closing hook and the finished event come in
    // the next.
    Frame(kFrame);
    EXPECT_EQ(log, (Strings{"Initial", "Started", "Before", "Update 0.00", "Update 0.50", "Update 1.00", "After",
                            "Update 1.00", "Finished"}));
}

TEST_F(NavigationTransitionsTest, ARightMenuSlidesInOverHalfASecondEasedInOutCubic) {
    manager->Open(std::make_shared<MenuState>());
    Frame(kFrame); // the second layout frame; the animation starts at its end
    std::vector<float> borders;
    for (int i = 0; i < 4; ++i) {
        Frame(kFrame);
        auto* child = content->sceneObject()->GetChild(0);
        borders.push_back(child->GetComponent<MenuPanel>()->BorderMax.x);
    }
    const float w = 320;
    // The eased values 0.0625, 0.5, 0.9375 and 1 put the border at -300, -160, -20 and 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(borders[static_cast<size_t>(i)], (InOutCubic((i + 1) * 0.25f) - 1) * w, 1e-3f) << i;
    // The last position is reached, but the transition ends a frame later.
    EXPECT_TRUE(manager->IsTransitInProgress());
    Frame(kFrame);
    EXPECT_FALSE(manager->IsTransitInProgress());
}

TEST_F(NavigationTransitionsTest, AnAlphaPanelReplacingABottomPanelWaitsForItToLeave) {
    OpenAndSettle(std::make_shared<InfoState>());
    auto* info = Top<InfoPanel>();
    const float h = 1000; // points
    manager->Open(std::make_shared<SearchState>());
    Frame(kFrame);
    SearchPanel* search = nullptr;
    // The argument asks for inactive objects too, so the panel is found whether or not it is
    // switched on yet.
    for (auto* p : content->sceneObject()->GetComponentsInChildren<SearchPanel>(true)) search = p;
    ASSERT_NE(search, nullptr);
    for (int i = 1; i <= 8; ++i) {
        Frame(kFrame);
        // Easing comes before the split into halves. At 0.25 s p is 0.0625, so the info panel has
        // moved 125 points and the search panel is still clear; at 0.75 s p is 0.9375, so the info
        // panel is gone and alpha is 0.875.
        float p = InOutCubic(i / 8.0f);
        float hide = std::clamp(2 * p, 0.0f, 1.0f), show = std::clamp(2 * p - 1, 0.0f, 1.0f);
        EXPECT_NEAR(info->BorderMax.y, hide * h, 1e-2f) << "at " << i / 8.0f << " s";
        EXPECT_NEAR(search->alpha, show, 1e-5f) << "at " << i / 8.0f << " s";
        if (i <= 4) {
            EXPECT_FLOAT_EQ(search->alpha, 0) << "nothing shows in the first half";
        }
    }
    Frame(kFrame);
    EXPECT_EQ(Top<SearchPanel>(), search);
    EXPECT_FALSE(info->sceneObject()->activeSelf());
}

TEST_F(NavigationTransitionsTest, AMinimisedPanelClosesToTheMainScreenInNoTime) {
    OpenAndSettle(std::make_shared<InfoState>());
    manager->MinimizeTopPanel();
    EXPECT_EQ(Settle(), 6) << "minimising takes 0.5 s";
    log.clear();
    bool answer = false;
    // The panel was closed by minimising, so nothing is left to animate and its closing events are
    // not sent again.
    manager->BackToMainScreen(std::nullopt, [&](bool done) { answer = done; });
    EXPECT_EQ(Settle(), 1) << "the two layout frames only";
    EXPECT_TRUE(answer);
    EXPECT_EQ(log, (Strings{"BackStarted InfoPanel>Sky", "BackFinished InfoPanel>Sky"}));
    bool atOnce = false;
    // Nothing needs doing, so the answer is true and comes before the call returns.
    manager->BackToMainScreen(std::nullopt, [&](bool done) { atOnce = done; });
    EXPECT_TRUE(atOnce) << "on the main screen already";
}

TEST_F(NavigationTransitionsTest, ShowAnimationPlacesEachTypeAtAProgress) {
    auto* p = Make<Morvane::Interface::Panel>("Q", content->sceneObject(), {100, 200});
    // The scale of 2 does not show in the expected values below, which are in design units.
    p->forcedScale = 2;
    p->Anchor = {Morvane::Interface::Control::MAX_SIDE, Morvane::Interface::Control::CENTER};
    Frame(kFrame);
    Nav::ScenarioAnimation::ShowAnimation(Nav::AnimationType::Right, p, 0.25f);
    // Right replaces the design width of 100 by 320 and shifts the panel by (0.25 - 1) * 320 =
    // -240.
    EXPECT_FLOAT_EQ(p->BorderMax.x, -240);
    EXPECT_FLOAT_EQ(p->DesignSize.x, 320);
    Nav::ScenarioAnimation::ShowAnimation(Nav::AnimationType::Left, p, 0.5f);
    EXPECT_FLOAT_EQ(p->BorderMin.x, -160);
    Nav::ScenarioAnimation::ShowAnimation(Nav::AnimationType::Bottom, p, 0.75f);
    // A quarter of the height is still to come: (1 - 0.75) * 200 = 50, with the opposite value on
    // the other border.
    EXPECT_FLOAT_EQ(p->BorderMax.y, 50);
    EXPECT_FLOAT_EQ(p->BorderMin.y, -50);
    // Hiding runs the other way: at 0.75 a quarter of the alpha is left.
    Nav::ScenarioAnimation::HideAnimation(Nav::AnimationType::Alpha, p, 0.75f);
    EXPECT_FLOAT_EQ(p->alpha, 0.25f);
    EXPECT_THROW(Nav::ScenarioAnimation::ShowAnimation(static_cast<Nav::AnimationType>(9), p, 0), std::out_of_range);
}

TEST_F(NavigationTransitionsTest, TheIntroShowsAtOnceAndAPanelAfterItMovesOverHalfASecond) {
    Template<IntroPanel>("Intro", Nav::AnimationType::Alpha, false);
    manager->Open(std::make_shared<IntroState>());
    EXPECT_EQ(Settle(), 1) << "the two layout frames only";
    auto* intro = Top<IntroPanel>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->alpha, 1);

    const float h = 1000; // points
    manager->Open(std::make_shared<InfoState>());
    Frame(kFrame);
    InfoPanel* info = nullptr;
    for (auto* p : content->sceneObject()->GetComponentsInChildren<InfoPanel>(true)) info = p;
    ASSERT_NE(info, nullptr);
    // With the intro on the leaving side the time is not split into halves: the panel moves from
    // the first frame, to (1 - 0.0625) * 1000 = 937.5 points.
    for (int i = 1; i <= 4; ++i) {
        Frame(kFrame);
        const float p = InOutCubic(i / 4.0f);
        EXPECT_NEAR(info->BorderMax.y, (1 - p) * h, 1e-2f) << "the panel slides over the whole time, at " << i;
        EXPECT_FLOAT_EQ(intro->alpha, 0) << "the intro leaves at once";
    }
    Frame(kFrame);
    EXPECT_EQ(Top<InfoPanel>(), info);
    EXPECT_FALSE(manager->IsTransitInProgress()) << "0.5 s, not 1 s";

    manager->Back();
    EXPECT_EQ(Settle(), 6) << "back to the intro takes 0.5 s too";
    EXPECT_EQ(Top<IntroPanel>(), intro);
}

TEST_F(NavigationTransitionsTest, TheCardPointsTheCameraWhenItComesBackOrTakesOverFromAPanel) {
    Template<CardPanel>("Card", Nav::AnimationType::Bottom, true);
    // Keeps the opening and camera lines in their logged order, so a test sees that the camera is
    // directed after WillOpen.
    auto cameraCalls = [this] {
        Strings calls;
        for (const auto& line : log)
            if (line.find("Camera") != std::string::npos || line.find("WillOpen") != std::string::npos) {
                calls.push_back(line);
            }
        return calls;
    };
    OpenAndSettle(std::make_shared<CardState>());
    EXPECT_EQ(cameraCalls(), Strings{"CardPanel.WillOpen"}) << "from the main screen the opener flies the camera";

    manager->MinimizeTopPanel();
    Settle();
    log.clear();
    manager->MaximizeTopPanel();
    Settle();
    EXPECT_EQ(cameraCalls(), (Strings{"CardPanel.WillOpen", "CardPanel.CameraToStateObject"}))
        << "minimising flew the camera out; coming back sends it to the card's own object";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "MaximizationFinished");

    log.clear();
    OpenAndSettle(std::make_shared<MenuState>());
    OpenAndSettle(std::make_shared<CardState>());
    EXPECT_EQ(cameraCalls(), (Strings{"MenuPanel.WillOpen", "CardPanel.WillOpen", "CardPanel.CameraToSelection"}))
        << "a card over another panel shows the sky's selected object; the menu asks nothing";

    log.clear();
    manager->Back();
    Settle();
    EXPECT_EQ(cameraCalls(), Strings{"MenuPanel.WillOpen"}) << "back to the menu leaves the camera to the card's close";
}

} // namespace
