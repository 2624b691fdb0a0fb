#pragma once
#include "app/Objects/Meteors/BaseMeteorLightScript.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Morvane::Noctilo {

// A bright meteor: a glowing head point, larger the closer it is. Its trail
// is drawn once the screen-facing line mesh exists; until then the head
// flies alone.
class BigMeteorLightScript : public BaseMeteorLightScript {
public:
    Engine::MeshRenderer* point = nullptr; // the head sprite on the node itself
    float PixelSize = 1.0f;

    static void RegisterComponentType();
    void Awake() override;
    void LateUpdate() override;
    void PrepareForReuse() override;

private:
    Engine::Color lastColor_{0, 0, 0, 0};
};

} // namespace Morvane::Noctilo
