#pragma once
#include "platform/Event.h"
#include "platform/Vector2.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine {

class Material;
class Texture2D;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One glyph as placed in a font's atlas. Metrics are pixels at `size`, x to the
// right of the pen and y up from the baseline.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
};

// A dynamic font over FreeType. Characters are rendered on request, at a pixel
// size and style, into one Alpha8 atlas texture per font; glyphs this font lacks
// come from its fallbacks but still land in this atlas. When the atlas must grow,
// every glyph is placed anew and textureRebuilt() fires: earlier atlas
// coordinates are then stale and text must be rebuilt.
class Font {
public:
    ~Font();
    // Null (with a log line) when the file is not a font.
    static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0);
    // A system font by family name ("DejaVu Sans", "Noto Sans CJK"); the default
    // fallbacks are added. Null (with a log line) when no such family is installed.
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::string& familyName, int size);
    // DejaVu Sans with Noto Sans Arabic and Noto Sans CJK behind it; shared.
    static std::shared_ptr<Font> Default();
    // The installed file for a family and style, "" when none.
    static std::string FindFontFile(const std::string& familyName, FontStyle style = FontStyle::Normal);

    std::string name;
    // Pixel size used when a request gives size 0.
    int fontSize = 16;
    std::vector<std::shared_ptr<Font>> fallbacks;

    // Places every character of the UTF-8 text in the atlas (a no-op for those present).
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // False when the character was not requested at this size and style (or no font has it).
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal) const;
    // Whether this font or a fallback has a glyph for the character.
    bool HasCharacter(char32_t ch) const;
    // Baseline-to-baseline distance and ascent at a size, in pixels.
    int lineHeight(int size = 0) const;
    int ascent(int size = 0) const;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // "Unlit/Text" drawing the atlas; made on first use.
    const std::shared_ptr<Material>& material();
    // Bumped on every rebuild; text meshes compare it.
    int rebuildCount() const { return rebuilds_; }

    // Fires with the font whose atlas was rebuilt.
    static Event<Font*>& textureRebuilt();

private:
    Font() = default;
    struct Face;
    struct Glyph {
        CharacterInfo info;
        int x = 0, y = 0, w = 0, h = 0; // atlas rect, y from the bottom
        std::vector<uint8_t> bitmap;   // rows from the top, as rendered
    };
    using Key = std::tuple<char32_t, int, int>;
    bool Render(char32_t ch, int size, FontStyle style, Glyph& out);
    // Shelf packing into the current atlas; false when it is full.
    bool Place(Glyph& g);
    void Repack(std::vector<Glyph*> order);
    void Blit(const Glyph& g);
    void Upload();
    const Face* FaceFor(char32_t ch) const;

    std::unique_ptr<Face> face_;
    std::map<Key, Glyph> glyphs_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
    std::vector<uint8_t> pixels_;
    int width_ = 256, height_ = 256;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int rebuilds_ = 0;
};

} // namespace Engine
