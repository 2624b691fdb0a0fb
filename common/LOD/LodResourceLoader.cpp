/*
 * Loads meshes, textures, scene objects, materials and mesh-material pairs, directly or through a
 * queue. Public calls merge their loose arguments into one params object and pass it on; a
 * material load then asks for its textures one after another, and a pair runs a mesh load and a
 * material load side by side. Material and pair results come back in two ways: a load that ends
 * before the call returns leaves its resource in a completed work, and one that ends later also
 * runs the callback. Callers therefore check IsCompleted on the work they get.
 */
#include "common/LOD/LodResourceLoader.h"

namespace Morvane {

// An exception from the call is logged and goes no further, so a throwing callback does not stop
// the code that runs it. The second handler takes what does not derive from std::exception and so
// has no what() to print.
void LodResourceLoader::CallBack(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("LodResourceLoader.EnqueueLoadResource: callback crash: ") + e.what() +
                                "\n");
    } catch (...) {
        Engine::Debug::LogError("LodResourceLoader.EnqueueLoadResource: callback crash: unknown failure\n");
    }
}

void LodResourceLoader::ClearLoadQueue() {
    loadQueue_.Clear();
    // The list is taken out first, because completeWithNothing may lead to a new request; an entry
    // added then lands in the emptied waiting_ and not in the list being walked.
    auto cleared = std::move(waiting_);
    waiting_.clear();
    for (auto& w : cleared) w->completeWithNothing();
}

} // namespace Morvane

namespace Morvane {

LodResourceLoader& LodResourceLoader::MainLoader() {
    static LodResourceLoader loader;
    return loader;
}

// --- public loads ----------------------------------------------------------------

LodResourceLoader::WorkPtr<Engine::Mesh>
LodResourceLoader::LoadMeshAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                 ResourceCallback<Engine::Mesh> callback, std::optional<ResourceSourceType> sourceType,
                                 std::shared_ptr<LodMeshLoadParams> otherParams) {
    return LoadSimpleResourceAsync<Engine::Mesh>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                 std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Texture> LodResourceLoader::LoadTextureAsync(
    const std::optional<std::string>& name, std::optional<std::int32_t> lod, ResourceCallback<Engine::Texture> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodTextureLoadParams> otherParams) {
    return LoadSimpleResourceAsync<Engine::Texture>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                    std::move(callback));
}

LodResourceLoader::WorkPtr<const Engine::Template>
LodResourceLoader::LoadSceneObjectAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                        ResourceCallback<const Engine::Template> callback,
                                        std::optional<ResourceSourceType> sourceType,
                                        std::shared_ptr<LodSceneObjectLoadParams> otherParams) {
    return LoadSimpleResourceAsync<const Engine::Template>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                           std::move(callback));
}

namespace {
// Wraps the direct load as a stage for the queue. The closure holds the loader by plain pointer,
// so the loader must outlive the requests it has queued.
template <class T>
LodResourceLoader::StageFunction<T> FullLoad(LodResourceLoader* loader) {
    return [loader](LodResourceLoader::SimpleParams p, LodResourceLoader::ResourceCallback<T> c) {
        return loader->LoadSimpleResourceAsync<T>(p, c);
    };
}
} // namespace

LodResourceLoader::WorkPtr<Engine::Mesh> LodResourceLoader::EnqueueLoadMeshAsync(
    const std::optional<std::string>& name, std::optional<std::int32_t> lod, ResourceCallback<Engine::Mesh> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMeshLoadParams> otherParams) {
    return EnqueueLoadSimpleResource<Engine::Mesh>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                   FullLoad<Engine::Mesh>(this), std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Texture> LodResourceLoader::EnqueueLoadTextureAsync(
    const std::optional<std::string>& name, std::optional<std::int32_t> lod, ResourceCallback<Engine::Texture> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodTextureLoadParams> otherParams) {
    return EnqueueLoadSimpleResource<Engine::Texture>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                      FullLoad<Engine::Texture>(this), std::move(callback));
}

LodResourceLoader::WorkPtr<const Engine::Template>
LodResourceLoader::EnqueueLoadSceneObjectAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                               ResourceCallback<const Engine::Template> callback,
                                               std::optional<ResourceSourceType> sourceType,
                                               std::shared_ptr<LodSceneObjectLoadParams> otherParams) {
    return EnqueueLoadSimpleResource<const Engine::Template>(TuneLoadParamsInternal(name, lod, sourceType, otherParams),
                                                             FullLoad<const Engine::Template>(this),
                                                             std::move(callback));
}

