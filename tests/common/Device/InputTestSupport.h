#pragma once
#include <gtest/gtest.h>

#include "common/Input/NewInput.h"
#include "platform/Input/InputDevices.h"

namespace TestSupport {

// Fresh input devices and a fresh active input around every test.
class InputDevicesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    virtual void Reset() {
        Engine::InputDevices::Current().Reset();
        Morvane::InputWrapper::ResetForTests();
    }
    static Engine::InputDevices& D() { return Engine::InputDevices::Current(); }
    static Engine::InputDevices::Touch T(int id, float x, float y, Engine::InputDevices::TouchPhase p) {
        Engine::InputDevices::Touch t;
        t.touchId = id;
        t.position = {x, y};
        t.phase = p;
        return t;
    }
};

} // namespace TestSupport
