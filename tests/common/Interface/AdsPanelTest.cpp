/*
 * Drives the timed ad offer panel through its countdown, the press on its button and its closing,
 * with fake ads and a fake remote config. The fixture writes the ad rules, builds the controller
 * on them, finishes the loads and wires a panel by hand; the tests then step the player loop in
 * quarter seconds and read captions, analytics events and show counts. The show time and the
 * config locator are static, so the fixture resets both before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/AssetLocations.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/AdsPanel.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Localization/Localization.h"
#include "common/Services/Ads/InterstitialsController.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/Ads/FakeInterstitialAd.h"
#include "tests/common/Services/Ads/FakeRemoteConfig.h"

namespace {

using namespace Morvane::Service::Ads;
using Morvane::Interface::AdsPanel;
using Morvane::Interface::Button;
using Morvane::Interface::SpriteText;
using nlohmann::json;
using TestSupport::Ads::FakeInterstitialAd;

class AdsPanelTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Morvane::Localization::ResetForTests();
        Morvane::Localization::SetSystemLocaleSource(
            [] { return std::make_pair(std::string("en"), std::string("US")); });
        AdsPanel::ResetShowTimeForTests();
        Morvane::Initializer::RemoteConfigLocator::Reset();
        // remote_ is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would try to free it.
        Morvane::Initializer::RemoteConfigLocator::SetCreator(
            [this] { return std::shared_ptr<Morvane::Initializer::IRemoteConfig>(&remote_, [](auto*) {}); });
        // Two units share one rule and only the second, "p", asks for the panel. With "a" first in
        // order, a panel that showed just the first loaded unit would be caught by the show
        // counts.
        remote_.values[AdCenter::kRulesKey] =
            json::array({{{"adID", "Main"},
                          {"adUnits", json::array({{{"type", "MOBILEADS"}, {"value", "a"}},
                                                   {{"type", "MOBILEADS"}, {"value", "p"}, {"usePanel", true}}})}}});
        // The rules have to be in place by now: the loop below finishes the loads of the ads that
        // exist as soon as this constructor returns.
        controller_ =
            std::make_unique<InterstitialsController>(InterstitialsController::Settings([] { return true; }), factory_);
        for (auto& ad : *factory_.made) ad->FinishLoad();
        auto* node = Engine::SceneObject::Create("AdsPanel");
        // The panel is wired while its node is inactive, so it first becomes active with its
        // caption and button already set.
        node->SetActive(false);
        panel_ = node->AddComponent<AdsPanel>();
        panel_->_caption = Engine::SceneObject::Create("Caption", node)->AddComponent<SpriteText>();
        panel_->_showAdButton = Engine::SceneObject::Create("Button", node)->AddComponent<Button>();
        node->SetActive(true);
    }
    // The panel goes before the controller because it was given a plain pointer to it. A test that
    // destroys the panel itself sets panel_ to null, which skips that step.
    void TearDown() override {
        if (panel_) Engine::SceneObject::DestroyImmediate(panel_->sceneObject());
        controller_.reset();
        Morvane::Initializer::RemoteConfigLocator::Reset();
        AdsPanel::ResetShowTimeForTests();
    }
    void OpenOffer() {
        panel_->Init("Main", AdUnitInfo{"p", AdUnitType::MOBILEADS}, controller_.get());
        panel_->Open();
    }
    // Runs frames of dt until this much time is left on the countdown.
    void RunUntilLeft(float left, double dt = 0.25) {
        while (panel_->TimeRemaining() > left + 1e-4f) loop_->player().Step(dt);
    }
    FakeInterstitialAd& Ad(const std::string& id) {
        for (auto& ad : *factory_.made)
            if (ad->UnitInfo().Id == id) return *ad;
        throw std::runtime_error(id);
    }

    TestSupport::Ads::FakeRemoteConfig remote_;
    TestSupport::Ads::FakeAdFactory factory_;
    std::unique_ptr<InterstitialsController> controller_;
    AdsPanel* panel_ = nullptr;
};

// With no press, the countdown starts at 30 and the caption rounds the time left: 29.5 still reads
// 30, and a quarter second later 29.25 reads 29. One frame after zero the panel is closed, with a
// single Close event.
TEST_F(AdsPanelTest, TheCountdownShowsWholeSecondsAndClosesWithoutAnAd) {
    OpenOffer();
    loop_->player().Step(0.25);
    EXPECT_EQ(panel_->_caption->Text(), "The offer closes in 30 s");
    RunUntilLeft(29.5f);
    EXPECT_EQ(panel_->_caption->Text(), "The offer closes in 30 s") << "29.5 rounds to even";
    loop_->player().Step(0.25);
    EXPECT_EQ(panel_->_caption->Text(), "The offer closes in 29 s");
    RunUntilLeft(0.0f);
    loop_->player().Step(0.25);
    EXPECT_FALSE(panel_->IsOpened());
    const auto closes = analytics_->Named("AdsPanel");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].action, "Close");
    EXPECT_EQ(closes[0].Get("Reason"), "Auto");
    EXPECT_EQ(Ad("p").shows + Ad("a").shows, 0);
}

TEST_F(AdsPanelTest, APressShowsExactlyTheOfferedUnitAndItsCloseClosesThePanel) {
    struct Case {
        float left;
        const char* duration;
    };
    // Duration is the time left at the press, not the time passed, which would be 17.5 and 16.5 of
    // the 30 seconds. Both values lie on a half to pin rounding to even: 12.5 gives 12 and 13.5
    // gives 14, where rounding halves up would turn 12.5 into 13.
    for (const Case& c : {Case{12.5f, "12"}, Case{13.5f, "14"}}) {
        analytics_->events.clear();
        OpenOffer();
        RunUntilLeft(c.left);
        panel_->OnShowAdPressed();
        EXPECT_EQ(analytics_->Named("AdsPanel").back().Get("Duration"), c.duration);
        EXPECT_EQ(panel_->_caption->Text(), "The ad is opening…");
        EXPECT_FALSE(panel_->_showAdButton->sceneObject()->activeSelf());
        const float held = panel_->TimeRemaining();
        loop_->player().Steps(4, 0.25);
        EXPECT_EQ(panel_->TimeRemaining(), held) << "the press stops the countdown";
        EXPECT_TRUE(panel_->IsOpened());
        Ad("p").Open();
        Ad("p").Close();
        loop_->player().Steps(2, 0.25);
        EXPECT_FALSE(panel_->IsOpened());
        // The second pass needs loaded ads again, since "p" has just been shown.
        for (auto& ad : *factory_.made) ad->FinishLoad();
    }
    EXPECT_EQ(Ad("p").shows, 2);
    EXPECT_EQ(Ad("a").shows, 0) << "the first unit in order is not the offered one";
}

// The button fits its label with 20 points each side, and a press clicks once.
TEST_F(AdsPanelTest, TheButtonFitsItsLabelAndAPressClicksOnce) {
    auto* label =
        Engine::SceneObject::Create("Label", panel_->_showAdButton->sceneObject())->AddComponent<SpriteText>();
    label->forcedScale = 1;
    label->DesignSize = {200, 30};
    panel_->_showAdButton->DesignSize = {500, 44};
    label->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
    label->Text("Watch the ad now");
    TestSupport::ClickCounter audio;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
    OpenOffer();
    loop_->player().Step(0.25);
    EXPECT_GT(label->RealTextWidth(), 0.0f);
    EXPECT_FLOAT_EQ(panel_->_showAdButton->DesignSize.x, label->RealTextWidth() + 40);
    panel_->OnShowAdPressed();
    panel_->OnShowAdPressed();
    EXPECT_EQ(audio.clicks, 1);
    // The counter lives on this test's stack, so it has to leave the registry before it goes out
    // of scope.
    Morvane::ServiceInitializer::UnregisterInstance(&audio);
}

TEST_F(AdsPanelTest, AnAdThatNeverOpensLetsThePanelCloseAfterTenSeconds) {
    OpenOffer();
    loop_->player().Step(0.25);
    panel_->OnShowAdPressed();
    loop_->player().Steps(36, 0.25); // 9 s
    EXPECT_TRUE(panel_->IsOpened());
    loop_->player().Steps(6, 0.25);
    EXPECT_FALSE(panel_->IsOpened()) << "back is deaf here: the panel must end by itself";
}

TEST_F(AdsPanelTest, AShowTimeOfZeroOrLessKeepsTheLastOne) {
    struct Case {
        json value;
        float showTime;
    };
    // The cases build on each other: 0 and -4 leave the default of 30, 12 replaces it, the next 0
    // keeps 12 instead of going back to 30, and a string holding a number is accepted too.
    for (const Case& c : {Case{0, 30.0f}, Case{-4, 30.0f}, Case{12, 12.0f}, Case{0, 12.0f}, Case{"20", 20.0f}}) {
        remote_.values[AdsPanel::kShowTimeKey] = c.value;
        // A closed panel takes the value when it opens; an open one has to pick it up from a
        // fetch.
        if (panel_->IsClosed()) OpenOffer();
        else remote_.Fetch();
        EXPECT_EQ(AdsPanel::ShowTime(), c.showTime) << c.value.dump();
    }
}

} // namespace

// The controller goes while its offer is still up (the sky scene ends under an open panel): the
// panel neither calls into it nor unsubscribes from it, a press does nothing and the panel closes.
TEST_F(AdsPanelTest, APanelThatOutlivesItsControllerNeverCallsIntoIt) {
    OpenOffer();
    RunUntilLeft(20.0f);
    // This press is still waiting for its ad when the controller is destroyed, the moment at which
    // a stale pointer would be used.
    panel_->OnShowAdPressed();
    ASSERT_FALSE(panel_->_showAdButton->sceneObject()->activeSelf());
    controller_.reset();
    EXPECT_TRUE(panel_->IsOpened());
    // Under the address sanitizer a call into the freed controller stops the test here.
    Engine::SceneObject::DestroyImmediate(panel_->sceneObject());
    // Keeps TearDown from destroying the panel a second time.
    panel_ = nullptr;

    auto* node = Engine::SceneObject::Create("AdsPanel");
    auto* panel = node->AddComponent<AdsPanel>();
    panel->_showAdButton = Engine::SceneObject::Create("Button", node)->AddComponent<Button>();
    // In this second half the controller is gone before the press, so the press has to be dropped
    // and not forwarded.
    auto gone = std::make_unique<InterstitialsController>(InterstitialsController::Settings([] { return true; }));
    panel->Init("Main", AdUnitInfo{"p", AdUnitType::MOBILEADS}, gone.get());
    gone.reset();
    panel->OnShowAdPressed();
    EXPECT_FALSE(panel->IsPressed()) << "a press reached a controller that is gone";
    Engine::SceneObject::DestroyImmediate(node);
}
