/*
 * Enters three menu cell and list types in the component registry under fixed string names, links
 * them to their base types and attaches named fields to two of them. It all happens in one pass
 * through Register, which keeps no state of its own.
 */
#include "common/Interface/Menu/MenuTypes.h"

#include "common/Interface/Controls/PointerFields.h"
#include "common/Interface/Controls/RangeSlider.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/MenuItems/ListItemCopyright.h"
#include "common/Interface/Menu/MenuItems/NestedList.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbListItem.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface::Menu {

void MenuTypes::Register() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ListItemCopyright>("Morvane.Interface.Menu.ListItemCopyright").Inherit<ListItem>();
    ComponentRegistry::Register<NestedList>("Morvane.Interface.Menu.NestedList")
        .Inherit<ListControl>()
        .Field("itemTemplate", &NestedList::itemTemplate);
    using Cell = DoNotDisturbListItem;
    // Each field is described by two helpers built from the same member pointer, so a new field
    // needs both. The names are plain strings: renaming a member does not change them.
    ComponentRegistry::Register<Cell>("Morvane.Interface.Menu.DoNotDisturbListItem")
        .Inherit<ListItem>()
        .Field("_slider", PointerField(&Cell::_slider), PointerCopy(&Cell::_slider))
        .Field("_min", PointerField(&Cell::_min), PointerCopy(&Cell::_min))
        .Field("_max", PointerField(&Cell::_max), PointerCopy(&Cell::_max))
        .Field("_low", PointerField(&Cell::_low), PointerCopy(&Cell::_low))
        .Field("_high", PointerField(&Cell::_high), PointerCopy(&Cell::_high));
}

} // namespace Morvane::Interface::Menu
