#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// An operation that finishes on a later frame (scene loads, resource loads,
// HTTP). Its state changes only on the main thread, in the platform's
// completion step, so a routine waiting on it sees one consistent picture.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    // Scene loads stop at 0.9 while this is false.
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    // Runs once when the operation is done; at once if it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> handler);

    // For producers of operations, on the main thread.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    int priority_ = 0;
    bool allowActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

} // namespace Engine
