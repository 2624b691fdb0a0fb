/*
 * Turns an asset's name, LOD and type into the paths and addresses the loader tries, and holds the
 * settings that steer the lookup: source order, LOD order, server prefix and texture format. Names
 * are built in steps: the LOD digits are appended first, then a type folder is inserted before the
 * last part, then a root is put in front and, in most cases, an extension is set. The path
 * functions work on strings alone and do not check that anything exists.
 */
#include "common/LOD/LodResourceLoaderHelper.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Core/Application.h"
#include "platform/Resources/AssetBundleExtension.h"

namespace Morvane {

namespace {

// A deployment setting; NOCTILO_STATIC_SERVER overrides it for local servers.
std::string DefaultStaticServer() {
    // A variable that is set but empty counts as unset and falls through to the default.
    if (const char* s = std::getenv("NOCTILO_STATIC_SERVER"); s && *s) return s;
    return "https://static.noctilo.invalid";
}

bool IsSeparator(char c) { return c == '/'; }

} // namespace

// Neither priority list contains a downloadable source, so with these lists a download happens
// only when a request or a default source type asks for it.
LodResourceLoaderHelper::LodResourceLoaderHelper()
    : MeshSourceTypePriorityList{ResourceSourceType::EngineResource, ResourceSourceType::StreamingAssetsAssetBundle,
                                 ResourceSourceType::LocalAssetBundle},
      TextureSourceTypePriorityList{ResourceSourceType::EngineResource, ResourceSourceType::StreamingAssetsAssetBundle,
                                    ResourceSourceType::StreamingAssetsFile, ResourceSourceType::LocalAssetBundle,
                                    ResourceSourceType::LocalFile},
      DefaultServerPrefix(DefaultStaticServer()),
      // Desktop GL reads DDS blocks; PVR is the mobile format.
      DefaultTextureFileFormat("dds"), MaterialTextureNames{
                                           "Main",     "Night",        "Clouds",  "Bump",   "CloudsGlossLight",
                                           "Detail",   "DetailL",      "DetailR", "Shadow", "Flow",
                                           "Activity", "FlowActivity", "Light"} {
    // Filled in ascending order, from 0 to kMaxLod inclusive. EnumerateLodsToLookup stops at the
    // first larger entry and so depends on that order.
    for (std::int32_t i = 0; i <= kMaxLod; ++i) ResourceLookupSortedLODList.push_back(i);
}

// A second part that starts with a slash replaces the first: "data" and "/x" give "/x". Otherwise
// exactly one separator is ensured, and an empty first part adds none.
std::string LodResourceLoaderHelper::Combine(const std::string& a, const std::string& b) {
    if (!b.empty() && IsSeparator(b.front())) return b;
    if (a.empty() || IsSeparator(a.back())) return a + b;
    return a + "/" + b;
}

// Text after the last dot of the file name is replaced: "maps/earth.png" with "dds" gives
// "maps/earth.dds". A dot in a folder name is left alone, and a null or empty extension returns
// the path unchanged.
std::string LodResourceLoaderHelper::ChangeExtension(const std::string& path,
                                                     const std::optional<std::string>& extension) {
    if (!extension || extension->empty()) return path;
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    std::string stem =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? path.substr(0, dot) : path;
    return stem + "." + *extension;
}

// Can be applied twice without harm: a path that already ends in the suffix is returned as it is.
std::string LodResourceLoaderHelper::AppendAssetBundleExtension(const std::string& path) {
    std::string suffix = std::string(".") + Engine::AssetBundleExtension;
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path;
    return path + suffix;
}

std::string LodResourceLoaderHelper::CombineNameWithLOD(const std::string& name, OptLod lod, LodAssetType) {
    if (!lod) return name;
    // .NET's "00" puts the sign before the padded magnitude: -1 is "-01".
    long long v = *lod;
    char buf[24];
    // At least two digits are written, so "Earth" at LOD 3 gives "Earth03" and at LOD 12
    // "Earth12". The wider type lets the smallest 32-bit value be negated without overflow.
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", v < 0 ? -v : v);
    return name + buf;
}

// The item becomes a folder around the file, whose extension is dropped: "Planets/Earth.png" with
// "Mesh" gives "Planets/Mesh/Earth". Callers that need an extension add it afterwards.
std::string LodResourceLoaderHelper::InsertItemBeforeLast(const std::string& path, const std::string& item) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    if (auto dot = file.find_last_of('.'); dot != std::string::npos) file.resize(dot);
    return Combine(Combine(dir, item), file);
}

// Only meshes and templates get a type folder. Other types keep their path, including any
// extension.
std::string LodResourceLoaderHelper::InsertResourceTypeBeforeLastIfNeeded(const std::string& path, LodAssetType type) {
    switch (type) {
    case LodAssetType::Mesh: return InsertItemBeforeLast(path, "Mesh");
    case LodAssetType::Template: return InsertItemBeforeLast(path, "Template");
    default: return path;
    }
}

std::string LodResourceLoaderHelper::GetEngineResourcePath(const std::string& name, LodAssetType) { return name; }

