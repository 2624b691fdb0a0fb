#pragma once
#include <cstdint>

#include "common/Input/InputCache/InputCache.h"
#include "common/Input/InputManagers/DefaultInputManager.h"

namespace Morvane::InputCapture {

// Answers from one recorded frame instead of the live input. Each frame's
// record is taken once, at the first question of the frame (or in Update when
// nobody asks first), so every frame is recorded and all readers of a frame
// see the same input. This manager records the live input into its cache and
// saves the cache when the application quits; the replaying managers derive
// from it and choose the frames differently.
class CacheInputManager : public DefaultInputManager {
public:
    // This frame's answers, from here until the frame ends.
    void SetInfo(InputInfo info);
    const InputInfo& info() { return Frame(); }
    const InputCache& cache() const { return _cache; }
    // Where the recording goes on quit; InputCache::DefaultPath() unless set.
    std::string cachePath;

    int TouchCount() override { return Frame().TouchCount; }
    bool AnyKeyDown() override { return Frame().AnyKeyDown; }
    bool AnyKey() override { return Frame().AnyKey; }
    Engine::Vector3 MousePosition() override { return Frame().MousePosition; }
    bool GetMouseButton(int button) override { return Find(Frame().MouseButtons, button, false); }
    float GetAxis(const std::string& axisName) override { return Find(Frame().Axis, axisName, 0.0f); }
    float GetAxisRaw(const std::string& axisName) override { return Find(Frame().AxisRaws, axisName, 0.0f); }
    bool GetKey(Engine::KeyCode key) override { return Find(Frame().Keys, static_cast<int>(key), false); }
    Touch GetTouch(int index) override {
        const auto& touches = Frame().Touches;
        auto it = touches.find(index);
        return it == touches.end() ? Touch{} : it->second.ToTouch();
    }

    void Update() override { Frame(); }
    void OnApplicationQuit() override;

protected:
    // Takes this frame's record: here the live input, appended to the cache.
    virtual void NextFrame();
    // Whether the cache is a recording of this run, to be saved.
    virtual bool Records() const { return true; }
    InputInfo _info;
    InputCache _cache;

private:
    const InputInfo& Frame();
    template <class M, class K, class V>
    static V Find(const M& map, const K& key, V fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
    int64_t syncedFrame_ = -1;
};

} // namespace Morvane::InputCapture
