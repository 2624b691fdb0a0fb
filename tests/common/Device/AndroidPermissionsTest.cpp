#include "common/AndroidPermissions.h"
#include "common/Utils/JavaHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MainLoop.h"
#include "platform/Android/JavaClassRegistry.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Time/MainThread.h"

using Engine::Android::StandInSettings;
using Morvane::AndroidPermissions;
using Morvane::ApplicationExtensions;
using Result = AndroidPermissions::Result;

namespace {

class Permissions : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidPermissions::ResetForTests();
        // With permissions granted beforehand the configured answers would not be put to the test,
        // so each test starts without them.
        StandInSettings::SetPermissionsPreGranted(false);
    }
    void TearDown() override {
        AndroidPermissions::ResetForTests();
        ApplicationExtensions::ResetForTests();
        StandInSettings::ResetForTests();
        Engine::Application::ResetForTests();
    }
    // Carries answers over from the plug-in thread: waiting lets that thread finish its work, and
    // the frame then runs what it posted to the main thread. One round is not enough when a
    // request starts only after the answer to an earlier one, hence three.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Engine::Android::PluginThread::WaitIdle();
            loop.Frame();
        }
    }
    TestSupport::MainLoop loop;
};

} // namespace

TEST_F(Permissions, TwoRequestsWithDifferentCodesGetTheirOwnAnswersOnTheMainThread) {
    StandInSettings::SetPermissionAnswer("android.permission.CAMERA", StandInSettings::Denied);
    std::vector<std::pair<std::string, Result>> got;
    bool allOnMain = true;
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, AndroidPermissions::RequestCode::CAMERA,
                                           [&](Result r) {
                                               // Joined with the earlier value, so a single
                                               // callback on another thread leaves the flag false
                                               // for good.
                                               allOnMain = allOnMain && Engine::MainThread::IsCurrent();
                                               got.emplace_back("camera", r);
                                           });
    AndroidPermissions::RequestPermissions(AndroidPermissions::RECORD_AUDIO,
                                           AndroidPermissions::RequestCode::RECORD_AUDIO, [&](Result r) {
                                               allOnMain = allOnMain && Engine::MainThread::IsCurrent();
                                               got.emplace_back("mic", r);
                                           });
    // Neither callback may run inside the request call.
    EXPECT_TRUE(got.empty());
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(std::string("camera"), Result::Denied));
    EXPECT_EQ(got[1], std::make_pair(std::string("mic"), Result::Granted));
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(AndroidPermissions::HasPermissions(AndroidPermissions::RECORD_AUDIO));
    EXPECT_FALSE(AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA));
}

TEST_F(Permissions, RequestsSharingACodeWaitForEachOtherAndEachGetsOneAnswer) {
    StandInSettings::SetPermissionAnswer("android.permission.READ_EXTERNAL_STORAGE", StandInSettings::UserCancelled);
    std::vector<int> first, second, raised;
    int sub = AndroidPermissions::OnPermissionResult().Subscribe([&](int code, Result) { raised.push_back(code); });
    // Both requests use code 10, so the code alone cannot tell their answers apart. If one answer
    // reached both callbacks, a vector would hold two entries instead of one.
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, 10, [&](Result r) { first.push_back(int(r)); });
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, 10,
                                           [&](Result r) { second.push_back(int(r)); });
    Settle();
    // The handler refers to a local vector, so it must be removed before the test returns.
    AndroidPermissions::OnPermissionResult().Unsubscribe(sub);
    EXPECT_EQ(first, std::vector<int>{int(Result::UserCancelled)});
    EXPECT_EQ(second, std::vector<int>{int(Result::UserCancelled)});
    // One event per request, so code 10 comes twice even though the permission is the same.
    EXPECT_EQ(raised, (std::vector<int>{10, 10}));
}

TEST_F(Permissions, AnAnswerWithNoSubscriberIsDropped) {
    // No callback is given and nobody listens to the event, yet the grant itself must still take
    // effect.
    AndroidPermissions::RequestPermissions(AndroidPermissions::CAMERA, 1);
    Settle();
    EXPECT_TRUE(AndroidPermissions::HasPermissions(AndroidPermissions::CAMERA));
}

TEST_F(Permissions, QuitAsksTheChecksInOrderAndKeepsThemWhenVetoed) {
    std::vector<int> asked;
    bool allow = false;
    // Captures allow by reference, so the same registered check can refuse the first quit and
    // accept the second.
    ApplicationExtensions::AddCanQuitCheck([&] {
        asked.push_back(1);
        return allow;
    });
    ApplicationExtensions::AddCanQuitCheck([&] {
        asked.push_back(2);
        return true;
    });
    ApplicationExtensions::Quit();
    // The first refusal ends the round: check 2 is not asked, no quit is requested and both checks
    // stay registered for the next try.
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 2u);
    allow = true;
    ApplicationExtensions::Quit();
    // The second round starts again from the first check, which adds 1 and 2 to the earlier 1.
    // Once the quit goes through, the list of checks is emptied.
    EXPECT_EQ(asked, (std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(ApplicationExtensions::CheckCount(), 0u);
}

TEST(JavaHelperAccess, ActivityObjectsComeFromTheBridge) {
    auto activity = Morvane::JavaHelper::CurrentActivity();
    ASSERT_FALSE(activity.IsNull());
    EXPECT_TRUE(Morvane::JavaHelper::IsInstance(activity, "android.app.Activity"));
    // The intent is the counter-example: without it, an IsInstance that always said yes would
    // pass.
    EXPECT_FALSE(Morvane::JavaHelper::IsInstance(Morvane::JavaHelper::CurrentIntent(), "android.app.Activity"));
    EXPECT_EQ(Morvane::JavaHelper::PackageManager().className(), "android.content.pm.PackageManager");
    EXPECT_EQ(Morvane::JavaHelper::ApplicationContent().className(), "android.content.Context");
}
