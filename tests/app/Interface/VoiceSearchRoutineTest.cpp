/*
 * Drives the voice search routine by hand, with a fake recognizer and recording hooks in place of
 * the microphone and the screen. Hold owns the fake, the hooks' records and the clocks, and its
 * Frames calls Step once per simulated frame, so seconds of recording pass without waiting. A run
 * goes from hold to permission, recording, transcription and matching, and the tests steer it by
 * raising the recognizer's events between frames. Matching runs on another thread, so a test that
 * needs its outcome must also let real time pass.
 */
#include "app/Interface/VoiceSearchRoutine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Morvane::Event;
using Morvane::Interface::SearchItem;
using Morvane::Interface::SearchItemList;
using Morvane::Interface::SearchItemPtr;
using Morvane::Noctilo::IVoiceRecognizer;
using Morvane::Noctilo::SpeechAlertState;
using Morvane::Noctilo::VoiceSearchRoutine;

// A recognizer that records what it is told and answers the permission as set.
class FakeRecognizer : public IVoiceRecognizer {
public:
    // Requests in the order they came, so a test can compare the whole conversation and not only
    // its last call.
    std::vector<std::string> calls;
    // Answered inside RequestAuthorization when set; otherwise the test answers.
    std::optional<bool> grant = true;
    bool Available() override { return true; }
    void RequestAuthorization() override {
        calls.push_back("authorize");
        // The answer is raised before this call returns, so the routine gets it in the middle of
        // its own Step. Without a grant nothing is raised and the request stays open.
        if (grant) permission.Raise(*grant);
    }
    void Start(const std::string& language) override { calls.push_back("start " + language); }
    void Stop() override { calls.push_back("stop"); }
    Event<bool>& Permission() override { return permission; }
    Event<bool>& AvailabilityChanged() override { return availability; }
    Event<int, std::string>& Error() override { return error; }
    Event<std::vector<std::string>>& Result() override { return result; }
    Event<bool> permission, availability;
    Event<int, std::string> error;
    Event<std::vector<std::string>> result;
};

SearchItemPtr Named(const std::u16string& name) {
    auto item = std::make_shared<SearchItem>();
    item->name(name);
    return item;
}

// A routine over the fake, pressed at game time 1 and stepped a frame of 1/60 s at a time.
struct Hold {
    // Declared ahead of the routine, which is built on a reference to it. Members are destroyed in
    // reverse order, so the routine goes first, while the recognizer and the records its hooks
    // write to still exist.
    FakeRecognizer recognizer;
    std::vector<std::string> told;
    // Filled on the matching thread, which may outlive the routine.
    std::shared_ptr<std::vector<std::string>> matched = std::make_shared<std::vector<std::string>>();
    SearchItemPtr found;
    std::function<void(const std::string&)> reply;
    bool alertShows = true;
    // Both start at 1 because a heldSince of 0 is how the tests say the button was let go.
    float now = 1, heldSince = 1;
    double real = 100;
    std::unique_ptr<VoiceSearchRoutine> routine;

    Hold() {
        VoiceSearchRoutine::Hooks hooks;
        hooks.showAlert = [this](std::function<SpeechAlertState()>, std::function<void(const std::string&)> r) {
            told.push_back("alert");
            // Kept beyond the hook call so that a test can answer the alert later, even after the
            // routine is gone.
            reply = std::move(r);
            return alertShows;
        };
        hooks.dismissHint = [this] { told.push_back("hint"); };
        hooks.haptic = [this] { told.push_back("haptic"); };
        hooks.updateIndex = [this] { told.push_back("index"); };
        // Copies the shared pointer and does not capture this, so the hook touches nothing of Hold
        // when the matching thread calls it late.
        hooks.match = [matched = matched](const std::vector<std::string>& words) {
            *matched = words;
            // Two items in a fixed order, so a test can tell whether the first one is taken.
            SearchItemList list;
            list.push_back(Named(u"Jupiter"));
            list.push_back(Named(u"Juno"));
            return list;
        };
        hooks.found = [this](const SearchItemPtr& item) { found = item; };
        routine = std::make_unique<VoiceSearchRoutine>(recognizer, std::move(hooks), "en");
    }
    // Gives the answer of the last Step only, and keeps stepping after an earlier one has returned
    // false. With n of 0 it returns true without a step.
    bool Frames(int n) {
        bool running = true;
        for (int i = 0; i < n; ++i) {
            now += 1.0f / 60;
            real += 1.0 / 60;
            running = routine->Step(now, heldSince, real);
        }
        return running;
    }
    // Steps until the recognizer is started (hold, permission, the pause).
    void ToRecording() {
        // The clock jumps straight to the end of the hold, so a single Step makes the permission
        // request. The eight frames after it, about 0.13 s, cover the pause before the recognizer
        // starts. Only the game time jumps; real moves with the frames.
        now = heldSince + VoiceSearchRoutine::kHoldSeconds;
        routine->Step(now, heldSince, real);
        Frames(8);
    }
};

