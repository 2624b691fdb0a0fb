#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Text/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

class Font;
class Mesh;

// Draws one string as glyph quads (atlas UVs, vertex colours) into the
// MeshFilter on its object, with the font's material on its MeshRenderer
// unless one was set. Never wraps; line feeds start new lines. Character size
// 10 makes one unit per font pixel. The mesh is rebuilt before the frame is
// drawn after a change, and at once when the font's atlas is rebuilt.
class TextMesh : public Component {
public:
    ~TextMesh() override;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    const std::shared_ptr<Font>& font() const { return font_; }
    // Also puts the font's material on the renderer.
    void SetFont(std::shared_ptr<Font> f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    float offsetZ() const { return offsetZ_; }
    void SetOffsetZ(float z);
    int tabSize() const { return tabSize_; }
    void SetTabSize(int size);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    Color color() const { return color_; }
    void SetColor(Color c);

    // Builds the mesh now when something changed (also run before drawing).
    void UpdateMesh();
    // The mesh drawn (built on first use).
    std::shared_ptr<Mesh> mesh();
    // Number of glyph quads in the mesh (built first when something changed).
    int quadCount() {
        UpdateMesh();
        return quads_;
    }

    void Awake() override;
    void LateUpdate() override;
    void OnWillRenderObject() override;
    void OnDestroy() override;

private:
    void MarkDirty() { dirty_ = true; }
    void Rebuild();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 0;
    FontStyle fontStyle_ = FontStyle::Normal;
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float lineSpacing_ = 1;
    float offsetZ_ = 0;
    int tabSize_ = 4;
    bool richText_ = true;
    Color color_ = Color::white();

    bool dirty_ = true;
    bool building_ = false;
    int quads_ = 0;
    int rebuiltHandler_ = 0;
    std::shared_ptr<Mesh> mesh_;
};

} // namespace Engine
