/*
 * Lays out a scrolling list so that controls exist only for the headers and rows that meet the
 * view, and moves it by drag, fling, wheel or request. Lengths from the data source become running
 * offsets; a total length of 0 marks these tables as stale, so a reset zeroes it and the next
 * layout rebuilds them. Flings and requests choose a target and record a release position and
 * time, from which the per-frame update computes the scroll position. Layout then removes, creates
 * and places controls for that position.
 */
#include "common/Interface/Controls/ListControl.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/Glide.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

using Engine::Vector2;

namespace {

// Local depth of a section header: nearer than every part of a row.
constexpr float kHeaderDepth = -2;

float Now() { return Engine::Time::time(); }

float Along(Vector2 v, int dimension) { return dimension == 0 ? v.x : v.y; }

} // namespace

float ListControl::InsetedSize() { return Along(get_size(true), Dimension) - minInset - maxInset; }

// Content shorter than the view gives 0, which keeps the bounds in ClampPos ordered, as std::clamp
// requires.
float ListControl::MaxScroll() { return std::max(totalSpace - InsetedSize(), 0.0f); }

float ListControl::ClampPos(float pos) { return std::clamp(pos, 0.0f, MaxScroll()); }

// An empty view also answers {0, 0}, the key of a real row, so OnLayout checks visibleItems before
// using the result.
ListControl::Key ListControl::FirstVisibleItem() const {
    return visibleItems.empty() ? Key{0, 0} : visibleItems.begin()->first;
}

bool ListControl::InTables(Key k) const {
    return k.first >= 0 && k.first < static_cast<int>(itemOffsets.size()) && k.second >= 0 &&
           k.second < static_cast<int>(itemOffsets[static_cast<size_t>(k.first)].size());
}

// Turns a pointer movement in pixels into a scroll change in points. The sign flips on the x axis:
// 20 pixels to the right at scale 2 give -10, back towards the start, while a y delta keeps its
// sign.
float ListControl::AxisDelta(Vector2 delta) {
    if (Dimension != 0 && Dimension != 1) throw std::logic_error("ListControl: Dimension must be 0 or 1");
    float d = Along(delta, Dimension) / PixelScale();
    return Dimension == 1 ? d : -d;
}

void ListControl::OnDisableImplMorvane() { StopScrolling(); }

bool ListControl::ScrollMousePriority() { return std::abs(scrollPosition - targetPosition) > 1; }

// Headers and items share one running total: a header of 30 and two items of 50 give a header
// offset of 0, item offsets of 30 and 80, and a total of 130. Only the target is clamped to the
// new length; the scroll position is left to the callers.
void ListControl::CalculateOffsets() {
    headerSpaces.clear();
    headerOffsets.clear();
    itemSpaces.clear();
    itemOffsets.clear();
    totalSpace = 0;
    const int sections = SectionCount();
    for (int s = 0; s < sections; ++s) {
        float hs = GetHeaderSpace(s);
        headerSpaces.push_back(hs);
        headerOffsets.push_back(totalSpace);
        totalSpace += hs;
        auto& spaces = itemSpaces.emplace_back();
        auto& offsets = itemOffsets.emplace_back();
        const int items = ItemCount(s);
        spaces.reserve(static_cast<size_t>(std::max(items, 0)));
        offsets.reserve(static_cast<size_t>(std::max(items, 0)));
        for (int i = 0; i < items; ++i) {
            float is = GetItemSpace(s, i);
            spaces.push_back(is);
            offsets.push_back(totalSpace);
            totalSpace += is;
        }
    }
    targetPosition = ClampPos(targetPosition);
}

// A floating header stops at the start of the view until the next header pushes it out. With
// headers of 30 at offsets 0 and 200 and a scroll of 180, the first is held at 0, then moved to
// 200 - 180 - 30 = -10.
float ListControl::HeaderPos(int s) {
    const auto i = static_cast<size_t>(s);
    float p = headerOffsets[i] - scrollPosition;
    if (!floatingHeader) return p;
    p = std::max(0.0f, p);
    if (i + 1 < headerOffsets.size()) p = std::min(p, headerOffsets[i + 1] - scrollPosition - headerSpaces[i]);
    return p;
}

