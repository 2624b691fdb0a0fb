#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "common/Services/Media/BaseQueueElement.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaTextureIO.h"

namespace Morvane::Service::Media {

// Turns image files of media items into textures through a disk cache in
// "Media" under the temporary cache folder, valid while the tag stored beside
// a copy matches the file's entity tag. At most SimultaneousLoadsCount loads
// run at once, first come first served; waiting requests for a file the
// network just delivered share that texture. Unload destroys whatever it is
// given, so screens use the cache in front of it, never this class. A file
// whose item id or name cannot be a file name fails with one log line. Main thread.
class MediaDataProvider : public IMediaDataProvider {
public:
    static constexpr int kSimultaneousLoadsCount = 10;
    static constexpr int kExpiredDaysLimit = 30;
    static constexpr const char* DataFolderName = "Media";

    explicit MediaDataProvider(MediaTextureIO io = {});
    ~MediaDataProvider() override;

    int ExpiredDaysLimit() const override { return kExpiredDaysLimit; }
    std::string DataFolderPath() const override;
    int SimultaneousLoadsCount() const override { return kSimultaneousLoadsCount; }
    void ClearOldData() override;
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                     const LoadingArgsPtr& loadingArgs) override;
    void Unload(const TexturePtr& texture, bool force) override;
    bool CanFastLoad(const MediaFile&, const std::string&) override { return false; }

    // The copy's path, or none when the file's id or name cannot be a file name.
    std::optional<std::string> CopyPath(const MediaFile& file) const;
    // A copy counts only with its stored tag equal to the file's, quotes aside.
    bool IsCopyValid(const MediaFile& file) const;
    static bool EtagsMatch(const std::string& stored, const std::string& expected);

    std::size_t WaitingCount() const { return waitinPool_.size(); }
    std::size_t InFlightCount() const { return currentPool_.size(); }
    const MediaTextureIO& IO() const { return io_; }

private:
    struct QueueElement {
        BaseQueueElement Key;
        LoadingArgsPtr Args;
        bool operator==(const QueueElement& o) const { return Key == o.Key && Args == o.Args; }
    };

    void Dispatch();
    void DispatchNextFrame();
    void LoadFromDisk(const MediaFile& file, MediaTextureIO::TextureReady ready);
    void LocalDone(const QueueElement& element, const TexturePtr& texture);
    void RemoteDone(const QueueElement& element, const TexturePtr& texture);
    void LeaveFlight(const QueueElement& element);

    MediaTextureIO io_;
    std::deque<QueueElement> waitinPool_;
    std::deque<QueueElement> currentPool_;
    // Answers that arrive after the provider is gone go nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Media
