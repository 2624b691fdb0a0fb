#pragma once
#include "platform/Scene/Component.h"

namespace Morvane::Sky {

// A satellite model built in code rather than shipped as a mesh: a box of a
// body with pairs of flat solar panels along its x axis, in units of the
// satellite's surface radius (the model is drawn at that scale). The model
// folders' templates name it with their own proportions, the default model
// among them. Builds its mesh once, when it wakes. Main thread only.
class ProceduralSatelliteModel : public Engine::Component {
public:
    float bodyLength = 0.35f; // along z, the direction of flight
    float bodyWidth = 0.12f;
    float panelSpan = 0.9f;  // from the body's side to a panel's far edge
    float panelWidth = 0.2f; // along z
    int panelPairs = 1;
    static constexpr const char* kMaterial = "Materials/Sky/SatelliteModel";

    static void RegisterComponentType();
    void Awake() override;
};

} // namespace Morvane::Sky
