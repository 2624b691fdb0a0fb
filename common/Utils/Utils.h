#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace Morvane {

// Scene helpers that create or find components.
class Utils {
public:
    // A copy of the template in the scene, and the copy's component of type T
    // (none when the template is missing or the copy has no such component).
    template <class T>
    static T* CreateComponent(const std::shared_ptr<const Engine::Template>& original) {
        if (!original) return nullptr;
        Engine::SceneObject* copy = Engine::Instantiate(original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // As above, the template loaded from the packaged resources by name.
    template <class T>
    static T* CreateComponent(std::string_view templateName) {
        return CreateComponent<T>(Engine::Template::Load(templateName));
    }

    // The component of type T on the object found by name or "/"-path.
    template <class T>
    static T* FindComponent(std::string_view name) {
        Engine::SceneObject* found = Engine::SceneObject::FindGlobal(name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // Every component of type T below the node, each child's own before its
    // children's, children in order; the node's own are not included.
    template <class T>
    static std::vector<T*> GetComponentsRecursively(const Engine::SceneObject& node) {
        std::vector<T*> out;
        for (int i = 0; i < node.childCount(); ++i) {
            Engine::SceneObject* child = node.GetChild(i);
            auto own = child->GetComponents<T>();
            out.insert(out.end(), own.begin(), own.end());
            if (child->childCount() > 0) {
                auto below = GetComponentsRecursively<T>(*child);
                out.insert(out.end(), below.begin(), below.end());
            }
        }
        return out;
    }
};

} // namespace Morvane
