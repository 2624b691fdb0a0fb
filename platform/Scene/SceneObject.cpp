/*
 * Keeps the tree of objects and their components, and tells World when a change in the tree alters
 * what is active. An object is owned by one list, its parent's children_ or its scene's roots,
 * while parent_ is a plain pointer back up. Only a root's sceneHandle_ counts; a child finds its
 * scene by climbing. Added components pass through Attach, which wakes them at once on an active
 * object. Awake and message handlers may change the tree, so the code around such calls works on
 * Refs and tests state again afterwards.
 */
#include "platform/Scene/SceneObject.h"

#include <algorithm>
#include <deque>

#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/Transform.h"
#include "platform/Scene/World.h"

namespace Engine {

namespace {
// Empty parts are skipped, so "/A//B/" gives A and B. The views point into the caller's text and
// must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
} // namespace

// The Transform is put in directly, not through Attach, so it is marked awoken here without an
// Awake call.
SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->object_ = this;
    t->awoken_ = true;
    t->serial_ = World::Get().NextSerial();
    components_.push_back(std::move(t));
}

// Components go from the back, so the Transform, which was added first, is destroyed last.
SceneObject::~SceneObject() {
    // Children first, then components, so no component outlives its object.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
        World::Get().ChildrenChanged(parent);
    } else {
        SceneData& scene = World::Get().ActiveScene();
        raw->sceneHandle_ = scene.handle;
        scene.roots.push_back(std::move(o));
    }
    return raw;
}