// With floating headers an item's point leaves out its own header, so the item comes to rest just
// below the pinned header: for a header of 30 and items of 50 the points are 0 and 50, then 100,
// where the next header touches the pinned one.
std::vector<float> ListControl::listOffsets() {
    std::vector<float> points;
    const bool longer = totalSpace > InsetedSize();
    float sum = 0;
    for (size_t s = 0; s < headerSpaces.size(); ++s) {
        if (!floatingHeader) {
            points.push_back(sum);
            sum += headerSpaces[s];
        }
        for (float space : itemSpaces[s]) {
            if (longer) points.push_back(sum);
            sum += space;
        }
        if (floatingHeader) {
            points.push_back(sum);
            sum += headerSpaces[s];
        }
    }
    return points;
}

// Predicts where the current speed would die out, which is speed / friction further on: 600 points
// per second at friction 2 travel 300 points. A prediction at or past an edge returns that edge
// before the magnet is considered.
float ListControl::TargetPos(bool discrete) {
    if (totalSpace == 0) return 0;
    std::vector<float> points = listOffsets();
    if (points.empty()) return 0;
    float p = scrollPosition + scrollSpeed / scrollFriction;
    float end = MaxScroll();
    if (p <= 0 || p >= end) return ClampPos(p);
    if (!discrete) return p;
    size_t lo = 0, hi = points.size() - 1;
    // Narrows to the two neighbouring points around p, which needs listOffsets to be ascending.
    // The nearer one wins, and a tie goes to the later point.
    while (lo + 1 < hi) {
        size_t mid = (lo + hi) / 2;
        if (p < points[mid]) hi = mid;
        else lo = mid;
    }
    float best = (p - points[lo] < points[hi] - p) ? points[lo] : points[hi];
    // Points near the end of the content can lie beyond the last reachable scroll position.
    return std::min(best, end);
}

void ListControl::EnsureClippingPanel() {
    if (clippingPanel) return;
    auto* node = Engine::SceneObject::Create("ClippingPanel", sceneObject());
    clippingPanel = node->AddComponent<ClippingPanel>();
    clippingPanel->Anchor = {BOTH_SIDE, BOTH_SIDE};
    clippingPanel->forcedScale = forcedScale;
    int layer = Engine::LayerMask::NameToLayer(clippingPanel->layerName);
    if (layer >= 0) sceneObject()->SetLayer(layer);
}

// Activation matters for reused controls: removal deactivates them, and a subclass that keeps one
// may hand it out again from CreateHeader or CreateItem.
void ListControl::Adopt(Control* c) {
    auto* node = c->sceneObject();
    node->transform()->SetParent(sceneObject()->transform(), false);
    int layer = clippingPanel ? Engine::LayerMask::NameToLayer(clippingPanel->layerName) : -1;
    if (layer >= 0) node->SetLayerRecursively(layer);
    node->SetActive(true);
}

// The inset is added here because all offsets count from the inset edge, while the anchored border
// counts from the list's own edge.
void ListControl::Place(Control* c, float p, float space) {
    if (useWholePixelDisplacement) p = WholePixel(p);
    if (Dimension == 1) {
        c->Anchor[1] = MAX_SIDE;
        c->BorderMax.y = p + minInset;
        c->DesignSize.y = space;
    } else {
        c->Anchor[0] = MIN_SIDE;
        c->BorderMin.x = p + minInset;
        c->DesignSize.x = space;
    }
}

