/*
 * Builds the archives that the zip tests read, and small file helpers for them. A test describes
 * entries with FixtureEntry and passes them to WriteZip, which lets libzip write the archive and
 * then patches the bytes on disk for entries that must lack the UTF-8 flag. Failures while making
 * or opening an archive are thrown as runtime_error, so a broken fixture is not taken for a
 * result.
 */
#pragma once
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace NoctiloTest {

// One entry of an archive a test writes with libzip.
struct FixtureEntry {
    static FixtureEntry File(std::string name, std::string data) {
        FixtureEntry e;
        e.name = std::move(name);
        e.data = std::move(data);
        return e;
    }
    static FixtureEntry Folder(std::string name) {
        FixtureEntry e;
        e.name = std::move(name);
        e.directory = true;
        return e;
    }
    // The setters return the entry itself, so they chain on a temporary; copy the result within
    // the same expression, as the reference ends with the temporary.
    FixtureEntry& Stored() {
        stored = true;
        return *this;
    }
    FixtureEntry& WithoutUtf8Flag() {
        utf8Flag = false;
        return *this;
    }
    FixtureEntry& Mode(std::uint32_t mode) {
        unixMode = mode;
        return *this;
    }

    std::string name;
    std::string data;
    bool utf8Flag = true; // false stores the name bytes without the UTF-8 flag
    bool stored = false;  // no compression
    bool directory = false;
    std::optional<std::uint32_t> unixMode; // e.g. S_IFLNK | 0777
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& data) {
    // The temporary stream is closed at the end of the statement, so the data can be read back as
    // soon as this returns.
    std::ofstream(path, std::ios::binary) << data;
}

// libzip flags every UTF-8 name; clears general purpose bit 11 of the named
// entries in their central and local headers, as archivers that do not know
// the flag write them.
inline void ClearUtf8Flags(const std::string& path, const std::vector<std::string>& names) {
    std::string b = ReadFile(path);
    // Zip numbers are little-endian. The bytes are made unsigned first, because a negative char
    // would fill the upper bits with ones.
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The end record stands last in the file, so the search runs backwards. It holds the entry
    // count at 10 and the start of the central directory at 16.
    size_t eocd = b.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos) throw std::runtime_error("fixture: no end of central directory");
    size_t at = u32(eocd + 16);
    for (size_t i = 0, n = u16(eocd + 10); i < n; ++i) {
        size_t nameLen = u16(at + 28);
        std::string name = b.substr(at + 46, nameLen);
        for (const auto& wanted : names) {
            if (wanted != name) continue;
            // The flags are the two bytes at 8, so bit 11 is bit 3 of the byte at 9: 1 << 3 =
            // 0x08. In the local header they start at 6, hence the 7 below.
            b[at + 9] = static_cast<char>(b[at + 9] & ~0x08);
            size_t local = u32(at + 42);
            b[local + 7] = static_cast<char>(b[local + 7] & ~0x08);
        }
        // A central header is 46 fixed bytes followed by the name, the extra field and the
        // comment.
        at += 46 + nameLen + u16(at + 30) + u16(at + 32);
    }
    // No length has changed, so the offsets in the archive still hold.
    WriteFile(path, b);
}

inline void WriteZip(const std::string& path, const std::vector<FixtureEntry>& entries) {
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) throw std::runtime_error("fixture: cannot create " + path);
    for (const auto& e : entries) {
        zip_flags_t enc = ZIP_FL_ENC_UTF_8;
        zip_int64_t index;
        if (e.directory) {
            index = zip_dir_add(za, e.name.c_str(), enc);
        } else {
            // The buffer is not copied: libzip reads it in zip_close, so the entries must live
            // until then.
            zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
            index = zip_file_add(za, e.name.c_str(), src, enc);
            // Once added, the source belongs to the archive; only after a failed add must it be
            // freed here.
            if (index < 0) zip_source_free(src);
        }
        if (index < 0) throw std::runtime_error("fixture: cannot add " + e.name + ": " + zip_strerror(za));
        auto i = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(za, i, e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        // The Unix mode sits in the upper 16 bits of the attributes.
        if (e.unixMode) zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
    }
    // The file is written here, so the flags can be cleared only afterwards.
    if (zip_close(za) != 0) throw std::runtime_error("fixture: cannot write " + path);
    std::vector<std::string> unflagged;
    for (const auto& e : entries)
        if (!e.utf8Flag) unflagged.push_back(e.name);
    if (!unflagged.empty()) ClearUtf8Flags(path, unflagged);
}

// Entry names as the archive's central directory holds them (raw bytes).
inline std::vector<std::string> ZipEntryNames(const std::string& path) {
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!za) throw std::runtime_error("fixture: cannot open " + path);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.push_back(zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    // The names were copied into strings first, as libzip's pointers end with the archive.
    zip_discard(za);
    return names;
}

} // namespace NoctiloTest
