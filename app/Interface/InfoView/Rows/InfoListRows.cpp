/*
 * Recycles list rows through a cache that the caller owns: Release puts a leaving row at the back,
 * Take hands out the front one or builds a new one, and Place attaches and fills it for its new
 * position.
 */
#include "app/Interface/InfoView/Rows/InfoListRows.h"

#include <string>

#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::InfoListRows {

Interface::ListItem* Take(Cache& cache, const char* templatePath, const char* owner,
                          const std::function<void(Interface::ListItem&)>& made) {
    Interface::ListItem* row = nullptr;
    // An entry that yields no row is dropped and the next one tried, so a stale entry does not end
    // the search.
    while (!row && !cache.empty()) {
        row = cache.front().get();
        cache.erase(cache.begin());
    }
    if (row) return row;
    row = Utils::CreateComponent<Interface::ListItem>(templatePath);
    if (!row) {
        Engine::Debug::LogError(std::string(owner) + ": no row in " + templatePath);
        return nullptr;
    }
    if (made) made(*row);
    return row;
}

void Place(Interface::ListItem& row, Engine::Transform* parent, bool last, float height,
           const std::function<void(Interface::ListItem&)>& fill) {
    row.sceneObject()->transform()->SetParent(parent, false);
    row.sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    row.sceneObject()->SetActive(true);
    if (fill) fill(row);
    // Runs after fill, so the styling meets the content the row will show.
    Interface::Menu::MenuItem::Restyle(row.sceneObject());
    row.UpdateBottomSeparator(last ? Interface::ListItem::None : Interface::ListItem::Bordered);
    row.UpdateHeight(height);
}

bool Release(Cache& cache, std::size_t capacity, Interface::Control* ctrl) {
    auto* row = dynamic_cast<Interface::ListItem*>(ctrl);
    // With a capacity of 5 and 5 rows kept, a sixth is refused. A control that is not a ListItem
    // is refused too.
    if (!row || cache.size() >= capacity) return true;
    cache.emplace_back(row);
    return false;
}

} // namespace Morvane::Noctilo::InfoListRows
