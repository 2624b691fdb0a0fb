#pragma once
#include "platform/Core/Event.h"
#include "platform/Text/CharacterInfo.h"
#include "platform/Text/FontFace.h"
#include "platform/Text/GlyphAtlas.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine {

class Material;
class Texture2D;

// A dynamic font: glyphs are rendered with FreeType on request, at any pixel
// size and style, into one growing Alpha8 atlas per font. A code point the
// font's own files lack is taken from the first fallback font that has it
// (FontCatalog::fallbacks() unless set per font). Code points only: shaping
// (Arabic joining) and bidirectional order are the caller's, so presentation
// forms come in already chosen. Main thread only.
class Font {
public:
    // The font's own files first; missing ones are logged once and skipped.
    explicit Font(std::vector<FontFile> files, int nativeSize = 16, std::string name = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> FromFile(const std::string& path, int nativeSize = 16);
    // A font by family name from the system folders (FontCatalog::FindFamily);
    // with no such family, a font of the fallbacks alone (log line).
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(std::string_view family, int size);
    // DejaVu Sans at 16 px with the catalog's fallbacks, shared by all who ask.
    static std::shared_ptr<Font> Default();
    // Family names of the regular faces in the system folders.
    static std::vector<std::string> GetOSInstalledFontNames();

    std::string name;
    // The size used when a request says 0.
    int fontSize() const { return nativeSize_; }
    const std::vector<FontFile>& files() const { return files_; }
    // Replaces the fallback list for this font only.
    void SetFallbacks(std::vector<FontFile> files);

    // Line metrics in pixels (0 = native size), from the first face that opened.
    float LineHeight(int size = 0) const;
    float Ascent(int size = 0) const;
    float Descent(int size = 0) const;
    float lineHeight() const { return LineHeight(0); }

    // Whether any face (own or fallback) has a glyph for the code point.
    bool HasCharacter(char32_t codePoint) const;
    // The file whose glyph is used for the code point; the first face's file
    // when none has it (its "missing glyph" box is drawn); empty without faces.
    FontFile FileForCharacter(char32_t codePoint) const;

    // Renders the characters not yet in the atlas. Invalid UTF-8 becomes U+FFFD.
    // When the atlas has to grow, every glyph is packed again (their UVs change)
    // and textureRebuilt is raised once, after the request.
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    void RequestCharactersInTexture(std::u32string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // False when the character was not requested at that size and style.
    bool GetCharacterInfo(char32_t codePoint, CharacterInfo& info, int size = 0,
                          FontStyle style = FontStyle::Normal) const;

    // The atlas (the same object for the font's life; resized when it grows).
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Draws the atlas's coverage in the material colour ("Unlit/Text"); null
    // with a log line when the shader cannot be found.
    std::shared_ptr<Material> material();

    // Raised with the font whose atlas was rebuilt.
    static Event<Font*>& textureRebuilt();

    // Largest atlas side; past it, older glyphs are dropped to make room.
    static constexpr int kMaxAtlasSize = 4096;
    // Largest pixel size a request may ask for.
    static constexpr int kMaxPixelSize = 1024;

private:
    using Key = std::tuple<char32_t, int, int>;
    struct Glyph {
        GlyphBitmap bitmap;
        GlyphAtlas::Slot slot;
        bool placed = false;
        CharacterInfo info;
    };
    struct FaceRef {
        FontFile file;
        std::shared_ptr<FontFace> face;
    };
    const std::vector<FaceRef>& Faces() const;
    const FaceRef* FaceFor(char32_t codePoint) const;
    std::shared_ptr<FontFace> StyledFace(const FaceRef& base, FontStyle style) const;
    bool PlaceAll(std::vector<Glyph*>& glyphs);
    void SetUVs(Glyph& g) const;
    void Upload();

    std::vector<FontFile> files_;
    std::optional<std::vector<FontFile>> fallbacks_;
    int nativeSize_;
    mutable std::optional<std::vector<FaceRef>> faces_;
    mutable std::map<char32_t, int> faceOfChar_;
    mutable std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> styled_;
    std::map<Key, Glyph> glyphs_;
    GlyphAtlas atlas_;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Material> material_;
};

} // namespace Engine