void ListControl::OnLayout() {
    EnsureClippingPanel();
    const float a = InsetedSize();

    // Stale tables are still filled with the old lengths, so the first visible row can serve as an
    // anchor. Its scrolled-off share is kept: a row at 100 with length 50 and scroll 120 gives
    // 0.4, and if it grows to 80 the scroll becomes 132. An empty list keeps a total of 0 and
    // rebuilds on every layout.
    if (totalSpace == 0) {
        bool haveKey = false;
        Key k{0, 0};
        float f = 0;
        if (!visibleItems.empty()) {
            k = FirstVisibleItem();
            haveKey = true;
            if (InTables(k)) {
                float oldSpace = itemSpaces[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)];
                float oldOffset = itemOffsets[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)];
                if (oldSpace > 0) f = (scrollPosition - oldOffset) / oldSpace;
            }
        }
        CalculateOffsets();
        if (haveKey && InTables(k)) {
            float newSpace = itemSpaces[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)];
            float newOffset = itemOffsets[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)];
            float c = ClampPos(newOffset + f * newSpace);
            scrollPosition = releasePosition = c;
            float snap = ClampPos(newOffset + (f > 0.5f ? newSpace : 0));
            scrollSpeed = scrollFriction * (snap - c);
            releaseTime = Now();
        }
    }

    // Keys are gathered first because removal erases from the maps being walked. Removal also runs
    // before creation, so a subclass can reuse a released control in the same pass.
    headersToRemove.clear();
    itemsToRemove.clear();
    const int sections = static_cast<int>(headerOffsets.size());
    for (auto& [s, ctrl] : visibleHeaders) {
        if (s >= sections) {
            headersToRemove.push_back(s);
            continue;
        }
        float p = HeaderPos(s);
        // The view reaches from -minInset to a + maxInset, so content stays alive while it passes
        // under the insets.
        if (headerSpaces[static_cast<size_t>(s)] + p <= -minInset || p >= a + maxInset) headersToRemove.push_back(s);
    }
    for (auto& [k, ctrl] : visibleItems) {
        // A rebuild may have dropped this row, and its key must not index the new tables.
        if (!InTables(k)) {
            itemsToRemove.push_back(k);
            continue;
        }
        float space = itemSpaces[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)];
        float p = itemOffsets[static_cast<size_t>(k.first)][static_cast<size_t>(k.second)] - scrollPosition;
        if (space + p <= -minInset || p >= a + maxInset) itemsToRemove.push_back(k);
    }
    if (!headersToRemove.empty() || !itemsToRemove.empty()) RemoveHeadersAndItems(headersToRemove, itemsToRemove);

    for (int s = 0; s < sections; ++s) {
        float p = HeaderPos(s);
        float space = headerSpaces[static_cast<size_t>(s)];
        if (space + p <= -minInset) continue;
        if (p >= a + maxInset) break;
        auto it = visibleHeaders.find(s);
        if (it == visibleHeaders.end()) {
            Control* created = CreateHeader(s);
            if (created) {
                Adopt(created);
                // A floating header stays over the rows that scroll beneath it.
                auto* t = created->sceneObject()->transform();
                const Engine::Vector3 at = t->localPosition();
                t->SetLocalPosition(Engine::Vector3(at.x, at.y, kHeaderDepth));
            }
            // A null control is stored as well, so the data source is not asked again on each
            // layout while the section stays in view.
            it = visibleHeaders.emplace(s, Engine::Ref<Control>(created)).first;
        }
        if (Control* c = it->second.get()) Place(c, p, space);
    }

    // Sections wholly before the view are passed by their last item's end.
    for (int s = 0; s < sections; ++s) {
        const auto& offsets = itemOffsets[static_cast<size_t>(s)];
        const auto& spaces = itemSpaces[static_cast<size_t>(s)];
        if (offsets.empty()) continue;
        // The 0.001 margin keeps rounding from creating a row that merely touches the edge; the
        // removal test above has no margin, so an existing row is not dropped and recreated there.
        if (offsets.back() + spaces.back() - scrollPosition <= 0.001f - minInset) continue;
        if (offsets.front() - scrollPosition >= a - 0.001f + maxInset) break;
        // The first item that may meet the view, found by bisection over the running offsets.
        auto first = std::upper_bound(offsets.begin(), offsets.end(), scrollPosition - minInset);
        // Steps back to the row that begins at or before the view start: offsets 0, 50, 100, 150
        // with scroll 120 and no inset find 150, and one back is the row at 100.
        size_t i = first == offsets.begin() ? 0 : static_cast<size_t>(first - offsets.begin()) - 1;
        for (; i < offsets.size(); ++i) {
            float p = offsets[i] - scrollPosition;
            float space = spaces[i];
            if (space + p <= 0.001f - minInset) continue;
            if (p >= a - 0.001f + maxInset) break;
            Key k{s, static_cast<int>(i)};
            auto it = visibleItems.find(k);
            if (it == visibleItems.end()) {
                Control* created = CreateItem(s, k.second);
                if (created) Adopt(created);
                it = visibleItems.emplace(k, Engine::Ref<Control>(created)).first;
            }
            if (Control* c = it->second.get()) Place(c, p, space);
        }
    }
}

// Unknown keys are skipped. A control is hidden before its owner is asked about it; an answer of
// false leaves it alive, inactive and in the subclass's care.
void ListControl::RemoveHeadersAndItems(const std::vector<int>& headers, const std::vector<Key>& items) {
    for (int s : headers) {
        auto it = visibleHeaders.find(s);
        if (it == visibleHeaders.end()) continue;
        if (Control* c = it->second.get()) {
            c->sceneObject()->SetActive(false);
            if (WillHeaderDestroy(c, s)) Engine::Object::Destroy(c->sceneObject());
        }
        visibleHeaders.erase(it);
    }
    for (const Key& k : items) {
        auto it = visibleItems.find(k);
        if (it == visibleItems.end()) continue;
        if (Control* c = it->second.get()) {
            c->sceneObject()->SetActive(false);
            if (WillItemDestroy(c, k.first, k.second)) Engine::Object::Destroy(c->sceneObject());
        }
        visibleItems.erase(it);
    }
}

