/*
 * Fits the drum camera to the picker and keeps the picker's width and colon in step with the drums
 * in view. On layout the camera takes the picker's clipped rectangle as its viewport and moves
 * back until the drums fill it; Update then derives the width from the drums, after the base class
 * has run.
 */
#include "app/Interface/Alerts/NXDrumTimePicker.h"

#include <cmath>

#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TextDrum.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::Alerts {

namespace {

constexpr float kPi = 3.14159265358979f;

bool Shown(const Interface::Control* c) { return c && c->sceneObject()->activeSelf(); }

float RightEdge(const Interface::Control* c) { return c ? c->BorderMin.x + c->DesignSize.x : 0; }

} // namespace

void NXDrumTimePicker::RegisterLayer() {
    // A negative index means the name is not yet known, so a repeated call changes nothing.
    if (Engine::LayerMask::NameToLayer(kDrumLayerName) < 0) Engine::LayerMask::SetLayerName(kDrumLayer, kDrumLayerName);
}

void NXDrumTimePicker::OnLayout() {
    DrumTimePicker::OnLayout();
    if (!drumCamera) return;
    const Engine::Rect r = Interface::ClippingPanel::ScreenClipping(position, size);
    drumCamera->SetPixelRect(r);
    // Half the view angle in radians, hence 360 rather than 180. At 60 degrees t is about 0.577,
    // so a height of 200 puts the camera about 173 plus the radius before the drums' plane.
    const float t = std::tan(drumCamera->fieldOfView() * kPi / 360);
    // Far enough back that the front of the day drum fills the rectangle's height.
    const float radius = Day ? Day->Radius() * PixelScale() : 0;
    const float x = std::floor(r.x + r.width / 2 - static_cast<float>(Engine::Screen::width()) / 2);
    const float y = r.y + r.height / 2 - static_cast<float>(Engine::Screen::height()) / 2;
    // In front of the drums' own plane: the interface stands far along z.
    const float z = transform()->position().z;
    drumCamera->transform()->SetPosition({x, y, z - (radius + size.y / 2 / t)});
}

float NXDrumTimePicker::DrumsWidth() const {
    // With the minute drum hidden the width ends at the day drum.
    if (!Shown(Minute)) return RightEdge(Day);
    return RightEdge(Minute) + (AmPm && Am ? Am->DesignSize.x : 0);
}

void NXDrumTimePicker::Update() {
    DrumTimePicker::Update();
    DesignSize.x = DrumsWidth() + static_cast<float>(rightOffset);
}

void NXTimePickView::SetTimeBorder(bool, bool showTime, DrumMode) {
    if (!timePicker) return;
    auto& p = *timePicker;
    const bool twelveHour = IsAmPm();
    if (twelveHour) p.AmPm = showTime;
    if (p.Colon) {
        // Only the clock format moves the colon; showTime merely switches it on or off.
        p.Colon->BorderMin.x = twelveHour ? kColonLeft12Hour : kColonLeft24Hour;
        p.Colon->SetActive(showTime);
    }
    if (p.Line) p.Line->BorderMax.x = 0;
}

} // namespace Morvane::Noctilo::Alerts
