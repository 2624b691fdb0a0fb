#pragma once
#include <optional>
#include <string>

#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Input/DeviceOrientation.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/KeyCode.h"
#include "platform/Input/LocationService.h"

namespace Engine {

// The legacy polling layer, answered from the same devices the host fills.
// Where the devices differ from a phone it behaves as the legacy layer does
// there: touches stand in for the mouse when no mouse exists, axes are read
// unsmoothed, and unknown keys or axes read as released.
class LegacyInput {
public:
    static int touchCount();
    // The i-th active touch; a zeroed touch out of range.
    static InputDevices::Touch GetTouch(int index);
    // Pixels from the bottom-left, z = 0: the mouse, else the last touch.
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle; without a mouse, button 0 is a finger down.
    static bool GetMouseButton(int index);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetKey(KeyCode code);
    static bool GetKeyDown(KeyCode code);
    static bool GetKeyUp(KeyCode code);
    // "Mouse X"/"Mouse Y" (movement / 10), "Mouse ScrollWheel" (scroll / 10),
    // "Horizontal"/"Vertical" (-1, 0 or 1 from WASD and the arrows). Other
    // names log an error and read 0.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // In g on the device's axes; zero without an accelerometer.
    static Vector3 acceleration();
    static bool gyroEnabled();
    static void gyroEnabled(bool value);
    static bool compassEnabled();
    static void compassEnabled(bool value);
    // From where gravity points; unknown without an accelerometer.
    static DeviceOrientation deviceOrientation();
    static LocationService& location();

    // The keyboard key an engine key code stands for; none when unmapped.
    static std::optional<InputDevices::Key> KeyFor(KeyCode code);
    static void ResetForTests();
};

} // namespace Engine
