#include "common/Interface/Menu/MenuItems/NewsFeedMenuItem.h"

#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface::Menu {

void NewsFeedMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    BuildCell(builder, TemplatePath(), parent);
    if (auto* cell = Control(); cell && builder) {
        counter_ =
            builder->CreateWithFullPath<SpriteText>("Templates/Interface/NewsFeed/MenuItemCounter", nullptr, true);
        if (counter_) cell->Right(counter_.get());
        OnUpdateNewsCount(newItemCount_);
    }
    HideCell();
}

void NewsFeedMenuItem::OnUpdateNewsCount(int count) {
    newItemCount_ = count;
    if (!counter_) return;
    counter_->Text(CounterText(count));
    if (auto* cell = Control(); cell && cell->Right()) cell->Right()->sceneObject()->SetActive(count > 0);
}

} // namespace Morvane::Interface::Menu
