#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/ITimeProvider.h"

#include <functional>

namespace Morvane::Noctilo {

// One handler on a clock's time-changed event, dropped on `Reset` or when
// replaced. A clock that is a scene component may be gone first at a
// teardown: it is then left alone. Main thread only.
class ClockSubscription {
public:
    ClockSubscription() = default;
    ClockSubscription(const ClockSubscription&) = delete;
    ClockSubscription& operator=(const ClockSubscription&) = delete;
    ~ClockSubscription() { Reset(); }

    void Set(Sky::ITimeProvider* clock, std::function<void(double)> handler) {
        Reset();
        if (!clock) return;
        clock_ = clock;
        auto* component = dynamic_cast<Engine::Component*>(clock);
        component_ = component;
        isComponent_ = component != nullptr;
        id_ = clock->TimeChanged().Subscribe(std::move(handler));
    }
    void Reset() {
        if (clock_ && (!isComponent_ || component_)) clock_->TimeChanged().Unsubscribe(id_);
        clock_ = nullptr;
        component_ = nullptr;
        isComponent_ = false;
    }
    Sky::ITimeProvider* Clock() const { return clock_; }

private:
    Sky::ITimeProvider* clock_ = nullptr;
    Engine::Ref<Engine::Component> component_;
    bool isComponent_ = false;
    int id_ = 0;
};

} // namespace Morvane::Noctilo
