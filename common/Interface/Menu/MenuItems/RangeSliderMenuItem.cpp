#include "common/Interface/Menu/MenuItems/RangeSliderMenuItem.h"

#include "common/Interface/Controls/RangeSlider.h"

namespace Morvane::Interface::Menu {

void RangeSliderMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    slider_ = cell->sceneObject()->GetComponentInChildren<RangeSlider>(true);
    if (slider_) {
        slider_->OnChanged.Subscribe([this](RangeSlider*, FloatRange range, bool moving) {
            WriteValue(name_, FloatRange(range.Low(), range.Length()));
            if (!moving) Perform("RangeSliderStopped", name_);
        });
        slider_->OnSlideEnd.Subscribe([this](RangeSlider*) { Perform("RangeSliderEnded", name_); });
    } else {
        Engine::Debug::LogError("RangeSliderMenuItem.Init: no range slider in " + TemplatePath());
    }
    HideCell();
}

void RangeSliderMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    if (!slider_ || !controller) return;
    FloatRange value = controller->GetValue<FloatRange>(name_);
    slider_->Progress = FloatRange(value.Low(), value.Length());
}

} // namespace Morvane::Interface::Menu
