#pragma once

namespace Morvane::Noctilo {

// The first-run state the main screen reads: the terms ("PrivacyAccepted") and the
// first-run flag ("ShowTutorialRED") of the stored settings.
class FirstLaunch {
public:
    // Takes the terms as accepted and clears the first-run flag, and stores both, so a
    // scripted or screenshot run starts on the bare sky.
    static void SkipIntro();
};

} // namespace Morvane::Noctilo
