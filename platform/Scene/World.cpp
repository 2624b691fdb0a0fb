/*
 * Runs the component life cycle: activation calls Awake and OnEnable, the frame phases call Start
 * and the update hooks, and destruction calls OnDisable and OnDestroy before freeing. A hook may
 * destroy or deactivate other objects, so walks over objects copy their targets into Ref handles
 * and test them again before use. Newly enabled components wait in pending_ until Flush merges
 * them into running_, the sorted list the update phases walk. Queued destroys and retired scenes
 * are carried out together in RunDeferredDestroys.
 */
#include "platform/Scene/World.h"

#include <algorithm>
#include <exception>

#include "platform/Core/Debug.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Engine {

World& World::Get() {
    static World world;
    return world;
}

World::~World() { Reset(); }

// Leaves nextHandle_ and serial_ alone, so a handle kept from before the reset does not match a
// scene made later.
void World::Reset() {
    routines_.Clear();
    // Destroy hooks may create scenes again, for example through ActiveScene, so removal is
    // repeated up to four times. Whatever is left then goes with scenes_.clear().
    for (int round = 0; round < 4 && !scenes_.empty(); ++round) {
        std::vector<int> handles;
        for (auto& s : scenes_) handles.push_back(s->handle);
        for (int h : handles) RemoveScene(h);
    }
    scenes_.clear();
    routines_.Clear();
    running_.clear();
    pending_.clear();
    startQueue_.clear();
    retired_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    dirty_ = false;
    activeHandle_ = 0;
    persistentHandle_ = 0;
}

SceneData* World::FindScene(int handle) {
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneData& World::NewScene(std::string name, std::string path) {
    auto s = std::make_unique<SceneData>();
    // Handles start at 1, which leaves 0 free to mean no scene.
    s->handle = nextHandle_++;
    s->name = std::move(name);
    s->path = std::move(path);
    SceneData& ref = *s;
    // The persistent scene stays last, as it is listed after the loaded ones.
    auto pos = scenes_.end();
    if (persistentHandle_)
        pos = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p->handle == persistentHandle_; });
    scenes_.insert(pos, std::move(s));
    return ref;
}

// May change state: if the active handle is stale or unloaded, the first loaded scene other than
// the persistent one becomes active, and a new one is made only when there is none.
SceneData& World::ActiveScene() {
    if (SceneData* s = FindScene(activeHandle_); s && s->loaded) return *s;
    for (auto& p : scenes_)
        if (p->loaded && p->handle != persistentHandle_) {
            activeHandle_ = p->handle;
            return *p;
        }
    SceneData& s = NewScene("Untitled", "");
    activeHandle_ = s.handle;
    return s;
}

