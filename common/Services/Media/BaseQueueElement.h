#pragma once
#include <cstddef>
#include <string>

#include "common/Services/Media/MediaFile.h"

namespace Morvane::Service::Media {

// Which texture: a file, whether only the disk copy may serve it, and the
// address its name is appended to. The key of a texture in the memory cache.
struct BaseQueueElement {
    MediaFile Media;
    bool Local = false;
    std::string SourceUrl;

    bool operator==(const BaseQueueElement& o) const {
        return Media == o.Media && Local == o.Local && SourceUrl == o.SourceUrl;
    }
    std::size_t Hash() const {
        std::size_t h = MixHash(Media.Hash(), Local ? 1 : 0);
        return MixHash(h, std::hash<std::string>{}(SourceUrl));
    }
};

struct BaseQueueElementHash {
    std::size_t operator()(const BaseQueueElement& e) const { return e.Hash(); }
};

} // namespace Morvane::Service::Media
