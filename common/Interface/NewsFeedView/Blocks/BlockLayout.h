#pragma once
#include <functional>

namespace Morvane::Interface::NewsFeed {

// The size rules of the picture and banner block views, apart from the
// controls so they can be checked alone. Lengths in points; `even` rounds a
// length to an even number of whole pixels (the control's EvenSize).
struct BlockLayout {
    using Rounding = std::function<float(double)>;

    struct Picture {
        float width, height;
    };
    // A picture of aspect height / width inside inner width w and height h.
    static Picture PictureSize(float innerWidth, float height, float aspect, const Rounding& even) {
        float w = even(height / aspect), h = even(innerWidth * aspect);
        return {w < innerWidth ? w : innerWidth, h < height ? h : height};
    }

    struct Banner {
        Picture picture;
        float gradientTop, gradientHeight, buttonWidth;
    };
    // The banner's picture, its lower-half gradient and the half-width button.
    static Banner BannerSize(float innerWidth, float height, float aspect, const Rounding& even) {
        Picture p = PictureSize(innerWidth, height, aspect, even);
        return {p, even(p.height * 0.5), even(p.height * 0.5), even(innerWidth * 0.5)};
    }
};

} // namespace Morvane::Interface::NewsFeed
