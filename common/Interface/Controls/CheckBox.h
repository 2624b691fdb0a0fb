#pragma once
#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

// A button with an on/off state shown by the child controls "on" and "off".
class CheckBox : public Button {
public:
    bool On = false;
    Control* off = nullptr;
    Control* on = nullptr;

    void Awake() override;
    void OnClick(Engine::Vector2 pos) override;
    void SetOn(bool val);
    bool GetOn() const { return On; }
};

} // namespace Morvane::Interface
