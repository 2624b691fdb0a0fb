/*
 * Works out DesignSize from the aspect mode first, then runs the base layout, which therefore
 * starts from the new size.
 */
#include "common/Interface/Controls/ProportionFitter.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Interface {

void ProportionFitter::Layout(Control* parent) {
    switch (aspectMode) {
    case WidthControlsHeight: {
        float w = get_size(true).x;
        DesignSize = Engine::Vector2(w, w * aspectRatio);
        break;
    }
    case HeightControlsWidth: {
        float h = get_size(true).y;
        DesignSize = Engine::Vector2(h * aspectRatio, h);
        break;
    }
    case FitInParent:
    case FillInParent: {
        if (!parent) break;
        Engine::Vector2 ps = parent->get_size(true);
        // A parent without an area gives no ratio to keep.
        if (std::abs(ps.x) < 1e-5f || std::abs(ps.y) < 1e-5f) break;
        float qx = DesignSize.x / ps.x, qy = DesignSize.y / ps.y;
        // Example: size 200 by 100 in a parent of 100 by 100 gives qx 2 and qy 1. Fitting divides
        // by 2 for 100 by 50; filling divides by 1 and keeps 200 by 100.
        float q = aspectMode == FitInParent ? std::max(qx, qy) : std::min(qx, qy);
        if (q != 0) DesignSize = Engine::Vector2(DesignSize.x / q, DesignSize.y / q);
        break;
    }
    default: break;
    }
    Control::Layout(parent);
}

} // namespace Morvane::Interface
