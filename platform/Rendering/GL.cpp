/*
 * Keeps the immediate-mode state (matrices, pass, current colour and texture coordinates) in one
 * static object and turns vertices into a mesh draw. Begin empties the vertex lists, Vertex3
 * appends to them, and End builds indices for the mode, refills a shared mesh and hands it to the
 * current device. The matrices and pass are read when End runs, not when the vertices are added,
 * so they must be in place by then. With no device, drawing and clearing only mark the active
 * render texture as changed.
 */
#include "platform/Rendering/GL.h"

#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"

#include <vector>

namespace Engine {

namespace {

// A mode of -1 means outside Begin and End. The four vertex lists grow together, one entry each
// per vertex.
struct ImmediateState {
    Matrix4x4 modelview = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
    const Material* material = nullptr;
    int pass = 0;
    int mode = -1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv0, uv1;
    std::vector<Engine::Color> colors;
    Vector2 currentUV[2];
    Engine::Color currentColor = Engine::Color::white();
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("Immediate");
};

ImmediateState& S() {
    static ImmediateState s;
    return s;
}

int TargetWidth() {
    auto t = RenderTexture::active();
    return t ? t->width() : Screen::width();
}
int TargetHeight() {
    auto t = RenderTexture::active();
    return t ? t->height() : Screen::height();
}

} // namespace

// Saves both matrices as a pair, so PopMatrix brings back the projection along with the modelview.
void GL::PushMatrix() { S().stack.emplace_back(S().modelview, S().projection); }
void GL::PopMatrix() {
    if (S().stack.empty()) {
        Debug::LogError("GL.PopMatrix: the matrix stack is empty");
        return;
    }
    std::tie(S().modelview, S().projection) = S().stack.back();
    S().stack.pop_back();
}
// Leaves the projection alone, unlike LoadOrtho and LoadPixelMatrix, which replace both matrices.
void GL::LoadIdentity() { S().modelview = Matrix4x4::identity(); }
void GL::LoadOrtho() {
    S().modelview = Matrix4x4::identity();
    S().projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 100);
}
void GL::LoadPixelMatrix() {
    // The size is taken at the time of the call; switching the active target afterwards does not
    // update the projection.
    LoadPixelMatrix(0, static_cast<float>(TargetWidth()), 0, static_cast<float>(TargetHeight()));
}
void GL::LoadPixelMatrix(float l, float r, float b, float t) {
    S().modelview = Matrix4x4::identity();
    S().projection = Matrix4x4::Ortho(l, r, b, t, -1, 100);
}
void GL::LoadProjectionMatrix(const Matrix4x4& m) { S().projection = m; }
void GL::MultMatrix(const Matrix4x4& m) { S().modelview = S().modelview * m; }
Matrix4x4 GL::modelview() { return S().modelview; }
void GL::SetModelview(const Matrix4x4& m) { S().modelview = m; }
Matrix4x4 GL::projection() { return S().projection; }

void GL::SetCameraMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    S().modelview = view;
    S().projection = projection;
}

void GL::Viewport(const Rect& r) {
    if (auto* d = RenderDevice::current()) {
        // The active target is bound first so that the viewport applies to it and not to whatever
        // the device drew into last.
        d->BindForImmediate(RenderTexture::active());
        d->SetViewport(r);
    }
}

void GL::Clear(bool clearDepth, bool clearColor, Engine::Color background) {
    if (auto* d = RenderDevice::current()) {
        d->BindForImmediate(RenderTexture::active());
        d->Clear(clearDepth, clearColor, background);
    } else if (auto t = RenderTexture::active()) {
        t->MarkChanged();
    }
}

void GL::SetPass(const Material* material, int pass) {
    // Only the pointer is kept, and End and Graphics::DrawMeshNow dereference it later, so the
    // material must outlive those draws or be replaced here.
    S().material = material;
    S().pass = pass;
}
const Material* GL::passMaterial() { return S().material; }
int GL::pass() { return S().pass; }

