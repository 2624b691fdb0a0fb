/*
 * Restyles whole node trees through lookup functions given by the caller, so it needs no knowledge
 * of the style table, and rewrites link markup and texture pixels. The tree walks change controls
 * in place, while the text and texture functions leave their input alone and return a new result.
 * Rotating and flipping share one pixel copier and differ only in the index formula they hand it.
 */
#include "common/Interface/UIUtils.h"

#include <cmath>
#include <cstdio>

#include "common/Interface/Controls/Colored.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

namespace {

// Two hex digits for a component from 0 to 1. The fraction is cut off, not rounded: 0.5 gives
// 127.5, then 127, then "7f".
std::string Hex(float component) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x", static_cast<int>(component * 255));
    return buf;
}

// Copies each source pixel to the index that target gives for its column and row. The output has
// as many pixels as the source, so width times height must equal the source's, and target must map
// the pixels one to one onto that range; an index outside it would write past the buffer.
std::shared_ptr<Engine::Texture2D> Remapped(const Engine::Texture2D& src, int width, int height,
                                            const std::function<size_t(int x, int y)>& target) {
    auto pixels = src.GetPixels32();
    std::vector<Engine::Color32> out(pixels.size());
    const int W = src.width(), H = src.height();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) out[target(x, y)] = pixels[static_cast<size_t>(y) * W + x];
    auto t = std::make_shared<Engine::Texture2D>(width, height, src.format(), false);
    t->SetPixels32(out);
    t->Apply();
    return t;
}

} // namespace

void UIUtils::ChangeStyleRecursively(Engine::SceneObject* node, const ColorLookup& colors,
                                     const FontSizeLookup& sizes) {
    ColorizeRecursively(node, colors);
    ChangeFontRecursively(node, sizes);
}

// Inactive descendants are included, so a hidden panel already has the right colours when it is
// shown.
void UIUtils::ColorizeRecursively(Engine::SceneObject* node, const ColorLookup& colors) {
    if (!node) return;
    for (Colored* c : node->GetComponentsInChildren<Colored>(true)) c->ColorizeByTag(colors);
}

void UIUtils::ChangeFontRecursively(Engine::SceneObject* node, const FontSizeLookup& sizes) {
    if (!node || !sizes) return;
    // A control without a size key keeps the size it was given directly.
    for (IStyledFontSize* t : node->GetComponentsInChildren<IStyledFontSize>(true))
        if (!t->characterSizeTag().empty()) t->BaseCharacterSize(sizes(t->characterSizeTag()));
}

void UIUtils::BlockColorRecursively(Engine::SceneObject* node, bool flag) {
    if (!node) return;
    for (Colored* c : node->GetComponentsInChildren<Colored>(true)) c->BlockColor(flag);
}

// Copies the text from left to right, adding a colour tag after each opening link tag and closing
// it before "</a>". With white, <a href="x">go</a> becomes <a
// href="x"><color=#ffffffff>go</color></a>. No text in gives none out.
std::optional<std::string> UIUtils::ColorizeHrefs(const std::optional<std::string>& text, const ColorLookup& colors) {
    if (!text) return std::nullopt;
    Engine::Color c = colors ? colors(HREF_COLOR_TAG) : Engine::Color::white();
    const std::string open = "<color=#" + Hex(c.r) + Hex(c.g) + Hex(c.b) + Hex(c.a) + ">";
    const std::string& s = *text;
    std::string out;
    size_t at = 0;
    while (true) {
        size_t a = s.find("<a ", at), close = s.find("</a>", at);
        // The text's length stands for "not found", so the nearer of the two tags is found by a
        // plain comparison.
        if (a == std::string::npos) a = s.size();
        if (close == std::string::npos) close = s.size();
        if (a == s.size() && close == s.size()) break;
        if (a < close) {
            size_t gt = s.find('>', a);
            // A link tag that never ends is left as it is; the append after the loop copies the
            // rest.
            if (gt == std::string::npos) break;
            out.append(s, at, gt + 1 - at);
            out += open;
            at = gt + 1;
        } else {
            out.append(s, at, close - at);
            out += "</color></a>";
            at = close + 4;
        }
    }
    out.append(s, at, std::string::npos);
    return out;
}

std::shared_ptr<Engine::Texture2D> UIUtils::RotateTexture(const Engine::Texture2D& texture, float angle) {
    // fmod keeps the sign: 450 becomes 90, but -90 stays -90 and gives no texture.
    float a = std::fmod(angle, 360.0f);
    const int W = texture.width(), H = texture.height();
    if (a == 0) return Remapped(texture, W, H, [W](int x, int y) { return static_cast<size_t>(y) * W + x; });
    // The new image is H wide and W high. With W 3 and H 2, the pixel at 0, 0 goes to index 1, the
    // end of the first row; at 270 degrees it goes to index 4, the start of the last row.
    if (a == 90) return Remapped(texture, H, W, [H](int x, int y) { return static_cast<size_t>(x) * H + (H - 1 - y); });
    if (a == 180)
        return Remapped(texture, W, H,
                        [W, H](int x, int y) { return static_cast<size_t>(H - 1 - y) * W + (W - 1 - x); });
    if (a == 270)
        return Remapped(texture, H, W,
                        [W, H](int x, int y) { return static_cast<size_t>(y) + static_cast<size_t>(H) * (W - 1 - x); });
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> UIUtils::FlipTexture(const Engine::Texture2D& texture, bool horizontal,
                                                        bool vertical) {
    const int W = texture.width(), H = texture.height();
    auto t = Remapped(texture, W, H, [=](int x, int y) {
        return static_cast<size_t>(vertical ? H - 1 - y : y) * W + (horizontal ? W - 1 - x : x);
    });
    // Unlike a rotated texture, the flipped one keeps the name of its source.
    t->name = texture.name;
    return t;
}

} // namespace Morvane::Interface
