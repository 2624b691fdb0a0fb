/*
 * Supplies the text and icon of rows that stand for a group or an action instead of one sky
 * object. Both are worked out on first request and kept, and a value given through a setter takes
 * their place.
 */
#include "app/Interface/SearchView/GroupSearchItem.h"

#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Text/Utf16.h"

namespace Morvane::Noctilo {

using Sky::SkyObjectType;

GroupSearchItem::GroupSearchItem(const std::u16string& name, bool isAccessible, bool isSelectable)
    : GroupSearchItem(SkyObjectType::None, name, isAccessible, isSelectable) {}

GroupSearchItem::GroupSearchItem(SkyObjectType type, const std::u16string& name, bool isAccessible, bool isSelectable)
    : type_(type) {
    // The parameter hides the setter of the same name, so the call has to go through this.
    this->name(name);
    this->isAccessible(isAccessible);
    this->isSelectable(isSelectable);
    isSearchable(false);
}

// The text is kept once localized, so a name changed after the first call no longer alters it.
const std::u16string& GroupSearchItem::displayName() const {
    if (!displayName_)
        displayName_ = Engine::Utf16::FromUtf8(Localization::Localize(Engine::Utf16::ToUtf8(name()), "name"));
    return *displayName_;
}

std::string GroupSearchItem::IconPath(SkyObjectType type, float pixelScale) {
    std::string path;
    bool scaled = true;
    switch (type) {
    case SkyObjectType::None: path = "Textures/Interface/Search/Other/Search"; break;
    case SkyObjectType::MeteorShower: path = "Textures/Interface/Search/Other/MeteorShower"; break;
    case SkyObjectType::Satellite:
        path = "Textures/Interface/Search/Other/Satellites";
        scaled = false;
        break;
    case SkyObjectType::Asteroid: path = "Textures/Interface/Search/Asteroids/Asteroid"; break;
    case SkyObjectType::Dwarf: path = "Textures/Interface/Search/Dwarfs/Dwarf"; break;
    case SkyObjectType::Comet: path = "Textures/Interface/Search/Other/Comet"; break;
    case SkyObjectType::Mission:
        path = "Textures/Interface/Search/Missions/Mission";
        scaled = false;
        break;
    default: return {};
    }
    // At scale 2 a comet gives ".../Comet@2x", at 1.5 plain ".../Comet"; satellites and missions
    // keep one path at every scale.
    if (scaled && pixelScale >= 2) path += "@2x";
    return path;
}

std::shared_ptr<Engine::Texture2D> GroupSearchItem::itemImage() const {
    // The optional tells "not asked yet" from "no icon": a null picture is stored as well, so a
    // kind without a path is not looked up again.
    if (!image_) {
        const std::string path = IconPath(type_, Utils::PixelScale(1));
        image_ = path.empty() ? nullptr : Engine::Resources::Load<Engine::Texture2D>(path);
    }
    return *image_;
}

} // namespace Morvane::Noctilo
