#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Search/SearchItem.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Noctilo {

// A category or action row of the sky search (a group of objects, find more,
// no more). Never indexed: such rows are reached by browsing only. Its kind
// picks its icon; its display name is its name in the "name" table unless set.
class GroupSearchItem : public Interface::SearchItem {
public:
    GroupSearchItem(const std::u16string& name, bool isAccessible, bool isSelectable);
    GroupSearchItem(Sky::SkyObjectType type, const std::u16string& name, bool isAccessible, bool isSelectable);

    const std::u16string& displayName() const override;
    void displayName(std::u16string value) override { displayName_ = std::move(value); }
    std::shared_ptr<Engine::Texture2D> itemImage() const override;
    void itemImage(std::shared_ptr<Engine::Texture2D> value) override { image_ = std::move(value); }

    Sky::SkyObjectType Type() const { return type_; }
    // The icon's resource path for a kind, empty for kinds without one.
    static std::string IconPath(Sky::SkyObjectType type, float pixelScale);

private:
    Sky::SkyObjectType type_ = Sky::SkyObjectType::None;
    mutable std::optional<std::u16string> displayName_;
    mutable std::optional<std::shared_ptr<Engine::Texture2D>> image_;
};

} // namespace Morvane::Noctilo
