#pragma once
#include "common/Interface/Controls/Control.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Scene/Ref.h"

#include <memory>

namespace Morvane::Sky {
class PlanetNavigator;
}

namespace Morvane::Noctilo {

class InfoState;
class SkyViewerScript;

// The mark at the zenith (or the nadir) of the observer, shown while the view is
// turned beyond the vertical and the point is on screen. Its child "Sprite" is
// placed on the point each frame and turned so that it points at the celestial
// pole; it fades with the lift beyond the vertical against the field of view.
class ZenithNadir : public Interface::Control {
public:
    // Set by the template: the zenith when true, the nadir when false.
    bool _isZenith = true;
    // The sky camera, given by the main screen.
    Engine::Ref<SkyViewerScript> skyViewer;

    static void RegisterComponentType();
    void Start() override;
    void LateUpdate() override;

    bool IsZenith() const { return _isZenith; }
    bool IsNadir() const { return !_isZenith; }

    struct Mark {
        bool shown = false;
        // Screen-centred pixels, degrees about the view axis, and the alpha.
        Engine::Vector2 position;
        float angle = 0;
        float alpha = 0;
    };
    // Where the mark goes for a sky camera of rotation `view` and half-height tangent `tan`,
    // with the observer's up `up`, the pole direction `pole`, the lift beyond the vertical
    // (radians), the universal field of view (degrees) and the close view's fade.
    static Mark Place(bool zenith, const MathLib::Vector3D& up, const MathLib::Vector3D& pole,
                      const MathLib::QuaternionD& view, double tan, double liftExcess, double fieldOfView, float fade);

private:
    Interface::Control* sprite_ = nullptr;
    std::shared_ptr<Sky::PlanetNavigator> navigator_;
    InfoState* infoState_ = nullptr;
};

} // namespace Morvane::Noctilo
