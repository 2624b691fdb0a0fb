#pragma once
#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Interface {

// The cell at the end of a list that asks for more entries; its icon turns
// into a waiting wheel while they load.
class LoadMoreListItem : public ListItem {
public:
    Control* _pictureControl = nullptr;
    Control* _icon = nullptr;
    Control* _wheel = nullptr;

    void Awake() override;
    void StartWait();
};

} // namespace Morvane::Interface
