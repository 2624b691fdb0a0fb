/*
 * Writes one caption through a control's whole subtree. The walk goes breadth first from the
 * control's own node, passes through nodes without a label, and does nothing for a null control.
 */
#include "common/Interface/Controls/ControlExtensions.h"

#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Interface {

void ControlExtensions::SetAllCaptions(const Engine::Component* control, const std::string& text) {
    if (!control) return;
    std::deque<Engine::SceneObject*> queue{control->sceneObject()};
    while (!queue.empty()) {
        Engine::SceneObject* node = queue.front();
        queue.pop_front();
        if (auto* label = node->GetComponent<SpriteText>()) label->Text(text);
        for (int i = 0; i < node->childCount(); ++i) queue.push_back(node->GetChild(i));
    }
}

} // namespace Morvane::Interface
