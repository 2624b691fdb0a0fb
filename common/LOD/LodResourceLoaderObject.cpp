/*
 * Loads the mesh and material of the wanted LOD and puts them on the filter and renderer.
 * LoadTargetLOD cancels earlier works, then asks the loader for a pair or lets LoadSeparately make
 * two requests. Both ways pass through LoadMaterialCompletion and LoadMeshCompletion, which decide
 * what is shown and cached, and end in FinishLoad once both answers are known. These steps share
 * targetLOD, lodMesh, lodMaterial and _meshIsSet, which UnloadResources resets.
 */
#include "common/LOD/LodResourceLoaderObject.h"

#include <algorithm>

namespace Morvane {

// With {"A", "", "C"}, LOD 1 finds its entry empty and falls back to "A", while LOD 5 is clamped
// to index 2 and gives "C". An empty list gives an empty string.
std::string LodResourceLoaderObject::ShaderByLOD(std::int32_t lod) const {
    if (shaders.empty()) return {};
    auto index = std::clamp<std::int32_t>(lod, 0, static_cast<std::int32_t>(shaders.size()) - 1);
    for (auto i = index; i >= 0; --i)
        if (!shaders[static_cast<std::size_t>(i)].empty()) return shaders[static_cast<std::size_t>(i)];
    return shaders.front();
}

void LodResourceLoaderObject::LoadTargetLOD() {
    auto works = std::move(_loadWorks);
    _loadWorks.clear();
    for (auto& w : works) w->Cancel();
    auto lod = Lod();
    std::shared_ptr<LodMaterialLoadParams> params;
    if (materialTextureNameParams || materialTextureNames) {
        params = std::make_shared<LodMaterialLoadParams>();
        if (materialTextureNameParams) params->MaterialTextureNameToParams = materialTextureNameParams(lod);
        params->MaterialTextureNames = materialTextureNames;
    }
    if (meshAndMaterialAreNotSynced) return LoadSeparately(lod, params);

    auto complete = [this](LodResourceLoader::ResourcePtr<Engine::Mesh> mesh,
                           LodResourceLoader::ResourcePtr<Engine::Material> material) {
        bool materialOk = LoadMaterialCompletion(std::move(material));
        bool meshOk = LoadMeshCompletion(std::move(mesh));
        FinishLoad(materialOk, meshOk);
    };
    // _materialLodCache is only ever filled for LOD 0, so this shortcut works for LOD 0 alone and
    // needs both halves; one cached half still leads to a request for the pair.
    if (lod) {
        auto m = _meshLodCache.find(*lod);
        auto t = _materialLodCache.find(*lod);
        if (m != _meshLodCache.end() && t != _materialLodCache.end()) return complete(m->second, t->second);
    }
    // complete uses a raw this, so the callback tests self first: the object may be destroyed
    // before the answer arrives.
    Engine::Ref<Engine::Component> self(this);
    auto work = loader->EnqueueLoadMeshAndMaterialAsync(
        ShaderByLOD(lod.value_or(0)), texturesPath, meshPath, lod,
        [self, complete](std::shared_ptr<LodMeshAndMaterial> pair) {
            if (!self) return;
            complete(pair ? pair->LodMesh : nullptr, pair ? pair->LodMaterial : nullptr);
        },
        meshType, texturesType, nullptr, params);
    if (!work->IsCompleted()) {
        _loadWorks.push_back(work);
        return;
    }
    auto pair = work->LoadedResource;
    complete(pair ? pair->LodMesh : nullptr, pair ? pair->LodMaterial : nullptr);
}

void LodResourceLoaderObject::LoadSeparately(std::optional<std::int32_t> lod,
                                             std::shared_ptr<LodMaterialLoadParams> params) {
    // Until the wanted material arrives, a cached LOD 0 material is shown and reported as
    // MaterialLoaded(0).
    if (!lodMaterial) {
        if (auto zero = _materialLodCache.find(0); zero != _materialLodCache.end()) {
            lodMaterial = zero->second;
            if (meshRenderer) {
                meshRenderer->SetSharedMaterial(lodMaterial->Asset);
                if (MaterialLoaded) MaterialLoaded(0);
            }
        }
    }
    // An empty optional means no answer yet, false a failed load. If the mesh is there at once and
    // the material comes later, the finalCheck at the end does nothing and the one in the material
    // callback calls FinishLoad.
    struct Answers {
        std::optional<bool> mesh, material;
    };
    auto answers = std::make_shared<Answers>();
    Engine::Ref<Engine::Component> self(this);
    auto finalCheck = [this, answers] {
        if (answers->mesh && answers->material) {
            auto a = *answers;
            answers->mesh.reset(); // once only
            FinishLoad(*a.material, *a.mesh);
        }
    };
    if (lod && _meshLodCache.count(*lod)) {
        answers->mesh = LoadMeshCompletion(_meshLodCache[*lod]);
    } else {
        auto work = loader->LoadMeshAsync(
            meshPath, lod,
            [this, self, answers, finalCheck](LodResourceLoader::ResourcePtr<Engine::Mesh> m) {
                if (!self) return;
                answers->mesh = LoadMeshCompletion(std::move(m));
                finalCheck();
            },
            meshType);
        if (work->IsCompleted()) answers->mesh = LoadMeshCompletion(work->LoadedResource);
        else _loadWorks.push_back(work);
    }
    auto work = loader->EnqueueLoadMaterialAsync(
        ShaderByLOD(lod.value_or(0)), texturesPath, lod,
        [this, self, answers, finalCheck](LodResourceLoader::ResourcePtr<Engine::Material> t) {
            if (!self) return;
            answers->material = LoadMaterialCompletion(std::move(t));
            finalCheck();
        },
        texturesType, params);
    if (work->IsCompleted()) answers->material = LoadMaterialCompletion(work->LoadedResource);
    else _loadWorks.push_back(work);
    finalCheck();
}

bool LodResourceLoaderObject::LoadMeshCompletion(LodResourceLoader::ResourcePtr<Engine::Mesh> mesh) {
    if (!mesh) return false;
    // With target 3 and LOD 2 shown, a late LOD 1 is dropped (1 < 3 and 2 > 1) yet counts as
    // success. With target 0, LOD 0 does replace LOD 2, since 0 < 0 is false.
    if (mesh->Lod && *mesh->Lod < targetLOD && lodMesh && lodMesh->Lod && *lodMesh->Lod > *mesh->Lod) return true;
    lodMesh = mesh;
    if (_cacheZeroLodIsEnabled && mesh->Lod) _meshLodCache[*mesh->Lod] = mesh;
    // A mesh that comes before any material waits in lodMesh; LoadMaterialCompletion puts it on
    // the filter while _meshIsSet is still false.
    if (lodMaterial && meshFilter) {
        meshFilter->SetSharedMesh(lodMesh->Asset);
        _meshIsSet = true;
    }
    if (MeshLoaded) MeshLoaded(targetLOD);
    return true;
}

bool LodResourceLoaderObject::LoadMaterialCompletion(LodResourceLoader::ResourcePtr<Engine::Material> material) {
    if (!material) return false;
    // Caching comes before the targetLOD test, so a LOD 0 material arriving after UnloadResources
    // set the target to -1 is kept for later but not shown.
    if (_cacheZeroLodIsEnabled && material->Lod == 0) _materialLodCache[0] = material;
    if (targetLOD < 0) return true;
    if (material->Lod && *material->Lod < targetLOD && lodMaterial && lodMaterial->Lod &&
        *lodMaterial->Lod > *material->Lod)
        return true;
    lodMaterial = material;
    if (meshRenderer) meshRenderer->SetSharedMaterial(lodMaterial->Asset);
    if (meshFilter && !_meshIsSet && lodMesh) meshFilter->SetSharedMesh(lodMesh->Asset);
    if (MaterialLoaded) MaterialLoaded(targetLOD);
    return true;
}

void LodResourceLoaderObject::FinishLoad(bool materialOk, bool meshOk) {
    if (materialOk && meshOk) {
        if (LoadingComplete) LoadingComplete(targetLOD);
    } else if (LoadingFailed) {
        LoadingFailed(targetLOD);
    }
    IsLoading = false;
}

void LodResourceLoaderObject::UnloadResources() {
    // The renderer and filter let go of the assets before the handles are dropped. Cached LODs
    // stay until ClearLodCache.
    if (meshRenderer) meshRenderer->SetSharedMaterials({});
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
    lodMaterial.reset();
    lodMesh.reset();
    _meshIsSet = false;
    targetLOD = -1;
}

} // namespace Morvane
