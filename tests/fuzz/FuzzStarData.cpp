// The packaged star field: the star index and the binary meshes, one input read as both.
#include "FuzzSupport.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"
#include "sky/Objects/Stars/StarsIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const std::vector<uint8_t> bytes(data, data + size);
    const Morvane::Sky::StarsIndex index = Morvane::Sky::StarsIndex::Read(bytes);
    // Every slot the index hands out lies inside its map.
    for (const auto& entry : index.bufferMap)
        if (entry.second < 0 || static_cast<size_t>(entry.second) >= index.indexMap.size()) __builtin_trap();
    if (auto mesh = Engine::MeshFile::Read(bytes, "fuzz")) {
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            for (int i : mesh->GetIndices(s))
                if (i < 0 || i >= mesh->vertexCount()) __builtin_trap();
        // What was read writes and reads back the same.
        auto again = Engine::MeshFile::Read(Engine::MeshFile::Write(*mesh), "again");
        if (!again || again->vertexCount() != mesh->vertexCount() || again->subMeshCount() != mesh->subMeshCount())
            __builtin_trap();
        for (int s = 0; s < mesh->subMeshCount(); ++s)
            if (again->GetIndices(s) != mesh->GetIndices(s) || again->GetTopology(s) != mesh->GetTopology(s))
                __builtin_trap();
    }
    return 0;
}
