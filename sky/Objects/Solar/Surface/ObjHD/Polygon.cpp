/*
 * Measures a projected tile quad and decides whether it meets the unit square, both from edge
 * vectors that BuildEdges must refresh after the corners change, since nothing recomputes them on
 * demand.
 */
#include "sky/Objects/Solar/Surface/ObjHD/Polygon.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

float Cross(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

} // namespace

void Polygon::BuildEdges() {
    Edges[0] = Points[0] - Points[1];
    Edges[1] = Points[2] - Points[0];
    Edges[2] = Points[3] - Points[2];
    Edges[3] = Points[1] - Points[3];
}

float Polygon::Area() const {
    // The diagonal P0-P3 splits the quad into two triangles, at corners P1 and P2; absolute values
    // make the result independent of winding.
    return (std::fabs(Cross(Edges[0], Edges[3])) + std::fabs(Cross(Edges[1], Edges[2]))) / 2;
}

bool Polygon::OverlapsScreen() const {
    float minX = Points[0].x, maxX = minX, minY = Points[0].y, maxY = minY;
    for (const Engine::Vector2& p : Points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (minX > 1 || maxX < 0 || minY > 1 || maxY < 0) return false;
    for (const Engine::Vector2& e : Edges) {
        const Engine::Vector2 axis(-e.y, e.x);
        float qMin = axis.x * Points[0].x + axis.y * Points[0].y, qMax = qMin;
        for (const Engine::Vector2& p : Points) {
            const float d = axis.x * p.x + axis.y * p.y;
            qMin = std::min(qMin, d), qMax = std::max(qMax, d);
        }
        // The unit square's corners (0,0), (1,0), (0,1) and (1,1) projected; a zero-length edge
        // gives a zero axis, which never separates.
        const float corners[4] = {0, axis.x, axis.y, axis.x + axis.y};
        const float sMin = *std::min_element(corners, corners + 4), sMax = *std::max_element(corners, corners + 4);
        if (qMin > sMax || sMin > qMax) return false;
    }
    return true;
}

} // namespace Morvane::Sky
