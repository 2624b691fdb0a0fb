#include "common/Input/NewInput.h"

#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "InputTestSupport.h"
#include "platform/Input/InputDevices.h"

using namespace Morvane;
using Engine::InputDevices;
using Engine::KeyCode;
using Key = InputDevices::Key;
using Phase = InputDevices::TouchPhase;

namespace {

class Input : public TestSupport::InputDevicesTest {};

} // namespace

TEST_F(Input, TouchesEmulateTheMouseButtons) {
    D().touchscreen = std::vector{T(0, 1, 1, Phase::Stationary), T(1, 2, 2, Phase::Moved), T(2, 3, 3, Phase::Ended)};
    EXPECT_EQ(InputWrapper::TouchCount(), 3);
    EXPECT_TRUE(InputWrapper::GetMouseButton(0));
    EXPECT_TRUE(InputWrapper::GetMouseButton(1));
    EXPECT_FALSE(InputWrapper::GetMouseButton(2));
    EXPECT_FALSE(InputWrapper::GetMouseButton(3));
}

TEST_F(Input, PointerIsTheMeanOfTheTouchesAndStaysAfterThem) {
    D().mouse = InputDevices::Mouse{};
    D().mouse->position = {900, 900};
    D().touchscreen = std::vector<InputDevices::Touch>{};
    EXPECT_EQ(InputWrapper::MousePosition(), Engine::Vector3(0, 0, 0));
    D().touchscreen = std::vector{T(0, 100, 200, Phase::Began), T(1, 300, 400, Phase::Moved)};
    EXPECT_EQ(InputWrapper::MousePosition(), Engine::Vector3(200, 300, 0));
    D().touchscreen->clear();
    EXPECT_EQ(InputWrapper::MousePosition(), Engine::Vector3(200, 300, 0));
    D().touchscreen.reset();
    EXPECT_EQ(InputWrapper::MousePosition(), Engine::Vector3(900, 900, 0));
}

TEST_F(Input, MouseButtonsAndAxesWithoutATouchscreen) {
    D().mouse = InputDevices::Mouse{};
    D().mouse->right = true;
    D().mouse->delta = {25, -5};
    D().mouse->scroll = {0, 120};
    EXPECT_FALSE(InputWrapper::GetMouseButton(0));
    EXPECT_TRUE(InputWrapper::GetMouseButton(1));
    EXPECT_FALSE(InputWrapper::GetMouseButton(5));
    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Mouse Y"), -0.5f);
    EXPECT_FLOAT_EQ(InputWrapper::GetAxis("Mouse ScrollWheel"), 0.6f);
    EXPECT_FLOAT_EQ(InputWrapper::GetAxisRaw("Mouse ScrollWheel"), 1.0f / 200);
    EXPECT_EQ(InputWrapper::GetAxis("Other"), 0);
}

TEST_F(Input, KeyAxes) {
    struct Case {
        std::vector<Key> held;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{{Key::A, Key::D}, "Horizontal", -1}, Case{{Key::RightArrow}, "Horizontal", 1},
                          Case{{}, "Horizontal", 0}, Case{{Key::W, Key::DownArrow}, "Vertical", -1},
                          Case{{Key::UpArrow}, "Vertical", 1}, Case{{Key::W}, "Sideways", 0}}) {
        D().Reset();
        for (Key k : c.held) D().Press(k);
        EXPECT_EQ(InputWrapper::GetAxisRaw(c.axis), c.value) << c.axis;
    }
}

TEST_F(Input, KeysAreMappedAndFrameStatesKept) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(InputWrapper::GetKey(KeyCode::Period)); // no keyboard: no line
    D().Press(Key::Escape);
    D().Press(Key::Ctrl);
    EXPECT_TRUE(InputWrapper::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(InputWrapper::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(InputWrapper::AnyKeyDown());
    D().EndFrame();
    EXPECT_FALSE(InputWrapper::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(InputWrapper::AnyKey());
    D().Release(Key::Escape);
    EXPECT_TRUE(InputWrapper::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(InputWrapper::GetKeyDown(KeyCode::Menu) == false);
    EXPECT_FALSE(InputWrapper::GetKey(KeyCode::Period));
    EXPECT_FALSE(InputWrapper::GetKeyUp(KeyCode::Slash));
    EXPECT_FALSE(InputWrapper::GetKeyUp(KeyCode::Tab)); // the text field's keys are mapped
    auto m = log.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "InputWrapper.GetKey(): KeyCode Period is not expected.");
    EXPECT_EQ(m[1], "InputWrapper.GetKeyUp(): KeyCode Slash is not expected.");
}

TEST_F(Input, TouchRecordsAndSensors) {
    auto t = T(7, 10, 20, Phase::None);
    t.delta = {1, 2};
    t.tapCount = 2;
    t.radius = {3, 4};
    D().touchscreen = std::vector{t};
    Touch r = InputWrapper::GetTouch(0);
    EXPECT_EQ(r.fingerId, 7);
    EXPECT_EQ(r.phase, TouchPhase::Began);
    EXPECT_EQ(r.rawPosition, Engine::Vector2(10, 20));
    EXPECT_FLOAT_EQ(r.radius, 5);
    EXPECT_EQ(r.tapCount, 2);
    EXPECT_EQ(InputWrapper::GetTouch(1).fingerId, 0);
    EXPECT_EQ(InputWrapper::GetTouch(-1).tapCount, 0);

    EXPECT_EQ(InputWrapper::Acceleration(), Engine::Vector3(0, 0, 0));
    D().accelerometer = InputDevices::Sensor{false, Engine::Vector3(0, 0, -1)};
    EXPECT_EQ(InputWrapper::Acceleration(), Engine::Vector3(0, 0, -1));
    EXPECT_TRUE(D().accelerometer->enabled);
    EXPECT_FALSE(InputWrapper::GyroEnabled());
    D().gyroscope = InputDevices::Sensor{};
    InputWrapper::GyroEnabled(true);
    EXPECT_TRUE(InputWrapper::GyroEnabled());
    InputWrapper::CompassEnabled(true);
    EXPECT_TRUE(InputWrapper::CompassEnabled());
}
