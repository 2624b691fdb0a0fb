/*
 * Builds texture files and zip archives as byte vectors, so tests can hand them to a stream, alter
 * single bytes or put them on disk with Write. Dds takes its header from DdsHeader and appends the
 * levels, while Pvr writes both itself. DdsHeader is also usable alone by a test that brings its
 * own blocks. The functions are static and keep no state. Multi-byte fields are written low byte
 * first whatever the host's byte order.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// Hand-written DDS and legacy PVR files; level n of the mip chain is filled
// with the byte (n + 1), so a test can tell which level was read.
struct TextureFixtures {
    // The lowest byte goes first: 0x20000 becomes 00 00 02 00.
    static void PutU32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Edges are rounded up to whole 4 x 4 blocks, so a 1 x 1 level still takes one block. With
    // 16-byte blocks 256 x 128 gives 16 * 64 * 32 = 32768. The 64-bit block size makes the product
    // 64-bit too.
    static uint64_t BlockLevel(uint64_t block, uint32_t w, uint32_t h) { return block * ((w + 3) / 4) * ((h + 3) / 4); }

    // fourcc "DXT1", "DXT3" or "DXT5"; an empty fourcc writes no block-format flag.
    static std::vector<uint8_t> Dds(uint32_t w, uint32_t h, uint32_t mips, const std::string& fourcc,
                                    bool mipFlag = true) {
        std::vector<uint8_t> out = DdsHeader(w, h, mips, fourcc, mipFlag);
        // Any code other than DXT1, the empty one included, gets 16-byte blocks.
        uint64_t block = fourcc == "DXT1" ? 8 : 16;
        for (uint32_t level = 0; level < mips; ++level) {
            out.insert(out.end(), BlockLevel(block, w, h), static_cast<uint8_t>(level + 1));
            // An edge stops at 1 while the other goes on shrinking, as in 4 x 1, 2 x 1, 1 x 1.
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
        }
        return out;
    }

    // The 128 bytes before the first level.
    static std::vector<uint8_t> DdsHeader(uint32_t w, uint32_t h, uint32_t mips, const std::string& fourcc,
                                          bool mipFlag = true) {
        // The magic and the 31 words after it make 4 + 31 * 4 = 128 bytes. Tests patch bytes at
        // fixed offsets and skip exactly 128, so no field may be added or moved.
        std::vector<uint8_t> out{'D', 'D', 'S', ' '};
        PutU32(out, 124);
        PutU32(out, 0x1007 | (mipFlag ? 0x20000u : 0u));
        // Height comes before width, here and in the PVR header.
        PutU32(out, h);
        PutU32(out, w);
        PutU32(out, 0);
        PutU32(out, 0);
        // The count is written whether or not the flag is set, which lets a test make a file where
        // the two disagree.
        PutU32(out, mips);
        for (int i = 0; i < 11; ++i) PutU32(out, 0);
        PutU32(out, 32);
        PutU32(out, fourcc.empty() ? 0x40 : 0x4);
        uint32_t cc = 0;
        // The first character lands in the lowest byte, so PutU32 writes the code in reading
        // order; a shorter code is padded with zeros.
        for (int i = 0; i < 4 && i < static_cast<int>(fourcc.size()); ++i)
            cc |= uint32_t(uint8_t(fourcc[i])) << (8 * i);
        PutU32(out, cc);
        for (int i = 0; i < 5; ++i) PutU32(out, 0);
        PutU32(out, 0x401008);
        for (int i = 0; i < 4; ++i) PutU32(out, 0);
        return out;
    }

    // mipCount counts the levels below the first, as the legacy header does.
    static std::vector<uint8_t> Pvr(uint32_t w, uint32_t h, uint32_t mipCount, uint32_t type, uint32_t bpp,
                                    uint32_t alphaMask = 0) {
        std::vector<uint8_t> out;
        // Thirteen words make the 52 bytes that the first field states.
        uint32_t fields[13] = {52, h, w, mipCount, type | 0x8000, 0, bpp, 0, 0, 0, alphaMask, 0x21525650, 1};
        for (uint32_t f : fields) PutU32(out, f);
        // The bound is inclusive because mipCount leaves out the first level: a count of 2 writes
        // three levels.
        for (uint32_t level = 0; level <= mipCount; ++level) {
            out.insert(out.end(), uint64_t(w) * h * bpp / 8, static_cast<uint8_t>(level + 1));
            // Unlike Dds there is no floor of 1, so the count must suit the size: 1024 with a
            // count of 10 ends exactly at 1.
            w /= 2;
            h /= 2;
        }
        return out;
    }

    static void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A zip of stored entries with no extra fields, written byte by byte.
    struct ZipEntry {
        std::string name;
        std::vector<uint8_t> data;
    };
    // Two buffers grow together: out takes local headers and data, dir the matching central
    // records. Appending dir after the last entry puts the directory where the end record says it
    // is. A local header is 30 bytes, which the offset test in the reader tests counts on.
    static std::vector<uint8_t> StoredZip(const std::vector<ZipEntry>& entries) {
        auto put16 = [](std::vector<uint8_t>& o, uint32_t v) {
            o.push_back(uint8_t(v));
            o.push_back(uint8_t(v >> 8));
        };
        std::vector<uint8_t> out, dir;
        for (auto& e : entries) {
            // Taken before the header is appended, so the central record points at the entry's
            // first byte.
            uint32_t offset = static_cast<uint32_t>(out.size());
            PutU32(out, 0x04034b50);
            put16(out, 10);
            put16(out, 0);
            put16(out, 0);
            put16(out, 0);
            put16(out, 0);
            // The checksum field stays zero, so the archive suits readers that do not verify it.
            PutU32(out, 0);
            // Compressed and plain size are equal because the data is stored as it is.
            PutU32(out, static_cast<uint32_t>(e.data.size()));
            PutU32(out, static_cast<uint32_t>(e.data.size()));
            put16(out, static_cast<uint32_t>(e.name.size()));
            put16(out, 0);
            out.insert(out.end(), e.name.begin(), e.name.end());
            out.insert(out.end(), e.data.begin(), e.data.end());
            PutU32(dir, 0x02014b50);
            put16(dir, 20);
            put16(dir, 10);
            put16(dir, 0);
            put16(dir, 0);
            put16(dir, 0);
            put16(dir, 0);
            PutU32(dir, 0);
            PutU32(dir, static_cast<uint32_t>(e.data.size()));
            PutU32(dir, static_cast<uint32_t>(e.data.size()));
            put16(dir, static_cast<uint32_t>(e.name.size()));
            put16(dir, 0);
            put16(dir, 0);
            put16(dir, 0);
            put16(dir, 0);
            PutU32(dir, 0);
            PutU32(dir, offset);
            dir.insert(dir.end(), e.name.begin(), e.name.end());
        }
        // Must be read before dir is appended, or it would give the end of the directory instead
        // of its start.
        uint32_t dirOffset = static_cast<uint32_t>(out.size());
        out.insert(out.end(), dir.begin(), dir.end());
        PutU32(out, 0x06054b50);
        put16(out, 0);
        put16(out, 0);
        put16(out, static_cast<uint32_t>(entries.size()));
        put16(out, static_cast<uint32_t>(entries.size()));
        PutU32(out, static_cast<uint32_t>(dir.size()));
        PutU32(out, dirOffset);
        put16(out, 0);
        return out;
    }
};

} // namespace TestSupport
