/*
 * Decodes PNG and JPEG data from memory in two independent reads. ReadHeader picks the format from
 * the leading bytes and fetches the size; Decode parses the same bytes again from the start and
 * writes pixels into the caller's rows. Both go through Run, which calls PngRun or JpegRun and
 * turns the message either leaves into the error string. A library failure jumps back to the
 * setjmp in that function, which destroys the decoder and returns false.
 */
#include "platform/Rendering/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

// The decoders report failures by longjmp; the functions that call them hold only
// plain values, so no destructor is ever skipped.

namespace Engine {

namespace {

// The size test comes first because the comparison reads 8 bytes; png_sig_cmp returns 0 on a
// match.
bool IsPng(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }
bool IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: JpegFail gets a pointer to it from libjpeg and casts that to the
    // whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires its error exit never to return, hence the jump once the message is formatted.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// A warning (truncated data, a bad marker) means the pixels are guessed: a failure here.
void JpegMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; zero and above are trace messages, which are ignored.
    if (level < 0) JpegFail(cinfo);
}

// Replaces the default output, which prints to stderr.
void JpegSilent(j_common_ptr) {}

// One pass over a JPEG: the header, and the pixels when rows are given.
bool JpegRun(const uint8_t* data, size_t size, ImageHeader* header, uint8_t* const* rows, char* message) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegMessage;
    err.mgr.output_message = JpegSilent;
    err.message[0] = '\0';
    // Set before the first libjpeg call that can fail, since JpegFail jumps here.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (header) {
        header->kind = ImageKind::Jpeg;
        header->width = static_cast<int>(cinfo.image_width);
        header->height = static_cast<int>(cinfo.image_height);
    }
    if (rows) {
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        // The caller's rows have room for 3 bytes per pixel, so another component count must stop
        // before any row is written.
        if (cinfo.output_components != 3) {
            std::snprintf(message, JMSG_LENGTH_MAX, "unexpected %d colour components", cinfo.output_components);
            jpeg_destroy_decompress(&cinfo);
            return false;
        }
        while (cinfo.output_scanline < cinfo.output_height) {
            // jpeg_read_scanlines advances output_scanline itself, so it always names the next row
            // to fill.
            JSAMPROW row = rows[cinfo.output_scanline];
            if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
                std::snprintf(message, JMSG_LENGTH_MAX, "image data ends early");
                jpeg_destroy_decompress(&cinfo);
                return false;
            }
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// ---- PNG ----

constexpr size_t kMessageSize = 200;

// Serves libpng as both the error pointer and the read pointer. The read position never passes
// size.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
    char message[kMessageSize];
};

[[noreturn]] void PngFail(png_structp png, png_const_charp text) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->message, kMessageSize, "%s", text);
    png_longjmp(png, 1);
}

// Ancillary-chunk complaints (colour profiles, text) leave the pixels sound.
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with the bytes left avoids overflow in a sum: with size 100 and 90 already read, a
    // request for 16 exceeds the 10 left and fails.
    if (n > src->size - src->at) png_error(png, "file ends early");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}

bool PngRun(const uint8_t* data, size_t size, ImageHeader* header, uint8_t* const* rows, char* message) {
    PngSource src{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngFail, PngWarning);
    if (!png) {
        std::snprintf(message, kMessageSize, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // The setjmp is reached only when info exists. Later failures land here too, with their text
    // in src.message, and both structs are released.
    if (!info || setjmp(png_jmpbuf(png))) {
        std::snprintf(message, kMessageSize, "%s", info ? src.message : "out of memory");
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngRead);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (header) {
        header->kind = ImageKind::Png;
        header->width = static_cast<int>(width);
        header->height = static_cast<int>(height);
    }
    if (rows) {
        int type = png_get_color_type(png, info);
        // Transparency can come from an alpha channel or from a tRNS chunk, which png_set_expand
        // turns into one.
        bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Both branches end in A, R, G, B order: real alpha is moved to the front, and opaque
        // images get 0xff there.
        if (alpha) png_set_swap_alpha(png);
        else png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
        png_set_interlace_handling(png);
        // Has to follow the transforms, so that the row size checked next is the converted one: a
        // width of 10 must give 40 bytes.
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unexpected row layout");
        png_read_image(png, const_cast<png_bytepp>(rows));
        // Reading on to the end chunk makes a file cut off after its pixels fail as well.
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool Run(const uint8_t* data, size_t size, ImageHeader* header, ImageKind kind, uint8_t* const* rows,
         std::string& error) {
    // Sized for the larger of the two limits, because each decoder writes up to its own.
    char message[JMSG_LENGTH_MAX > kMessageSize ? JMSG_LENGTH_MAX : kMessageSize] = {};
    bool ok =
        kind == ImageKind::Png ? PngRun(data, size, header, rows, message) : JpegRun(data, size, header, rows, message);
    if (!ok) error = message[0] ? message : "undecodable data";
    return ok;
}

} // namespace

bool ImageDecoder::ReadHeader(const uint8_t* data, size_t size, ImageHeader& header, std::string& error) {
    ImageKind kind;
    if (IsPng(data, size)) kind = ImageKind::Png;
    else if (IsJpeg(data, size)) kind = ImageKind::Jpeg;
    else {
        error = "neither PNG nor JPEG data";
        return false;
    }
    // Null rows stop the read after the header, so no pixels are decoded.
    if (!Run(data, size, &header, kind, nullptr, error)) return false;
    if (header.width <= 0 || header.height <= 0) {
        error = "empty image";
        return false;
    }
    return true;
}

// Expects the data and header from a successful ReadHeader; the kind is taken from the header, not
// detected again. There must be one row pointer per line, each with width times BytesPerPixel
// bytes: 10 pixels take 40 bytes for PNG and 30 for JPEG.
bool ImageDecoder::Decode(const uint8_t* data, size_t size, const ImageHeader& header, uint8_t* const* rows,
                          std::string& error) {
    ImageHeader again;
    if (!Run(data, size, &again, header.kind, rows, error)) return false;
    if (again.width != header.width || again.height != header.height) {
        error = "size changed between reads";
        return false;
    }
    return true;
}

} // namespace Engine
