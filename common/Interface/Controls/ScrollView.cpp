/*
 * Supplies the list with a single content node, created on the first request and handed out again
 * on later ones.
 */
#include "common/Interface/Controls/ScrollView.h"

#include <string>

#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

float ScrollView::Displacement() const {
    if (!theOnlyItem) return 0;
    if (Dimension == 0) return theOnlyItem->BorderMin.x;
    // Vertical content is offset from the top, so its displacement is in BorderMax rather than
    // BorderMin.
    if (Dimension == 1) return theOnlyItem->BorderMax.y;
    return 0;
}

float ScrollView::Size() {
    if (Dimension == 0) return get_size(true).x;
    if (Dimension == 1) return get_size(true).y;
    return 0;
}

int ScrollView::ItemLayer() const { return theOnlyItem ? theOnlyItem->sceneObject()->layer() : 0; }

Control* ScrollView::CreateItem(int section, int index) {
    // Section and index only name the node on the first call; later calls return it whatever they
    // pass.
    if (!theOnlyItem) {
        auto* node =
            Engine::SceneObject::Create("Item " + std::to_string(section) + " " + std::to_string(index), nullptr);
        node->transform()->SetParent(transform(), false);
        theOnlyItem = node->AddComponent<Control>();
        theOnlyItem->forcedScale = forcedScale;
    }
    return theOnlyItem;
}

} // namespace Morvane::Interface