SceneData& World::PersistentScene() {
    if (SceneData* s = FindScene(persistentHandle_)) return *s;
    auto s = std::make_unique<SceneData>();
    s->handle = nextHandle_++;
    s->name = "DontDestroyOnLoad";
    persistentHandle_ = s->handle;
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

std::vector<SceneData*> World::Scenes() {
    std::vector<SceneData*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

void World::RemoveScene(int handle) {
    SceneData* s = FindScene(handle);
    if (!s) return;
    // Cleared before any hook runs, so ActiveScene no longer returns this scene to hooks that ask
    // for it.
    s->loaded = false;
    // DestroyNow erases from s->roots and its hooks may destroy further roots, so the loop works
    // on a copy of handles.
    std::vector<Ref<Object>> roots;
    for (auto& r : s->roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
    std::erase_if(scenes_, [&](auto& p) { return p->handle == handle; });
    if (activeHandle_ == handle) {
        activeHandle_ = 0;
        for (auto& p : scenes_)
            if (p->handle != persistentHandle_) {
                activeHandle_ = p->handle;
                break;
            }
    }
    if (persistentHandle_ == handle) persistentHandle_ = 0;
}

void World::RetireScene(int handle) {
    SceneData* s = FindScene(handle);
    if (!s || !s->loaded) return;
    // The flag also makes a second call return early, so a handle is retired once. The scene stays
    // in scenes_ and owns its roots until RunDeferredDestroys removes it.
    s->loaded = false;
    for (auto& r : s->roots) QueueDestroy(r.get());
    retired_.push_back(handle);
    if (activeHandle_ == handle) {
        activeHandle_ = 0;
        for (auto& p : scenes_)
            if (p->loaded && p->handle != persistentHandle_) {
                activeHandle_ = p->handle;
                break;
            }
    }
}

void World::MoveRootToScene(SceneObject& root, SceneData& scene) {
    if (root.parent_ || root.sceneHandle_ == scene.handle) return;
    root.AttachTo(nullptr, Scene(scene.handle));
}

// Hooks throw only on programming errors; one bad component must not stop the frame.
void World::Call(Component& c, void (Component::*hook)(), const char* hookName) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Component.") + hookName + ": " + c.name() + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string("Component.") + hookName + ": " + c.name() + ": unknown exception");
    }
}

void World::Call(Component& c, void (Component::*hook)(bool), bool value, const char* hookName) {
    try {
        (c.*hook)(value);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Component.") + hookName + ": " + c.name() + ": " + e.what());
    }
}

namespace {
void CollectActive(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    // An object switched off cuts off its whole subtree, whatever the flags of its children.
    if (!o.activeSelf()) return;
    out.emplace_back(&o);
    for (int i = 0; i < o.childCount(); ++i) CollectActive(*o.GetChild(i), out);
}
void CollectAll(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(&o);
    for (int i = 0; i < o.childCount(); ++i) CollectAll(*o.GetChild(i), out);
}
std::vector<Ref<Component>> ComponentsOf(SceneObject& o) {
    std::vector<Ref<Component>> out;
    for (int i = 0; i < o.componentCount(); ++i) out.emplace_back(o.GetComponentAt(i));
    return out;
}
} // namespace

void World::Activate(SceneObject& root) {
    std::vector<Ref<SceneObject>> objects;
    CollectActive(root, objects);
    for (auto& o : objects) {
        if (!o || o->destroying_ || !o->activeInHierarchy()) continue;
        for (auto& c : ComponentsOf(*o)) {
            if (!c || c->destroying_ || !o || !o->activeInHierarchy()) continue;
            if (!c->awoken_) {
                // Set before the call, so an Activate made from inside Awake does not run it
                // twice. A disabled component still gets Awake, but not OnEnable.
                c->awoken_ = true;
                Call(*c, &Component::Awake, "Awake");
            }
            // Everything is tested again because Awake may have destroyed, disabled or already
            // enabled the component, or switched off its object.
            if (c && o && c->enabled_ && !c->enabledCalled_ && !c->destroying_ && o->activeInHierarchy()) Enable(*c);
        }
    }
}

void World::Deactivate(SceneObject& root) {
    std::vector<Ref<SceneObject>> objects;
    CollectAll(root, objects);
    for (auto& o : objects) {
        if (!o) continue;
        // The flag, not the active state, decides, so each OnDisable answers an earlier OnEnable.
        for (auto& c : ComponentsOf(*o))
            if (c && c->enabledCalled_) Disable(*c);
    }
}

void World::Enable(Component& c) {
    // Flag and registration come before the hook: if OnEnable disables the component again,
    // Disable finds both and undoes them.
    c.enabledCalled_ = true;
    Register(c);
    // A component disabled before its Start is queued again here when it comes back.
    if (!c.started_) startQueue_.emplace_back(&c);
    Call(c, &Component::OnEnable, "OnEnable");
}

void World::Disable(Component& c) {
    c.enabledCalled_ = false;
    Unregister(c);
    routines_.StopAll(c);
    Call(c, &Component::OnDisable, "OnDisable");
}

void World::Forget(Component& c) {
    Unregister(c);
    routines_.StopAll(c);
}

void World::Register(Component& c) {
    // The index doubles as state: -1 means on neither list, -2 waiting in pending_, and 0 or more
    // the slot in running_.
    if (c.listIndex_ != -1) return;
    c.listIndex_ = -2;
    pending_.push_back(&c);
    dirty_ = true;
}

void World::Unregister(Component& c) {
    if (c.listIndex_ >= 0 && c.listIndex_ < static_cast<int>(running_.size()) && running_[c.listIndex_] == &c) {
        // The slot is emptied, not erased, because RunList may be walking the list and the other
        // components' indexes must stay right.
        running_[c.listIndex_] = nullptr;
        dirty_ = true;
    } else if (c.listIndex_ == -2) {
        std::erase(pending_, &c);
    }
    c.listIndex_ = -1;
}

void World::Flush() {
    if (!dirty_) return;
    auto before = [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
    };
    std::vector<Component*> merged;
    merged.reserve(running_.size() + pending_.size());
    // Empty slots must go before the merge, since the comparison reads through both pointers.
    std::erase(running_, nullptr);
    std::sort(pending_.begin(), pending_.end(), before);
    // running_ is already sorted, so only the newcomers needed sorting. Orders 0 and 5 merged with
    // -1 and 5 give -1, 0, 5, 5, where the lower serial comes first among the two fives.
    std::merge(running_.begin(), running_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged), before);
    pending_.clear();
    running_ = std::move(merged);
    for (size_t i = 0; i < running_.size(); ++i) running_[i]->listIndex_ = static_cast<int>(i);
    dirty_ = false;
}

void World::RunStarts() {
    // The queue is moved out first, so components enabled by a Start hook land in a fresh queue
    // and wait for the next call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    // Dead handles are dropped before sorting because the comparison dereferences them.
    std::erase_if(queue, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
    });
    for (auto& c : queue) {
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
    }
}

void World::RunList(void (Component::*hook)(), const char* name) {
    Flush();
    // Components enabled by a hook go to pending_ and are not visited in this walk, while those
    // disabled leave an empty slot. The started_ test keeps updates from running before Start.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = running_[i];
        if (c && c->started_) Call(*c, hook, name);
    }
    Flush();
}

void World::RunUpdates() { RunList(&Component::Update, "Update"); }
void World::RunLateUpdates() { RunList(&Component::LateUpdate, "LateUpdate"); }

