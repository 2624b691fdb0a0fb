/*
 * Decides each frame whether the selected object is off screen, fades an arrow in or out
 * accordingly and places it where the line from the screen centre toward the object meets the
 * inset frame. Start fills unset dependencies and makes the quad; Update then tests in pixels with
 * OffScreen, places in design units with Place and converts the result back to pixels. The last
 * placement is kept, so an arrow whose object was deselected fades where it stood.
 */
#include "app/Objects/Selection/PointerArrow.h"

#include "app/Objects/Selection/OverlayQuad.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/ISkySensors.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo {

// The size equals the 30 x 30 texel cell that Start cuts from the sheet.
PointerArrow::PointerArrow() {
    DesignSize = Engine::Vector2(30, 30);
    mouseControl = true;
}

void PointerArrow::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PointerArrow>("Morvane.Noctilo.PointerArrow")
        .Inherit<Interface::Control>()
        .Field("selection", &PointerArrow::selection)
        .Field("skyViewer", &PointerArrow::skyViewer)
        .Field("border", &PointerArrow::border)
        .Field("visualParent", &PointerArrow::visualParent);
}

// The object counts as a disc of radius a and is off screen once no part of it shows, or when it
// lies behind the camera. The bottom edge is raised by the band: with H 800, a 10 and bottomLimit
// 100 the limits are y >= 410 and y <= -310.
bool PointerArrow::OffScreen(const MathLib::Vector3D& s, float depth, float a, float W, float H, float bottomLimit) {
    return depth <= 0 || std::fabs(s.x) > a + W / 2 || s.y >= a + H / 2 || a + H / 2 - bottomLimit <= -s.y;
}

PointerArrow::Placement PointerArrow::Place(double u, double v, float W, float H, Engine::Vector2 d, float border,
                                            float bottom, const Insets& in) {
    // Yt, Yb, Xr and Xl are how far the arrow's centre may move from the screen centre each way.
    // For a 400 x 800 screen, arrow 30, border 8 and no insets or band, Xr is 177 and Yt 377; the
    // ray (1, 1) meets the right side at y 177, giving corner (362, 562) and angle -45.
    Placement p;
    const double Yt = H / 2 - d.y / 2 - (border + in.top);
    const double Yb = H / 2 - d.y / 2 - (border + bottom + in.bottom);
    const double Xr = W / 2 - d.x / 2 - (border + in.right);
    const double Xl = W / 2 - d.x / 2 - (border + in.left);
    bool side = false;
    if (u > 0) {
        const double y = v * Xr / u;
        if (-Yb < y && y < Yt) {
            p.borderMin = Engine::Vector2(W - (border + in.right + d.x), static_cast<float>(y + H / 2 - d.y / 2));
            side = true;
        }
    } else if (u < 0) {
        const double y = -v * Xl / u;
        if (-Yb < y && y < Yt) {
            p.borderMin = Engine::Vector2(border + in.left, static_cast<float>(y + H / 2 - d.y / 2));
            side = true;
        }
    }
    // The ray misses the usable part of both sides, so it leaves through the top or bottom. A zero
    // direction ends at the bottom centre, without a division by zero.
    if (!side) {
        if (v > 0) {
            const double x = u * Yt / v;
            p.borderMin = Engine::Vector2(static_cast<float>(x + W / 2 - d.x / 2), H - (border + in.top + d.y));
        } else {
            const double x = v < 0 ? -u * Yb / v : 0.0;
            p.borderMin = Engine::Vector2(static_cast<float>(x + W / 2 - d.x / 2), border + bottom + in.bottom);
        }
    }
    // Zero points up and positive angles turn counterclockwise, so u and v are swapped in atan2
    // and the sign is flipped: a ray to the right gives -90.
    p.angle = static_cast<float>(-std::atan2(u, v) * 180.0 / 3.14159265358979323846);
    return p;
}

