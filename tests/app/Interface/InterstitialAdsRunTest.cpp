// The shipped app off screen with the interstitial ads: by default no ad ever
// shows; over the stand-in ad networks, leaving the menu opens the watch-an-ad
// offer, its button shows the stand-in ad over the sky, and the ad's close
// brings back the sky.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Interface/AdsPanel/DI2AdsPanel.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Services/Ads/AdCenter.h"
#include "common/Services/Ads/AdNetworks.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Time/Time.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::DI2AdsPanel;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Navigation::NavigationManager;

constexpr int kWidth = 640, kHeight = 360;

class InterstitialAdsRun : public AppTestSupport::InProcessAppTest {
protected:
    InterstitialAdsRun()
        : InProcessAppTest("noctilo-interstitial-ads-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                           std::to_string(getpid())) {
        Engine::Sdk::Ads::StandIn::ResetForTests();
    }
    ~InterstitialAdsRun() override {
        unsetenv("NOCTILO_ADS");
        Morvane::Service::Ads::AdCenter::SetStandInRules(std::nullopt);
        Engine::Sdk::Ads::StandIn::ResetForTests();
        Engine::Time::SetTimeScale(1.0f);
    }
    // Opens the menu once the sky is up and goes back from it once it is open; frames after the
    // first pictures run without drawing, which is what makes a run slow.
    void LeaveTheMenu(Engine::HeadlessPlayer& player) {
        auto* node = Engine::SceneObject::Create("AdsScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<FrameScript>();
        script->step = [this](int frame) {
            if (!openedAt_ && InterfaceScript::Panels().OpenMenu && frame > 10) {
                InterfaceScript::Panels().OpenMenu();
                openedAt_ = frame;
            }
        };
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, InProcessAppTest::Options(kWidth, kHeight, 20, "menu.png")));
        script->step = nullptr;
        ASSERT_TRUE(openedAt_) << "the menu never opened";
        auto* nav = Morvane::ServiceInitializer::Instance<NavigationManager>();
        ASSERT_NE(nav, nullptr);
        for (int i = 0; i < 120 && (nav->IsTransitInProgress() || nav->IsMainScreenOpened()); ++i)
            player.Step(1.0 / 60);
        ASSERT_FALSE(nav->IsMainScreenOpened());
        nav->Back();
        // Until the menu has gone and whatever follows it is open.
        for (int i = 0; i < 180 && (nav->IsTransitInProgress() || (!nav->IsMainScreenOpened() && !OpenOffer())); ++i)
            player.Step(1.0 / 60);
        for (int i = 0; i < 30 && !OpenOffer(); ++i) player.Step(1.0 / 60);
    }
    int openedAt_ = 0;

    static DI2AdsPanel* OpenOffer() {
        auto* panel = Engine::SceneObject::FindObjectOfType<DI2AdsPanel>();
        return panel && panel->IsOpened() ? panel : nullptr;
    }
};

TEST_F(InterstitialAdsRun, ADefaultStartShowsNoAdWhenTheMenuCloses) {
    Morvane::Service::Ads::AdNetworks::ResetForTests();
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        LeaveTheMenu(player);
        EXPECT_EQ(OpenOffer(), nullptr);
        // Leaving the menu offers its place to the house ads too, which have no server here.
        auto* alerts = Morvane::ServiceInitializer::Instance<Morvane::Interface::Alerts::AlertManager>();
        ASSERT_NE(alerts, nullptr);
        EXPECT_FALSE(alerts->IsAnyOpened()) << "an alert after the menu with no ad server";
        EXPECT_FALSE(Engine::Sdk::Ads::StandIn::Showing().has_value());
        EXPECT_TRUE(Morvane::Service::Ads::AdNetworks::HasStarted()) << "a later start starts the ad networks";
        player.Quit();
    }
}

TEST_F(InterstitialAdsRun, OverTheStandInsLeavingTheMenuOffersTheAdItsButtonShowsItAndBackOnTheAdEndsBoth) {
    setenv("NOCTILO_ADS", "standin", 1);
    std::string caption, shown;
    bool offerClosed = false, closedByBack = false;
    {
        Engine::HeadlessPlayer player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        LeaveTheMenu(player);
        auto* panel = OpenOffer();
        ASSERT_NE(panel, nullptr) << "leaving the menu opens the offer of the \"Main\" unit";
        // Thirteen seconds of the countdown, quickly.
        Engine::Time::SetTimeScale(20.0f);
        for (int i = 0; i < 300 && Morvane::Interface::AdsPanel::DisplaySeconds(panel->TimeRemaining()) > 17; ++i)
            player.Step(1.0 / 60);
        Engine::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, InProcessAppTest::Options(kWidth, kHeight, 2, "offer.png")));
        caption = panel->_caption ? panel->_caption->Text() : "";
        panel->OnShowAdPressed();
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, InProcessAppTest::Options(kWidth, kHeight, 3, "standin.png")));
        shown = Engine::Sdk::Ads::StandIn::Showing().value_or("");
        // The back key goes to the ad on screen, not to the offer under it.
        Morvane::Interface::HardwareInputManager::ExternalClick(
            Morvane::Interface::HardwareInputManager::HardwareButton::Back);
        player.Step(1.0 / 60);
        closedByBack = !Engine::Sdk::Ads::StandIn::Showing().has_value();
        auto* nav = Morvane::ServiceInitializer::Instance<NavigationManager>();
        for (int i = 0; i < 90 && (nav->IsTransitInProgress() || !nav->IsMainScreenOpened()); ++i)
            player.Step(1.0 / 60);
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, InProcessAppTest::Options(kWidth, kHeight, 2, "sky.png")));
        offerClosed = nav->IsMainScreenOpened() && !OpenOffer();
        player.Quit();
    }
    EXPECT_EQ(caption, "The offer closes in 17 s");
    EXPECT_EQ(shown, "standin-main");
    EXPECT_TRUE(closedByBack) << "back left the stand-in ad on screen";
    EXPECT_TRUE(offerClosed) << "the ad's close closes the offer";
    const auto offer = AppTestSupport::ReadPicture(home_ / "offer.png");
    const auto ad = AppTestSupport::ReadPicture(home_ / "standin.png");
    ASSERT_EQ(offer.width, kWidth);
    ASSERT_EQ(ad.width, kWidth);
    EXPECT_NE(offer.argb, ad.argb) << "the stand-in ad covers the offer";
}

} // namespace
