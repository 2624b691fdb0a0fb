/*
 * Turns a placement in design units into the control's pixel size and screen-centred position, and
 * tests points against that box, so Contains is as fresh as the last Layout that ran.
 */
#include "app/Objects/Other/Caption.h"

#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

#include <algorithm>

namespace Morvane::Noctilo {

void Caption::RegisterComponentType() {
    Engine::ComponentRegistry::Register<Caption>("Morvane.Noctilo.Caption").Inherit<Interface::SpriteText>();
}

void Caption::Awake() {
    SpriteText::Awake();
    // Laid out from the screen's bottom-left corner, whatever the template says.
    Anchor = {MIN_SIDE, MIN_SIDE};
    Init();
}

// Sets both values; a later scaling of alpha alone leaves dstAlpha as the unscaled level that
// Contains looks at.
void Caption::Alpha(float value) {
    alpha = value;
    dstAlpha = value;
}

void Caption::Layout(Interface::Control*) {
    // An invisible caption is skipped, but the first pass after alpha drops to 0 still runs, so
    // that finalAlpha becomes 0 too.
    if (finalAlpha == 0 && alpha == 0) return;
    finalAlpha = alpha;
    finalScaleType = std::clamp(relativeScale + 1, 0, 1);
    const float ps = PixelScale();
    const Engine::Vector2 screen(static_cast<float>(Engine::Screen::width()),
                                 static_cast<float>(Engine::Screen::height()));
    size = DesignSize * ps;
    position = DesignSize * ps / 2.0f - screen / 2.0f + BorderMin * ps;
    const Engine::Vector3 local(position.x, position.y, transform()->localPosition().z);
    // The infinite start value of placed_ lets the first placement through.
    if (!((local - placed_).sqrMagnitude() < 1e-10f)) {
        transform()->SetLocalPosition(local);
        placed_ = local;
    }
    OnLayout();
}

bool Caption::Contains(Engine::Vector2 point) {
    if (dstAlpha != 1.0f) return false;
    const float margin = 5.0f * PixelScale();
    const Engine::Vector2 half = size / 2.0f + Engine::Vector2(margin, margin);
    const bool inside = point.x >= position.x - half.x && point.x < position.x + half.x &&
                        point.y >= position.y - half.y && point.y < position.y + half.y;
    if (inside) Engine::Debug::Log(Text() + " hit");
    return inside;
}

} // namespace Morvane::Noctilo
