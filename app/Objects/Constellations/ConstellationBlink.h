#pragma once
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"

namespace Engine {
class Renderer;
}

namespace Morvane::Noctilo {

// A glint swept across the material of its node: every `pause` seconds a
// light turns once round the up axis within `length` seconds while its
// intensity rises to 4 and falls back, and the specular part fades in or out
// with the glint setting at one unit per second. Angles in degrees. Main
// thread only.
class ConstellationBlink : public Engine::Component {
public:
    float pause = 5;
    float length = 2;
    float angle = 45;
    Engine::Renderer* blinkRenderer = nullptr;

    static void RegisterComponentType();
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    float GlintIntensity() const { return glint_; }
    bool Blinking() const { return blinking_; }

private:
    void Apply();
    Engine::Routine Blink(float wait);
    void SetVector(const char* name, const Engine::Vector3& v);
    static bool SwitchOn();

    float glint_ = 0;
    int subscription_ = 0;
    bool blinking_ = false;
};

} // namespace Morvane::Noctilo
