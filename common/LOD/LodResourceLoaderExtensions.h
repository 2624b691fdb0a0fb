/*
 * Thin wrappers over LodResourceLoader that hold no state of their own. One group passes empty
 * names and LODs so that the parameter object supplies them. The other, generated by two macros,
 * sends each loader operation through LoadAndMakePersistent, which registers the result with
 * LodResourceCache. Registration happens either in the wrapped callback or, for a work that is
 * completed on return, straight after the call.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/LOD/LodResourceCache.h"
#include "common/LOD/LodResourceLoader.h"

namespace Morvane {

// Loads that take their name and LOD from a parameter object, and loads whose
// result stays in the cache for the rest of the process (makePersistent).
// The receiver of a persistent result keeps that handle: it is the entry.
class LodResourceLoaderExtensions {
public:
    // Callback and WorkPtr stand for a single asset of type T. The mesh and material pair is not
    // such an asset, so its function spells out the loader's own callback and work types.
    template <class T>
    using Callback = LodResourceLoader::ResourceCallback<T>;
    template <class T>
    using WorkPtr = LodResourceLoader::WorkPtr<T>;

    // Both empty arguments are the name and the LOD, so otherParams has to carry them. The
    // callback and parameters are moved on to the loader and not used again here.
    static WorkPtr<Engine::Mesh> EnqueueLoadMeshAsyncWithParams(LodResourceLoader& loader,
                                                                std::optional<ResourceSourceType> sourceType,
                                                                std::shared_ptr<LodMeshLoadParams> otherParams,
                                                                Callback<Engine::Mesh> callback) {
        return loader.EnqueueLoadMeshAsync(std::nullopt, std::nullopt, std::move(callback), sourceType,
                                           std::move(otherParams));
    }
    // Follows the mesh version: the name and LOD are left empty for otherParams to supply.
    static WorkPtr<Engine::Texture> EnqueueLoadTextureAsyncWithParams(LodResourceLoader& loader,
                                                                      std::optional<ResourceSourceType> sourceType,
                                                                      std::shared_ptr<LodTextureLoadParams> otherParams,
                                                                      Callback<Engine::Texture> callback) {
        return loader.EnqueueLoadTextureAsync(std::nullopt, std::nullopt, std::move(callback), sourceType,
                                              std::move(otherParams));
    }

    // A pair named by the parameter objects alone, both halves from one source.
    static std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>>
    EnqueueLoadMeshAndMaterialAsyncWithParams(LodResourceLoader& loader, const std::optional<std::string>& shaderName,
                                              std::optional<ResourceSourceType> sourceType,
                                              std::shared_ptr<LodMeshLoadParams> otherMeshParams,
                                              std::shared_ptr<LodMaterialLoadParams> otherMaterialParams,
                                              LodResourceLoader::Callback<LodMeshAndMaterial> callback) {
        // The one sourceType fills both source arguments, so a caller who wants the mesh and the
        // material from different sources has to call the loader directly. The three empty
        // arguments leave the naming to the two parameter objects.
        return loader.EnqueueLoadMeshAndMaterialAsync(shaderName, std::nullopt, std::nullopt, std::nullopt,
                                                      std::move(callback), sourceType, sourceType,
                                                      std::move(otherMeshParams), std::move(otherMaterialParams));
    }

    // The loader's operation of the same name, its result made persistent
    // when asked.
#define NOCTILO_PERSISTENT_LOAD(Operation, Asset, Params)                                                              \
    static WorkPtr<Asset> Operation(LodResourceLoader& loader, const std::optional<std::string>& name,                 \
                                    std::optional<std::int32_t> lod, Callback<Asset> callback,                         \
                                    std::optional<ResourceSourceType> sourceType, std::shared_ptr<Params> otherParams, \
                                    bool makePersistent) {                                                             \
        return LoadAndMakePersistent<Asset>(                                                                           \
            [&](Callback<Asset> c) { return loader.Operation(name, lod, std::move(c), sourceType, otherParams); },     \
            std::move(callback), makePersistent);                                                                      \
    }
    // Each generated function captures its arguments by reference in the load closure. That holds
    // only because LoadAndMakePersistent calls the closure before it returns; storing it for later
    // would leave the references to name, lod and the rest dangling. The Asset argument must match
    // the type the loader operation returns, which for scene objects is const Engine::Template.
    NOCTILO_PERSISTENT_LOAD(LoadMeshAsync, Engine::Mesh, LodMeshLoadParams)
    NOCTILO_PERSISTENT_LOAD(LoadTextureAsync, Engine::Texture, LodTextureLoadParams)
    NOCTILO_PERSISTENT_LOAD(LoadSceneObjectAsync, const Engine::Template, LodSceneObjectLoadParams)
    NOCTILO_PERSISTENT_LOAD(EnqueueLoadMeshAsync, Engine::Mesh, LodMeshLoadParams)
    NOCTILO_PERSISTENT_LOAD(EnqueueLoadTextureAsync, Engine::Texture, LodTextureLoadParams)
    NOCTILO_PERSISTENT_LOAD(EnqueueLoadSceneObjectAsync, const Engine::Template, LodSceneObjectLoadParams)
#undef NOCTILO_PERSISTENT_LOAD

    // Materials, by shader name or with a material to fill (First is either).
#define NOCTILO_PERSISTENT_MATERIAL_LOAD(Operation, First)                                                             \
    static WorkPtr<Engine::Material> Operation(                                                                        \
        LodResourceLoader& loader, First first, const std::optional<std::string>& name,                                \
        std::optional<std::int32_t> lod, Callback<Engine::Material> callback,                                          \
        std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams,              \
        bool makePersistent) {                                                                                         \
        return LoadAndMakePersistent<Engine::Material>(                                                                \
            [&](Callback<Engine::Material> c) {                                                                        \
                return loader.Operation(first, name, lod, std::move(c), sourceType, otherParams);                      \
            },                                                                                                         \
            std::move(callback), makePersistent);                                                                      \
    }
    NOCTILO_PERSISTENT_MATERIAL_LOAD(LoadMaterialAsync, const std::optional<std::string>&)
    NOCTILO_PERSISTENT_MATERIAL_LOAD(LoadMaterialAsync, std::shared_ptr<Engine::Material>)
    NOCTILO_PERSISTENT_MATERIAL_LOAD(EnqueueLoadMaterialAsync, const std::optional<std::string>&)
    NOCTILO_PERSISTENT_MATERIAL_LOAD(EnqueueLoadMaterialAsync, std::shared_ptr<Engine::Material>)
#undef NOCTILO_PERSISTENT_MATERIAL_LOAD

    template <class T>
    static WorkPtr<T> LoadAndMakePersistent(const std::function<WorkPtr<T>(Callback<T>)>& load, Callback<T> callback,
                                            bool makePersistent) {
        // Without persistence the callback goes through untouched, and the call behaves like the
        // loader's own operation.
        if (!makePersistent) return load(std::move(callback));
        // Covers a load that finishes later. The resource is registered before the caller's
        // callback runs, so the callback already sees it as a persistent entry. The callback is
        // copied into the closure, because it may run long after this function has returned.
        auto work = load([callback](LodResourceLoader::ResourcePtr<T> resource) {
            LodResourceCache::AddPersistentResource<T>(resource);
            if (callback) callback(resource);
        });
        // Covers a load that is finished on return. The cache stage, for example, answers a hit
        // with a completed work and never calls the callback, so without this line a resource
        // already cached would not become persistent. The caller's callback is not called here
        // either; the caller reads LoadedResource from the returned work.
        if (work->IsCompleted()) LodResourceCache::AddPersistentResource<T>(work->LoadedResource);
        return work;
    }
};

} // namespace Morvane
