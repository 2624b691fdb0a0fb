/*
 * Turns a line of text into a mesh and wraps a mesh round a drum. BuildPlainTextMesh lays glyphs
 * out as flat quads about the origin; MakeCylindricalMesh reads each vertex's height as a distance
 * along the cylinder's surface, so it expects a mesh that is still flat.
 */
#include "common/Interface/Controls/DrumCellMesh.h"

#include <cmath>
#include <vector>

#include "platform/Rendering/Mesh.h"
#include "platform/Text/Font.h"
#include "platform/Text/TextLayout.h"
#include "platform/Text/Utf8.h"

namespace Morvane::Interface::DrumCellMesh {

using Engine::Vector2;
using Engine::Vector3;

std::shared_ptr<Engine::Mesh> BuildPlainTextMesh(Engine::Font* font, const std::string& text, int fontSize) {
    auto mesh = std::make_shared<Engine::Mesh>();
    if (!font) return mesh;
    Engine::TextLayout::Settings s;
    s.font = font;
    s.fontSize = fontSize;
    Engine::TextLayout layout = Engine::TextLayout::Build(Engine::Utf8::Decode(text), s);
    const float left = -layout.width() / 2;
    // Centre the digits' body on the axis: half the ascent above the baseline.
    const float baseline = -(layout.ascent - font->Descent(layout.fontSize)) / 2;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> indices;
    for (const auto& g : layout.glyphs) {
        const auto& ci = g.info;
        // Glyphs flagged as quads and glyphs without area, such as a space, add no vertices.
        if (g.quad || ci.glyphWidth() <= 0 || ci.glyphHeight() <= 0) continue;
        float x0 = left + g.x + static_cast<float>(ci.minX), x1 = left + g.x + static_cast<float>(ci.maxX);
        float y0 = baseline + static_cast<float>(ci.minY), y1 = baseline + static_cast<float>(ci.maxY);
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}});
        uvs.insert(uvs.end(), {ci.uvTopLeft, ci.uvTopRight, ci.uvBottomRight, ci.uvBottomLeft});
        // Corners run top left, top right, bottom right, bottom left, so the first glyph gives
        // triangles 0 1 2 and 2 3 0.
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(indices);
    mesh->RecalculateBounds();
    return mesh;
}

void MakeCylindricalMesh(Engine::Mesh& mesh, float radius, float angleDeg) {
    if (radius <= 0) return;
    std::vector<Vector3> vertices = mesh.vertices();
    const float base = angleDeg * static_cast<float>(M_PI) / 180;
    for (auto& v : vertices) {
        // Height becomes arc length. With radius 100, angle 0 and y 50, a is 0.5 and the point
        // lands at y 47.9, z -87.8. The old z is dropped, so a second call would bend the bent
        // shape again.
        float a = base + v.y / radius;
        v = Vector3(v.x, radius * std::sin(a), -radius * std::cos(a));
    }
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateBounds();
}

} // namespace Morvane::Interface::DrumCellMesh
