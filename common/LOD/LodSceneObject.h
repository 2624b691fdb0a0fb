#pragma once
#include "common/LOD/LodSimpleResource.h"
#include "platform/Scene/Template.h"

namespace Morvane {

// A scene-object template resource, for callers to instantiate.
class LodSceneObject : public LodSimpleResource<const Engine::Template> {
public:
    using LodSimpleResource::LodSimpleResource;
};

} // namespace Morvane
