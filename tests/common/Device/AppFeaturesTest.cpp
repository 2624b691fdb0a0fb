#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <thread>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../SettingsHome.h"
#include "../TempDir.h"
#include "common/AndroidPermissions.h"
#include "common/DeviceCamera.h"
#include "common/FeedbackEngine.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Identifiers/BuildConstants.h"
#include "common/Localization/Localization.h"
#include "common/Utils/AlternateIcons.h"
#include "common/Utils/AlternateIconsChanger.h"
#include "common/Utils/AppTracking.h"
#include "common/Utils/ExternalActivity.h"
#include "common/Utils/IconChanger.h"
#include "common/Utils/LoadManager.h"
#include "common/Utils/Spotlight.h"
#include "common/VideoPlayerHelper.h"
#include "platform/Android/NativeLibrary.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Storage/KeyValueStore.h"

using namespace Morvane;
using Engine::Android::NativeLibrary;
using Engine::Android::StandInSettings;

TEST(ExternalActivities, ShortcutPayloads) {
    TestSupport::MainLoop loop;
    ExternalActivity::ResetForTests();
    auto* a = ExternalActivity::Instance();
    ASSERT_NE(a, nullptr);
    std::vector<std::string> shortcuts;
    a->Subscribe(ExternalActivity::Type::Shortcut, [&](const std::string& t) { shortcuts.push_back(t); });
    struct Case {
        const char* payload;
        const char* error;
    };
    // One good payload and four bad ones, each failing in its own way: an empty type, a type that
    // is not a string, JSON that is not an object, and an object with no type at all, which ends
    // in the exception line.
    for (const Case& c : {Case{R"({"type":"search"})", nullptr},
                          Case{R"({"type":""})", "ExternalActivity.ShortcutCallAccepted: can't parse type"},
                          Case{R"({"type":3})", "ExternalActivity.ShortcutCallAccepted: can't parse type"},
                          Case{"[1,2]", "ExternalActivity.ShortcutCallAccepted: can't parse userInfo"},
                          Case{"{}", "ExternalActivity.ShortcutCallAccepted: exeption: "}}) {
        // A new capture for each case, so the counts of 1 belong to this payload alone.
        TestSupport::LogCapture log;
        a->ShortcutCallAccepted(c.payload);
        // The raw payload is logged for good and bad input alike, which lets a rejected call be
        // traced.
        EXPECT_EQ(log.CountStartingWith(std::string("ExternalActivity.ShortcutCallAccepted: ") + c.payload), 1u);
        if (c.error) {
            EXPECT_EQ(log.CountStartingWith(c.error), 1u) << c.payload;
        }
    }
    // Of the five payloads only the first reaches the subscriber; the bad ones end with their log
    // line.
    EXPECT_EQ(shortcuts, std::vector<std::string>{"search"});
    loop.Shutdown();
    ExternalActivity::ResetForTests();
}

TEST(ExternalActivities, NativeEntriesPostToTheMainThreadAndRegisterTheScreenshotCallbackOnce) {
    TestSupport::MainLoop loop;
    ExternalActivity::ResetForTests();
    int registered = 0, unregistered = 0;
    // Replaces the native entry points with counters, so the test sees how often the app really
    // registers and unregisters.
    NativeLibrary::Define("ApplicationActivityJNI", "__RegisterTakeScreenshotCallback",
                          [&](const std::any&) { ++registered; });
    NativeLibrary::Define("ApplicationActivityJNI", "__UnregisterTakeScreenshotCallback",
                          [&](const std::any&) { ++unregistered; });
    auto* a = ExternalActivity::Instance();
    std::vector<std::string> got;
    int h1 = a->Subscribe(ExternalActivity::Type::TakeScreenshot, [&](const std::string& s) { got.push_back(s); });
    int h2 = a->Subscribe(ExternalActivity::Type::TakeScreenshot, [&](const std::string&) {});
    // Two subscribers share one native registration: the first one makes it, and only the removal
    // of the last one takes it back.
    EXPECT_EQ(registered, 1);
    // The join guarantees that the handler has returned before the next line. An empty list then
    // shows that the text was queued for the main thread and not delivered on the calling one.
    std::thread([] { ExternalActivity::OnTakeScreenshotHandler("now"); }).join();
    EXPECT_TRUE(got.empty());
    loop.Frame();
    EXPECT_EQ(got, std::vector<std::string>{"now"});
    a->Unsubscribe(ExternalActivity::Type::TakeScreenshot, h1);
    EXPECT_EQ(unregistered, 0);
    a->Unsubscribe(ExternalActivity::Type::TakeScreenshot, h2);
    EXPECT_EQ(unregistered, 1);
    loop.Shutdown();
    // The definitions refer to this test's local counters, so they must not stay behind after it.
    NativeLibrary::ResetForTests();
    ExternalActivity::ResetForTests();
}

