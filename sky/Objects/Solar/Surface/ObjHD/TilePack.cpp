/*
 * Packs many tile images into an index file and a data file, and fetches single images back by
 * path. Read splits the path into base, face, property and tile, walks the index header to find
 * the block those names select, computes the entry's position and then loads just that slice of
 * the data file. Write lays out the same header and table and shares EntryPosition with Read, so a
 * change to the layout must be made on both sides. Fields guards the index reads by tracking its
 * position against the file size.
 */
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"

#include "common/Utils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace Morvane::Sky {

namespace {

namespace fs = std::filesystem;

// A reader of little-endian fields that never reads past the file's end.
class Fields {
public:
    explicit Fields(std::ifstream& in, int64_t size) : in_(in), size_(size) {}
    bool Int32(int32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        // Built byte by byte, so the result does not depend on the host's byte order; the unsigned
        // casts keep b[3] << 24 from overflowing a signed int.
        v = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
        return true;
    }
    bool Int64(int64_t& v) {
        uint8_t b[8];
        if (!Bytes(b, 8)) return false;
        uint64_t u = 0;
        for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
        v = static_cast<int64_t>(u);
        return true;
    }
    bool Name(std::string& s) {
        uint8_t n = 0;
        if (!Bytes(&n, 1)) return false;
        s.assign(n, '\0');
        return n == 0 || Bytes(reinterpret_cast<uint8_t*>(s.data()), n);
    }
    bool Seek(int64_t pos) {
        if (pos < 0 || pos > size_) return false;
        in_.seekg(pos);
        pos_ = pos;
        return static_cast<bool>(in_);
    }
    int64_t Remaining() const { return size_ - pos_; }
    int64_t Position() const { return pos_; }

private:
    bool Bytes(uint8_t* out, int64_t n) {
        // Checked before reading, so a field cut off by the file's end fails without moving the
        // position.
        if (n > Remaining()) return false;
        in_.read(reinterpret_cast<char*>(out), n);
        pos_ += n;
        return static_cast<bool>(in_);
    }
    std::ifstream& in_;
    int64_t size_;
    int64_t pos_ = 0;
};

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // -1 marks a size that could not be had, which keeps it apart from an empty file.
    return ec ? -1 : static_cast<int64_t>(size);
}

void PutInt(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

TilePack::ReadResult Fail(const std::string& file) {
    TilePack::ReadResult r;
    r.errorFile = file;
    return r;
}

} // namespace

int64_t TilePack::EntriesBeforeLevel(int level) {
    int64_t n = 0;
    // Level g holds 2^g by 2^g tiles, so level 2 starts after 1 + 4 = 5 entries.
    for (int g = 0; g < level; ++g) n += int64_t(1) << (2 * g);
    return n;
}

int64_t TilePack::EntriesPerBlock(int maxLevel) { return EntriesBeforeLevel(maxLevel + 1); }

int64_t TilePack::EntryPosition(int64_t headerEnd, int maxLevel, int faceIndex, int typeCount, int typeIndex,
                                const TileName& tile) {
    // With headerEnd 100, maxLevel 2, faceIndex 1, typeCount 2, typeIndex 0 and tile 2_3_1: block
    // is 2, inLevel is 3 * 4 + 1 = 13, and the entry is number 21 * 2 + 5 + 13 = 60, at byte 100 +
    // 960 = 1060.
    const int64_t block = int64_t(faceIndex) * typeCount + typeIndex;
    const int64_t inLevel = (int64_t(tile.x) << tile.level) + tile.y;
    return headerEnd + 16 * (EntriesPerBlock(maxLevel) * block + EntriesBeforeLevel(tile.level) + inLevel);
}

std::optional<TilePack::TileName> TilePack::ParseFileName(const std::string& fileName) {
    const std::string stem = fileName.substr(0, fileName.find('.'));
    int v[3];
    const char* p = stem.data();
    const char* end = stem.data() + stem.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc() || next == p || v[i] < 0) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '_') return std::nullopt;
            ++p;
        }
    }
    // The level is bounded first, since the shifts rely on it. At level 3 coordinates run 0..7, so
    // 3_8_0 is refused; callers may take a parsed tile as lying inside its level.
    if (p != end || v[0] > kMaxLevel || v[1] >= (1 << v[0]) || v[2] >= (1 << v[0])) return std::nullopt;
    return TileName{v[0], v[1], v[2]};
}

std::string TilePack::FileName(const TileName& t) {
    return std::to_string(t.level) + "_" + std::to_string(t.x) + "_" + std::to_string(t.y) + ".jpeg";
}

std::optional<TilePack::TilePath> TilePack::SplitPath(const std::string& tilePath) {
    TilePath r;
    std::string rest = tilePath;
    // Taken from the back, so the base may itself contain slashes: "packs/a/F/P/1_0_1.jpeg" gives
    // file 1_0_1.jpeg, property P, face F and base packs/a.
    std::string* parts[3] = {&r.file, &r.property, &r.face};
    for (std::string* part : parts) {
        const size_t slash = rest.rfind('/');
        if (slash == std::string::npos) return std::nullopt;
        *part = rest.substr(slash + 1);
        rest.resize(slash);
    }
    r.base = rest;
    const auto tile = ParseFileName(r.file);
    if (!tile || r.base.empty()) return std::nullopt;
    r.tile = *tile;
    return r;
}

