#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// The observer's place: title and comment read afresh every frame from
// "Location" and "LocationComment"; a tap opens the place picker.
class LocationMenuItem : public MenuItem {
public:
    explicit LocationMenuItem(std::string templateName) : MenuItem(std::move(templateName)) {}
    std::string Name() const override { return "Location"; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;

protected:
    void OnTap() override;
};

} // namespace Morvane::Interface::Menu
