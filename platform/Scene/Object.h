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
    // Destroys at the end of the first frame at least delaySeconds of scaled time later.
    static void Destroy(Object* object, float delaySeconds);
    // Destroys at once, running OnDisable and OnDestroy first.
    static void DestroyImmediate(Object* object);
    // Moves the root of this object's tree into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // True until the object has been destroyed (deferred destroys count once
    // they have happened).
    static bool IsAlive(const Object* object);

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

    // Editor and save flags (DontSave = 52, HideAndDontSave = 61): stored only.
    int hideFlags() const { return hideFlags_; }
    void SetHideFlags(int flags) { hideFlags_ = flags; }

protected:
    Object();

private:
    friend class World;
    // Handles read as none from here on, though the memory goes a little later.
    void MarkDestroyed() { liveness_->object = nullptr; }

    std::shared_ptr<detail::Liveness> liveness_;
    int64_t instanceId_;
    int hideFlags_ = 0;
};

} // namespace Engine
