#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/Button.h"

namespace Engine {
class Material;
}

namespace Morvane::Interface {

class SpriteText;

// A captioned pill button that stretches to its caption: a new caption fades
// the old one out, swaps the text while invisible, resizes the button and
// fades the new one in; the whole button fades to a target alpha and flashes
// once after a new caption has settled. Widths in points. Main thread only.
class BaseDynamicButton : public Button {
public:
    static constexpr float MaxBlinkTime = 1;     // seconds from a settled caption to the flash
    static constexpr float GrowBlinkTime = 0.5f; // seconds of one flash
    static constexpr float BlinkTimePause = 1;

    SpriteText* _caption = nullptr;
    Control* _blinkBackground = nullptr;
    std::shared_ptr<Engine::Material> _captionMaterial;
    float _blinkTimer = 0, _blinkTime = 0;
    bool _captionReady = false;
    float _targetWidth = 0;
    float _targetAlphaCaption = 1;
    bool _needResize = false;
    float TargetAlpha = 1;
    float InterfaceAnimationSpeed = 1; // alpha per second
    std::string _captionString;
    float _widthLimit = 0;

    void Start() override;
    virtual const std::string& CaptionText() const { return _captionString; }
    virtual void CaptionText(const std::string& value) = 0;
    virtual float WidthLimit() const { return _widthLimit; }
    virtual void WidthLimit(float value) = 0;
    virtual void SetTextMaterial();
    // One step of the width (towards the target when `move`) over the frame time.
    virtual void Resize(bool move);
    virtual void SetAlphaAndBlink();
    virtual void UpdateCaptionText();

    void SetAlpha(float value, bool atOnce);
    void Blink() { _blinkTime = 1; }
    // Colour tags of the caption and of the "normal" and "pressed" looks, applied from the styles.
    void UpdateColorTags(const std::string& textTag, const std::string& normalTag, const std::string& pressedTag);

protected:
    // The caption's text material, or none.
    std::shared_ptr<Engine::Material> CaptionMaterial() const;
};

} // namespace Morvane::Interface