std::string LodResourceLoaderHelper::GetAssetBundleStreamingAssetsPath(const std::string& name,
                                                                       LodAssetType type) const {
    return Combine(Engine::Application::streamingAssetsPath(), InsertResourceTypeBeforeLastIfNeeded(name, type)) + "." +
           Engine::AssetBundleExtension;
}

std::string LodResourceLoaderHelper::GetAssetBundleServerUri(const std::string& name,
                                                             const std::optional<std::string>& serverPrefix,
                                                             LodAssetType type) const {
    // No bundle extension is added to the address: mesh "Earth02" becomes the prefix followed by
    // "/AssetBundles/Mesh/Earth02".
    return Combine(Combine(serverPrefix.value_or(DefaultServerPrefix), "AssetBundles"),
                   InsertResourceTypeBeforeLastIfNeeded(name, type));
}

std::string LodResourceLoaderHelper::GetAssetBundleInPersistentDataPath(const std::string& name,
                                                                        LodAssetType type) const {
    return ChangeExtension(
        Combine(Engine::Application::persistentDataPath(), InsertResourceTypeBeforeLastIfNeeded(name, type)),
        std::string(Engine::AssetBundleExtension));
}

std::string LodResourceLoaderHelper::GetFileStreamingAssetsPath(const std::string& name,
                                                                const std::optional<std::string>& format,
                                                                LodAssetType type) const {
    // A null format means the default one, while an empty format leaves the path without a change
    // of extension.
    return ChangeExtension(
        Combine(Engine::Application::streamingAssetsPath(), InsertResourceTypeBeforeLastIfNeeded(name, type)),
        format.value_or(DefaultTextureFileFormat));
}

std::string LodResourceLoaderHelper::GetFileServerUri(const std::string& name, const std::optional<std::string>& format,
                                                      const std::optional<std::string>& serverPrefix,
                                                      LodAssetType type) const {
    // Plain files sit directly under the prefix, without the "AssetBundles" folder used for
    // bundles.
    return ChangeExtension(
        Combine(serverPrefix.value_or(DefaultServerPrefix), InsertResourceTypeBeforeLastIfNeeded(name, type)),
        format.value_or(DefaultTextureFileFormat));
}

std::string LodResourceLoaderHelper::GetFileInPersistentDataPath(const std::string& name,
                                                                 const std::optional<std::string>& format,
                                                                 LodAssetType type) const {
    return ChangeExtension(
        Combine(Engine::Application::persistentDataPath(), InsertResourceTypeBeforeLastIfNeeded(name, type)),
        format.value_or(DefaultTextureFileFormat));
}

// "Night" becomes "_NightTex", the property name used in the shader.
std::string LodResourceLoaderHelper::GetShaderTextureName(const std::string& materialTextureName) {
    return "_" + materialTextureName + "Tex";
}

// The texture name becomes a folder: "Materials/Earth" with "Night" gives "Materials/Night/Earth".
std::string LodResourceLoaderHelper::CombineMaterialTextureName(const std::string& materialName,
                                                                const std::string& textureName, LodAssetType) {
    return InsertItemBeforeLast(materialName, textureName);
}

// Each LOD doubles the size: 0 gives 128, 1 gives 256, 3 gives 1024. Zero marks a LOD out of
// range.
std::int32_t LodResourceLoaderHelper::LODToDesiredSize(std::int32_t lod) {
    if (lod < 0 || lod > kMaxLod) return 0;
    return std::int32_t{1} << (lod + 7);
}

std::vector<LodResourceLoaderHelper::OptLod>
LodResourceLoaderHelper::EnumerateLodsToLookup(std::int32_t requested) const {
    std::vector<OptLod> out;
    if (!ResourceLODLookupEnabled) return out;
    // k counts the entries not above the requested LOD, and the loop after it walks them
    // backwards, best first. For a request of 2, k is 3 and the result is 2, 1, 0, then no LOD. A
    // negative request leaves only the last.
    std::size_t k = 0;
    while (k < ResourceLookupSortedLODList.size() && ResourceLookupSortedLODList[k] <= requested) ++k;
    for (std::size_t i = k; i-- > 0;) out.emplace_back(ResourceLookupSortedLODList[i]);
    out.emplace_back(std::nullopt);
    return out;
}

// Types other than mesh and texture have no default here and get an empty priority list below.
// LoadSimpleResourceAsyncSourceLookup answers an empty list with a null result, so such assets
// need a source named in the request.
std::optional<ResourceSourceType> LodResourceLoaderHelper::GetDefaultSourceType(LodAssetType type) const {
    if (type == LodAssetType::Mesh) return DefaultMeshSourceType;
    if (type == LodAssetType::Texture) return DefaultTextureSourceType;
    return std::nullopt;
}

std::vector<ResourceSourceType> LodResourceLoaderHelper::GetSourceTypePriorityList(LodAssetType type) const {
    if (type == LodAssetType::Mesh) return MeshSourceTypePriorityList;
    if (type == LodAssetType::Texture) return TextureSourceTypePriorityList;
    return {};
}

} // namespace Morvane
