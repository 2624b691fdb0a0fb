#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Texture;
class Texture2D;
} // namespace Engine

namespace Morvane::Noctilo {

// The sky pictures' textures still alive, so a headless run can say how much
// memory the constellation artworks and deep-sky pictures hold for its view.
// A texture counts from Add until its last owner lets it go.
class PictureMemory {
public:
    enum class Kind { Artwork, DeepSky };

    static PictureMemory& Shared();

    // Adding the same texture again counts it once.
    void Add(const std::shared_ptr<Engine::Texture>& texture, Kind kind);
    size_t Bytes() const;
    int Count(Kind kind) const;
    // "picture memory: bytes=B artworks=A deepsky=D"
    std::string Line() const;
    // Every level of the texture's chain, largest first.
    static size_t ChainBytes(const Engine::Texture2D& texture);

private:
    struct Held {
        std::weak_ptr<Engine::Texture> texture;
        Kind kind;
        size_t bytes;
    };
    std::map<const Engine::Texture*, Held> held_;
};

} // namespace Morvane::Noctilo
