/*
 * Puts each new picture on whichever of two sprites is behind, brings that one forward by its
 * depth, and leaves the old picture on the other. The texture size of each sprite is kept, so
 * layout can fit both again when the view size or the mode progress changes.
 */
#include "common/Services/Media/MediaPicture/SequentialView.h"

#include "platform/Scene/Transform.h"

namespace Morvane::Service::Media {

namespace {
void SetDepth(Interface::SpriteBase* sprite, float z) {
    if (!sprite) return;
    Engine::Vector3 p = sprite->transform()->localPosition();
    sprite->transform()->SetLocalPosition(Engine::Vector3(p.x, p.y, z));
}
} // namespace

void SequentialView::ShowInFront(const MaterialPtr& material, const TexturePtr& texture) {
    // The flip comes first, so Front() below is the sprite that was behind and still holds the
    // older picture.
    firstInFront_ = !firstInFront_;
    SetDepth(Front(), -zOffset);
    SetDepth(Back(), zOffset);
    Interface::SpriteBase* front = Front();
    if (!front) return;
    front->SetMaterial(material, true);
    front->SetTexture(texture, true);
    Engine::Vector2 textureSize =
        texture ? Engine::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                : Engine::Vector2(0, 0);
    Scale(front, textureSize);
    (firstInFront_ ? textureSize1_ : textureSize2_) = textureSize;
}

void SequentialView::OnLayout() {
    Engine::Vector2 d(size.x - prevSize_.x, size.y - prevSize_.y);
    // Compares squared lengths, so a difference under about 0.00001 counts as no change.
    bool changed = d.x * d.x + d.y * d.y >= 1e-10f;
    if (changed) sizeChanged_.Raise(size);
    if (changed || needScale_) {
        prevSize_ = size;
        needScale_ = false;
        Scale(sprite1, textureSize1_);
        Scale(sprite2, textureSize2_);
    }
    for (Interface::SpriteBase* s : {sprite1, sprite2})
        if (s) s->sceneObject()->SetActive(s->alpha > 0 && s->texture() != nullptr);
}

} // namespace Morvane::Service::Media
