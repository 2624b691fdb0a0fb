#include "common/Interface/Menu/MenuItems/ListItemCopyright.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/OpenURLManager.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Interface::Menu {

// Call it once per cell, since each call adds the description's height again: a 60 high cell with
// a 40 high description becomes 100, then 140.
void ListItemCopyright::InitDescriptionForHref() {
    if (!_description) return;
    float grow = _description->DesignSize.y;
    DesignSize.y += grow;
    if (_cellContainer) _cellContainer->BorderMin.y += grow;
    if (auto material = Engine::Resources::Load<Engine::Material>("Materials/TaggedTextWithAlpha"))
        _description->TextMaterial(std::make_shared<Engine::Material>(*material));
    MenuItem::Restyle(_description->sceneObject());
}

void ListItemCopyright::OnEnableImplMorvane() {
    ListItem::OnEnableImplMorvane();
    // A kept subscription is not doubled by a second enable, which would open each link twice.
    if (!_description || subscription_) return;
    subscription_ = _description->OpenHref.Subscribe(
        [](SpriteText*, const OpenHrefEventsArg& args) { OpenURLManager::Instance()->OpenURL(args.Href, true); });
}

void ListItemCopyright::OnDisableImplMorvane() {
    if (_description && subscription_) _description->OpenHref.Unsubscribe(subscription_);
    // Zero marks the cell as unsubscribed, so the next enable subscribes again.
    subscription_ = 0;
    ListItem::OnDisableImplMorvane();
}

} // namespace Morvane::Interface::Menu
