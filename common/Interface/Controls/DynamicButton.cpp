/*
 * Drives a button's resizing and fading every frame and moves a highlight over its caption through
 * material properties. The setters only record a change and leave the work to later frames, while
 * the overrides that refresh the caption and its material pass the pixel sizes on to the shader.
 */
#include "common/Interface/Controls/DynamicButton.h"

#include <algorithm>

#include "common/Interface/Controls/SpriteText.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

void DynamicButton::CaptionText(const std::string& value) {
    // Setting the same caption again must not restart the fade-out.
    if (value == _captionString) return;
    _captionString = value;
    _targetAlphaCaption = 0;
}

void DynamicButton::WidthLimit(float value) {
    if (value == _widthLimit) return;
    _widthLimit = value;
    _needResize = true;
}

void DynamicButton::UpdateCaptionText() {
    BaseDynamicButton::UpdateCaptionText();
    if (!_caption) return;
    // Kept in pixels, the unit of the sweep in Update; zero there means no sweep.
    _captionLength = _caption->DesignSize.x * _caption->PixelScale();
    if (auto m = CaptionMaterial()) m->SetFloat("_Length", _captionLength);
}

void DynamicButton::SetTextMaterial() {
    BaseDynamicButton::SetTextMaterial();
    if (auto m = CaptionMaterial()) m->SetFloat("_Width", _caption->PixelScale() * TextMaterialWidth);
}

void DynamicButton::Update() {
    Resize(true);
    SetAlphaAndBlink();
    if (_captionLength != 0 && _caption && _caption->alpha != 0) {
        const int longer = std::max(Engine::Screen::width(), Engine::Screen::height());
        // The sweep covers the longer screen side in four seconds whatever the caption's length:
        // at 2000 pixels it moves 500 a second.
        _currentCenter = MathLib::MathEx::CircleRemainder(
            _currentCenter + Engine::Time::deltaTime() * static_cast<float>(longer / 4), static_cast<float>(longer));
        if (auto m = CaptionMaterial())
            m->SetFloat("_Center", _currentCenter - (static_cast<float>(longer) - _captionLength) / 2);
    } else {
        // An invisible or empty caption resets the sweep, so it starts from the beginning when the
        // caption shows again.
        _currentCenter = 0;
    }
}

} // namespace Morvane::Interface
