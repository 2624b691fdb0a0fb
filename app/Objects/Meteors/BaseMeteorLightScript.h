#pragma once
#include <memory>

#include "app/Objects/Meteors/MeteorLight.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

namespace Morvane::Noctilo {

class IMeteorSky;

// The component that draws one streak; it keeps its MeteorLight for its whole
// life, through every reuse from the layer's pool.
class BaseMeteorLightScript : public Engine::Component {
public:
    std::shared_ptr<MeteorLight> Light;
    float LineWidth = 1.0f;
    Engine::Color Color{1, 1, 1, 1};
    // Set by the layer when it builds the streak.
    std::shared_ptr<IMeteorSky> Sky;

    virtual void PrepareForReuse() {}
};

} // namespace Morvane::Noctilo
