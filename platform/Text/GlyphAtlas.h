#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// Rows of glyph rectangles packed into a single-channel image; the image only
// grows when told to, and then is packed again from scratch by the caller.
class GlyphAtlas {
public:
    struct Slot {
        int x = 0, y = 0; // bottom-left pixel (row 0 at the bottom)
    };

    GlyphAtlas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // A place for a w x h image, with a pixel of space to its neighbours; none when full.
    std::optional<Slot> Place(int w, int h);
    // Copies coverage rows (top row first) into the image at the slot.
    void Write(Slot slot, int w, int h, const uint8_t* topFirst);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Empties and resizes.
    void Reset(int width, int height);

private:
    static constexpr int kPadding = 1;
    int width_, height_;
    int rowY_ = kPadding, rowX_ = kPadding, rowHeight_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace Engine
