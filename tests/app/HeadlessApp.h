#pragma once
// Runs the app off screen the way a user's `--headless` run does and reads
// back the picture it wrote, for the tests that check what the sky shows.
#include "platform/Rendering/ImageDecoder.h"
#include "tests/catalogs/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace AppTestSupport {

// A decoded picture: rows of alpha, red, green and blue bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> argb;
};

// Empty, with a test failure, when the file is no picture.
inline Picture ReadPicture(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture picture;
    Engine::ImageHeader header;
    std::string error;
    if (!Engine::ImageDecoder::ReadHeader(bytes.data(), bytes.size(), header, error)) {
        ADD_FAILURE() << "no picture in " << png << ": " << error;
        return picture;
    }
    picture.width = header.width;
    picture.height = header.height;
    picture.argb.resize(static_cast<size_t>(header.width) * header.height * 4);
    std::vector<uint8_t*> rows(header.height);
    for (int y = 0; y < header.height; ++y) rows[y] = picture.argb.data() + static_cast<size_t>(y) * header.width * 4;
    EXPECT_TRUE(Engine::ImageDecoder::Decode(bytes.data(), bytes.size(), header, rows.data(), error)) << error;
    return picture;
}

// Frames a still view needs to settle, and frames for fades and a selection's
// zoom to end.
inline constexpr int kSettledFrames = 40;
inline constexpr int kFadedInFrames = 120;

// `frames` headless frames of `width` x `height` with the app's own `options`
// (--location, --utc, --view ...), under `home`, the last one written to `png`.
// `environment` is put before the command as it stands (e.g. "NOCTILO_RESOURCES='...'").
// Every home here is fresh, so the first-run screens are skipped: they are tested in process.
inline Picture RunHeadless(const std::filesystem::path& home, const std::filesystem::path& png, int width, int height,
                           const std::string& options, std::string* output = nullptr, int frames = kSettledFrames,
                           const std::string& environment = {}) {
    int status = 0;
    const std::string out = CatalogTestSupport::RunShell(
        environment + " NOCTILO_HOME='" + home.string() + "' '" NOCTILO_BINARY "' --headless --frames " +
            std::to_string(frames) + " --size " + std::to_string(width) + "x" + std::to_string(height) +
            " --skip-intro " + options + " --screenshot '" + png.string() + "'",
        status);
    if (output) *output = out;
    EXPECT_EQ(status, 0) << out;
    return ReadPicture(png);
}

} // namespace AppTestSupport
