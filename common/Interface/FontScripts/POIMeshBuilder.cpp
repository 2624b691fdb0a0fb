/*
 * Turns a caption into a mesh of textured glyph quads. BuildPlainTextMesh requests the glyphs,
 * sets up the shared style, asks it for the size and for the cursor at each unit, and writes the
 * quad of unit k at vertex 4k. UpdateTextMeshUV fills those same slots again, so it needs the text
 * the mesh was built from. MakeCylindricalMesh is a separate step that bends the flat result.
 */
#include "common/Interface/FontScripts/POIMeshBuilder.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Rendering/Mesh.h"
#include "platform/Text/Font.h"
#include "platform/Text/Utf16.h"

namespace Morvane {

namespace {

// The code point at a UTF-16 unit; none for the second half of a pair.
char32_t CodePointAt(const std::u16string& s, size_t i) {
    // A surrogate pair is decoded at its first unit: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. The second unit gives 0, which GlyphOf rejects, so the pair is drawn once
    // but still takes two slots.
    char16_t c = s[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size())
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    return c;
}

bool GlyphOf(Engine::Font& font, char32_t cp, int size, Engine::CharacterInfo& info) {
    return cp != 0 && font.HasCharacter(cp) && font.GetCharacterInfo(cp, info, size);
}

} // namespace

POIMeshBuilder& POIMeshBuilder::Instance() {
    static POIMeshBuilder instance;
    return instance;
}

void POIMeshBuilder::RequestCharacters(const std::string& text, Engine::Font& font, int fontSize) {
    font.RequestCharactersInTexture(text, fontSize);
}

// The style is shared by all builds, so the fields are set again each time. With wrapping off and
// the fixed sizes at 0, the measured size is that of the text itself.
void POIMeshBuilder::Prepare(const std::shared_ptr<Engine::Font>& font, int fontSize) {
    textGUIStyle_.alignment = Engine::TextAnchor::MiddleCenter;
    textGUIStyle_.clipping = false;
    textGUIStyle_.fixedWidth = textGUIStyle_.fixedHeight = 0;
    textGUIStyle_.font = font;
    textGUIStyle_.fontSize = fontSize;
    textGUIStyle_.fontStyle = Engine::FontStyle::Normal;
    textGUIStyle_.richText = false;
    textGUIStyle_.stretchWidth = false;
    textGUIStyle_.wordWrap = false;
}

std::shared_ptr<Engine::Mesh>
POIMeshBuilder::BuildPlainTextMesh(const std::string& text, const std::shared_ptr<Engine::Font>& font, int fontSize) {
    auto mesh = std::make_shared<Engine::Mesh>("Caption");
    // Callers get an empty mesh here, not a null pointer.
    if (!font || text.empty()) return mesh;
    // Must come before the glyph lookups below, which read metrics and texture coordinates for
    // this size.
    RequestCharacters(text, *font, fontSize);
    Prepare(font, fontSize);
    const Engine::TextContent content(text);
    const Engine::Vector2 size = textGUIStyle_.CalcSize(content);
    const float width = size.x, height = textGUIStyle_.CalcHeight(content, width);
    // The cursor is at the top of its line; glyph metrics start at the baseline.
    const float ascent = font->Ascent(fontSize);
    const Engine::Rect rect(0, 0, width, height);
    const std::u16string units = Engine::Utf16::FromUtf8(text);
    const size_t n = units.size();
    std::vector<Engine::Vector3> vertices(4 * n);
    std::vector<Engine::Vector2> uvs(4 * n);
    // Zeros matter for skipped units: their triangles all point at vertex 0 and cover no area.
    std::vector<int> indices(6 * n, 0);
    for (size_t k = 0; k < n; ++k) {
        Engine::CharacterInfo ci;
        if (!GlyphOf(*font, CodePointAt(units, k), fontSize, ci)) continue;
        Engine::Vector2 cursor = textGUIStyle_.GetCursorPixelPosition(rect, content, static_cast<int>(k));
        // Shifts from a left edge at 0 to a centre at 0: with width 40, cursor 10, minX 1 and maxX
        // 9, the quad runs from -9 to -1.
        float x0 = cursor.x - width / 2 + static_cast<float>(ci.minX);
        float x1 = x0 + static_cast<float>(ci.maxX - ci.minX);
        // The cursor's y grows downwards and the mesh's upwards, hence the subtraction. With
        // height 20, cursor 0, ascent 15, maxY 12 and minY -3, the top is 10 + (12 - 15) = 7 and
        // the bottom -8.
        float y0 = height / 2 + (static_cast<float>(ci.maxY) - (cursor.y + ascent));
        float y1 = y0 + static_cast<float>(ci.minY - ci.maxY);
        size_t v = 4 * k;
        vertices[v] = {x0, y0, 0};
        vertices[v + 1] = {x0, y1, 0};
        vertices[v + 2] = {x1, y0, 0};
        vertices[v + 3] = {x1, y1, 0};
        uvs[v] = ci.uvTopLeft;
        uvs[v + 1] = ci.uvBottomLeft;
        uvs[v + 2] = ci.uvTopRight;
        uvs[v + 3] = ci.uvBottomRight;
        const int b = static_cast<int>(v);
        // Top left, bottom right, bottom left, then top left, top right, bottom right. Both
        // triangles wind the same way, so their normals agree.
        const int tri[6] = {b, b + 3, b + 1, b, b + 2, b + 3};
        for (int i = 0; i < 6; ++i) indices[6 * k + static_cast<size_t>(i)] = tri[i];
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void POIMeshBuilder::UpdateTextMeshUV(Engine::Mesh& mesh, const std::string& text,
                                      const std::shared_ptr<Engine::Font>& font, int fontSize) {
    if (!font) return;
    RequestCharacters(text, *font, fontSize);
    const std::u16string units = Engine::Utf16::FromUtf8(text);
    std::vector<Engine::Vector2> uvs = mesh.uv();
    // Grows the list when it is too short for the text but never shrinks it. Units without a glyph
    // keep the coordinates they had.
    uvs.resize(std::max(uvs.size(), 4 * units.size()));
    for (size_t k = 0; k < units.size(); ++k) {
        Engine::CharacterInfo ci;
        if (!GlyphOf(*font, CodePointAt(units, k), fontSize, ci)) continue;
        uvs[4 * k] = ci.uvTopLeft;
        uvs[4 * k + 1] = ci.uvBottomLeft;
        uvs[4 * k + 2] = ci.uvTopRight;
        uvs[4 * k + 3] = ci.uvBottomRight;
    }
    mesh.SetUV(std::move(uvs));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void POIMeshBuilder::MakeCylindricalMesh(float angleDeg, float radius, Engine::Mesh& textMesh) {
    // The angle below divides by the radius; at 0 the mesh stays flat.
    if (radius == 0) return;
    // Taken from the stored bounds, so these must match the vertices when this is called.
    const float c = textMesh.bounds().center.y;
    std::vector<Engine::Vector3> vertices = textMesh.vertices();
    const float angle = angleDeg * std::numbers::pi_v<float> / 180.0f;
    for (auto& v : vertices) {
        // Height becomes arc length: with radius 10 and angle 0, a vertex 5 above the centre gets
        // 0.5 radians and lands near y 4.79, z -8.78. The old z is discarded, so the input has to
        // be a flat mesh, not one already bent.
        float theta = angle + (v.y - c) / radius;
        v = {v.x, radius * std::sin(theta), -radius * std::cos(theta)};
    }
    textMesh.SetVertices(std::move(vertices));
    textMesh.RecalculateNormals();
    textMesh.RecalculateBounds();
}

} // namespace Morvane
