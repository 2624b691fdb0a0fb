#pragma once
#include "common/Interface/Controls/ListItem.h"

namespace Morvane::Interface::Menu {

class IMenuItem;

enum class SeparatorPosition { Top = 0, Bottom = 1 };

// The look of one separator line, as the list cell draws it.
using SeparatorState = ListItem::SeparatorState;

// What the controller is told to decide one separator of a cell: the item,
// its place in its section and its nearest visible neighbours (each may be none).
struct SeparatorArgs {
    int Index = 0;
    bool IsFirstItem = false;
    bool IsLastItem = false;
    IMenuItem* CurrentItem = nullptr;
    IMenuItem* PreviousItem = nullptr;
    IMenuItem* NextItem = nullptr;
};

} // namespace Morvane::Interface::Menu
