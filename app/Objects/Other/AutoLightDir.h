#pragma once
#include "math/Vector3D.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <optional>

namespace Engine {
class Light;
}

namespace Morvane::Noctilo {

class SkyViewerScript;

// Turns the scene's directional light on its node so that it shines from the
// Sun, after every frame's updates; counted users keep it switched on.
// Main thread only; the last one created is `instance`.
class AutoLightDir : public Engine::Component {
public:
    int refValue = 0;
    Engine::Light* light = nullptr;
    Engine::Ref<SkyViewerScript> viewer;
    // The Sun's astro position now (Earth radii, relative to the observer's
    // home body); none while there is no Sun or observer.
    std::function<std::optional<MathLib::Vector3D>()> sunPosition;

    AutoLightDir();
    ~AutoLightDir() override;
    static void RegisterComponentType();
    static AutoLightDir* instance();

    void AddRef();
    void RemoveRef();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

} // namespace Morvane::Noctilo
