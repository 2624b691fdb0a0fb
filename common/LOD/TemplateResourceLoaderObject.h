#pragma once
#include <map>
#include <memory>
#include <string>

#include "common/LOD/BaseResourceLoaderObject.h"
#include "common/LOD/LodResourceLoader.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

// Keeps one instance of an object template, at the needed LOD, as a child of
// its own object. A load ended by UnloadResources is discarded and reported
// as failed; a failed load is tried again on the next LoadResources. Main
// thread.
class TemplateResourceLoaderObject : public BaseResourceLoaderObject {
public:
    ResourceSourceType sourceType = ResourceSourceType::EngineResource;
    std::string sourcePath;
    LodResourceLoader::ResourcePtr<const Engine::Template> lodObject;
    bool cancelLoading = false;
    Engine::Ref<Engine::SceneObject> lodSceneObject;
    LodResourceLoader* loader = &LodResourceLoader::MainLoader();

    void LoadTargetLOD() override;
    void UnloadResources() override;
    bool IsReady() const override { return lodObject && lodSceneObject; }
    void ClearLodCache() override { _lodCache.clear(); }

private:
    void Completion(LodResourceLoader::ResourcePtr<const Engine::Template> handle);

    std::map<std::int32_t, LodResourceLoader::ResourcePtr<const Engine::Template>> _lodCache;
    LodResourceLoader::WorkPtr<const Engine::Template> _loadWork;
};

} // namespace Morvane