void World::ForEachAwake(const std::function<void(Component&)>& visit) {
    std::vector<Ref<Component>> targets;
    for (SceneObject* o : SceneObject::All(false))
        for (int i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c->awoken_ && !dynamic_cast<Transform*>(c)) targets.emplace_back(c);
        }
    // The active state is tested at visit time, so an object switched off by an earlier visit is
    // passed over.
    for (auto& c : targets)
        if (c && c->sceneObject()->activeInHierarchy()) visit(*c);
}

int World::ExecutionOrder(std::type_index type) const {
    auto it = orders_.find(type);
    // Types without an entry count as 0, so a negative order runs ahead of them and a positive one
    // after.
    return it == orders_.end() ? 0 : it->second;
}

void World::QueueDestroy(Object* object, double delaySeconds) {
    if (!Object::IsAlive(object)) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Object.Destroy: a Transform cannot be destroyed; destroy its scene object instead");
        return;
    }
    // A delay of 2 asked for at time 10 falls due at 12; zero or negative delays go straight to
    // the queue.
    if (delaySeconds > 0.0) delayedDestroys_.emplace_back(Ref<Object>(object), Time::timeAsDouble() + delaySeconds);
    else destroyQueue_.emplace_back(object);
}

void World::ChildrenChanged(SceneObject* parent) {
    if (!parent || parent->destroying_ || !parent->activeInHierarchy()) return;
    for (auto& c : ComponentsOf(*parent))
        if (c && c->enabledCalled_) Call(*c, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
}

void World::DestroyNow(Object* object) {
    if (!Object::IsAlive(object)) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError(
                "Object.DestroyImmediate: a Transform cannot be destroyed; destroy its scene object instead");
            return;
        }
        if (c->destroying_) return;
        // Set before the hooks, so a hook that destroys the same component again returns at the
        // check above.
        c->destroying_ = true;
        Ref<Component> alive(c);
        if (c->enabledCalled_) Disable(*c);
        // OnDisable may have destroyed the owner and this component with it, hence the handle. A
        // component that never woke gets no OnDestroy.
        if (alive && c->awoken_) Call(*c, &Component::OnDestroy, "OnDestroy");
        if (!alive) return;
        routines_.StopAll(*c);
        SceneObject* owner = c->object_;
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            doomed->MarkDestroyed();
        }
        return;
    }
    auto* o = dynamic_cast<SceneObject*>(object);
    if (!o || o->destroying_) return;
    std::vector<Ref<SceneObject>> subtree;
    CollectAll(*o, subtree);
    // The whole subtree is marked before any hook runs, so destroying one of these objects from a
    // hook does nothing and Activate skips them.
    for (auto& s : subtree) s->destroying_ = true;
    // All OnDisable calls in the subtree come before its first OnDestroy.
    for (auto& s : subtree) {
        if (!s) continue;
        for (auto& c : ComponentsOf(*s))
            if (c && c->enabledCalled_) Disable(*c);
    }
    for (auto& s : subtree) {
        if (!s) continue;
        for (auto& c : ComponentsOf(*s)) {
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            if (c->awoken_ && !dynamic_cast<Transform*>(c.get())) Call(*c, &Component::OnDestroy, "OnDestroy");
            if (c) routines_.StopAll(*c);
        }
    }
    Ref<SceneObject> alive(o);
    if (!alive) return;
    // Read now because o is gone by the time the parent is told.
    SceneObject* parent = o->parent_;
    auto& list = o->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
    if (it != list.end()) {
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        list.erase(it);
        // Collected afresh, since hooks may have added children after the first walk. Everything
        // is marked destroyed before anything is freed, and the parent's hook runs last, when the
        // child has left the list.
        std::vector<Ref<SceneObject>> all;
        CollectAll(*doomed, all);
        for (auto& s : all) {
            for (int i = 0; i < s->componentCount(); ++i) s->GetComponentAt(i)->MarkDestroyed();
        }
        for (auto& s : all) s->MarkDestroyed();
        doomed.reset();
        ChildrenChanged(parent);
    }
}

void World::RunDeferredDestroys() {
    double now = Time::timeAsDouble();
    std::erase_if(delayedDestroys_, [&](auto& entry) {
        if (!entry.first) return true;
        // The small tolerance keeps a rounding error in the summed due time from putting the
        // destroy off by a frame.
        if (now + 1e-9 < entry.second) return false;
        destroyQueue_.push_back(entry.first);
        return true;
    });
    // Hooks of destroyed objects may destroy more; those go in the same frame.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        // Hooks fill a new queue while this one is worked through. After eight rounds the
        // remainder waits for the next call, so hooks that keep destroying cannot hold up the
        // frame forever.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : queue)
            if (o) DestroyNow(o.get());
    }
    // Runs after the queue, which holds the roots RetireScene put there; RemoveScene then takes
    // any that were added since.
    auto retired = std::move(retired_);
    retired_.clear();
    for (int h : retired) RemoveScene(h);
}

} // namespace Engine
