#pragma once
#include "common/Interface/Controls/BaseDynamicButton.h"

namespace Morvane::Interface {

// A dynamic button that animates itself every frame and sweeps a highlight
// across its caption once every four seconds.
class DynamicButton : public BaseDynamicButton {
public:
    static constexpr float TextMaterialWidth = 20;
    float _captionLength = 0; // pixels
    float _currentCenter = 0; // pixels

    using BaseDynamicButton::CaptionText;
    using BaseDynamicButton::WidthLimit;
    void CaptionText(const std::string& value) override;
    void WidthLimit(float value) override;
    void UpdateCaptionText() override;
    void SetTextMaterial() override;
    void Update() override;
};

} // namespace Morvane::Interface
