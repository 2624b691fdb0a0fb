#include "platform/Text/TextMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/Text/TextMeasurer.h"
#include "platform/Utf16.h"

namespace Engine {

void TextMesh::Awake() {
    listener_ = Font::textureRebuilt().Add([this](Font* f) {
        if (f == font_.get()) Rebuild();
    });
}

void TextMesh::OnDestroy() {
    if (listener_) Font::textureRebuilt().Remove(listener_);
    listener_ = 0;
}

void TextMesh::SetFont(std::shared_ptr<Font> f) {
    font_ = std::move(f);
    if (font_ && sceneObject()) {
        auto* renderer = sceneObject()->GetOrAddComponent<MeshRenderer>();
        if (!renderer->sharedMaterial() && font_->material()) renderer->SetSharedMaterial(font_->material());
    }
    Rebuild();
}

void TextMesh::Rebuild() {
    if (!sceneObject()) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Text");
        mesh_->MarkDynamic();
        sceneObject()->GetOrAddComponent<MeshFilter>()->SetMesh(mesh_);
        auto* renderer = sceneObject()->GetOrAddComponent<MeshRenderer>();
        if (!renderer->sharedMaterial() && font_ && font_->material()) renderer->SetSharedMaterial(font_->material());
    }
    mesh_->Clear();
    if (!font_ || text_.empty()) return;
    TextMeasurer measure;
    measure.font = font_;
    measure.fontSize = fontSize_;
    measure.fontStyle = style_;
    const int size = fontSize_ > 0 ? fontSize_ : font_->fontSize;
    const float scale = characterSize_ / 10.0f;
    const float lineStep = static_cast<float>(font_->lineHeight(size)) * lineSpacing_;
    const float ascent = static_cast<float>(font_->ascent(size));
    auto lines = measure.Layout(text_, 0.0f);
    const float blockWidth = measure.CalcSize(text_).x;
    const float blockHeight = lineStep * static_cast<float>(lines.size());
    const int a = static_cast<int>(anchor_);
    // Pen origin: the top-left of the block relative to the anchor point.
    const float left = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -blockWidth * 0.5f : -blockWidth;
    const float top = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? blockHeight * 0.5f : blockHeight;

    std::u16string u = Utf16::FromUtf8(text_);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float x = left + (alignment_ == TextAlignment::Left     ? 0.0f
                          : alignment_ == TextAlignment::Center ? (blockWidth - line.width) * 0.5f
                                                                : blockWidth - line.width);
        const float baseline = top - ascent - lineStep * static_cast<float>(li);
        for (int i = line.begin; i < line.end; ++i) {
            char32_t ch = u[static_cast<size_t>(i)];
            if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < line.end) {
                ch = 0x10000 + ((ch - 0xD800) << 10) + (u[static_cast<size_t>(i + 1)] - 0xDC00);
                ++i;
            }
            CharacterInfo info;
            if (!font_->GetCharacterInfo(ch, info, size, style_)) continue;
            if (info.glyphWidth() > 0 && info.glyphHeight() > 0) {
                int base = static_cast<int>(vertices.size());
                float x0 = (x + info.minX) * scale, x1 = (x + info.maxX) * scale;
                float y0 = (baseline + info.minY) * scale, y1 = (baseline + info.maxY) * scale;
                vertices.insert(vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
                uvs.insert(uvs.end(), {info.uvBottomLeft, info.uvBottomRight, info.uvTopLeft, info.uvTopRight});
                colors.insert(colors.end(), 4, color_);
                triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
            }
            x += static_cast<float>(info.advance);
        }
    }
    if (vertices.size() > 65535) mesh_->SetIndexFormat(IndexFormat::UInt32);
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUV(std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(triangles, 0);
}

} // namespace Engine
