#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../Analytics/SdkFixture.h"
#include "../LogCapture.h"
#include "../MainLoop.h"
#include "common/Device.h"
#include "common/Initializer/Containers/AutoRotationInitializer.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/Containers/DeviceDPIUpdater.h"
#include "common/Initializer/Containers/LocalizationModifierInitializer.h"
#include "common/Initializer/Containers/MemoryWarningObserver.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/Containers/SocialSdkInitializer.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "common/Utils/Event.h"
#include "common/Utils/ExternalActivity.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Sdk/SocialSdk.h"

namespace {

using namespace Morvane::Initializer;
using Morvane::Device;
using Morvane::ServiceInitializer;
using Morvane::Utils;

// A remote configuration under the test's control: put entries into values, then raise fetched to
// play a completed fetch. A key that is not in the map gives nullopt, as an absent setting would.
class FakeRemoteConfig : public IRemoteConfig {
public:
    void Init(std::shared_ptr<IConfigDataProvider> p) override { provider = std::move(p); }
    int SubscribeFetchComplete(std::function<void()> h) override { return fetched.Subscribe(std::move(h)); }
    void UnsubscribeFetchComplete(int id) override { fetched.Unsubscribe(id); }
    std::optional<nlohmann::json> GetValue(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    std::shared_ptr<IConfigDataProvider> provider;
    Morvane::Event<> fetched;
    std::map<std::string, nlohmann::json> values;
};

class InitializersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceInitializer::ClearAll();
        RemoteConfigLocator::Reset();
        remote = std::make_shared<FakeRemoteConfig>();
        // This only says how to make the service. It does not count as initialized until something
        // calls Instance(), and the DPI tests depend on that difference.
        RemoteConfigLocator::SetCreator([this] { return remote; });
        Engine::Screen::SetSize(1080, 2340);
        Engine::Screen::SetDpi(400);
        Device::ResetDPI();
        Utils::ResetPixelScale();
    }
    // The factories are set back to null because they hold lambdas from the test bodies, one of
    // which refers to a local counter that is gone by the next test.
    void TearDown() override {
        RemoteConfigLocator::Reset();
        ServiceInitializer::ClearAll();
        ConfigInitializer::SetProviderFactory(nullptr);
        LocalizationModifierInitializer::SetModifierFactory(nullptr);
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Screen::ResetForTests();
        Engine::Application::ResetForTests();
        Device::CustomIOSDPIs().clear();
        Device::ResetDPI();
        Utils::ResetPixelScale();
    }
    std::shared_ptr<FakeRemoteConfig> remote;
    TestSupport::LogCapture log;
};

struct States : IBaseServiceStates {};
// Records what the factory was handed, so that the test can compare it later.
struct Provider : IConfigDataProvider {
    IBaseServiceStates* states = nullptr;
    std::vector<std::string> tags;
};

TEST_F(InitializersTest, ConfigInitializerBuildsTheProviderFromTheRegisteredStates) {
    auto states = std::make_shared<States>();
    ServiceInitializer::RegisterInstance<IBaseServiceStates>(states);
    ConfigInitializer::SetProviderFactory([](IBaseServiceStates* s, const std::vector<std::string>& tags) {
        auto p = std::make_shared<Provider>();
        p->states = s;
        p->tags = tags;
        return p;
    });
    ConfigInitializer config;
    // The cast relies on the factory above, which makes nothing but Provider objects.
    auto* provider = static_cast<Provider*>(config.ConfigDataProvider().get());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->states, states.get());
    EXPECT_EQ(provider->tags,
              (std::vector<std::string>{"config", "rateConfig", "timeOfferConfig", "timeOfferLayouts", "apps"}));
    // Compares the pointers: the remote configuration must have been given the same provider that
    // the initializer hands out, not a second one.
    EXPECT_EQ(remote->provider, config.ConfigDataProvider());
}

