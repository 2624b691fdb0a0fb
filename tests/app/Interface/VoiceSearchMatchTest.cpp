/*
 * Checks that a voice search's matcher runs on its own thread and hands over results only when
 * finished, even if its handle is destroyed or the matcher throws. Promises act as gates that hold
 * the matcher until the test has looked at the unfinished state. The remaining tests cover plain
 * rules: speech error codes to alert states, and the starts on which the notification alert shows.
 */
#include "app/Interface/VoiceSearchMatch.h"

#include "app/Interface/NotificationPermissionRequest.h"
#include "app/Interface/SpeechAlertState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Morvane::Interface::SearchItemList;
using Morvane::Noctilo::VoiceSearchMatch;

// Polls about once a millisecond, up to 2000 times, so a stuck thread fails the test instead of
// hanging it.
bool WaitFinished(const VoiceSearchMatch& match) {
    for (int i = 0; i < 2000 && !match.Finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return match.Finished();
}

TEST(VoiceSearchMatch, ResultsAreReadOnlyOnceTheThreadIsDone) {
    std::promise<void> go;
    // A shared future can be copied into the matcher, which a plain future cannot.
    auto gate = go.get_future().share();
    VoiceSearchMatch match;
    match.Start({"jupiter"}, [gate](const std::vector<std::string>& words) {
        gate.wait();
        EXPECT_EQ(words, std::vector<std::string>{"jupiter"});
        return SearchItemList(3);
    });
    EXPECT_FALSE(match.Finished());
    EXPECT_TRUE(match.Results().empty());
    go.set_value();
    ASSERT_TRUE(WaitFinished(match));
    EXPECT_EQ(match.Results().size(), 3u);
}

// The screen may go first: the thread then writes only into the state it owns.
TEST(VoiceSearchMatch, AHandleGoneBeforeTheThreadEndsLeavesItWritingIntoItsOwnState) {
    std::promise<void> go, done;
    auto gate = go.get_future().share();
    auto finished = done.get_future();
    {
        auto match = std::make_unique<VoiceSearchMatch>();
        // `gate` is copied because the matcher outlives this block. `done` is only referenced, so
        // it is declared outside the block.
        match->Start({"mars"}, [gate, &done](const std::vector<std::string>&) {
            gate.wait();
            SearchItemList many(1000);
            done.set_value();
            return many;
        });
    }
    // Opened only after the handle is destroyed, which fixes the order under test.
    go.set_value();
    EXPECT_EQ(finished.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Let the thread store its list and end after the handle is gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST(VoiceSearchMatch, AnExceptionInTheMatcherEndsWithNoResult) {
    VoiceSearchMatch match;
    match.Start({"x"}, [](const std::vector<std::string>&) -> SearchItemList { throw std::runtime_error("broken"); });
    ASSERT_TRUE(WaitFinished(match));
    EXPECT_TRUE(match.Results().empty());
}

TEST(VoiceSearchErrors, CodeOneIsThePermissionErrorTenTheFinalOneAndSevenTheGeneralOne) {
    using Morvane::Noctilo::SpeechAlertState;
    using Morvane::Noctilo::SpeechErrorState;
    EXPECT_EQ(SpeechErrorState(1), SpeechAlertState::PermissionError);
    EXPECT_EQ(SpeechErrorState(10), SpeechAlertState::FinalError);
    EXPECT_EQ(SpeechErrorState(7), SpeechAlertState::Error);
}

// Counted from a fresh install: the alert shows on the 6th, 12th and 18th start only.
TEST(NotificationPermission, TheAlertShowsOnTheSixthTwelfthAndEighteenthStartOnly) {
    using Morvane::Noctilo::NotificationPermissionRequest;
    // Next updates both counters through its arguments. Starts 24, 30 and 36 stay silent because
    // three requests were already made.
    int launches = 0, requests = 0;
    std::vector<int> shownOn;
    for (int start = 1; start <= 40; ++start)
        if (NotificationPermissionRequest::Next(launches, requests, false)) shownOn.push_back(start);
    EXPECT_EQ(shownOn, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(requests, 3);
    // A start that is skipped (asked, registered or busy) counts nothing.
    int l = 2, r = 0;
    EXPECT_FALSE(NotificationPermissionRequest::Next(l, r, true));
    EXPECT_EQ(l, 2);
}

} // namespace