TEST(AppLevelFeatures, IconsSpotlightAndTracking) {
    TestSupport::MainLoop loop;
    AlternateIcons icons({"Red", "Blue"}, "Red");
    // No changer is passed in, so the cast relies on AlternateIcons creating an
    // AlternateIconsChanger by default.
    auto& changer = static_cast<AlternateIconsChanger&>(icons.iconChanger());
    EXPECT_FALSE(icons.IsSupportOnDevice());
    EXPECT_FALSE(icons.SetIcon("Red"));
    EXPECT_EQ(changer.RequestedIcon(), ""); // the current icon: the changer is not asked
    EXPECT_TRUE(icons.IsAvaliable("Blue"));
    // Every handler has to agree. The first says yes and the second no, so Blue, available a
    // moment ago without handlers, is now refused.
    icons.AvaliableIconEvent.push_back([](const std::string&) { return true; });
    icons.AvaliableIconEvent.push_back([](const std::string&) { return false; });
    EXPECT_FALSE(icons.IsAvaliable("Blue"));
    icons.AvaliableIconEvent.clear();
    {
        TestSupport::LogCapture log;
        // This changer takes the request and logs it but cannot switch, so SetIcon fails. The
        // requested name becomes Blue while the current icon stays Red.
        EXPECT_FALSE(icons.SetIcon("Blue"));
        EXPECT_EQ(log.CountStartingWith("AlternateIconsChanger.ChangeIcon: Blue"), 1u);
    }
    EXPECT_EQ(changer.RequestedIcon(), "Blue");
    EXPECT_EQ(icons.CurrentIcon(), "Red");

    Spotlight::ResetForTests();
    // Starts at -1, a value apart from the expected 0, so the check also proves that the callback
    // ran, and did so inside the call.
    int status = -1;
    Spotlight::Item item;
    item.Identifier = "a";
    Spotlight::Instance()->IndexItems({item}, [&](int s) { status = s; });
    EXPECT_EQ(status, 0);

    int answers = 0;
    // The two callbacks add different amounts, so the sum tells who was answered: 10 for the first
    // alone, 11 for both, 1 for the second alone. The expected 1 means that a later request
    // replaces one still waiting.
    AppTracking::RequestStatus([&](AppTracking::AuthorizationStatus) { answers += 10; });
    AppTracking::RequestStatus(
        [&](AppTracking::AuthorizationStatus s) { answers += s == AppTracking::AuthorizationStatus::NotDetermined; });
    EXPECT_EQ(answers, 0);
    loop.Frame();
    EXPECT_EQ(answers, 1);
    loop.Shutdown();
    Spotlight::ResetForTests();
}

// A changer that can switch, for the path a supporting platform takes.
class SwitchingChanger : public IconChanger {
public:
    bool IsSupportOnDevice() override { return true; }
    bool ChangeIcon(const std::string& name) override {
        // Recorded before the result is decided, so refused names show up in the list as well.
        asked.push_back(name);
        // Fails for one name only, which gives the tests a refusal by the changer itself, as
        // opposed to a name missing from the list.
        return name != "Broken";
    }
    std::vector<std::string> asked;
};

