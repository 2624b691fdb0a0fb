/*
 * Packs glyph images left to right into rows of a single-channel image and opens the next row
 * above when one is full; slots hold until the next Reset.
 */
#include "platform/Text/GlyphAtlas.h"

#include <algorithm>

namespace Engine {

GlyphAtlas::GlyphAtlas(int width, int height) : width_(width), height_(height) { Reset(width, height); }

void GlyphAtlas::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    rowY_ = rowX_ = kPadding;
    rowHeight_ = 0;
    pixels_.assign(static_cast<size_t>(width) * height, 0);
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Place(int w, int h) {
    if (w + 2 * kPadding > width_ || h + 2 * kPadding > height_) return std::nullopt;
    if (rowX_ + w + kPadding > width_) {
        rowY_ += rowHeight_ + kPadding;
        rowX_ = kPadding;
        rowHeight_ = 0;
    }
    if (rowY_ + h + kPadding > height_) return std::nullopt;
    Slot s{rowX_, rowY_};
    rowX_ += w + kPadding;
    // The tallest image of a row decides where the next row starts, so rows cannot overlap.
    rowHeight_ = std::max(rowHeight_, h);
    return s;
}

void GlyphAtlas::Write(Slot slot, int w, int h, const uint8_t* topFirst) {
    for (int row = 0; row < h; ++row) {
        // Input rows run top down, image rows bottom up: with h = 3 and slot.y = 5, input row 0
        // lands on y = 7.
        int y = slot.y + h - 1 - row;
        std::copy(topFirst + static_cast<ptrdiff_t>(row) * w, topFirst + static_cast<ptrdiff_t>(row + 1) * w,
                  pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + slot.x);
    }
}

} // namespace Engine
