#include "common/Input/InputCaptureUtils.h"

#include <algorithm>

#include "common/Input/NewInput.h"
#include "platform/Core/Debug.h"

namespace Morvane::InputCapture {
namespace {
std::shared_ptr<Morvane::InitializerGroup>& Group() {
    static std::shared_ptr<Morvane::InitializerGroup> group;
    return group;
}

constexpr InputCaptureMode kModes[] = {InputCaptureMode::Default, InputCaptureMode::Manual, InputCaptureMode::Caching,
                                       InputCaptureMode::Replay};

bool IsManagerName(const std::string& name) {
    for (auto m : kModes)
        if (name == InputCaptureUtils::GetInputManagerName(m)) return true;
    return false;
}
} // namespace

std::shared_ptr<Morvane::InitializerGroup> InputCaptureUtils::InitializerGroup() {
    auto& group = Group();
    if (!group) {
        group = Morvane::InitializerGroup::Load(kGroupPath);
        if (!group) group = std::make_shared<Morvane::InitializerGroup>();
    }
    return group;
}

std::string InputCaptureUtils::GetInputManagerName(InputCaptureMode mode) {
    switch (mode) {
    case InputCaptureMode::Default: return "Morvane.InputCapture.DefaultInputManager";
    case InputCaptureMode::Manual: return "Morvane.InputCapture.ManualInputManager";
    case InputCaptureMode::Caching: return "Morvane.InputCapture.CacheInputManager";
    case InputCaptureMode::Replay: return "Morvane.InputCapture.ReplayInputManager";
    }
    return {};
}

bool InputCaptureUtils::IsShortcutImput() {
    using Engine::KeyCode;
    bool meta = InputWrapper::GetKey(KeyCode::LeftCommand) || InputWrapper::GetKey(KeyCode::RightCommand);
    bool shift = InputWrapper::GetKey(KeyCode::LeftShift) || InputWrapper::GetKey(KeyCode::RightShift);
    return meta && shift;
}

InputCaptureMode InputCaptureUtils::GetCurrentMode() {
    auto group = InitializerGroup();
    for (auto& name : group->Classes)
        for (auto m : kModes)
            if (name == GetInputManagerName(m)) return m;
    group->Classes.push_back(GetInputManagerName(InputCaptureMode::Default));
    return InputCaptureMode::Default;
}

void InputCaptureUtils::AddClassToInputInitializerGroup(InputCaptureMode mode) {
    AddClassToInputInitializerGroup(GetInputManagerName(mode));
}

void InputCaptureUtils::AddClassToInputInitializerGroup(const std::string& className) {
    auto group = InitializerGroup();
    auto& classes = group->Classes;
    if (std::find(classes.begin(), classes.end(), className) != classes.end()) {
        Log("InputCaptureWindow.AddClass(): " + className + " is already in InputInitializerGroup");
        return;
    }
    std::vector<std::string> next;
    for (auto& name : classes)
        if (!IsManagerName(name)) next.push_back(name);
    next.push_back(className);
    classes = std::move(next);
    Log("InputCaptureWindow.AddClass(): added " + className + " to InputInitializerGroup");
}

void InputCaptureUtils::Log(const std::string& text) {
    Engine::Debug::Log("<color=yellow>InputCapture:</color> " + text);
}

void InputCaptureUtils::LogError(const std::string& text) {
    Engine::Debug::LogError("<color=yellow>InputCapture:</color> " + text);
}

void InputCaptureUtils::SetGroupForTests(std::shared_ptr<Morvane::InitializerGroup> group) {
    Group() = std::move(group);
}

} // namespace Morvane::InputCapture
