#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface {
class RangeSlider;
}

namespace Morvane::Interface::Menu {

// A float-range parameter on a two-thumb slider; "RangeSliderStopped" when the
// finger lifts, "RangeSliderEnded" at the slide's end.
class RangeSliderMenuItem : public MenuItem {
public:
    RangeSliderMenuItem(std::optional<std::string> name, std::string templateName)
        : MenuItem(std::move(templateName)), name_(name.value_or("")) {}
    std::string Name() const override { return name_; }
    float Space() override { return SpaceOfCell(0); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    RangeSlider* SliderControl() const { return slider_.get(); }

private:
    std::string name_;
    Engine::Ref<RangeSlider> slider_;
};

} // namespace Morvane::Interface::Menu
