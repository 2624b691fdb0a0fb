/*
 * Fits the button's width to its caption or to a width the owner sets, and passes that width to
 * the caption's shader. In direct mode the setter does all the sizing and Layout leaves the width
 * alone; otherwise the setter only flags a resize and Layout carries it out.
 */
#include "common/Interface/Controls/AnimatedDynamicButton.h"

#include <algorithm>

#include "common/Device.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"

namespace Morvane::Interface {

void AnimatedDynamicButton::CaptionText(const std::string& value) {
    if (value == _captionString) return;
    _captionString = value;
    if (!_caption) return;
    // Wide enough never to wrap: the screen's width across as the device is held.
    const float across = static_cast<float>(Device::IsPortrait() ? Engine::Screen::width() : Engine::Screen::height());
    _caption->SetExpectedWidth(across);
    _caption->Text(value);
    _caption->DesignSize.x = EvenSize(WholePixel(_caption->RealTextWidth()));
    _maxSize = _caption->DesignSize.x + _caption->BorderMin.x + _caption->BorderMax.x;
}

// Direct mode moves the target along with the width, so the two stay equal; a value of 60 with a
// minimum of 80 gives 80.
void AnimatedDynamicButton::WidthLimit(float value) {
    _widthLimit = value;
    if (_changeSizeDirectly) {
        _targetWidth = DesignSize.x = std::max(value, _minSize);
        UpdateShaderWidth();
    } else {
        _needResize = true;
    }
}

// The shader gets only the width above the minimum: 120 points against a minimum of 80, at a scale
// of 2, gives 80.
void AnimatedDynamicButton::UpdateShaderWidth() {
    if (auto m = CaptionMaterial()) m->SetFloat("_Width", (DesignSize.x - _minSize) * PixelScale());
}

void AnimatedDynamicButton::Layout(Control* parent) {
    if (!_changeSizeDirectly) Resize(true);
    SetAlphaAndBlink();
    if (auto m = CaptionMaterial()) m->SetFloat("_NeedFade", _changeSizeDirectly ? 1.0f : 0.0f);
    if (!_changeSizeDirectly) UpdateShaderWidth();
    BaseDynamicButton::Layout(parent);
}

} // namespace Morvane::Interface
