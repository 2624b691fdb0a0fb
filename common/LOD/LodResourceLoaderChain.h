/*
 * Resolves one named asset at a level of detail by passing a shared parameter object through
 * stages: cache lookup, then a walk over LODs, then a walk over sources, then the loader for the
 * chosen source. Each stage returns a work object and takes a callback. A work that is already
 * completed when a walk or the cache stage returns has not had its callback called, so the caller
 * reads LoadedResource instead. A null resource means "not found here" and sends a walk to its
 * next candidate. The stages write the current LOD and source into the shared parameters, so later
 * code copies what it needs before going asynchronous.
 */
#pragma once
// The load chain's templates, included at the end of LodResourceLoader.h.
#include <filesystem>

#include "common/AssetBundleLoader/AssetBundleLoader.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodResourceCache.h"
#include "common/LOD/RefCountedLodResource.h"
#include "common/Network/DownloadFile.h"
#include "common/TextureLoading/TextureManager.h"
#include "platform/Core/Application.h"

namespace Morvane {

namespace detail {
// The error_code overload reports trouble as false instead of throwing, so an unreadable path
// counts as missing. An empty path or a directory is false as well.
inline bool PlainFileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
inline std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
// A dot before the last slash belongs to a folder, not to an extension: "v1.2/earth" comes back
// unchanged, while "packs/earth.bin" gives "packs/earth".
inline std::string WithoutExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}
// NotModified counts as success because the copy already on disk is then the one to load.
inline bool IsLoaded(Network::DownloadFile::DownloadStatus status) {
    return status == Network::DownloadFile::DownloadStatus::Complete ||
           status == Network::DownloadFile::DownloadStatus::NotModified;
}
} // namespace detail

// Builds a work that is finished from the start. No callback is involved, so whoever receives it
// has to test IsCompleted and read LoadedResource.
template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::Completed(ResourcePtr<T> resource) {
    auto work = std::make_shared<Work<T>>();
    work->SetLoadedResource(std::move(resource));
    work->MarkCompleted();
    return work;
}

// Common end of the asynchronous source loads. The resource is stored before the work is marked
// completed, so code that sees a completed work finds its result. A null resource still completes
// the work and reaches the callback, which is what lets a walk go on to its next attempt.
template <class T>
void LodResourceLoader::Deliver(const WorkPtr<T>& work, ResourcePtr<T> resource, const ResourceCallback<T>& callback) {
    if (work->IsCanceled()) return; // a resource made for it is dropped and released
    work->SetLoadedResource(resource);
    work->MarkCompleted();
    if (callback) callback(resource);
}

template <class T>
void LodResourceLoader::LoadBundleAsset(const std::string& path, const std::string& assetName, const std::string& name,
                                        std::optional<std::int32_t> lod, ResourceSourceType source,
                                        const WorkPtr<T>& work, const ResourceCallback<T>& callback) {
    using E = typename LodAssetTraits<T>::EngineType;
    // An asset that did not load turns into a null resource in CreateSimpleResourceInternal and is
    // still delivered, so the work does not stay pending.
    AssetBundleLoader::LoadAsset<E>(path, assetName, [work, name, lod, source, callback](std::shared_ptr<E> asset) {
        Deliver<T>(work, CreateSimpleResourceInternal<T>(asset, name, lod, source), callback);
    });
}

// Runs load once a file is present at the local path. On a failed download the work is completed
// with no resource and load is not called.
template <class T>
void LodResourceLoader::DownloadThenLoad(const std::string& address, const std::string& local, const WorkPtr<T>& work,
                                         std::function<void()> load, const ResourceCallback<T>& callback) {
    // A file already at the local path is used as it stands, and no download is queued for it.
    if (detail::PlainFileExists(local)) return load();
    Network::DownloadFile::EnqueueLoadWithCheck(address, local,
                                                [work, load, callback](Network::DownloadFile::DownloadStatus s) {
                                                    if (detail::IsLoaded(s)) return load();
                                                    if (work->IsCanceled()) return;
                                                    work->MarkCompleted();
                                                    // The failure is posted through Dispatcher rather
                                                    // than reported from inside the download's own
                                                    // callback.
                                                    if (callback) Dispatcher::Add([callback] { callback(nullptr); });
                                                });
}

