#pragma once
#include <cmath>
#include <limits>
#include <memory>

#include "app/Interface/Navigation/ViewPanelState.h"

namespace Morvane::Noctilo::PlanetsPanel {

class PlanetsPanel;
class PlanetsPanelIconsLoader;

// The planets panel's place on the navigation stack: the chosen day, the
// scheme's moment, the lists' scroll positions and the body handed over to
// planetrail mode. The same state comes back when planetrail mode is left.
class PlanetsPanelState : public Navigation::ViewPanelState<PlanetsPanel> {
public:
    // Defined beside the panel, whose type the stack reads from the state.
    explicit PlanetsPanelState(double jdUtc);

    // The scheme was moved away from the chosen day: the day's numbers are kept, not recomputed.
    bool SchemeTimeMoved() const {
        return std::abs(static_cast<float>(Jd - NowJd)) > std::numeric_limits<float>::min();
    }

    double Jd = 0;
    double NowJd = 0;
    float ScrollPositionPlanetsList = 0;
    float ScrollPositionAlignmentsList = 0;
    int ObjectId = -1;
    bool IsPlanetrailActive = false;
    std::shared_ptr<PlanetsPanelIconsLoader> IconsLoader;
};

} // namespace Morvane::Noctilo::PlanetsPanel
