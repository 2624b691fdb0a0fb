#pragma once
#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Interface {

class ListControl;

// A list item whose body is a nested list, as tall as the nested list's rows
// (every row as tall as its first).
class ListItemNested : public ListItem {
public:
    ListControl* _nestedList = nullptr;

    void FloatingHeightLayout() override;
};

} // namespace Morvane::Interface
