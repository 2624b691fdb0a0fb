#pragma once
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Sky {

// A tile's quad on screen in viewport units (0..1 across), its corners in grid
// order (P0, P1 along the row, P2, P3 the next row), and the separating-axis
// test against the screen square. Touching counts as overlap.
class Polygon {
public:
    Engine::Vector2 Points[4];
    Engine::Vector2 Edges[4];

    // Edges round the quad: P0 -> P1 -> P3 -> P2.
    void BuildEdges();
    float Area() const;
    // Overlap with [0, 1] x [0, 1]; needs BuildEdges first.
    bool OverlapsScreen() const;
};

} // namespace Morvane::Sky
