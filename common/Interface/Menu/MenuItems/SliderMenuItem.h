#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class Slider;
}

namespace Morvane::Interface::Menu {

// A float parameter on a slider: each change writes the float; lifting the
// finger performs "SliderStopped" and the slide's end "SliderEnded", both
// with the parameter's name.
class SliderMenuItem : public MenuItem {
public:
    SliderMenuItem(std::optional<std::string> name, std::string templateName)
        : MenuItem(std::move(templateName)), name_(name.value_or("")) {}
    std::string Name() const override { return name_; }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    Slider* SliderControl() const { return slider_.get(); }

private:
    Engine::Ref<Slider> slider_;
    std::string name_;
};

} // namespace Morvane::Interface::Menu
