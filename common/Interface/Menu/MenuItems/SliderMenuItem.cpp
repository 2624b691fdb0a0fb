#include "common/Interface/Menu/MenuItems/SliderMenuItem.h"

#include "common/Interface/Controls/Slider.h"

namespace Morvane::Interface::Menu {

void SliderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    slider_ = cell->sceneObject()->GetComponentInChildren<Slider>(true);
    if (slider_) {
        slider_->OnChanged.Subscribe([this](Slider*, double progress, bool moving) {
            WriteValue(name_, static_cast<float>(progress));
            if (!moving) Perform("SliderStopped", name_);
        });
        slider_->OnSlideEnd.Subscribe([this](Slider*) { Perform("SliderEnded", name_); });
    } else {
        Engine::Debug::LogError("SliderMenuItem.Init: no slider in " + TemplatePath());
    }
    HideCell();
}

void SliderMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    if (slider_ && controller) slider_->Progress = controller->GetValue<float>(name_);
}

} // namespace Morvane::Interface::Menu
