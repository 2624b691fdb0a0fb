/*
 * Keeps a strike-through line fitted to its label and hands the control's colour to both. Text
 * measures the new string and derives the control's width and the line's angle and length from it;
 * SetCharacterSize goes through Text again for that reason. Colour is compared at each layout and
 * passed on only when it differs.
 */
#include "common/Interface/Controls/CrossedText.h"

#include <cmath>
#include <numbers>

#include "common/Interface/Controls/ControlExtensions.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

namespace {

bool Differ(const Engine::Color& a, const Engine::Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance, so colours less than 0.00001 apart count as equal.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

} // namespace

void CrossedText::Awake() {
    Colored::Awake();
    _text = ControlExtensions::GetChild<SpriteText>(this, "Text");
    _line = ControlExtensions::GetChild<SpriteBase>(this, "Line");
}

std::string CrossedText::Text() const { return _text ? _text->Text() : std::string(); }

void CrossedText::Text(const std::string& value) {
    if (!_text) return;
    const float w = _text->GetTextWidthForCharacterSize(value, _text->BaseCharacterSize());
    DesignSize.x = w;
    // A zero width would divide by zero, so the line then keeps its last angle and length.
    if (_line && w > 0) {
        const float a = std::atan(1.2f * _text->BaseCharacterSize() / w);
        // Positive about the screen normal turns x towards y: the line rises to the right.
        _line->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, a * 180 / std::numbers::pi_v<float>));
        // The hypotenuse of the box: width 100 and character size 25 give a height of 30, an angle
        // of about 16.7 degrees and a length of about 104.4.
        _line->DesignSize.x = w / std::cos(a);
    }
    _text->Text(value);
}

void CrossedText::SetCharacterSize(float size) {
    if (!_text) return;
    _text->BaseCharacterSize(size);
    Text(_text->Text());
}

void CrossedText::OnLayout() {
    for (Colored* part : {static_cast<Colored*>(_text), static_cast<Colored*>(_line)}) {
        if (!part || (!Differ(part->color, color) && part->colorTag == colorTag)) continue;
        part->color = color;
        part->colorTag = colorTag;
        UIUtils::ChangeStyleRecursively(
            part->sceneObject(), [](const std::string& k) { return Styles::Instance().ColorByKey(k); },
            [](const std::string& k) { return Styles::Instance().FontSizeByKey(k); });
    }
}

} // namespace Morvane::Interface
