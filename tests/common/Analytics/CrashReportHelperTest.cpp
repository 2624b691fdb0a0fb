/*
 * Checks that crash reports made before the SDK is ready are queued and delivered later.
 * CrashReportHelper accepts keys, log lines and failures at any time, and sends them from the
 * frame loop once the registered AnalyticsSdkInitializer has resolved its dependencies. Most tests
 * hold back the dependency check, make their calls, release the check and step frames until the
 * fixture shows crash lines. The order of registering, releasing and stepping therefore decides
 * what a test sees.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "SdkFixture.h"
#include "astronomy/CrashReportHook.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"

namespace {

using Engine::Sdk::AnalyticsSdk;
using Engine::Sdk::DependencyStatus;
using Morvane::ServiceInitializer;
using Morvane::Initializer::AnalyticsSdkInitializer;
using Morvane::Metrics::CrashReportHelper;

// "kind:text" per crash line, to compare the order at a glance.
std::vector<std::string> Summary(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        // Any kind other than key or log is taken as an exception and must have a type and a
        // message.
        std::string kind = l["kind"];
        if (kind == "key") out.push_back("key:" + l["key"].get<std::string>() + "=" + l["value"].get<std::string>());
        else if (kind == "log") out.push_back("log:" + l["message"].get<std::string>());
        else out.push_back("exception:" + l["type"].get<std::string>() + ":" + l["message"].get<std::string>());
    }
    return out;
}

class CrashReportHelperTest : public ::testing::Test {
protected:
    std::shared_ptr<AnalyticsSdkInitializer> RegisterHeldSdk() {
        // The held answer is set before the initializer is registered, so the check cannot finish
        // before the test releases it.
        AnalyticsSdk::SetCheckResult(DependencyStatus::Available, AnalyticsSdk::kHeld);
        auto sdk = std::make_shared<AnalyticsSdkInitializer>();
        ServiceInitializer::RegisterInstance(sdk);
        return sdk;
    }
    TestSupport::SdkFixture f;
};

TEST_F(CrashReportHelperTest, QueuedItemsGoOutOnReadinessAsKeysThenLogsThenFailures) {
    auto sdk = RegisterHeldSdk();
    CrashReportHelper::Log("first line");
    // The key comes from another thread, to show that calls are not tied to the main one. Joining
    // at once keeps the sequence of calls fixed.
    std::thread([] { CrashReportHelper::SetCustomKey("Launch", "first"); }).join();
    CrashReportHelper::LogException("std.runtime_error", "boom");
    CrashReportHelper::Log("second line");
    f.loop.Frame();
    f.loop.Frame();
    EXPECT_EQ(CrashReportHelper::QueuedKeys(), 1u);
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 2u);
    EXPECT_EQ(CrashReportHelper::QueuedExceptions(), 1u);
    EXPECT_TRUE(f.CrashLines().empty());

    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([] { return TestSupport::SdkFixture::CrashLines().size() == 4; }));
    // Kinds decide the order, not the time of the call: the key was set second yet goes first, and
    // "second line" overtakes the earlier failure. Within a kind, the order of calls is kept.
    EXPECT_EQ(Summary(f.CrashLines()),
              (std::vector<std::string>{"key:Launch=first", "log:first line", "log:second line",
                                        "exception:std.runtime_error:boom"}));
    EXPECT_EQ(CrashReportHelper::QueuedKeys() + CrashReportHelper::QueuedMessages() +
                  CrashReportHelper::QueuedExceptions(),
              0u);
}

TEST_F(CrashReportHelperTest, AfterReadinessACallGoesOutInTheNextDispatch) {
    auto sdk = RegisterHeldSdk();
    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([&] { return sdk->IsDependenciesResolved(); }));
    CrashReportHelper::SetCustomKey("pixelScale", "small=3");
    // Even when ready, a call is merely queued, and the next frame sends it.
    EXPECT_TRUE(f.CrashLines().empty());
    f.loop.Frame();
    EXPECT_EQ(Summary(f.CrashLines()), (std::vector<std::string>{"key:pixelScale=small=3"}));
}

TEST_F(CrashReportHelperTest, AFailureQueuedWithoutAnyLogLineIsStillSentOnReadiness) {
    auto sdk = RegisterHeldSdk();
    // The overload for exception objects derives the type text itself: std::logic_error is
    // reported as std.logic_error.
    CrashReportHelper::LogException(std::logic_error("lonely"));
    f.loop.Frame();
    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([] { return !TestSupport::SdkFixture::CrashLines().empty(); }));
    EXPECT_EQ(Summary(f.CrashLines()), (std::vector<std::string>{"exception:std.logic_error:lonely"}));
}

TEST_F(CrashReportHelperTest, WithoutTheServiceTheQueuesDropTheOldestAndTheDropsAreReportedLater) {
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < CrashReportHelper::kMaxQueued + extra; ++i)
        CrashReportHelper::Log("line " + std::to_string(i));
    f.loop.Frame();
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), CrashReportHelper::kMaxQueued);
    EXPECT_EQ(CrashReportHelper::DroppedCount(), extra);

    // Registered after the items were queued: the next call flushes them,
    // itself pushing out one more of the oldest.
    auto sdk = RegisterHeldSdk();
    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([&] { return sdk->IsDependenciesResolved(); }));
    // Readiness alone sends nothing here, since the initializer was not yet registered when the
    // lines were queued.
    EXPECT_TRUE(f.CrashLines().empty());
    CrashReportHelper::Log("now");
    f.loop.Frame();
    auto lines = Summary(f.CrashLines());
    // The queue is full again with "now" as its last entry, and the notice about dropped items
    // comes on top.
    ASSERT_EQ(lines.size(), CrashReportHelper::kMaxQueued + 1);
    EXPECT_EQ(lines[0], "log:CrashReportHelper: 6 items dropped while the service was not ready");
    EXPECT_EQ(lines[1], "log:line " + std::to_string(extra + 1));
    EXPECT_EQ(lines.back(), "log:now");
}

TEST_F(CrashReportHelperTest, AnUnavailableSdkNeverResolvesAndLogsItsStatusOnce) {
    TestSupport::LogCapture log;
    // Without the held argument the check answers by itself, and here with a failure.
    AnalyticsSdk::SetCheckResult(DependencyStatus::UnavailableMissing);
    auto sdk = std::make_shared<AnalyticsSdkInitializer>();
    ServiceInitializer::RegisterInstance(sdk);
    int raised = 0;
    sdk->DependenciesResolved().Subscribe([&] { ++raised; });
    CrashReportHelper::Log("kept");
    AnalyticsSdk::ResetForTests(); // waits for the check to answer
    for (int i = 0; i < 3; ++i) f.loop.Frame();
    EXPECT_FALSE(sdk->IsDependenciesResolved());
    EXPECT_EQ(raised, 0);
    // The message stays queued, as it can neither be sent nor is pushed out by newer ones.
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 1u);
    EXPECT_EQ(log.CountStartingWith("AnalyticsSdkInitializer: could not resolve all analytics dependencies: "
                                    "UnavailableMissing"),
              1u);
}

TEST_F(CrashReportHelperTest, ALateSubscriberIsNotCalledButSeesTheFlag) {
    auto sdk = RegisterHeldSdk();
    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([&] { return sdk->IsDependenciesResolved(); }));
    int raised = 0;
    // The event is not replayed for late subscribers. Code that may arrive after readiness has to
    // look at IsDependenciesResolved as well.
    sdk->DependenciesResolved().Subscribe([&] { ++raised; });
    for (int i = 0; i < 3; ++i) f.loop.Frame();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(sdk->IsDependenciesResolved());
    EXPECT_TRUE(AnalyticsSdk::analyticsCollectionEnabled());
}

TEST_F(CrashReportHelperTest, TheAstronomyHookReportsThroughTheHelper) {
    auto sdk = RegisterHeldSdk();
    CrashReportHelper::InstallHooks();
    Morvane::Astronomy::CrashReportHook::Log("zone fallback");
    // The first argument is put in front of the exception's text, giving "TimeZone: no such zone".
    Morvane::Astronomy::CrashReportHook::RecordNonFatal("TimeZone",
                                                        std::make_exception_ptr(std::out_of_range("no such zone")));
    CrashReportHelper::RemoveHooks();
    Morvane::Astronomy::CrashReportHook::Log("after removal");
    AnalyticsSdk::ReleaseHeldChecks();
    ASSERT_TRUE(f.loop.FramesUntil([] { return TestSupport::SdkFixture::CrashLines().size() == 2; }));
    // One more frame gives a line logged after RemoveHooks the chance to appear, so the exact
    // comparison would catch it.
    f.loop.Frame();
    EXPECT_EQ(Summary(f.CrashLines()),
              (std::vector<std::string>{"log:zone fallback", "exception:std.out_of_range:TimeZone: no such zone"}));
}

} // namespace
