#pragma once
#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Interface::Menu {

// The copyright cell: its description's links can be tapped and open through
// the open-URL manager, whose allow-list guards addresses that came from
// downloaded texts.
class ListItemCopyright : public ListItem {
public:
    void InitDescriptionForHref();
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;

private:
    int subscription_ = 0;
};

} // namespace Morvane::Interface::Menu
