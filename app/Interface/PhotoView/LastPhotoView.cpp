/*
 * Connects the bar's buttons to the BackClicked and ExitClicked events and keeps a photo fitted to
 * the view. SetImage swaps the texture and forgets the last size; the crop itself is made by the
 * next OnLayout, which needs a texture to measure.
 */
#include "app/Interface/PhotoView/LastPhotoView.h"

#include "app/Interface/PhotoView/PhotoViewUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/NavigationBar.h"
#include "common/Utils/IAudio.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

void LastPhotoView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<LastPhotoView>("Morvane.Noctilo.LastPhotoView")
        .Inherit<Interface::Control>()
        .Field("_bar", &LastPhotoView::_bar)
        .Field("_image", &LastPhotoView::_image);
}

void LastPhotoView::Init() {
    if (isInitialized_) return;
    // Set before the bar is looked at, so _bar must be in place by the first call; later calls do
    // nothing.
    isInitialized_ = true;
    if (!_bar) return;
    _bar->ForceInit();
    if (auto* back = dynamic_cast<Interface::Button*>(_bar->LeftControl.get());
        back && back->sceneObject()->name() == "BackButton")
        back->OnButtonClick.Subscribe([this](Interface::Button*) { OnBackClicked(); });
    if (auto* close = dynamic_cast<Interface::Button*>(_bar->RightControl.get());
        close && close->sceneObject()->name() == "CloseButton") {
        close->OnButtonClick.Subscribe([this](Interface::Button*) { OnExitClicked(); });
        close->sceneObject()->SetActive(true);
    }
}

void LastPhotoView::OnEnableImplMorvane() {
    Init();
    if (!_image) return;
    _image->BorderMax.x = 0;
    _image->BorderMax.y = _bar ? _bar->DesignSize.y : 0;
}

void LastPhotoView::SetImage(std::shared_ptr<Engine::Texture2D> texture) {
    if (!_image) return;
    if (!texture) {
        // Without a photo the sprite turns fully transparent; the next photo sets it back to
        // white.
        _image->color = Engine::Color(0, 0, 0, 0);
        _image->UpdateColors();
        return;
    }
    auto material = _image->ActualMaterial();
    if (!material || material->name != "SimpleColored") {
        if (auto shared = Engine::Resources::Load<Engine::Material>(kMaterial)) {
            // The loaded material is shared, so the sprite gets a copy; the name given to it lets
            // the test above recognise it and keep it for later photos.
            auto own = std::make_shared<Engine::Material>(*shared);
            own->name = "SimpleColored";
            _image->SetMaterial(own, true);
        }
    }
    _image->SetTexture(std::move(texture), true);
    _image->color = Engine::Color::white();
    _image->UpdateColors();
    // Makes the next OnLayout see a changed size, as the new photo may have other proportions even
    // if the view is unchanged.
    prevSize_ = {};
}

void LastPhotoView::OnLayout() {
    const Engine::Vector2 s = get_size(true);
    const Engine::Vector2 d(s.x - prevSize_.x, s.y - prevSize_.y);
    if (d.x * d.x + d.y * d.y < 1e-10f || !_image) return;
    auto texture = _image->texture();
    if (!texture) return;
    // Stored only once there is a photo, so a size change that came before it still leads to a
    // crop.
    prevSize_ = s;
    PhotoViewUtils::ApplyAspectFill(_image.get(), s,
                                    {static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void LastPhotoView::OnBackClicked() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    BackClicked.Raise(this);
}

void LastPhotoView::OnExitClicked() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    ExitClicked.Raise(this);
}

} // namespace Morvane::Noctilo
