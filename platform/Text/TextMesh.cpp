/*
 * Turns the laid-out glyphs of a string into a mesh of textured quads. Setters store a value and
 * raise dirty_; UpdateMesh, run in LateUpdate, before rendering and when the mesh or its quad
 * count is asked for, then builds through Rebuild. The font's atlas event raises dirty_ as well,
 * because it makes the stored UVs stale, and building_ keeps that event from starting a second
 * build inside a running one.
 */
#include "platform/Text/TextMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/Font.h"
#include "platform/Text/Utf8.h"

#include <algorithm>

namespace Engine {

// Covers the case where OnDestroy did not run: the handler captures this and must not outlive it.
// OnDestroy zeroes the id, so nothing is removed twice.
TextMesh::~TextMesh() {
    if (rebuiltHandler_) Font::textureRebuilt().Remove(rebuiltHandler_);
}

void TextMesh::Awake() {
    // An id of 0 means not registered, so a second Awake adds no second handler.
    if (!rebuiltHandler_)
        rebuiltHandler_ = Font::textureRebuilt().Add([this](Font* f) {
            if (f != font_.get()) return;
            // UVs changed: rebuild now, or once more right after a build in progress.
            dirty_ = true;
            if (!building_) UpdateMesh();
        });
    // Goes through SetFont again so that the renderer has the material of a font that was set
    // earlier.
    if (font_) SetFont(font_);
}

void TextMesh::OnDestroy() {
    if (rebuiltHandler_) Font::textureRebuilt().Remove(rebuiltHandler_);
    rebuiltHandler_ = 0;
}

void TextMesh::SetText(std::string t) {
    if (t != text_) text_ = std::move(t), MarkDirty();
}

void TextMesh::SetFont(std::shared_ptr<Font> f) {
    // Taken before font_ changes, since it tells the old font's own material from one set by hand.
    std::shared_ptr<Material> old = font_ ? font_->material() : nullptr;
    font_ = std::move(f);
    MarkDirty();
    auto* renderer = GetOrAddComponent<MeshRenderer>();
    // A material set by hand stays; the previous font's own material is replaced.
    if (font_ && (!renderer->sharedMaterial() || renderer->sharedMaterial() == old))
        renderer->SetSharedMaterial(font_->material());
}

void TextMesh::SetFontSize(int size) {
    // A negative size becomes 0, which stands for the font's own size.
    if (size != fontSize_) fontSize_ = std::max(0, size), MarkDirty();
}
void TextMesh::SetFontStyle(FontStyle s) {
    if (s != fontStyle_) fontStyle_ = s, MarkDirty();
}
void TextMesh::SetCharacterSize(float size) {
    if (size != characterSize_) characterSize_ = size, MarkDirty();
}
void TextMesh::SetAnchor(TextAnchor a) {
    if (a != anchor_) anchor_ = a, MarkDirty();
}
void TextMesh::SetAlignment(TextAlignment a) {
    if (a != alignment_) alignment_ = a, MarkDirty();
}
void TextMesh::SetLineSpacing(float spacing) {
    if (spacing != lineSpacing_) lineSpacing_ = spacing, MarkDirty();
}
void TextMesh::SetOffsetZ(float z) {
    if (z != offsetZ_) offsetZ_ = z, MarkDirty();
}
void TextMesh::SetTabSize(int size) {
    if (size != tabSize_) tabSize_ = size, MarkDirty();
}
void TextMesh::SetRichText(bool on) {
    if (on != richText_) richText_ = on, MarkDirty();
}
void TextMesh::SetColor(Color c) {
    if (!(c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a)) color_ = c, MarkDirty();
}

void TextMesh::LateUpdate() { UpdateMesh(); }
void TextMesh::OnWillRenderObject() { UpdateMesh(); }

std::shared_ptr<Mesh> TextMesh::mesh() {
    UpdateMesh();
    return mesh_;
}

void TextMesh::UpdateMesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Text Mesh");
        mesh_->MarkDynamic();
        GetOrAddComponent<MeshFilter>()->SetMesh(mesh_);
        // SetFont adds the missing renderer and gives it the font's material; a renderer already
        // there is left as it is.
        if (!GetComponent<MeshRenderer>()) SetFont(font_);
        dirty_ = true;
    }
    // A build can raise the atlas event (it requests glyphs); it then runs again.
    for (int pass = 0; dirty_ && pass < 3; ++pass) Rebuild();
}

