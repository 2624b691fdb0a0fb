#include "platform/Text/Font.h"

#include "platform/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Utf16.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

namespace Engine {

namespace {

constexpr int kPadding = 1;
constexpr int kMaxAtlas = 4096;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Debug::LogError("Font: FreeType could not start");
        return l;
    }();
    return library;
}

std::string Squash(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '-' && c != '_') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Font files under the system folders, by lower-case stem.
const std::vector<std::filesystem::path>& SystemFonts() {
    static const std::vector<std::filesystem::path> files = [] {
        std::vector<std::filesystem::path> out;
        for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            std::error_code ec;
            if (!std::filesystem::is_directory(root, ec)) continue;
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                std::string ext = it->path().extension().string();
                if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") out.push_back(it->path());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

// UTF-8 to code points (invalid bytes become U+FFFD, as Utf16 does).
std::u32string CodePoints(std::string_view text) {
    std::u16string u16 = Utf16::FromUtf8(text);
    std::u32string out;
    for (size_t i = 0; i < u16.size(); ++i) {
        char32_t c = u16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u16.size() && u16[i + 1] >= 0xDC00 && u16[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (u16[++i] - 0xDC00);
        out.push_back(c);
    }
    return out;
}

} // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

Event<Font*>& Font::textureRebuilt() {
    static Event<Font*> event;
    return event;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex) {
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), faceIndex, &face) != 0) {
        Debug::LogError("Font.FromFile: " + path + " is not a readable font");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font);
    font->face_ = std::make_unique<Face>();
    font->face_->face = face;
    font->name = face->family_name ? face->family_name : std::filesystem::path(path).stem().string();
    font->pixels_.assign(static_cast<size_t>(font->width_) * font->height_, 0);
    font->texture_ = std::make_shared<Texture2D>(font->width_, font->height_, TextureFormat::Alpha8, false);
    font->texture_->name = "Font Texture";
    font->texture_->wrapModeU = font->texture_->wrapModeV = TextureWrapMode::Clamp;
    return font;
}

std::string Font::FindFontFile(const std::string& family, FontStyle style) {
    const std::string want = Squash(family);
    static const char* const regular[] = {"", "regular", "book", "medium"};
    static const char* const bold[] = {"bold"};
    static const char* const italic[] = {"italic", "oblique"};
    static const char* const boldItalic[] = {"bolditalic", "boldoblique"};
    std::vector<std::string> suffixes;
    auto add = [&](auto& list) {
        for (const char* s : list) suffixes.push_back(s);
    };
    switch (style) {
    case FontStyle::Bold: add(bold); break;
    case FontStyle::Italic: add(italic); break;
    case FontStyle::BoldAndItalic: add(boldItalic); break;
    default: break;
    }
    add(regular);
    for (const std::string& suffix : suffixes)
        for (const auto& file : SystemFonts())
            if (Squash(file.stem().string()) == want + suffix) return file.string();
    return {};
}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::string& family, int size) {
    std::string file = FindFontFile(family);
    if (file.empty()) {
        Debug::LogError("Font.CreateDynamicFontFromOSFont: no installed font '" + family + "'");
        return nullptr;
    }
    auto font = FromFile(file);
    if (!font) return nullptr;
    font->fontSize = size > 0 ? size : 16;
    for (const char* f : {"DejaVu Sans", "Noto Sans Arabic", "Noto Sans CJK"}) {
        if (Squash(f) == Squash(family)) continue;
        std::string path = FindFontFile(f);
        if (path.empty()) continue;
        if (auto fallback = FromFile(path)) font->fallbacks.push_back(std::move(fallback));
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = CreateDynamicFontFromOSFont("DejaVu Sans", 16);
    return font;
}

const Font::Face* Font::FaceFor(char32_t ch) const {
    if (face_ && FT_Get_Char_Index(face_->face, ch) != 0) return face_.get();
    for (const auto& f : fallbacks)
        if (f && f->face_ && FT_Get_Char_Index(f->face_->face, ch) != 0) return f->face_.get();
    return nullptr;
}

bool Font::HasCharacter(char32_t ch) const { return FaceFor(ch) != nullptr; }

int Font::lineHeight(int size) const {
    if (!face_) return 0;
    size = size > 0 ? size : fontSize;
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(size));
    return static_cast<int>((face_->face->size->metrics.height + 32) >> 6);
}

int Font::ascent(int size) const {
    if (!face_) return 0;
    size = size > 0 ? size : fontSize;
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(size));
    return static_cast<int>((face_->face->size->metrics.ascender + 32) >> 6);
}

