/*
 * Builds and drives two kinds of picture cell. The media cell hands loading and scaling to its
 * media picture and animator, and passes their ready event on. The sprite cell holds its own
 * texture: Init and Progress only mark it for scaling, and the next OnLayout does the work and
 * raises ImageReady. In both, Progress carries the state of a zoom to the scaling code.
 */
#include "common/Interface/GalleryView/GridPicture.h"

#include <algorithm>

#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Interface {

// The mark counts only when it exists, its own object is active and the component is enabled.
bool GridPicture::IsSpecial() const { return special && special->sceneObject()->activeSelf() && special->enabled(); }

void GridPicture::IsSpecial(bool value) {
    if (special) special->sceneObject()->SetActive(value);
}

void GridPicture::OnClick(Engine::Vector2) { PictureClick.Raise(Id()); }

GridMediaPicture* GridMediaPicture::Create(Engine::SceneObject* parent, int scaleMode) {
    auto* node = Engine::SceneObject::Create("Cell", parent);
    // Kept inactive until the end, so the cell goes live only with its picture, scaler and sprite
    // all in place.
    node->SetActive(false);
    auto* cell = node->AddComponent<GridMediaPicture>();
    cell->forcedScale = 1;
    auto* pictureNode = Engine::SceneObject::Create("Picture", node);
    auto* animator = pictureNode->AddComponent<Service::Media::SimpleAnimator>();
    animator->forcedScale = 1;
    animator->Anchor = {BOTH_SIDE, BOTH_SIDE};
    animator->scaleMode = scaleMode;
    animator->sprite = Engine::SceneObject::Create("Sprite", pictureNode)->AddComponent<Sprite>();
    animator->sprite->forcedScale = 1;
    animator->sprite->uv_width = animator->sprite->uv_height = 1; // the scale mode sets the window
    pictureNode->AddComponent<Service::Media::Loader>();
    cell->picture = pictureNode->AddComponent<Service::Media::MediaPicture>();
    cell->scaler = animator;
    node->SetActive(true);
    return cell;
}

// A null item leaves the cell as it was. Media is set even without a picture, so Id() still
// answers.
void GridMediaPicture::Init(Service::Media::ImageMediaItemPtr item, Service::Media::IMediaDataProvider* provider) {
    if (!item) return;
    Media = std::move(item);
    if (!picture) return;
    picture->Initialize(Media, provider);
    // Subscribed once per cell: a second Init with another item must not make ImageReady fire
    // twice.
    if (!readySubscription_)
        readySubscription_ =
            picture->ImageReady().Subscribe([this](Service::Media::TexturePtr) { ImageReady.Raise(); });
}

void GridMediaPicture::Progress(float value) {
    if (!scaler || value == scaler->ModeProgress()) return;
    // The intermediate sizes of a zoom must not reload the picture.
    scaler->BlockViewSizeChanged = value != 1;
    // At value 1 the block is already lifted here, so the final size can take effect.
    scaler->ModeProgress(value);
}

void GridMediaPicture::ShowPictureOf(const GridMediaPicture& other) {
    if (!scaler || !other.scaler || !other.scaler->sprite || !other.scaler->Shown()) return;
    // The material is copied below, so changes made to this page's material leave the other cell's
    // alone.
    auto material = other.scaler->sprite->ActualMaterial();
    if (!material) return;
    // The other's texture is its loader's: this one's loader never unloads a texture it did not load.
    scaler->Animate(std::make_shared<Engine::Material>(*material), other.scaler->Shown());
}

// Scaling waits for OnLayout, where the cell's size is known.
void GridSpritePicture::Init(const std::string& id, std::shared_ptr<Engine::Texture2D> texture) {
    if (!texture || !image) return;
    imageId = id;
    texture_ = std::move(texture);
    image->SetTexture(texture_);
    ImageSize = {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    needScale = true;
}

void GridSpritePicture::Progress(float value) {
    if (value == ModeProgress) return;
    ModeProgress = value;
    needScale = true;
}

void GridSpritePicture::LoadDummy() {
    if (!dummy) return;
    // The placeholder is picked by its side in pixels: for a 100 x 180 cell at scale 2 that is 200
    // as a thumbnail and 360 otherwise.
    const float side = isThumbnail ? DesignSize.x : std::max(DesignSize.x, DesignSize.y);
    dummyTexture_ = Engine::Resources::Load<Engine::Texture2D>(ScalerHelper::DummyResourcePath(PixelScale() * side));
    if (!dummyTexture_ || dummyTexture_->width() <= 0) return;
    dummy->SetTexture(dummyTexture_);
    // Fills the width and keeps the texture's proportions: a 200 x 100 texture in a cell 120 wide
    // is 60 high.
    dummy->DesignSize = {DesignSize.x,
                         DesignSize.x * static_cast<float>(dummyTexture_->height()) / dummyTexture_->width()};
}

// Runs often, so the placeholder is reloaded only on a new size and the picture scaled only when
// marked. ImageReady therefore follows each rescale, zoom steps included, and not just the first.
void GridSpritePicture::OnLayout() {
    if (size != lastSize) {
        lastSize = size;
        LoadDummy();
        needScale = true;
    }
    if (texture_ && needScale && image) {
        needScale = false;
        ScalerHelper::Scale(scaleMode, image, ImageSize, size, ModeProgress, PixelScale());
        ImageReady.Raise();
    }
    if (dummy) dummy->sceneObject()->SetActive(!texture_);
    if (image) image->sceneObject()->SetActive(texture_ != nullptr);
}

void GridSpritePicture::OnDestroy() {
    // The sprite lets go of the texture before the cell drops its own share.
    if (image) image->SetTexture(nullptr);
    texture_.reset();
}

} // namespace Morvane::Interface