void TextMesh::Rebuild() {
    // Cleared before the layout and not after it, so that an atlas event raised during Build sets
    // it again and UpdateMesh makes another pass, up to three in all.
    dirty_ = false;
    mesh_->Clear();
    quads_ = 0;
    if (!font_) return;

    TextLayout::Settings s;
    s.font = font_.get();
    s.fontSize = fontSize_;
    s.style = fontStyle_;
    s.richText = richText_;
    s.tabSize = tabSize_;
    building_ = true;
    TextLayout layout = TextLayout::Build(Utf8::Decode(text_), s);
    building_ = false;

    // Character size 1 gives 0.1 units per pixel: a glyph 20 pixels wide becomes 2 units wide.
    const float scale = characterSize_ / 10.0f; // units per font pixel
    const float lineHeight = layout.lineHeight * lineSpacing_;
    const float blockWidth = layout.width();
    const float blockHeight = lineHeight * static_cast<float>(layout.lines.size());
    // The anchor's value is row * 3 + column, so this depends on the order of TextAnchor.
    // MiddleRight is 5, giving column 2 and row 1: a block 100 wide and 40 high gets left = -100
    // and top = 20, which puts the origin at the middle of its right edge.
    const int column = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    const float left = column == 0 ? 0 : column == 1 ? -blockWidth / 2 : -blockWidth;
    const float top = row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    int materials = 1;
    // The lists are sized by the highest material number, so g.material can index them directly; a
    // number that no glyph uses gets an empty submesh.
    for (const auto& g : layout.glyphs) materials = std::max(materials, g.material + 1);
    std::vector<std::vector<int>> indices(static_cast<size_t>(materials));
    for (const auto& g : layout.glyphs) {
        const CharacterInfo& ci = g.info;
        float x = left + layout.AlignOffset(g.line, blockWidth, alignment_) + g.x;
        // y grows upwards here, so later lines are subtracted; the first baseline lies one ascent
        // below the top.
        float baseline = top - layout.ascent - lineHeight * static_cast<float>(g.line);
        float x0, x1, y0, y1;
        Vector2 uvTL, uvTR, uvBR, uvBL;
        if (g.quad) {
            // A quad is a square with sides of ci.size and shows the whole texture instead of a
            // piece of the atlas.
            x0 = x, x1 = x + static_cast<float>(ci.size), y0 = baseline + font_->Descent(layout.fontSize);
            y1 = y0 + static_cast<float>(ci.size);
            uvTL = {0, 1}, uvTR = {1, 1}, uvBR = {1, 0}, uvBL = {0, 0};
        } else {
            // A glyph without area, such as a space, needs no quad; the glyphs after it carry
            // their own pen position.
            if (ci.glyphWidth() <= 0 || ci.glyphHeight() <= 0) continue;
            x0 = x + static_cast<float>(ci.minX), x1 = x + static_cast<float>(ci.maxX);
            y0 = baseline + static_cast<float>(ci.minY), y1 = baseline + static_cast<float>(ci.maxY);
            uvTL = ci.uvTopLeft, uvTR = ci.uvTopRight, uvBR = ci.uvBottomRight, uvBL = ci.uvBottomLeft;
        }
        // Corners go in as top left, top right, bottom right, bottom left, and the triangles rely
        // on that order: the second quad has base 4 and indices 4, 5, 6, 6, 7, 4.
        int base = static_cast<int>(vertices.size());
        vertices.push_back({x0 * scale, y1 * scale, offsetZ_});
        vertices.push_back({x1 * scale, y1 * scale, offsetZ_});
        vertices.push_back({x1 * scale, y0 * scale, offsetZ_});
        vertices.push_back({x0 * scale, y0 * scale, offsetZ_});
        uvs.insert(uvs.end(), {uvTL, uvTR, uvBR, uvBL});
        // A glyph's own colour replaces color_ entirely, alpha included.
        Color c = g.hasColor ? g.color : color_;
        colors.insert(colors.end(), {c, c, c, c});
        indices[static_cast<size_t>(g.material)].insert(indices[static_cast<size_t>(g.material)].end(),
                                                        {base, base + 1, base + 2, base + 2, base + 3, base});
        ++quads_;
    }
    // 16383 quads make 65532 vertices and fit 16-bit indices; one more makes 65536 and needs 32
    // bits. The format is chosen before the triangles go in.
    if (vertices.size() > 65535) mesh_->SetIndexFormat(IndexFormat::UInt32);
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUV(std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(materials);
    for (int m = 0; m < materials; ++m) mesh_->SetTriangles(indices[static_cast<size_t>(m)], m);
    mesh_->RecalculateBounds();
}

} // namespace Engine
