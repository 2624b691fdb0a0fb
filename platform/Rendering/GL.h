#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {

class Material;

// Immediate-mode drawing with the pass set by Material::SetPass, into the active
// render texture (RenderTexture::active(); null = the screen). During a camera
// the matrices are that camera's; LoadOrtho maps 0..1 to the target and
// LoadPixelMatrix maps pixels. Without a GPU back end the calls only keep state.
class GL {
public:
    static constexpr int LINES = 1, LINE_STRIP = 2, TRIANGLES = 4, TRIANGLE_STRIP = 5, QUADS = 7;

    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    static void LoadOrtho();
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    static void LoadProjectionMatrix(const Matrix4x4& m);
    static void MultMatrix(const Matrix4x4& m);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& m);
    static Matrix4x4 projection();
    // Pixel rectangle of the active target to draw into.
    static void Viewport(const Rect& pixelRect);
    static void Clear(bool clearDepth, bool clearColor, Color background);

    static void Begin(int mode);
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v) { Vertex3(v.x, v.y, v.z); }
    static void TexCoord2(float u, float v) { MultiTexCoord2(0, u, v); }
    static void MultiTexCoord2(int unit, float u, float v);
    static void Color(Engine::Color c);
    static void End();

    // For the back end: the pass Material::SetPass chose, and camera matrices.
    static void SetPass(const Material* material, int pass);
    static const Material* passMaterial();
    static int pass();
    static void SetCameraMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    static void ResetForTests();
};

} // namespace Engine
