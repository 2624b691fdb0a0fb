#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/LOD/LodMesh.h"
#include "common/LOD/LodSceneObject.h"
#include "common/LOD/LodTexture.h"
#include "common/LOD/ResourceSourceType.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Template.h"

namespace Morvane {

// What the loader needs to know of each asset type it loads: its kind for
// the naming rules, the type the engine and bundles load it as, and the
// resource class that holds it.
template <class T>
struct LodAssetTraits;

template <>
struct LodAssetTraits<Engine::Mesh> {
    static constexpr LodAssetType kType = LodAssetType::Mesh;
    using EngineType = Engine::Mesh;
    using Resource = LodMesh;
};

// Any texture class is a texture; files, built-in resources and bundles give
// 2D textures.
template <>
struct LodAssetTraits<Engine::Texture> {
    static constexpr LodAssetType kType = LodAssetType::Texture;
    using EngineType = Engine::Texture2D;
    using Resource = LodTexture;
};

template <>
struct LodAssetTraits<const Engine::Template> {
    static constexpr LodAssetType kType = LodAssetType::Template;
    using EngineType = const Engine::Template;
    using Resource = LodSceneObject;
};

} // namespace Morvane