// --- texture files -----------------------------------------------------------------

namespace {
// None for params that are not texture params, which reads the same as a texture without a format:
// the default one applies.
std::optional<std::string> FormatOf(const LodResourceLoader::SimpleParams& params) {
    auto* texture = dynamic_cast<LodTextureLoadParams*>(params.get());
    return texture ? texture->TextureFormat : std::nullopt;
}
} // namespace

LodResourceLoader::WorkPtr<Engine::Texture>
LodResourceLoader::LoadTextureAsStreamingAssetsFileAsync(SimpleParams params,
                                                         ResourceCallback<Engine::Texture> callback) {
    auto work = std::make_shared<Work<Engine::Texture>>();
    // Ending early leaves a completed work with no resource and does not run the callback, so the
    // caller sees the miss from IsCompleted. The missing-file check below ends the same way.
    if (!params->Lod) {
        work->MarkCompleted(); // a texture file is only read for a LOD
        return work;
    }
    std::string name = params->Name.value_or("");
    // A custom name is still joined to the streaming assets folder here; the local-file load takes
    // it as a complete path.
    std::string path =
        params->CustomFullName
            ? LodResourceLoaderHelper::Combine(Engine::Application::streamingAssetsPath(), *params->CustomFullName)
            : Helper->GetFileStreamingAssetsPath(name, FormatOf(params), LodAssetType::Texture);
    if (!TextureManager::FileExists(path)) {
        work->MarkCompleted();
        return work;
    }
    LoadTextureInternal(path, name, params->Lod, ResourceSourceType::StreamingAssetsFile,
                        [work, callback](ResourcePtr<Engine::Texture> t) { Deliver(work, t, callback); });
    return work;
}

LodResourceLoader::WorkPtr<Engine::Texture>
LodResourceLoader::LoadTextureAsLocalFileAsync(SimpleParams params, ResourceCallback<Engine::Texture> callback) {
    auto work = std::make_shared<Work<Engine::Texture>>();
    if (!params->Lod) {
        work->MarkCompleted();
        return work;
    }
    std::string name = params->Name.value_or("");
    std::string path = params->CustomFullName
                           ? *params->CustomFullName
                           : Helper->GetFileInPersistentDataPath(name, FormatOf(params), LodAssetType::Texture);
    if (!detail::PlainFileExists(path)) {
        work->MarkCompleted();
        return work;
    }
    LoadTextureInternal(path, name, params->Lod, ResourceSourceType::LocalFile,
                        [work, callback](ResourcePtr<Engine::Texture> t) { Deliver(work, t, callback); });
    return work;
}

LodResourceLoader::WorkPtr<Engine::Texture>
LodResourceLoader::LoadTextureAsDownloadableFileAsync(SimpleParams params, ResourceCallback<Engine::Texture> callback) {
    auto work = std::make_shared<Work<Engine::Texture>>();
    if (!params->Lod) {
        work->MarkCompleted();
        return work;
    }
    std::string name = params->Name.value_or("");
    auto format = FormatOf(params);
    // A custom name replaces only the address. The local copy's path still comes from the name and
    // format.
    std::string address = params->CustomFullName
                              ? *params->CustomFullName
                              : Helper->GetFileServerUri(name, format, std::nullopt, LodAssetType::Texture);
    std::string local = Helper->GetFileInPersistentDataPath(name, format, LodAssetType::Texture);
    // A copy, because the shared params object can be given another LOD before the download ends.
    auto lod = params->Lod;
    DownloadThenLoad<Engine::Texture>(
        address, local, work,
        [work, local, name, lod, callback] {
            LoadTextureInternal(local, name, lod, ResourceSourceType::DownloadableFile,
                                [work, callback](ResourcePtr<Engine::Texture> t) { Deliver(work, t, callback); });
        },
        callback);
    return work;
}

