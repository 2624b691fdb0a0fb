/*
 * Steps one picture through the stages listed in order, such as dummy, thumbnail and full size.
 * ContinueLoading is the single place that picks the next stage, and it is called again whenever
 * something it waits for changes: the media, the view size or the end of a load. The loader's
 * result goes to the animator, and the animator's hidden pictures go back to the loader.
 * downloading_ keeps one load in progress at a time, and initWithMedia_ holds back remote stages
 * until media is set.
 */
#include "common/Services/Media/MediaPicture/MediaPicture.h"

#include <algorithm>

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Screen.h"

namespace Morvane::Service::Media {

namespace {
// Compares the squared length, so vectors shorter than about 0.00001 count as zero.
bool IsZero(Engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }
bool Same(Engine::Vector2 a, Engine::Vector2 b) { return IsZero(Engine::Vector2(a.x - b.x, a.y - b.y)); }
} // namespace

MediaPicture::~MediaPicture() { RemoveDelegates(); }

void MediaPicture::Awake() {
    InitDelegates();
    RebuildQueue();
}

void MediaPicture::Start() {
    if (!picturesQueue_.empty() && picturesQueue_.front() == PictureType::Dummy) ContinueLoading();
}

void MediaPicture::OnDestroy() { RemoveDelegates(); }

IAnimator* MediaPicture::Animator() {
    InitDelegates();
    return animator_;
}

ILoader* MediaPicture::Loader() {
    InitDelegates();
    return loader_;
}

// Also called from the accessors and Initialize, so the wiring exists even if they run before
// Awake. When a component is missing the flag stays false and a later call tries again.
void MediaPicture::InitDelegates() {
    if (initDelegates_) return;
    animator_ = GetComponent<IAnimator>();
    loader_ = GetComponent<ILoader>();
    if (!animator_ || !loader_) return;
    initDelegates_ = true;
    hidSub_ = animator_->PictureHid().Subscribe([this](TexturePtr t) { loader_->Unload(t); });
    readySub_ = animator_->PictureReady().Subscribe([this](TexturePtr t) { imageReady_.Raise(t); });
    sizeSub_ = animator_->ViewSizeChanged().Subscribe([this](Engine::Vector2 size) {
        viewSize_ = size;
        ContinueLoading();
    });
    loadedSub_ = loader_->PictureLoaded().Subscribe([this](MaterialPtr m, TexturePtr t) {
        // Must be cleared before ContinueLoading, which returns at once while a load is marked as
        // running.
        downloading_ = false;
        animator_->Animate(m, t);
        ContinueLoading();
    });
    unchangedSub_ = loader_->PictureUnchanged().Subscribe([this] {
        downloading_ = false;
        ContinueLoading();
    });
    failedSub_ = loader_->LoadingFailed().Subscribe([this] {
        downloading_ = false;
        loadingFailed_ = true;
        // The remaining stages are dropped; loadingFailed_ remembers the failure until the network
        // is reported available.
        picturesQueue_.clear();
    });
    updateManager_ = ServiceInitializer::Instance<Service::IUpdateManager>();
    if (updateManager_)
        updateManager_->Subscribe(Service::UpdateEvent::NetworkAvailable,
                                  Service::RequestUpdateEventHandler::Of(this, &MediaPicture::OnNetworkAvailable));
}

void MediaPicture::RemoveDelegates() {
    // The flag makes a second call, from the destructor after OnDestroy, do nothing.
    if (!initDelegates_) return;
    initDelegates_ = false;
    animator_->PictureHid().Unsubscribe(hidSub_);
    animator_->PictureReady().Unsubscribe(readySub_);
    animator_->ViewSizeChanged().Unsubscribe(sizeSub_);
    loader_->PictureLoaded().Unsubscribe(loadedSub_);
    loader_->LoadingFailed().Unsubscribe(failedSub_);
    loader_->PictureUnchanged().Unsubscribe(unchangedSub_);
    // The manager is only touched if it is still the registered one.
    if (updateManager_ && updateManager_ == ServiceInitializer::Instance<Service::IUpdateManager>())
        updateManager_->Unsubscribe(Service::UpdateEvent::NetworkAvailable,
                                    Service::RequestUpdateEventHandler::Of(this, &MediaPicture::OnNetworkAvailable));
}

void MediaPicture::RebuildQueue() { picturesQueue_.assign(order.begin(), order.end()); }

void MediaPicture::Initialize(ImageMediaItemPtr media, IMediaDataProvider* provider) {
    // Zero means that no full size was requested yet for this media.
    remoteLoadSize_ = {0, 0};
    InitDelegates();
    if (!loader_ || !animator_) return;
    // Comes before ResetView, so the old textures are returned through the loader itself, not
    // through hidden events.
    loader_->Init(std::move(media), provider);
    // Only media that replaces earlier media restarts the stages and blanks the view. The first
    // one carries on with the queue, so a dummy already on screen stays.
    if (initWithMedia_) {
        RebuildQueue();
        animator_->ResetView();
        downloading_ = false;
    }
    initWithMedia_ = true;
    ContinueLoading();
}

void MediaPicture::Reset() {
    initWithMedia_ = false;
    RebuildQueue();
    if (!picturesQueue_.empty() && picturesQueue_.front() == PictureType::Dummy) {
        InitDelegates();
        if (!animator_) return;
        animator_->ResetView();
        ContinueLoading();
    }
}

void MediaPicture::ContinueLoading() {
    if (downloading_ || !loader_) return;
    if (!picturesQueue_.empty()) {
        PictureType t = picturesQueue_.front();
        bool hasFull =
            std::find(picturesQueue_.begin(), picturesQueue_.end(), PictureType::FullSize) != picturesQueue_.end();
        // If the full size is ready at once, the dummy and thumbnail stages are skipped. An order
        // without a full-size stage never takes this path.
        if (initWithMedia_ && tryFastLoad && !IsZero(viewSize_) && hasFull && loader_->CanFastLoad(viewSize_)) {
            picturesQueue_.clear();
            LoadPicture(PictureType::FullSize, viewSize_);
        } else if (t == PictureType::Dummy) {
            // Removed before loading, because LoadDummy raises its event within the call and that
            // re-enters ContinueLoading; a dummy still in front would be loaded again without end.
            picturesQueue_.pop_front();
            LoadPicture(PictureType::Dummy, viewSize_);
        } else if (!IsZero(viewSize_) && initWithMedia_) {
            picturesQueue_.pop_front();
            LoadPicture(t, viewSize_);
        }
        return;
    }
    // All stages are done, so only a resize loads again. After a request for 300x200, a view of
    // 600x400 starts one more load; a resize during a load is noticed when that load reports back.
    if (autoResize && initWithMedia_ && !Same(viewSize_, remoteLoadSize_))
        LoadPicture(PictureType::FullSize, viewSize_);
}

void MediaPicture::LoadPicture(PictureType type, Engine::Vector2 size) {
    downloading_ = true;
    switch (type) {
    case PictureType::Dummy:
        // The dummy is chosen by screen size because it may be shown before the view size is
        // known.
        loader_->LoadDummy({static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
        break;
    // Zero size is the loader's request for a thumbnail.
    case PictureType::Thumbnail: loader_->Load({0, 0}); break;
    case PictureType::FullSize:
        // Stored before Load, so that an answer arriving within the call does not look like
        // another resize.
        remoteLoadSize_ = size;
        loader_->Load(size);
        break;
    }
}

void MediaPicture::OnNetworkAvailable() {
    if (!loadingFailed_) return;
    loadingFailed_ = false;
    remoteLoadSize_ = {0, 0};
    Reset();
}

} // namespace Morvane::Service::Media
