/*
 * Creates the sign-up form and, in CustomLayout, picks side borders that keep its width within
 * limits for the screen's orientation.
 */
#include "app/Interface/EmailSubscription/DI2EmailSubscriptionView.h"

#include "platform/Core/Screen.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

DI2EmailSubscriptionView* DI2EmailSubscriptionView::Create(Engine::SceneObject* parent) {
    auto* node = Engine::SceneObject::Create("EmailSubscriptionView", parent);
    auto* view = node->AddComponent<DI2EmailSubscriptionView>();
    EmailSubscriptionView::Fill(view);
    return view;
}

void DI2EmailSubscriptionView::CustomLayout() {
    // A square screen counts as portrait.
    const bool portrait = Engine::Screen::height() >= Engine::Screen::width();
    if (_buttons) _buttons->BorderMin.y = _largeButtonsOffset;
    const float w = static_cast<float>(Engine::Screen::width()) / PixelScale();
    float h = portrait ? _headOffsetInPortrait : _headOffsetInLandscape;
    const auto [lo, hi] = portrait ? _blockWidthLimitPortret : _blockWidthLimitLandscape;
    // With limits 300 and 500, a width of 320 and a border of 40 leave 240, so the border becomes
    // 10. A width of 800 leaves 720, and the border grows to 150.
    const float free = w - 2 * h;
    if (free <= lo) {
        h = EvenSize((w - lo) / 2);
        if (_buttons) _buttons->BorderMin.y = portrait ? _largeButtonsOffset : _smallButtonsOffset;
    } else if (free > hi) {
        h = EvenSize((w - hi) / 2);
    }
    headBorder_ = h;
    if (_head) {
        _head->BorderMin.x = h;
        _head->BorderMax.x = h;
    }
}

} // namespace Morvane::Noctilo
