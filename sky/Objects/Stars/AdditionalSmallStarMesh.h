#pragma once
#include "sky/Objects/Stars/AdditionalStarMesh.h"

namespace Morvane::Sky {

// A run-time star buffer whose quads are opened up in the mesh itself: the
// corners of each appended star sit 0 or 4 units apart in x and y, so a shader
// that reads the spread from the positions sees a star of full size.
class AdditionalSmallStarMesh : public AdditionalStarMesh {
public:
    static constexpr float kCornerSpread = 4.0f;

protected:
    void PrepareMeshData(const StarEntry& star, float magnitudeScale, StarQuad::Streams& kept) override;
};

} // namespace Morvane::Sky
