/*
 * Wraps one FreeType face: opens it, reports its names, style flags and line metrics, and renders
 * single glyphs to 8-bit coverage. Open is the way to get an object and returns one only with a
 * live, scalable face, so the other methods use the handle unchecked. Render changes the size and
 * the glyph slot of the FreeType face although it is const, so two threads must not use one object
 * at the same time.
 */
#include "platform/Text/FontFace.h"

#include "platform/Core/Debug.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// One library for the process; fonts are used on the main thread only.
FT_Library Library() {
    // The result of the first start is kept, null included, so after a failure Open fails each
    // time without a retry. The library is not shut down here, so faces held in static caches can
    // still be closed at exit.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Debug::LogError("Font.Load: FreeType failed to start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return library;
}
FT_Face Face(void* f) { return static_cast<FT_Face>(f); }
} // namespace

std::shared_ptr<FontFace> FontFace::Open(const FontFile& file) {
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.path.c_str(), file.faceIndex, &face) != 0 || !face) {
        Debug::LogError("Font.Load: cannot open font file " + file.path);
        return nullptr;
    }
    // The line metrics divide by units_per_EM, which is meaningful only for scalable faces. No
    // object owns the face yet, so it has to be closed by hand on this path.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        Debug::LogError("Font.Load: not a scalable font " + file.path);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. Once face_ is set, the
    // destructor closes the face.
    std::shared_ptr<FontFace> f(new FontFace());
    f->file_ = file;
    f->face_ = face;
    return f;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(Face(face_));
}

std::string FontFace::familyName() const { return Face(face_)->family_name ? Face(face_)->family_name : ""; }
std::string FontFace::styleName() const { return Face(face_)->style_name ? Face(face_)->style_name : ""; }
bool FontFace::isBold() const { return (Face(face_)->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool FontFace::isItalic() const { return (Face(face_)->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

bool FontFace::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(Face(face_), codePoint) != 0; }

float FontFace::Ascender(int pixelSize) const {
    FT_Face f = Face(face_);
    // Design units become pixels: 1536 units in an em of 2048 at 16 pixels give 12.
    return static_cast<float>(f->ascender) * pixelSize / f->units_per_EM;
}
float FontFace::Descender(int pixelSize) const {
    FT_Face f = Face(face_);
    return static_cast<float>(f->descender) * pixelSize / f->units_per_EM;
}
float FontFace::LineHeight(int pixelSize) const {
    FT_Face f = Face(face_);
    return static_cast<float>(f->height) * pixelSize / f->units_per_EM;
}

bool FontFace::Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) const {
    FT_Face f = Face(face_);
    // Cleared first and filled only after rendering succeeds, so a false return leaves an empty
    // bitmap and not the previous glyph.
    out = GlyphBitmap{};
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    bool bold = (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !isBold();
    bool italic = (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !isItalic();
    FT_UInt index = FT_Get_Char_Index(f, codePoint);
    if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = f->glyph;
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold) {
            // About a 24th of the em, as synthetic bold usually is; the advance grows by the same.
            FT_Pos strength = FT_MulFix(f->units_per_EM, f->size->metrics.y_scale) / 24;
            // The strength is in 26.6 fixed point: a 24-pixel em is 1536, and 1536 / 24 = 64 is
            // one whole pixel.
            FT_Outline_Embolden(&slot->outline, strength);
            advance += strength;
        }
        if (italic) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // x += 0.2126 y (12 degrees)
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Rounds 26.6 fixed point to the nearest pixel: 650 gives 682 >> 6 = 10.
    out.advance = static_cast<int>((advance + 32) >> 6);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // The pitch is the byte step from row to row and can be larger than the width, so rows are
        // copied one at a time into a tightly packed buffer.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return true;
}

} // namespace Engine