TEST_F(InitializersTest, DpiValuesConvertAsWholeNumbersRoundingHalvesToEven) {
    // Must come before the updater is built; otherwise the updater only logs, and the fetches
    // raised below would change nothing.
    RemoteConfigLocator::Instance();
    DeviceDPIUpdater updater;
    struct Case {
        nlohmann::json value;
        int expected;
    };
    // Halves tell the rounding rules apart: 458.5 goes to the even 458, where rounding away from
    // zero would give 459, and 459.5 goes to 460, where cutting off would give 459. Booleans count
    // as 1 and 0, and text is accepted when it holds a whole number.
    for (const Case& c : {Case{458, 458}, Case{458.4, 458}, Case{458.6, 459}, Case{458.5, 458}, Case{459.5, 460},
                          Case{true, 1}, Case{false, 0}, Case{"264", 264}, Case{-3.5, -4}}) {
        remote->values["custom_dpi"] = {{"model", c.value}};
        remote->fetched.Raise();
        EXPECT_EQ(Device::CustomIOSDPIs().at("model"), c.expected) << c.value.dump();
    }
    // Refused values: text with a fraction, a number beyond the 32-bit limit of 2147483647, an
    // array and null. The -4 expected below is left from the last good case, -3.5.
    for (const nlohmann::json& bad :
         {nlohmann::json("458.5"), nlohmann::json(3e10), nlohmann::json::array({1}), nlohmann::json(nullptr)}) {
        remote->values["custom_dpi"] = {{"model", bad}};
        remote->fetched.Raise();
        EXPECT_EQ(Device::CustomIOSDPIs().at("model"), -4) << bad.dump(); // the previous table stays
    }
    // One message for each of the four refused values, and none from the nine good ones.
    EXPECT_EQ(log.CountStartingWith("DeviceDPIUpdater receive custom dpi with exception: "), 4u);
}

TEST_F(InitializersTest, DpiUpdaterBeforeTheRemoteConfigurationOnlyLogs) {
    DeviceDPIUpdater updater;
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"DeviceDPIUpdater should be initialized after RemoteConfig"}));
}

TEST_F(InitializersTest, DpiUpdaterAppliesTheTableAtStartAndAfterEachFetch) {
    RemoteConfigLocator::Instance();
    DeviceDPIUpdater updater;
    EXPECT_TRUE(Device::CustomIOSDPIs().empty()); // absent: nothing changes

    remote->values["custom_dpi"] = {{"iPhone10,3", 458}, {"iPad8,1", "264"}};
    // Asked for once at 400 dpi so that the scale is cached; the change to 132 dpi must then stay
    // unseen until a fetch.
    EXPECT_EQ(Utils::PixelScale(0), 3.0f);
    Engine::Screen::SetDpi(132);
    EXPECT_EQ(Utils::PixelScale(0), 3.0f); // cached until the table changes
    // Taking over a new table also drops the cached DPI and pixel scale, which is why the 132 set
    // earlier shows up only now.
    remote->fetched.Raise();
    EXPECT_EQ(Device::CustomIOSDPIs(), (std::map<std::string, int>{{"iPhone10,3", 458}, {"iPad8,1", 264}}));
    EXPECT_EQ(Device::dpi(), 132.0f);
    EXPECT_LT(Utils::PixelScale(0), 3.0f);

    remote->values["custom_dpi"] = {{"iPhone10,3", "many"}};
    remote->fetched.Raise();
    EXPECT_EQ(Device::CustomIOSDPIs().at("iPhone10,3"), 458); // the previous table stays
    EXPECT_EQ(log.CountStartingWith("DeviceDPIUpdater receive custom dpi with exception: "), 1u);
}