// Turns a path and a LOD into the key and size the texture manager works with, then wraps its
// answer in a LodTexture. A missing LOD is taken as 0. If no texture comes, the callback still
// runs and gets null.
void LodResourceLoader::LoadTextureInternal(const std::string& path, const std::string& name,
                                            std::optional<std::int32_t> lod, ResourceSourceType source,
                                            ResourceCallback<Engine::Texture> callback) {
    // The texture reader adds ".dds" or ".pvr" to the key itself, so a plain
    // file's extension goes too, or "Earth02.dds" would be looked for as
    // "Earth02.dds.dds" and never found.
    std::string key = detail::WithoutExtension(path);
    std::int32_t size = LodResourceLoaderHelper::LODToDesiredSize(lod.value_or(0));
    TextureManager::Instance().GetTexture(
        key, size, [key, size, name, lod, source, callback](std::shared_ptr<Engine::Texture2D> texture) {
            ResourcePtr<Engine::Texture> resource;
            if (texture) resource = MakeLodResource<LodTexture>(texture, name, lod, source, key, size);
            // Posting puts the callback in a later turn, so the caller has its work in hand even
            // if the texture manager answers within GetTexture. Without a callback the new
            // resource loses its last reference here and its finalizing release runs.
            if (callback) Dispatcher::Add([callback, resource] { callback(resource); });
        });
}

} // namespace Morvane

// --- materials ---------------------------------------------------------------------

#include "common/LOD/LodMaterial.h"
#include "platform/Rendering/Shader.h"

namespace Morvane {
namespace {

// What the steps of one material load share. The step chain, the texture callbacks and the cancel
// action work on this one object, and its flags tell them whether the load is still wanted.
struct MaterialLoad {
    LodResourceLoader::WorkPtr<Engine::Material> work;
    LodResourceLoader::ResourceCallback<Engine::Material> callback;
    std::shared_ptr<LodMaterialLoadParams> params;
    std::shared_ptr<Engine::Material> material;
    bool toFill = false;
    std::vector<std::string> names; // the material texture names the shader takes
    // One entry per texture answered, in order; null stands for a texture that did not load and
    // still counts as answered.
    std::vector<std::pair<std::string, LodResourceLoader::ResourcePtr<Engine::Texture>>> children;
    // Index of the texture the chain waits for. An answer for another index does not move the
    // chain on.
    std::size_t checkIndex = 0;
    // False while LoadMaterialAsync is still running; a load that finishes in that time does not
    // run the callback.
    bool returned = false;
    bool cleanedUp = false;

