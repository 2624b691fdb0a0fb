#pragma once
#include <cstdint>

namespace Morvane {

// Where a level-of-detail resource comes from.
enum class ResourceSourceType : std::int32_t {
    EngineResource = 0,
    StreamingAssetsFile = 1,
    StreamingAssetsAssetBundle = 2,
    DownloadableFile = 3,
    DownloadableAssetBundle = 4,
    LocalFile = 5,
    LocalAssetBundle = 6,
};

// The asset kinds the loader tells apart; None for a load without a type.
enum class LodAssetType { None, Mesh, Texture, Template, Material, MeshAndMaterial };

} // namespace Morvane
