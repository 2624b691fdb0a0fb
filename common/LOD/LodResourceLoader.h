#pragma once
#include <exception>
#include <functional>
#include <list>
#include <memory>

#include "common/LOD/LodAssetTraits.h"
#include "common/LOD/LodMeshAndMaterial.h"
#include "common/LOD/LodResource.h"
#include "common/LOD/LodResourceLoadParams.h"
#include "common/LOD/LodResourceLoadWork.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/Utils/AsyncWorkQueue.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane {

// The level-of-detail loader: turns a request for a mesh, texture or template
// by name, LOD and source into a cached, counted resource handle. A request
// walks the cache, then the LODs from the asked one down to the bare name,
// then the sources, and the first that gives a resource ends the walk. Every
// load returns a work at once: when it is completed already, its callback is
// never called (read LoadedResource); otherwise the callback runs once, in a
// later dispatcher turn, unless the work is cancelled. Main thread.
class LodResourceLoader {
public:
    template <class R>
    using Callback = std::function<void(std::shared_ptr<R>)>;
    template <class R>
    using LoadFunction = std::function<std::shared_ptr<ILoadWorkInternal<R>>(Callback<R>)>;

    template <class T>
    using Resource = LodResource<T>;
    template <class T>
    using ResourcePtr = std::shared_ptr<LodResource<T>>;
    template <class T>
    using Work = LodResourceLoadWork<LodResource<T>>;
    template <class T>
    using WorkPtr = std::shared_ptr<Work<T>>;
    template <class T>
    using ResourceCallback = Callback<LodResource<T>>;
    using SimpleParams = std::shared_ptr<LodSimpleResourceLoadParams>;
    template <class T>
    using StageFunction = std::function<WorkPtr<T>(SimpleParams, ResourceCallback<T>)>;

    LodResourceLoader() : Helper(std::make_shared<LodResourceLoaderHelper>()) {}
    // The process-wide loader.
    static LodResourceLoader& MainLoader();
    ~LodResourceLoader() { *alive_ = false; }
    LodResourceLoader(const LodResourceLoader&) = delete;
    LodResourceLoader& operator=(const LodResourceLoader&) = delete;

    std::shared_ptr<LodResourceLoaderHelper> Helper;

    // Runs the load in its turn of the queue; the callback is never called
    // before this returns.
    template <class R>
    std::shared_ptr<LodResourceLoadWork<R>> EnqueueLoadResource(LoadFunction<R> load, Callback<R> callback);

    // Drops the queued loads that have not started. Their works complete with
    // nothing and their callbacks hear null, so their owners can ask again.
    void ClearLoadQueue();
    bool IsProcessingEnqueuedLoads() const { return loadQueue_.IsProcessing(); }

