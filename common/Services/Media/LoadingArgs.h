#pragma once
#include <functional>
#include <memory>

#include "common/Services/Media/MediaFile.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Service::Media {

using TexturePtr = std::shared_ptr<Engine::Texture2D>;
// The load of a file ended; the texture is none on failure.
using TextureLoadedCompletionHandler = std::function<void(const MediaFile& file, const TexturePtr& texture)>;
// Asked just before the load starts; false: the caller no longer needs it.
using TextureLoadAssuranceHandler = std::function<bool(const MediaFile& file)>;
// The load left the waiting queue and began.
using TextureLoadingStartedHandler = std::function<void(const MediaFile& file)>;

// The callbacks of one texture request; two requests are the same only when
// they hand over the same LoadingArgs object.
class LoadingArgs {
public:
    LoadingArgs(TextureLoadedCompletionHandler completion, TextureLoadAssuranceHandler assurance = {},
                TextureLoadingStartedHandler loadingStarted = {})
        : Completion(std::move(completion)), Assurance(std::move(assurance)),
          LoadingStarted(std::move(loadingStarted)) {}

    TextureLoadedCompletionHandler Completion;
    TextureLoadAssuranceHandler Assurance;
    TextureLoadingStartedHandler LoadingStarted;
};

using LoadingArgsPtr = std::shared_ptr<LoadingArgs>;

} // namespace Morvane::Service::Media
