#include "common/Interface/Menu/MenuItems/NestedListMenuItem.h"

#include "common/Interface/Menu/MenuItems/NestedList.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

void NestedListMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), nullptr);
    if (!cell) return;
    if (auto* node = Utils::FindChildRecursively(cell->sceneObject(), "List")) list_ = node->GetComponent<NestedList>();
    if (list_) {
        list_->Init(items_, controller);
        list_->NestedListItemSelected.Subscribe([this](int index) { WriteValue(name_, index); });
    } else {
        Engine::Debug::LogError("NestedListMenuItem.Init: no list in " + TemplatePath());
    }
    cell->Description(description_ ? Localization::Localize(*description_) : "");
    HideCell();
    if (parent) cell->sceneObject()->transform()->SetParent(parent->transform(), false);
}

float NestedListMenuItem::Space() {
    auto* cell = Control();
    if (!cell) return 0;
    float rowHeight = controller_ ? controller_->DefaultItemHeight() : 0;
    cell->UpdateHeight(rowHeight * static_cast<float>(items_.size()));
    return IsVisible() ? cell->GetHeight() : 0;
}

void NestedListMenuItem::Update(IMenuController* controller, Engine::SceneObject*) {
    if (!list_ || !controller) return;
    int value = controller->GetValue<int>(name_);
    if (value != list_->Variant()) list_->Variant(value);
}

} // namespace Morvane::Interface::Menu
