#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// A transparent control that forwards the touch hooks it receives to another
// control, or to a default one for the hooks not flagged.
class BridgeControl : public Control {
public:
    enum ActionType {
        None = 0,
        OnBeginFlag = 1,
        OnEndFlag = 2,
        OnMoveFlag = 4,
        OnMoveRightFlag = 8,
        OnMove2Flag = 16,
        OnSlideFlag = 32,
        OnSlide2Flag = 64,
        OnClickFlag = 128,
        OnWheelFlag = 256,
        OnLoseFocusFlag = 512,
        EnableFlag = 1024,
        DisableFlag = 2048,
        ScrollMousePriorityFlag = 4096,
        ClickLimitFlag = 8192,
    };

    Engine::Ref<Control> _destination;
    Engine::Ref<Control> _defaultDestination;
    int _actionType = 16383;

    Control* Destination() const { return _destination.get(); }
    void Destination(Control* value) { _destination = value; }

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnMoveRight(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnSlide2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& speed) override;
    void OnWheel(float wheel) override;
    void OnLoseFocus() override;
    bool IsScrollable() override { return false; }
    bool TakesWheel() override { return Target(OnWheelFlag) != nullptr; }
    bool ScrollMousePriority() override;
    float ClickLimit() override;

private:
    // Who receives a hook of that flag: the destination when flagged, else the default one.
    Control* Target(int flag) const;
};

} // namespace Morvane::Interface