TEST(AppLevelFeatures, AnIconBecomesCurrentOnlyWhenTheChangerSwitchedIt) {
    auto owned = std::make_unique<SwitchingChanger>();
    // The plain pointer is taken before ownership moves into icons, and stays valid as long as
    // icons keeps the changer.
    SwitchingChanger* changer = owned.get();
    AlternateIcons icons({"Red", "Blue", "Broken"}, "Red", std::move(owned));
    EXPECT_TRUE(icons.IsSupportOnDevice());
    EXPECT_FALSE(icons.SetIcon("Green")); // not in the list
    // In the list, so the changer is asked, but it refuses; the current icon must then stay as it
    // was.
    EXPECT_FALSE(icons.SetIcon("Broken"));
    EXPECT_EQ(icons.CurrentIcon(), "Red");
    EXPECT_TRUE(icons.SetIcon("Blue"));
    EXPECT_EQ(icons.CurrentIcon(), "Blue");
    EXPECT_FALSE(icons.SetIcon("Blue")); // already current
    // Green and the second Blue are missing here: an unknown name and the current icon are both
    // turned away before the changer is asked.
    EXPECT_EQ(changer->asked, (std::vector<std::string>{"Broken", "Blue"}));
}

TEST(AppLevelFeatures, SpotlightItemsPrepareTheirTexts) {
    // The identifier has to be in place before the item is built, because the item already carries
    // a domain made from it.
    Engine::Application::SetIdentifier("com.example.noctilo");
    BuildConstants::RestoreBuildValues();
    Spotlight::Item item;
    EXPECT_EQ(item.Domain, AppIdentifier::ApplicationIdentifier() + ".searchobjects");
    EXPECT_FALSE(item.Domain.empty());
    item.name = Spotlight::LocalizedAttribute(std::map<std::string, std::string>{{"en", "Vega"}, {"de", "Wega"}});
    // The second keyword has no texts, to show that an item may hold an empty attribute.
    item.keywords = {Spotlight::LocalizedAttribute(std::map<std::string, std::string>{{"en", "star"}}),
                     Spotlight::LocalizedAttribute()};
    EXPECT_EQ(item.name.Texts().at("de"), "Wega");
    EXPECT_TRUE(Spotlight::LocalizedAttribute().Texts().empty());
    // A tag unknown to the localization still gives one text, filed under the active language, and
    // not an empty map.
    const auto byKey = Spotlight::LocalizedAttribute("no_such_tag").Texts();
    ASSERT_EQ(byKey.size(), 1u);
    EXPECT_EQ(byKey.begin()->first, Localization::activeLanguage());
    TestSupport::MainLoop loop;
    Spotlight::ResetForTests();
    EXPECT_EQ(Spotlight::Instance()->AddItem(item), 3u);
    loop.Shutdown();
    Spotlight::ResetForTests();
    Engine::Application::ResetForTests();
}

// There is no frame loop here, so each answer has to arrive inside the call itself.
TEST(VideoCheck, AnswersAtOnceFromTheStoreOrTheFailedTrialAndLetsLaterCallersThrough) {
    TestSupport::SettingsHome home;
    TestSupport::LogCapture log;
    VideoPlayerHelper::ResetForTests();
    std::vector<std::pair<bool, bool>> got;
    VideoPlayerHelper::CheckIsSupported([&](bool s, bool a) { got.emplace_back(s, a); });
    // The second caller must get the same pair as the first, although the trial has already failed
    // by then.
    VideoPlayerHelper::CheckIsSupported([&](bool s, bool a) { got.emplace_back(s, a); });
    EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}}));
    EXPECT_EQ(VideoPlayerHelper::IsSupported(), false);
    // The failure is remembered by the helper but not written to the store, so the key must still
    // be absent.
    EXPECT_FALSE(Engine::KeyValueStore::Default().HasKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey));

    got.clear();
    // Nothing is reset after the failed trial, so this also shows that a stored value wins over
    // the remembered failure.
    Engine::KeyValueStore::Default().SetInt(VideoPlayerHelper::PlayerPrefsIsSupportedKey, 1);
    VideoPlayerHelper::CheckIsSupported([&](bool s, bool a) { got.emplace_back(s, a); });
    EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(log.CountStartingWith("VideoPlayerHelper.CheckIsSupported: RESULT: True"), 1u);

    got.clear();
    // The key goes first, since a stored 1 would answer before the system version is looked at.
    Engine::KeyValueStore::Default().DeleteKey(VideoPlayerHelper::PlayerPrefsIsSupportedKey);
    StandInSettings::SetSdkInt(20);
    // A null callback is allowed; the call is made only for the value it stores.
    VideoPlayerHelper::CheckIsSupported(nullptr);
    // The default of 7 keeps a stored 0 apart from a missing key, which a default of 0 would hide.
    EXPECT_EQ(Engine::KeyValueStore::Default().GetInt(VideoPlayerHelper::PlayerPrefsIsSupportedKey, 7), 0);
    StandInSettings::ResetForTests();
    VideoPlayerHelper::ResetForTests();
}

