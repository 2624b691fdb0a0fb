/*
 * Moves a button's width, its caption's alpha, its own alpha and a background flash towards their
 * targets, a step at a time. Resize settles the width and lets the caption in, and
 * SetAlphaAndBlink then moves the alphas and times the flash. The steps use the frame time, so
 * both are meant to run once per layout pass.
 */
#include "common/Interface/Controls/BaseDynamicButton.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "math/MathEx.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

using MathLib::MathEx;

void BaseDynamicButton::Start() {
    // The material goes in before Layout, because a subclass may write shader values through
    // CaptionMaterial there. The resize flag makes the first pass measure the caption.
    SetTextMaterial();
    _needResize = true;
    Layout(get_parent());
}

void BaseDynamicButton::SetTextMaterial() {
    if (!_caption || !_captionMaterial) return;
    auto* renderer = _caption->sceneObject()->GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    // Each button gets its own copy, so the font texture and shader values set on it do not spread
    // to others built from the same material.
    auto material = std::make_shared<Engine::Material>(*_captionMaterial);
    if (auto font = _caption->Font().font)
        material->SetMainTexture(std::static_pointer_cast<Engine::Texture>(font->texture()));
    renderer->SetSharedMaterial(material);
}

void BaseDynamicButton::UpdateCaptionText() {
    if (!_caption) return;
    // Borders wider than the limit give 0 instead of a negative width: a limit of 100 with borders
    // of 60 and 60 would come to -20.
    _caption->SetExpectedWidth(std::max(_widthLimit - _caption->BorderMin.x - _caption->BorderMax.x, 0.0f));
    _caption->Text(_captionString);
    _caption->DesignSize.x = EvenSize(WholePixel(_caption->RealTextWidth()));
    _targetWidth = get_sufficient_size(false, true).x;
}

void BaseDynamicButton::Resize(bool move) {
    // An invisible or flagged button jumps to its new width without easing. With an empty caption
    // the width stays as it is and the flag waits for a text.
    if ((alpha == 0 || _needResize) && !_captionString.empty()) {
        UpdateCaptionText();
        _needResize = false;
        DesignSize.x = _targetWidth;
    }
    if (_caption && _caption->Text() != _captionString) {
        if (_caption->alpha == 0) UpdateCaptionText();
        return;
    }
    if (!move) return;
    const bool wasThere = DesignSize.x == _targetWidth;
    // Fast for large changes, never below 50 points per second.
    const float speed = Engine::Time::deltaTime() * 10 * std::max(std::abs(_targetWidth - DesignSize.x), 5.0f);
    // In a 0.02 s frame, 100 points to go give a step of 20, while 2 points to go use the floor of
    // 5 and give 1.
    MathEx::go_to(DesignSize.x, _targetWidth, speed);
    // Judged from before the step, so the caption is let in only on a pass that began at full
    // width.
    if (wasThere) _targetAlphaCaption = 1;
}

void BaseDynamicButton::SetAlphaAndBlink() {
    const float dt = Engine::Time::deltaTime();
    const float step = dt * InterfaceAnimationSpeed;
    const bool captionWasThere = !_caption || _caption->alpha == _targetAlphaCaption;
    if (_caption) MathEx::go_to(_caption->alpha, _targetAlphaCaption, step);
    MathEx::go_to(alpha, TargetAlpha, step);
    // Losing any one of these conditions clears _captionReady, so the full wait starts over once
    // everything has settled again.
    if (!(captionWasThere && _targetAlphaCaption == 1 && alpha == 1 && _blinkBackground)) {
        _captionReady = false;
        return;
    }
    if (!_captionReady) {
        _blinkTimer = MaxBlinkTime;
        _captionReady = true;
    }
    // True on a single frame, the one in which the timer runs out; after that the timer is zero or
    // below. With frames of 0.25 s and a wait of 1 s, that is the fourth.
    if (_blinkTimer > 0 && _blinkTimer <= dt) _blinkTime = 1;
    _blinkTimer -= dt;
    const bool flashing = _blinkTime != 0;
    MathEx::go_to(_blinkTime, 0.0f, dt / GrowBlinkTime);
    // A flash rises and falls as _blinkTime runs from 1 to 0: 0.75 gives 0.5, 0.5 gives 1, and
    // 0.25 gives 0.5. Since flashing was read before the step, the last frame still writes 0.
    if (flashing) _blinkBackground->alpha = _blinkTime > 0.5f ? 2 * (1 - _blinkTime) : 2 * _blinkTime;
}

std::shared_ptr<Engine::Material> BaseDynamicButton::CaptionMaterial() const {
    auto* renderer = _caption ? _caption->sceneObject()->GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void BaseDynamicButton::UpdateColorTags(const std::string& textTag, const std::string& normalTag,
                                        const std::string& pressedTag) {
    auto tag = [](Engine::SceneObject* node, const std::string& key) {
        if (auto* c = node ? node->GetComponent<Colored>() : nullptr) c->colorTag = key;
    };
    tag(normal, normalTag);
    tag(pressed, pressedTag);
    if (_caption) _caption->colorTag = textTag;
    const Styles& styles = Styles::Instance();
    // Colours are applied after all the tags are set; nodes that are missing or have no Colored
    // were skipped.
    UIUtils::ColorizeRecursively(sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); });
}

void BaseDynamicButton::SetAlpha(float value, bool atOnce) {
    TargetAlpha = value;
    if (atOnce) alpha = value;
}

} // namespace Morvane::Interface
