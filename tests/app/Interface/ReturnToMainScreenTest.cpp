/*
 * Pins down what happens when a panel closes and the main screen comes back. A base set of facts,
 * a closed menu with the main screen reached and mediation available, is copied and changed in one
 * or two fields per row, so a row shows what that change does by itself. Decide turns the facts
 * into a step, a flag for logging the screen and an ad point.
 */
#include "app/Interface/ReturnToMainScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using R = Morvane::Noctilo::ReturnToMainScreen;

TEST(ReturnToMainScreen, TheDeferredActionRunsAloneAndTheConsentComesFromTheThirdLaunch) {
    struct Case {
        const char* what;
        R::Facts facts;
        R::Step step;
        bool logged;
        std::string adPoint;
    };
    R::Facts menu;
    menu.oldPanel = R::Panel::Menu;
    menu.reachedMainScreen = true;
    menu.mediationAvailable = true;
    // Takes the facts by value, so a row's change never leaks into `menu` or the rows after it.
    auto with = [](R::Facts f, auto change) {
        change(f);
        return f;
    };
    // Only the first two rows go unlogged; the others log the screen even when no step follows. An
    // ad point comes with TryInterstitial alone. At 2 launches the menu leads to an advert, at 3
    // the consent takes its place, and once the privacy alert has been shown 3 launches lead to
    // the advert again.
    const Case cases[] = {
        {"not yet on the main screen", with(menu, [](R::Facts& f) { f.reachedMainScreen = false; }), R::Step::Nothing,
         false, ""},
        {"a deferred action", with(menu, [](R::Facts& f) { f.hasDeferredAction = true; }), R::Step::RunDeferredAction,
         false, ""},
        {"menu after 2 launches", with(menu, [](R::Facts& f) { f.launchesAfterInstall = 2; }), R::Step::TryInterstitial,
         true, "Main"},
        {"menu after 3 launches", with(menu, [](R::Facts& f) { f.launchesAfterInstall = 3; }),
         R::Step::InitializeAdConsent, true, ""},
        {"consent already shown",
         with(menu,
              [](R::Facts& f) {
                  f.launchesAfterInstall = 3;
                  f.privacyAlertShown = true;
              }),
         R::Step::TryInterstitial, true, "Main"},
        {"info view", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::Info; }), R::Step::TryInterstitial, true,
         "Info"},
        {"intro", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::Intro; }), R::Step::Nothing, true, ""},
        {"tutorial", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::Tutorial; }), R::Step::Nothing, true, ""},
        {"ad panel", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::Ads; }), R::Step::Nothing, true, ""},
        {"location list", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::LocationList; }), R::Step::Nothing, true,
         ""},
        {"skip flag", with(menu, [](R::Facts& f) { f.skipNextInterstitial = true; }), R::Step::ClearSkipFlag, true, ""},
        {"no old panel", with(menu, [](R::Facts& f) { f.oldPanel = R::Panel::None; }), R::Step::TryInterstitial, true,
         "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const R::Decision d = R::Decide(c.facts);
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.logScreen, c.logged);
        EXPECT_EQ(d.adPoint, c.adPoint);
    }
}

} // namespace
