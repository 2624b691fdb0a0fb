/*
 * Lets the base class append a star, then moves that star's new vertices apart by their texture
 * corners.
 */
#include "sky/Objects/Stars/AdditionalSmallStarMesh.h"

namespace Morvane::Sky {

void AdditionalSmallStarMesh::PrepareMeshData(const StarEntry& star, float magnitudeScale, StarQuad::Streams& kept) {
    // Taken before the append, so that stars already in the streams are not spread a second time.
    const size_t first = kept.vertices.size();
    AdditionalStarMesh::PrepareMeshData(star, magnitudeScale, kept);
    // Only a whole quad is opened up.
    if (kept.vertices.size() - first != StarQuad::kUvTemplate.size()) return;
    for (size_t i = 0; i < StarQuad::kUvTemplate.size(); ++i) {
        const Engine::Vector2& corner = StarQuad::kUvTemplate[i];
        // A corner at (1, 0) moves by (4, 0, 0).
        kept.vertices[first + i] += Engine::Vector3(kCornerSpread * corner.x, kCornerSpread * corner.y, 0.0f);
    }
}

} // namespace Morvane::Sky
