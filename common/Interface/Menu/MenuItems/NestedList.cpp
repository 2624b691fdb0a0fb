#include "common/Interface/Menu/MenuItems/NestedList.h"

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"

namespace Morvane::Interface::Menu {

void NestedList::Init(std::vector<std::string> texts, IMenuController* controller) {
    texts_ = std::move(texts);
    controller_ = controller;
}

void NestedList::Variant(int value) {
    if (value == variant_) return;
    variant_ = value;
    ResetContent();
}

int NestedList::ItemCount(int) { return static_cast<int>(texts_.size()); }

float NestedList::GetItemSpace(int, int) { return controller_ ? controller_->DefaultItemHeight() : 0; }

Interface::Control* NestedList::CreateItem(int section, int index) {
    auto* row = Utils::CreateComponent<ListItem>(itemTemplate);
    if (!row) {
        Engine::Debug::LogError("NestedList.CreateItem: no row in " + itemTemplate);
        return nullptr;
    }
    bool chosen = index == variant_;
    if (auto* mark = Utils::CreateComponent<SpriteBase>("Templates/Interface/Menu/Icons/CheckMark")) {
        row->Right(mark);
        mark->sceneObject()->SetActive(chosen);
    }
    row->Title(Localization::Localize(texts_.at(static_cast<std::size_t>(index))));
    if (auto* enable = Utils::FindChildRecursively(row->sceneObject(), "enable")) enable->SetActive(chosen);
    row->OnButtonClick.Subscribe([this, section, index](Button*) { OnItemClick(section, index); });
    MenuItem::Restyle(row->sceneObject());
    SeparatorArgs args;
    args.Index = index;
    args.IsFirstItem = IsFirstItemInSection(section, index);
    args.IsLastItem = IsLastItemInSection(section, index);
    row->UpdateTopSeparator(GetSeparatorState(SeparatorPosition::Top, args));
    row->UpdateBottomSeparator(GetSeparatorState(SeparatorPosition::Bottom, args));
    return row;
}

void NestedList::OnItemClick(int, int index) {
    variant_ = index;
    NestedListItemSelected.Raise(index);
    ResetContent();
}

SeparatorState NestedList::GetSeparatorState(SeparatorPosition position, const SeparatorArgs& args) {
    return controller_ ? controller_->ItemSeparatorState(position, args) : SeparatorState::None;
}

} // namespace Morvane::Interface::Menu
