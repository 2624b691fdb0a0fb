#pragma once
#include <string>

namespace Morvane::Noctilo {

// What the main screen does when a back transition finishes: run the action an external
// launch deferred (and nothing else), ask for ad consent once after the menu from the
// third launch on, or try an interstitial ("Info" after the info view, "Main" otherwise)
// unless the panel left was the intro, the tutorial, the ad panel or the location list,
// or the next interstitial is to be skipped.
class ReturnToMainScreen {
public:
    enum class Panel { None, Menu, Info, Intro, Tutorial, Ads, LocationList, Other };
    enum class Step { Nothing, RunDeferredAction, InitializeAdConsent, ClearSkipFlag, TryInterstitial };

    struct Facts {
        Panel oldPanel = Panel::None;
        bool reachedMainScreen = false;
        bool hasDeferredAction = false;
        int launchesAfterInstall = 0;
        bool mediationAvailable = false;
        bool privacyAlertShown = false;
        bool skipNextInterstitial = false;
    };
    struct Decision {
        Step step = Step::Nothing;
        bool logScreen = false; // analytics screen "Sky"
        std::string adPoint;    // for TryInterstitial
    };

    static Decision Decide(const Facts& f) {
        Decision d;
        if (!f.reachedMainScreen) return d;
        if (f.hasDeferredAction) {
            d.step = Step::RunDeferredAction;
            return d;
        }
        d.logScreen = true;
        if (f.oldPanel == Panel::Menu && f.launchesAfterInstall > 2 && f.mediationAvailable && !f.privacyAlertShown) {
            d.step = Step::InitializeAdConsent;
            return d;
        }
        switch (f.oldPanel) {
        case Panel::Intro:
        case Panel::Tutorial:
        case Panel::Ads:
        case Panel::LocationList: return d;
        default: break;
        }
        if (f.skipNextInterstitial) {
            d.step = Step::ClearSkipFlag;
            return d;
        }
        d.step = Step::TryInterstitial;
        d.adPoint = f.oldPanel == Panel::Info ? "Info" : "Main";
        return d;
    }
};

} // namespace Morvane::Noctilo
