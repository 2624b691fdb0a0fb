#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Which file and which face in it (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One rendered glyph: coverage rows top first, offsets in pixels from the pen
// position on the baseline (y up).
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0; // left edge and top edge relative to the pen
    int advance = 0;
    std::vector<uint8_t> pixels;
};

// One FreeType face, shared by every font that uses the file. Bold and italic
// are synthesised (emboldened outline, sheared outline) unless the face is
// already of that style.
class FontFace {
public:
    // Null with the log line "Font.Load: cannot open font file <path>" when the
    // file is missing or not a font.
    static std::shared_ptr<FontFace> Open(const FontFile& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontFile& file() const { return file_; }
    std::string familyName() const;
    std::string styleName() const;
    bool isBold() const;
    bool isItalic() const;
    bool HasGlyph(char32_t codePoint) const;

    // Line metrics in pixels at a pixel size, from the design units (unrounded,
    // so they scale exactly with the size).
    float Ascender(int pixelSize) const;
    float Descender(int pixelSize) const; // negative below the baseline
    float LineHeight(int pixelSize) const;

    // The glyph for a code point (.notdef when the face has none); false when
    // FreeType fails.
    bool Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) const;

private:
    FontFace() = default;
    FontFile file_;
    void* face_ = nullptr; // FT_Face
};

} // namespace Engine
