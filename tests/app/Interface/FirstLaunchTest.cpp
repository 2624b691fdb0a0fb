#include "app/Interface/FirstLaunch.h"

#include <gtest/gtest.h>

#include "app/Objects/Sky/States.h"
#include "common/Versions.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::Noctilo::States;

// A scripted run skips the intro also on the first launch of a version, when the stored
// settings would otherwise bring the tutorial back as the custom one.
TEST(FirstLaunch, SkippingTheIntroHoldsOnTheFirstLaunchOfAVersion) {
    TestSupport::SettingsHome home;
    Morvane::Versions::Reset();
    States::ResetForTests();
    Morvane::Noctilo::FirstLaunch::SkipIntro();
    States::Load();
    EXPECT_TRUE(Morvane::Versions::IsNewVersionLaunch());
    EXPECT_FALSE(States::shouldShowTutorial);
    EXPECT_TRUE(States::isPrivacyAccepted);
    States::ResetForTests();
    Morvane::Versions::Reset();
}

} // namespace
