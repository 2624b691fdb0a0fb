#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Solar/Surface/SurfaceAction.h"

namespace Morvane::Sky {

class BaseBody;

// A body's queue of surface opens and closes: one action at a time, older mode
// changes before newer ones, then closes of extra surfaces, closes of main
// surfaces, opens of main surfaces and opens of extra surfaces. Equal actions
// are dropped and opposite pairs cancelled. Nothing starts while the body is
// not ready. Owned by its body; main thread only.
class SurfaceActionQueue {
public:
    explicit SurfaceActionQueue(BaseBody* ownerBody) : ownerBody_(ownerBody) {}
    SurfaceActionQueue(const SurfaceActionQueue&) = delete;
    SurfaceActionQueue& operator=(const SurfaceActionQueue&) = delete;

    void Enqueue(SurfaceAction action);
    // Actions queued from now on come after every earlier one.
    void UpdatePriority() { ++currentPriority_; }
    void Launch();
    // Cancels opposite pairs; layer 0 from outside.
    void Optimize(int layer = 0);
    int Count() const { return static_cast<int>(q_.size()); }
    std::string Description() const;

    const std::vector<SurfaceAction>& Actions() const { return q_; }
    const std::optional<SurfaceAction>& CurrentAction() const { return currentAction_; }

private:
    // x before y.
    bool Before(const SurfaceAction& x, const SurfaceAction& y) const;
    int Rank(const SurfaceAction& action) const;
    void Process();
    void StartCurrent();
    void Finish();

    std::int32_t currentPriority_ = 0;
    std::vector<SurfaceAction> q_;
    BaseBody* ownerBody_;
    std::optional<SurfaceAction> currentAction_;
};

} // namespace Morvane::Sky
