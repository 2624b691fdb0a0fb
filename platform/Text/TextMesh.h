#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Text/Font.h"

#include <memory>
#include <string>

namespace Engine {

class Mesh;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

// Text drawn as glyph quads: builds the mesh of the MeshFilter on its object
// (adding one, and a MeshRenderer with the font's material, when missing).
// Vertex colours carry the text colour.
// characterSize 10 makes one world unit per font pixel; lines break at '\n'
// only. Rebuilt on every change and when the font's atlas is rebuilt.
class TextMesh final : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); Rebuild(); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; Rebuild(); }
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s) { style_ = s; Rebuild(); }
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float s) { characterSize_ = s; Rebuild(); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; Rebuild(); }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; Rebuild(); }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; Rebuild(); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; Rebuild(); }
    // Markup <b> <i> <size=N> <color=#rrggbb[aa]|name> and closing tags; other
    // tags are drawn as text.
    bool richText = true;

    // The mesh built last; null before the first build.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void Rebuild();

    void Awake() override;
    void OnDestroy() override;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 0;
    FontStyle style_ = FontStyle::Normal;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Color color_ = Color::white();
    std::shared_ptr<Mesh> mesh_;
    int listener_ = 0;
    bool building_ = false;
};

} // namespace Engine
