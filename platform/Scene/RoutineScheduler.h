#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene/Ref.h"
#include "platform/Scene/Routine.h"

namespace Engine {

namespace detail {
struct RoutineState {
    Routine root;
    std::coroutine_handle<> current; // innermost suspended coroutine
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    RoutineWait wait = RoutineWait::None;
    int64_t frame = 0; // frame in which it suspended
    double until = 0.0;
    std::function<bool()> condition;
    bool whileCondition = false;
    std::shared_ptr<AsyncOperation> operation;
    std::weak_ptr<RoutineState> other;
    bool running = false;
    bool stopped = false;
    bool done = false;
};
} // namespace detail

// Runs the routines of all components. Timed and frame waits resume after
// Update, end-of-frame waits after rendering.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopNamed(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    void RunFramePhase();
    void RunEndOfFramePhase();
    void Clear();
    size_t count() const { return routines_.size(); }

private:
    void Resume(detail::RoutineState& s);
    void Halt(detail::RoutineState& s);
    void Sweep();
    bool Ready(detail::RoutineState& s) const;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

} // namespace Engine
