#pragma once
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarQuad.h"

namespace Morvane::Sky {

// A star buffer that grows at run time, for catalogue stars the prepared buffers
// do not hold. Each appended star replaces the mesh's arrays whole (stars arrive
// at start and with catalogue updates, not per frame). Its stars come in any
// order, so the whole list is drawn and the shader applies the limit.
class AdditionalStarMesh : public StarMesh {
public:
    AdditionalStarMesh();
    void AddStar(const StarEntry& star, float magnitudeScale);
    std::shared_ptr<Engine::Mesh> SharedMesh() override;
    void Awake() override;

protected:
    // Appends one star's vertices, coordinates and triangles to the kept streams.
    virtual void PrepareMeshData(const StarEntry& star, float magnitudeScale, StarQuad::Streams& kept);

private:
    void InitMesh();
    StarQuad::Streams streams_;
    std::shared_ptr<Engine::Mesh> mesh_;
};

} // namespace Morvane::Sky
