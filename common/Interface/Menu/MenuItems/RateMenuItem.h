#pragma once
#include <array>

#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class CheckBox;
}

namespace Morvane::Interface::Menu {

// The rating row: five stars (a tap sets the rating 1 to 5) and a submit
// button that performs "RateWithValue" with the number of stars on.
class RateMenuItem : public MenuItem {
public:
    RateMenuItem(std::optional<std::string> text, std::optional<std::string> textColorTag, std::string templateName)
        : MenuItem(std::move(templateName)), text_(text.value_or("")), textColorTag_(std::move(textColorTag)) {}
    std::string Name() const override { return text_; }
    float Space() override { return IsVisible() ? 80.0f : 0.0f; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    void OnStar(CheckBox* star);
    void OnSubmit();
    int Rating() const;
    Button* SubmitButton() const { return buttonSubmit_.get(); }
    CheckBox* Star(int index) const { return stars_.at(static_cast<std::size_t>(index)).get(); }

private:
    std::array<Engine::Ref<CheckBox>, 5> stars_;
    Engine::Ref<Button> buttonSubmit_;
    std::string text_;
    std::optional<std::string> textColorTag_;
};

} // namespace Morvane::Interface::Menu
