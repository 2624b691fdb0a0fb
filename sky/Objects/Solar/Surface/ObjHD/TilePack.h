#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky {

// The two files of a body's tile pack: "<base>.index" (a header of face and
// texture-property names, then one 16-byte entry per tile: int64 offset and
// int64 size, little-endian) and "<base>.data" (the JPEG images back to back).
// Entries come in one block per (face, property) pair, faces outer; inside a
// block level 0 first, and inside a level by x, then y. Packs are downloaded
// content, so every field read is checked against the file it came from.
// Stateless; any thread.
class TilePack {
public:
    // One image is never larger than this; a bigger size is a broken pack.
    static constexpr int64_t kMaxImageBytes = 4 * 1024 * 1024;
    // Tile coordinates must fit the quadtree index (x, y < 2^15).
    static constexpr int kMaxLevel = 15;

    struct TileName {
        int level = 0, x = 0, y = 0;
    };
    // "<dir>/<face>/<property>/<level>_<x>_<y>.jpeg" taken apart.
    struct TilePath {
        std::string base, face, property, file;
        TileName tile;
    };
    struct Entry {
        int64_t offset = 0, size = 0;
    };
    struct ReadResult {
        std::vector<uint8_t> bytes;
        // The file the read failed on; empty after success.
        std::string errorFile;
        // The tile lies below the pack's deepest level: no image, but no fault of the pack either
        // (the quadtree refines further than most packs are cut).
        bool deeperThanPack = false;
        bool ok() const { return errorFile.empty(); }
    };
    struct Image {
        std::string face, property;
        TileName tile;
        std::vector<uint8_t> bytes;
    };

    // Entries per (face, property) block: 1 + 4 + ... + 4^maxLevel.
    static int64_t EntriesPerBlock(int maxLevel);
    // Entries before level `level` inside a block: 4^0 + ... + 4^(level-1).
    static int64_t EntriesBeforeLevel(int level);
    // Byte position of a tile's entry, for a table starting at headerEnd.
    static int64_t EntryPosition(int64_t headerEnd, int maxLevel, int faceIndex, int typeCount, int typeIndex,
                                 const TileName& tile);
    // "3_2_5.jpeg" -> level 3, x 2, y 5; none when it is not three decimal numbers.
    static std::optional<TileName> ParseFileName(const std::string& fileName);
    static std::optional<TilePath> SplitPath(const std::string& tilePath);
    // "<level>_<x>_<y>.jpeg".
    static std::string FileName(const TileName& tile);

    // Reads the bytes of one tile image; on any fault of the pack, errorFile
    // names the file concerned. Logs nothing, so it can run on any thread.
    static ReadResult Read(const std::string& tilePath);
    // Writes a pack at base; images not given get an empty entry. False when a
    // file cannot be written (both are written to temporaries and renamed).
    static bool Write(const std::string& base, int maxLevel, const std::vector<std::string>& faces,
                      const std::vector<std::string>& properties, const std::vector<Image>& images);
};

} // namespace Morvane::Sky
