// Which hint beside the main screen's buttons may show in each state of the screen.
#include "app/Interface/MainScreenHints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace Hints = Morvane::Noctilo::MainScreenHints;
using H = Morvane::Noctilo::ButtonHintsScript;

TEST(MainScreenHintsRules, EachHintWaitsForItsControlAndNoneShowsWhileTheSkyIsCovered) {
    struct Case {
        const char* what;
        Hints::Facts facts;
        std::vector<H::Type> wanted;
    };
    // The exact time hint needs the clock to have been used and the picker closed; opening the
    // picker swaps it for the spinner hint. The time machine hint stays wanted after its
    // dismissal, so Wanted does not filter it out. Voice search needs both speech and the search
    // button. The covered row sets facts that bring hints in other rows, and still expects none.
    const Case cases[] = {
        {"bare sky, picker closed", {.pickerActive = true}, {H::TimeMachineHint}},
        {"the clock used once",
         {.pickerActive = true, .timeMachineDismissed = true},
         {H::TimeMachineHint, H::ExactTimeHint}},
        {"picker open",
         {.pickerActive = true, .pickerOpen = true, .timeMachineDismissed = true},
         {H::TimeMachineHint, H::TimeSpinnerHint}},
        {"spotter button", {.spotterActive = true}, {H::StarSpoterHint}},
        {"camera picture", {.cameraPictureShown = true, .realityActive = true}, {H::SpotterCalibrationHint, H::ARHint}},
        {"voice", {.speechAvailable = true, .searchActive = true}, {H::VoiceSearchHint}},
        {"voice without speech", {.searchActive = true}, {}},
        {"covered",
         {.covered = true,
          .speechAvailable = true,
          .searchActive = true,
          .pickerActive = true,
          .pickerOpen = true,
          .spotterActive = true,
          .cameraPictureShown = true,
          .realityActive = true},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Hints::Wishes w = Hints::Wanted(c.facts);
        // Going through every type, not just the listed ones, makes an unexpected hint fail as
        // well. The enum values double as indexes into the wishes and the save keys, which name
        // the hint in a failure.
        for (int i = 0; i < H::kTypeCount; ++i) {
            bool expected = false;
            for (H::Type t : c.wanted) expected = expected || t == i;
            EXPECT_EQ(w[static_cast<size_t>(i)], expected) << H::SaveKeys()[static_cast<size_t>(i)];
        }
    }
}

} // namespace
