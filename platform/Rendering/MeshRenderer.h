#pragma once
#include "platform/Rendering/Renderer.h"

namespace Engine {

// Draws the mesh of the MeshFilter on the same object, one material per sub-mesh.
class MeshRenderer final : public Renderer {
public:
    // The mesh bounds moved into world space; empty at the object's position without a mesh.
    Bounds bounds() const override;
};

} // namespace Engine
