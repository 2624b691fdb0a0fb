/*
 * Turns a Mesh into one flat run of bytes and back. Write appends the header, the sub-mesh table,
 * the bounds, the streams and the indices; Read walks the same order with a Cursor, so a change of
 * layout must be made in both. Read first checks the declared counts against the bytes left, then
 * fills a new Mesh through its setters, vertices before the rest. Bad input ends in Fail, which
 * logs the reason and gives null.
 */
#include "platform/Rendering/MeshFile.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Mesh.h"

#include <bit>
#include <cstring>

namespace Engine {

static_assert(std::endian::native == std::endian::little, "mesh files are little-endian");
// Whole arrays are copied as raw memory, so padding in these types would reach the file and break
// the four-bytes-per-float sum in Read.
static_assert(sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Vector2) == 8 && sizeof(Color) == 16);

namespace {

// Six letters without a terminator, so sizeof covers exactly what is written and compared.
constexpr char kMagic[6] = {'N', 'X', 'M', 'E', 'S', 'H'};
// The uv bits are adjacent so that loops can reach channel c as kUv0 << c, e.g. 8 << 2 = 32 for
// channel 2. A new bit also needs the mask limit in Read raised.
enum Stream : uint32_t { kNormals = 1, kTangents = 2, kColors = 4, kUv0 = 8, kUv1 = 16, kUv2 = 32 };

template <class T>
void Put(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

template <class T>
void PutAll(std::vector<uint8_t>& out, const std::vector<T>& values) {
    const auto* p = reinterpret_cast<const uint8_t*>(values.data());
    out.insert(out.end(), p, p + values.size() * sizeof(T));
}

// Reads forward through the bytes; once a read runs past the end every later one fails.
class Cursor {
public:
    explicit Cursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes the size, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    template <class T>
    bool GetAll(std::vector<T>& values, size_t count) {
        // Dividing the bytes left, rather than multiplying count, keeps a huge count from
        // overflowing the test.
        if ((bytes_.size() - at_) / sizeof(T) < count) return false;
        values.resize(count);
        if (count == 0) return true; // an empty vector's data may be null
        std::memcpy(values.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
        return true;
    }
    size_t remaining() const { return bytes_.size() - at_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

std::shared_ptr<Mesh> Fail(const std::string& name, const std::string& reason) {
    Debug::LogError("MeshFile.Read: " + name + ": " + reason);
    return nullptr;
}

// Checked on the raw number before any cast to MeshTopology, whose values have gaps (1 and 2 are
// not topologies).
bool KnownTopology(uint32_t t) {
    return t == uint32_t(MeshTopology::Triangles) || t == uint32_t(MeshTopology::Lines) ||
           t == uint32_t(MeshTopology::LineStrip) || t == uint32_t(MeshTopology::Points);
}

} // namespace

std::vector<uint8_t> MeshFile::Write(const Mesh& mesh) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    // Put writes as many bytes as the argument's type has: two here, four for the uint32_t values
    // below.
    Put(out, kVersion);
    const uint32_t n = static_cast<uint32_t>(mesh.vertexCount());
    uint32_t mask = 0;
    if (!mesh.normals().empty()) mask |= kNormals;
    if (!mesh.tangents().empty()) mask |= kTangents;
    if (!mesh.colors().empty()) mask |= kColors;
    if (!mesh.GetUVs(0).empty()) mask |= kUv0;
    if (!mesh.GetUVs(1).empty()) mask |= kUv1;
    if (!mesh.GetUVs(2).empty()) mask |= kUv2;
    Put(out, n);
    Put(out, mask);
    Put(out, static_cast<uint32_t>(mesh.subMeshCount()));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        Put(out, static_cast<uint32_t>(mesh.GetTopology(s)));
        Put(out, static_cast<uint32_t>(mesh.GetIndices(s).size()));
    }
    Put(out, mesh.bounds().center);
    Put(out, mesh.bounds().extents);
    PutAll(out, mesh.vertices());
    if (mask & kNormals) PutAll(out, mesh.normals());
    if (mask & kTangents) PutAll(out, mesh.tangents());
    if (mask & kColors) PutAll(out, mesh.colors());
    for (int c = 0; c < 3; ++c)
        if (mask & (kUv0 << c)) PutAll(out, mesh.GetUVs(c));
    // Indices go out as 32 bits whatever the mesh's index format; the format itself is not stored,
    // and Read picks it from the vertex count.
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        for (int i : mesh.GetIndices(s)) Put(out, static_cast<uint32_t>(i));
    return out;
}

std::shared_ptr<Mesh> MeshFile::Read(const std::vector<uint8_t>& bytes, const std::string& name) {
    Cursor in(bytes);
    char magic[6] = {};
    uint16_t version = 0;
    if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return Fail(name, "not a mesh file");
    if (!in.Get(version) || version != kVersion) return Fail(name, "version " + std::to_string(version) + " unknown");
    uint32_t n = 0, mask = 0, subs = 0;
    if (!in.Get(n) || !in.Get(mask) || !in.Get(subs)) return Fail(name, "header cut short");
    if (n > kMaxVertices) return Fail(name, std::to_string(n) + " vertices is more than a mesh may hold");
    // The six known bits add up to 63, so any larger mask carries a bit with no stream behind it.
    if (mask >= 64) return Fail(name, "unknown vertex streams");
    if (subs == 0 || subs > 256) return Fail(name, std::to_string(subs) + " sub-meshes");
    std::vector<std::pair<uint32_t, uint32_t>> shape(subs);
    // 64 bits wide, since up to 256 counts of 32 bits are added.
    uint64_t indices = 0;
    for (auto& [topology, count] : shape) {
        if (!in.Get(topology) || !in.Get(count)) return Fail(name, "header cut short");
        if (!KnownTopology(topology)) return Fail(name, "topology " + std::to_string(topology) + " unknown");
        indices += count;
    }
    Bounds bounds;
    if (!in.Get(bounds.center) || !in.Get(bounds.extents)) return Fail(name, "header cut short");
    // Every length is known now: the rest must be exactly that long.
    uint64_t floats = 3;
    if (mask & kNormals) floats += 3;
    if (mask & kTangents) floats += 4;
    if (mask & kColors) floats += 4;
    for (int c = 0; c < 3; ++c)
        if (mask & (kUv0 << c)) floats += 2;
    // Four vertices with normals and uv0 have 3 + 3 + 2 = 8 floats each, so 4 * 8 * 4 = 128 bytes;
    // six indices add 24, giving 152. With an exact match the GetAll calls below cannot run short,
    // which is why their results are not tested, and no false count leads to a large allocation.
    const uint64_t expected = uint64_t(n) * floats * 4 + indices * 4;
    if (in.remaining() != expected)
        return Fail(name, std::to_string(in.remaining()) + " bytes of data where " + std::to_string(expected) +
                              " were declared");

    auto mesh = std::make_shared<Mesh>(name);
    // Must precede SetVertices, because a 16-bit mesh holds at most 65,536 vertices (indices 0 to
    // 65,535).
    if (n > 65536) mesh->SetIndexFormat(IndexFormat::UInt32);
    std::vector<Vector3> v3;
    in.GetAll(v3, n);
    mesh->SetVertices(std::move(v3));
    if (mask & kNormals) {
        // v3 was moved from above; GetAll sizes it again before filling it.
        in.GetAll(v3, n);
        mesh->SetNormals(std::move(v3));
    }
    if (mask & kTangents) {
        std::vector<Vector4> t;
        in.GetAll(t, n);
        mesh->SetTangents(std::move(t));
    }
    if (mask & kColors) {
        std::vector<Color> c;
        in.GetAll(c, n);
        mesh->SetColors(std::move(c));
    }
    for (int c = 0; c < 3; ++c) {
        if (!(mask & (kUv0 << c))) continue;
        std::vector<Vector2> uv;
        in.GetAll(uv, n);
        mesh->SetUVs(c, std::move(uv));
    }
    // The sub-meshes must exist before SetIndices, which refuses a number beyond them.
    mesh->SetSubMeshCount(static_cast<int>(subs));
    for (uint32_t s = 0; s < subs; ++s) {
        std::vector<uint32_t> raw;
        in.GetAll(raw, shape[s].second);
        std::vector<int> list(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // Tested while unsigned; n is at most 2^24, so what passes fits an int.
            if (raw[i] >= n) return Fail(name, "index " + std::to_string(raw[i]) + " past the vertices");
            list[i] = static_cast<int>(raw[i]);
        }
        if (!mesh->SetIndices(list, static_cast<MeshTopology>(shape[s].first), static_cast<int>(s), false))
            return Fail(name, "sub-mesh " + std::to_string(s) + " refused");
    }
    // Set last so that the stored bounds stand, whatever the setters above did to them.
    mesh->SetBounds(bounds);
    return mesh;
}

} // namespace Engine