    bool HasChild(const std::string& name) const {
        for (const auto& c : children)
            if (c.first == name) return true;
        return false;
    }
};

} // namespace

void LodResourceLoader::SetTextureForMaterialInternal(
    const std::shared_ptr<Engine::Texture>& texture, const std::string& property, Engine::Material& material,
    const std::shared_ptr<LodMaterialTextureLoadParams>& params) const {
    material.SetTexture(property, texture);
    // The texture's own offset wins over the helper's default, and with neither the material keeps
    // the value it has. The scale is chosen the same way but separately, so one texture can mix
    // its own offset with the default scale.
    auto offset = params && params->TextureOffset ? params->TextureOffset : Helper->DefaultMaterialTextureOffset;
    if (offset) material.SetTextureOffset(property, *offset);
    auto scale = params && params->TextureScale ? params->TextureScale : Helper->DefaultMaterialTextureScale;
    if (scale) material.SetTextureScale(property, *scale);
}

LodResourceLoader::WorkPtr<Engine::Material> LodResourceLoader::LoadMaterialAsync(
    const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
    std::optional<std::int32_t> lod, ResourceCallback<Engine::Material> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    auto params = TuneLoadParamsInternal(name, lod, sourceType, std::move(otherParams));
    if (!params->ShaderName) params->ShaderName = shaderName;
    return LoadMaterialAsync(params, std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Material> LodResourceLoader::LoadMaterialAsync(
    std::shared_ptr<Engine::Material> materialToFill, const std::optional<std::string>& name,
    std::optional<std::int32_t> lod, ResourceCallback<Engine::Material> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    auto params = TuneLoadParamsInternal(name, lod, sourceType, std::move(otherParams));
    if (!params->MaterialToFill) params->MaterialToFill = std::move(materialToFill);
    return LoadMaterialAsync(params, std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Material>
LodResourceLoader::LoadMaterialAsync(std::shared_ptr<LodMaterialLoadParams> params,
                                     ResourceCallback<Engine::Material> callback) {
    auto state = std::make_shared<MaterialLoad>();
    state->work = std::make_shared<Work<Engine::Material>>();
    state->callback = std::move(callback);
    state->params = params;
    // A material to fill takes precedence over a shader name. With neither, or with a shader that
    // Find does not give, the work completes with no resource and the callback is not run.
    if (params->MaterialToFill) {
        state->material = params->MaterialToFill;
        state->toFill = true;
    } else if (auto shader = params->ShaderName ? Engine::Shader::Find(*params->ShaderName) : nullptr) {
        state->material = std::make_shared<Engine::Material>(shader);
    } else {
        state->work->MarkCompleted();
        return state->work;
    }
    // Only textures the shader has a property for are loaded. A list in the params replaces the
    // helper's list and does not add to it. If nothing is left, the chain below ends at once and
    // the work is complete on return.
    for (const auto& n : params->MaterialTextureNames ? *params->MaterialTextureNames : Helper->MaterialTextureNames)
        if (state->material->HasProperty(LodResourceLoaderHelper::GetShaderTextureName(n))) state->names.push_back(n);

    // Cancelling forgets the material (never the caller's) and releases what
    // has arrived; anything that still arrives is released at once.
    std::weak_ptr<MaterialLoad> weak = state;
    // The action holds the state weakly: the state owns the work and the work owns this action, so
    // with a strong reference the state would keep itself alive through its own work.
    state->work->AddDependency(std::make_shared<CallActionCancelable>([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->cleanedUp = true;
        s->material.reset();
        for (auto& c : s->children)
            if (c.second) c.second->Dispose();
        s->children.clear();
    }));

    // The chain calls itself through this pointer, one texture per call. The function captures
    // itself weakly, since a strong copy would keep it alive for good; a pending texture step
    // holds it strongly through self. The work holds it too, in the dependency added at the end,
    // until MarkCompleted or Cancel clears the list.
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    std::weak_ptr<std::function<void(std::size_t)>> weakNext = next;
    *next = [this, state, weakNext](std::size_t i) {
        auto self = weakNext.lock();
        auto& work = state->work;
        // With two names, call 0 loads the first texture, whose step sets checkIndex to 1 and
        // makes call 1; the second texture's step makes call 2, which falls past this block and
        // builds the material. After a cancel the block is skipped.
        if (i < state->names.size() && !work->IsCanceled()) {
            const std::string& textureName = state->names[i];
            std::string resourceName =
                LodResourceLoaderHelper::CombineMaterialTextureName(state->params->Name.value_or(""), textureName);
            std::string property = LodResourceLoaderHelper::GetShaderTextureName(textureName);
            std::shared_ptr<LodMaterialTextureLoadParams> perTexture;
            if (state->params->MaterialTextureNameToParams)
                if (auto it = state->params->MaterialTextureNameToParams->find(textureName);
                    it != state->params->MaterialTextureNameToParams->end())
                    perTexture = it->second;
            // Can take a second answer for the same texture, from the callback and from the direct
            // call below. That run finds the child by name and checkIndex already past i, so it
            // neither attaches the texture again nor starts the next one twice.
            auto step = [this, state, self, i, resourceName, property, perTexture](ResourcePtr<Engine::Texture> x) {
                if (state->cleanedUp) {
                    if (x) x->Dispose();
                    return;
                }
                if (!x) {
                    // A missing texture does not fail the material; it is noted as null and the
                    // chain goes on.
                    if (!state->HasChild(resourceName)) state->children.emplace_back(resourceName, nullptr);
                } else if (!state->HasChild(resourceName)) {
                    state->children.emplace_back(resourceName, x);
                    SetTextureForMaterialInternal(x->Asset, property, *state->material, perTexture);
                }
                if (state->checkIndex == i && self) {
                    state->checkIndex = i + 1;
                    (*self)(i + 1);
                }
            };
            auto textureWork =
                LoadTextureAsync(resourceName, state->params->Lod, step, state->params->SourceType, perTexture);
            // A load already complete has its answer in the work, so the step is called by hand.
            // Otherwise the texture work becomes a dependency, and cancelling the material cancels
            // the texture in flight.
            if (textureWork->IsCompleted()) step(textureWork->LoadedResource);
            else work->AddDependency(textureWork);
            return;
        }
        // After a cancel the state has lost its material, so nothing may be built from here.
        if (work->IsCanceled() || work->IsCompleted()) return;
        std::vector<std::shared_ptr<ILodResource>> children;
        for (auto& c : state->children) children.push_back(c.second);
        ResourcePtr<Engine::Material> material = MakeLodResource<LodMaterial>(
            state->material, state->params->Name.value_or(""), state->params->Lod, children, state->toFill);
        // The resource is set ahead of the completion mark, and both ahead of the callback, so
        // whoever sees a completed work also finds its result.
        work->SetLoadedResource(material);
        work->MarkCompleted();
        if (state->callback && state->returned) state->callback(material);
    };
    (*next)(0);
    // From here on a finish runs the callback. A load that finished inside the call above has left
    // its result in the work alone.
    state->returned = true;
    // The step chain lives as long as a texture may still arrive for it.
    if (!state->work->IsCompleted()) state->work->AddDependency(std::make_shared<CallActionCancelable>([next] {}));
    return state->work;
}

} // namespace Morvane

// --- mesh and material ---------------------------------------------------------------

namespace Morvane {

std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>> LodResourceLoader::LoadMeshAndMaterialAsync(
    const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
    const std::optional<std::string>& optionalMeshName, std::optional<std::int32_t> lod,
    Callback<LodMeshAndMaterial> callback, std::optional<ResourceSourceType> meshSourceType,
    std::optional<ResourceSourceType> materialTextureSourceType, std::shared_ptr<LodMeshLoadParams> otherMeshParams,
    std::shared_ptr<LodMaterialLoadParams> otherMaterialParams) {
    // The mesh may go under another name than the material: with name "Earth" and mesh name
    // "Sphere", the mesh is asked for as Sphere while the texture names are built from Earth. Both
    // get the same LOD argument.
    auto meshParams =
        TuneLoadParamsInternal(optionalMeshName ? optionalMeshName : name, lod, meshSourceType, otherMeshParams);
    auto materialParams = TuneLoadParamsInternal(name, lod, materialTextureSourceType, otherMaterialParams);
    if (!materialParams->ShaderName) materialParams->ShaderName = shaderName;
    return LoadMeshAndMaterialAsync(meshParams, materialParams, std::move(callback));
}

std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>>
LodResourceLoader::LoadMeshAndMaterialAsync(std::shared_ptr<LodMeshLoadParams> meshParams,
                                            std::shared_ptr<LodMaterialLoadParams> materialParams,
                                            Callback<LodMeshAndMaterial> callback) {
    struct Pair {
        std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>> work =
            std::make_shared<LodResourceLoadWork<LodMeshAndMaterial>>();
        Callback<LodMeshAndMaterial> callback;
        // The done flags are kept apart from the pointers because null is a valid answer: a mesh
        // that failed to load still counts as done.
        bool meshDone = false, materialDone = false, returned = false;
        ResourcePtr<Engine::Mesh> meshResource;
        ResourcePtr<Engine::Material> materialResource;

        // Runs when both halves have answered. The result is a pair only if both resources exist;
        // otherwise it is null, and the callback gets that null as its sign of failure.
        void Finish() {
            std::shared_ptr<LodMeshAndMaterial> result;
            if (!meshResource || !materialResource) {
                // Half a pair is given back.
                if (meshResource) meshResource->Dispose();
                if (materialResource) materialResource->Dispose();
            } else {
                result = std::make_shared<LodMeshAndMaterial>(LodMeshAndMaterial{meshResource, materialResource});
            }
            meshResource.reset(), materialResource.reset();
            if (work->IsCompleted()) return;
            work->SetLoadedResource(result);
            work->MarkCompleted();
            if (callback && returned) callback(result);
        }
    };
    auto pair = std::make_shared<Pair>();
    pair->callback = std::move(callback);
    // The two steps mirror each other: each stores its answer and finishes only if the other is
    // in, so the halves may arrive in either order. After a cancel neither finishes.
    auto meshStep = [pair](ResourcePtr<Engine::Mesh> r) {
        pair->meshResource = r, pair->meshDone = true;
        if (pair->materialDone && !pair->work->IsCanceled()) pair->Finish();
    };
    auto materialStep = [pair](ResourcePtr<Engine::Material> r) {
        pair->materialResource = r, pair->materialDone = true;
        if (pair->meshDone && !pair->work->IsCanceled()) pair->Finish();
    };
    auto meshWork = LoadMeshAsync(meshParams->Name, meshParams->Lod, meshStep, meshParams->SourceType, meshParams);
    auto materialWork = LoadMaterialAsync(materialParams->ShaderName, materialParams->Name, materialParams->Lod,
                                          materialStep, materialParams->SourceType, materialParams);
    // A half that is complete already is stepped by hand; one still loading becomes a dependency,
    // so cancelling the pair cancels it.
    if (meshWork->IsCompleted()) meshStep(meshWork->LoadedResource);
    else pair->work->AddDependency(meshWork);
    if (materialWork->IsCompleted()) materialStep(materialWork->LoadedResource);
    else pair->work->AddDependency(materialWork);
    pair->returned = true;
    return pair->work;
}

} // namespace Morvane

// --- queued materials and pairs ----------------------------------------------------------

namespace Morvane {

LodResourceLoader::WorkPtr<Engine::Material> LodResourceLoader::EnqueueLoadMaterialAsync(
    const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
    std::optional<std::int32_t> lod, ResourceCallback<Engine::Material> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    auto params = TuneLoadParamsInternal(name, lod, sourceType, std::move(otherParams));
    if (!params->ShaderName) params->ShaderName = shaderName;
    return EnqueueLoadMaterial(params, std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Material> LodResourceLoader::EnqueueLoadMaterialAsync(
    std::shared_ptr<Engine::Material> materialToFill, const std::optional<std::string>& name,
    std::optional<std::int32_t> lod, ResourceCallback<Engine::Material> callback,
    std::optional<ResourceSourceType> sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    auto params = TuneLoadParamsInternal(name, lod, sourceType, std::move(otherParams));
    if (!params->MaterialToFill) params->MaterialToFill = std::move(materialToFill);
    return EnqueueLoadMaterial(params, std::move(callback));
}

LodResourceLoader::WorkPtr<Engine::Material>
LodResourceLoader::EnqueueLoadMaterial(std::shared_ptr<LodMaterialLoadParams> params,
                                       ResourceCallback<Engine::Material> callback) {
    auto load = [this, params](Callback<LodResource<Engine::Material>> c)
        -> std::shared_ptr<ILoadWorkInternal<LodResource<Engine::Material>>> { return LoadMaterialAsync(params, c); };
    // Which textures the material would take, judged on a material of its own.
    auto probe = params->MaterialToFill;
    // Without a shader there is nothing to queue, and the caller gets a finished work at once. A
    // probe built here only answers HasProperty and is dropped; the load makes its own material.
    if (!probe) {
        auto shader = params->ShaderName ? Engine::Shader::Find(*params->ShaderName) : nullptr;
        if (!shader) return Completed<Engine::Material>(nullptr);
        probe = std::make_shared<Engine::Material>(shader);
    }
    // Stays true when the material takes no textures, so such a load skips the queue as well.
    bool allCached = true;
    for (const auto& n : params->MaterialTextureNames ? *params->MaterialTextureNames : Helper->MaterialTextureNames) {
        if (!probe->HasProperty(LodResourceLoaderHelper::GetShaderTextureName(n))) continue;
        std::optional<std::string> textureName =
            LodResourceLoaderHelper::CombineMaterialTextureName(params->Name.value_or(""), n);
        // A texture's own params may name another resource, and then that is the name to look for.
        if (params->MaterialTextureNameToParams)
            if (auto it = params->MaterialTextureNameToParams->find(n);
                it != params->MaterialTextureNameToParams->end() && it->second && it->second->Name)
                textureName = it->second->Name;
        // The LOD is part of the key: a texture held at LOD 1 does not count for a material asked
        // for at LOD 2. One miss is enough to send the load to the queue.
        if (!LodResourceCache::HasResource<Engine::Texture>(textureName, params->Lod)) {
            allCached = false;
            break;
        }
    }
    if (allCached) {
        // With its textures at hand the material is loaded right away, not behind others in the
        // queue. It may be complete on return, and then the callback is not run.
        auto work = LoadMaterialAsync(params, callback);
        return work;
    }
    return EnqueueLoadResource<LodResource<Engine::Material>>(load, std::move(callback));
}

std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>> LodResourceLoader::EnqueueLoadMeshAndMaterialAsync(
    const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
    const std::optional<std::string>& optionalMeshName, std::optional<std::int32_t> lod,
    Callback<LodMeshAndMaterial> callback, std::optional<ResourceSourceType> meshSourceType,
    std::optional<ResourceSourceType> materialTextureSourceType, std::shared_ptr<LodMeshLoadParams> otherMeshParams,
    std::shared_ptr<LodMaterialLoadParams> otherMaterialParams) {
    // Pairs go to the queue without a look in the cache. The lambda copies its arguments, since
    // the names are references that may be gone by the time the queue runs it.
    return EnqueueLoadResource<LodMeshAndMaterial>(
        [=, this](Callback<LodMeshAndMaterial> c) -> std::shared_ptr<ILoadWorkInternal<LodMeshAndMaterial>> {
            return LoadMeshAndMaterialAsync(shaderName, name, optionalMeshName, lod, c, meshSourceType,
                                            materialTextureSourceType, otherMeshParams, otherMaterialParams);
        },
        std::move(callback));
}

} // namespace Morvane
