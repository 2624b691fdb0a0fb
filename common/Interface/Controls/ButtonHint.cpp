/*
 * Animates the hint bubble once per frame, after the base text update. Update hands the frame time
 * to Step, which moves alpha towards its target and then moves the highlight by writing to a
 * material that InstallHighlight sets up on the first step. The highlight restarts from 0 whenever
 * the bubble is invisible or has no width.
 */
#include "common/Interface/Controls/ButtonHint.h"

#include <algorithm>
#include <memory>

#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Text/Font.h"
#include "platform/Time/Time.h"

namespace Morvane::Noctilo {

void ButtonHint::SetAlpha(float alphaValue, bool immediately) {
    targetAlpha = alphaValue;
    if (!immediately) return;
    const bool changed = alpha != alphaValue;
    alpha = alphaValue;
    if (changed && OnHide) OnHide();
}

void ButtonHint::Update() {
    SpriteText::Update();
    Step(Engine::Time::deltaTime());
}

void ButtonHint::InstallHighlight() {
    // Set before the checks below, so a missing material or renderer is tried once and not every
    // frame.
    captionMaterialSet = true;
    auto original = Engine::Resources::Load<Engine::Material>("Materials/TextExperiment");
    auto* renderer = sceneObject()->GetComponent<Engine::MeshRenderer>();
    if (!original || !renderer) return;
    // The copy takes this label's font texture and highlight values while the loaded material
    // stays unchanged.
    auto material = std::make_shared<Engine::Material>(*original);
    if (auto f = Font().font) material->SetMainTexture(std::static_pointer_cast<Engine::Texture>(f->texture()));
    material->SetFloat("_Width", 20 * PixelScale());
    renderer->SetSharedMaterial(material);
}

void ButtonHint::Step(float dt) {
    const float before = alpha;
    const float step = dt * interfaceAnimationSpeed;
    // Clamping lands exactly on the target: from 0.95 towards 1 with a step of 0.1, min(1.05, 1)
    // gives 1. The exact comparisons with 0 below depend on this.
    alpha = alpha < targetAlpha ? std::min(alpha + step, targetAlpha) : std::max(alpha - step, targetAlpha);
    if (before > 0 && alpha == 0 && OnHide) OnHide();

    if (!captionMaterialSet) InstallHighlight();
    const float S = static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
    if (size.x > 0 && alpha != 0) {
        // The speed is a quarter of the longer screen side per second: 480 pixels for a side of
        // 1920.
        currentCenter =
            MathLib::MathEx::CircleRemainder(currentCenter + dt * static_cast<float>(static_cast<int>(S) / 4), S);
        auto* renderer = sceneObject()->GetComponent<Engine::MeshRenderer>();
        if (auto material = renderer ? renderer->sharedMaterial() : nullptr) {
            const bool left = horizontalAlignment == HorizontalAlignment::Left;
            // Halfway through, with S 1920, currentCenter 960 and a text 400 wide, left alignment
            // gives 200, half the text width, and the others give 0.
            material->SetFloat("_Center", left ? currentCenter - (S - size.x) / 2 : currentCenter - S / 2);
        }
    } else {
        currentCenter = 0;
    }
}

void ButtonHint::OnClick(Engine::Vector2 pos) {
    SpriteText::OnClick(pos);
    if (OnButtonClick) OnButtonClick();
}

} // namespace Morvane::Noctilo
