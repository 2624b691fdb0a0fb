/*
 * Moves a panel through opening and closing. Open and Close drop repeated requests, WillOpen and
 * WillClose set the state, raise their event and start the animation, and Update feeds each
 * animated value to UpdateAppearanceProgress. The animation's finish callback then runs DidOpen or
 * DidClose. Without animation support nothing here ends the transition, so a subclass or caller
 * has to call those two.
 */
#include "common/Interface/Panel.h"

#include <cmath>

#include "common/Device.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {
std::optional<float>& DefaultSizeCache() {
    static std::optional<float> size;
    return size;
}
} // namespace

float Panel::defaultSize() {
    auto& cache = DefaultSizeCache();
    if (!cache) cache = Device::IsTablet() ? 400.0f : 320.0f;
    return *cache;
}

void Panel::ResetDefaultSizeForTests() { DefaultSizeCache().reset(); }

void Panel::Open() {
    if (state_ == PanelState::Opened || state_ == PanelState::Opening) return;
    WillOpen();
}

void Panel::Close() {
    if (state_ == PanelState::Closed || state_ == PanelState::Closing) return;
    WillClose();
}

void Panel::Animate(float target) {
    // Starting from the current value lets a Close at progress 0.4 run back from 0.4 instead of
    // jumping to 1 first.
    animation_.StartAnimation(target, animation_.Current(), animationCurve, _openingTime);
}

// The will-event goes out before the animation starts, so that at duration 0
// listeners never hear "did" before "will".
void Panel::WillOpen() {
    state_ = PanelState::Opening;
    SetActive(true);
    InitSize();
    InitAppearance();
    OnWillOpen.Raise(this);
    // A listener of OnWillOpen may already have closed the panel; the second state check keeps
    // this animation from overriding the closing one.
    if (SupportPanelAnimation() && state_ == PanelState::Opening) {
        // One animation object serves both directions, so the callback is replaced before each
        // start.
        animation_.OnFinish = [this] { DidOpen(); };
        Animate(OPENED);
    }
}

void Panel::DidOpen() {
    state_ = PanelState::Opened;
    OnDidOpen.Raise(this);
}

void Panel::WillClose() {
    state_ = PanelState::Closing;
    OnWillClose.Raise(this);
    if (SupportPanelAnimation() && state_ == PanelState::Closing) {
        animation_.OnFinish = [this] { DidClose(); };
        Animate(CLOSED);
    }
}

void Panel::DidClose() {
    state_ = PanelState::Closed;
    // Deactivated before the event, so OnDidClose listeners find the panel both closed and
    // inactive.
    SetActive(false);
    OnDidClose.Raise(this);
}

Panel::PanelAnchorType Panel::PanelAnchorX() const {
    switch (Anchor[0]) {
    case MIN_SIDE: return PanelAnchorType::Left;
    case MAX_SIDE: return PanelAnchorType::Right;
    case BOTH_SIDE: return PanelAnchorType::Full;
    default: return PanelAnchorType::Custom;
    }
}

void Panel::InitSize() {
    auto a = PanelAnchorX();
    if (a == PanelAnchorType::Left || a == PanelAnchorType::Right) DesignSize.x = PanelWidthSafeZones();
}

// Full panels fade and side panels shift: at progress 0.25 a panel 320 points wide gets the offset
// (0.25 - 1) * 320 = -240, and at 1 the offset is 0.
void Panel::UpdateAppearanceProgress(float progress) {
    switch (PanelAnchorX()) {
    case PanelAnchorType::Full: alpha = progress; break;
    case PanelAnchorType::Left: BorderMin.x = (progress - 1) * PanelWidthSafeZones(); break;
    case PanelAnchorType::Right: BorderMax.x = (progress - 1) * PanelWidthSafeZones(); break;
    case PanelAnchorType::Custom: break;
    }
}

bool Panel::NeedRedraw(float) { return PanelAnchorX() == PanelAnchorType::Custom; }

float Panel::PanelWidth() {
    float s = PixelScale();
    float W = static_cast<float>(Engine::Screen::width());
    float width = defaultSize();
    // A panel that would cover more than two thirds of the screen takes its whole width. With
    // scale 3 and 1080 pixels, 320 points are 960 pixels, above 720, so the width becomes 360
    // points.
    if (s * width > fullScreenKoef * W) width = std::trunc(W / s);
    // The cap is a fraction of the screen: 0.5 in the same example gives 180 points.
    return std::min(MaxPanelWidth() * W / s, width);
}

float Panel::PanelWidthSafeZones() {
    Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    switch (PanelAnchorX()) {
    // Insets come in pixels and widths are in points, hence the division: 90 pixels at scale 3 add
    // 30 points.
    case PanelAnchorType::Left: return PanelWidth() + insets.left / PixelScale();
    case PanelAnchorType::Right: return PanelWidth() + insets.right / PixelScale();
    default: return PanelWidth();
    }
}

void Panel::Update() {
    if (!SupportPanelAnimation() || !animation_.Processing()) return;
    UpdateAppearanceProgress(animation_.Update(Engine::Time::deltaTime()));
}

} // namespace Morvane::Interface