    // Public loads: unqueued, and queued (answered from the cache at once, else
    // run in their turn). The parameter object, when given, wins over name,
    // LOD and source for the fields it has set.
    WorkPtr<Engine::Mesh> LoadMeshAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                        ResourceCallback<Engine::Mesh> callback,
                                        std::optional<ResourceSourceType> sourceType = std::nullopt,
                                        std::shared_ptr<LodMeshLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Texture> LoadTextureAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                              ResourceCallback<Engine::Texture> callback,
                                              std::optional<ResourceSourceType> sourceType = std::nullopt,
                                              std::shared_ptr<LodTextureLoadParams> otherParams = nullptr);
    WorkPtr<const Engine::Template>
    LoadSceneObjectAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                         ResourceCallback<const Engine::Template> callback,
                         std::optional<ResourceSourceType> sourceType = std::nullopt,
                         std::shared_ptr<LodSceneObjectLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Mesh> EnqueueLoadMeshAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                               ResourceCallback<Engine::Mesh> callback,
                                               std::optional<ResourceSourceType> sourceType = std::nullopt,
                                               std::shared_ptr<LodMeshLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Texture> EnqueueLoadTextureAsync(const std::optional<std::string>& name,
                                                     std::optional<std::int32_t> lod,
                                                     ResourceCallback<Engine::Texture> callback,
                                                     std::optional<ResourceSourceType> sourceType = std::nullopt,
                                                     std::shared_ptr<LodTextureLoadParams> otherParams = nullptr);
    WorkPtr<const Engine::Template>
    EnqueueLoadSceneObjectAsync(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                ResourceCallback<const Engine::Template> callback,
                                std::optional<ResourceSourceType> sourceType = std::nullopt,
                                std::shared_ptr<LodSceneObjectLoadParams> otherParams = nullptr);

    // A material for a name and LOD: the shader's (or the given material's)
    // named textures loaded one after another in the order of the names, each
    // placed with its offset and scale. A texture found nowhere is left out.
    // Materials are not cached; the receiver owns the result.
    WorkPtr<Engine::Material> LoadMaterialAsync(const std::optional<std::string>& shaderName,
                                                const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                                ResourceCallback<Engine::Material> callback,
                                                std::optional<ResourceSourceType> sourceType = std::nullopt,
                                                std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Material> LoadMaterialAsync(std::shared_ptr<Engine::Material> materialToFill,
                                                const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                                                ResourceCallback<Engine::Material> callback,
                                                std::optional<ResourceSourceType> sourceType = std::nullopt,
                                                std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Material> LoadMaterialAsync(std::shared_ptr<LodMaterialLoadParams> params,
                                                ResourceCallback<Engine::Material> callback);
    // A mesh and a material together, or nothing: a half without the other is
    // released. The mesh is named optionalMeshName when given, else name.
    std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>>
    LoadMeshAndMaterialAsync(const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
                             const std::optional<std::string>& optionalMeshName, std::optional<std::int32_t> lod,
                             Callback<LodMeshAndMaterial> callback,
                             std::optional<ResourceSourceType> meshSourceType = std::nullopt,
                             std::optional<ResourceSourceType> materialTextureSourceType = std::nullopt,
                             std::shared_ptr<LodMeshLoadParams> otherMeshParams = nullptr,
                             std::shared_ptr<LodMaterialLoadParams> otherMaterialParams = nullptr);
    std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>>
    LoadMeshAndMaterialAsync(std::shared_ptr<LodMeshLoadParams> meshParams,
                             std::shared_ptr<LodMaterialLoadParams> materialParams,
                             Callback<LodMeshAndMaterial> callback);
    // Queued forms: a material whose textures are all cached is made at once;
    // a pair always takes its turn in the queue.
    WorkPtr<Engine::Material> EnqueueLoadMaterialAsync(const std::optional<std::string>& shaderName,
                                                       const std::optional<std::string>& name,
                                                       std::optional<std::int32_t> lod,
                                                       ResourceCallback<Engine::Material> callback,
                                                       std::optional<ResourceSourceType> sourceType = std::nullopt,
                                                       std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    WorkPtr<Engine::Material> EnqueueLoadMaterialAsync(std::shared_ptr<Engine::Material> materialToFill,
                                                       const std::optional<std::string>& name,
                                                       std::optional<std::int32_t> lod,
                                                       ResourceCallback<Engine::Material> callback,
                                                       std::optional<ResourceSourceType> sourceType = std::nullopt,
                                                       std::shared_ptr<LodMaterialLoadParams> otherParams = nullptr);
    // Tuned parameters: at once when every texture is cached, else queued.
    WorkPtr<Engine::Material> EnqueueLoadMaterial(std::shared_ptr<LodMaterialLoadParams> params,
                                                  ResourceCallback<Engine::Material> callback);
    std::shared_ptr<LodResourceLoadWork<LodMeshAndMaterial>> EnqueueLoadMeshAndMaterialAsync(
        const std::optional<std::string>& shaderName, const std::optional<std::string>& name,
        const std::optional<std::string>& optionalMeshName, std::optional<std::int32_t> lod,
        Callback<LodMeshAndMaterial> callback, std::optional<ResourceSourceType> meshSourceType = std::nullopt,
        std::optional<ResourceSourceType> materialTextureSourceType = std::nullopt,
        std::shared_ptr<LodMeshLoadParams> otherMeshParams = nullptr,
        std::shared_ptr<LodMaterialLoadParams> otherMaterialParams = nullptr);
    void SetTextureForMaterialInternal(const std::shared_ptr<Engine::Texture>& texture, const std::string& property,
                                       Engine::Material& material,
                                       const std::shared_ptr<LodMaterialTextureLoadParams>& params) const;

    // Fills only what the parameter object leaves open (a new one when none).
    template <class P>
    static std::shared_ptr<P>
    TuneLoadParamsInternal(const std::optional<std::string>& name, std::optional<std::int32_t> lod,
                           std::optional<ResourceSourceType> sourceType, std::shared_ptr<P> params) {
        if (!params) params = std::make_shared<P>();
        if (!params->Name) params->Name = name;
        if (!params->Lod) params->Lod = lod;
        if (!params->SourceType) params->SourceType = sourceType;
        return params;
    }

    // The chain: cache, LODs, sources, one source.
    template <class T>
    WorkPtr<T> LoadSimpleResourceAsync(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> EnqueueLoadSimpleResource(SimpleParams params, StageFunction<T> load, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadSimpleResourceAsyncCacheLookup(SimpleParams params, StageFunction<T> load,
                                                  ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadSimpleResourceAsyncLodLookup(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadSimpleResourceAsyncSourceLookup(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadSimpleResourceAsyncSwitch(SimpleParams params, ResourceCallback<T> callback);

    template <class T>
    WorkPtr<T> LoadAssetAsEngineResourceAsync(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadAssetAsStreamingAssetsAssetBundleAsync(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadAssetAsDownlodableAssetBundleAsync(SimpleParams params, ResourceCallback<T> callback);
    template <class T>
    WorkPtr<T> LoadAssetAsLocalAssetBundleAsync(SimpleParams params, ResourceCallback<T> callback);
    WorkPtr<Engine::Texture> LoadTextureAsStreamingAssetsFileAsync(SimpleParams params,
                                                                   ResourceCallback<Engine::Texture> callback);
    WorkPtr<Engine::Texture> LoadTextureAsDownloadableFileAsync(SimpleParams params,
                                                                ResourceCallback<Engine::Texture> callback);
    WorkPtr<Engine::Texture> LoadTextureAsLocalFileAsync(SimpleParams params,
                                                         ResourceCallback<Engine::Texture> callback);
    static void LoadTextureInternal(const std::string& path, const std::string& name, std::optional<std::int32_t> lod,
                                    ResourceSourceType source, ResourceCallback<Engine::Texture> callback);

    // A new handle on what the cache holds for (name, LOD, T), else null.
    template <class T>
    static ResourcePtr<T> GetCachedResource(const std::optional<std::string>& name, std::optional<std::int32_t> lod);
    // Registers a fresh resource and returns a handle on it reporting lod.
    template <class T>
    static ResourcePtr<T> IncrementResourceRefCountInCache(const ResourcePtr<T>& resource,
                                                           std::optional<std::int32_t> lod);
    template <class T>
    static ResourcePtr<T> CreateSimpleResourceInternal(std::shared_ptr<typename LodAssetTraits<T>::EngineType> asset,
                                                       const std::string& name, std::optional<std::int32_t> lod,
                                                       ResourceSourceType source);
    template <class T>
    std::optional<ResourceSourceType> GetDefaultSourceType() const {
        return Helper->GetDefaultSourceType(LodAssetTraits<T>::kType);
    }
    template <class T>
    std::vector<ResourceSourceType> GetSourceTypePriorityList() const {
        return Helper->GetSourceTypePriorityList(LodAssetTraits<T>::kType);
    }

private:
    template <class T>
    static WorkPtr<T> Completed(ResourcePtr<T> resource);
    // Tries attempts 0, 1, ... until one gives a resource, inside the call
    // while they complete at once, else from their callbacks.
    template <class T>
    static WorkPtr<T> Walk(std::size_t count, std::function<WorkPtr<T>(std::size_t, ResourceCallback<T>)> attempt,
                           ResourceCallback<T> callback);
    template <class T>
    static void Deliver(const WorkPtr<T>& work, ResourcePtr<T> resource, const ResourceCallback<T>& callback);
    template <class T>
    static void LoadBundleAsset(const std::string& path, const std::string& assetName, const std::string& name,
                                std::optional<std::int32_t> lod, ResourceSourceType source, const WorkPtr<T>& work,
                                const ResourceCallback<T>& callback);
    // Runs load once the local file is there, downloading it first if needed.
    template <class T>
    static void DownloadThenLoad(const std::string& address, const std::string& local, const WorkPtr<T>& work,
                                 std::function<void()> load, const ResourceCallback<T>& callback);

    struct Waiting {
        std::shared_ptr<ICancelable> queueItem;
        std::function<void()> completeWithNothing;
    };
    static void CallBack(const std::function<void()>& call);

    AsyncWorkQueue loadQueue_;
    std::list<std::shared_ptr<Waiting>> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace detail {
// Lets a queue item be a work's dependency.
class QueueItemCancelable : public ICancelable {
public:
    explicit QueueItemCancelable(std::shared_ptr<AsyncWork> w) : work_(std::move(w)) {}
    bool IsCanceled() const override { return work_ && work_->IsCanceled(); }
    void Cancel() override {
        if (work_) work_->Cancel();
    }

private:
    std::shared_ptr<AsyncWork> work_;
};
} // namespace detail

template <class R>
std::shared_ptr<LodResourceLoadWork<R>> LodResourceLoader::EnqueueLoadResource(LoadFunction<R> load,
                                                                               Callback<R> callback) {
    auto work = std::make_shared<LodResourceLoadWork<R>>();
    auto returned = std::make_shared<bool>(false);
    auto waiting = std::make_shared<Waiting>();
    waiting->completeWithNothing = [work, callback] {
        if (work->IsCanceled() || work->IsCompleted()) return;
        work->SetLoadedResource(nullptr);
        work->MarkCompleted();
        if (callback) CallBack([&] { callback(nullptr); });
    };
    auto it = waiting_.insert(waiting_.end(), waiting);
    std::weak_ptr<bool> alive = alive_;
    auto action = [this, alive, it, work, load, callback, returned](std::function<void()> done) {
        if (auto a = alive.lock(); a && *a) waiting_.erase(it);
        auto step = [work, callback, returned, done](std::shared_ptr<R> resource) {
            if (work->IsCanceled()) return;
            work->SetLoadedResource(resource);
            work->MarkCompleted();
            if (callback && *returned) CallBack([&] { callback(resource); });
            Dispatcher::Add(done);
        };
        auto inner = load(step);
        if (!inner || inner->IsCompleted()) {
            auto* innerWork = dynamic_cast<LodResourceLoadWork<R>*>(inner.get());
            step(innerWork ? innerWork->LoadedResource : nullptr);
            return;
        }
        if (auto cancelable = std::dynamic_pointer_cast<ICancelable>(inner)) work->AddDependency(cancelable);
        work->AddDependency(std::make_shared<CallActionCancelable>(done));
    };
    auto item = loadQueue_.EnqueueWork(action);
    auto queueItem = std::make_shared<detail::QueueItemCancelable>(item);
    waiting->queueItem = queueItem;
    // A completed work (the queue was idle and the load ended inside the call)
    // drops this dependency at once.
    if (!work->IsCompleted()) work->AddDependency(queueItem);
    *returned = true;
    return work;
}

} // namespace Morvane

#include "common/LOD/LodResourceLoaderChain.h"
