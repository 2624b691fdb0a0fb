/*
 * Keeps the strings of one entry together with the last style colours seen, from which the shown
 * text is rebuilt.
 */
#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface::Menu {

// One how-to or glossary entry: a coloured title over its text; it takes no taps.
class HowToMenuItem : public MenuItem {
public:
    HowToMenuItem(std::string name, std::string title, std::string text, std::string templateName = "ListItemHowTo")
        : MenuItem(std::move(templateName)), name_(std::move(name)), title_(std::move(title)), text_(std::move(text)) {}
    std::string Name() const override { return name_.empty() ? "Credits" : name_; }
    float Space() override { return SpaceOfCell(0); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    // Depends on the stored colours, so a call before the first Update gives a tag of "#00000000".
    std::string Text() const;

private:
    std::string name_, title_, text_;
    // Both start as transparent black; the first Update replaces them with style colours that
    // differ.
    Engine::Color color_{0, 0, 0, 0}, color2_{0, 0, 0, 0};
};

} // namespace Morvane::Interface::Menu
