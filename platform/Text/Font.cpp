/*
 * Turns requested characters into glyph bitmaps, packs them into one atlas and copies that atlas
 * to a texture that text can be drawn from. A request finds a face for each code point, renders
 * the glyph, stores it by code point, pixel size and style, and gives it a slot and UVs. Metrics
 * lookups afterwards only read what a request has stored, so the request must come first. When the
 * atlas is full it grows and everything is packed again, which makes UVs read earlier stale; the
 * rebuild event tells listeners to fetch them anew.
 */
#include "platform/Text/Font.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Text/FontCatalog.h"
#include "platform/Text/Utf8.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

// The constant exists for its initialiser, which registers the loader during static
// initialisation; its value is not read.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<Font>({"ttf", "otf", "ttc"}, [](const ResourceEntry& e) -> std::shared_ptr<Font> {
        // Opening the face first makes an unusable file load as null instead of as a font that
        // draws with fallbacks alone.
        if (!FontCatalog::Face({e.absolutePath, 0})) return nullptr; // logged once by the catalog
        auto font = Font::FromFile(e.absolutePath);
        font->name = e.name();
        return font;
    });
    return true;
}();

// Sides double one at a time from here, so eight doublings lead from 256x256 to 4096x4096.
constexpr int kInitialAtlasSize = 256;
} // namespace

Font::Font(std::vector<FontFile> files, int nativeSize, std::string fontName)
    : name(std::move(fontName)), files_(std::move(files)), nativeSize_(nativeSize > 0 ? nativeSize : 16),
      atlas_(kInitialAtlasSize, kInitialAtlasSize) {
    texture_ = std::make_shared<Texture2D>(kInitialAtlasSize, kInitialAtlasSize, TextureFormat::Alpha8, false, true);
    texture_->name = "Font Texture";
    texture_->SetWrapMode(TextureWrapMode::Clamp);
    texture_->filterMode = FilterMode::Bilinear;
    Upload();
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& path, int nativeSize) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept. Only the last extension goes: "fonts/Sans.Bold.ttf" gives "Sans.Bold".
    std::string stem = path.substr(path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    return std::make_shared<Font>(std::vector<FontFile>{{path, 0}}, nativeSize, stem);
}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(std::string_view family, int size) {
    auto file = FontCatalog::FindFamily(family);
    if (!file) Debug::LogWarning("Font.CreateDynamicFontFromOSFont: no font family " + std::string(family));
    std::vector<FontFile> files;
    if (file) files.push_back(*file);
    return std::make_shared<Font>(std::move(files), size, std::string(family));
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::vector<FontFile> files;
        if (auto f = FontCatalog::FindFileNamed("DejaVuSans.ttf")) files.push_back(*f);
        return std::make_shared<Font>(std::move(files), 16, "DejaVu Sans");
    }();
    return font;
}

std::vector<std::string> Font::GetOSInstalledFontNames() {
    // The set sorts the names and merges families that have several regular files.
    std::set<std::string> names;
    for (const auto& f : FontCatalog::FontFiles()) {
        auto face = FontCatalog::Face({f, 0});
        if (face && !face->isBold() && !face->isItalic()) names.insert(face->familyName());
    }
    return {names.begin(), names.end()};
}

void Font::SetFallbacks(std::vector<FontFile> files) {
    fallbacks_ = std::move(files);
    // Both caches depend on the fallback list: faceOfChar_ holds indexes into faces_, so they must
    // be cleared together.
    faces_.reset();
    faceOfChar_.clear();
}

// Builds the face list on first use, own files before fallbacks. That order is the search priority
// in FaceFor, and the front face supplies the line metrics.
const std::vector<Font::FaceRef>& Font::Faces() const {
    if (!faces_) {
        std::vector<FaceRef> faces;
        auto add = [&](const FontFile& f) {
            // A file listed both as own and as fallback is kept once, at its earlier place.
            for (const auto& e : faces)
                if (e.file == f) return;
            if (auto face = FontCatalog::Face(f)) faces.push_back({f, std::move(face)});
        };
        for (const auto& f : files_) add(f);
        // An unset list means the catalog's fallbacks; a list set to empty means none.
        for (const auto& f : fallbacks_ ? *fallbacks_ : FontCatalog::fallbacks()) add(f);
        faces_ = std::move(faces);
    }
    return *faces_;
}

// The pointer leads into faces_ and is valid until SetFallbacks resets it. Null means there are no
// faces at all.
const Font::FaceRef* Font::FaceFor(char32_t codePoint) const {
    const auto& faces = Faces();
    if (faces.empty()) return nullptr;
    auto it = faceOfChar_.find(codePoint);
    if (it == faceOfChar_.end()) {
        // A miss is cached as -1, so the faces are not searched again. The return below maps -1 to
        // face 0, while HasCharacter still sees the miss.
        int chosen = -1;
        for (size_t i = 0; i < faces.size() && chosen < 0; ++i)
            if (faces[i].face->HasGlyph(codePoint)) chosen = static_cast<int>(i);
        it = faceOfChar_.emplace(codePoint, chosen).first;
    }
    return &faces[it->second < 0 ? 0 : static_cast<size_t>(it->second)];
}

