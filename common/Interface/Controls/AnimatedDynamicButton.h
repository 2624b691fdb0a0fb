#pragma once
#include "common/Interface/Controls/BaseDynamicButton.h"

namespace Morvane::Interface {

// A dynamic button animated during the layout pass; its owner may size it
// directly, never below its minimum width.
class AnimatedDynamicButton : public BaseDynamicButton {
public:
    float _minSize = 0, _maxSize = 0; // points
    bool _changeSizeDirectly = false;

    bool ChangeSizeDirectly() const { return _changeSizeDirectly; }
    void ChangeSizeDirectly(bool value) { _changeSizeDirectly = value; }
    float MinSize() const { return _minSize; }
    float MaxSize() const { return _maxSize; }
    using BaseDynamicButton::CaptionText;
    using BaseDynamicButton::WidthLimit;
    void CaptionText(const std::string& value) override;
    void WidthLimit(float value) override;
    void Layout(Control* parent) override;

private:
    void UpdateShaderWidth();
};

} // namespace Morvane::Interface