// Tries attempts 0 to count - 1 in order until one yields a resource. Attempts that finish at once
// are consumed in a loop; a pending one suspends the walk, and its callback resumes it. With three
// attempts where the first fails at once and the second is pending, next is 2 when the walk is
// suspended, so a later null from the second starts the third.
template <class T>
LodResourceLoader::WorkPtr<T>
LodResourceLoader::Walk(std::size_t count, std::function<WorkPtr<T>(std::size_t, ResourceCallback<T>)> attempt,
                        ResourceCallback<T> callback) {
    auto work = std::make_shared<Work<T>>();
    auto returned = std::make_shared<bool>(false);
    // Held by shared_ptr because each attempt receives a copy of the step function; the copies
    // must advance one common index.
    auto next = std::make_shared<std::size_t>(0);
    auto step = std::make_shared<ResourceCallback<T>>();
    // The step needs itself to hand to attempts. A strong pointer inside its own closure would be
    // a cycle that never frees it.
    std::weak_ptr<ResourceCallback<T>> weakStep = step;
    *step = [work, returned, next, count, attempt, callback, weakStep](ResourcePtr<T> found) {
        auto self = weakStep.lock();
        while (!found && !work->IsCanceled() && *next < count && self) {
            auto inner = attempt((*next)++, *self);
            if (!inner->IsCompleted()) {
                work->AddDependency(inner);
                return;
            }
            found = inner->LoadedResource;
        }
        // A canceled walk ends silently: no result is stored and the callback is not called.
        if (work->IsCanceled()) return;
        work->SetLoadedResource(found);
        work->MarkCompleted();
        // While Walk is still running, the caller has no work object yet and will find this one
        // completed on return. Calling back here as well would report the result twice.
        if (callback && *returned) callback(found);
    };
    (*step)(nullptr);
    *returned = true;
    // The step lives as long as an inner work may still call it.
    if (!work->IsCompleted()) work->AddDependency(std::make_shared<CallActionCancelable>([step] {}));
    return work;
}

// Each hit gets a new counted handle around the cache entry. The handle takes the entry's own LOD,
// which need not be the LOD it was looked up by.
template <class T>
LodResourceLoader::ResourcePtr<T> LodResourceLoader::GetCachedResource(const std::optional<std::string>& name,
                                                                       std::optional<std::int32_t> lod) {
    auto entry = LodResourceCache::GetResource<T>(name, lod);
    if (!entry) return nullptr;
    return MakeLodResource<RefCountedLodResource<T>>(entry, entry->Lod);
}

// Turns a loaded resource into a counted handle labelled with the given LOD. If the cache already
// has an entry for the same name and LOD, that entry is wrapped and the newly loaded resource is
// not used.
template <class T>
LodResourceLoader::ResourcePtr<T> LodResourceLoader::IncrementResourceRefCountInCache(const ResourcePtr<T>& resource,
                                                                                      std::optional<std::int32_t> lod) {
    if (!resource) return nullptr;
    if (auto entry = LodResourceCache::GetResource<T>(resource->Name, resource->Lod))
        return MakeLodResource<RefCountedLodResource<T>>(entry, lod);
    // This temporary reference keeps the resource counted while the handle is being built. The
    // matching decrement follows only once the handle exists; releasing earlier would leave a
    // moment with no reference held.
    LodResourceCache::IncrementRefCount<T>(resource);
    ResourcePtr<T> handle = MakeLodResource<RefCountedLodResource<T>>(resource, lod);
    LodResourceCache::DecrementRefCount<T>(resource);
    return handle;
}

