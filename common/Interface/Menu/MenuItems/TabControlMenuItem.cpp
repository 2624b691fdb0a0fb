#include "common/Interface/Menu/MenuItems/TabControlMenuItem.h"

#include "common/Interface/Controls/TabControl.h"

namespace Morvane::Interface::Menu {

float TabControlMenuItem::Space() {
    auto* cell = Control();
    if (!cell) return 0;
    cell->UpdateHeight(0);
    return IsVisible() ? cell->DesignSize.y : 0;
}

void TabControlMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    tabControl_ = cell->sceneObject()->GetComponentInChildren<TabControl>(true);
    if (tabControl_) {
        tabControl_->OnElementSelected.Subscribe([this](TabControl*, Button* sender) {
            Click();
            if (sender) WriteValue(name_, sender->sceneObject()->name());
        });
    } else {
        Engine::Debug::LogError("TabControlMenuItem.Init: no tab row in " + TemplatePath());
    }
    HideCell();
}

void TabControlMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    if (!tabControl_ || !controller) return;
    std::string value = controller->GetValue<std::string>(name_);
    if (tabControl_->Selected != value) tabControl_->SelectElement(value, true);
}

} // namespace Morvane::Interface::Menu
