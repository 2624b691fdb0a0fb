#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Morvane {

// A texture file (path without extension) read at one size.
struct TextureLoadItem {
    std::string filePath;
    std::int32_t desiredSize = 0;

    bool operator==(const TextureLoadItem&) const = default;
    auto operator<=>(const TextureLoadItem&) const = default;
};

struct TextureLoadItemHash {
    std::size_t operator()(const TextureLoadItem& i) const {
        return std::hash<std::string>{}(i.filePath) * 31 + std::hash<std::int32_t>{}(i.desiredSize);
    }
};

} // namespace Morvane
