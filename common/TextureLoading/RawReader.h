#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"

namespace Morvane {

// A texture file reader that keeps one mip level's bytes as stored.
class RawReader {
public:
    virtual ~RawReader() = default;
    // False when the header is unusable.
    virtual bool Parse(std::istream& in) = 0;
    // Skips the levels larger than the wanted size (never past the file's last
    // level) and reads one; false when the format is unusable or the data short.
    virtual bool ReadDataLevel(std::istream& in, std::int32_t wantedSize) = 0;
    virtual Engine::TextureFormat TexFormat() const = 0;
    const std::vector<std::uint8_t>& ImageData() const { return imageData_; }
    std::vector<std::uint8_t> TakeImageData() { return std::move(imageData_); }
    virtual std::uint32_t Width() const = 0;
    // The size of the level read, and how many bytes were skipped to reach it.
    std::uint32_t LevelWidth() const { return levelWidth_; }
    std::uint32_t LevelHeight() const { return levelHeight_; }
    std::uint64_t SkippedBytes() const { return skipped_; }

protected:
    // The shared mip walk: levelBytes(w, h) is the size of one level.
    template <class LevelBytes>
    bool WalkAndRead(std::istream& in, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                     std::int32_t wantedSize, LevelBytes levelBytes) {
        if (width == 0 || height == 0 || wantedSize <= 0) return false;
        std::uint32_t target = std::min<std::uint32_t>(static_cast<std::uint32_t>(wantedSize), width);
        std::uint32_t w = width, h = height;
        skipped_ = 0;
        for (std::uint32_t level = 1; target < w && level < levels && w > 1 && h > 1; ++level) {
            skipped_ += levelBytes(w, h);
            w >>= 1;
            h >>= 1;
        }
        std::uint64_t size = levelBytes(w, h);
        if (size == 0) return false;
        in.seekg(static_cast<std::streamoff>(skipped_), std::ios::cur);
        // A level the file cannot hold is refused before anything is allocated.
        const std::streampos at = in.tellg();
        in.seekg(0, std::ios::end);
        const std::streampos end = in.tellg();
        in.seekg(at);
        if (!in || at < 0 || end < at || static_cast<std::uint64_t>(end - at) < size) return false;
        imageData_.assign(size, 0);
        in.read(reinterpret_cast<char*>(imageData_.data()), static_cast<std::streamsize>(size));
        if (static_cast<std::uint64_t>(in.gcount()) != size) {
            imageData_.clear();
            return false;
        }
        levelWidth_ = w;
        levelHeight_ = h;
        return true;
    }

    std::vector<std::uint8_t> imageData_;
    std::uint32_t levelWidth_ = 0, levelHeight_ = 0;
    std::uint64_t skipped_ = 0;
};

// Reads little-endian 32-bit values.
inline bool ReadU32(std::istream& in, std::uint32_t& v) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

} // namespace Morvane
