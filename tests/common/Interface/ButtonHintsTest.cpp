/*
 * Checks when hint bubbles appear, using a real-time clock that the tests move by hand and
 * settings that can be reopened. A test builds the hints with MakeHints, advances the clock,
 * reports which buttons are available and runs a frame before it looks at Shown(). Destroying the
 * tree and reopening the settings plays the part of an app restart, so whatever must outlast a
 * launch has to come from the store. The last test covers BroadcastObject, which holds a message
 * until a node with the given name exists.
 */
#include "InterfaceFixture.h"

#include "../SettingsHome.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonHint.h"
#include "common/Interface/Controls/ButtonHintsScript.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Scene/Messages.h"
#include "platform/Time/Time.h"

namespace {

using Morvane::Noctilo::BroadcastObject;
using Morvane::Noctilo::ButtonHint;
using Morvane::Noctilo::ButtonHintsScript;
using H = ButtonHintsScript;

class ButtonHintsTest : public TestSupport::InterfaceTest {
protected:
    ButtonHintsTest() {
        // The clock source captures this fixture, so the destructor has to remove it before the
        // fixture is gone.
        Engine::Time::SetRealtimeSource([this] { return now; });
    }
    ~ButtonHintsTest() override {
        // This hook is static and may hold a lambda that refers to a test's local variable, so it
        // must not outlive the test.
        ButtonHintsScript::IsPlanetrailMode() = nullptr;
        Engine::Time::SetRealtimeSource(nullptr);
    }
    ButtonHintsScript* MakeHints() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Hints", root->sceneObject());
        // The node stays inactive until the bubble and the collider are assigned, so the script is
        // not activated with those fields still null.
        node->SetActive(false);
        auto* hints = node->AddComponent<ButtonHintsScript>();
        hints->forcedScale = 1;
        hints->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        bubble = Make<ButtonHint>("Bubble", node);
        bubble->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
        hints->buttonHint = bubble;
        collider = Make<Morvane::Interface::Button>("Collider", node);
        hints->buttonCollider = collider;
        node->SetActive(true);
        Frame();
        return hints;
    }
    // Reports every type before the single frame, so that several hints compete at once and
    // priority has to decide.
    void AllAvailable(ButtonHintsScript* h) {
        for (int i = 0; i < H::kTypeCount; ++i) h->SetCanBeShown(static_cast<H::Type>(i), true, false);
        Frame();
    }
    // Hides the bubble on screen (its button went away and came back) and lets it fade out.
    void HideShown(ButtonHintsScript* h) {
        // Needs a hint on screen, since Shown() is dereferenced without a check.
        H::Type t = *h->Shown();
        h->SetCanBeShown(t, false, false);
        // The clock stands still during these frames, so the fade uses up none of the real time
        // that the tests count.
        for (int i = 0; i < 90; ++i) Frame();
        EXPECT_EQ(bubble->alpha, 0);
        h->SetCanBeShown(t, true, false);
    }
    void Wait(double seconds) {
        now += seconds;
        Frame();
    }

    TestSupport::SettingsHome home;
    double now = 0;
    // Both pointers are set by MakeHints and dangle once that launch's tree is destroyed.
    ButtonHint* bubble = nullptr;
    Morvane::Interface::Button* collider = nullptr;
};

TEST_F(ButtonHintsTest, NothingInTheFirstTenSecondsThenByPriority) {
    auto* h = MakeHints();
    AllAvailable(h);
    Wait(9.9);
    AllAvailable(h);
    EXPECT_FALSE(h->Shown()) << "no hint before 10 s of real time";
    std::vector<int> order;
    for (int k = 0; k < 3; ++k) {
        // The three hints appear at 20.0, 35.1 and 50.2 s. From the second on, that is 15.1 s
        // after the previous bubble was hidden, while the check 5 s after hiding must find
        // nothing.
        Wait(10.1);
        AllAvailable(h);
        ASSERT_TRUE(h->Shown()) << k;
        order.push_back(*h->Shown());
        EXPECT_EQ(bubble->targetAlpha, 1);
        // A report soon after the bubble went away shows nothing.
        HideShown(h);
        Wait(5);
        AllAvailable(h);
        EXPECT_FALSE(h->Shown());
    }
    EXPECT_EQ(order, (std::vector<int>{H::SpotterCalibrationHint, H::TimeSpinnerHint, H::TimeMachineHint}));
    // A hint that has been shown gives way to the next one in the following round, so its count
    // stays at one.
    EXPECT_EQ(h->shownTimes[H::TimeSpinnerHint], 1);
}

