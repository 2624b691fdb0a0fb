#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene/Object.h"
#include "platform/Scene/Routine.h"

namespace Engine {

class SceneObject;
class Transform;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Behaviour attached to one scene object. Every hook is empty by default; the
// player calls them in the order of the frame loop:
//   Awake, OnEnable   when added to an active object or when it becomes active;
//   Start             once, at the start of the first frame the component runs in;
//   Update, LateUpdate each frame while enabled and active;
//   OnDisable         when disabled, deactivated or before destroy;
//   OnDestroy         when destroyed (only if it was awake).
class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Forwarders to the scene object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetOrAddComponent();

    // Starts a routine on this component; its first step runs before this returns.
    // Refused (logged, empty handle) while the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    void SendMessage(std::string_view method, const std::string& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, const std::string& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Camera hooks: before a camera on this object culls; before a camera draws
    // a renderer on this object (once per camera and frame); after a camera on
    // this object has drawn.
    virtual void OnPreCull() {}
    virtual void OnWillRenderObject() {}
    virtual void OnPostRender() {}
    // A child was added to or removed from this component's object.
    virtual void OnTransformChildrenChanged() {}

    // Smaller runs first within each phase; ties in creation order.
    int executionOrder() const { return order_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    int order_ = 0;
    uint64_t serial_ = 0;
    int listIndex_ = -1;
};

} // namespace Engine

// Both halves of the object/component pair, whichever is included first.
#include "platform/Scene/SceneObject.h"
