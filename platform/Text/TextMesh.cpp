#include "platform/Text/TextMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <map>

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

namespace {

struct Item {
    char32_t ch;
    int size;
    FontStyle style;
    Color color;
};

bool ParseColor(std::u32string_view v, Color& out) {
    static const std::pair<const char*, Color> named[] = {
        {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},   {"green", Color::green()},
        {"blue", Color::blue()},   {"yellow", Color::yellow()}, {"cyan", Color::cyan()}, {"magenta", Color::magenta()},
        {"grey", Color::grey()},   {"gray", Color::grey()}};
    std::string s;
    for (char32_t c : v) {
        if (c > 0x7f) return false;
        s += static_cast<char>(std::tolower(static_cast<int>(c)));
    }
    for (auto& [name, c] : named)
        if (s == name) {
            out = c;
            return true;
        }
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#' || s.find_first_not_of("0123456789abcdef", 1) != std::string::npos) return false;
    auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return true;
}

// The characters with their size, style and colour; markup understood when rich:
// <b> <i> <size=N> <color=#rrggbb[aa]|name> and their closing tags. Anything else
// that looks like a tag is drawn as text.
std::vector<Item> Parse(std::u32string_view text, bool rich, int size, FontStyle style, Color color) {
    std::vector<Item> out;
    std::vector<int> sizes{size};
    std::vector<Color> colors{color};
    int bold = 0, italic = 0;
    auto current = [&] {
        int st = static_cast<int>(style) | (bold > 0 ? 1 : 0) | (italic > 0 ? 2 : 0);
        return Item{0, sizes.back(), static_cast<FontStyle>(st), colors.back()};
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::u32string_view::npos) {
                std::u32string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == U"b") ++bold;
                else if (tag == U"/b" && bold > 0) --bold;
                else if (tag == U"i") ++italic;
                else if (tag == U"/i" && italic > 0) --italic;
                else if (tag.substr(0, 5) == U"size=") {
                    int n = 0;
                    bool digits = tag.size() > 5 && tag.size() < 10;
                    for (char32_t c : tag.substr(5)) {
                        if (c < '0' || c > '9') digits = false;
                        else n = n * 10 + static_cast<int>(c - '0');
                    }
                    if (digits && n > 0 && n <= 500) sizes.push_back(n);
                    else known = false;
                } else if (tag == U"/size" && sizes.size() > 1) sizes.pop_back();
                else if (tag.substr(0, 6) == U"color=") {
                    Color c;
                    if (ParseColor(tag.substr(6), c)) colors.push_back(c);
                    else known = false;
                } else if (tag == U"/color" && colors.size() > 1) colors.pop_back();
                else known = false;
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        Item it = current();
        it.ch = text[i];
        out.push_back(it);
    }
    return out;
}

} // namespace

void TextMesh::Rebuild() {
    if (!sceneObject() || building_) return;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Text");
        mesh_->MarkDynamic();
        sceneObject()->GetOrAddComponent<MeshFilter>()->SetMesh(mesh_);
        auto* renderer = sceneObject()->GetOrAddComponent<MeshRenderer>();
        if (!renderer->sharedMaterial() && font_ && font_->material()) renderer->SetSharedMaterial(font_->material());
    }
    mesh_->Clear();
    if (!font_ || text_.empty()) return;
    building_ = true;
    const int size = fontSize_ > 0 ? fontSize_ : font_->fontSize;
    std::u32string codePoints;
    {
        std::u16string u = Utf16::FromUtf8(text_);
        for (size_t i = 0; i < u.size(); ++i) {
            char32_t c = u[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (u[++i] - 0xDC00);
            codePoints.push_back(c);
        }
    }
    std::vector<Item> items = Parse(codePoints, richText, size, style_, color_);
    // Every glyph is in the atlas before any is looked up, so a rebuild on the way
    // cannot leave stale coordinates behind.
    std::map<std::pair<int, int>, std::string> requests;
    for (const Item& it : items)
        if (it.ch != '\n') Utf16::AppendUtf8(requests[{it.size, static_cast<int>(it.style)}], it.ch);
    for (auto& [key, chars] : requests) font_->RequestCharactersInTexture(chars, key.first, static_cast<FontStyle>(key.second));
    building_ = false;

    struct Placed {
        CharacterInfo info;
        Color color;
        int line;
        float x;
    };
    std::vector<Placed> placed;
    std::vector<float> widths{0.0f};
    for (const Item& it : items) {
        if (it.ch == '\n') {
            widths.push_back(0.0f);
            continue;
        }
        CharacterInfo info;
        if (!font_->GetCharacterInfo(it.ch, info, it.size, it.style)) continue;
        placed.push_back({info, it.color, static_cast<int>(widths.size()) - 1, widths.back()});
        widths.back() += static_cast<float>(info.advance);
    }
    const float scale = characterSize_ / 10.0f;
    const float lineStep = static_cast<float>(font_->lineHeight(size)) * lineSpacing_;
    const float ascent = static_cast<float>(font_->ascent(size));
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    const float blockHeight = lineStep * static_cast<float>(widths.size());
    const int a = static_cast<int>(anchor_);
    // Pen origin: the top-left of the block relative to the anchor point.
    const float left = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -blockWidth * 0.5f : -blockWidth;
    const float top = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? blockHeight * 0.5f : blockHeight;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const Placed& p : placed) {
        const CharacterInfo& info = p.info;
        if (info.glyphWidth() <= 0 || info.glyphHeight() <= 0) continue;
        const float lineWidth = widths[static_cast<size_t>(p.line)];
        const float x = left + p.x +
                        (alignment_ == TextAlignment::Left     ? 0.0f
                         : alignment_ == TextAlignment::Center ? (blockWidth - lineWidth) * 0.5f
                                                               : blockWidth - lineWidth);
        const float baseline = top - ascent - lineStep * static_cast<float>(p.line);
        int base = static_cast<int>(vertices.size());
        float x0 = (x + info.minX) * scale, x1 = (x + info.maxX) * scale;
        float y0 = (baseline + info.minY) * scale, y1 = (baseline + info.maxY) * scale;
        vertices.insert(vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}});
        uvs.insert(uvs.end(), {info.uvBottomLeft, info.uvBottomRight, info.uvTopLeft, info.uvTopRight});
        colors.insert(colors.end(), 4, p.color);
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
    if (vertices.size() > 65535) mesh_->SetIndexFormat(IndexFormat::UInt32);
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUV(std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(triangles, 0);
}

} // namespace Engine
