#include "app/Interface/FirstLaunch.h"

#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Noctilo {

void FirstLaunch::SkipIntro() {
    PlayerPrefsEx::SetBool("PrivacyAccepted", true);
    PlayerPrefsEx::SetBool("ShowTutorialRED", false);
    PlayerPrefsEx::Save();
}

} // namespace Morvane::Noctilo
