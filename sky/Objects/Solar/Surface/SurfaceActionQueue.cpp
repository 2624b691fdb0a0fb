/*
 * Takes a body's surface changes through one at a time: Launch starts the front action, and
 * Finish, called back by the surface, tells the body and moves on to the next. The running action
 * sits in currentAction_ and has left q_, so Count and Actions do not include it. If the body is
 * not ready, the queue keeps its contents and a later Launch has to set it going.
 */
#include "sky/Objects/Solar/Surface/SurfaceActionQueue.h"

#include "platform/Core/Debug.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"

#include <algorithm>

namespace Morvane::Sky {

void SurfaceActionQueue::Enqueue(SurfaceAction action) {
    if (currentAction_ && *currentAction_ == action) return;
    if (std::find(q_.begin(), q_.end(), action) != q_.end()) return;
    action.priority = currentPriority_;
    // StartCurrent skips an action already marked as playing, so a copy that arrives with the flag
    // set would never start.
    action.Playing = false;
    q_.push_back(std::move(action));
    // Stable, so actions of equal priority and rank keep their order of arrival.
    std::stable_sort(q_.begin(), q_.end(), [this](const auto& x, const auto& y) { return Before(x, y); });
}

int SurfaceActionQueue::Rank(const SurfaceAction& action) const {
    const bool main = ownerBody_->IsMainSurface(action.SurfaceName());
    if (!action.Open()) return main ? 1 : 0;
    return main ? 2 : 3;
}

bool SurfaceActionQueue::Before(const SurfaceAction& x, const SurfaceAction& y) const {
    if (x.priority != y.priority) return x.priority < y.priority;
    return Rank(x) < Rank(y);
}

std::string SurfaceActionQueue::Description() const {
    std::string text;
    for (const auto& a : q_) text += a.Description();
    return text;
}

void SurfaceActionQueue::Launch() {
    if (!currentAction_) Process();
}

void SurfaceActionQueue::Process() {
    if (!ownerBody_->IsReady()) return;
    if (!currentAction_ && !q_.empty()) {
        currentAction_ = q_.front();
        q_.erase(q_.begin());
    }
    StartCurrent();
}

void SurfaceActionQueue::StartCurrent() {
    if (!currentAction_ || currentAction_->Playing) return;
    Engine::Debug::Log("Launch " + currentAction_->Description());
    currentAction_->Playing = true;
    BaseSurface* surface = ownerBody_->GetSurface(currentAction_->SurfaceName());
    if (!surface) {
        // Its template never resolved: nothing will report, so end it here.
        Finish();
        return;
    }
    // Set before Launch, so that a surface finishing at once is still heard.
    surface->VisibilityChangeFinished = [this] { Finish(); };
    surface->Launch(currentAction_->Open());
}

void SurfaceActionQueue::Finish() {
    if (currentAction_) {
        SurfaceAction done = *currentAction_;
        // Cleared before the body is told, so the body sees no current action and may queue the
        // same one again without its being dropped as a duplicate.
        currentAction_.reset();
        ownerBody_->SurfaceActionFinished(done);
    }
    Process();
}

void SurfaceActionQueue::Optimize(int layer) {
    Engine::Debug::Log("Queue before optimization: " + Description());
    for (size_t i = 0; i < q_.size(); ++i) {
        for (size_t j = i + 1; j < q_.size(); ++j) {
            if (q_[i].SurfaceName() != q_[j].SurfaceName() || q_[i].Open() == q_[j].Open()) continue;
            const SurfaceAction& later = q_[j];
            // With the surface shown, a waiting close then open changes nothing and both go; with
            // it hidden, just the close goes and the open stays. Worked out before the erasing,
            // because `later` refers into q_.
            const bool leavesAsIs = later.Open() == ownerBody_->SurfaceEnabled(later.SurfaceName());
            if (leavesAsIs) q_.erase(q_.begin() + static_cast<std::ptrdiff_t>(j));
            // The later entry went first, so index i still points at the earlier one.
            q_.erase(q_.begin() + static_cast<std::ptrdiff_t>(i));
            Optimize(layer + 1);
            i = q_.size(); // this layer is done
            break;
        }
    }
    if (layer != 0 || q_.empty() || !currentAction_) return;
    const SurfaceAction current = *currentAction_;
    const bool reversed = std::any_of(q_.begin(), q_.end(), [&](const SurfaceAction& a) {
        return a.SurfaceName() == current.SurfaceName() && a.Open() != current.Open();
    });
    if (!reversed) return;
    currentAction_ = q_.front();
    q_.erase(q_.begin());
    StartCurrent();
}

} // namespace Morvane::Sky
