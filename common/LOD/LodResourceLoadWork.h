/*
 * Carries the result of a load from the loader to the caller. The loader sets the resource and
 * then marks the work complete; the caller reads the result or cancels. Dependencies are the loads
 * and actions a work waits for: Cancel passes down to them, and completion lets them go.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "common/LOD/ICancelable.h"

namespace Morvane {

// The loader's own view of a work.
template <class R>
class ILoadWorkInternal {
public:
    virtual ~ILoadWorkInternal() = default;
    virtual void SetLoadedResource(std::shared_ptr<R> resource) = 0;
    virtual bool IsCompleted() const = 0;
    virtual void MarkCompleted() = 0;
    virtual void AddDependency(std::shared_ptr<ICancelable> cancelable) = 0;
};

// One load's result, completion flag and cancel handle; cancelling it cancels
// everything it waits for. Main thread.
template <class R>
class LodResourceLoadWork : public ICancelable, public ILoadWorkInternal<R> {
public:
    std::shared_ptr<R> LoadedResource;

    bool IsCanceled() const override { return isCanceled_; }
    void Cancel() override {
        if (isCanceled_) return;
        isCanceled_ = true;
        // The list is moved out before the walk, since a dependency's Cancel may call back into
        // this work and change cancelables_. The flag set above ends a repeated Cancel at once.
        auto deps = std::move(cancelables_);
        cancelables_.clear();
        for (auto& d : deps) d->Cancel();
    }
    void SetLoadedResource(std::shared_ptr<R> resource) override { LoadedResource = std::move(resource); }
    bool IsCompleted() const override { return isCompleted_; }
    void MarkCompleted() override {
        // With the dependencies dropped, a later Cancel sets the flag but reaches nothing;
        // LoadedResource stays with the work.
        cancelables_.clear();
        isCompleted_ = true;
    }
    void AddDependency(std::shared_ptr<ICancelable> cancelable) override {
        if (cancelable) cancelables_.push_back(std::move(cancelable));
    }
    std::size_t DependencyCount() const { return cancelables_.size(); }

private:
    std::vector<std::shared_ptr<ICancelable>> cancelables_;
    bool isCompleted_ = false;
    bool isCanceled_ = false;
};

// Runs one action when cancelled, the first time only.
class CallActionCancelable : public ICancelable {
public:
    explicit CallActionCancelable(std::function<void()> action) : action_(std::move(action)) {}
    bool IsCanceled() const override { return isCanceled_; }
    void Cancel() override {
        if (isCanceled_) return;
        isCanceled_ = true;
        // Taken out of the member first, so what the action captured is freed when this call ends,
        // not when the handle goes.
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }

private:
    std::function<void()> action_;
    bool isCanceled_ = false;
};

} // namespace Morvane
