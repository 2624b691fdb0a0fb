#pragma once
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface::Menu {

// The inline list of choices inside a menu row: one row per choice, the
// chosen one checked. It never scrolls by itself: a vertical drag scrolls the
// page around it. Main thread only.
class NestedList : public ListControl {
public:
    using NestedListItemSelectedDelegate = Event<int>;

    std::string itemTemplate;
    NestedListItemSelectedDelegate NestedListItemSelected;

    void Init(std::vector<std::string> texts, IMenuController* controller);
    int Variant() const { return variant_; }
    void Variant(int value);

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;
    bool HasVerticalRespond() const override { return false; }
    virtual SeparatorState GetSeparatorState(SeparatorPosition position, const SeparatorArgs& args);

private:
    std::vector<std::string> texts_;
    MenuControllerRef controller_;
    int variant_ = 0;
};

} // namespace Morvane::Interface::Menu
