/*
 * Load picks a file, records it as the current request and hands it to the provider, whose
 * callbacks come back through remoteLoadingArgs_. OnRemoteLoaded compares each delivered texture
 * with that request and either publishes it or returns it. Published provider textures stay in
 * loadedRemoteTextures_ until Unload or UnloadAll gives them back, so an older picture can remain
 * on screen while a newer one fades in.
 */
#include "common/Services/Media/MediaPicture/Loader.h"

#include <algorithm>

#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Services/Media/MediaPicture/LoaderHelper.h"
#include "platform/Resources/Resources.h"
#include "platform/Time/Time.h"

namespace Morvane::Service::Media {

namespace {

bool IsZero(Engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Copies the material, so that changes made to this picture's instance do not reach the shared
// template. Gives null when there is neither a template nor the default resource.
MaterialPtr Instance(const MaterialPtr& fromTemplate) {
    MaterialPtr source =
        fromTemplate ? fromTemplate : Engine::Resources::Load<Engine::Material>("Materials/SimpleColoredAlpha");
    return source ? std::make_shared<Engine::Material>(*source) : nullptr;
}

} // namespace

bool Loader::RequestTimestamp::TimeIsOver() const {
    // Time spent waiting before the provider begins does not count. With a limit of 4 and a start
    // at 10.0, the request is still valid at 14.0 and over at 14.1.
    return timestamp != 0 && Engine::Time::realtimeSinceStartup() - timestamp > loadingLimit;
}

Loader::~Loader() {
    *alive_ = false;
    UnloadAll();
}

void Loader::Init(ImageMediaItemPtr media, IMediaDataProvider* provider) {
    // Has to run before dataProvider_ changes, so that held textures go back to the provider that
    // delivered them.
    UnloadAll();
    currentRequest_.reset();
    media_ = std::move(media);
    dataProvider_ = provider;
    std::weak_ptr<bool> alive = alive_;
    remoteLoadingArgs_ = std::make_shared<LoadingArgs>(
        [this, alive](const MediaFile& f, const TexturePtr& t) {
            if (!alive.expired()) OnRemoteLoaded(f, t);
            else if (t && dataProvider_) dataProvider_->Unload(t, !caching);
        },
        [this, alive](const MediaFile& f) { return !alive.expired() && IsFileRequired(f); },
        [this, alive](const MediaFile& f) {
            if (!alive.expired()) LoadingStarted(f);
        });
}

void Loader::Load(Engine::Vector2 size) {
    if (!media_ || !dataProvider_) return;
    std::optional<MediaFile> file;
    // A zero size asks for a thumbnail. A file that is ready at once wins over a smaller one that
    // is not: with widths 100, 400 and 1600 and only 400 ready, 400 is taken.
    if (useAnyTextureAsThumbnail && IsZero(size)) {
        file = LoaderHelper::GetReadyMediaFile(
            *media_, size,
            [this](const MediaFile& f, const std::string& src) { return dataProvider_->CanFastLoad(f, src); },
            keepScreenAspect);
        if (!file) file = LoaderHelper::GetClosestMediaFile(*media_, size, keepScreenAspect);
    } else {
        file = LoaderHelper::GetClosestMediaFile(*media_, size, keepScreenAspect);
    }
    if (!file || !media_->Content() || !media_->Content()->SourceUrl()) return;
    // Recorded before LoadTexture, so that a callback made during that call already finds its
    // request.
    currentRequest_ = RequestTimestamp{*file, 0, loadingLimit};
    dataProvider_->LoadTexture(*file, *media_->Content()->SourceUrl(), remoteLoadingArgs_);
}

void Loader::LoadingStarted(const MediaFile& file) {
    // A start notice for a file that is no longer wanted must not start the clock of the current
    // request.
    if (currentRequest_ && currentRequest_->File == file)
        currentRequest_->timestamp = Engine::Time::realtimeSinceStartup();
}

void Loader::Update() {
    if (currentRequest_ && currentRequest_->TimeIsOver()) {
        // With the request gone, a texture that arrives late is no longer required and goes
        // straight back to the provider.
        currentRequest_.reset();
        loadingFailed_.Raise();
    }
}

bool Loader::IsFileRequired(const MediaFile& file) const {
    return sceneObject() && currentRequest_ && currentRequest_->File == file;
}

void Loader::OnRemoteLoaded(const MediaFile& file, const TexturePtr& texture) {
    if (!texture) {
        currentRequest_.reset();
        loadingFailed_.Raise();
        return;
    }
    if (!IsFileRequired(file)) {
        dataProvider_->Unload(texture, !caching);
        return;
    }
    texture->name = file.Id.value_or("") + "_" + std::to_string(file.Height) + ":" + std::to_string(file.Width);
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    if (texture == currentTexture_) {
        // The same texture again: one reference is enough, the request stays.
        dataProvider_->Unload(texture, !caching);
        pictureUnchanged_.Raise();
        return;
    }
    // Registered before the event, so that a handler calling Unload finds the texture.
    loadedRemoteTextures_.insert(texture);
    // Cleared before the event as well: a handler may call Load for the next picture, and clearing
    // afterwards would wipe that new request.
    currentRequest_.reset();
    currentTexture_ = texture;
    pictureLoaded_.Raise(ImageMaterial(), texture);
}

void Loader::Unload(const TexturePtr& texture) {
    auto it = loadedRemoteTextures_.find(texture);
    // Dummy textures are never registered, so giving one back ends here without reaching the
    // provider.
    if (it == loadedRemoteTextures_.end()) return;
    if (currentTexture_ == texture) currentTexture_.reset();
    loadedRemoteTextures_.erase(it);
    if (dataProvider_) dataProvider_->Unload(texture, !caching);
}

void Loader::UnloadAll() {
    // Emptied before the provider is called, so a nested or repeated call finds nothing to return
    // twice.
    auto held = std::move(loadedRemoteTextures_);
    loadedRemoteTextures_.clear();
    currentTexture_.reset();
    if (dataProvider_)
        for (const auto& t : held) dataProvider_->Unload(t, !caching);
}

bool Loader::CanFastLoad(Engine::Vector2 size) {
    if (!media_ || !dataProvider_) return false;
    auto file = LoaderHelper::GetClosestMediaFile(*media_, size, keepScreenAspect);
    if (!file || !media_->Content() || !media_->Content()->SourceUrl()) return false;
    return dataProvider_->CanFastLoad(*file, *media_->Content()->SourceUrl());
}

void Loader::LoadDummy(Engine::Vector2 size) {
    // The longer side selects the dummy. It comes from the resources and leaves the current
    // request and texture untouched.
    auto texture = Engine::Resources::Load<Engine::Texture2D>(
        Interface::ScalerHelper::DummyResourcePath(std::max(size.x, size.y)));
    pictureLoaded_.Raise(DummyMaterial(), texture);
}

MaterialPtr Loader::ImageMaterial() {
    if (!imageMaterialInstance_) imageMaterialInstance_ = Instance(imageMaterial);
    return imageMaterialInstance_;
}

MaterialPtr Loader::DummyMaterial() {
    if (!dummyMaterialInstance_) dummyMaterialInstance_ = Instance(dummyMaterial);
    return dummyMaterialInstance_;
}

} // namespace Morvane::Service::Media
