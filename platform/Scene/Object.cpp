/*
 * Gives each object an instance id and a shared liveness record, and hands destruction and scene
 * moves to the World.
 */
#include "platform/Scene/Object.h"

#include <atomic>

#include "platform/Scene/World.h"

namespace Engine {

namespace {
std::atomic<int64_t> gNextInstanceId{0};
}

// The pre-increment makes the first id 1, so 0 stays free, and the atomic counter keeps ids
// distinct across threads.
Object::Object() : liveness_(std::make_shared<detail::Liveness>()), instanceId_(++gNextInstanceId) {
    liveness_->object = this;
}

Object::~Object() { liveness_->object = nullptr; }

// Reads through the pointer, so the object's memory must still exist; a Ref checks the shared
// record instead.
bool Object::IsAlive(const Object* object) { return object && object->liveness_->object; }

void Object::Destroy(Object* object) {
    if (object) World::Get().QueueDestroy(object);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::Get().QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    // A component stands for its scene object. Null fails both casts and nothing moves.
    SceneObject* o = dynamic_cast<SceneObject*>(object);
    if (!o) {
        if (auto c = dynamic_cast<Component*>(object)) o = c->sceneObject();
    }
    if (!o) return;
    World& w = World::Get();
    w.MoveRootToScene(*o->root(), w.PersistentScene());
}

} // namespace Engine
