/*
 * Shows one picture in steps: ShowDummy puts up a placeholder, Request asks the source for the
 * thumbnail, and an accepted thumbnail leads to a request for the full image when isThumb is
 * false. Answers come back through a handler and pass through Show, which drops those for another
 * id. Materials are told apart by name prefix, so the names given by CopyOf matter to
 * ChooseMaterial and DestroyTexture.
 */
#include "common/Interface/Controls/GalleryPicture.h"

#include "common/Interface/Controls/IPictureSource.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Interface {

namespace {

// A copy of a material template, named as the template.
std::shared_ptr<Engine::Material> CopyOf(const std::shared_ptr<Engine::Material>& original) {
    auto copy = std::make_shared<Engine::Material>(*original);
    std::string name = original->name;
    const std::string clone = "(Clone)";
    // Only the first "(Clone)" is cut: "Photo(Clone)" becomes "Photo". The shorter name then
    // serves as the prefix that StartsWith looks for in the sprite's material name.
    if (auto at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
    copy->name = name;
    return copy;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

} // namespace

void GalleryPicture::Awake() {
    Control::Awake();
    ShowDummy();
    Request(true);
}

void GalleryPicture::Request(bool thumb) {
    if (!imageId || !pictureProvider) return;
    // The handler holds a Ref and not this, since the answer may come after the picture is
    // destroyed.
    auto handler = [ref = Engine::Ref<GalleryPicture>(this), thumb](const std::string& id,
                                                                    std::shared_ptr<Engine::Texture2D> t) {
        if (GalleryPicture* self = ref.get()) thumb ? self->OnThumb(id, std::move(t)) : self->OnImage(id, std::move(t));
    };
    pictureProvider->GetTextureByMediaId(*imageId, thumb, handler);
}

void GalleryPicture::Initialize(IPictureSource* source, std::optional<std::string> id, bool isThumbMasked) {
    // The mask flag and the source are set before the id, because ImageId sends its request at
    // once and OnThumb reads the flag. An id equal to the current one starts no new request.
    _isThumbMasked = isThumbMasked;
    pictureProvider = source;
    ImageId(std::move(id));
}

void GalleryPicture::ImageId(std::optional<std::string> id) {
    if (id == imageId) return;
    imageId = std::move(id);
    // Zeroed so that ShowDummy's call to ImageSize sees a change and lays out the placeholder even
    // when the last picture had the same size.
    imageSize = {};
    ShowDummy();
    Request(true);
}

void GalleryPicture::IsThumb(bool value) {
    if (value == isThumb) return;
    isThumb = value;
    if (!isThumb) Request(false);
}

bool GalleryPicture::HasMedia() const { return imageId && pictureProvider && pictureProvider->HasMediaSizes(*imageId); }

void GalleryPicture::ImageMode(int mode) {
    if (mode == imageMode) return;
    imageMode = mode;
    Layout(get_parent());
}

void GalleryPicture::ImageSize(Engine::Vector2 size) {
    if ((size - imageSize).sqrMagnitude() < 1e-10f) return;
    imageSize = size;
    Layout(get_parent());
}

std::shared_ptr<Engine::Material> GalleryPicture::DummyMaterial(bool thumb) {
    // Made once and kept, so thumb counts only in the call that creates the material. A null
    // result is not kept: a later call tries again.
    if (dummyMaterial) return dummyMaterial;
    if (_dummyMaterial) {
        dummyMaterial = CopyOf(_dummyMaterial);
        if (!dummyMaterial->mainTexture() && pictureProvider)
            dummyMaterial->SetMainTexture(
                Engine::Resources::Load<Engine::Texture2D>(pictureProvider->DummyPath(thumb)));
    } else if (pictureProvider) {
        dummyMaterial = pictureProvider->DummyMaterial(thumb);
    }
    return dummyMaterial;
}

std::shared_ptr<Engine::Material> GalleryPicture::ImageMaterial() {
    if (imageMaterial) return imageMaterial;
    if (_imageMaterial) imageMaterial = CopyOf(_imageMaterial);
    else if (pictureProvider) imageMaterial = pictureProvider->ImageMaterial();
    return imageMaterial;
}

// Clears the texture only from a material whose name starts with the image material's name; a
// placeholder with a different name keeps its own.
void GalleryPicture::DestroyTexture() {
    if (!imageSprite) return;
    auto current = imageSprite->ActualMaterial();
    auto image = ImageMaterial();
    if (current && image && StartsWith(current->name, image->name) && current->mainTexture())
        current->SetMainTexture(nullptr); // the last holder of a loaded picture lets it go
}

void GalleryPicture::ShowDummy() {
    if (!imageSprite || !pictureProvider) return;
    // Must come before SetMaterial, because DestroyTexture looks at the material the sprite holds
    // now.
    DestroyTexture();
    auto dummy = DummyMaterial(isThumb);
    imageSprite->SetMaterial(dummy, true);
    if (dummy) imageSprite->SetTexture(std::dynamic_pointer_cast<Engine::Texture2D>(dummy->mainTexture()), true);
    isDummy = true;
    auto tex = dummy ? dummy->mainTexture() : nullptr;
    ImageSize(tex ? Engine::Vector2(static_cast<float>(tex->width()), static_cast<float>(tex->height()))
                  : Engine::Vector2());
    imageUpdated.Raise();
}

void GalleryPicture::ChooseMaterial(bool masked) {
    auto target = masked ? maskMaterial : ImageMaterial();
    auto current = imageSprite->ActualMaterial();
    // A current name such as "Photo (Instance)" still matches the target "Photo", and the sprite
    // keeps its material. Without a target, a current material stays as well.
    if (!current || (target && !StartsWith(current->name, target->name))) imageSprite->SetMaterial(target, true);
}

bool GalleryPicture::Show(const std::string& mediaId, const std::shared_ptr<Engine::Texture2D>& texture, bool masked) {
    // The id may have changed since the request. A false result also keeps OnThumb from asking for
    // the full image.
    if (!texture || !imageSprite || !imageId || mediaId != *imageId) return false;
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    ChooseMaterial(masked);
    imageSprite->SetTexture(texture, true);
    isDummy = false;
    ImageSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    imageUpdated.Raise();
    return true;
}

void GalleryPicture::OnThumb(const std::string& mediaId, std::shared_ptr<Engine::Texture2D> texture) {
    if (Show(mediaId, texture, _isThumbMasked) && !isThumb) Request(false);
}

void GalleryPicture::OnImage(const std::string& mediaId, std::shared_ptr<Engine::Texture2D> texture) {
    Show(mediaId, texture, false);
}

void GalleryPicture::OnClick(Engine::Vector2) {
    if (OnPictureClick && imageId) OnPictureClick(*imageId);
}

void GalleryPicture::OnLayout() {
    ScalerHelper::Scale(imageMode, imageSprite, imageSize, size, modeProgress, PixelScale());
}

} // namespace Morvane::Interface
