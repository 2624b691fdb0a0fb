/*
 * Puts an adapter between the gallery picture control and the gallery provider. The base control
 * asks source_ for textures and placeholders, and source_ passes each request on to provider_,
 * adding the known media item and holding back thumbnails while the owner is not ready. While the
 * picture is enabled, a change of orientation requests the current image again and swaps its
 * texture in place.
 */
#include "common/Interface/NewsFeedView/NewsFeedPicture.h"

#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Orientation.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface::NewsFeed {

void NewsFeedPicture::Source::GetTextureByMediaId(const std::string& mediaId, bool thumb, TextureHandler handler) {
    if (!owner_.provider_) return;
    // A refused thumbnail is dropped, not queued: the handler is not called, so the picture has to
    // be requested again once the owner is ready. Full images skip this check.
    if (thumb && owner_.IsReadyToRequestImage && !owner_.IsReadyToRequestImage()) return;
    owner_.provider_->GetTextureByMediaId(mediaId, thumb, std::move(handler), owner_.mediaItem);
}

bool NewsFeedPicture::Source::HasMediaSizes(const std::string& mediaId) {
    return owner_.provider_ && owner_.provider_->HasMediaSizes(mediaId);
}

std::shared_ptr<Engine::Material> NewsFeedPicture::Source::DummyMaterial(bool isThumb) {
    return owner_.provider_ ? owner_.provider_->DummyMaterial(isThumb) : nullptr;
}

std::string NewsFeedPicture::Source::DummyPath(bool isThumb) {
    return owner_.provider_ ? owner_.provider_->DummyPath(isThumb) : std::string();
}

std::shared_ptr<Engine::Material> NewsFeedPicture::Source::ImageMaterial() {
    return owner_.provider_ ? owner_.provider_->ImageMaterial() : nullptr;
}

void NewsFeedPicture::Awake() {
    // The base asks its source, which is this picture's own adapter.
    if (provider_) pictureProvider = source_.get();
    GalleryPicture::Awake();
}

void NewsFeedPicture::Initialize(Service::Gallery::PictureProvider* provider, std::optional<std::string> id,
                                 std::shared_ptr<const Service::Gallery::MediaItem> item) {
    provider_ = provider;
    if (item) mediaItem = std::move(item);
    // provider_ and mediaItem are set before the base call because source_ reads both when the
    // base asks it for a texture. A null item leaves the held one in place, and a null provider
    // gives the base no source at all.
    GalleryPicture::Initialize(provider ? source_.get() : nullptr, std::move(id));
}

void NewsFeedPicture::OnEnableImplMorvane() {
    if (!orientationSubscription_)
        orientationSubscription_ = Orientation::Instance()->OrientationChanged.Subscribe([this] { OnScreenChanged(); });
}

void NewsFeedPicture::OnDisableImplMorvane() {
    // The orientation singleton may already be gone at shutdown, and asking for its instance then
    // is avoided; the id is cleared either way, so the next enable subscribes again.
    if (orientationSubscription_ && Orientation::HasInstance() && !Orientation::IsDestroyed())
        Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = 0;
}

void NewsFeedPicture::OnScreenChanged() {
    // A new screen size may want another attachment.
    if (!imageId || !provider_) return;
    auto id = *imageId;
    // The request goes through source_, so the readiness check holds for thumbnails here too. The
    // answer may come after this picture is destroyed or shows another id; the Ref covers the
    // first case and the id comparison the second.
    source_->GetTextureByMediaId(
        id, isThumb,
        [ref = Engine::Ref<NewsFeedPicture>(this)](const std::string& mediaId, std::shared_ptr<Engine::Texture2D> t) {
            if (NewsFeedPicture* self = ref.get()) {
                if (!t || !self->imageSprite || !self->imageId || mediaId != *self->imageId) return;
                self->imageSprite->SetTexture(t, true);
                self->ImageSize({static_cast<float>(t->width()), static_cast<float>(t->height())});
                self->imageUpdated.Raise();
            }
        });
}

void NewsFeedPicture::OnLayout() {
    // Cover fit: the thumbnail exactly, the full image enlarged by a tenth.
    if (!imageSprite || imageSize.x <= 0 || imageSize.y <= 0 || size.x <= 0 || size.y <= 0) return;
    // A 400 by 200 thumbnail in a 300 by 300 area is scaled by 1.5 to 600 by 300, so its sides run
    // past the area.
    ScalerHelper::Scale(isThumb ? ASPECT_FILL : ASPECT_FILL_TO_FIT_CALINFO, imageSprite, imageSize, size, 0,
                        PixelScale());
    // Reached only with a sprite and known sizes, so an image that cannot be scaled yet is not
    // made opaque here.
    imageSprite->alpha = 1;
}

} // namespace Morvane::Interface::NewsFeed
