#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Interface/Video/VideoItem.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Services/Media/MediaCategory.h"
#include "common/Utils/Event.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface::Video {

// The app's one list of video lessons, built from one media category: items
// with a thumbnail, signed stream and file addresses, and the thumbnails and
// lesson files kept in a folder of the temporary cache. Main thread; every
// callback and event comes on it.
class VideoProvider {
public:
    using TexturePtr = std::shared_ptr<Engine::Texture2D>;
    using TextureCompletion = std::function<void(TexturePtr)>;
    using UrlCompletion = std::function<void(std::optional<std::string>)>;
    using StatesFactory = std::function<std::shared_ptr<Service::Core::IServiceStates>()>;

    static VideoProvider* Instance();
    static void InitializeInstance();
    // Drops the one provider; answers still on their way reach no one.
    static void DestroyInstance();
    // Where each load's service states come from (the house-ad states by default).
    static void SetStatesFactory(StatesFactory factory);

    VideoProvider();
    ~VideoProvider();
    VideoProvider(const VideoProvider&) = delete;
    VideoProvider& operator=(const VideoProvider&) = delete;

    std::string DirectoryName;
    static const std::set<std::string>& AvailableLanguages();
    bool IsUpdating = false;
    std::optional<std::vector<VideoItem>> Items;
    Event<VideoProvider*, const std::vector<VideoItem>&> ItemsChanged;
    Event<> LoadFailed;

    // The remote configuration's "galleryAuthKey", read on every call.
    static std::optional<std::string> GalleryAuthKey();

    void LoadItems(const std::string& mediaCategoryId);
    void CheckVideoServerInfo(const std::string& mediaCategoryId, const std::function<void(bool)>& completion);

    static std::optional<std::string>
    ChooseThumbImageUrl(const std::optional<std::vector<Service::Media::MediaFile>>& files);
    static std::optional<std::string>
    ChooseVideoUrl(const std::optional<std::vector<Service::Media::MediaFile>>& files);
    // The item built from a media item, or none when a rule skips it.
    static std::optional<VideoItem> BuildItem(const Service::Media::VideoMediaItem* item);
    // "<lang>_" for the video files: the active language's first two letters
    // when lessons exist in it, else "en".
    static std::string VideoLanguage();

    // Paths in the provider's folder; none for a name that could leave it.
    std::optional<std::string> CombineThumbImagePath(const std::string& name) const;
    std::optional<std::string> CombineVideoPath(const std::string& name) const;

    void GetThumbImageAsync(const VideoItem& item, TextureCompletion completion);
    static void LoadThumbImageAsync(const std::string& path, TextureCompletion completion);
    // The address to play, given at once: the kept lesson file as a file address, else the
    // lesson's remote address to stream; none without either.
    void PrepareVideoToPlay(const VideoItem* item, UrlCompletion completion);

private:
    std::string Folder() const;
    void OnCategory(const std::shared_ptr<Service::Media::MediaCategory>& category);

    struct Load;
    std::vector<std::shared_ptr<Load>> loads_;
    std::shared_ptr<VideoProvider*> self_;
};

} // namespace Morvane::Interface::Video
