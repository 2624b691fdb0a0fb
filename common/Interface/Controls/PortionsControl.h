#pragma once
#include <vector>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// Splits its width among its child controls side by side from the left: a
// portion below 1 is a share of the width, 1 or more a width in points; the
// last child takes the rest.
class PortionsControl : public Control {
public:
    std::vector<float> _portions;
    bool _isPortionsAutoset = false;

    const std::vector<float>& Portions() const { return _portions; }
    void Portions(std::vector<float> value) {
        _portions = std::move(value);
        _isPortionsAutoset = false;
    }

    void OnLayout() override;
    void OnTransformChildrenChanged() override;
};

} // namespace Morvane::Interface