// Drops everything from the given row onwards. For (2, 3) the header of section 2 and its rows 0
// to 2 stay, and all later sections go; the section's header goes only when fromItem is 0.
void ListControl::ResetContent(int fromSection, int fromItem) {
    std::vector<int> headers;
    std::vector<Key> items;
    for (auto& [s, c] : visibleHeaders)
        if (s > fromSection || (s == fromSection && fromItem == 0)) headers.push_back(s);
    for (auto& [k, c] : visibleItems)
        if (k.first > fromSection || (k.first == fromSection && k.second >= fromItem)) items.push_back(k);
    RemoveHeadersAndItems(headers, items);
    totalSpace = 0;
}

void ListControl::OnMove(Vector2, Vector2 deltaPos) {
    const float a = InsetedSize();
    if (a >= totalSpace) {
        targetPosition = scrollPosition = 0;
        return;
    }
    float d = AxisDelta(deltaPos);
    float over = 0;
    if (scrollPosition < 0) over = -scrollPosition;
    else if (scrollPosition > MaxScroll()) over = scrollPosition - MaxScroll();
    // Past an edge the drag loses at least half its effect and fades to nothing: in a view of 400,
    // pulled 100 too far, the factor is 0.5 - 0.25, so 20 points become 5, and at 200 it stops.
    if (over > 0) d *= a == 0 ? 0.5f : std::max(0.5f - over / a, 0.0f);
    float dt = Engine::Time::deltaTime();
    // A frame without movement keeps the last speed, and OnSlide decides by elapsed time whether
    // it still counts.
    if (d != 0 && dt != 0) scrollSpeed = d / dt;
    scrollPosition += d;
    targetPosition = releasePosition = scrollPosition;
    releaseTime = Now();
}

void ListControl::OnSlide(Vector2, Vector2 deltaPos, float deltaTime) {
    if (InsetedSize() >= totalSpace) return;
    float v = AxisDelta(deltaPos);
    // A pointer that rested for more than 0.1 seconds before release starts no fling.
    if (deltaTime != 0 && v != 0) scrollSpeed = v / deltaTime;
    else if (Now() - releaseTime > 0.1f) scrollSpeed = 0;
    targetPosition = TargetPos(discreteMagnet);
    releasePosition = scrollPosition;
    // The target is chosen from the release speed first, then the speed is replaced by one that
    // ends exactly there: from 100 with speed 400 and friction 2 the prediction is 300, and a snap
    // to 280 makes the speed 360.
    scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    releaseTime = Now();
}

void ListControl::OnWheel(float deltaY) {
    float height = get_size(true).y;
    if (totalSpace <= height) return;
    float step = deltaY * -3 / PixelScale();
    float dt = Engine::Time::deltaTime();
    // The speed must be set before TargetPos, which projects from it; a zero frame time would
    // otherwise divide by zero.
    scrollSpeed = step == 0 || dt == 0 ? 0 : step * 2 / dt;
    scrollPosition = std::clamp(scrollPosition + step, 0.0f, std::max(totalSpace - height, 0.0f));
    targetPosition = TargetPos(discreteMagnet);
    SaveReleaseState();
}

void ListControl::OnClick(Vector2 pos) {
    float limit = ClickLimit() / PixelScale();
    // A click on a fast-moving or overscrolled list is spent on StopScrolling and reaches no row.
    if ((ScrollMousePriority() && std::abs(scrollSpeed) > 50) || scrollPosition < -limit ||
        scrollPosition > MaxScroll() + limit) {
        StopScrolling();
        return;
    }
    float q = Dimension == 0 ? pos.x - Engine::Screen::width() / 2.0f : pos.y - Engine::Screen::height() / 2.0f;
    auto spans = [&](Control* c) {
        float centre = Along(c->position, Dimension), half = Along(c->get_size(false), Dimension) / 2;
        return centre - half < q && q < centre + half;
    };
    // Headers are tested before rows because a floating header covers the rows beneath it. The
    // loop is left right after the handler, which may reset the list and change the map being
    // walked.
    for (auto& [s, ref] : visibleHeaders) {
        if (Control* c = ref.get(); c && spans(c)) {
            OnHeaderClick(s);
            return;
        }
    }
    for (auto& [k, ref] : visibleItems) {
        if (Control* c = ref.get(); c && spans(c)) {
            OnItemClick(k.first, k.second);
            return;
        }
    }
    OnBesideClick();
}