SceneObject* SceneObject::Create(std::string name, Scene scene) {
    World& w = World::Get();
    SceneData* target = w.FindScene(scene.handle());
    if (!target) target = &w.ActiveScene();
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject* raw = o.get();
    raw->sceneHandle_ = target->handle;
    target->roots.push_back(std::move(o));
    return raw;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("SceneObject.SetLayer: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Only a change of the effective state reaches World. Under an inactive parent, switching this
// object on leaves was and now both false, so just the flag is stored. The same holds for an
// object being destroyed.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (destroying_) return;
    if (was && !now) World::Get().Deactivate(*this);
    if (!was && now) World::Get().Activate(*this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Scene SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return Scene(o->sceneHandle_);
}

std::string SceneObject::path() const {
    std::string p = "/" + name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

// ".." climbs one level and gives null above a root. Each name takes the first matching child with
// no turning back: if two children are called "a" and only the second has a "b", "a/b" finds
// nothing. A path without parts gives the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    for (auto part : SplitPath(path)) {
        const SceneObject* next = nullptr;
        if (part == "..") {
            next = at->parent_;
        } else {
            for (auto& c : at->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

// With children A and X, where A also holds an X, this returns the direct child X, as a level is
// finished before the next; the depth-first version returns the one under A.
SceneObject* SceneObject::FindInDescendantsBreadthFirst(std::string_view name) const {
    std::deque<const SceneObject*> queue;
    for (auto& c : children_) queue.push_back(c.get());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (o->name_ == name) return const_cast<SceneObject*>(o);
        for (auto& c : o->children_) queue.push_back(c.get());
    }
    return nullptr;
}

SceneObject* SceneObject::FindInDescendantsDepthFirst(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto found = c->FindInDescendantsDepthFirst(name)) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> SceneObject::All(bool includeInactive) {
    std::vector<SceneObject*> out;
    for (SceneData* scene : World::Get().Scenes())
        for (auto& r : scene->roots)
            r->Walk(includeInactive, [&](const SceneObject& o) {
                out.push_back(const_cast<SceneObject*>(&o));
                return true;
            });
    return out;
}

SceneObject* SceneObject::FindGlobal(std::string_view nameOrPath) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    std::string_view rest = nameOrPath;
    // Only slashes can stand before the first part, so the first hit is that part itself. For
    // "/A/B" rest becomes "/B", and Find ignores the leading slash.
    size_t first = rest.find(parts[0]);
    rest = rest.substr(first + parts[0].size());
    auto tryFrom = [&](SceneObject* start) -> SceneObject* {
        SceneObject* found = rest.empty() ? start : start->Find(rest);
        return found && found->activeInHierarchy() ? found : nullptr;
    };
    for (SceneData* scene : World::Get().Scenes()) {
        if (anchored) {
            for (auto& r : scene->roots)
                if (r->name_ == parts[0])
                    if (auto f = tryFrom(r.get())) return f;
        }
    }
    if (anchored) return nullptr;
    // Without a leading slash, "A/B" starts from each active object called A, at any depth, until
    // one leads to an active B.
    for (SceneObject* o : All(false))
        if (o->name_ == parts[0])
            if (auto f = tryFrom(o)) return f;
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    for (SceneObject* o : All(false))
        if (o->tag_ == tag) return o;
    return nullptr;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    // typeid on the object rather than the pointer gives the dynamic type, so Attach looks up the
    // execution order of the derived class.
    const std::type_info& type = typeid(*raw);
    Attach(std::move(component), type);
    return raw;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
    std::unique_ptr<Component> made = info && info->create ? info->create() : nullptr;
    if (!made) {
        Debug::LogError("SceneObject.AddComponent: no component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    return AddComponent(std::move(made));
}

// Owner, order and serial are set before Awake, so that code can already use its object. On an
// inactive object the component is stored without Awake, which then waits for activation.
void SceneObject::Attach(std::unique_ptr<Component> c, const std::type_info& type) {
    World& w = World::Get();
    Component& comp = *c;
    comp.object_ = this;
    comp.order_ = w.ExecutionOrder(std::type_index(type));
    comp.serial_ = w.NextSerial();
    components_.push_back(std::move(c));
    if (destroying_ || !activeInHierarchy()) return;
    Ref<Component> alive(&comp);
    comp.awoken_ = true;
    World::Call(comp, &Component::Awake, "Awake");
    // Awake may have destroyed or disabled the component or switched its object off, so all this
    // is tested again, with alive first because comp may be gone. enabledCalled_ prevents a second
    // enabling if Awake already led to one.
    if (alive && comp.enabled_ && !comp.enabledCalled_ && !comp.destroying_ && activeInHierarchy()) w.Enable(comp);
}

Component* SceneObject::GetComponentAt(int index) const {
    if (index < 0 || index >= componentCount()) return nullptr;
    return components_[index].get();
}

void SceneObject::SendMessage(std::string_view method, const std::string& argument, SendMessageOptions options) {
    int handled = 0;
    // The Refs are a copy of the component list, so handlers may add or remove components during
    // the loop: added ones miss this message and destroyed ones are skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& c : targets)
        if (c && Messages::Deliver(*c, method, argument)) ++handled;
    if (handled == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SceneObject.SendMessage: '" + std::string(method) + "' has no receiver on " + path());
}

void SceneObject::BroadcastMessage(std::string_view method, const std::string& argument, SendMessageOptions options) {
    std::vector<Ref<Component>> targets;
    Walk(false, [&](const SceneObject& o) {
        for (auto& c : o.components_) targets.emplace_back(c.get());
        return true;
    });
    int handled = 0;
    // Activity is tested again just before delivery, as an earlier handler may have switched off
    // part of the tree since the targets were gathered.
    for (auto& c : targets)
        if (c && c->sceneObject()->activeInHierarchy() && Messages::Deliver(*c, method, argument)) ++handled;
    if (handled == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SceneObject.BroadcastMessage: '" + std::string(method) + "' has no receiver under " + path());
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    if (parent_) return parent_->children_;
    SceneData* s = World::Get().FindScene(sceneHandle_);
    if (!s) s = &World::Get().ActiveScene();
    return s->roots;
}

void SceneObject::AttachTo(SceneObject* newParent, Scene sceneIfRoot) {
    // The same parent means nothing to do, except for a root that is sent to another valid scene.
    if (newParent == parent_ && !(parent_ == nullptr && sceneIfRoot.IsValid() && sceneIfRoot.handle() != sceneHandle_))
        return;
    // IsChildOf is true for the object itself, so this refuses both self-parenting and a cycle
    // through a descendant.
    if (newParent && newParent->IsChildOf(this)) return;
    World& w = World::Get();
    // The old activity, scene and owning list must be read while parent_ is still the old one.
    bool was = activeInHierarchy();
    SceneObject* oldParent = parent_;
    int oldScene = scene().handle();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is moved out before the erase; erasing the filled entry would delete this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    if (newParent) {
        parent_ = newParent;
        sceneHandle_ = 0;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        // Without a valid target scene, a detached object becomes a root of the scene it was in.
        SceneData* target = w.FindScene(sceneIfRoot.IsValid() ? sceneIfRoot.handle() : oldScene);
        if (!target) target = &w.ActiveScene();
        sceneHandle_ = target->handle;
        target->roots.push_back(std::move(self));
    }
    bool now = activeInHierarchy();
    if (destroying_) return;
    if (was && !now) w.Deactivate(*this);
    if (!was && now) w.Activate(*this);
    if (oldParent != newParent) {
        w.ChildrenChanged(oldParent);
        w.ChildrenChanged(newParent);
    }
}

int SceneObject::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    // to is the final position, counted after removal: in [A, B, C], moving A to 9 clamps to 2,
    // the erase leaves [B, C], and inserting at 2 gives [B, C, A].
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

} // namespace Engine
