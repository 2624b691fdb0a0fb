#pragma once
#include <memory>

#include "common/Services/Media/LoadingArgs.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Rendering/Material.h"

namespace Morvane::Service::Media {

using MaterialPtr = std::shared_ptr<Engine::Material>;

// Puts delivered pictures on screen and says when the previous one is hidden
// (so it can be given back) and the new one fully shown. Main thread.
class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual Event<TexturePtr>& PictureHid() = 0;
    virtual Event<TexturePtr>& PictureReady() = 0;
    virtual Event<Engine::Vector2>& ViewSizeChanged() = 0;
    virtual void ResetView() = 0;
    virtual void Animate(const MaterialPtr& material, const TexturePtr& texture) = 0;
};

} // namespace Morvane::Service::Media
