#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"

#include <memory>

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

// Drawing outside cameras. Without a GPU back end, targets are only marked changed.
class Graphics {
public:
    // Copies source into dest (null = the screen) through one pass of the material
    // (-1 = every pass), with source as "_MainTex"; a plain copy without material.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                     const Material* material = nullptr, int pass = -1);
    // Draws a sub-mesh now with the pass of the last Material::SetPass and GL's matrices.
    static void DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix, int subMesh = 0);
};

} // namespace Engine
