#pragma once
#include "math/AnimatedEntity.h"

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Routine.h"
#include "platform/Time/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Morvane {

// A value that animates itself: each change runs as a frame routine on the
// owner component, easing with the cosine curve, handing every value to the
// update callback and finally reporting true (arrived) or false (overtaken by
// a later change) to its completion.
template <typename T, typename A>
class EngineAnimatedEntity {
public:
    using UpdateCallback = std::function<void(const T&)>;
    using Completion = std::function<void(bool)>;

    // A missing or destroyed owner is a programming error.
    EngineAnimatedEntity(const T& initialValue, UpdateCallback animationUpdate, Engine::Ref<Engine::Component> owner)
        : _state(std::make_shared<State>()), _owner(std::move(owner)) {
        if (!_owner) throw std::invalid_argument("owner");
        _state->update = std::move(animationUpdate);
        ChangeValue(initialValue, 0);
    }
    EngineAnimatedEntity(const EngineAnimatedEntity&) = delete;
    EngineAnimatedEntity& operator=(const EngineAnimatedEntity&) = delete;
    // A routine still waiting on the owner ends silently at its next step:
    // its callbacks may point into the holder that is going away.
    ~EngineAnimatedEntity() { _state->alive = false; }

    const T& Value() const { return _state->animation.Current(); }
    void Value(const T& value) { ChangeValue(value, 0); }
    const T& Target() const { return _target; }

    void ChangeValue(const T& targetValue, float animationDuration, Completion completion = {}) {
        _target = targetValue;
        T source = _state->animation.Current();
        // Our platform refuses routines on a disabled component, so a disabled
        // owner applies at once like an inactive one.
        Engine::Component* owner = _owner.get();
        if (animationDuration > 0 && (owner == nullptr || !owner->isActiveAndEnabled())) animationDuration = 0;
        auto change = std::make_shared<Change>(_state, source, targetValue, animationDuration, std::move(completion));
        if (animationDuration > 0) {
            owner->StartRoutine(Run(change));
        } else {
            while (change->Step()) {
            }
        }
    }

private:
    struct State {
        A animation;
        int32_t animationId = 0;
        UpdateCallback update;
        bool alive = true;
    };

    // The steps of one change: the first starts the wrapped animation, each
    // later one advances it by the frame time. Step returns false at the end.
    struct Change {
        Change(std::shared_ptr<State> s, T src, T dst, float d, Completion c)
            : state(std::move(s)), source(std::move(src)), destination(std::move(dst)), duration(d),
              completion(std::move(c)) {}

        bool Step() {
            if (!state->alive) return false;
            T value;
            if (!started) {
                started = true;
                id = ++state->animationId;
                state->animation.StartAnimation(destination, source, MathLib::Curve::NonLinear, duration);
                value = state->animation.Current();
            } else {
                if (id != state->animationId) {
                    if (completion) completion(false);
                    return false;
                }
                value = state->animation.Update(Engine::Time::deltaTime());
            }
            if (state->animation.Processing()) {
                if (state->update) state->update(value);
                return true;
            }
            if (state->update) state->update(destination);
            if (completion) completion(true);
            return false;
        }

        std::shared_ptr<State> state;
        T source;
        T destination;
        float duration;
        Completion completion;
        int32_t id = 0;
        bool started = false;
    };

    static Engine::Routine Run(std::shared_ptr<Change> change) {
        while (change->Step()) co_await Engine::NextFrame;
    }

    std::shared_ptr<State> _state;
    Engine::Ref<Engine::Component> _owner;
    T _target{};
};

} // namespace Morvane