void GL::Begin(int mode) {
    ImmediateState& s = S();
    // A repeated Begin is logged but still starts over, dropping the vertices gathered so far. The
    // current colour and texture coordinates carry over from before.
    if (s.mode != -1) Debug::LogError("GL.Begin: called again before End");
    s.mode = mode;
    s.vertices.clear();
    s.uv0.clear();
    s.uv1.clear();
    s.colors.clear();
}

void GL::MultiTexCoord2(int unit, float u, float v) {
    // Units other than 0 and 1 are ignored, as the mesh gets just two sets of coordinates.
    if (unit == 0 || unit == 1) S().currentUV[unit] = Vector2(u, v);
}

void GL::Color(Engine::Color c) { S().currentColor = c; }

void GL::Vertex3(float x, float y, float z) {
    ImmediateState& s = S();
    if (s.mode == -1) {
        Debug::LogError("GL.Vertex3: called outside Begin and End");
        return;
    }
    // Each vertex copies the current coordinates and colour, so those have to be set before the
    // vertex they belong to.
    s.vertices.emplace_back(x, y, z);
    s.uv0.push_back(s.currentUV[0]);
    s.uv1.push_back(s.currentUV[1]);
    s.colors.push_back(s.currentColor);
}

void GL::End() {
    ImmediateState& s = S();
    int mode = s.mode;
    // Reset ahead of the early returns below, so a batch that draws nothing still leaves the next
    // Begin in a valid state.
    s.mode = -1;
    if (mode == -1) {
        Debug::LogError("GL.End: called without Begin");
        return;
    }
    const int n = static_cast<int>(s.vertices.size());
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
    switch (mode) {
    case QUADS:
        // Each quad becomes two triangles sharing a diagonal: vertices 0 to 3 give 0, 1, 2 and 0,
        // 2, 3. Leftover vertices are dropped, so 7 vertices make one quad.
        for (int q = 0; q + 3 < n; q += 4) indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
        break;
    case TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
        break;
    case TRIANGLE_STRIP:
        for (int i = 0; i + 2 < n; ++i) {
            // Odd triangles swap their first two vertices to keep the winding of the even ones:
            // vertices 0 to 3 give 0, 1, 2 and then 2, 1, 3.
            if (i % 2 == 0) indices.insert(indices.end(), {i, i + 1, i + 2});
            else indices.insert(indices.end(), {i + 1, i, i + 2});
        }
        break;
    case LINES:
        topology = MeshTopology::Lines;
        for (int i = 0; i + 1 < n; i += 2) indices.insert(indices.end(), {i, i + 1});
        break;
    case LINE_STRIP:
        topology = MeshTopology::LineStrip;
        for (int i = 0; i < n; ++i) indices.push_back(i);
        break;
    default: Debug::LogError("GL.End: unknown mode " + std::to_string(mode)); return;
    }
    RenderDevice* d = RenderDevice::current();
    if (!d) {
        if (auto t = RenderTexture::active()) t->MarkChanged();
        return;
    }
    // Too few vertices for one whole primitive leave the list empty, for example two vertices in
    // TRIANGLES mode.
    if (!s.material || indices.empty()) return;
    Mesh& m = *s.mesh;
    m.Clear();
    m.SetVertices(s.vertices);
    m.SetUV(s.uv0);
    m.SetUV2(s.uv1);
    m.SetColors(s.colors);
    if (n > 65535) m.SetIndexFormat(IndexFormat::UInt32);
    m.SetIndices(indices, topology, 0, false);
    d->BindForImmediate(RenderTexture::active());
    // The vertices go in untransformed with an identity object matrix; the modelview takes the
    // view's place and so carries the whole transform.
    d->DrawMesh(s.mesh, 0, *s.material, s.pass, Matrix4x4::identity(), s.modelview, s.projection);
}

void GL::ResetForTests() {
    ImmediateState& s = S();
    s.modelview = s.projection = Matrix4x4::identity();
    s.stack.clear();
    s.material = nullptr;
    s.pass = 0;
    s.mode = -1;
}

} // namespace Engine
