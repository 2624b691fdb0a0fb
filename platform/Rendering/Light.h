#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source; a directional light shines along its object's forward axis.
class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;
};

} // namespace Engine
