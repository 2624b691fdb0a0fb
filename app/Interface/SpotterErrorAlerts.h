#pragma once
#include <string>

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "starspotter/SpotterMode/SpotterError.h"

namespace Morvane::StarSpotter {
class RealityPlane;
class SpotterSwitcher;
} // namespace Morvane::StarSpotter

namespace Morvane::Noctilo {

// The main screen's side of the sensor mode and the camera picture. Errors of
// the switch and of the picture become the spotter alerts, and the answers
// act: a refused or missing camera forgets the wish to see it, a missing
// compass confirmed by the user switches on all the same, the AR question is
// not asked again. Switching on shows the picture when it is wished for and
// puts the clock on now; the picture's state drives the compositing's AR mode
// and the reality block of the sky's layers. Without an alert service an
// error is logged and answered as declined. The switch and the picture come
// from the registry, the picture possibly some frames later. Main thread.
class SpotterErrorAlerts : public Engine::Component {
public:
    static void RegisterComponentType();

    // The camera-picture button: toggles the picture and keeps the wish.
    void ToggleReality();
    // An error of the switch or of the picture, as both raise it.
    void OnError(StarSpotter::SpotterError error);
    // The alert's answer.
    void OnAnswer(StarSpotter::SpotterError error, bool confirm);

    static std::string ErrorName(StarSpotter::SpotterError error);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Attach();
    void OnSpotterWillChange(bool on);
    void OnSpotterDidChange(bool on);
    void OnRealityChanged(bool opened);
    void SetTimeIsNow();

    Engine::Ref<StarSpotter::SpotterSwitcher> switcher_;
    Engine::Ref<StarSpotter::RealityPlane> picture_;
    int willChange_ = -1, didChange_ = -1, switchError_ = -1;
    int realityChanged_ = -1, pictureError_ = -1;
};

} // namespace Morvane::Noctilo
