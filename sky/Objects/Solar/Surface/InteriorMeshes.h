#pragma once
#include <memory>
#include <vector>

#include "platform/Core/Geometry/Color.h"

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// The two parts of a cut-away globe, made at build time for each body with
// known layers. The inner part is the globe without a wedge between two
// meridians: its surface (sub-mesh 0, texture coordinates as the ordinary
// globe's) and the two cut faces (sub-mesh 1, u the distance from the centre,
// so a strip of layer colours paints the layers). The outer part is the
// wedge's own surface, a hair above the globe, which turns away to open the
// cut. Longitudes as the globe's: 0 on +x, east towards +z, in degrees.
class InteriorMeshes {
public:
    // Where the wedge starts and how wide it is; the outer part turns by the width. The wedge
    // is centred where the close-up camera's oblique interior view looks in, so both cuts show.
    static constexpr float kWedgeStart = -178.0f;
    static constexpr float kWedgeWidth = 100.0f;
    // The outer part's radius over the unit globe: above it, so the two never fight for depth.
    static constexpr float kOuterRadius = 1.004f;

    static std::shared_ptr<Engine::Mesh> Inner(float startDeg = kWedgeStart, float widthDeg = kWedgeWidth);
    static std::shared_ptr<Engine::Mesh> Outer(float startDeg = kWedgeStart, float widthDeg = kWedgeWidth);

    // A strip `width` texels wide (and 4 high): texel u shows the layer at radius u,
    // radii being the layers' outer edges from the centre out (the last 1).
    // Each layer has a colour of its own, warmest at the centre, and a dark rim
    // marks each boundary.
    static std::vector<Engine::Color32> LayerStrip(const std::vector<float>& radii, int width);
    static constexpr int kStripHeight = 4;
};

} // namespace Morvane::Sky
