#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LOD/BaseResourceLoaderObject.h"
#include "common/LOD/LodResourceLoader.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/Ref.h"

namespace Morvane {

// Keeps a mesh filter's mesh and a renderer's material at the needed LOD,
// loaded as one pair (or, with meshAndMaterialAreNotSynced, separately and
// shown as each arrives). A late result of a lower LOD never replaces a
// better one that is shown. Main thread.
class LodResourceLoaderObject : public BaseResourceLoaderObject {
public:
    using TextureParams = std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>>;

    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::vector<std::string> shaders; // index = LOD
    std::string meshPath;
    ResourceSourceType meshType = ResourceSourceType::EngineResource;
    std::string texturesPath;
    ResourceSourceType texturesType = ResourceSourceType::EngineResource;
    std::function<void(std::int32_t)> MeshLoaded;
    std::function<void(std::int32_t)> MaterialLoaded;
    std::function<TextureParams(std::optional<std::int32_t>)> materialTextureNameParams;
    // The material's texture names to load; none loads every name the helper
    // knows that the shader has.
    std::optional<std::vector<std::string>> materialTextureNames;
    LodResourceLoader::ResourcePtr<Engine::Mesh> lodMesh;
    LodResourceLoader::ResourcePtr<Engine::Material> lodMaterial;
    bool meshAndMaterialAreNotSynced = false;
    // The loader used; the process-wide one unless set.
    LodResourceLoader* loader = &LodResourceLoader::MainLoader();

    // The shader of a LOD: the nearest named one at or below it (clamped to
    // the list), else the first.
    std::string ShaderByLOD(std::int32_t lod) const;

    void LoadTargetLOD() override;
    void UnloadResources() override;
    bool IsReady() const override { return lodMesh && lodMaterial; }
    void ClearLodCache() override {
        _meshLodCache.clear();
        _materialLodCache.clear();
    }

private:
    bool LoadMeshCompletion(LodResourceLoader::ResourcePtr<Engine::Mesh> mesh);
    bool LoadMaterialCompletion(LodResourceLoader::ResourcePtr<Engine::Material> material);
    void FinishLoad(bool materialOk, bool meshOk);
    void LoadSeparately(std::optional<std::int32_t> lod, std::shared_ptr<LodMaterialLoadParams> params);

    std::map<std::int32_t, LodResourceLoader::ResourcePtr<Engine::Mesh>> _meshLodCache;
    std::map<std::int32_t, LodResourceLoader::ResourcePtr<Engine::Material>> _materialLodCache;
    bool _meshIsSet = false;
    std::vector<std::shared_ptr<ICancelable>> _loadWorks;
};

} // namespace Morvane
