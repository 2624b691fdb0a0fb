/*
 * Turns a loaded template into one instance under this object. LoadTargetLOD drops the earlier
 * work and gets the handle from _lodCache or the loader; either way Completion swaps the instance,
 * reports the result and clears IsLoading. UnloadResources during a load raises cancelLoading,
 * which Completion then reads and resets.
 */
#include "common/LOD/TemplateResourceLoaderObject.h"

#include "platform/Scene/Transform.h"

namespace Morvane {

void TemplateResourceLoaderObject::LoadTargetLOD() {
    if (_loadWork) _loadWork->Cancel();
    _loadWork.reset();
    auto lod = Lod();
    if (lod) {
        // Only LOD 0 is ever stored, so the other LODs go to the loader each time.
        if (auto it = _lodCache.find(*lod); it != _lodCache.end()) return Completion(it->second);
    }
    Engine::Ref<Engine::Component> self(this);
    auto work = loader->EnqueueLoadSceneObjectAsync(
        sourcePath, lod,
        [this, self](LodResourceLoader::ResourcePtr<const Engine::Template> handle) {
            if (self) Completion(std::move(handle));
        },
        sourceType);
    if (!work->IsCompleted()) {
        _loadWork = work;
        return;
    }
    Completion(work->LoadedResource);
}

void TemplateResourceLoaderObject::Completion(LodResourceLoader::ResourcePtr<const Engine::Template> handle) {
    _loadWork.reset();
    // An empty handle, a handle without an asset and a cancelled load all count as failures, and
    // Completion then leaves the earlier instance in place.
    if (handle && handle->Asset && !cancelLoading) {
        lodObject = handle;
        if (lodSceneObject) Engine::Object::Destroy(lodSceneObject.get());
        auto* instance = Engine::Instantiate(handle->Asset);
        if (instance) {
            instance->transform()->SetParent(sceneObject()->transform(), false);
            instance->transform()->SetLocalPosition({0, 0, 0});
            instance->transform()->SetLocalRotation(Engine::Quaternion::identity());
            instance->transform()->SetLocalScale({1, 1, 1});
        }
        lodSceneObject = instance;
        if (LoadingComplete) LoadingComplete(targetLOD);
        if (_cacheZeroLodIsEnabled && handle->Lod == 0) _lodCache[0] = handle;
    } else {
        if (LoadingFailed) LoadingFailed(targetLOD);
        targetLOD = -1;
    }
    cancelLoading = false;
    IsLoading = false;
}

void TemplateResourceLoaderObject::UnloadResources() {
    if (IsLoading) {
        cancelLoading = true;
    } else {
        if (lodSceneObject) Engine::Object::Destroy(lodSceneObject.get());
        lodSceneObject = nullptr;
        lodObject.reset();
    }
    targetLOD = -1;
}

} // namespace Morvane
