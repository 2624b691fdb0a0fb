#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface::Menu {

// Makes menu cells, icons and buttons from interface templates. Main thread.
class IMenuBuilder {
public:
    static constexpr const char* kInterfaceRoot = "Templates/Interface/";

    virtual ~IMenuBuilder() = default;
    // A new copy of the template at fullPath under parent (or at the scene root); none when missing.
    virtual Engine::SceneObject* Instantiate(const std::string& fullPath, Engine::SceneObject* parent) = 0;

    // "Templates/Interface/" + path, with "Disabled" appended when not enabled, under the parent's node.
    template <class T>
    T* Create(const std::string& path, Interface::Control* parent, bool isEnabled) {
        return CreateWithFullPath<T>(kInterfaceRoot + path + (isEnabled ? "" : "Disabled"),
                                     parent ? parent->sceneObject() : nullptr, isEnabled);
    }

    // The first T on the copy or below it. A control that takes touches
    // takes them only when enabled, so a disabled copy does not react.
    template <class T>
    T* CreateWithFullPath(const std::string& fullPath, Engine::SceneObject* parent, bool isEnabled) {
        Engine::SceneObject* copy = Instantiate(fullPath, parent);
        if (!copy) return nullptr;
        T* found = copy->GetComponentInChildren<T>(true);
        if constexpr (std::is_base_of_v<Interface::Control, T>) {
            if (found && found->MouseControl()) found->MouseControl(isEnabled);
        }
        return found;
    }
};

} // namespace Morvane::Interface::Menu
