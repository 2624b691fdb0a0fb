#include "common/Interface/Menu/MenuItems/RateMenuItem.h"

#include <algorithm>

#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

namespace {
void Width(Button* button, float width) {
    if (button && button->DesignSize.x != width) button->DesignSize.x = width;
}
} // namespace

void RateMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    auto* cell = MakeCell(builder, TemplatePath(), parent);
    if (!cell) return;
    if (auto* holder = Utils::FindChildRecursively(cell->sceneObject(), "Stars")) {
        for (int i = 0; i < 5; ++i) {
            auto* node = holder->Find("star" + std::to_string(i));
            auto* star = node ? node->GetComponent<CheckBox>() : nullptr;
            stars_[static_cast<std::size_t>(i)] = star;
            if (!star) continue;
            star->SetOn(true);
            star->OnButtonClick.Subscribe([this, star](Button*) { OnStar(star); });
        }
    }
    if (auto* node = Utils::FindChildRecursively(cell->sceneObject(), "ButtonSubmit")) {
        buttonSubmit_ = node->GetComponent<Button>();
        if (buttonSubmit_) {
            auto* parentControl =
                cell->sceneObject()->transform()->parent()
                    ? cell->sceneObject()->transform()->parent()->sceneObject()->GetComponent<Interface::Control>()
                    : nullptr;
            float parentWidth = parentControl ? parentControl->get_size(true).x : 0;
            Width(buttonSubmit_.get(), std::min(parentWidth, 120.0f));
            buttonSubmit_->OnButtonClick.Subscribe([this](Button*) { OnSubmit(); });
        }
    }
    if (textColorTag_ && cell->_title) cell->_title->colorTag = *textColorTag_;
    cell->Title(Localization::Localize(text_));
    HideCell();
}

void RateMenuItem::OnStar(CheckBox* star) {
    bool on = true;
    for (auto& each : stars_) {
        if (!each) continue;
        each->SetOn(on);
        if (each.get() == star) on = false;
    }
}

int RateMenuItem::Rating() const {
    return static_cast<int>(std::count_if(stars_.begin(), stars_.end(), [](auto& s) { return s && s->GetOn(); }));
}

void RateMenuItem::OnSubmit() {
    Click();
    Perform("RateWithValue", std::to_string(Rating()));
}

void RateMenuItem::Update(IMenuController*, Engine::SceneObject*) {
    auto* cell = Control();
    if (cell) Width(buttonSubmit_.get(), std::min(cell->get_size(true).x - 220.0f, 120.0f));
}

} // namespace Morvane::Interface::Menu