template <class T>
LodResourceLoader::ResourcePtr<T>
LodResourceLoader::CreateSimpleResourceInternal(std::shared_ptr<typename LodAssetTraits<T>::EngineType> asset,
                                                const std::string& name, std::optional<std::int32_t> lod,
                                                ResourceSourceType source) {
    if (!asset) return nullptr;
    return MakeLodResource<typename LodAssetTraits<T>::Resource>(asset, name, lod, source);
}

// --- the stages ----------------------------------------------------------------

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadSimpleResourceAsync(SimpleParams params,
                                                                         ResourceCallback<T> callback) {
    return LoadSimpleResourceAsyncCacheLookup<T>(
        params, [this](SimpleParams p, ResourceCallback<T> c) { return LoadSimpleResourceAsyncLodLookup<T>(p, c); },
        callback);
}

// Answers from the cache if it can; otherwise runs load and swaps its result for a counted handle.
// A hit returns a completed work without calling the callback.
template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadSimpleResourceAsyncCacheLookup(SimpleParams params,
                                                                                    StageFunction<T> load,
                                                                                    ResourceCallback<T> callback) {
    if (!params) return Completed<T>(nullptr);
    // Copied now because the LOD walk overwrites params->Lod with each candidate it tries.
    auto requested = params->Lod;
    if (auto cached = GetCachedResource<T>(params->Name, requested)) return Completed<T>(cached);
    struct State {
        WorkPtr<T> work;
        bool returned = false;
    };
    auto state = std::make_shared<State>();
    auto complete = [state, requested, callback](ResourcePtr<T> found) {
        // Still null if load calls back before it has returned. That early call is ignored, and
        // the completed work is handled after the assignment instead.
        auto work = state->work;
        if (!work || work->IsCanceled()) return;
        if (found) {
            // Read before found is replaced by a handle made with the requested LOD. If LOD 5 was
            // asked for and 3 was found, the first call makes a handle with 5, and the second
            // wraps that handle with 3, so the caller can still tell which LOD was served.
            auto served = found->Lod;
            found = IncrementResourceRefCountInCache<T>(found, requested);
            if (served != requested) found = IncrementResourceRefCountInCache<T>(found, served);
        }
        // Replaces the raw resource on the work, so readers of LoadedResource and the callback get
        // the same handle.
        work->SetLoadedResource(found);
        if (callback && state->returned) callback(found);
    };
    state->work = load(params, complete);
    if (state->work->IsCompleted()) complete(state->work->LoadedResource);
    state->returned = true;
    return state->work;
}

// Tries the requested LOD, then lower ones, then the name without a LOD. The walk is skipped when
// lookup is off, when no LOD was given, or when a full name fixes the exact asset.
template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadSimpleResourceAsyncLodLookup(SimpleParams params,
                                                                                  ResourceCallback<T> callback) {
    auto helper = Helper;
    if (!helper->ResourceLODLookupEnabled || !params->Lod || params->CustomFullName)
        return LoadSimpleResourceAsyncSourceLookup<T>(params, callback);
    auto candidates = helper->EnumerateLodsToLookup(*params->Lod);
    // The attempt captures this and may run after this method returns, so the loader has to
    // outlive a pending walk.
    return Walk<T>(
        candidates.size(),
        [this, params, candidates](std::size_t i, ResourceCallback<T> step) {
            params->Lod = candidates[i];
            return LoadSimpleResourceAsyncSourceLookup<T>(params, step);
        },
        callback);
}

