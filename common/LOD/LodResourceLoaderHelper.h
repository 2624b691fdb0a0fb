#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/LOD/ResourceSourceType.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane {

// The naming rules of level-of-detail resources: names, LOD suffixes, bundle
// and file paths, server addresses, texture sizes and material texture names.
// Pure functions of their arguments, the settings and the platform folders.
class LodResourceLoaderHelper {
public:
    using OptLod = std::optional<std::int32_t>;
    // Beyond this the texture edge no longer fits a 32-bit size.
    static constexpr std::int32_t kMaxLod = 16;

    LodResourceLoaderHelper();

    std::vector<ResourceSourceType> MeshSourceTypePriorityList;
    std::vector<ResourceSourceType> TextureSourceTypePriorityList;
    std::optional<ResourceSourceType> DefaultMeshSourceType;
    std::optional<ResourceSourceType> DefaultTextureSourceType;
    std::string DefaultServerPrefix;
    std::string DefaultTextureFileFormat;
    bool ResourceLODLookupEnabled = true;
    std::vector<std::int32_t> ResourceLookupSortedLODList;
    std::vector<std::string> MaterialTextureNames;
    std::optional<Engine::Vector2> DefaultMaterialTextureOffset;
    std::optional<Engine::Vector2> DefaultMaterialTextureScale;

    static std::string CombineNameWithLOD(const std::string& name, OptLod lod, LodAssetType type = LodAssetType::None);
    static std::string InsertItemBeforeLast(const std::string& path, const std::string& item);
    static std::string InsertResourceTypeBeforeLastIfNeeded(const std::string& path, LodAssetType type);
    static std::string GetEngineResourcePath(const std::string& name, LodAssetType type);
    std::string GetAssetBundleStreamingAssetsPath(const std::string& name, LodAssetType type) const;
    std::string GetAssetBundleServerUri(const std::string& name, const std::optional<std::string>& serverPrefix,
                                        LodAssetType type) const;
    std::string GetAssetBundleInPersistentDataPath(const std::string& name, LodAssetType type) const;
    std::string GetAssetBundleDownloadPath(const std::string& name, LodAssetType type) const {
        return GetAssetBundleInPersistentDataPath(name, type);
    }
    std::string GetAssetBundleLocalPath(const std::string& name, LodAssetType type) const {
        return GetAssetBundleInPersistentDataPath(name, type);
    }
    std::string GetFileStreamingAssetsPath(const std::string& name, const std::optional<std::string>& format,
                                           LodAssetType type) const;
    std::string GetFileServerUri(const std::string& name, const std::optional<std::string>& format,
                                 const std::optional<std::string>& serverPrefix, LodAssetType type) const;
    std::string GetFileInPersistentDataPath(const std::string& name, const std::optional<std::string>& format,
                                            LodAssetType type) const;
    std::string GetFileDownloadPath(const std::string& name, const std::optional<std::string>& format,
                                    LodAssetType type) const {
        return GetFileInPersistentDataPath(name, format, type);
    }
    std::string GetFileLocalPath(const std::string& name, const std::optional<std::string>& format,
                                 LodAssetType type) const {
        return GetFileInPersistentDataPath(name, format, type);
    }
    static std::string GetShaderTextureName(const std::string& materialTextureName);
    static std::string CombineMaterialTextureName(const std::string& materialName, const std::string& textureName,
                                                  LodAssetType type = LodAssetType::Texture);
    // 128 at LOD 0, doubling per level; 0 for a LOD outside 0..16, whose edge
    // would not fit (the shift would wrap).
    static std::int32_t LODToDesiredSize(std::int32_t lod);

    // The LODs to try for a request, highest first, ending with one "no LOD".
    std::vector<OptLod> EnumerateLodsToLookup(std::int32_t requested) const;

    std::optional<ResourceSourceType> GetDefaultSourceType(LodAssetType type) const;
    std::vector<ResourceSourceType> GetSourceTypePriorityList(LodAssetType type) const;

    // Path rules shared by the whole loader.
    static std::string Combine(const std::string& a, const std::string& b);
    static std::string ChangeExtension(const std::string& path, const std::optional<std::string>& extension);
    // Appends "." + the bundle extension unless the path already ends with it.
    static std::string AppendAssetBundleExtension(const std::string& path);
};

} // namespace Morvane
