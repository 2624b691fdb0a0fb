#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

// How controls find the parts of their templates.
class ControlExtensions {
public:
    // The component T of the node at childName ("a" or "a/b") under the component's node; none when missing.
    template <class T>
    static T* GetChild(const Engine::Component* control, std::string_view childName) {
        if (!control) return nullptr;
        Engine::SceneObject* node = control->sceneObject()->Find(childName);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // The component T of the nearest descendant named childName, level by level,
    // earlier children first; the node itself is not a candidate.
    template <class T>
    static T* GetChildRecursively(const Engine::Component* control, std::string_view childName) {
        if (!control) return nullptr;
        std::deque<Engine::SceneObject*> queue{control->sceneObject()};
        while (!queue.empty()) {
            Engine::SceneObject* node = queue.front();
            queue.pop_front();
            for (int i = 0; i < node->childCount(); ++i) {
                Engine::SceneObject* child = node->GetChild(i);
                if (child->name() == childName) return child->GetComponent<T>();
                queue.push_back(child);
            }
        }
        return nullptr;
    }
    // Sets `text` on every text control below the control's node, inactive ones and the node's own included.
    static void SetAllCaptions(const Engine::Component* control, const std::string& text);
};

} // namespace Morvane::Interface
