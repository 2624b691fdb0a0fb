#pragma once
#include <exception>
#include <functional>
#include <list>
#include <memory>

#include "common/LOD/LodResourceLoadWork.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/Utils/AsyncWorkQueue.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane {

// The level-of-detail loader: its naming rules and its serial load queue.
// Main thread.
class LodResourceLoader {
public:
    template <class R>
    using Callback = std::function<void(std::shared_ptr<R>)>;
    template <class R>
    using LoadFunction = std::function<std::shared_ptr<ILoadWorkInternal<R>>(Callback<R>)>;

    LodResourceLoader() : Helper(std::make_shared<LodResourceLoaderHelper>()) {}
    ~LodResourceLoader() { *alive_ = false; }
    LodResourceLoader(const LodResourceLoader&) = delete;
    LodResourceLoader& operator=(const LodResourceLoader&) = delete;

    std::shared_ptr<LodResourceLoaderHelper> Helper;

    // Runs the load in its turn of the queue; the callback is never called
    // before this returns.
    template <class R>
    std::shared_ptr<LodResourceLoadWork<R>> EnqueueLoadResource(LoadFunction<R> load, Callback<R> callback);

    // Drops the queued loads that have not started. Their works complete with
    // nothing and their callbacks hear null, so their owners can ask again.
    void ClearLoadQueue();
    bool IsProcessingEnqueuedLoads() const { return loadQueue_.IsProcessing(); }

private:
    struct Waiting {
        std::shared_ptr<ICancelable> queueItem;
        std::function<void()> completeWithNothing;
    };
    static void CallBack(const std::function<void()>& call);

    AsyncWorkQueue loadQueue_;
    std::list<std::shared_ptr<Waiting>> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace detail {
// Lets a queue item be a work's dependency.
class QueueItemCancelable : public ICancelable {
public:
    explicit QueueItemCancelable(std::shared_ptr<AsyncWork> w) : work_(std::move(w)) {}
    bool IsCanceled() const override { return work_ && work_->IsCanceled(); }
    void Cancel() override {
        if (work_) work_->Cancel();
    }

private:
    std::shared_ptr<AsyncWork> work_;
};
} // namespace detail

template <class R>
std::shared_ptr<LodResourceLoadWork<R>> LodResourceLoader::EnqueueLoadResource(LoadFunction<R> load,
                                                                               Callback<R> callback) {
    auto work = std::make_shared<LodResourceLoadWork<R>>();
    auto returned = std::make_shared<bool>(false);
    auto waiting = std::make_shared<Waiting>();
    waiting->completeWithNothing = [work, callback] {
        if (work->IsCanceled() || work->IsCompleted()) return;
        work->SetLoadedResource(nullptr);
        work->MarkCompleted();
        if (callback) CallBack([&] { callback(nullptr); });
    };
    auto it = waiting_.insert(waiting_.end(), waiting);
    std::weak_ptr<bool> alive = alive_;
    auto action = [this, alive, it, work, load, callback, returned](std::function<void()> done) {
        if (auto a = alive.lock(); a && *a) waiting_.erase(it);
        auto step = [work, callback, returned, done](std::shared_ptr<R> resource) {
            if (work->IsCanceled()) return;
            work->SetLoadedResource(resource);
            work->MarkCompleted();
            if (callback && *returned) CallBack([&] { callback(resource); });
            Dispatcher::Add(done);
        };
        auto inner = load(step);
        if (!inner || inner->IsCompleted()) {
            auto* innerWork = dynamic_cast<LodResourceLoadWork<R>*>(inner.get());
            step(innerWork ? innerWork->LoadedResource : nullptr);
            return;
        }
        if (auto cancelable = std::dynamic_pointer_cast<ICancelable>(inner)) work->AddDependency(cancelable);
        work->AddDependency(std::make_shared<CallActionCancelable>(done));
    };
    auto item = loadQueue_.EnqueueWork(action);
    auto queueItem = std::make_shared<detail::QueueItemCancelable>(item);
    waiting->queueItem = queueItem;
    // A completed work (the queue was idle and the load ended inside the call)
    // drops this dependency at once.
    if (!work->IsCompleted()) work->AddDependency(queueItem);
    *returned = true;
    return work;
}

} // namespace Morvane