TEST_F(InitializersTest, ShortcutsOfThisPackageAreKeptAndRaised) {
    Engine::Application::SetIdentifier("com.example.noctilo");
    TestSupport::MainLoop loop;
    Morvane::ExternalActivity::ResetForTests();
    {
        // The inner block ends the initializer's life before the listener check that follows it.
        ShortcutInitializer shortcuts;
        std::vector<std::string> heard;
        shortcuts.ShortcutReceived().Subscribe([&](const std::string& id) { heard.push_back(id); });
        // Through the external-activity bridge, as a launch by shortcut arrives.
        auto* activity = Morvane::ExternalActivity::Instance();
        ASSERT_NE(activity, nullptr);
        // An id from another package is logged but does not become the active shortcut, as it does
        // not belong to the identifier set above.
        activity->ShortcutCallAccepted(R"({"type":"com.other.app.openvuvoved"})");
        EXPECT_FALSE(shortcuts.ActiveShortcut().has_value());
        activity->ShortcutCallAccepted(R"({"type":"com.example.noctilo.openvuvoved"})");
        EXPECT_EQ(shortcuts.ActiveShortcut(), std::optional<std::string>("com.example.noctilo.openvuvoved"));
        shortcuts.CheckShortcut();
        EXPECT_EQ(heard.size(), 2u);
        shortcuts.ResetShortcut();
        // With the active shortcut reset there is nothing to raise again, so the count stays at 2.
        shortcuts.CheckShortcut();
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_EQ(log.CountStartingWith("OnShortcutActivated: com.other.app.openvuvoved"), 1u);
    }
    // Gone, it no longer listens.
    EXPECT_FALSE(Morvane::ExternalActivity::Instance()->OnShortcut.HasListeners());
    Morvane::ExternalActivity::ResetForTests();
}

TEST_F(InitializersTest, AutoRotationFollowsTheSystemSetting) {
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    Engine::Android::StandInSettings::SetAutorotateSetting(false);
    AutoRotationInitializer off;
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);
    // The landscape direction is allowed even with the system switch off; only the current
    // orientation is left alone.
    EXPECT_TRUE(Engine::Screen::IsAutorotateAllowed(Engine::ScreenOrientation::LandscapeRight));
    // The rotation-lock plug-in reports the switch turned on.
    Engine::Android::StandInSettings::SetAutorotateSetting(true);
    // A new initializer applies the changed setting while it is being constructed.
    AutoRotationInitializer on;
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::AutoRotation);
}

TEST_F(InitializersTest, LocalizationOverridesComeOnlyFromAnHttpsServer) {
    int made = 0;
    // Counts its calls, so a count of 0 shows that the server check comes before any modifier is
    // made.
    LocalizationModifierInitializer::SetModifierFactory([&](const std::string&) {
        ++made;
        return nullptr;
    });
    // With no server named, the address starts directly with its path; 15 is the length of
    // "/localizations/".
    EXPECT_EQ(LocalizationModifierInitializer::ArchiveUrl().substr(0, 15), "/localizations/");
    LocalizationModifierInitializer init; // this build names no server
    EXPECT_EQ(made, 0);
    EXPECT_EQ(log.CountStartingWith("LocalizationModifierInitializer: no HTTPS content server in this build"), 1u);
}

TEST_F(InitializersTest, MemoryWarningsFromAnyThreadArriveOnTheMainThread) {
    TestSupport::MainLoop loop;
    MemoryWarningObserver observer;
    std::thread::id raisedOn;
    observer.MemoryWarningOccurred().Subscribe([&] { raisedOn = std::this_thread::get_id(); });
    std::thread([] { MemoryWarningObserver::Handler::OnNativeLowMemory(); }).join();
    // A default thread id means no thread. The raising thread has already been joined, so the
    // warning is waiting in a queue, and the next frame delivers it on the main thread.
    EXPECT_EQ(raisedOn, std::thread::id());
    loop.Frame();
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
}

TEST(SocialSdkInitializer, InitializesOnceThenReportsEveryActivation) {
    TestSupport::SdkFixture f;
    Engine::Sdk::SocialSdk::ResetForTests();
    Engine::SceneObject::Create("Social")->AddComponent<SocialSdkInitializer>();
    f.loop.player().SimulatePause(10);
    std::vector<std::string> events;
    for (auto& line : TestSupport::SdkFixture::ReadLines(Engine::Sdk::SocialSdk::filePath()))
        events.push_back(line["event"].get<std::string>() + (line.contains("enabled") ? "=on" : ""));
    EXPECT_EQ(events, (std::vector<std::string>{"init", "activateApp", "advertiserTracking=on", "activateApp"}));
    Engine::Sdk::SocialSdk::ResetForTests();
}

} // namespace