// Chooses the source in order of precedence: one named in the parameters, then the default for the
// type, then the priority list. A mesh asked for at LOD 1 with three listed sources can take nine
// attempts: LODs 1, 0 and none, each against all three.
template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadSimpleResourceAsyncSourceLookup(SimpleParams params,
                                                                                     ResourceCallback<T> callback) {
    if (params->SourceType) return LoadSimpleResourceAsyncSwitch<T>(params, callback);
    if (auto source = GetDefaultSourceType<T>()) {
        params->SourceType = source;
        return LoadSimpleResourceAsyncSwitch<T>(params, callback);
    }
    auto sources = GetSourceTypePriorityList<T>();
    if (sources.empty()) return Completed<T>(nullptr);
    // Each LOD walks the whole list again: the source written by the last
    // walk is cleared when this one ends.
    auto walk = Walk<T>(
        sources.size(),
        [this, params, sources](std::size_t i, ResourceCallback<T> step) {
            params->SourceType = sources[i];
            return LoadSimpleResourceAsyncSwitch<T>(params, step);
        },
        [params, callback](ResourcePtr<T> r) {
            // A source left in place would look like an explicit choice to the next LOD, which
            // would then try that source alone. After a success it stays set to the source that
            // served.
            if (!r) params->SourceType.reset();
            if (callback) callback(r);
        });
    // Walk does not call the callback when it finishes before returning, so the same reset is
    // needed here.
    if (walk->IsCompleted() && !walk->LoadedResource) params->SourceType.reset();
    return walk;
}

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadSimpleResourceAsyncSwitch(SimpleParams params,
                                                                               ResourceCallback<T> callback) {
    if (!params->SourceType) return Completed<T>(nullptr);
    switch (*params->SourceType) {
    case ResourceSourceType::EngineResource: return LoadAssetAsEngineResourceAsync<T>(params, callback);
    case ResourceSourceType::StreamingAssetsAssetBundle:
        return LoadAssetAsStreamingAssetsAssetBundleAsync<T>(params, callback);
    case ResourceSourceType::DownloadableAssetBundle:
        return LoadAssetAsDownlodableAssetBundleAsync<T>(params, callback);
    case ResourceSourceType::LocalAssetBundle: return LoadAssetAsLocalAssetBundleAsync<T>(params, callback);
    case ResourceSourceType::StreamingAssetsFile:
    case ResourceSourceType::DownloadableFile:
    case ResourceSourceType::LocalFile:
        // Plain files are handled for textures only. The constexpr test also keeps the texture
        // calls, whose types do not fit other assets, from being compiled for them.
        if constexpr (std::is_same_v<T, Engine::Texture>) {
            if (*params->SourceType == ResourceSourceType::StreamingAssetsFile)
                return LoadTextureAsStreamingAssetsFileAsync(params, callback);
            if (*params->SourceType == ResourceSourceType::DownloadableFile)
                return LoadTextureAsDownloadableFileAsync(params, callback);
            return LoadTextureAsLocalFileAsync(params, callback);
        } else {
            return Completed<T>(nullptr);
        }
    }
    return Completed<T>(nullptr);
}

// --- the sources ---------------------------------------------------------------

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadAssetAsEngineResourceAsync(SimpleParams params,
                                                                                ResourceCallback<T> callback) {
    using E = typename LodAssetTraits<T>::EngineType;
    auto work = std::make_shared<Work<T>>();
    auto lod = params->Lod;
    std::string name = params->Name.value_or("");
    // A full name is used exactly as given, with no LOD digits added; the name and LOD then only
    // label the resource.
    std::string path = params->CustomFullName
                           ? *params->CustomFullName
                           : LodResourceLoaderHelper::GetEngineResourcePath(
                                 LodResourceLoaderHelper::CombineNameWithLOD(name, lod), LodAssetTraits<T>::kType);
    EngineResourcesLoader::LoadAsync<E>(path, [work, name, lod, callback](std::shared_ptr<E> object) {
        Deliver<T>(work, CreateSimpleResourceInternal<T>(object, name, lod, ResourceSourceType::EngineResource),
                   callback);
    });
    return work;
}

