#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

enum class ImageKind { Png, Jpeg };

struct ImageHeader {
    ImageKind kind = ImageKind::Png;
    int width = 0;
    int height = 0;
};

// PNG through libpng and JPEG through libjpeg-turbo. The header is read on its own
// first, so a caller can refuse a size before anything large is allocated; the
// pixels then go straight into rows the caller owns. Any decoder complaint,
// warnings included, fails with the decoder's own message.
class ImageDecoder {
public:
    static bool ReadHeader(const uint8_t* data, size_t size, ImageHeader& header, std::string& error);
    // rows[0] is the top row. PNG rows are A, R, G, B bytes per pixel; JPEG rows R, G, B.
    static bool Decode(const uint8_t* data, size_t size, const ImageHeader& header, uint8_t* const* rows,
                       std::string& error);
    static int BytesPerPixel(ImageKind kind) { return kind == ImageKind::Png ? 4 : 3; }
};

} // namespace Engine
