/*
 * Builds the row for one app and completes it in two stages. Init makes the cell, sets title,
 * description, icon frame and running wait wheel, then asks for the icon. The callback of that
 * load passes the texture to PlaceIcon, which hangs it in the frame and stops the wheel. Without a
 * frame no load is started, so the row stays without an icon.
 */
#include "common/Interface/Menu/MenuItems/AppMenuItem.h"

#include <exception>

#include "common/Interface/Controls/SimpleWaitWheel.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/AppIconsLoader.h"
#include "common/Utils.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

// Reports the cell's own height, which may differ from the controller's default; the height is
// updated first so that GetHeight is read afterwards. Without a cell, or while invisible, the row
// takes 0.
float AppMenuItem::Space() {
    auto* cell = Control();
    if (!cell) return 0;
    cell->UpdateHeight(controller_ ? controller_->DefaultItemHeight() : 0);
    return IsVisible() ? cell->GetHeight() : 0;
}

void AppMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    Restyle();
    cell->Title(Localization::Localize(appInfo_.Title));
    std::string descriptionKey = "APP_DESCRIPTION_" + appInfo_.Identifier;
    std::string description = Localization::Localize(descriptionKey);
    // A result equal to its key counts as no translation, so the raw key never shows as the
    // comment.
    cell->Comment(description != descriptionKey ? description : "");
    frame_ = builder->CreateWithFullPath<Interface::Control>("Templates/Interface/Menu/Icons/Icon", nullptr, true);
    if (frame_) cell->Left(frame_.get());
    // The wheel starts before the load, so a callback that came at once could still stop it.
    if (auto* wheel = cell->sceneObject()->GetComponentInChildren<SimpleWaitWheel>(true))
        wheel->sceneObject()->SetActive(true);
    if (frame_) {
        // Design width to pixels: a frame 40 wide at a scale of 2 asks for an 80 pixel icon.
        double pixels = frame_->DesignSize.x * Utils::PixelScale(0);
        // The token dies with the row. A callback that arrives later finds it expired and returns
        // before it touches this.
        std::weak_ptr<bool> alive = alive_;
        Apps::AppIconsLoader::Load(appInfo_, pixels,
                                   [this, alive](const Apps::AppInfo&, std::shared_ptr<Engine::Texture2D> texture) {
                                       if (alive.expired() || !texture) return;
                                       PlaceIcon(texture);
                                   });
    }
    SubscribeRowTap();
    HideCell();
}

void AppMenuItem::PlaceIcon(const std::shared_ptr<Engine::Texture2D>& texture) {
    auto* cell = Control();
    if (!cell || !frame_) return;
    try {
        texture->name = appInfo_.Name;
        texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
        auto* image = Utils::CreateComponent<Sprite>("Templates/Interface/Menu/Icons/Image");
        if (!image) throw std::runtime_error("no such template");
        image->SetTexture(texture);
        image->sceneObject()->SetLayerRecursively(frame_->sceneObject()->layer());
        image->sceneObject()->transform()->SetParent(frame_->sceneObject()->transform(), false);
        // The wheel stops only once the picture hangs in the frame; after an exception it keeps
        // turning.
        if (auto* wheel = cell->sceneObject()->GetComponentInChildren<SimpleWaitWheel>(true))
            wheel->sceneObject()->SetActive(false);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(std::string("LOADING ERROR: Templates/Interface/Menu/Icons/Image exception: ") +
                                failure.what());
    }
}

} // namespace Morvane::Interface::Menu
