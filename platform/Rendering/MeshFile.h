#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Mesh;

// The binary mesh resource (".mesh"), made at build time for meshes too large for
// a text format (the prepared star buffers). Little-endian throughout:
//   "NXMESH" u16 version (1), u32 vertex count, u32 stream mask (1 normals,
//   2 tangents, 4 colours, 8 uv0, 16 uv1, 32 uv2), u32 sub-mesh count,
//   per sub-mesh u32 topology and u32 index count, 6 float bounds (centre, extents),
//   then float positions, the masked streams in mask order, and u32 indices.
// Reading checks every count against the file's length, so a damaged file gives
// no mesh and one log line "MeshFile.Read: <name>: <reason>".
class MeshFile {
public:
    static constexpr uint16_t kVersion = 1;
    // Most vertices a file may declare; more is taken for damage.
    static constexpr uint32_t kMaxVertices = 1u << 24;

    static std::vector<uint8_t> Write(const Mesh& mesh);
    static std::shared_ptr<Mesh> Read(const std::vector<uint8_t>& bytes, const std::string& name);
};

} // namespace Engine
