#pragma once
#include "common/LOD/LodSimpleResource.h"
#include "platform/Rendering/Mesh.h"

namespace Morvane {

// A mesh resource.
class LodMesh : public LodSimpleResource<Engine::Mesh> {
public:
    using LodSimpleResource::LodSimpleResource;
};

} // namespace Morvane
