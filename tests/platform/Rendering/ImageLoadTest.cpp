/*
 * Feeds good and broken image bytes to the texture loader and checks the pixels, the size and the
 * logged error. Broken JPEGs are derived from one small valid file by editing its segments, some
 * other inputs are fixtures on disk, and PNGs are written with libpng together with the pixels
 * they should decode to. A failed load must give an 8x8 texture and exactly one error line. The
 * pixel limit is static, so tests that change it do so through a guard.
 */
#include "platform/Rendering/Texture2D.h"
#include "tests/platform/EngineTestUtil.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stb_image_write.h>

#include <csetjmp>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(NOCTILO_FIXTURES_DIR) + "/images/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The JPEG writer hands over its output in pieces, so each one is added to the end of the vector
// behind ctx.
void AppendTo(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> SmallJpeg() {
    uint8_t pixels[16 * 16 * 3];
    // The cast wraps at 256, which gives a varied picture rather than a flat one.
    for (int i = 0; i < 16 * 16 * 3; ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendTo, &out, 16, 16, 3, pixels, 90);
    return out;
}

// The same JPEG claiming 16384x16384 in its frame header, its scan data cut off.
std::vector<uint8_t> HugeJpegHeader(std::vector<uint8_t> jpeg) {
    // Looks for the baseline frame marker, starting after the two-byte start marker. The bound
    // keeps the furthest byte written, at + 8, inside the data.
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xff && jpeg[at + 1] == 0xc0) {
            // After the marker come two length bytes and one precision byte, then height and
            // width, high byte first. 0x40 followed by 0 is 16384.
            jpeg[at + 5] = jpeg[at + 7] = 0x40;
            jpeg[at + 6] = jpeg[at + 8] = 0;
            break;
        }
    for (size_t at = 2; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xff && jpeg[at + 1] == 0xda) {
            // The segment length counts its own two bytes but not the marker. With a length of 12,
            // the data is cut 14 bytes after the marker starts, which keeps the scan header and
            // drops the scan itself.
            jpeg.resize(at + 2 + (static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]));
            break;
        }
    return jpeg;
}

// Drops every segment with the given marker (and, for SOS, the scan data after it).
std::vector<uint8_t> WithoutSegment(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    // The start marker has no length field, so it is copied apart from the loop.
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xff) {
        uint8_t m = jpeg[at + 1];
        // The end marker has no length either. The loop stops here, and the marker is added again
        // at the end, so the result is closed whichever segment was dropped.
        if (m == 0xd9) break;
        size_t end = at + 2 + (static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        if (m == 0xda) { // entropy-coded data runs to the next marker that is not a stuffed 0xff00
            while (end + 1 < jpeg.size() && !(jpeg[end] == 0xff && jpeg[end + 1] != 0)) ++end;
        }
        // For a scan, end has already moved past the coded data, so header and data are kept or
        // dropped together.
        if (m != marker)
            out.insert(out.end(), jpeg.begin() + static_cast<long>(at), jpeg.begin() + static_cast<long>(end));
        at = end;
    }
    out.push_back(0xff);
    out.push_back(0xd9);
    return out;
}

struct PngCase {
    const char* label;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparentIndex; // palette with a tRNS entry for index 1
};

// Writes a 3x2 image with libpng whose pixels, read back as ARGB, are `expected`.
std::vector<uint8_t> WritePng(const PngCase& c, std::vector<Color32>& expected) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point. The empty result tells the caller that
    // writing failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), d, d + n);
        },
        nullptr);
    const int w = 3, h = 2;
    png_set_IHDR(png, info, w, h, c.bitDepth, c.colorType, c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[3] = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
    png_byte alphas[2] = {255, 7};
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 3);
        // Only two alpha values are given for three colours, so index 2 stays opaque, as the
        // expected pixels assume.
        if (c.transparentIndex) png_set_tRNS(png, info, alphas, 2, nullptr);
    }
    // The palette and its transparency have to be set before this call, since it writes them ahead
    // of the image data.
    png_write_info(png, info);
    int channels = png_get_channels(png, info);
    // Bytes per pixel: grey with alpha at 16 bits has two channels of two bytes, so 4.
    int bytes = c.bitDepth / 8 * channels;
    std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(static_cast<size_t>(w * bytes)));
    expected.assign(static_cast<size_t>(w * h), {});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 15 to 215 over the six pixels, so no two share a value.
            uint8_t v = static_cast<uint8_t>(40 * (y * w + x) + 15);
            uint8_t* p = rows[static_cast<size_t>(y)].data() + x * bytes;
            Color32 e;
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                // Six pixels over three colours use each palette entry twice.
                int index = (y * w + x) % 3;
                p[0] = static_cast<uint8_t>(index);
                e = {palette[index].red, palette[index].green, palette[index].blue,
                     static_cast<uint8_t>(c.transparentIndex && index < 2 ? alphas[index] : 255)};
            } else {
                // 16-bit samples carry v in the high byte, which the decoder keeps.
                for (int k = 0; k < channels; ++k) {
                    // Adding 60 per channel can pass 255 and wraps: 215 + 180 = 395 becomes 139.
                    // The expected value below wraps in the same way.
                    uint8_t sample = static_cast<uint8_t>(v + 60 * k);
                    if (c.bitDepth == 16) {
                        p[2 * k] = sample;
                        p[2 * k + 1] = 0x33;
                    } else {
                        p[k] = sample;
                    }
                }
                auto s = [&](int k) { return static_cast<uint8_t>(v + 60 * k); };
                bool alpha = c.colorType & PNG_COLOR_MASK_ALPHA;
                if (c.colorType & PNG_COLOR_MASK_COLOR) e = {s(0), s(1), s(2), alpha ? s(3) : uint8_t{255}};
                else e = {s(0), s(0), s(0), alpha ? s(1) : uint8_t{255}};
            }
            // The file's top left pixel goes to index 3 and its bottom left one to index 0.
            expected[static_cast<size_t>((h - 1 - y) * w + x)] = e; // texture rows run bottom up
        }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // Takes all rows at once because an interlaced image goes over them in several passes.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Sets the static pixel limit for one scope. The destructor puts back the default, not the value
