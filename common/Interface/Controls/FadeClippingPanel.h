#pragma once
#include "common/Interface/Controls/ClippingPanel.h"

namespace Morvane::Interface {

// A clipping panel whose content fades out over a band at each edge. Stand-in
// until the fading panel of the toolkit lands: it keeps the four band widths
// (points) for whoever draws the fade.
class FadeClippingPanel : public ClippingPanel {
public:
    float topFade = 0, bottomFade = 0, leftFade = 0, rightFade = 0;

    void SetFades(float top, float bottom, float left, float right) {
        topFade = top, bottomFade = bottom, leftFade = left, rightFade = right;
    }
};

} // namespace Morvane::Interface
