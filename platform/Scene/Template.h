#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"

namespace Engine {

class SceneObject;
class Transform;

// A template ("prefab"): a tree of objects to copy. Templates are JSON under
// Resources ("Prefabs/Item" is Prefabs/Item.json), one object per node:
//   {"name": "Item", "active": true, "layer": 0 | "List", "tag": "Untagged",
//    "transform": {"position": [x,y,z], "rotation": [x,y,z,w] | "eulerAngles": [x,y,z], "scale": [x,y,z]},
//    "components": [{"type": "Morvane.Foo", "enabled": true, "fields": {"speed": 2,
//                    "target": {"ref": "Child/Leaf"}, "icon": {"resource": "Textures/x"},
//                    "item": {"template": "Prefabs/Other"}}}],
//    "children": [ <object>, ... ] }
// A node {"template": "Prefabs/Other", ...} places a copy of another template
// there; its other keys override the copy's root. Reference paths are relative
// to the template's root ("" is the root itself; a leading "/" names the root).
// Instead of a file, a C++ builder may be registered under a path.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    // Cached by path; null, with a log line, when missing or not valid JSON.
    static std::shared_ptr<const Template> Load(std::string_view path);
    static std::shared_ptr<const Template> FromJson(std::string sourceName, nlohmann::json tree);
    // Load(path) then gives a template whose copies are made by builder (the
    // root it receives is named after the path's last part and is not yet awake).
    static void RegisterBuilder(std::string path, Builder builder);
    static void ClearCache();

    const std::string& path() const { return path_; }
    // Name of the copies' root before "(Clone)" is added.
    std::string name() const;
    const nlohmann::json& tree() const { return tree_; }
    const Builder& builder() const { return builder_; }

private:
    std::string path_;
    nlohmann::json tree_;
    Builder builder_;
};

// A copy of the template named "<name>(Clone)", woken (Awake/OnEnable) before
// this returns. Under parent its local placement is the template's; at the
// root of the active scene without one.
SceneObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent = nullptr);
// As above, then placed at this world position and rotation.
SceneObject* Instantiate(const std::shared_ptr<const Template>& original, Vector3 position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// A copy of a live object and its subtree through the registered field
// tables; references into the copied subtree point into the copy. Components
// of unregistered types are copied without their fields (with a log line).
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool instantiateInWorldSpace = false);

// Copies the component's object; returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr,
               bool instantiateInWorldSpace = false) requires std::is_base_of_v<Component, T> {
    const SceneObject* src = component.sceneObject();
    int index = 0;
    while (src->GetComponentAt(index) != &component) ++index;
    SceneObject* copy = Instantiate(*src, parent, instantiateInWorldSpace);
    // Unregistered components are skipped by the copy, so match by type among the same kind.
    int sameBefore = 0;
    for (int i = 0; i < index; ++i) {
        const Component& each = *src->GetComponentAt(i);
        if (typeid(each) == typeid(component)) ++sameBefore;
    }
    for (int i = 0; i < copy->componentCount(); ++i) {
        Component* c = copy->GetComponentAt(i);
        if (typeid(*c) == typeid(component) && sameBefore-- == 0) return static_cast<T*>(c);
    }
    return nullptr;
}

} // namespace Engine