// Looks for an exact entry anywhere in the list, so it says nothing about order or repeats.
bool Has(const std::vector<std::string>& v, const std::string& what) {
    return std::find(v.begin(), v.end(), what) != v.end();
}

TEST(VoiceSearchRoutine, AReleaseBeforeSevenTenthsIsNoVoiceSearchAndAHoldOfSevenTenthsIs) {
    {
        Hold run;
        // The press was at 1, so this is 0.69 s of holding, just short of the threshold.
        run.now = 1.69f;
        EXPECT_TRUE(run.routine->Step(run.now, run.heldSince, run.real)) << "still waiting at 0.69 s";
        // The release ends the run before anything was asked of the recognizer, and the click that
        // follows must still count as a normal one.
        run.heldSince = 0;
        EXPECT_FALSE(run.routine->Step(run.now, run.heldSince, run.real));
        EXPECT_TRUE(run.recognizer.calls.empty());
        EXPECT_FALSE(run.routine->SkipSearchClick()) << "the release is an ordinary search press";
    }
    Hold run;
    // Exactly 0.7 s after the press the threshold counts as reached, and the fake grants
    // permission within this same Step.
    run.now = 1.7f;
    EXPECT_TRUE(run.routine->Step(run.now, run.heldSince, run.real));
    EXPECT_EQ(run.recognizer.calls, std::vector<std::string>{"authorize"});
    EXPECT_TRUE(run.routine->SkipSearchClick());
    EXPECT_TRUE(Has(run.told, "hint")) << "the permission answer dismisses the voice hint";
}

