/*
 * Gives the world-space bounds of the sibling filter's mesh, read through sharedMesh() so that
 * asking for bounds never makes a private copy.
 */
#include "platform/Rendering/MeshRenderer.h"

#include "platform/Rendering/MeshFilter.h"
#include "platform/Scene/Transform.h"

namespace Engine {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    Matrix4x4 m = transform()->localToWorldMatrix();
    if (!filter || !filter->sharedMesh()) return Bounds(transform()->position(), Vector3::zero());
    return filter->sharedMesh()->bounds().Transformed(m);
}

} // namespace Engine
