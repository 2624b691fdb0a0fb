#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {

// Keeps its design size at a fixed aspect ratio, driven by its width, its
// height, or by fitting into or filling its parent.
class ProportionFitter : public Control {
public:
    enum AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, FillInParent = 4 };

    int aspectMode = None;
    float aspectRatio = 1;

    void Layout(Control* parent) override;
};

} // namespace Morvane::Interface
