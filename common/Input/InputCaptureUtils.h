#pragma once
#include <memory>
#include <string>

#include "common/Initializer/InitializerGroup.h"

namespace Morvane::InputCapture {

enum class InputCaptureMode : int { Default = 0, Manual = 1, Caching = 2, Replay = 3 };

// Picks the input manager by naming its class in the group
// "Initializer/InputInitializerGroup" of the packaged resources.
class InputCaptureUtils {
public:
    static constexpr const char* kGroupPath = "Initializer/InputInitializerGroup";

    // Loaded once; an empty group when the resource is missing.
    static std::shared_ptr<Morvane::InitializerGroup> InitializerGroup();
    static std::string GetInputManagerName(InputCaptureMode mode);
    static bool IsShortcutImput();
    static InputCaptureMode GetCurrentMode();
    static void AddClassToInputInitializerGroup(InputCaptureMode mode);
    static void AddClassToInputInitializerGroup(const std::string& className);
    static void Log(const std::string& text);
    static void LogError(const std::string& text);
    // Uses this group instead of the packaged one; none loads it again.
    static void SetGroupForTests(std::shared_ptr<Morvane::InitializerGroup> group);
};

} // namespace Morvane::InputCapture