void ListControl::Update() { UpdateInertia(); }

// Computes the position from the release state instead of adding up steps, so the glide does not
// depend on the frame rate.
void ListControl::UpdateInertia() {
    if (InsetedSize() >= totalSpace) {
        scrollPosition = scrollSpeed = releasePosition = 0;
        releaseTime = Now();
        return;
    }
    // During a drag OnMove owns the position.
    if (MouseManager::ScrolledControl() == this) return;
    if (releaseTime > 0) {
        // A gliding list keeps a resting window at the full rate.
        Engine::FrameDemand::KeepFullRate();
        float b = ClampPos(scrollPosition) - scrollPosition;
        // Turns the list round only if it is out of range and still moving outwards. Once the
        // speed points back inside, the release state is left alone, or the glide would restart
        // every frame.
        if (b != 0 && (scrollSpeed >= 0) != (b >= 0)) {
            scrollSpeed = b * scrollFriction;
            SaveReleaseState();
        }
        if (releasePosition != targetPosition) {
            targetPosition = ClampPos(targetPosition);
            float D = targetPosition - releasePosition;
            float g = Glide::RemainingShare(Now() - releaseTime, D);
            if (g <= Glide::kArrived) {
                scrollSpeed = 0;
                scrollPosition = targetPosition;
                releaseTime = 0;
            } else {
                // The share g falls as time passes: from 100 to 300, a remaining quarter gives 300
                // - 0.25 * 200 = 250.
                scrollPosition = targetPosition - g * D;
            }
        } else {
            scrollPosition = targetPosition;
        }
    } else if (scrollPosition != ClampPos(scrollPosition)) {
        // A list at rest can fall out of range when its content shrinks, and is put back without a
        // glide.
        scrollPosition = ClampPos(scrollPosition);
        scrollSpeed = 0;
    }
}

void ListControl::ScrollToPos(float newPos, bool animated, bool discrete) {
    // With a total of 0 every position would clamp to 0. Once the tables are built here, the next
    // layout skips its own rebuild and re-anchoring.
    if (totalSpace == 0) CalculateOffsets();
    newPos = ClampPos(newPos);
    if (animated) {
        // This speed makes TargetPos predict newPos: from 100 to 250 at friction 2 it is 300, and
        // 100 + 300 / 2 = 250.
        scrollSpeed = (newPos - scrollPosition) * scrollFriction;
    } else {
        scrollPosition = newPos;
        scrollSpeed = 0;
    }
    if (discrete) {
        targetPosition = TargetPos(true);
        scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    } else {
        targetPosition = TargetPos(false);
    }
    SaveReleaseState();
}

// The goal leaves room for the section's header: a row at offset 230 under a header of 30 scrolls
// to 200. An unknown row scrolls to the start.
void ListControl::ScrollToItem(int section, int index, bool animated) {
    if (totalSpace == 0) CalculateOffsets();
    float goal = 0;
    if (InTables({section, index}))
        goal = ClampPos(itemOffsets[static_cast<size_t>(section)][static_cast<size_t>(index)] -
                        headerSpaces[static_cast<size_t>(section)]);
    if (animated) {
        scrollSpeed = (goal - scrollPosition) * scrollFriction;
    } else {
        scrollPosition = goal;
        scrollSpeed = 0;
    }
    targetPosition = goal;
    SaveReleaseState();
}

void ListControl::StopScrolling() {
    scrollSpeed = 0;
    scrollPosition = ClampPos(scrollPosition);
    SaveReleaseState();
}

void ListControl::SaveReleaseState() {
    releasePosition = scrollPosition;
    releaseTime = Now();
}

// Null means that the row is outside the view or that its data source gave no control.
Control* ListControl::GetItem(int section, int index) const {
    auto it = visibleItems.find({section, index});
    return it == visibleItems.end() ? nullptr : it->second.get();
}

// The action must not add or remove visible rows, since the map is being walked.
void ListControl::UpdateVisibleItems(const std::function<void(Control*, Key)>& action) const {
    for (auto& [k, ref] : visibleItems)
        if (Control* c = ref.get()) action(c, k);
}

} // namespace Morvane::Interface