bool Font::HasCharacter(char32_t codePoint) const {
    const FaceRef* f = FaceFor(codePoint);
    // FaceFor has stored an entry whenever it returns non-null, so at() finds one.
    return f && faceOfChar_.at(codePoint) >= 0;
}

FontFile Font::FileForCharacter(char32_t codePoint) const {
    const FaceRef* f = FaceFor(codePoint);
    return f ? f->file : FontFile{};
}

std::shared_ptr<FontFace> Font::StyledFace(const FaceRef& base, FontStyle style) const {
    if (style == FontStyle::Normal) return base.face;
    auto key = std::make_pair(base.file.path + "#" + std::to_string(base.file.faceIndex), static_cast<int>(style));
    auto it = styled_.find(key);
    if (it == styled_.end()) {
        std::shared_ptr<FontFace> face;
        if (auto sibling = FontCatalog::StyledSibling(base.file, style)) face = FontCatalog::Face(*sibling);
        // A null face is cached too, so a missing sibling is looked up once per file and style.
        it = styled_.emplace(key, face).first;
    }
    return it->second;
}

float Font::LineHeight(int size) const {
    const auto& faces = Faces();
    int px = size > 0 ? size : nativeSize_;
    // The factors used without faces agree with each other: 1.2 is 0.9 up plus 0.3 down. At 16 px
    // that is 19.2, 14.4 and -4.8, descent being negative below the baseline.
    return faces.empty() ? px * 1.2f : faces.front().face->LineHeight(px);
}

float Font::Ascent(int size) const {
    const auto& faces = Faces();
    int px = size > 0 ? size : nativeSize_;
    return faces.empty() ? px * 0.9f : faces.front().face->Ascender(px);
}

float Font::Descent(int size) const {
    const auto& faces = Faces();
    int px = size > 0 ? size : nativeSize_;
    return faces.empty() ? px * -0.3f : faces.front().face->Descender(px);
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    RequestCharactersInTexture(Utf8::Decode(text), size, style);
}

void Font::RequestCharactersInTexture(std::u32string_view text, int size, FontStyle style) {
    int px = size > 0 ? size : nativeSize_;
    if (px > kMaxPixelSize) {
        // One glyph could not fit the largest atlas anyway; refuse before FreeType allocates it.
        Debug::LogError("Font.RequestCharactersInTexture: pixel size " + std::to_string(px) + " is over " +
                        std::to_string(kMaxPixelSize));
        return;
    }
    // Holds each missing key once: "aab" with "b" already stored leaves just "a". It also marks
    // which glyphs must survive if the atlas overflows.
    std::vector<Key> fresh;
    for (char32_t c : text) {
        if (c == U'\n' || c == U'\r') continue;
        Key k{c, px, static_cast<int>(style)};
        if (!glyphs_.count(k) && std::find(fresh.begin(), fresh.end(), k) == fresh.end()) fresh.push_back(k);
    }
    if (fresh.empty()) return;

    std::vector<Glyph*> added;
    for (const auto& k : fresh) {
        char32_t c = std::get<0>(k);
        const FaceRef* base = FaceFor(c);
        if (!base) return; // no faces at all: nothing to draw with
        Glyph g;
        auto styled = StyledFace(*base, style);
        // A real styled face is rendered as Normal, since its outlines already carry the style.
        // Otherwise the base face is asked to apply the style itself.
        bool rendered = styled && styled->HasGlyph(c) ? styled->Render(c, px, FontStyle::Normal, g.bitmap)
                                                      : base->face->Render(c, px, style, g.bitmap);
        // The glyph is stored even so, which keeps the next request from rendering it again.
        if (!rendered) Debug::LogWarning("Font.RequestCharactersInTexture: FreeType could not render a glyph");
        g.info.index = c;
        g.info.size = px;
        g.info.style = style;
        g.info.advance = g.bitmap.advance;
        g.info.minX = g.bitmap.left;
        g.info.maxX = g.bitmap.left + g.bitmap.width;
        g.info.maxY = g.bitmap.top;
        // Top is measured from the baseline: top 12 with height 15 gives minY -3, three pixels
        // below it.
        g.info.minY = g.bitmap.top - g.bitmap.height;
        // Map nodes do not move on insertion, so these pointers hold while more glyphs are added.
        added.push_back(&glyphs_.emplace(k, std::move(g)).first->second);
    }

    // Usually the new glyphs fit where the atlas has room.
    bool fits = true;
    for (Glyph* g : added) {
        // An empty bitmap, such as a space, needs no slot but counts as placed, so its advance can
        // be read.
        if (g->bitmap.width == 0 || g->bitmap.height == 0) {
            g->placed = true;
            continue;
        }
        auto slot = atlas_.Place(g->bitmap.width, g->bitmap.height);
        if (!slot) {
            fits = false;
            break;
        }
        g->slot = *slot;
        g->placed = true;
        atlas_.Write(*slot, g->bitmap.width, g->bitmap.height, g->bitmap.pixels.data());
        SetUVs(*g);
    }
    // Earlier glyphs kept their slots and the size is unchanged, so no rebuild event is needed.
    if (fits) {
        Upload();
        return;
    }

    // Grow and pack everything again, tallest first; at the largest size keep only this request.
    std::vector<Glyph*> all;
    for (auto& [k, g] : glyphs_) all.push_back(&g);
    int w = atlas_.width(), h = atlas_.height();
    bool packed = false;
    while (!packed) {
        // The width doubles when it is not the larger side: 256x256 becomes 512x256, then 512x512.
        // At the largest size the loop ends without a repack.
        if (w <= h && w < kMaxAtlasSize) w *= 2;
        else if (h < kMaxAtlasSize) h *= 2;
        else break;
        atlas_.Reset(w, h);
        packed = PlaceAll(all);
    }
    if (!packed) {
        // Erasing leaves the pointers in all dangling for the dropped glyphs, so the list is
        // refilled before packing.
        for (auto it = glyphs_.begin(); it != glyphs_.end();) {
            if (std::find(fresh.begin(), fresh.end(), it->first) == fresh.end()) it = glyphs_.erase(it);
            else ++it;
        }
        all.clear();
        for (auto& [k, g] : glyphs_) all.push_back(&g);
        atlas_.Reset(w, h);
        if (!PlaceAll(all))
            Debug::LogWarning("Font.RequestCharactersInTexture: the characters do not fit the largest atlas");
    }
    // The texture is updated before the event, so listeners see pixels that match the new UVs.
    Upload();
    textureRebuilt().Invoke(this);
}

