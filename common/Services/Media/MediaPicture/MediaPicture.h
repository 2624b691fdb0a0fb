#pragma once
#include <deque>
#include <vector>

#include "common/Service/IUpdateManager.h"
#include "common/Services/Media/MediaPicture/IAnimator.h"
#include "common/Services/Media/MediaPicture/ILoader.h"
#include "common/Services/Media/MediaPicture/PictureType.h"
#include "platform/Scene/Component.h"

namespace Morvane::Service::Media {

// The picture control of the content screens: shows the kinds of `order` in
// turn (placeholder, smallest file, the file that fits the view), each fading
// in over the last, with the loader and animator found on the same object.
// A failed load stops the sequence until the network returns (then back to
// the placeholder) or the next Initialize. Main thread.
class MediaPicture : public Engine::Component {
public:
    std::vector<PictureType> order{PictureType::Dummy, PictureType::Thumbnail, PictureType::FullSize};
    bool autoResize = false;
    bool tryFastLoad = false;

    ~MediaPicture() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Initialize(ImageMediaItemPtr media, IMediaDataProvider* provider);
    void Reset();
    IAnimator* Animator();
    ILoader* Loader();
    Event<TexturePtr>& ImageReady() { return imageReady_; }

    bool LoadingFailed() const { return loadingFailed_; }
    bool Downloading() const { return downloading_; }
    Engine::Vector2 ViewSize() const { return viewSize_; }
    // The life-cycle timer's NetworkAvailable.
    void OnNetworkAvailable();

private:
    void InitDelegates();
    void RemoveDelegates();
    void RebuildQueue();
    void ContinueLoading();
    void LoadPicture(PictureType type, Engine::Vector2 size);

    Service::IUpdateManager* updateManager_ = nullptr;
    bool loadingFailed_ = false;
    std::deque<PictureType> picturesQueue_;
    bool downloading_ = false;
    bool initWithMedia_ = false;
    Event<TexturePtr> imageReady_;
    IAnimator* animator_ = nullptr;
    ILoader* loader_ = nullptr;
    bool initDelegates_ = false;
    Engine::Vector2 viewSize_{0, 0};
    Engine::Vector2 remoteLoadSize_{0, 0};
    int hidSub_ = 0, readySub_ = 0, sizeSub_ = 0, loadedSub_ = 0, failedSub_ = 0, unchangedSub_ = 0;
};

} // namespace Morvane::Service::Media
