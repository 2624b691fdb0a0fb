#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Scene/Component.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Scene.h"

namespace Engine {

class Transform;

// A node of a scene: name, tag, layer, own active flag, ordered children and
// components (the Transform always first).
class SceneObject final : public Object {
public:
    // A new active object at the root of the active scene, or under parent
    // with identity local placement.
    static SceneObject* Create(std::string name = "New Game Object", SceneObject* parent = nullptr);
    // A new active object at the root of that scene (the active one when invalid).
    static SceneObject* Create(std::string name, Scene scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // This object and every descendant, inactive ones included.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs OnEnable/OnDisable (and first Awake) over the part of the subtree
    // whose effective state changes.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    bool IsChildOf(const SceneObject* ancestor) const; // true for itself
    Scene scene() const;
    // "/Root/Child/Leaf".
    std::string path() const;

    // Child by name, or by a relative "a/b" path of child names; inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // Descendant (not itself) by name, nearest levels first.
    SceneObject* FindInDescendantsBreadthFirst(std::string_view name) const;
    // Descendant (not itself) by name, each child's subtree before the next child.
    SceneObject* FindInDescendantsDepthFirst(std::string_view name) const;
    // Active object by name, or by "/"-path (a leading "/" anchors at a scene
    // root), across all loaded scenes; null when missing.
    static SceneObject* FindGlobal(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    // Every scene object of every loaded scene, in scene and document order.
    static std::vector<SceneObject*> All(bool includeInactive);

    // Components.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c), typeid(T));
        return raw;
    }
    // Adds a component made elsewhere (factories); returns it.
    Component* AddComponent(std::unique_ptr<Component> component);
    // Adds a component by its registered full or short type name; null, with a
    // log line, when no such type is registered.
    Component* AddComponent(std::string_view typeName);

    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // First component convertible to T (exact, base or interface type).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    // First component whose dynamic type is exactly T.
    template <class T>
    T* GetComponentOfExactType() const {
        for (auto& c : components_) {
            const Component& each = *c;
            if (typeid(each) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto p = GetComponent<T>()) return p;
        return AddComponent<T>();
    }
    // Itself first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
            return true;
        });
        return out;
    }
    // Descendants only, not this object's own.
    template <class T>
    std::vector<T*> GetComponentsInDescendants(bool includeInactive = true) const {
        std::vector<T*> out;
        for (auto& child : children_) {
            auto part = child->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // Itself, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy())
                if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy())
                for (auto& c : o->components_)
                    if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // Components of type T on objects of every loaded scene (active objects only unless asked).
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (SceneObject* o : All(includeInactive))
            for (auto& c : o->components_)
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Calls the handler registered for method on every component of this
    // object (SendMessage) or of it and its active descendants (BroadcastMessage).
    void SendMessage(std::string_view method, const std::string& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const std::string& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Hierarchy changes for Transform; keeps local placement.
    void AttachTo(SceneObject* newParent, Scene sceneIfRoot = {});
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> c, const std::type_info& type);
    template <class F>
    void Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return;
        WalkImpl(includeInactive, visit);
    }
    template <class F>
    bool WalkImpl(bool includeInactive, F& visit) const {
        if (!visit(*this)) return false;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (!child->WalkImpl(includeInactive, visit)) return false;
        return true;
    }
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

    friend class World;
    friend class Transform;
    friend class Component;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    int sceneHandle_ = 0; // for roots
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace Engine

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::AddComponent() {
    return object_->AddComponent<T>();
}
template <class T>
T* Component::GetOrAddComponent() {
    return object_->GetOrAddComponent<T>();
}
} // namespace Engine