// The camera plug-in stand-in is present on Linux: permission answers come from
// the permission stand-in, the field of view from the settings (60 unless set).
TEST(DeviceCameraFacade, CameraPlugInAsksPermissionsAndReportsItsFieldOfView) {
    TestSupport::MainLoop loop;
    AndroidPermissions::ResetForTests();
    StandInSettings::SetPermissionsPreGranted(false);
    struct Case {
        int answer;
        bool granted;
    };
    // Permissions are not reset between the two cases, so the refusal comes first: a grant left
    // over from the other case could break the check that a new camera starts without
    // authorization.
    for (Case c : {Case{StandInSettings::Denied, false}, Case{StandInSettings::Granted, true}}) {
        StandInSettings::SetPermissionAnswer("android.permission.CAMERA", c.answer);
        DeviceCamera camera;
        EXPECT_FALSE(camera.IsAuthorizationGranted());
        std::vector<bool> answers;
        camera.RequestAuthorization([&](bool g) { answers.push_back(g); });
        // The answer crosses from the plug-in thread to the main thread, so each round waits for
        // the one and then runs a frame of the other.
        for (int i = 0; i < 3; ++i) {
            Engine::Android::PluginThread::WaitIdle();
            loop.Frame();
        }
        // Compares the whole list, so a callback that ran twice fails as surely as a wrong answer.
        EXPECT_EQ(answers, std::vector<bool>{c.granted});
        EXPECT_EQ(camera.IsAuthorizationGranted(), c.granted);
    }
    DeviceCamera camera;
    EXPECT_EQ(camera.FieldOfView("rear"), 60.0f);
    StandInSettings::SetCameraFieldOfView("rear", 66.5f);
    EXPECT_EQ(camera.FieldOfView("rear"), 66.5f);
    // The setting belongs to one camera name: rear moves to 66.5 while any name without a value of
    // its own keeps 60.
    EXPECT_EQ(camera.FieldOfView("other"), 60.0f);
    AndroidPermissions::ResetForTests();
    StandInSettings::ResetForTests();
}

TEST(DeviceCameraFacade, HapticModels) {
    EXPECT_TRUE(FeedbackEngine::HapticAvailableForModel("iPhone10,3"));
    EXPECT_FALSE(FeedbackEngine::HapticAvailableForModel("iPhone8,1"));
    EXPECT_FALSE(FeedbackEngine::HapticAvailableForModel("Pixel 9"));
}

TEST(BundleLoads, MissingFilesAnswerAtOnceAndQueuedOnesInOrderNextFrame) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    LoadManager::ResetForTests();
    int missing = 0;
    // The callback adds 1 only for a null bundle, so the count of 1 right after the call shows
    // both that it ran at once and that it gave null.
    LoadManager::LoadAsset((dir.Path() / "none.bundle").string(),
                           [&](std::shared_ptr<AssetBundle> b) { missing += b == nullptr; });
    EXPECT_EQ(missing, 1);
    // A file that does not exist is answered without creating the loader object; only a queued
    // load brings it into being.
    EXPECT_EQ(LoadManager::instance(), nullptr);
    // The file exists but is no bundle, so it passes the first check and fails later, when its
    // turn in the queue comes.
    TestSupport::TempDir::Write(dir.Path() / "a.bundle", "not a bundle");
    std::vector<std::string> order;
    // An exclamation mark is added when a bundle really arrives, so the expected a and b prove the
    // order and the two failures at once.
    LoadManager::LoadAsset((dir.Path() / "a.bundle").string(),
                           [&](std::shared_ptr<AssetBundle> b) { order.push_back(b ? "a!" : "a"); });
    // An address inside an archive is queued and not answered at once as missing; otherwise b
    // would come before a in the list.
    LoadManager::LoadAsset("jar:file:///x.apk!/b",
                           [&](std::shared_ptr<AssetBundle> b) { order.push_back(b ? "b!" : "b"); });
    ASSERT_NE(LoadManager::instance(), nullptr);
    EXPECT_EQ(LoadManager::instance()->sceneObject()->name(), "[LoadManager]");
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    loop.Shutdown();
    LoadManager::ResetForTests();
}
