#pragma once
#include <string>

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Input/KeyCode.h"

namespace Morvane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One touch as the app reads it.
struct Touch {
    Engine::Vector2 position;
    Engine::Vector2 rawPosition;
    Engine::Vector2 deltaPosition;
    int fingerId = 0;
    int tapCount = 0;
    float deltaTime = 0;
    float pressure = 0;
    float radius = 0;
    TouchPhase phase = TouchPhase::Began;
};

// The small polling interface the app codes against.
class IInput {
public:
    virtual ~IInput() = default;
    virtual bool CompassEnabled() = 0;
    virtual void CompassEnabled(bool value) = 0;
    virtual bool GyroEnabled() = 0;
    virtual void GyroEnabled(bool value) = 0;
    virtual Engine::Vector3 Acceleration() = 0;
    virtual int TouchCount() = 0;
    virtual bool AnyKeyDown() = 0;
    virtual bool AnyKey() = 0;
    virtual Engine::Vector3 MousePosition() = 0;
    virtual bool GetMouseButton(int index) = 0;
    virtual float GetAxis(const std::string& axisName) = 0;
    virtual float GetAxisRaw(const std::string& axisName) = 0;
    virtual bool GetKey(Engine::KeyCode key) = 0;
    virtual bool GetKeyUp(Engine::KeyCode key) = 0;
    virtual bool GetKeyDown(Engine::KeyCode key) = 0;
    virtual Touch GetTouch(int index) = 0;
};

} // namespace Morvane
