#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Finds an entry of a zip archive by name through its central directory.
class ZipEntryLocator {
public:
    struct Entry {
        std::int64_t localHeaderOffset = 0;
        std::uint16_t method = 0; // 0 is stored
        std::uint64_t compressedSize = 0;
    };
    static std::optional<Entry> Find(const std::string& archivePath, const std::string& entryName);
};

} // namespace Engine
