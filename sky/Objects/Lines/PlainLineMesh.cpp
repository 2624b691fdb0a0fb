/*
 * Builds the line from a keyed ring of points in one pass, without a trajectory object: it fills
 * vertices_ itself, goes through the base class for neighbours, upload and ranges, and then places
 * the node at the current point.
 */
#include "sky/Objects/Lines/PlainLineMesh.h"

#include "platform/Scene/Transform.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

using MathLib::Vector3D;

void PlainLineMesh::GenerateMesh(const std::map<int32_t, Vector3D>& points, int32_t from, int32_t n,
                                 const Vector3D& current) {
    if (points.empty() || n < 1) return;
    CheckMesh();
    if (vertices_.size() < size_t(4 * n)) {
        vertices_.assign(size_t(4 * n), {});
        normals_.assign(size_t(4 * n), {});
        tangents_.assign(size_t(4 * n), {});
    }
    // Positions about the current point rounded to single precision, the offset to the exact one in "_FromPoint".
    const Vector3D base(static_cast<Engine::Vector3>(current));
    for (int32_t i = 0; i < n; ++i) {
        Vector3D point = current;
        // With n = 4 and from = 2 the slots take the keys 2, 3 and 0, and the last slot takes
        // current in place of key 1. A missing key falls back on current, which folds its piece of
        // the line into that point.
        if (i != n - 1) {
            const auto it = points.find((from + i) % n);
            point = it != points.end() ? it->second : current;
        }
        const auto v = static_cast<Engine::Vector3>(point - base);
        for (int c = 0; c < 4; ++c) vertices_[size_t(4 * i + c)] = v;
    }
    if (n != 1) FillNeighbours(n, 0);
    UploadBuffers(n);
    const auto count = static_cast<int32_t>(points.size());
    SetRanges(count - 1, 0, count - 1, static_cast<Engine::Vector3>(current - base));
    realPos_ = current;
    if (viewer) {
        transform()->SetLocalPosition(viewer->AstroToScene(realPos_, true, false));
        transform()->SetRotation(viewer->AstroToScene(MathLib::QuaternionD::identity(), true));
    }
}

} // namespace Morvane::Sky
