/*
 * Scrolls a row of items along a curve given by CurveOffset and CurveSize. The scroll position is
 * counted in items, and Progress maps it to a place on the curve, where 0 to 1 is the visible
 * stretch. Drags are projected onto the curve and move the position directly; a release sets a
 * starting speed that Update lets decay until the roll rests on a whole item. OnLayout then
 * creates, places and drops items to match the position, with visibleItems holding those now on
 * the curve.
 */
#include "common/Interface/Controls/CurveRoll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

using Engine::Vector2;

float CurveRoll::Progress(int k) const {
    // The half puts an item in the middle of its slot: item 3 at position 2 with 4 visible is at
    // 1.5 / 4 = 0.375. VisibleCount must not be 0.
    return (static_cast<float>(k) + 0.5f - scrollPosition) / static_cast<float>(VisibleCount);
}

bool CurveRoll::OnCurve(float p) const {
    // Half a slot is allowed past either end, so an item enters and leaves gradually; with 4
    // visible the range is -0.125 to 1.125.
    float half = 0.5f / static_cast<float>(VisibleCount);
    return -half < p && p < 1 + half;
}

Vector2 CurveRoll::CurvePoint(float progress) const {
    auto* self = const_cast<CurveRoll*>(this);
    float p = self->PixelScale();
    Vector2 offset = self->CurveOffset(progress) * p;
    Vector2 half(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    // Adding half the screen moves the origin from the centre to a corner, as the pointer
    // positions compared with this point need.
    return position - size * 0.5f + offset + half;
}

// Samples the curve coarsely, then ever finer around the best point: steps of 0.1 within 1 of the
// middle, then 0.01 within 0.1, and so on. The best distance carries over between passes, so a
// finer pass cannot make the answer worse.
float CurveRoll::NearestProgress(Vector2 pos) const {
    float a = 0.5f, best = a;
    float bestDistance = std::numeric_limits<float>::infinity();
    float diagonal = size.magnitude();
    for (int pass = 0; pass < 5; ++pass) {
        float halfWindow = std::pow(10.0f, -static_cast<float>(pass));
        float step = std::pow(10.0f, -static_cast<float>(pass + 1));
        float from = std::clamp(a - halfWindow, -0.5f, 1.5f), to = std::clamp(a + halfWindow, -0.5f, 1.5f);
        // Counted steps, so float drift never skips the window's end.
        int steps = static_cast<int>(std::floor((to - from) / step + 1e-3f));
        for (int i = 0; i <= steps; ++i) {
            float t = from + static_cast<float>(i) * step;
            float d = (CurvePoint(t) - pos).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
        // Stops once a step is worth less than a pixel of the diagonal: at 500 pixels that is the
        // third pass, with 500 * 0.001 = 0.5.
        if (diagonal * step < 1) break;
        a = best;
    }
    return best;
}

float CurveRoll::DistanceToCurve(Vector2 pos) const {
    float t = NearestProgress(pos);
    auto* self = const_cast<CurveRoll*>(this);
    Vector2 itemSize = self->CurveSize(t) * self->PixelScale();
    // Treats the item as a circle around its half diagonal, so the result is negative inside it.
    return (pos - CurvePoint(t)).magnitude() - itemSize.magnitude() / 2;
}

bool CurveRoll::HitTest(Vector2 pos) const {
    float margin = ColliderMargin * const_cast<CurveRoll*>(this)->PixelScale();
    // The cheap rectangle test spares most distant points the curve search.
    if (!InRect(position, size + Vector2(margin, margin), pos)) return false;
    return DistanceToCurve(pos) < margin;
}

void CurveRoll::OnClick(Vector2 pos) {
    int found = 0;
    bool any = false;
    float best = std::numeric_limits<float>::infinity();
    Vector2 half(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    for (auto& [index, item] : visibleItems) {
        // CreateItem may have returned null, and that entry stays in the map.
        if (!item) continue;
        float d = (item->position + half - pos).sqrMagnitude();
        if (d < best) {
            best = d;
            found = index;
            any = true;
        }
    }
    if (any) OnItemClick(found);
}

void CurveRoll::OnMove(Vector2 pos, Vector2 deltaPos) {
    // Content follows the pointer: moving it from progress 0.5 to 0.4 with 5 visible advances the
    // position by half an item.
    float d = (NearestProgress(pos - deltaPos) - NearestProgress(pos)) * static_cast<float>(VisibleCount);
    scrollPosition += d;
    float dt = Engine::Time::deltaTime();
    // A move without progress or elapsed time keeps the last speed instead of clearing it or
    // dividing by zero.
    if (d != 0 && dt != 0) scrollSpeed = d / dt;
    SaveReleaseState();
}

void CurveRoll::StartRelease(float target) {
    scrollTime = 0;
    // A speed v that decays at rate scrollFriction covers v / scrollFriction in total, so this
    // speed ends exactly on the target: from 2 to 5 at friction 3 it is 9, and 9 / 3 = 3.
    scrollSpeed = releaseSpeed = (target - scrollPosition) * scrollFriction;
    releasePosition = scrollPosition;
}

void CurveRoll::OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) {
    float p1 = NearestProgress(pos - deltaPos), p2 = NearestProgress(pos);
    float speed = scrollSpeed;
    if (deltaTime != 0 && p1 != p2) speed = (p1 - p2) * static_cast<float>(VisibleCount) / deltaTime;
    // Rounds the natural end to a whole item: position 2.3, speed 6 and friction 4 lead to 3.8, so
    // the target is 4.
    StartRelease(std::floor(scrollPosition + speed / scrollFriction + 0.5f));
}

void CurveRoll::Update() {
    // A negative scrollTime means the roll is at rest; while the pointer holds this control,
    // OnMove sets the position.
    if (MouseManager::ScrolledControl() == this || scrollTime < 0) return;
    // The cap makes a long frame slow the motion down rather than jump ahead.
    scrollTime += std::min(Engine::Time::deltaTime(), 0.025f);
    float decay = std::exp(-scrollFriction * scrollTime);
    scrollSpeed = releaseSpeed * decay;
    float S = std::max((size.x + size.y) / PixelScale(), 1.0f);
    // Below half a design unit per second the roll jumps to the exact end point, which the decay
    // alone would only approach.
    if (std::abs(scrollSpeed) * S / static_cast<float>(VisibleCount) < 0.5f) {
        scrollPosition = releasePosition + releaseSpeed / scrollFriction;
        scrollSpeed = 0;
        scrollTime = -1;
        return;
    }
    // Computed from the release state, not added up per frame, so rounding errors do not build up.
    scrollPosition = releasePosition + releaseSpeed / scrollFriction * (1 - decay);
}

Control* CurveRoll::GetItem(int index) const {
    auto it = visibleItems.find(index);
    return it == visibleItems.end() ? nullptr : it->second;
}

void CurveRoll::ScrollToItem(int index, bool animated) {
    if (animated) {
        StartRelease(static_cast<float>(index));
        return;
    }
    scrollPosition = static_cast<float>(index);
    scrollSpeed = 0;
    releasePosition = scrollPosition;
    releaseSpeed = 0;
    // Zero rather than -1 lets the next Update see no speed and settle the roll at this same
    // position.
    scrollTime = 0;
}

void CurveRoll::StopScrolling() {
    scrollSpeed = releaseSpeed = 0;
    scrollPosition = std::floor(scrollPosition + 0.5f);
    releasePosition = scrollPosition;
    scrollTime = 0;
}

void CurveRoll::ResetContent() {
    for (auto& [index, item] : visibleItems)
        if (item && WillItemDestroy(item, index)) Engine::Object::Destroy(item->sceneObject());
    visibleItems.clear();
}

int CurveRoll::TargetPos() const {
    // During a release this stays the same up to rounding, since position gained equals speed lost
    // divided by friction.
    return static_cast<int>(std::floor(scrollPosition + scrollSpeed / scrollFriction + 0.5f));
}

void CurveRoll::SaveReleaseState() {
    releasePosition = scrollPosition;
    releaseSpeed = scrollSpeed;
    scrollTime = 0;
}

void CurveRoll::OnDisable() {
    Control::OnDisable();
    StopScrolling();
}

void CurveRoll::OnLayout() {
    int first = static_cast<int>(std::floor(scrollPosition));
    // These VisibleCount + 1 indices are all that can be on the curve: at 2.3 with 4 visible, 2 to
    // 6 qualify, while 1 is at -0.2.
    for (int k = first; k <= first + VisibleCount; ++k) {
        float p = Progress(k);
        if (!OnCurve(p)) continue;
        auto it = visibleItems.find(k);
        if (it == visibleItems.end()) {
            Control* created = CreateItem(k);
            // A null result is stored too, so CreateItem is not asked again while the index stays
            // on the curve.
            it = visibleItems.emplace(k, created).first;
            if (created) {
                created->sceneObject()->AttachTo(sceneObject());
                created->sceneObject()->SetLayerRecursively(sceneObject()->layer());
            }
        }
        if (Control* item = it->second) {
            item->Anchor = {MIN_SIDE, MIN_SIDE};
            item->DesignSize = CurveSize(p);
            // CurveOffset gives the item's middle, so half its size is taken off for the border.
            item->BorderMin = CurveOffset(p) - item->get_expected_size(this, true) * 0.5f;
            if (auto* listener = dynamic_cast<ICurveRollItem*>(item)) listener->VisualProgressDidChanged(p);
        }
    }
    // Indices are gathered first because erasing inside the range loop would invalidate its
    // iterator.
    std::vector<int> gone;
    for (auto& [index, item] : visibleItems)
        if (!OnCurve(Progress(index))) gone.push_back(index);
    for (int index : gone) {
        Control* item = visibleItems[index];
        visibleItems.erase(index);
        if (item && WillItemDestroy(item, index)) Engine::Object::Destroy(item->sceneObject());
    }
}

} // namespace Morvane::Interface
