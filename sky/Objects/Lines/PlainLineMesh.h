#pragma once
#include "sky/Objects/Lines/LineMesh.h"

#include <map>

namespace Morvane::Sky {

// A line from a ring of recent points (satellite tails, meteor trails): the
// caller keeps n points under the keys 0 … n−1 and names the oldest; the
// newest is the current point. Tangent w is the position in the ring, so the
// whole ring is one drawn part. Main thread only.
class PlainLineMesh : public LineMesh {
public:
    using LineMesh::GenerateMesh;
    void GenerateMesh(const std::map<int32_t, MathLib::Vector3D>& points, int32_t from, int32_t n,
                      const MathLib::Vector3D& current);
};

} // namespace Morvane::Sky
