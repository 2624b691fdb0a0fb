/*
 * Keeps a table of live picture textures by address and totals their sizes on request. Add
 * measures a texture once and stores the byte count beside a weak reference, so being counted
 * doesn't keep a picture alive. Bytes and Count skip entries whose texture has gone since the last
 * Add, and Line joins their results into one report.
 */
#include "app/Objects/Sky/PictureMemory.h"

#include "platform/Rendering/Texture2D.h"

#include <algorithm>

namespace Morvane::Noctilo {

PictureMemory& PictureMemory::Shared() {
    static PictureMemory shared;
    return shared;
}

size_t PictureMemory::ChainBytes(const Engine::Texture2D& texture) {
    size_t bytes = 0;
    // Both sides halve per level but stop at 1: an 8x2 texture with four levels counts 8x2, 4x1,
    // 2x1 and 1x1.
    for (int level = 0; level < texture.mipmapCount(); ++level)
        bytes += Engine::Texture2D::LevelSize(texture.format(), std::max(1, texture.width() >> level),
                                              std::max(1, texture.height() >> level));
    return bytes;
}

void PictureMemory::Add(const std::shared_ptr<Engine::Texture>& texture, Kind kind) {
    const auto* image = dynamic_cast<const Engine::Texture2D*>(texture.get());
    if (!image) return;
    // Textures let go of leave; a freed texture's address may come back for a new one.
    std::erase_if(held_, [](const auto& entry) { return entry.second.texture.expired(); });
    // Overwrites an existing entry, so adding a texture again under another kind moves it to that
    // kind.
    held_[texture.get()] = Held{texture, kind, ChainBytes(*image)};
}

size_t PictureMemory::Bytes() const {
    size_t bytes = 0;
    for (const auto& [_, held] : held_)
        if (!held.texture.expired()) bytes += held.bytes;
    return bytes;
}

int PictureMemory::Count(Kind kind) const {
    return static_cast<int>(std::count_if(held_.begin(), held_.end(), [kind](const auto& entry) {
        return entry.second.kind == kind && !entry.second.texture.expired();
    }));
}

std::string PictureMemory::Line() const {
    return "picture memory: bytes=" + std::to_string(Bytes()) + " artworks=" + std::to_string(Count(Kind::Artwork)) +
           " deepsky=" + std::to_string(Count(Kind::DeepSky));
}

} // namespace Morvane::Noctilo
