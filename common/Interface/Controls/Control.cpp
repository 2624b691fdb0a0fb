/*
 * Sizes, places and fades a tree of controls. Layout runs from parent to child: a control settles
 * its alpha and scale type, then its size, then its position, because its children read these from
 * it. Scale type and forced scale meet in PixelScale, which turns design units into pixels. Layout
 * also compares new values with the last ones, to ask for the full frame rate while something
 * changes and to leave resting nodes alone.
 */
#include "common/Interface/Controls/Control.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"

namespace Morvane::Interface {

using Engine::Vector2;
using Engine::Vector3;

namespace {

float Axis(const Vector2& v, int i) { return i == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int i, float value) { (i == 0 ? v.x : v.y) = value; }

// Below these a control is still: a step of an eight-bit channel, a tenth of a pixel.
constexpr float kStillAlpha = 1.0f / 512.0f;
constexpr float kStillPixels = 0.1f;

} // namespace

void Control::Awake() {}

void Control::OnEnable() {
    // An InitialSize already set is kept, so a later change of DesignSize does not shift the base
    // that get_ratio and keepProportions measure against.
    if (InitialSize.sqrMagnitude() < 1e-10f) InitialSize = DesignSize;
    if (mouseControl) Register();
    OnEnableImplMorvane();
}

void Control::OnDisable() {
    Unregister();
    OnDisableImplMorvane();
}

float Control::ClickLimit() {
    // At the default sensitivity of 20 a 320 dpi screen gives 20 * 320 / 100 = 64 pixels; the
    // pixel scale stands in when the dpi is zero.
    float dpi = Engine::Screen::dpi();
    if (dpi == 0) return MoveSensitivity() * Utils::PixelScale(1);
    return MoveSensitivity() * dpi / 100.0f;
}

Vector2 Control::get_size(bool in_points) const {
    if (!in_points) return size;
    // PixelScale is not const, because ScaleType may fill in finalScaleType on first use.
    float p = const_cast<Control*>(this)->PixelScale();
    return {size.x / p, size.y / p};
}

int Control::ResolveScaleType(int parentScaleType) const { return std::clamp(parentScaleType + relativeScale, 0, 1); }

int Control::ScaleType() {
    // -1 means not resolved yet; the search climbs through the parents, and a control without one
    // starts from 1. Layout later overwrites the value.
    if (finalScaleType == -1) {
        Control* parent = get_parent();
        finalScaleType = ResolveScaleType(parent ? parent->ScaleType() : 1);
    }
    // An own relative scale decides alone: small gives -1 + 1 = 0, and big gives 2, clamped to 1.
    if (relativeScale != as_parent) return std::clamp(relativeScale + 1, 0, 1);
    return finalScaleType;
}

float Control::PixelScale() { return forcedScale != 0 ? forcedScale : Utils::PixelScale(ScaleType()); }

// A scale of 0 lifts the forcing again. The walk stops at a node without a control, so controls
// beneath such a node are not reached.
void Control::ForcedScaleRecursive(float scale) {
    forcedScale = scale;
    auto* node = sceneObject();
    for (int i = 0; i < node->childCount(); ++i) {
        auto* c = node->GetChild(i)->GetComponent<Control>();
        if (c) c->ForcedScaleRecursive(scale);
    }
}

// Only a miss can trigger the sweep: with 10 children it runs once the cache holds more than 2 *
// 10 + 8 = 28 entries.
Control* Control::GetComponent(Engine::SceneObject* tr) {
    if (!tr) return nullptr;
    auto it = components.find(tr);
    if (it != components.end()) {
        if (it->second.node) return it->second.control.get();
        components.erase(it);
    }
    // Children that come and go (link buttons, list items) must not pile up here.
    if (components.size() > 2 * static_cast<size_t>(sceneObject()->childCount()) + 8)
        std::erase_if(components, [](const auto& entry) { return !entry.second.node; });
    Control* found = tr->GetComponent<Control>();
    components.emplace(tr, CachedControl{Engine::Ref<Engine::SceneObject>(tr), Engine::Ref<Control>(found)});
    return found;
}

Control* Control::get_parent() { return GetComponent(sceneObject()->parent()); }

// Growth against InitialSize, in points: 300 pixels at scale 2 are 150 points, which over an
// initial 100 gives 1.5. An axis with no initial size stays at 1.
Vector2 Control::get_ratio() {
    float p = PixelScale();
    Vector2 r(1, 1);
    for (int i = 0; i < 2; ++i) {
        float initial = Axis(InitialSize, i);
        if (initial != 0) SetAxis(r, i, Axis(size, i) / p / initial);
    }
    return r;
}

Vector2 Control::get_expected_size(Control* parent, bool in_points) {
    if (!parent) return get_size(in_points);
    return get_expected_size(parent->size, parent->get_ratio(), in_points);
}

Vector2 Control::get_expected_size(Vector2 P, Vector2 R, bool in_points) {
    float p = PixelScale();
    Vector2 s;
    for (int i = 0; i < 2; ++i) {
        float value;
        switch (Anchor[static_cast<size_t>(i)]) {
        case RATIO: value = Axis(R, i) * Axis(DesignSize, i) * p; break;
        // A parent of 400 pixels with borders 10 and 20 at scale 2 leaves 400 - 60 = 340.
        case BOTH_SIDE: value = Axis(P, i) - (Axis(BorderMin, i) + Axis(BorderMax, i)) * p; break;
        default: value = Axis(DesignSize, i) * p; break;
        }
        SetAxis(s, i, value);
    }
    if (keepProportions && InitialSize.sqrMagnitude() >= 1e-10f) {
        float ix = InitialSize.x, iy = InitialSize.y;
        // An axis without an initial size borrows the factor of the other. For an initial 100 x 50
        // and a box of 300 x 100 the factors are 3 and 2; the smaller gives 200 x 100, which still
        // fits the box.
        float e = ix > 0 ? s.x / ix : s.y / iy;
        float f = iy > 0 ? s.y / iy : e;
        float m = std::min(e, f);
        s = Vector2(ix * m, iy * m);
    }
    if (in_points) s = Vector2(s.x / p, s.y / p);
    return s;
}

Vector2 Control::get_sufficient_size(bool self_include, bool in_points) {
    float p = PixelScale();
    Vector2 best = self_include ? Vector2(DesignSize.x * p, DesignSize.y * p) : Vector2();
    auto* node = sceneObject();
    for (int i = 0; i < node->childCount(); ++i) {
        auto* child = node->GetChild(i);
        if (!child->activeSelf()) continue;
        Control* c = GetComponent(child);
        if (!c) continue;
        // Asked for in pixels, since a child may have another scale than this control. Children
        // are merged by maximum and not added up, so the result holds the largest child, not a row
        // of them.
        Vector2 s = c->get_sufficient_size(true, false);
        s = Vector2(s.x + (c->BorderMin.x + c->BorderMax.x) * p, s.y + (c->BorderMin.y + c->BorderMax.y) * p);
        best = Vector2(std::max(best.x, s.x), std::max(best.y, s.y));
    }
    if (in_points) best = Vector2(best.x / p, best.y / p);
    return best;
}

void Control::Layout(Control* parent) {
    float newAlpha = parent ? alpha * parent->finalAlpha : alpha;
    // An invisible subtree that stays invisible keeps its placement and costs nothing.
    if (finalAlpha == 0 && newAlpha == 0) return;
    // A fade under way keeps a resting window at the full rate.
    if (std::abs(newAlpha - finalAlpha) > kStillAlpha) Engine::FrameDemand::KeepFullRate();
    // A control that has just reached zero still runs through once, so its children take over the
    // zero before the early return above holds.
    finalAlpha = newAlpha;

    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    // Without a parent the whole screen acts as one, centred on the origin.
    Vector2 P(W, H), C, R(1, 1);
    int parentScaleType = 1;
    if (parent) {
        P = parent->size;
        parentScaleType = parent->ScaleType();
        C = parent->position;
        if (Anchor[0] == RATIO || Anchor[1] == RATIO) R = parent->get_ratio();
    }
    // Has to come before the sizing, which reads the scale type through PixelScale.
    finalScaleType = ResolveScaleType(parentScaleType);
    const Vector2 laidSize = size;
    size = get_expected_size(P, R, false);
    // So does a box that grows or shrinks.
    if (std::isfinite(local_position.x) && (size - laidSize).sqrMagnitude() > kStillPixels * kStillPixels)
        Engine::FrameDemand::KeepFullRate();

    float p = PixelScale();
    Vector2 offset;
    for (int i = 0; i < 2; ++i) {
        float s = Axis(size, i), Pi = Axis(P, i), bmin = Axis(BorderMin, i), bmax = Axis(BorderMax, i);
        float o = 0;
        switch (Anchor[static_cast<size_t>(i)]) {
        // A size of 100 in a parent of 400, with border 10 at scale 2, gives 50 - 200 + 20 = -130,
        // so the near edge lies at -180, 20 pixels inside the parent's.
        case MIN_SIDE: o = s / 2 - Pi / 2 + bmin * p; break;
        case MAX_SIDE: o = Pi / 2 - s / 2 - bmax * p; break;
        case BOTH_SIDE:
        // Unequal borders push the centre off by half their difference: 10 and 20 at scale 2 give
        // -10.
        case CENTER: o = p * (bmin - bmax) / 2; break;
        // BorderMin grows with the parent here too: ratio 1.5, design size 100, border 10, scale 2
        // and a parent of 600 give 1.5 * 60 * 2 - 300 = -120. BorderMax plays no part.
        case RATIO: o = Axis(R, i) * (Axis(DesignSize, i) / 2 + bmin) * p - Pi / 2; break;
        default: break;
        }
        SetAxis(offset, i, o);
    }
    position = Vector2(C.x + offset.x, C.y + offset.y);

    if (roundPixel) {
        Vector2 s = get_size(false);
        // It is the maximum edge that is rounded, not the centre: on a 1080 wide screen a width of
        // 101 at 0 ends at 590.5, is moved to 591, and the centre becomes 0.5.
        position.x = std::floor(position.x + W / 2 + s.x / 2 + 0.5f) - W / 2 - s.x / 2;
        position.y = std::floor(position.y + H / 2 + s.y / 2 + 0.5f) - H / 2 - s.y / 2;
    }

    auto* node = sceneObject();
    auto* t = node->transform();
    Vector3 parentWorld = node->parent() ? node->parent()->transform()->position() : Vector3();
    // The parent node's world position must already be current, which holds because a control
    // moves its own node before laying out its children.
    Vector3 local(position.x - parentWorld.x, position.y - parentWorld.y, t->localPosition().z);
    // local_position starts at infinity, so the first pass places the node wherever it stood.
    Vector3 d = local - local_position;
    // Unchanged nodes are not touched, so nothing downstream sees them as moved.
    if (!(d.sqrMagnitude() < 1e-10f)) {
        // So does a slide; the first placement is no motion.
        if (std::isfinite(local_position.x) && d.sqrMagnitude() > kStillPixels * kStillPixels)
            Engine::FrameDemand::KeepFullRate();
        t->SetLocalPosition(local);
        local_position = local;
    }

    OnLayout();

    // Children appended during the loop wait for a later layout, and the second bound keeps the
    // index valid when some are removed.
    const int count = node->childCount();
    for (int i = 0; i < count && i < node->childCount(); ++i) {
        auto* child = node->GetChild(i);
        if (!child->activeSelf()) continue;
        if (Control* c = GetComponent(child)) c->Layout(this);
    }
}

void Control::SetActive(bool active) {
    auto* node = sceneObject();
    if (node->activeSelf() == active) return;
    node->SetActive(active);
    if (active) Layout(get_parent());
}

void Control::MouseControl(bool value) {
    if (value == mouseControl) return;
    mouseControl = value;
    // While the own flag is off only the value is stored; OnEnable registers from it later.
    if (!sceneObject()->activeSelf()) return;
    if (value) Register();
    else Unregister();
}

bool Control::InRect(Vector2 pos, Vector2 sz, Vector2 screenPos) {
    // Moves the origin from the corner to the screen centre, where positions are measured. With
    // half-open edges a point on the seam of two touching boxes hits just one.
    float x = screenPos.x - Engine::Screen::width() / 2.0f;
    float y = screenPos.y - Engine::Screen::height() / 2.0f;
    return pos.x - sz.x / 2 <= x && x < pos.x + sz.x / 2 && pos.y - sz.y / 2 <= y && y < pos.y + sz.y / 2;
}

float Control::WholePixel(double x) {
    double p = PixelScale();
    double px = x * p;
    // A value already on a pixel is returned untouched, without a rounding error from the
    // division. Otherwise 3 points at scale 1.5 are 4.5 pixels, rounded to 5, and come back as
    // 3.33.
    if (px == std::floor(px)) return static_cast<float>(x);
    return static_cast<float>(std::floor(px + 0.5) / p);
}

// Doubling a whole pixel count lets the half size fall on a pixel too: at scale 1, 5 becomes 2 *
// WholePixel(3) = 6.
float Control::EvenSize(double x) { return 2 * WholePixel(x / 2 + 0.5); }

Vector2 Control::WholeVector(double x, double y) { return {WholePixel(x), WholePixel(y)}; }

void Control::Register() { MouseManager::Register(this); }
void Control::Unregister() { MouseManager::Unregister(this); }

} // namespace Morvane::Interface
