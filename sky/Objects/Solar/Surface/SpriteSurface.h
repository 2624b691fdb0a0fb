#pragma once
#include "sky/Objects/Solar/Surface/BaseSurface.h"

#include <memory>

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// A flat picture scaled to the body's size on screen (the selected body at its
// minimum pixel size), offset along the node's z axis. Needs no loading.
class SpriteSurface : public BaseSurface {
public:
    float _zOffset = 0.0f;

    static void RegisterComponentType();

    void Start() override;
    void OnEnable() override { UpdateMaterial(); }
    void Update() override;
    void UpdateMaterial() override;
    bool IsReady() const override { return true; }
    using BaseSurface::IsReady;
    // Pixels the sprite covers.
    float SpritePixelSize() const;
    // The shared quad of every sprite without a mesh of its own.
    static std::shared_ptr<Engine::Mesh> Quad();
};

} // namespace Morvane::Sky