bool Font::Render(char32_t ch, int size, FontStyle style, Glyph& g) {
    const Face* face = FaceFor(ch);
    g.info.index = ch;
    g.info.size = size;
    g.info.style = style;
    if (!face) return false;
    FT_Face f = face->face;
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, ch), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    // Styles the face lacks are made from the outline.
    if ((style == FontStyle::Bold || style == FontStyle::BoldAndItalic) && !(f->style_flags & FT_STYLE_FLAG_BOLD))
        FT_GlyphSlot_Embolden(f->glyph);
    if ((style == FontStyle::Italic || style == FontStyle::BoldAndItalic) && !(f->style_flags & FT_STYLE_FLAG_ITALIC))
        FT_GlyphSlot_Oblique(f->glyph);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& b = f->glyph->bitmap;
    g.w = static_cast<int>(b.width);
    g.h = static_cast<int>(b.rows);
    g.bitmap.resize(static_cast<size_t>(g.w) * g.h);
    for (int row = 0; row < g.h; ++row)
        std::copy_n(b.buffer + static_cast<ptrdiff_t>(row) * b.pitch, g.w, g.bitmap.data() + static_cast<size_t>(row) * g.w);
    g.info.advance = static_cast<int>((f->glyph->advance.x + 32) >> 6);
    g.info.minX = f->glyph->bitmap_left;
    g.info.maxX = g.info.minX + g.w;
    g.info.maxY = f->glyph->bitmap_top;
    g.info.minY = g.info.maxY - g.h;
    return true;
}

bool Font::Place(Glyph& g) {
    if (g.w == 0 || g.h == 0) {
        g.x = g.y = 0;
    } else {
        if (shelfX_ + g.w + kPadding > width_) {
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (g.w + kPadding > width_ || shelfY_ + g.h + kPadding > height_) return false;
        g.x = shelfX_ + kPadding;
        g.y = shelfY_ + kPadding;
        shelfX_ += g.w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, g.h);
    }
    float W = static_cast<float>(width_), H = static_cast<float>(height_);
    float u0 = g.x / W, u1 = (g.x + g.w) / W, v0 = g.y / H, v1 = (g.y + g.h) / H;
    g.info.uvBottomLeft = {u0, v0};
    g.info.uvBottomRight = {u1, v0};
    g.info.uvTopLeft = {u0, v1};
    g.info.uvTopRight = {u1, v1};
    return true;
}

void Font::Blit(const Glyph& g) {
    // Atlas rows run from the bottom; the glyph's top row goes highest.
    for (int row = 0; row < g.h; ++row)
        std::copy_n(g.bitmap.data() + static_cast<size_t>(row) * g.w, g.w,
                    pixels_.data() + static_cast<size_t>(g.y + g.h - 1 - row) * width_ + g.x);
}

void Font::Repack(std::vector<Glyph*> order) {
    // Tallest first packs shelves tighter.
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
    for (;;) {
        pixels_.assign(static_cast<size_t>(width_) * height_, 0);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
        bool fits = true;
        for (Glyph* g : order)
            if (!Place(*g)) {
                fits = false;
                break;
            }
        if (fits) break;
        if (width_ >= kMaxAtlas && height_ >= kMaxAtlas) {
            Debug::LogWarning("Font.RequestCharactersInTexture: the atlas of '" + name + "' is full at " +
                              std::to_string(kMaxAtlas) + " pixels; some glyphs are left out");
            break;
        }
        if (width_ <= height_) width_ *= 2;
        else height_ *= 2;
    }
    for (Glyph* g : order) Blit(*g);
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    if (!face_) return;
    size = size > 0 ? size : fontSize;
    if (size > 1000) {
        Debug::LogError("Font.RequestCharactersInTexture: size " + std::to_string(size) + " is too large");
        return;
    }
    std::vector<Glyph*> added;
    for (char32_t ch : CodePoints(text)) {
        Key key{ch, size, static_cast<int>(style)};
        if (glyphs_.count(key)) continue;
        Glyph g;
        if (!Render(ch, size, style, g)) continue; // no font has it: left out, as a missing glyph
        added.push_back(&glyphs_.emplace(key, std::move(g)).first->second);
    }
    if (added.empty()) return;
    bool grew = false;
    for (Glyph* g : added) {
        if (!Place(*g)) {
            grew = true;
            break;
        }
        Blit(*g);
    }
    if (grew) {
        std::vector<Glyph*> all;
        for (auto& [k, g] : glyphs_) all.push_back(&g);
        Repack(std::move(all));
    }
    Upload();
    if (grew) {
        ++rebuilds_;
        textureRebuilt().Invoke(this);
    }
}

void Font::Upload() {
    if (texture_->width() != width_ || texture_->height() != height_)
        texture_->Reinitialize(width_, height_, TextureFormat::Alpha8, false);
    texture_->LoadRawTextureData(pixels_);
    texture_->Apply(false);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    size = size > 0 ? size : fontSize;
    auto it = glyphs_.find(Key{ch, size, static_cast<int>(style)});
    if (it == glyphs_.end()) return false;
    info = it->second.info;
    return true;
}

const std::shared_ptr<Material>& Font::material() {
    if (!material_) {
        if (auto shader = Shader::Find("Unlit/Text")) {
            material_ = std::make_shared<Material>(shader);
            material_->name = "Font Material";
            material_->SetMainTexture(texture_);
        } else {
            Debug::LogError("Font.material: Failed to find shader: Unlit/Text");
        }
    }
    return material_;
}

} // namespace Engine
