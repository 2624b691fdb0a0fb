#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

namespace Morvane::Sky {

// What a star buffer needs of one catalogue star: right ascension in hours,
// declination in degrees, visual magnitude and B-V index.
struct StarEntry {
    int id = 0;
    double ra = 0.0;
    double dec = 0.0;
    float magnitude = 0.0f;
    float bv = 0.0f;
};

// The vertex layout shared by the prepared star buffers (made at build time) and
// the buffers that grow at run time: four vertices per star at its direction,
// normal (corner x size, corner y size, magnitude), uv2 (corner x size, corner y
// size), uv0 a cell of the 2 x 4 colour atlas for coloured stars. A star's slot
// is buffer x 16384 + index. Direction and colour index are the sky utilities'
// own, so the build tool and the star field share one formula.
class StarQuad {
public:
    static constexpr int kSlotShift = 14;
    static constexpr int kBufferCapacity = 1 << kSlotShift;
    // Stars with a smaller magnitude index are the small, uncoloured chain.
    static constexpr float kSmallChainLimit = 3.35f;
    static constexpr std::array<Engine::Vector2, 4> kCorners = {Engine::Vector2(-1, -1), Engine::Vector2(-1, 1),
                                                                Engine::Vector2(1, -1), Engine::Vector2(1, 1)};
    static constexpr std::array<Engine::Vector2, 4> kUvTemplate = {Engine::Vector2(0, 0), Engine::Vector2(0, 1),
                                                                   Engine::Vector2(1, 0), Engine::Vector2(1, 1)};
    static constexpr Engine::Vector2 kUvSize = Engine::Vector2(0.5f, 0.25f);
    static constexpr std::array<int, 6> kIndices = {0, 1, 2, 2, 1, 3};

    static int Slot(int buffer, int index) { return (buffer << kSlotShift) + index; }
    static int BufferOf(int slot) { return static_cast<uint8_t>(static_cast<uint32_t>(slot) >> kSlotShift); }
    static int IndexOf(int slot) { return slot & (kBufferCapacity - 1); }

    // 50 x 10^(-magnitude / 5), clamped to 2..32.
    static float MagnitudeIndex(float magnitude);
    static bool IsInSmallChain(float magnitude) { return MagnitudeIndex(magnitude) < kSmallChainLimit; }
    // Unit world vector of an equatorial direction (J2000 ecliptic frame, +y to its pole).
    static Engine::Vector3 Direction(double raHours, double decDegrees);
    // (bv + 0.5) x 127 / 4, clamped to 0..127 and truncated; NaN gives 0.
    static uint8_t ColorIndexFromBV(double bv);
    // Texture coordinate of one corner of the colour's atlas cell.
    static Engine::Vector2 AtlasCorner(uint8_t colorIndex, int corner);

    // A buffer's streams, appended to star by star.
    struct Streams {
        std::vector<Engine::Vector3> vertices, normals;
        std::vector<Engine::Vector2> uv, uv2;
        std::vector<int> triangles;
        // One index per star (its first vertex): the stars drawn as point sprites.
        std::vector<int> points;
        int starCount() const { return static_cast<int>(points.size()); }
        // Coloured stars get their atlas cell; the small chain keeps uv0 empty
        // unless a coloured star already made the stream (then zeros).
        void Append(const StarEntry& star, float size, bool coloured);
        // Sub-mesh 0: the point list the GPU draws; sub-mesh 1: the quads.
        std::shared_ptr<Engine::Mesh> ToMesh(const std::string& name) const;
        // Replaces every stream and index list of an existing mesh.
        void ApplyTo(Engine::Mesh& mesh) const;
    };
};

} // namespace Morvane::Sky
