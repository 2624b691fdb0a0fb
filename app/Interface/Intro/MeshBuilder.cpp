/*
 * Collects squares in static arrays and turns them into one mesh. CreateField sets the field size,
 * adds the squares through AddQuad, calls CreateMesh and then clears the arrays. Because these are
 * shared by all callers, two fields must not be built at the same time.
 */
#include "app/Interface/Intro/MeshBuilder.h"

#include <algorithm>

#include "platform/Core/Debug.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Mesh.h"
#include "sky/Utils/SkyUtils.h"

namespace Morvane::Noctilo {

std::shared_ptr<Engine::Mesh> MeshBuilder::CreateField(float width, float height, int count, float minSize,
                                                       float maxSize, bool isStar) {
    // AddQuad checks against this size, so it has to be set before the first square.
    _fieldSize = {width, height};
    for (int i = 0; i < count; ++i) {
        const float side = Engine::Random::Range(minSize, maxSize);
        Engine::Color color(1, 1, 1, 0.6f);
        if (isStar) {
            color = Sky::SkyUtils::ColorFromBV(Engine::Random::Range(0.0f, 3.5f));
            color.a *= 0.6f;
        }
        // Kept a hair inside the edge so that rounding never pushes a square out.
        const float hx = std::max(0.0f, width / 2 - side / 2 - 0.001f);
        // In a field 100 tall, a square of side 4 gets its centre within 47.999 of the middle. If
        // the side is larger than the field, the limit is 0 and AddQuad drops the square, so the
        // mesh can hold fewer than count.
        const float hy = std::max(0.0f, height / 2 - side / 2 - 0.001f);
        AddQuad(Engine::Random::Range(-hx, hx), Engine::Random::Range(-hy, hy), color, side, side);
    }
    auto mesh = CreateMesh();
    // Without this the next field would start with these squares still in it.
    Clear();
    return mesh;
}

bool MeshBuilder::AddQuad(float x, float y, std::optional<Engine::Color> color, float height, float width) {
    const float hw = width / 2, hh = height / 2;
    if (x - hw < -_fieldSize.x / 2 || x + hw > _fieldSize.x / 2 || y - hh < -_fieldSize.y / 2 ||
        y + hh > _fieldSize.y / 2) {
        Engine::Debug::LogWarning("Quad is out of field");
        return false;
    }
    // Indices continue from the vertices already there: the second square starts at 4 and gets the
    // triangles 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(),
                     {{x - hw, y - hh, 0}, {x - hw, y + hh, 0}, {x + hw, y + hh, 0}, {x + hw, y - hh, 0}});
    _uv.insert(_uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    _normals.insert(_normals.end(), 4, Engine::Vector3(0, 0, -1));
    _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // Colours are per vertex, so a mesh needs them for all of its squares or for none; a mixture
    // would leave fewer colours than vertices.
    if (color) _colors.insert(_colors.end(), 4, *color);
    return true;
}

std::shared_ptr<Engine::Mesh> MeshBuilder::CreateMesh() {
    auto mesh = std::make_shared<Engine::Mesh>("IntroField");
    mesh->SetVertices(_vertices);
    mesh->SetTriangles(_triangles);
    mesh->SetUV(_uv);
    mesh->SetNormals(_normals);
    if (!_colors.empty()) mesh->SetColors(_colors);
    mesh->RecalculateBounds();
    return mesh;
}

void MeshBuilder::Clear() {
    _vertices.clear();
    _uv.clear();
    _normals.clear();
    _triangles.clear();
    _colors.clear();
}

} // namespace Morvane::Noctilo
