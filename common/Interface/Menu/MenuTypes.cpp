#include "common/Interface/Menu/MenuTypes.h"

#include "common/Interface/Menu/MenuItems/ListItemCopyright.h"
#include "common/Interface/Menu/MenuItems/NestedList.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface::Menu {

void MenuTypes::Register() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ListItemCopyright>("Morvane.Interface.Menu.ListItemCopyright").Inherit<ListItem>();
    ComponentRegistry::Register<NestedList>("Morvane.Interface.Menu.NestedList")
        .Inherit<ListControl>()
        .Field("itemTemplate", &NestedList::itemTemplate);
}

} // namespace Morvane::Interface::Menu
