#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/RoutineScheduler.h"
#include "platform/Scene/SceneObject.h"

namespace Engine {

// One loaded scene: its roots in order.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

// The engine's live state behind the public classes: scenes, the lists the
// frame loop walks, deferred destroys and routines. Main thread only.
class World {
public:
    static World& Get();
    ~World();

    // Destroys every object (with OnDisable/OnDestroy) and every scene.
    void Reset();

    // Scenes.
    SceneData* FindScene(int handle);
    SceneData& NewScene(std::string name, std::string path);
    // The scene new objects go to; an empty "Untitled" one is made when none is loaded.
    SceneData& ActiveScene();
    int activeSceneHandle() const { return activeHandle_; }
    void SetActiveScene(int handle) { activeHandle_ = handle; }
    SceneData& PersistentScene();
    bool IsPersistent(int handle) const { return handle != 0 && handle == persistentHandle_; }
    // Destroys the scene's objects and forgets it.
    void RemoveScene(int handle);
    // As RemoveScene, but while a frame runs: the scene counts as unloaded at
    // once and its objects go with the frame's deferred destroys, so the
    // component that asked is not freed under its own feet.
    void RetireScene(int handle);
    // Set by the player while it runs a frame's phases.
    bool inFrame = false;
    std::vector<SceneData*> Scenes();
    void MoveRootToScene(SceneObject& root, SceneData& scene);

    // Life cycle.
    static void Call(Component& c, void (Component::*hook)(), const char* hookName);
    static void Call(Component& c, void (Component::*hook)(bool), bool value, const char* hookName);
    void Activate(SceneObject& root);
    void Deactivate(SceneObject& root);
    void Enable(Component& c);
    void Disable(Component& c);
    void Forget(Component& c);
    // OnTransformChildrenChanged on the object's active and enabled components.
    void ChildrenChanged(SceneObject* parent);

    void QueueDestroy(Object* object, double delaySeconds = 0.0);
    void DestroyNow(Object* object);
    void RunDeferredDestroys();

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Awake components on active objects, in scene and document order.
    void ForEachAwake(const std::function<void(Component&)>& visit);

    void SetExecutionOrder(std::type_index type, int order) { orders_[type] = order; }
    int ExecutionOrder(std::type_index type) const;
    uint64_t NextSerial() { return ++serial_; }

    RoutineScheduler& routines() { return routines_; }

private:
    World() = default;
    void Register(Component& c);
    void Unregister(Component& c);
    void Flush();
    void RunList(void (Component::*hook)(), const char* name);

    std::vector<std::unique_ptr<SceneData>> scenes_;
    int activeHandle_ = 0;
    int persistentHandle_ = 0;
    int nextHandle_ = 1;

    std::vector<Component*> running_;
    std::vector<Component*> pending_;
    bool dirty_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<int> retired_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::pair<Ref<Object>, double>> delayedDestroys_; // object, scaled time due
    std::unordered_map<std::type_index, int> orders_;
    uint64_t serial_ = 0;
    RoutineScheduler routines_;
};

} // namespace Engine
