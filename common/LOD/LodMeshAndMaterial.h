#pragma once
#include <memory>

#include "common/LOD/LodResource.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"

namespace Morvane {

// The two handles a mesh-and-material load delivers; the receiver owns both.
struct LodMeshAndMaterial {
    std::shared_ptr<LodResource<Engine::Mesh>> LodMesh;
    std::shared_ptr<LodResource<Engine::Material>> LodMaterial;
};

} // namespace Morvane
