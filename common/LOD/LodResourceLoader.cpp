#include "common/LOD/LodResourceLoader.h"

namespace Morvane {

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
std::optional<std::string> FormatOf(const LodResourceLoader::SimpleParams& params) {
    auto* texture = dynamic_cast<LodTextureLoadParams*>(params.get());
    return texture ? texture->TextureFormat : std::nullopt;
}
} // namespace

LodResourceLoader::WorkPtr<Engine::Texture>
LodResourceLoader::LoadTextureAsStreamingAssetsFileAsync(SimpleParams params,
                                                         ResourceCallback<Engine::Texture> callback) {
    auto work = std::make_shared<Work<Engine::Texture>>();
    if (!params->Lod) {
        work->MarkCompleted(); // a texture file is only read for a LOD
        return work;
    }
    std::string name = params->Name.value_or("");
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
    std::string address = params->CustomFullName
                              ? *params->CustomFullName
                              : Helper->GetFileServerUri(name, format, std::nullopt, LodAssetType::Texture);
    std::string local = Helper->GetFileInPersistentDataPath(name, format, LodAssetType::Texture);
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

void LodResourceLoader::LoadTextureInternal(const std::string& path, const std::string& name,
                                            std::optional<std::int32_t> lod, ResourceSourceType source,
                                            ResourceCallback<Engine::Texture> callback) {
    // The texture reader finds the DDS or PVR file beside the key path itself.
    bool plainFile = source == ResourceSourceType::LocalFile || source == ResourceSourceType::DownloadableFile;
    std::string key = plainFile ? path : detail::WithoutExtension(path);
    std::int32_t size = LodResourceLoaderHelper::LODToDesiredSize(lod.value_or(0));
    TextureManager::Instance().GetTexture(
        key, size, [key, size, name, lod, source, callback](std::shared_ptr<Engine::Texture2D> texture) {
            ResourcePtr<Engine::Texture> resource;
            if (texture) resource = MakeLodResource<LodTexture>(texture, name, lod, source, key, size);
            if (callback) Dispatcher::Add([callback, resource] { callback(resource); });
        });
}

} // namespace Morvane
