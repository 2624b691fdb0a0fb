#pragma once
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Services/Media/MediaPicture/IAnimator.h"

namespace Morvane::Service::Media {

// Chooses, requests and gives back the textures of one picture. Sizes in view units.
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual void Init(ImageMediaItemPtr media, IMediaDataProvider* provider) = 0;
    virtual Event<MaterialPtr, TexturePtr>& PictureLoaded() = 0;
    virtual Event<>& LoadingFailed() = 0;
    virtual void Load(Engine::Vector2 size) = 0;
    virtual void LoadDummy(Engine::Vector2 size) = 0;
    virtual void Unload(const TexturePtr& texture) = 0;
    virtual bool CanFastLoad(Engine::Vector2 size) = 0;
    // The answer was the picture already shown: nothing new to show, but the
    // load is over, so the sequence must not wait for it.
    virtual Event<>& PictureUnchanged() = 0;
};

} // namespace Morvane::Service::Media
