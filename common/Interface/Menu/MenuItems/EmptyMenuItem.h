#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A spacer of a fixed height in design units; a negative height asks the page for its free height.
class EmptyMenuItem : public MenuItem {
public:
    EmptyMenuItem(float height, std::string templateName) : MenuItem(std::move(templateName)), height_(height) {}
    std::string Name() const override { return "Empty"; }
    float Space() override { return height_; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override {
        MenuItem::Init(controller, builder, parent);
        MakeCell(builder, TemplatePath(), parent);
        HideCell();
    }

private:
    float height_;
};

} // namespace Morvane::Interface::Menu
