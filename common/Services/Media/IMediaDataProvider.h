#pragma once
#include <string>

#include "common/Services/Media/LoadingArgs.h"
#include "common/Services/Media/MediaFile.h"

namespace Morvane::Service::Media {

// The registered source of media textures. Every texture handed to a caller is
// given back once with Unload. Main thread.
class IMediaDataProvider {
public:
    virtual ~IMediaDataProvider() = default;
    virtual int ExpiredDaysLimit() const = 0;
    virtual std::string DataFolderPath() const = 0;
    virtual int SimultaneousLoadsCount() const = 0;
    virtual void ClearOldData() = 0;
    void LoadTexture(const MediaFile& file, const std::string& sourceUrl, const LoadingArgsPtr& loadingArgs) {
        LoadTexture(file, sourceUrl, false, loadingArgs);
    }
    // The answer comes through the completion of loadingArgs, at once or later.
    virtual void LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                             const LoadingArgsPtr& loadingArgs) = 0;
    virtual void Unload(const TexturePtr& texture, bool force) = 0;
    virtual bool CanFastLoad(const MediaFile& file, const std::string& sourceUrl) = 0;
};

} // namespace Morvane::Service::Media
