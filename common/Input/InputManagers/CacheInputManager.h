#pragma once
#include "common/Input/InputCache/InputInfo.h"
#include "common/Input/InputManagers/DefaultInputManager.h"

namespace Morvane::InputCapture {

// Answers from one recorded frame instead of the live input.
class CacheInputManager : public DefaultInputManager {
public:
    void SetInfo(InputInfo info) { _info = std::move(info); }
    const InputInfo& info() const { return _info; }

    int TouchCount() override { return _info.TouchCount; }
    bool AnyKeyDown() override { return _info.AnyKeyDown; }
    bool AnyKey() override { return _info.AnyKey; }
    Engine::Vector3 MousePosition() override { return _info.MousePosition; }
    bool GetMouseButton(int button) override { return Find(_info.MouseButtons, button, false); }
    float GetAxis(const std::string& axisName) override { return Find(_info.Axis, axisName, 0.0f); }
    float GetAxisRaw(const std::string& axisName) override { return Find(_info.AxisRaws, axisName, 0.0f); }
    bool GetKey(Engine::KeyCode key) override { return Find(_info.Keys, static_cast<int>(key), false); }
    Touch GetTouch(int index) override {
        auto it = _info.Touches.find(index);
        return it == _info.Touches.end() ? Touch{} : it->second.ToTouch();
    }

private:
    template <class M, class K, class V>
    static V Find(const M& map, const K& key, V fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
    InputInfo _info;
};

} // namespace Morvane::InputCapture
