#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object dies,
// so handles can tell a live object from a destroyed one without owning it.
struct Liveness {
    Object* object = nullptr;
};
} // namespace detail

// Base of scene objects and components: an instance id and a liveness record
// that weak handles (Engine::Ref) watch.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Non-zero and never reused within a process.
    int64_t GetInstanceID() const { return instanceId_; }

    // Destroys a component, or a scene object with its subtree, at the end of
    // the current frame. A null or already destroyed object is ignored.
    static void Destroy(Object* object);
    // Destroys at once, running OnDisable and OnDestroy first.
    static void DestroyImmediate(Object* object);
    // Moves the root of this object's tree into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // True until the object has been destroyed (deferred destroys count once
    // they have happened).
    static bool IsAlive(const Object* object);

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

protected:
    Object();

private:
    std::shared_ptr<detail::Liveness> liveness_;
    int64_t instanceId_;
};

} // namespace Engine