TEST_F(ButtonHintsTest, AHintIsShownAtMostThreeTimesAcrossLaunches) {
    int shows = 0;
    for (int launch = 0; launch < 5; ++launch) {
        auto* h = MakeHints();
        // 20 s is past the first ten seconds in which nothing is shown, so only the stored count
        // can hold the hint back.
        now += 20;
        h->SetCanBeShown(H::ExactTimeHint, true, false);
        Frame();
        if (h->Shown() == H::ExactTimeHint) ++shows;
        // The parent is the root that MakeHints created, so the whole tree goes and the next
        // launch builds its own.
        Engine::Object::DestroyImmediate(h->get_parent()->sceneObject());
        TestSupport::SettingsHome::Reopen();
    }
    EXPECT_EQ(shows, 3);

    // The calibration hint has no such limit.
    shows = 0;
    for (int launch = 0; launch < 5; ++launch) {
        auto* h = MakeHints();
        now += 20;
        h->SetCanBeShown(H::SpotterCalibrationHint, true, false);
        Frame();
        if (h->Shown() == H::SpotterCalibrationHint) ++shows;
        Engine::Object::DestroyImmediate(h->get_parent()->sceneObject());
        TestSupport::SettingsHome::Reopen();
    }
    EXPECT_EQ(shows, 5);
}

TEST_F(ButtonHintsTest, TappingTheBubbleRetiresItsHintForGood) {
    auto* h = MakeHints();
    now = 11;
    h->SetCanBeShown(H::ARHint, true, false);
    Frame();
    ASSERT_EQ(h->Shown(), H::ARHint);
    EXPECT_EQ(bubble->Anchor[0], Morvane::Interface::Control::MAX_SIDE);
    EXPECT_EQ(bubble->BorderMax.x, 16 + 36);
    // The click is raised directly, without a finger or a frame, so the hint has to be gone by the
    // time the call returns.
    collider->OnButtonClick.Raise(collider);
    EXPECT_FALSE(h->Shown());
    EXPECT_EQ(bubble->targetAlpha, 0);
    // The fallback value is true, so false can only come from a value that was written.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("ARHint", true));
    TestSupport::SettingsHome::Reopen();
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("ARHint", true)) << "stored";
}

TEST_F(ButtonHintsTest, NoHintWhilePlanetTrailsAreOnAndNoneAfterDisablingForTheSession) {
    auto* h = MakeHints();
    bool trails = true;
    ButtonHintsScript::IsPlanetrailMode() = [&] { return trails; };
    now = 30;
    AllAvailable(h);
    EXPECT_FALSE(h->Shown());
    trails = false;
    // Planet trails are off again by now, so the session flags alone have to keep the hints back.
    for (int i = 0; i < H::kTypeCount; ++i) h->DisableForSession(static_cast<H::Type>(i));
    AllAvailable(h);
    EXPECT_FALSE(h->Shown()) << "priority 0 keeps every hint back";
}

class Receiver : public Engine::Component {
public:
    std::vector<std::string> got;
    void Hello(const std::string& m) { got.push_back(m); }
};

TEST_F(ButtonHintsTest, ABroadcastReachesANodeThatAppearsLaterExactlyOnce) {
    Engine::Messages::Register<Receiver>("Hello", &Receiver::Hello);
    auto* sender = Engine::SceneObject::Create("Sender")->AddComponent<BroadcastObject>();
    // A Ref turns false when its node is destroyed, which lets the test ask about the sender after
    // it is gone.
    Engine::Ref<Engine::SceneObject> senderNode(sender->sceneObject());
    sender->SendMessage("Target", "Hello", "world");
    // No target exists during these frames, and the sender must survive them with its message.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(senderNode);
    auto* target = Engine::SceneObject::Create("Target");
    auto* child = Engine::SceneObject::Create("Child", target)->AddComponent<Receiver>();
    auto* own = target->AddComponent<Receiver>();
    // More frames than one delivery needs: a repeated broadcast would leave a second "world" in
    // the lists.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(own->got, (std::vector<std::string>{"world"}));
    EXPECT_EQ(child->got, (std::vector<std::string>{"world"}));
    EXPECT_FALSE(senderNode) << "the sender's node is gone";
}

} // namespace
