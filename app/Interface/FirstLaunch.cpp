#include "app/Interface/FirstLaunch.h"

#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Noctilo {

void FirstLaunch::SkipIntro() {
    PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    PlayerPrefsEx::SetBool("ShowTutorialRED", false);
    // Else the first launch of a version brings the tutorial back as the custom one.
    PlayerPrefsEx::SetBool("ShowTutorialCustom", false);
    PlayerPrefsEx::Save();
}

} // namespace Morvane::Noctilo
