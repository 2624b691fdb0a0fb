/*
 * Places child controls from left to right in whole-point widths, using a running offset. Equal
 * shares are filled in when no portions exist, and refilled when the child count changes as long
 * as they were not set through Portions.
 */
#include "common/Interface/Controls/PortionsControl.h"

namespace Morvane::Interface {

void PortionsControl::OnLayout() {
    auto* node = sceneObject();
    const int n = node->childCount();
    if (_portions.empty() || (_isPortionsAutoset && static_cast<int>(_portions.size()) != n)) {
        _portions.assign(static_cast<size_t>(n), n > 0 ? 1.0f / static_cast<float>(n) : 0.0f);
        _isPortionsAutoset = true;
        if (n == 0) return;
    }
    // Portions set by hand that don't match the child count leave the children untouched.
    if (static_cast<int>(_portions.size()) != n) return;
    if (n == 1) {
        if (Control* c = GetComponent(node->GetChild(0))) {
            c->Anchor = {BOTH_SIDE, BOTH_SIDE};
            c->BorderMin = c->BorderMax = Engine::Vector2();
        }
        return;
    }
    Engine::Vector2 own = get_size(true);
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        Control* c = GetComponent(node->GetChild(i));
        // A child without a control uses up its portion's index but no width.
        if (!c) continue;
        float portion = _portions[static_cast<size_t>(i)];
        // The last child absorbs the rounding: width 100 in three equal shares gives 33, 33 and
        // 34.
        int w = i == n - 1 ? static_cast<int>(own.x - static_cast<float>(offset))
                           : static_cast<int>(portion >= 1 ? portion : portion * own.x);
        c->Anchor = {MIN_SIDE, BOTH_SIDE};
        c->BorderMin = Engine::Vector2(static_cast<float>(offset), 0);
        c->DesignSize = Engine::Vector2(static_cast<float>(w), own.y);
        c->BorderMax = Engine::Vector2(own.x - static_cast<float>(offset + w), 0);
        offset += w;
    }
}

void PortionsControl::OnTransformChildrenChanged() { Layout(get_parent()); }

} // namespace Morvane::Interface
