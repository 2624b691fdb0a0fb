/*
 * Eases the trail angle towards the negated request and shows or hides the node to match.
 */
#include "sky/Objects/Stars/StarTrails.h"

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void StarTrails::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarTrails>("Morvane.Sky.StarTrails")
        .Field("baseWidth", &StarTrails::baseWidth)
        .Field("transparency", &StarTrails::transparency)
        .Field("maxTailAngle", &StarTrails::maxTailAngle);
}

void StarTrails::SetTailAngle(float value) {
    const float v = std::clamp(value, -maxTailAngle, maxTailAngle);
    // The trail runs behind the stars, so it turns against the sky's motion.
    tailAngle_ = 0.95f * tailAngle_ - 0.05f * v;
    // A request of 4 gives -0.2, then -0.39, and so on; easing alone would only approach -4, so
    // the snap ends it.
    if (std::fabs(tailAngle_ + v) < 0.0005f) tailAngle_ = -v;
    // With a request of 0 the node stays active until the angle has eased back to 0.
    if (v != 0.0f) sceneObject()->SetActive(true);
    else if (std::fabs(tailAngle_) < 0.0005f) sceneObject()->SetActive(false);
}

} // namespace Morvane::Sky