// it found, so an inner guard would also undo an outer one.
class MaxPixelsGuard {
public:
    explicit MaxPixelsGuard(uint64_t n) { Texture2D::SetMaxImagePixels(n); }
    ~MaxPixelsGuard() { Texture2D::SetMaxImagePixels(Texture2D::kDefaultMaxImagePixels); }
};

} // namespace

// Each hostile file fails with one line that says why, and leaves the 8x8 texture.
TEST(ImageLoad, HostileFilesFailWithOneLine) {
    std::vector<uint8_t> jpeg = SmallJpeg();
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"Huffman counts past 256, 9 bytes", Fixture("huffman-overflow.jpg"), "not a readable PNG or JPEG"},
        {"23-byte JPEG frame of 16384x16384", Fixture("header-only-16384.jpg"), "not a readable PNG or JPEG"},
        {"JPEG headers of 16384x16384 without data", HugeJpegHeader(jpeg), "16384x16384 pixels, more than the limit"},
        {"PNG header of 16384x16384 without data", Fixture("header-only-16384.png"),
         "16384x16384 pixels, more than the limit"},
        {"JPEG without a quantization table", WithoutSegment(jpeg, 0xdb), "not a readable PNG or JPEG"},
        {"JPEG without a scan", WithoutSegment(jpeg, 0xda), "not a readable PNG or JPEG"},
        {"JPEG cut in its scan", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 60), "not a readable PNG or JPEG"},
        {"not an image", {'G', 'I', 'F', '8', '9', 'a'}, "not a readable PNG or JPEG"},
    };
    // The two size checks show that these fixtures were really read. A missing file would give
    // empty bytes, which could fail to load for the wrong reason.
    ASSERT_EQ(cases[0].bytes.size(), 9u);
    ASSERT_EQ(cases[1].bytes.size(), 23u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts at 2x2, so finding 8x8 afterwards shows that the failed load replaced the
        // texture.
        Texture2D t(2, 2);
        t.name = "fixture";
        // Made anew for each case, so the count of one covers this load alone.
        LogCapture logs;
        EXPECT_FALSE(t.LoadImage(c.bytes));
        EXPECT_EQ(t.width(), 8);
        EXPECT_EQ(t.height(), 8);
        ASSERT_EQ(logs.errors.size(), 1u);
        EXPECT_NE(logs.errors[0].find("Texture2D.LoadImage: fixture "), std::string::npos) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find(c.message), std::string::npos) << logs.errors[0];
    }
    // The untouched JPEG the broken ones were cut from loads.
    Texture2D t(2, 2);
    // Shows that the failures above come from the edits and not from the source image.
    EXPECT_TRUE(t.LoadImage(jpeg));
    EXPECT_EQ(t.width(), 16);
}

TEST(ImageLoad, PixelCapIsASettingCheckedOnTheHeader) {
    std::vector<Color32> expected;
    PngCase rgba{"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false};
    std::vector<uint8_t> png = WritePng(rgba, expected); // 3x2
    {
        // The image has 3 * 2 = 6 pixels. A limit of 5 refuses it and the limit of 6 below lets it
        // through, so the limit itself is still allowed.
        MaxPixelsGuard guard(5);
        Texture2D t(2, 2);
        LogCapture logs;
        EXPECT_FALSE(t.LoadImage(png));
        ASSERT_EQ(logs.errors.size(), 1u);
        EXPECT_NE(logs.errors[0].find("3x2 pixels, more than the limit of 5"), std::string::npos) << logs.errors[0];
    }
    {
        MaxPixelsGuard guard(6);
        Texture2D t(2, 2);
        EXPECT_TRUE(t.LoadImage(png));
    }
    // Both guards are gone by now, so the default must be back.
    EXPECT_EQ(Texture2D::MaxImagePixels(), 8192u * 8192u);
}

// Every PNG layout lands in ARGB32 with the colours it was written with.
TEST(ImageLoad, PngLayoutsDecodeIntoArgb) {
    const PngCase cases[] = {
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey alpha 16 interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Color32> expected;
        std::vector<uint8_t> png = WritePng(c, expected);
        // Stops here if libpng failed, since there would be no image to decode.
        ASSERT_FALSE(png.empty());
        Texture2D t(2, 2);
        ASSERT_TRUE(t.LoadImage(png));
        EXPECT_EQ(t.format(), TextureFormat::ARGB32);
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        // Compares colours and row order together, since the expected pixels are already stored
        // bottom up.
        EXPECT_EQ(t.GetPixels32(), expected);
    }
}
