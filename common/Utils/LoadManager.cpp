/*
 * Queues asset bundle requests and serves them from a scene component. LoadAsset settles a missing
 * plain path at once by completing with null; other paths make sure the component exists and go
 * into a deque shared under one mutex. Update empties that deque and starts one Load routine per
 * entry, which waits a frame before reading the file.
 */
#include "common/Utils/LoadManager.h"

#include <filesystem>

#include "platform/Core/Debug.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

namespace {
// With position 0, rfind tests just the start of the text, so it works as a prefix check.
bool IsUrl(const std::string& p) { return p.rfind("file:", 0) == 0 || p.rfind("jar:file:", 0) == 0; }

struct State {
    Engine::Ref<LoadManager> component;
    std::unique_ptr<std::deque<LoadManager::PathObject>> actions;
    std::mutex lock;
};
State& S() {
    static State s;
    return s;
}
} // namespace

std::optional<bool> LoadManager::Exists(const std::string& path, const std::function<void()>& onMissing) {
    if (IsUrl(path)) return std::nullopt;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return true;
    if (onMissing) onMissing();
    return false;
}

LoadManager* LoadManager::instance() { return S().component.get(); }

void LoadManager::LoadAsset(const std::string& path, CompleteDelegate complete) {
    auto exists = Exists(path, [&] {
        if (complete) complete(nullptr);
    });
    // A URL path gives an empty optional, which is not equal to false, so it goes on to the queue
    // untested.
    if (exists == false) return;
    Instantiate();
    Add(IsUrl(path) ? path : "file://" + path, std::move(complete));
}

void LoadManager::Instantiate() {
    if (S().component) return;
    auto* node = Engine::SceneObject::Create("[LoadManager]");
    S().component = node->AddComponent<LoadManager>();
    std::lock_guard lock(S().lock);
    S().actions = std::make_unique<std::deque<PathObject>>();
}

void LoadManager::Add(const std::string& path, CompleteDelegate complete) {
    std::lock_guard lock(S().lock);
    if (S().actions) S().actions->push_back({path, std::move(complete)});
}

void LoadManager::Update() {
    std::deque<PathObject> start;
    {
        std::lock_guard lock(S().lock);
        if (!S().actions) return;
        // Swapping keeps the lock short: Add takes the same non-recursive mutex, so routines are
        // started after it is released.
        start.swap(*S().actions);
    }
    for (auto& a : start) StartRoutine(Load(a.path, a.complete));
}

Engine::Routine LoadManager::Load(std::string path, CompleteDelegate complete) {
    // The download of a local file: one frame, as the engine's request takes.
    co_await Engine::NextFrame;
    std::string local = path.rfind("file://", 0) == 0 ? path.substr(7) : path;
    std::error_code ec;
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
    if (std::filesystem::exists(local, ec)) bundle = AssetBundle::LoadFromFile(local, &error);
    if (!bundle && !error.empty()) Engine::Debug::LogWarning(error);
    // Failure is reported as a null bundle, so completions must test for it.
    if (complete) complete(bundle);
}

void LoadManager::ResetForTests() {
    S().component = nullptr;
    std::lock_guard lock(S().lock);
    S().actions.reset();
}

} // namespace Morvane