// Expects an atlas that was just reset. Goes on after a glyph that does not fit, since smaller
// ones may still find room; those left out have placed false and zero UVs.
bool Font::PlaceAll(std::vector<Glyph*>& glyphs) {
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph* a, const Glyph* b) { return a->bitmap.height > b->bitmap.height; });
    bool all = true;
    for (Glyph* g : glyphs) {
        g->placed = false;
        g->info.uvBottomLeft = g->info.uvBottomRight = g->info.uvTopLeft = g->info.uvTopRight = Vector2();
        if (g->bitmap.width == 0 || g->bitmap.height == 0) {
            g->placed = true;
            continue;
        }
        auto slot = atlas_.Place(g->bitmap.width, g->bitmap.height);
        if (!slot) {
            all = false;
            continue;
        }
        g->slot = *slot;
        g->placed = true;
        atlas_.Write(*slot, g->bitmap.width, g->bitmap.height, g->bitmap.pixels.data());
        SetUVs(*g);
    }
    return all;
}

// UVs are fractions of the current atlas size. In a 256x256 atlas, a 16x20 glyph at (64, 32) spans
// u 0.25 to 0.3125 and v 0.125 to 0.203125.
void Font::SetUVs(Glyph& g) const {
    float W = static_cast<float>(atlas_.width()), H = static_cast<float>(atlas_.height());
    float u0 = g.slot.x / W, v0 = g.slot.y / H;
    float u1 = (g.slot.x + g.bitmap.width) / W, v1 = (g.slot.y + g.bitmap.height) / H;
    g.info.uvBottomLeft = {u0, v0};
    g.info.uvBottomRight = {u1, v0};
    g.info.uvTopLeft = {u0, v1};
    g.info.uvTopRight = {u1, v1};
}

void Font::Upload() {
    // Resizing in place keeps the same texture object, which the material and callers hold.
    if (texture_->width() != atlas_.width() || texture_->height() != atlas_.height())
        texture_->Reinitialize(atlas_.width(), atlas_.height(), TextureFormat::Alpha8, false);
    texture_->LoadRawTextureData(atlas_.pixels());
    texture_->Apply(false);
}

bool Font::GetCharacterInfo(char32_t codePoint, CharacterInfo& info, int size, FontStyle style) const {
    // Resolved as in the request, so with a native size of 16, sizes 0 and 16 find the same glyph.
    int px = size > 0 ? size : nativeSize_;
    auto it = glyphs_.find(Key{codePoint, px, static_cast<int>(style)});
    if (it == glyphs_.end() || !it->second.placed) {
        info = CharacterInfo{};
        return false;
    }
    info = it->second.info;
    return true;
}

std::shared_ptr<Material> Font::material() {
    if (!material_) {
        auto shader = Shader::Find("Unlit/Text");
        // A failure is not remembered, so the next call looks for the shader again.
        if (!shader) {
            Debug::LogError("Font.material: Failed to find shader: Unlit/Text");
            return nullptr;
        }
        material_ = std::make_shared<Material>(shader);
        material_->name = "Font Material";
        material_->SetMainTexture(texture_);
    }
    return material_;
}

// One event serves every font; listeners tell them apart by the pointer passed.
Event<Font*>& Font::textureRebuilt() {
    static Event<Font*> event;
    return event;
}

} // namespace Engine