TEST(VoiceSearchRoutine, ReleasedOneSecondIntoTheRecordingItRecordsOnToThreeSecondsThenFindsTheBestItem) {
    Hold run;
    run.ToRecording();
    ASSERT_EQ(run.recognizer.calls, (std::vector<std::string>{"authorize", "start en"}));
    EXPECT_EQ(run.routine->State(), SpeechAlertState::Listen);
    EXPECT_TRUE(Has(run.told, "alert"));
    // Sixty frames are one second of recording. The release after them must not cut it short.
    run.Frames(60);
    run.heldSince = 0;
    // 60 + 115 frames make 175, about 2.92 s, so only the authorize and start calls may be there.
    run.Frames(115);
    EXPECT_EQ(run.recognizer.calls.size(), 2u) << "stopped before three seconds of recording";
    // Now 185 frames, about 3.08 s, which is past the limit, and the stop must have been sent.
    run.Frames(10);
    EXPECT_EQ(run.recognizer.calls.back(), "stop");
    EXPECT_EQ(run.routine->State(), SpeechAlertState::Process);
    run.recognizer.result.Raise({"jupiter", "jew peter"});
    run.Frames(1);
    EXPECT_TRUE(Has(run.told, "index")) << "the index is brought up to date first";
    // The match comes back from another thread, so simulated frames alone would not wait for it.
    // Each round sleeps 1 ms, and the bound of 2000 rounds keeps a lost match from hanging the
    // test.
    for (int i = 0; i < 2000 && !run.routine->Ended(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run.Frames(1);
    }
    ASSERT_TRUE(run.routine->Ended());
    EXPECT_EQ(*run.matched, (std::vector<std::string>{"jupiter", "jew peter"}));
    ASSERT_TRUE(run.found);
    EXPECT_EQ(run.found->name(), u"Jupiter") << "the best item, not the runner-up";
    EXPECT_EQ(run.routine->State(), SpeechAlertState::Finishing);
    EXPECT_TRUE(run.routine->SkipSearchClick());
    // Until the alert is answered the click stays suppressed, even though the run has already
    // ended.
    run.reply("ButtonOk");
    EXPECT_FALSE(run.routine->SkipSearchClick()) << "OK on the alert lets the release search again";
}

TEST(VoiceSearchRoutine, ARecognizerErrorWhileRecordingShowsItsStateAndStopsRecording) {
    const struct {
        int code;
        SpeechAlertState state;
    } cases[] = {
        {1, SpeechAlertState::PermissionError}, {10, SpeechAlertState::FinalError}, {7, SpeechAlertState::Error}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Hold run;
        // A fresh run for each code, since an error ends the run it hits.
        run.ToRecording();
        run.recognizer.error.Raise(c.code, "boom");
        EXPECT_FALSE(run.Frames(1));
        EXPECT_EQ(run.routine->State(), c.state);
        EXPECT_EQ(run.recognizer.calls.back(), "stop");
        EXPECT_FALSE(run.found);
    }
}

TEST(VoiceSearchRoutine, LostAvailabilityWhileWaitingForTranscriptionsEndsUnavailable) {
    Hold run;
    run.ToRecording();
    run.heldSince = 0;
    // 190 frames are about 3.17 s, enough to pass the three-second limit and reach the wait for
    // transcriptions.
    run.Frames(190);
    ASSERT_EQ(run.routine->State(), SpeechAlertState::Process);
    run.recognizer.availability.Raise(false);
    EXPECT_FALSE(run.Frames(1));
    EXPECT_EQ(run.routine->State(), SpeechAlertState::Unavailable);
    // Unsubscribed: a late result reaches nothing.
    run.recognizer.result.Raise({"mars"});
    // Extra frames give a wrongly accepted result the chance to start a match before the checks
    // below.
    run.Frames(5);
    EXPECT_FALSE(run.found);
    EXPECT_TRUE(run.matched->empty());
}

TEST(VoiceSearchRoutine, ARefusedMicrophoneEndsQuietlyAndAnAlertThatCannotShowStopsTheRecording) {
    {
        Hold run;
        run.recognizer.grant = false;
        run.ToRecording();
        EXPECT_TRUE(run.routine->Ended());
        // No start and therefore no stop: a refusal ends the run before recording, and without an
        // alert.
        EXPECT_EQ(run.recognizer.calls, std::vector<std::string>{"authorize"});
        EXPECT_FALSE(Has(run.told, "alert"));
    }
    {
        // The permission answer is late and an error comes first: the alert never opens.
        Hold run;
        // With no grant the request gets no answer, so the run is still waiting after ToRecording
        // and has not started the recognizer.
        run.recognizer.grant.reset();
        run.ToRecording();
        EXPECT_FALSE(run.routine->Ended());
        run.recognizer.error.Raise(1, "No RECORD_AUDIO permission");
        EXPECT_FALSE(run.Frames(1));
        EXPECT_EQ(run.routine->State(), SpeechAlertState::PermissionError);
        EXPECT_EQ(run.recognizer.calls, std::vector<std::string>{"authorize"});
    }
    Hold run;
    // The hook reports failure, yet the expected calls include the start, so the recognizer is
    // already running by then and has to be stopped again.
    run.alertShows = false;
    run.ToRecording();
    EXPECT_TRUE(run.routine->Ended());
    EXPECT_EQ(run.recognizer.calls, (std::vector<std::string>{"authorize", "start en", "stop"}));
    EXPECT_EQ(run.routine->State(), SpeechAlertState::Error);
}

// The screen may go while the best match is still being looked for.
TEST(VoiceSearchRoutine, ARoutineGoneDuringTheMatchLeavesTheRecognizerAndTheAlertUntouched) {
    Hold run;
    run.ToRecording();
    run.heldSince = 0;
    run.Frames(190);
    run.recognizer.result.Raise({"saturn"});
    // One frame lets the routine take up the words before it is destroyed.
    run.Frames(1);
    // From here the events and the kept reply have no routine behind them. The calls below must do
    // nothing, where a subscription or callback left in place would reach a destroyed object.
    run.routine.reset();
    run.recognizer.result.Raise({"venus"});
    run.recognizer.error.Raise(7, "late");
    run.reply("ButtonOk");
    EXPECT_FALSE(run.found);
}

} // namespace
