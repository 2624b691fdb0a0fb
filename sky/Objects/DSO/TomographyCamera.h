#pragma once
#include <memory>

#include "platform/Scene/Component.h"

namespace Engine {
class Material;
class Mesh;
class RenderTexture;
} // namespace Engine

namespace Morvane::Sky {

// The off-screen camera of a tomography object: after it has rendered it
// draws the volume's grid mesh with pass 0 of the volume material into its
// square render texture, cleared to transparent black first.
class TomographyCamera : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    bool isReady = false;

    static void RegisterComponentType();
    void Start() override;
    void OnPostRender() override { DrawVolume(); }
    // The drawing itself, also for frames rendered without a device.
    void DrawVolume();
};

} // namespace Morvane::Sky