template <class T>
LodResourceLoader::WorkPtr<T>
LodResourceLoader::LoadAssetAsStreamingAssetsAssetBundleAsync(SimpleParams params, ResourceCallback<T> callback) {
    auto work = std::make_shared<Work<T>>();
    auto lod = params->Lod;
    std::string name = params->Name.value_or("");
    std::string path = params->CustomFullName
                           ? *params->CustomFullName
                           : Helper->GetAssetBundleStreamingAssetsPath(
                                 LodResourceLoaderHelper::CombineNameWithLOD(name, lod), LodAssetTraits<T>::kType);
    // The asset is looked up under the bundle's own file name, so a bundle file with the stem
    // "Earth02" must contain an asset "Earth02".
    LoadBundleAsset<T>(path, detail::FileStem(path), name, lod, ResourceSourceType::StreamingAssetsAssetBundle, work,
                       callback);
    return work;
}

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadAssetAsDownlodableAssetBundleAsync(SimpleParams params,
                                                                                        ResourceCallback<T> callback) {
    auto work = std::make_shared<Work<T>>();
    auto lod = params->Lod;
    std::string name = params->Name.value_or("");
    std::string withLod = LodResourceLoaderHelper::CombineNameWithLOD(name, lod);
    auto type = LodAssetTraits<T>::kType;
    std::string address =
        params->CustomFullName ? *params->CustomFullName : Helper->GetAssetBundleServerUri(withLod, std::nullopt, type);
    // Derived from the name and LOD even when a full name supplies the address.
    std::string local = Helper->GetAssetBundleDownloadPath(withLod, type);
    DownloadThenLoad<T>(
        address, local, work,
        [work, name, lod, local, callback] {
            LoadBundleAsset<T>(local, detail::FileStem(local), name, lod, ResourceSourceType::DownloadableAssetBundle,
                               work, callback);
        },
        callback);
    return work;
}

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::LoadAssetAsLocalAssetBundleAsync(SimpleParams params,
                                                                                  ResourceCallback<T> callback) {
    auto work = std::make_shared<Work<T>>();
    auto lod = params->Lod;
    std::string name = params->Name.value_or("");
    // Unlike the other bundle sources, a full name here loses its extension and gains the LOD:
    // "packs/earth.bin" at LOD 3 becomes "packs/earth03" before the bundle extension is added.
    std::string path =
        params->CustomFullName
            ? LodResourceLoaderHelper::CombineNameWithLOD(detail::WithoutExtension(*params->CustomFullName), lod)
            : Helper->GetAssetBundleLocalPath(LodResourceLoaderHelper::CombineNameWithLOD(name, lod),
                                              LodAssetTraits<T>::kType);
    std::string assetName = detail::FileStem(path);
    path = LodResourceLoaderHelper::AppendAssetBundleExtension(path);
    // A missing file completes the work at once with no resource and no callback. A walk sees the
    // completed work and moves on within its loop.
    if (!detail::PlainFileExists(path)) {
        work->MarkCompleted();
        return work;
    }
    LoadBundleAsset<T>(path, assetName, name, lod, ResourceSourceType::LocalAssetBundle, work, callback);
    return work;
}

// --- queued loads --------------------------------------------------------------

template <class T>
LodResourceLoader::WorkPtr<T> LodResourceLoader::EnqueueLoadSimpleResource(SimpleParams params, StageFunction<T> load,
                                                                           ResourceCallback<T> callback) {
    // The cache is consulted when the request is made, so a hit never enters the queue. On a miss,
    // the queue gets a function that starts the load, not a load already running.
    return LoadSimpleResourceAsyncCacheLookup<T>(
        params,
        [this, load](SimpleParams p, ResourceCallback<T> c) {
            return EnqueueLoadResource<LodResource<T>>(
                [load, p](Callback<LodResource<T>> inner) -> std::shared_ptr<ILoadWorkInternal<LodResource<T>>> {
                    return load(p, inner);
                },
                c);
        },
        callback);
}

} // namespace Morvane
