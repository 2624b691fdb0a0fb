#pragma once
#include <memory>

#include "common/Interface/Controls/Sprite9.h"

namespace Engine {
class Mesh;
}

namespace Morvane::Noctilo {

// A sprite whose mesh is a generated field (MeshesGenerator) rather than nine
// slices: the field keeps its own vertex colours and the control's alpha goes
// into the material's "_Color" instead, written only when it changes.
class ProcPlane : public Interface::Sprite9 {
public:
    static constexpr const char* kMaterialPath = "Materials/SimpleColoredAlpha";
    float _lastFinalAlpha = -1;

    void Awake() override;
    void UpdateMesh() override {}
    void UpdateColors() override;
    void OnLayout() override;
    // Shows `mesh` from now on.
    void GenerateMesh(std::shared_ptr<Engine::Mesh> mesh);
    int QuadCount() const;

private:
    std::shared_ptr<Engine::Material> own_;
};

} // namespace Morvane::Noctilo
