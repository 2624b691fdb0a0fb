/*
 * Connects a component to its scene object and the world. Names, tags and messages go to the
 * object, enabling and routines to the world; without an object, the getters give empty or null
 * values and messages are dropped.
 */
#include "platform/Scene/Component.h"

#include "platform/Core/Debug.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/Transform.h"
#include "platform/Scene/World.h"

namespace Engine {

// The derived part is already destroyed here, so virtual calls on this component no longer reach
// its overrides.
Component::~Component() {
    if (object_) World::Get().Forget(*this);
}

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }

const std::string& Component::name() const {
    // The getter returns a reference, so the fallback must outlive the call.
    static const std::string empty;
    return object_ ? object_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return object_ ? object_->tag() : empty;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World& w = World::Get();
    if (enabled) {
        // Before Awake, or under an inactive object, only the flag is stored. enabledCalled_ keeps
        // the calls paired: no second Enable without a Disable between, and no Disable for a
        // component that was not enabled.
        if (awoken_ && !destroying_ && !enabledCalled_ && object_ && object_->activeInHierarchy()) w.Enable(*this);
    } else if (enabledCalled_) {
        w.Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string routineName, Routine routine) {
    // destroying_ is tested separately because isActiveAndEnabled does not look at it.
    if (!isActiveAndEnabled() || destroying_) {
        Debug::LogWarning("Component.StartRoutine: '" + name() + "' is not active and enabled; routine not started");
        return {};
    }
    return World::Get().routines().Start(*this, std::move(routineName), std::move(routine));
}

// Stopping by handle does not pass this component on; the other two act on its own routines.
void Component::StopRoutine(const RoutineHandle& handle) { World::Get().routines().Stop(handle); }
void Component::StopRoutine(std::string_view routineName) { World::Get().routines().StopNamed(*this, routineName); }
void Component::StopAllRoutines() { World::Get().routines().StopAll(*this); }

void Component::SendMessage(std::string_view method, const std::string& argument, SendMessageOptions options) const {
    if (object_) object_->SendMessage(method, argument, options);
}

void Component::BroadcastMessage(std::string_view method, const std::string& argument,
                                 SendMessageOptions options) const {
    if (object_) object_->BroadcastMessage(method, argument, options);
}

} // namespace Engine
