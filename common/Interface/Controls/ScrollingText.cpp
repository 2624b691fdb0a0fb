/*
 * Scrolls an overlong text by moving a shift value in the text material rather than the mesh. Text
 * measures the string and chooses between the doubled and the plain form; Update chooses again
 * when the width changes, then counts down the wait and advances the shift.
 */
#include "common/Interface/Controls/ScrollingText.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

void ScrollingText::Awake() {
    // Saved first, because Text sets horizontalAlignment to Left for a long string and restores it
    // from this field.
    _realAlignment = horizontalAlignment;
    // The doubled text is wider than the label on purpose: it must not be cut.
    if (TruncateMode == TruncateModeType::Truncate) TruncateMode = TruncateModeType::DoNothing;
    SpriteText::Awake();
    UpdateMesh();
    if (auto m = Engine::Resources::Load<Engine::Material>("Materials/ScrollingText")) {
        // Each label needs its own copy, since the shift and fade values differ from label to
        // label.
        auto copy = std::make_shared<Engine::Material>(*m);
        // The font is already on the mesh: the new material must sample its atlas.
        const SpriteFontDefinition& def = Font();
        if (def.material && def.material->mainTexture()) copy->SetTexture("_MainTex", def.material->mainTexture());
        else if (def.font) copy->SetTexture("_MainTex", std::shared_ptr<Engine::Texture>(def.font->texture()));
        TextMaterial(copy);
    }
    // Repeated here because earlier calls could not reach the material that was just installed.
    NeedFade(NeedScrolling());
}

void ScrollingText::Text(const std::string& value) {
    _realText = value;
    const float scale = PixelScale();
    _textWidth = GetTextSizeSimple(value).x * scale;
    Shift(0);
    if (_textWidth > TotalWidth()) {
        horizontalAlignment = HorizontalAlignment::Left;
        std::string doubled = value + std::string(static_cast<size_t>(std::max(0, _spaces)), ' ') + value;
        SpriteText::Text(doubled);
        // One text plus the gap. With a text of 200 px and a gap of 20 px this is 420 - 200 = 220;
        // at that shift the second copy stands where the first began, so the jump back to 0 does
        // not show.
        _scrollableWidth = GetTextSizeSimple(doubled).x * scale - _textWidth;
        _waitTimeLeft = _waitTime;
    } else {
        horizontalAlignment = _realAlignment;
        SpriteText::Text(value);
        _waitTimeLeft = 0;
    }
    NeedFade(NeedScrolling());
}

void ScrollingText::Shift(float value) {
    _shift = value;
    if (auto m = hasTextMaterial ? TextMaterial() : nullptr) m->SetFloat("_Shift", value);
}

void ScrollingText::NeedFade(bool value) {
    if (auto m = hasTextMaterial ? TextMaterial() : nullptr) m->SetFloat("_NeedFade", value ? 1.0f : 0.0f);
}

void ScrollingText::Update() {
    const float w = TotalWidth();
    if (w != _prevTotalWidth || NeedScrolling() != IsScrolling()) Text(_realText);
    _prevTotalWidth = w;
    if (!NeedScrolling()) return;
    if (auto m = hasTextMaterial ? TextMaterial() : nullptr) {
        m->SetFloat("_LeftFadeBorder", _leftFadeBorder);
        m->SetFloat("_RightFadeBorder", _rightFadeBorder);
        m->SetFloat("_Width", ScrollingWidth());
    }
    const float dt = Engine::Time::deltaTime();
    if (_waitTimeLeft > 0) {
        _waitTimeLeft -= dt;
        Shift(0);
        // The frame that ends the wait scrolls by its full dt: with 0.01 s left, a dt of 0.016 s
        // moves the text 0.48 px at speed 30.
        if (_waitTimeLeft >= 0) return;
    }
    const float next = _shift + dt * _scrollSpeed;
    if (next > _scrollableWidth) {
        Shift(0);
        _waitTimeLeft = _waitTime;
    } else {
        Shift(next);
    }
}

} // namespace Morvane::Interface