void PointerArrow::Start() {
    if (!selection) selection = ServiceInitializer::Instance<SelectionScript>();
    if (selection && !skyViewer) skyViewer = selection->skyViewer;
    if (!infoState && selection) infoState = selection->infoState;
    if (!infoState) infoState = ServiceInitializer::Instance<InfoState>();
    Engine::SceneObject* parent = Engine::SceneObject::FindGlobal(visualParent);
    material_ = OverlayQuad::TintedMaterial();
    // Without a parent node or material there is no renderer; Update then still works out the
    // visibility but places nothing, and OnClick does nothing.
    if (!parent || !material_) return;
    const float ps = PixelScale();
    auto texture = OverlayQuad::LoadArrows(ps);
    const float w = texture ? static_cast<float>(texture->width()) : 128 * ps;
    const float h = texture ? static_cast<float>(texture->height()) : 128 * ps;
    if (texture) material_->SetTexture("_MainTex", texture);
    material_->SetColor("_Color", Engine::Color(1, 1, 1, 0));
    renderer_ =
        OverlayQuad::Create(*parent, "PointerArrow", material_, OverlayQuad::TexelRect(65, 97, 95, 127, ps, w, h));
    renderer_->sceneObject()->transform()->SetLocalScale(Engine::Vector3(DesignSize.x * ps, DesignSize.y * ps, 1));
    renderer_->SetEnabled(true);
}

void PointerArrow::Update() {
    if (!selection || !skyViewer) return;
    const float ps = PixelScale();
    const float Wpx = static_cast<float>(Engine::Screen::width()), Hpx = static_cast<float>(Engine::Screen::height());
    const auto object = selection->SelectedObject();
    wanted_ = false;
    MathLib::Vector3D screen;
    float depth = 0;
    if (object) {
        if (infoState && infoState->IsInfoMode) {
            // Info mode, like an object back on screen, hides the arrow at once. The gradual
            // fade-out below is left for a cleared selection.
            selfVisibility = 0;
        } else {
            selection->CalcObjectScreenPositionAndDepth(object, screen, depth);
            const float a = skyViewer->PixelSize(object, skyViewer->Jd()) / 2;
            wanted_ = OffScreen(screen, depth, a, Wpx, Hpx, borderBottomLimit * ps);
            if (!wanted_) selfVisibility = 0;
        }
    }
    const float dt = Engine::Time::deltaTime();
    // Fading in takes half a second and fading out a tenth, whatever the frame rate.
    selfVisibility = wanted_ ? std::min(1.0f, selfVisibility + 2 * dt) : std::max(0.0f, selfVisibility - 10 * dt);
    finalAlpha = ArrowAlpha();
    if (!renderer_ || !renderer_->enabled()) return;
    if (object && wanted_) {
        auto navigator = Sky::DezOdirBase::Navigator();
        if (navigator) {
            // The direction is turned into camera axes instead of using the projected point, so
            // the arrow also has a heading for an object behind the camera.
            const MathLib::Vector3D dir = object->GetDirection(skyViewer->Position(), skyViewer->Jd(), *navigator);
            MathLib::Vector3D local = MathLib::QuaternionD::Inverse(skyViewer->Rotation()) * dir;
            if (skyViewer->IsTelescopeMirrorModeActive()) local.x = -local.x;
            const Insets safe = SafeZones::GetInterfaceSafeZoneInsets();
            const Insets insets(safe.left / ps, safe.right / ps, safe.top / ps, safe.bottom / ps);
            placement_ = Place(local.x, local.y, Wpx / ps, Hpx / ps, DesignSize, border, borderBottomLimit, insets);
        }
    }
    size = DesignSize * ps;
    // Moves from the lower left corner in design units to the quad's centre in screen-centred
    // pixels. With ps 2 and an 800 pixel width, corner x 362 becomes 724 + 30 - 400 = 354.
    position = placement_.borderMin * ps + size / 2.0f - Engine::Vector2(Wpx, Hpx) / 2.0f;
    auto* t = renderer_->sceneObject()->transform();
    t->SetLocalPosition(Engine::Vector3(position.x, position.y, 0));
    t->SetLocalRotation(Engine::Quaternion::AngleAxis(placement_.angle, Engine::Vector3(0, 0, 1)));
    if (material_) material_->SetColor("_Color", Engine::Color(1, 1, 1, ArrowAlpha()));
}

void PointerArrow::OnClick(Engine::Vector2) {
    if (!selection || !skyViewer) return;
    if (skyViewer->Sensors && skyViewer->Sensors->On()) return;
    if (!renderer_ || !renderer_->enabled()) return;
    if (auto object = selection->SelectedObject()) skyViewer->SetObserverCamera(object, skyViewer->Scale(), nullptr);
}

} // namespace Morvane::Noctilo