TilePack::ReadResult TilePack::Read(const std::string& tilePath) {
    const auto path = SplitPath(tilePath);
    if (!path) return Fail(tilePath);
    const std::string indexFile = path->base + ".index";
    const std::string dataFile = path->base + ".data";

    Entry entry;
    {
        const int64_t size = FileSize(indexFile);
        std::ifstream in(indexFile, std::ios::binary);
        if (size < 0 || !in) return Fail(indexFile);
        Fields f(in, size);
        int32_t maxLevel = 0, faceCount = 0, typeCount = 0;
        if (!f.Int32(maxLevel) || maxLevel < 0 || maxLevel > kMaxLevel) return Fail(indexFile);
        // Tested before the names and the table, so the flag does not depend on them; errorFile is
        // set as well, so ok() is false for such a tile.
        if (path->tile.level > maxLevel) {
            ReadResult deeper = Fail(indexFile);
            deeper.deeperThanPack = true;
            return deeper;
        }
        // Every name takes at least its length byte, which bounds a count by the file.
        int faceIndex = -1, typeIndex = -1;
        if (!f.Int32(faceCount) || faceCount < 0 || faceCount > f.Remaining()) return Fail(indexFile);
        std::string name;
        for (int i = 0; i < faceCount; ++i) {
            if (!f.Name(name)) return Fail(indexFile);
            if (name == path->face) faceIndex = i; // the later of two equal names counts
        }
        if (!f.Int32(typeCount) || typeCount < 0 || typeCount > f.Remaining()) return Fail(indexFile);
        for (int i = 0; i < typeCount; ++i) {
            if (!f.Name(name)) return Fail(indexFile);
            if (name == path->property) typeIndex = i;
        }
        if (faceIndex < 0 || typeIndex < 0) return Fail(indexFile);
        // Names vary in length, so the table begins wherever the last one ended.
        const int64_t pos = EntryPosition(f.Position(), maxLevel, faceIndex, typeCount, typeIndex, path->tile);
        if (pos + 16 > size || !f.Seek(pos) || !f.Int64(entry.offset) || !f.Int64(entry.size)) return Fail(indexFile);
    }
    const int64_t dataSize = FileSize(dataFile);
    std::ifstream data(dataFile, std::ios::binary);
    if (dataSize < 0 || !data) return Fail(dataFile);
    // Subtracting the checked offset avoids the overflow that offset + size could hit with huge
    // values, and the size cap applies before the buffer is allocated. Size 0, which Write leaves
    // for an image not given, fails here too.
    if (entry.offset < 0 || entry.size <= 0 || entry.size > kMaxImageBytes || entry.offset > dataSize ||
        entry.size > dataSize - entry.offset)
        return Fail(dataFile);
    ReadResult r;
    r.bytes.resize(static_cast<size_t>(entry.size));
    data.seekg(entry.offset);
    data.read(reinterpret_cast<char*>(r.bytes.data()), static_cast<std::streamsize>(entry.size));
    if (!data) return Fail(dataFile);
    return r;
}

bool TilePack::Write(const std::string& base, int maxLevel, const std::vector<std::string>& faces,
                     const std::vector<std::string>& properties, const std::vector<Image>& images) {
    std::string header;
    PutInt(header, static_cast<uint32_t>(maxLevel), 4);
    auto names = [&header](const std::vector<std::string>& list) {
        PutInt(header, static_cast<uint32_t>(list.size()), 4);
        for (const std::string& n : list) {
            header.push_back(static_cast<char>(std::min<size_t>(n.size(), 255)));
            header.append(n, 0, 255);
        }
    };
    names(faces);
    names(properties);
    const int64_t entries = EntriesPerBlock(maxLevel) * int64_t(faces.size()) * int64_t(properties.size());
    std::vector<Entry> table(static_cast<size_t>(entries));
    std::string data;
    // The last of equal names wins, as in Read, so both settle on the same block.
    auto position = [](const std::vector<std::string>& list, const std::string& n) {
        int at = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == n) at = static_cast<int>(i);
        return at;
    };
    for (const Image& image : images) {
        const int f = position(faces, image.face), t = position(properties, image.property);
        // Images with an unlisted face or property, or deeper than maxLevel, are dropped without
        // failing the pack.
        if (f < 0 || t < 0 || image.tile.level > maxLevel) continue;
        const int64_t at = EntryPosition(0, maxLevel, f, static_cast<int>(properties.size()), t, image.tile) / 16;
        // The offset is the data's length before this image is added, so this line must come
        // before the append.
        table[static_cast<size_t>(at)] = {static_cast<int64_t>(data.size()), static_cast<int64_t>(image.bytes.size())};
        data.append(image.bytes.begin(), image.bytes.end());
    }
    for (const Entry& e : table) {
        PutInt(header, static_cast<uint64_t>(e.offset), 8);
        PutInt(header, static_cast<uint64_t>(e.size), 8);
    }
    std::error_code ec;
    const fs::path parent = fs::path(base).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The index is written only once the data file has succeeded, so a failed data write leaves
    // the index untouched.
    return Utils::WriteAllBytesSafe(base + ".data", std::vector<uint8_t>(data.begin(), data.end())) &&
           Utils::WriteAllBytesSafe(base + ".index", std::vector<uint8_t>(header.begin(), header.end()));
}

} // namespace Morvane::Sky
