#pragma once
#include <optional>
#include <set>

#include "common/Services/Media/MediaPicture/ILoader.h"
#include "platform/Scene/Component.h"

namespace Morvane::Service::Media {

// The loader of a MediaPicture: asks the provider for the chosen file, fails a
// request that has run loadingLimit seconds of real time since the provider
// began it, shows only the answer to the latest request and gives every
// provider texture back exactly once (on Unload, UnloadAll, re-Init and
// destruction). Main thread.
class Loader : public Engine::Component, public ILoader {
public:
    struct RequestTimestamp {
        MediaFile File;
        float timestamp = 0; // real seconds since start-up when loading began; 0: not begun
        float loadingLimit = 4;
        bool TimeIsOver() const;
    };

    float loadingLimit = 4;
    bool keepScreenAspect = false;
    bool useAnyTextureAsThumbnail = true;
    bool caching = true;
    MaterialPtr dummyMaterial, imageMaterial;

    ~Loader() override;
    void Init(ImageMediaItemPtr media, IMediaDataProvider* provider) override;
    Event<MaterialPtr, TexturePtr>& PictureLoaded() override { return pictureLoaded_; }
    Event<>& LoadingFailed() override { return loadingFailed_; }
    Event<>& PictureUnchanged() override { return pictureUnchanged_; }
    void Load(Engine::Vector2 size) override;
    void LoadDummy(Engine::Vector2 size) override;
    void Unload(const TexturePtr& texture) override;
    bool CanFastLoad(Engine::Vector2 size) override;
    void UnloadAll();
    void Update() override;
    void OnDestroy() override { UnloadAll(); }

    const std::optional<RequestTimestamp>& CurrentRequest() const { return currentRequest_; }
    const TexturePtr& CurrentTexture() const { return currentTexture_; }
    std::size_t HeldTextures() const { return loadedRemoteTextures_.size(); }

private:
    void OnRemoteLoaded(const MediaFile& file, const TexturePtr& texture);
    bool IsFileRequired(const MediaFile& file) const;
    void LoadingStarted(const MediaFile& file);
    MaterialPtr ImageMaterial();
    MaterialPtr DummyMaterial();

    Event<MaterialPtr, TexturePtr> pictureLoaded_;
    Event<> loadingFailed_;
    Event<> pictureUnchanged_;
    IMediaDataProvider* dataProvider_ = nullptr;
    ImageMediaItemPtr media_;
    LoadingArgsPtr remoteLoadingArgs_;
    TexturePtr currentTexture_;
    std::set<TexturePtr> loadedRemoteTextures_;
    std::optional<RequestTimestamp> currentRequest_;
    MaterialPtr imageMaterialInstance_, dummyMaterialInstance_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Media
